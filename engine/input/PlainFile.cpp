#include "input/PlainFile.h"

#include "text/PlainFileOpen.h"

namespace {

// ASCII letters only: the process's locale has no say in a message.
std::string InCapitals(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

std::string NotPlainFileKind(mode_t mode)
{
    return InCapitals(PlainFileOpen::NotPlainKind(mode));
}

TPlainFile OpenPlainFile(const std::string& path)
{
    const PlainFileOpen::TOpened opened = PlainFileOpen::Open(path);
    TPlainFile result;
    result.fd = opened.fd;
    result.notPlain = InCapitals(opened.notPlain);
    result.size = opened.size;
    return result;
}
