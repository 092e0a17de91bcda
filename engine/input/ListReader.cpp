/*
 * Loads a whole text input file, or a given text, into m_text and splits it into lines that are
 * views into that buffer. Callers then take either whole lines (ReadText, TryReadText) or
 * list-directed items (Read). Read fills m_last through TakeItems and parses each item into its
 * target. Refuse reports against those same items, so it describes the most recent Read. Every
 * error throws EEngineInputError naming the file, the line and, where known, the item.
 */
#include "input/ListReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>

#include <unistd.h>

#include "input/PlainFile.h"
#include "state/EngineErrors.h"
#include "text/ExactDecimal.h"

namespace {

// No project, CPT or hand-over file comes near this; a larger file is refused before it is
// read into memory.
constexpr off_t kMaxFileBytes = 64LL * 1024 * 1024;

// Closes the descriptor when the constructor returns or throws. Copying is deleted so that close
// runs once.
struct TFdCloser
{
    explicit TFdCloser(int file)
        : fd(file)
    {}
    int fd;
    ~TFdCloser() { ::close(fd); }
    TFdCloser(const TFdCloser&) = delete;
    TFdCloser& operator=(const TFdCloser&) = delete;
};

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// Shows at most 40 characters and replaces control and non-ASCII bytes with '?'. A 50-character
// word prints as its first 40 characters followed by "...".
std::string Quote(std::string_view word)
{
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (char c : word.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        shown += (u < 32 || u > 126) ? '?' : c;
    }
    if (word.size() > kShown) {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

} // namespace

// One leading '+' is dropped, and the rest must convert completely. "+" alone, "12a" and
// out-of-range values all fail.
bool ParseInteger(std::string_view word, int& value)
{
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    if (word.empty()) {
        return false;
    }
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseReal(std::string_view word, double& value)
{
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    // The 64-character limit matches the buffer below, so the copy can never overrun it.
    if (word.empty() || word.size() > 64) {
        return false;
    }
    // The word comes without its leading "+"; the conversion's own minus sign may follow.
    if (ExactDecimal::Read<double, ExactDecimal::kFortran>(word, value)) {
        return true;
    }
    // Fortran writes double-precision exponents with D; from_chars takes no letters for
    // infinity or NaN as numbers here.
    char text[64];
    // Turns a D exponent into E, so "1.5D3" reads as 1500. Words containing i or n are refused,
    // which keeps "inf" and "nan" out.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == 'i' || c == 'I' || c == 'n' || c == 'N') {
            return false;
        }
        text[i] = (c == 'D' || c == 'd') ? 'E' : c;
    }
    const char* end = text + word.size();
    auto [ptr, ec] = std::from_chars(text, end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

TListReader::TListReader(const std::string& path, const std::string& what)
    : m_path(path)
    , m_what(what)
{
    const TPlainFile file = OpenPlainFile(path);
    if (!file.notPlain.empty()) {
        throw EEngineInputError("ERROR - THE " + m_what + " \"" + path + "\" CANNOT BE READ: IT IS "
                                + file.notPlain + ", NOT A PLAIN FILE.");
    }
    if (file.fd < 0) {
        throw EEngineInputError("ERROR - THE " + m_what + " \"" + path + "\" CANNOT BE OPENED.");
    }
    const TFdCloser closer{file.fd};
    const auto unusable = [&] {
        return EEngineInputError("ERROR - THE " + m_what + " \"" + path
                                 + "\" CANNOT BE READ (NOT A TEXT FILE OF A USABLE SIZE).");
    };
    // A negative or over-limit size is refused before any memory is allocated.
    if (file.size < 0 || file.size > kMaxFileBytes) {
        throw unusable();
    }
    // Read to its end, which a file that grows meanwhile may put past the limit.
    m_text.resize(static_cast<std::size_t>(file.size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == m_text.size()) {
            // Doubling stops once the buffer passes the limit. A file that is still larger is
            // caught by the check after the loop.
            if (m_text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
                throw unusable();
            }
            m_text.resize(m_text.size() * 2);
        }
        const ssize_t got = ::read(file.fd, m_text.data() + filled, m_text.size() - filled);
        // A read interrupted by a signal is retried rather than treated as a failure.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw EEngineInputError("ERROR - THE " + m_what + " \"" + path + "\" CANNOT BE READ.");
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > static_cast<std::size_t>(kMaxFileBytes)) {
        throw unusable();
    }
    m_text.resize(filled);
    SplitLines(m_text);
}

// The text is copied into m_text, so the line views point into this object's own buffer.
TListReader::TListReader(std::string_view text, const std::string& path, const std::string& what)
    : m_path(path)
    , m_what(what)
    , m_text(text)
{
    SplitLines(m_text);
}

// Lines end at '\n', and one trailing '\r' is removed. "a\r\nb\n" gives "a" and "b": a final
// newline adds no empty line, and empty text gives no lines.
void TListReader::SplitLines(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        m_lines.push_back(line);
        start = end + 1;
    }
}

// Always throws. A position of 0 leaves out the ITEM part of the message.
void TListReader::Fail(int line, int position, const std::string& detail) const
{
    std::string where = "ERROR IN " + m_what + " \"" + m_path + "\", LINE " + std::to_string(line);
    if (position > 0) {
        where += ", ITEM " + std::to_string(position);
    }
    throw EEngineInputError(where + ": " + detail);
}

// A maxChars of 0 keeps the whole line. Running past the last line is an error here, whereas
// TryReadText just returns false.
std::string TListReader::ReadText(std::size_t maxChars, const char* itemName)
{
    std::string line;
    if (!TryReadText(line)) {
        Fail(NextLine(), 0, std::string("THE FILE ENDS BEFORE ") + itemName + ".");
    }
    if (maxChars > 0 && line.size() > maxChars) {
        line.resize(maxChars);
    }
    return line;
}

bool TListReader::TryReadText(std::string& line)
{
    if (m_next >= static_cast<int>(m_lines.size())) {
        return false;
    }
    line = std::string(m_lines[static_cast<std::size_t>(m_next)]);
    ++m_next;
    return true;
}

// Items are runs of characters other than spaces, tabs and commas. Repeated separators count as
// one, so an empty item cannot occur. Blank lines are skipped, and one statement may span lines:
// asking for 3 items from "1, 2" and then "3" takes both lines.
void TListReader::TakeItems(std::size_t count, const char* itemNames)
{
    std::vector<TItem>& items = m_last;
    items.clear();
    while (items.size() < count) {
        if (m_next >= static_cast<int>(m_lines.size())) {
            // The failing item is numbered by the count of items already taken plus one.
            Fail(NextLine(),
                 static_cast<int>(items.size()) + 1,
                 std::string("THE FILE ENDS BEFORE ALL OF ") + itemNames + " WERE READ.");
        }
        const std::string_view line = m_lines[static_cast<std::size_t>(m_next)];
        const int lineNo = m_next + 1;
        ++m_next;
        std::size_t pos = 0;
        int position = 0;
        while (items.size() < count) {
            while (pos < line.size() && IsSeparator(line[pos])) {
                ++pos;
            }
            if (pos >= line.size()) {
                break;
            }
            std::size_t end = pos;
            while (end < line.size() && !IsSeparator(line[end])) {
                ++end;
            }
            // Positions are 1-based and restart on each line, matching the ITEM number in
            // messages.
            ++position;
            items.push_back({line.substr(pos, end - pos), lineNo, position});
            pos = end;
        }
        // The rest of this line, if any, is dropped: the next statement starts a new line.
    }
}

// A position among the last Read's items reports that item's own line and place. Any other
// position falls back to m_next, the 1-based number of the last line consumed.
void TListReader::Refuse(int position, const std::string& detail) const
{
    if (position >= 1 && position <= static_cast<int>(m_last.size())) {
        const TItem& item = m_last[static_cast<std::size_t>(position - 1)];
        Fail(item.line, item.position, detail);
    }
    Fail(m_next, 0, detail);
}

// Each target is checked in turn. Integer parsing comes first, then real parsing, then the size
// limit, and the first failure throws.
void TListReader::Read(std::initializer_list<TTarget> targets, const char* itemNames)
{
    TakeItems(targets.size(), itemNames);
    const std::vector<TItem>& items = m_last;
    std::size_t k = 0;
    for (const TTarget& target : targets) {
        const TItem& item = items[k++];
        if (target.integer != nullptr && !ParseInteger(item.word, *target.integer)) {
            Fail(item.line,
                 item.position,
                 Quote(item.word) + " IS NOT AN INTEGER (" + itemNames + ").");
        }
        if (target.real != nullptr && !ParseReal(item.word, *target.real)) {
            Fail(item.line,
                 item.position,
                 Quote(item.word) + " IS NOT A NUMBER (" + itemNames + ").");
        }
        // No quantity of a pile or its soil comes near this; beyond it the formulas overflow
        // to infinity and NaN and print them as results.
        if (target.real != nullptr && std::abs(*target.real) > kLargestInputValue) {
            Fail(item.line,
                 item.position,
                 Quote(item.word) + " IS LARGER THAN 1.0E+15 IN SIZE (" + itemNames + ").");
        }
    }
}
