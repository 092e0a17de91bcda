/*
 * Tests TWordReader, which turns a file or a string into lines of words split at blanks and tabs,
 * and reads them as words, whole lines, integers or extended floats. The reader keeps a current
 * line and item: a word read leaves its line current until a later read needs another, and a
 * failed number read still moves past the bad word. Failures come as EInOutError, with a message
 * naming line and item, or a fixed message once the data runs out. One test checks every word of
 * the repository's data files against DecimalText::Read and std::from_chars.
 */
#include "support/TWordReader.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "entry/TExpressionNumber.h"

namespace {

// Raised whenever a read runs past the last line; tests compare against this exact text.
const std::string kIncomplete = "This file either invalid or incomplete.";

std::string Fixture(const char* name)
{
    // Fixture("") gives the folder itself, which FilesThatCannotBeRead tries to open as a file.
    return std::string(QUARN_TEST_DATA_DIR) + "/wordreader/" + name;
}

// The message of the EInOutError that `read` raises, or "" when it raises nothing.
template<typename Read>
std::string MessageOf(Read read)
{
    // Only EInOutError is caught; any other exception escapes and fails the test instead of
    // reading as success.
    try {
        read();
    } catch (const EInOutError& e) {
        return e.Message();
    }
    return "";
}

TEST(TWordReaderTest, SplitsWordsAtRunsOfBlanksAndTabs)
{
    TWordReader reader = TWordReader::FromText("1   2\t\t3  \nnext");
    // WordCount counts only the current line's words: 1, 2 and 3, not "next".
    EXPECT_EQ(reader.WordCount(), 3);
    EXPECT_EQ(reader.ReadWord(), "1");
    EXPECT_EQ(reader.ReadWord(), "2");
    EXPECT_EQ(reader.ReadWord(), "3");
    // The line is left lazily: it is still the current line.
    EXPECT_EQ(reader.WordCount(), 3);
    EXPECT_EQ(reader.LineNumber(), 1);
    EXPECT_EQ(reader.ReadWord(), "next");
    EXPECT_EQ(reader.LineNumber(), 2);
}

TEST(TWordReaderTest, ReadsCrLfAndLfFilesAlike)
{
    // The same reads must give the same values whether lines end in CR LF or in LF alone.
    for (const char* name : {"crlf.txt", "lf.txt"}) {
        SCOPED_TRACE(name);
        TWordReader reader(Fixture(name));
        EXPECT_EQ(reader.LineCount(), 3);
        EXPECT_EQ(reader.ReadLine(), "Title line one");
        EXPECT_EQ(reader.ReadInteger(), 1);
        EXPECT_EQ(reader.ReadInteger(), 2);
        EXPECT_EQ(reader.ReadInteger(), 3);
        EXPECT_EQ(reader.ReadFloat(), 2.5L);
        EXPECT_EQ(reader.ReadInteger(), -4);
        EXPECT_EQ(reader.ReadInteger(), 1000);
        // Eof is still false although no word remains; the word read fails instead.
        EXPECT_FALSE(reader.Eof());
        EXPECT_EQ(MessageOf([&] { reader.ReadWord(); }), kIncomplete);
    }
}

TEST(TWordReaderTest, ReadLineGivesTheCurrentLineAndMovesOn)
{
    TWordReader reader = TWordReader::FromText("a b\r\n  raw\ttext  \r\nlast");
    EXPECT_EQ(reader.ReadWord(), "a");
    EXPECT_EQ(reader.ReadWord(), "b");
    EXPECT_EQ(reader.ReadLine(), "a b"); // the rest of line 1 is skipped
    EXPECT_EQ(reader.ReadLine(), "  raw\ttext  ");
    EXPECT_EQ(reader.WordCount(), 1);
    EXPECT_EQ(reader.ReadLine(), "last");
    EXPECT_TRUE(reader.Eof());
    // Once the last line is consumed there is no current line, so the count is 0.
    EXPECT_EQ(reader.WordCount(), 0);
    EXPECT_EQ(MessageOf([&] { reader.ReadLine(); }), kIncomplete);
}

TEST(TWordReaderTest, MessagesNameLineAndItem)
{
    // "abc" is the second word of line 5.
    TWordReader floats = TWordReader::FromText("1\n2\n3\n4\n5 abc\n");
    for (int i = 0; i < 5; ++i) {
        floats.ReadFloat();
    }
    // Position and text are separated by a bare CR, not by a line end.
    EXPECT_EQ(MessageOf([&] { floats.ReadFloat(); }),
              "Error on Line 5 Item 2\rA floating point number was expected but not found.");

    // "2.5" is the first word of line 3.
    TWordReader integers = TWordReader::FromText("1\n2\n2.5 4\n");
    integers.ReadInteger();
    integers.ReadInteger();
    EXPECT_EQ(MessageOf([&] { integers.ReadInteger(); }),
              "Error on Line 3 Item 1\rAn integer was expected but not found.");
    // The reader has moved past the bad word.
    EXPECT_EQ(integers.ReadInteger(), 4);
}

TEST(TWordReaderTest, IntegerRange)
{
    // The range is that of a 32-bit signed int: 2147483648 and -2147483649 each lie one past an
    // end; 4.0, a whole value written with a point, reads as 4, while 2.5 above is refused.
    TWordReader reader =
        TWordReader::FromText("7 -2147483648 2147483647 2147483648 -2147483649 4.0");
    EXPECT_EQ(reader.ReadInteger(), 7);
    // Written this way because the literal -2147483648 negates a value too large for int.
    EXPECT_EQ(reader.ReadInteger(), -2147483647 - 1);
    EXPECT_EQ(reader.ReadInteger(), 2147483647);
    EXPECT_EQ(MessageOf([&] { reader.ReadInteger(); }),
              "Error on Line 1 Item 4\rAn integer was expected but not found.");
    EXPECT_EQ(MessageOf([&] { reader.ReadInteger(); }),
              "Error on Line 1 Item 5\rAn integer was expected but not found.");
    // Each failed read still moved one item on, so this read takes item 6.
    EXPECT_EQ(reader.ReadInteger(), 4);
}

TEST(TWordReaderTest, RefusesWordsThatAreNoNumbers)
{
    const std::string expected =
        "Error on Line 1 Item 1\rA floating point number was expected but not found.";
    for (const char* word : {"abc",
                             "1,5",
                             "1e5000",
                             "-1e5000",
                             "inf",
                             "nan",
                             "0x10",
                             "1e",
                             ".",
                             "+",
                             "1.2.3",
                             "--1"}) {
        SCOPED_TRACE(word);
        TWordReader reader = TWordReader::FromText(word);
        EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }), expected);
    }
    // Accepted: a leading plus, no digits on one side of the point, a capital E with a signed
    // exponent, and underflow, which gives zero where overflow above gives an error.
    TWordReader accepted = TWordReader::FromText("+1.5 .5 5. -2E-3 1e-5000");
    EXPECT_EQ(accepted.ReadFloat(), 1.5L);
    EXPECT_EQ(accepted.ReadFloat(), 0.5L);
    EXPECT_EQ(accepted.ReadFloat(), 5.0L);
    EXPECT_EQ(accepted.ReadFloat(), -0.002L);
    EXPECT_EQ(accepted.ReadFloat(), 0.0L); // too small to hold: zero
}

// Every number reads as the nearest extended value, whether it is short enough for the quick
// way (up to 19 significant digits, a power of ten up to 27) or not; the compiler's own
// literals are the nearest values.
TEST(TWordReaderTest, NumbersReadAsTheNearestExtendedValue)
{
    struct TCase
    {
        const char* word;
        long double value;
    };
    // The words sit on both sides of the quick way's limits: 1E27 and 1E28, 1E-27 and 1E-28, 19
    // and 20 digits, and 1.23e-26, which as digits 123 needs the power 10^-28; leading zeros in
    // mantissa or exponent must not count as digits.
    const TCase cases[] = {
        {"0.1234E+02", 12.34L},
        {"-0.5000E-03", -0.0005L},
        {"1234567.9", 1234567.9L},
        {"0.1", 0.1L},
        {"1E27", 1e27L},
        {"1E28", 1e28L},
        {"1E-27", 1e-27L},
        {"1E-28", 1e-28L},
        {"1234567890123456789", 1234567890123456789.0L},
        {"12345678901234567891", 12345678901234567891.0L},
        {"0.0000000000000000000000000123", 1.23e-26L},
        {"0001.500", 1.5L},
        {"1e0001", 10.0L},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.word);
        TWordReader reader = TWordReader::FromText(c.word);
        EXPECT_EQ(reader.ReadFloat(), c.value);
    }
    // The sign of zero is kept, which == alone could not tell, hence signbit.
    TWordReader zero = TWordReader::FromText("-0.000E+00 0.000E+00");
    EXPECT_TRUE(std::signbit(zero.ReadFloat()));
    EXPECT_FALSE(std::signbit(zero.ReadFloat()));
}

// A number ends where its word ends: at a blank or a tab, or at the end of the line's words
// (control characters and a CR there dropped); any other character after its digits makes the
// whole word something else.
TEST(TWordReaderTest, NumbersEndWhereTheirWordsEnd)
{
    const std::string floatMessage = "A floating point number was expected but not found.";
    TWordReader reader = TWordReader::FromText(std::string("1.5\t-2e1 3.25\x01\r\n"
                                                           "4.5x 6\r\n"
                                                           "7.5\x01x 8\n"
                                                           "+.5e-3,9 10")
                                               + std::string(1, '\0') + "\n11");
    EXPECT_EQ(reader.ReadFloat(), 1.5L);
    EXPECT_EQ(reader.ReadFloat(), -20.0L);
    EXPECT_EQ(reader.ReadFloat(), 3.25L);
    // The failed read passes "4.5x", so the next read takes 6 from the same line.
    EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }), "Error on Line 2 Item 1\r" + floatMessage);
    EXPECT_EQ(reader.ReadFloat(), 6.0L);
    EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }), "Error on Line 3 Item 1\r" + floatMessage);
    EXPECT_EQ(reader.ReadFloat(), 8.0L);
    EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }), "Error on Line 4 Item 1\r" + floatMessage);
    EXPECT_EQ(reader.ReadFloat(), 10.0L);
    EXPECT_EQ(reader.ReadFloat(), 11.0L);
    EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }), kIncomplete);
}

// Every word of the project, CPT side, plot-data and other files that the repository holds reads
// as the full conversion reads it: a number as the library's correctly rounded extended value,
// bit for bit, and anything else refused with the reader's message.
TEST(TWordReaderTest, EveryWordOfTheRepositorysFilesReadsAsTheFullConversion)
{
    const std::string floatMessage = "A floating point number was expected but not found.";
    // Relative paths of every file read, checked at the end against files that must be among them.
    std::vector<std::string> read;
    for (const char* folder : {"tests/data", "bench/data", "examples"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(QUARN_SOURCE_DIR) / folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            read.push_back(entry.path().lexically_relative(QUARN_SOURCE_DIR).string());
            SCOPED_TRACE(entry.path().string());
            // Binary mode keeps the CR bytes, so the reader sees each file as stored.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            // One reader gives the words, the other the numbers, in step.
            TWordReader words = TWordReader::FromText(text);
            // Both readers take the same text; each ReadWord of one is paired with a ReadFloat of
            // the other, which stays in step because a failed float read still moves one word on.
            TWordReader values = TWordReader::FromText(text);
            while (!words.Eof()) {
                std::string word;
                const std::string wordMessage = MessageOf([&] { word = words.ReadWord(); });
                long double value = 0;
                const std::string valueMessage = MessageOf([&] { value = values.ReadFloat(); });
                // Where the word read itself fails, at an empty line or past the data, the float
                // read must fail with the same message.
                if (!wordMessage.empty()) {
                    ASSERT_EQ(valueMessage, wordMessage);
                    continue;
                }
                ASSERT_EQ(values.LineNumber(), words.LineNumber()) << word;
                long double full = 0;
                // DecimalText::Read is the full conversion; a word it refuses must be refused by
                // ReadFloat with the line and item of the words reader.
                const DecimalText::TReadResult result = DecimalText::Read(word, full);
                if (result != DecimalText::TReadResult::Ok) {
                    ASSERT_EQ(valueMessage,
                              "Error on Line " + std::to_string(words.LineNumber()) + " Item "
                                  + std::to_string(words.ItemNumber()) + "\r" + floatMessage)
                        << word;
                    continue;
                }
                ASSERT_EQ(valueMessage, "") << word;
                std::string_view digits = word;
                // std::from_chars takes no leading plus, so it is removed for the library call
                // only.
                if (digits.front() == '+') {
                    digits.remove_prefix(1);
                }
                long double library = 0;
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), library);
                ASSERT_TRUE(error == std::errc() && end == digits.data() + digits.size()) << word;
                // Ten bytes are the 80-bit extended value; padding beyond them may differ, and a
                // zero's sign must match too.
                EXPECT_EQ(std::memcmp(&value, &library, 10), 0) << word;
                EXPECT_EQ(std::memcmp(&full, &library, 10), 0) << word;
            }
        }
    }
    // A walk that found none of these files fails here instead of passing with nothing checked.
    for (const char* file : {"bench/data/Largest.qr7d",
                             "bench/data/Largest.cpt",
                             "examples/si/PipeSandClay.qr7d",
                             "tests/data/plotdata/english-3methods.qr7p"}) {
        EXPECT_NE(std::find(read.begin(), read.end(), file), read.end()) << file;
    }
}

TEST(TWordReaderTest, ReadThatLandsOnAnEmptyLineNamesIt)
{
    // Line 3 is empty inside the data: it is reported, not skipped.
    TWordReader reader(Fixture("empty-line.txt"));
    EXPECT_EQ(reader.ReadInteger(), 3);
    EXPECT_EQ(reader.ReadInteger(), 2);
    EXPECT_EQ(reader.ReadFloat(), 0);
    EXPECT_EQ(reader.ReadFloat(), 1.5L);
    EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }),
              "Error on Line 3 Item 1\rAn item was expected but the line is empty.");

    // A line of blanks and tabs alone counts as empty as well.
    TWordReader blanks = TWordReader::FromText("1\n \t \n2");
    blanks.ReadWord();
    EXPECT_EQ(MessageOf([&] { blanks.ReadWord(); }),
              "Error on Line 2 Item 1\rAn item was expected but the line is empty.");

    // A read moves on at most one line: standing at the start of an empty line (after
    // ReadLine), the read moves to the next line.
    TWordReader afterHeader = TWordReader::FromText("header\n\n5");
    afterHeader.ReadLine();
    EXPECT_EQ(afterHeader.ReadInteger(), 5);
}

TEST(TWordReaderTest, EndOfData)
{
    TWordReader truncated(Fixture("truncated.txt"));
    // Six floats are read; the seventh runs past the data.
    for (int i = 0; i < 6; ++i) {
        truncated.ReadFloat();
    }
    EXPECT_EQ(MessageOf([&] { truncated.ReadFloat(); }), kIncomplete);

    // An empty file holds one empty line.
    TWordReader empty(Fixture("empty.txt"));
    // The one empty line makes Eof false, yet it holds no word; only ReadLine consumes it.
    EXPECT_EQ(empty.LineCount(), 1);
    EXPECT_FALSE(empty.Eof());
    EXPECT_EQ(MessageOf([&] { empty.ReadWord(); }), kIncomplete);
    TWordReader empty2(Fixture("empty.txt"));
    EXPECT_EQ(empty2.ReadLine(), "");
    EXPECT_TRUE(empty2.Eof());

    // A last line without its line end counts; a final line end adds no line.
    EXPECT_EQ(TWordReader::FromText("a\nb").LineCount(), 2);
    EXPECT_EQ(TWordReader::FromText("a\nb\n").LineCount(), 2);
    // An empty line after the final line end does count: lines a, b and an empty third.
    EXPECT_EQ(TWordReader::FromText("a\nb\n\n").LineCount(), 3);
}

TEST(TWordReaderTest, ControlCharactersAndNulBytes)
{
    TWordReader reader(Fixture("nul-bytes.txt"));
    EXPECT_EQ(reader.WordCount(), 2);
    // A NUL inside a word stays part of it; one at the start of a line is trimmed.
    EXPECT_EQ(MessageOf([&] { reader.ReadFloat(); }),
              "Error on Line 1 Item 1\rA floating point number was expected but not found.");
    // The refused first word was still passed, so these reads go on from it.
    EXPECT_EQ(reader.ReadInteger(), 2);
    EXPECT_EQ(reader.ReadInteger(), 5);
    EXPECT_EQ(MessageOf([&] { reader.ReadWord(); }), kIncomplete);

    // A CR alone neither ends a line nor splits a word; only the CR before LF is dropped.
    TWordReader lonelyCr = TWordReader::FromText("1\r2 3\r\n");
    EXPECT_EQ(lonelyCr.WordCount(), 2);
    EXPECT_EQ(lonelyCr.ReadWord(), std::string("1\r2"));
}

TEST(TWordReaderTest, BadNumbersFixture)
{
    TWordReader reader(Fixture("bad-numbers.txt"));
    std::vector<std::string> messages;
    // Twelve reads are more than the data holds; the last two failures show that reads past the
    // end keep giving the incomplete-data message.
    for (int i = 0; i < 12; ++i) {
        const std::string message = MessageOf([&] { reader.ReadInteger(); });
        if (!message.empty()) {
            messages.push_back(message);
        }
    }
    const std::vector<std::string> expected = {
        "Error on Line 2 Item 2\rAn integer was expected but not found.",
        "Error on Line 3 Item 1\rAn integer was expected but not found.",
        "Error on Line 4 Item 1\rAn integer was expected but not found.",
        kIncomplete,
        kIncomplete,
    };
    EXPECT_EQ(messages, expected);
}

TEST(TWordReaderTest, FilesThatCannotBeRead)
{
    const std::string missing = Fixture("no-such-file.txt");
    // The message quotes the path and ends with the reason the open failed.
    EXPECT_EQ(MessageOf([&] { TWordReader reader(missing); }),
              "Cannot open file \"" + missing + "\": No such file or directory");

    const std::string folder = Fixture("");
    // Only that a directory is refused is checked, not the wording.
    EXPECT_NE(MessageOf([&] { TWordReader reader(folder); }), "");

    const TTestFolder dir("wordreader");
    const std::string huge = dir.File("huge.txt");
    {
        // An empty file is extended to one byte over kMaxFileSize without writing data, enough for
        // the size check.
        std::ofstream out(huge, std::ios::binary);
    }
    std::filesystem::resize_file(huge, TWordReader::kMaxFileSize + 1);
    // The size limit refuses the file, and the message states it as 64 MiB.
    EXPECT_EQ(MessageOf([&] { TWordReader reader(huge); }),
              "Cannot read file \"" + huge + "\": it is larger than 64 MiB.");
}

TEST(TWordReaderTest, LongLinesAndManyLines)
{
    std::string longLine;
    // 200000 words of 1.5 on one line; their sum 300000 is exact, since every partial sum is a
    // multiple of 0.5.
    for (int i = 0; i < 200000; ++i) {
        longLine += "1.5 ";
    }
    TWordReader reader = TWordReader::FromText(longLine + "\n" + std::string(100000, '\n') + "7");
    EXPECT_EQ(reader.WordCount(), 200000);
    long double sum = 0;
    for (int i = 0; i < 200000; ++i) {
        sum += reader.ReadFloat();
    }
    EXPECT_EQ(sum, 300000.0L);
    EXPECT_EQ(reader.LineCount(), 100002);
}

TEST(TWordReaderTest, UsesPointWhateverTheLocale)
{
    // Both the C locale and the C++ global locale are switched here and restored below, so later
    // tests run in the locale they had.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    bool set = false;
    std::locale oldCpp;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            oldCpp = std::locale::global(std::locale(name));
            set = true;
            break;
        }
    }
    // Skipped unless a locale with a comma as decimal separator took effect; the C locale is put
    // back first.
    if (!set || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::setlocale(LC_ALL, oldC.c_str());
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps.sh generates it)";
    }
    TWordReader reader = TWordReader::FromText("2.5 3,5 1E3");
    const long double first = reader.ReadFloat();
    // "3,5" is refused although the comma is this locale's separator; "1E3" then reads as the
    // integer 1000.
    const std::string second = MessageOf([&] { reader.ReadFloat(); });
    const int third = reader.ReadInteger();
    // The reads leave the process locale as they found it.
    const std::string separatorAfter = std::localeconv()->decimal_point;
    // Restored before any check, so no expectation runs with the changed locale still set.
    std::locale::global(oldCpp);
    std::setlocale(LC_ALL, oldC.c_str());

    EXPECT_EQ(first, 2.5L);
    EXPECT_EQ(second,
              "Error on Line 1 Item 2\rA floating point number was expected but not found.");
    EXPECT_EQ(third, 1000);
    EXPECT_EQ(separatorAfter, ",");
}

} // namespace
