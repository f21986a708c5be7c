/*
 * Checks how INI text held in memory is read, changed and turned into numbers, without touching a
 * disk. Most tests run a table of cases through an IniFile built from a string and compare what
 * value() or bytes() gives back. Lookups have to tell a missing key from an empty value, so
 * expectations are optionals where that matters. The write tests compare the whole byte image,
 * because an edit must leave the other lines as they were.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/ini_file.h"

using namespace std::string_literals;

TEST(IniFileTest, ReadsLikeThePrivateProfileFunctions) {
    // The s suffix builds the string with its length, so the NUL inside the "nul" line is kept. A
    // plain literal would end there, and the lines from "[broken" on would drop out of the test.
    const IniFile ini(
        "; comment=1\r\n"
        "top=outside any section\r\n"
        "  [ Alpha ]  \r\n"
        "Key=plain\r\n"
        "  spaced  =\t  blanks around \t\r\n"
        "empty=\r\n"
        "eq=a=b\r\n"
        "nul=ab\0cd\r\n"
        "[broken\r\n"
        "novalue\r\n"
        "dup=first\r\n"
        "DUP=second\r\n"
        "[alpha]\r\n"
        "late=second section of that name\r\n"
        "[Beta]\r\n"
        "key=beta\n"
        "last=no line end"s);
    struct Case {
        const char* section;
        const char* key;
        // nullopt stands for a key that is not found, "" for one that is there with nothing after
        // its "=".
        std::optional<std::string> value;
    };
    const std::vector<Case> cases = {
        {"alpha", "key", "plain"},
        {"ALPHA", "KEY", "plain"},
        {"Alpha", "spaced", "blanks around"},
        {"Alpha", "empty", ""},
        {"Alpha", "eq", "a=b"},
        {"Alpha", "nul", "ab"},
        {"Alpha", "dup", "first"},
        {"Alpha", "novalue", std::nullopt},
        {"Alpha", "late", std::nullopt},  // only the first section of a name counts
        {"Alpha", "top", std::nullopt},
        {"Alpha", "; comment", std::nullopt},
        {"Beta", "key", "beta"},
        {"Beta", "last", "no line end"},
        {"Gamma", "key", std::nullopt},
        {"Beta", "missing", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniFileTest, LongValuesAreCutAt2047Bytes) {
    const std::string value(3000, 'v');
    const IniFile ini("[S]\nk=" + value + "\n");
    EXPECT_EQ(ini.value("S", "k"), value.substr(0, kIniValueBytes));
    // The limit is spelled as a number here, so a changed kIniValueBytes does not pass unnoticed.
    EXPECT_EQ(ini.readString("S", "k", "").size(), 2047u);
}

TEST(IniFileTest, OnePairOfMatchingQuotesAroundAValueIsDropped) {
    struct Case {
        const char* line;
        const char* value;
    };
    const std::vector<Case> cases = {
        {"k=\"C:\\My Drawings\\Jw_win.jwf\"", "C:\\My Drawings\\Jw_win.jwf"},  // Explorer's "Copy as path"
        {"k='single'", "single"},
        {"k=  \" blanks inside stay \"  ", " blanks inside stay "},
        {"k=\"\"", ""},
        {"k=\"\"twice\"\"", "\"twice\""},  // one pair only
        {"k=\"", "\""},                      // a lone mark has no partner
        {"k='mixed\"", "'mixed\""},
        {"k=\"open", "\"open"},
        {"k=close\"", "close\""},
        {"k=in \"the\" middle", "in \"the\" middle"},
    };
    for (const Case& c : cases) {
        const IniFile ini(std::string("[S]\r\n") + c.line + "\r\n");
        EXPECT_EQ(ini.value("S", "k"), std::string(c.value)) << c.line;
    }
    // The quotes have to go before the number is parsed; with them the text is no integer and the
    // default 0 would come back.
    EXPECT_EQ(IniFile("[S]\nn=\"12\"\n").readInteger("S", "n", 0), 12);

    // The cut at 2047 bytes counts from inside the quotes.
    const std::string longValue(3000, 'q');
    // The result is 2047 q's and no quote mark. Cutting the raw text first would lose the closing
    // mark and leave the opening one in the value, followed by only 2046 q's.
    EXPECT_EQ(IniFile("[S]\nk=\"" + longValue + "\"\n").value("S", "k"), longValue.substr(0, kIniValueBytes));

    // Writing stores the value as given.
    IniFile written;
    written.write("S", "k", "\"quoted\"");
    // Reading this key back would give the text without its marks, so the check looks at the bytes
    // instead.
    EXPECT_EQ(written.bytes(), "[S]\r\nk=\"quoted\"\r\n");
}

TEST(IniFileTest, WritesChangeOneLineAndKeepEveryOtherByte) {
    struct Case {
        const char* what;
        std::string before;
        std::string section, key, value;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"a value replaced in place, spelling of the key kept", "; c\r\n[S]\r\n a = 1 \r\nb=2\r\n[T]\r\na=9\r\n",
         "s", "A", "new", "; c\r\n[S]\r\na=new\r\nb=2\r\n[T]\r\na=9\r\n"},
        {"a new key after the section's last line, before blank lines", "[S]\nx=1\n; note\n\n[T]\ny=2\n", "S", "z",
         "3", "[S]\nx=1\n; note\nz=3\n\n[T]\ny=2\n"},
        {"a new section at the end of a file without a final line end", "[S]\r\nx=1", "T", "k", "v",
         "[S]\r\nx=1\r\n[T]\r\nk=v\r\n"},
        {"a new key at the end of the last section without a final line end", "[S]\nx=1", "S", "k", "v",
         "[S]\nx=1\nk=v\n"},
        {"a new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"lines before any section stay first", "free text\n", "S", "k", "v", "free text\n[S]\nk=v\n"},
    };
    for (const Case& c : cases) {
        IniFile ini(c.before);
        // A line that is found is rewritten whole: in the first case " a = 1 " becomes "a=new",
        // losing its blanks but keeping the file's "a" over the caller's "A". Added lines take the
        // line end already used in the file, and CRLF when the file is empty.
        ini.write(c.section, c.key, c.value);
        EXPECT_EQ(ini.bytes(), c.after) << c.what;
        EXPECT_EQ(ini.value(c.section, c.key), c.value) << c.what;
    }
}

TEST(IniFileTest, ValueForms) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. "$80000000" is refused rather than wrapped to a negative number.
    const std::vector<Case> cases = {
        {"12", 12},           {" \t12", 12},         {"+5", 5},
        {"-7", -7},           {"0", 0},              {"$1F", 31},
        {"x1f", 31},          {"X1F", 31},           {"0x1F", 31},
        {"0X1f", 31},         {"-$10", -16},         {"$7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},                  {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},                {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},                 {"99999999999999999999", std::nullopt},
        {"", std::nullopt},   {"-", std::nullopt},   {"$", std::nullopt},
        {"0x", std::nullopt}, {"12a", std::nullopt}, {"1 2", std::nullopt},
        {"1.5", std::nullopt}, {"yes", std::nullopt}, {"$G", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIniInteger(c.text), c.value) << '"' << c.text << '"';

    const IniFile ini("[S]\nnum=$10\nbad=ten\ntwo=2\nzero=0\nword=yes\n");
    EXPECT_EQ(ini.readInteger("S", "num", 5), 16);
    EXPECT_EQ(ini.readInteger("S", "bad", 5), 5);
    EXPECT_EQ(ini.readInteger("S", "none", 5), 5);
    // The defaults for "two" and "zero" are the opposite of what is expected, so falling back to
    // them would fail. "word" is no number and gives back whichever default is passed, hence the
    // two calls.
    EXPECT_TRUE(ini.readBool("S", "two", false));
    EXPECT_FALSE(ini.readBool("S", "zero", true));
    EXPECT_TRUE(ini.readBool("S", "word", true));
    EXPECT_FALSE(ini.readBool("S", "word", false));

    IniFile written;
    written.writeInteger("S", "n", -42);
    written.writeBool("S", "t", true);
    written.writeBool("S", "f", false);
    // Keys stand in the order they were written, and booleans are stored as the numbers 1 and 0.
    EXPECT_EQ(written.bytes(), "[S]\r\nn=-42\r\nt=1\r\nf=0\r\n");
}
