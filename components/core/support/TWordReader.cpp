#include "support/TWordReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include "entry/TExpressionNumber.h"
#include "text/SystemReason.h"

namespace {

constexpr std::string_view kMessageIncomplete = TWordReader::kIncompleteText;
constexpr std::string_view kMessageFloat = "A floating point number was expected but not found.";
constexpr std::string_view kMessageInteger = "An integer was expected but not found.";
constexpr std::string_view kMessageEmptyLine = "An item was expected but the line is empty.";

// Blanks, tabs and the other control characters, as trimming sees them.
bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// The first position from `pos` on, before `end`, that holds no blank or other control
// character. The engine's files align their columns with runs of blanks, taken eight bytes at a
// time: the blanks that lead them are counted at once.
std::size_t SkipTrimmed(std::string_view text, std::size_t pos, std::size_t end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
        while (end - pos >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, text.data() + pos, 8);
            const std::uint64_t others = eight ^ kEightBlanks; // zero bytes where blanks stand
            if (others != 0) {
                pos += static_cast<std::size_t>(std::countr_zero(others) / 8);
                break;
            }
            pos += 8;
        }
    }
    while (pos < end && IsTrimmed(text[pos])) {
        ++pos;
    }
    return pos;
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ReadWholeFile(const std::string& fileName)
{
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        throw EInOutError("Cannot open file \"" + fileName + "\": " + SystemReason(errno));
    }
    std::string content;
    // Room for the whole file at once where its size is known, so the text is not moved as
    // it grows; the reading below stays the judge of the size and of errors.
    struct stat st
    {};
    if (::fstat(::fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0
        && static_cast<std::uintmax_t>(st.st_size) <= TWordReader::kMaxFileSize) {
        content.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        if (got > 0) {
            if (content.size() + got > TWordReader::kMaxFileSize) {
                throw EInOutError("Cannot read file \"" + fileName
                                  + "\": it is larger than 64 MiB.");
            }
            content.append(buffer, got);
        }
        if (got < sizeof buffer) {
            if (std::ferror(file.get())) {
                throw EInOutError("Cannot read file \"" + fileName + "\": " + SystemReason(errno));
            }
            break;
        }
    }
    return content;
}

} // namespace

TWordReader::TWordReader(const std::string& fileName)
    : TWordReader(ReadWholeFile(fileName), fileName)
{}

TWordReader TWordReader::FromText(std::string_view text, std::string name)
{
    return TWordReader(std::string(text), std::move(name));
}

TWordReader TWordReader::FromOwnedText(std::string&& text, std::string name)
{
    return TWordReader(std::move(text), std::move(name));
}

TWordReader::TWordReader(std::string content, std::string name)
    : m_fileName(std::move(name))
    , m_content(std::move(content))
{
    LoadLine();
}

int TWordReader::LineCount() const
{
    // The file is read line by line, each line stored before the end is tested: an empty file
    // holds one empty line, and a last line without its LF still counts.
    if (m_content.empty()) {
        return 1;
    }
    const auto lineFeeds = std::count(m_content.begin(), m_content.end(), '\n');
    return static_cast<int>(lineFeeds + (m_content.back() != '\n' ? 1 : 0));
}

void TWordReader::LoadLine()
{
    m_wordIndex = 0;
    // A line starts at every byte after a LF; an empty file holds one empty line.
    m_pastEnd = m_lineBegin >= m_content.size() && m_lineIndex > 0;
    if (m_pastEnd) {
        m_lineEnd = m_wordsBegin = m_wordsEnd = m_cursor = m_nextLineBegin = m_lineBegin;
        return;
    }
    const std::size_t lineFeed = m_content.find('\n', m_lineBegin);
    const std::size_t end = lineFeed == std::string::npos ? m_content.size() : lineFeed;
    m_nextLineBegin = lineFeed == std::string::npos ? m_content.size() : lineFeed + 1;
    m_lineEnd = end;
    if (m_lineEnd > m_lineBegin && m_content[m_lineEnd - 1] == '\r') {
        --m_lineEnd;
    }

    std::size_t wordsEnd = m_lineEnd;
    const std::size_t begin = SkipTrimmed(m_content, m_lineBegin, wordsEnd);
    while (wordsEnd > begin && IsTrimmed(m_content[wordsEnd - 1])) {
        --wordsEnd;
    }
    // Each word ends at the first blank or tab; after the separator the rest is trimmed at
    // its left, so the cursor always stands on a word or at the end: the line is used up
    // exactly when the cursor reaches the end of its words.
    m_wordsBegin = m_cursor = begin;
    m_wordsEnd = wordsEnd;
}

bool TWordReader::Eof() const
{
    return m_pastEnd;
}

int TWordReader::WordCount() const
{
    // Counted when asked: most readers never ask, and the words are found again as they are
    // read.
    int count = 0;
    for (std::size_t pos = m_wordsBegin; pos < m_wordsEnd;) {
        ++count;
        while (pos < m_wordsEnd && !IsSeparator(m_content[pos])) {
            ++pos;
        }
        while (pos < m_wordsEnd && IsTrimmed(m_content[pos])) {
            ++pos;
        }
    }
    return count;
}

std::string TWordReader::ReadWord()
{
    return std::string(NextWord());
}

std::string_view TWordReader::NextWord()
{
    MoveToWord();
    return TakeWord();
}

void TWordReader::MoveToWord()
{
    if (m_cursor != m_wordsEnd) {
        return; // a word on the line the reader stands on
    }
    if (!m_pastEnd) {
        ++m_lineIndex;
        m_lineBegin = m_nextLineBegin;
        LoadLine();
    }
    if (m_pastEnd) {
        throw EInOutError(std::string(kMessageIncomplete));
    }
    if (m_cursor == m_wordsEnd) {
        // A line without words inside the data: report it where it is rather than skip it,
        // since the files' line grouping carries meaning.
        std::string message = "Error on Line " + std::to_string(m_lineIndex + 1) + " Item 1\r";
        message += kMessageEmptyLine;
        throw EInOutError(message);
    }
}

std::string_view TWordReader::TakeWord()
{
    const std::size_t begin = m_cursor;
    std::size_t end = begin;
    while (end < m_wordsEnd && !IsSeparator(m_content[end])) {
        ++end;
    }
    m_cursor = SkipTrimmed(m_content, end, m_wordsEnd);
    ++m_wordIndex;
    return std::string_view(m_content).substr(begin, end - begin);
}

void TWordReader::FailItem(std::string_view what) const
{
    std::string message = "Error on Line " + std::to_string(m_lineIndex + 1) + " Item "
                          + std::to_string(m_wordIndex) + "\r";
    message += what;
    throw EInOutError(message);
}

long double TWordReader::ReadFloat()
{
    MoveToWord();
    // The quick way in place: a number that ends where its word ends is the word's value. The
    // line's words end at a blank, a control character or the end of the text.
    const std::string_view rest(m_content.data() + m_cursor, m_wordsEnd - m_cursor);
    ExactDecimal::TDecimalParts parts;
    std::size_t end = 0;
    if (DecimalText::ScanShort<true>(rest, parts, end)
        && (end == rest.size() || IsSeparator(rest[end]))) {
        m_cursor = SkipTrimmed(m_content, m_cursor + end, m_wordsEnd);
        ++m_wordIndex;
        return ExactDecimal::Compose<long double>(parts);
    }
    // Any other word: the full conversion.
    const std::string_view word = TakeWord();
    long double value = 0;
    if (DecimalText::Read(word, value) != DecimalText::TReadResult::Ok) {
        FailItem(kMessageFloat);
    }
    return value;
}

std::int32_t TWordReader::ReadInteger()
{
    const std::string_view word = NextWord();
    long double value = 0;
    if (DecimalText::Read(word, value) != DecimalText::TReadResult::Ok || value != std::trunc(value)
        || value < -2147483648.0L || value > 2147483647.0L) {
        FailItem(kMessageInteger);
    }
    return static_cast<std::int32_t>(value);
}

TWordReader::TRest TWordReader::RestOfData() const
{
    TRest rest;
    int line = LineNumber();
    for (std::size_t i = std::min(m_cursor, m_content.size()); i < m_content.size(); ++i) {
        const char c = m_content[i];
        if (c == '\n') {
            ++line;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            rest.Bytes = m_content.size() - i;
            rest.Line = line;
            break;
        }
    }
    return rest;
}

std::string TWordReader::ReadLine()
{
    if (m_pastEnd) {
        throw EInOutError(std::string(kMessageIncomplete));
    }
    std::string text = m_content.substr(m_lineBegin, m_lineEnd - m_lineBegin);
    ++m_lineIndex;
    m_lineBegin = m_nextLineBegin;
    LoadLine();
    return text;
}
