// The text of the hit report of example 10.1: "Hits= n", then one block per
// hit record, with CR LF line breaks.
#include "logic/Readouts.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

constexpr GLuint kFar = 4294967295u; // depth 1.0
constexpr GLuint kHalf = 2147483648u; // depth just over 0.5

std::string report(GLint hits, const std::vector<GLuint>& buffer, const QLocale& locale = english)
{
    return HitReportText(ParseHitRecords(hits, buffer.data(), buffer.size()), locale).toStdString();
}

// A report of `hits` records from `buffer`, and the text it must give.
struct Case {
    const char* what;
    GLint hits;
    std::vector<GLuint> buffer;
    const char* text;
};

// Each case's buffer is followed by guard words whose values would show in
// the text if the walk read past `size`.
void expectTexts(const std::vector<Case>& cases)
{
    constexpr GLuint kGuard = 777777u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GLuint> guarded = c.buffer;
        guarded.insert(guarded.end(), 8, kGuard);
        const std::string text =
            HitReportText(ParseHitRecords(c.hits, guarded.data(), c.buffer.size()), english)
                .toStdString();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.find(std::to_string(kGuard)), std::string::npos);
    }
}

} // namespace

TEST(HitReport, ExactTexts)
{
    expectTexts({
        {"no hits", 0, {1, 5, 6, 7}, "Hits= 0\r\n"},
        // Overflow: the count is shown with its sign and no record is read.
        {"overflow", -1, {1, 5, 6, 7}, "Hits= -1\r\n"},
        {"one hit on the sphere",
         1,
         {1, 0, kFar, 1},
         "Hits= 1\r\n"
         "\r\nAnzahl der Treffer = 1"
         "\r\nzmin = 0.000"
         "\r\nzmax = 1.000"
         "\r\nName(s): 1 \r\n"},
        // Records are back to back; consecutive ones are set apart by one
        // empty line.
        {"two hits",
         2,
         {1, kHalf, kFar, 2, 1, 1288490189u, 1717986918u, 3},
         "Hits= 2\r\n"
         "\r\nAnzahl der Treffer = 1"
         "\r\nzmin = 0.500"
         "\r\nzmax = 1.000"
         "\r\nName(s): 2 \r\n"
         "\r\nAnzahl der Treffer = 1"
         "\r\nzmin = 0.300"
         "\r\nzmax = 0.400"
         "\r\nName(s): 3 \r\n"},
        // The next record starts after as many names as the count says, be it
        // two or none.
        {"records of two and of no names",
         3,
         {2, 0, 0, 0, 1000, 0, 0, 0, 1, 0, 0, kFar},
         "Hits= 3\r\n"
         "\r\nAnzahl der Treffer = 2"
         "\r\nzmin = 0.000"
         "\r\nzmax = 0.000"
         "\r\nName(s): 0 1000 \r\n"
         "\r\nAnzahl der Treffer = 0"
         "\r\nzmin = 0.000"
         "\r\nzmax = 0.000"
         "\r\nName(s): \r\n"
         "\r\nAnzahl der Treffer = 1"
         "\r\nzmin = 0.000"
         "\r\nzmax = 0.000"
         "\r\nName(s): 4294967295 \r\n"},
    });
}

TEST(HitReport, DepthsAreFractionsWithThreeDecimalsInTheUsersLocale)
{
    struct Case {
        GLuint depth;
        const char* inEnglish;
        const char* inGerman;
    };
    const std::vector<Case> cases = {
        {0u, "0.000", "0,000"}, // 0
        {kFar, "1.000", "1,000"}, // 1
        {kHalf, "0.500", "0,500"}, // 0.50000000012
        {2145336164u, "0.500", "0,500"}, // 0.49950000003
        {4292819811u, "0.999", "0,999"}, // 0.99949999992
        {4292819812u, "1.000", "1,000"}, // 0.99950000015
        {4294967u, "0.001", "0,001"}, // 0.00099999993
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth));
        const std::vector<GLuint> record = {1, c.depth, c.depth, 1};
        const std::string tail = std::string("\r\nName(s): 1 \r\n");
        EXPECT_EQ(report(1, record, english),
                  std::string("Hits= 1\r\n\r\nAnzahl der Treffer = 1\r\nzmin = ") + c.inEnglish +
                      "\r\nzmax = " + c.inEnglish + tail);
        EXPECT_EQ(report(1, record, german),
                  std::string("Hits= 1\r\n\r\nAnzahl der Treffer = 1\r\nzmin = ") + c.inGerman +
                      "\r\nzmax = " + c.inGerman + tail);
    }
}

TEST(HitReport, GermanTextsHaveNoGroupSeparators)
{
    // Counts and names above 999 are written as plain digits in any locale.
    const std::string text = report(1, {1, 0, kFar, 123456}, german);
    EXPECT_EQ(text,
              "Hits= 1\r\n"
              "\r\nAnzahl der Treffer = 1"
              "\r\nzmin = 0,000"
              "\r\nzmax = 1,000"
              "\r\nName(s): 123456 \r\n");
}

// A hit count or a name count larger than the buffer must not lead the walk
// past `size`. The words behind it are guards whose values would show in the
// text if they were read.
TEST(HitReport, NeverReadsPastTheBufferSize)
{
    expectTexts({
        {"a record claiming more names than there are",
         1,
         {5, 0, 0, 1, 2},
         "Hits= 1\r\n"
         "\r\nAnzahl der Treffer = 5"
         "\r\nzmin = 0.000"
         "\r\nzmax = 0.000"
         "\r\nName(s): 1 2 \r\n"},
        {"more hits than records",
         3,
         {1, 0, 0, 9},
         "Hits= 3\r\n"
         "\r\nAnzahl der Treffer = 1"
         "\r\nzmin = 0.000"
         "\r\nzmax = 0.000"
         "\r\nName(s): 9 \r\n"},
        {"a record cut off in its depths", 1, {1, 0}, "Hits= 1\r\n"},
        {"hits but an empty buffer", 2, {}, "Hits= 2\r\n"},
    });
}
