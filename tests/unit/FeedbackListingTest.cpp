// The listing of a GL_3D_COLOR feedback buffer in example 10.3: one line per
// token header and one per vertex, from synthetic buffers.
#include "logic/Readouts.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

constexpr float kPassThrough = 1792.0f;
constexpr float kPoint = 1793.0f;
constexpr float kLine = 1794.0f;
constexpr float kPolygon = 1795.0f;
constexpr float kLineReset = 1799.0f;

const std::string kTriangleHeader = "Dreieck - 3 Vertices, xyz- und RGBA-Werte):";
const std::string kLineHeader = "Linie - 2 Vertices, xyz- und RGBA-Werte):";

using Buffer = std::vector<GLfloat>;
using Lines = std::vector<std::string>;

// Window x, y, depth, then the colour.
Buffer vertex(float x, float y, float z, float r, float g, float b, float a)
{
    return {x, y, z, r, g, b, a};
}

Buffer join(std::initializer_list<Buffer> parts)
{
    Buffer all;
    for (const Buffer& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The listing of a buffer GL wrote under `type`, the lesson's by default.
Lines listing(const GLfloat* values, GLint count, const QLocale& locale = english,
              GLenum type = GL_3D_COLOR)
{
    Lines lines;
    for (const QString& line : FeedbackListing(ParseFeedbackTokens(values, count, type), locale))
        lines.push_back(line.toStdString());
    return lines;
}

Lines listing(const Buffer& buffer, const QLocale& locale = english, GLenum type = GL_3D_COLOR)
{
    return listing(buffer.data(), static_cast<GLint>(buffer.size()), locale, type);
}

std::string withComma(std::string s)
{
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// The triangle and the line of the example as the feedback pass reports them.
Buffer exampleBuffer()
{
    return join({{kPassThrough, 1.0f},
                 {kPolygon, 3.0f},
                 vertex(100.0f, 50.0f, 0.5f, 1, 0, 0, 1),
                 vertex(300.0f, 50.0f, 0.5f, 1, 0, 0, 1),
                 vertex(300.0f, 250.0f, 0.25f, 1, 0, 0, 1),
                 {kPassThrough, 2.0f},
                 {kLine},
                 vertex(200.0f, 150.0f, 0.5f, 0, 0, 1, 1),
                 vertex(120.5f, 233.75f, 0.75f, 0, 0, 1, 1)});
}

const Lines kExampleListing = {
    "",
    "Passthrough: 1.00",
    kTriangleHeader,
    "  100.00 50.00 0.50 1.00 0.00 0.00 1.00 ",
    "  300.00 50.00 0.50 1.00 0.00 0.00 1.00 ",
    "  300.00 250.00 0.25 1.00 0.00 0.00 1.00 ",
    "",
    "Passthrough: 2.00",
    kLineHeader,
    "  200.00 150.00 0.50 0.00 0.00 1.00 1.00 ",
    "  120.50 233.75 0.75 0.00 0.00 1.00 1.00 ",
};

} // namespace

TEST(FeedbackListing, TriangleAndLineGiveElevenLines)
{
    EXPECT_EQ(listing(exampleBuffer()), kExampleListing);
}

TEST(FeedbackListing, GermanUsesACommaAndNoGroupSeparator)
{
    Lines expected;
    for (const std::string& line : kExampleListing)
        expected.push_back(withComma(line));
    EXPECT_EQ(listing(exampleBuffer(), german), expected);

    const Buffer big =
        join({{kPassThrough, 12345.678f}, {kPoint}, vertex(1024.5f, 2048, 1, 1, 1, 1, 1)});
    EXPECT_EQ(listing(big, german),
              (Lines{"", "Passthrough: 12345,68",
                     "Vertex - (XYZ RGBA):", "  1024,50 2048,00 1,00 1,00 1,00 1,00 1,00 "}));
}

TEST(FeedbackListing, Records)
{
    struct Case {
        const char* what;
        Buffer buffer;
        Lines lines;
    };
    const Buffer v = vertex(10, 20, 0.5f, 1, 0, 0, 1);
    const std::string vLine = "  10.00 20.00 0.50 1.00 0.00 0.00 1.00 ";
    const std::vector<Case> cases = {
        // Clipping can cut a corner off the triangle: the header shows the
        // actual count and still says "Dreieck".
        {"polygon of 4",
         join({{kPolygon, 4}, v, v, v, v}),
         {"Dreieck - 4 Vertices, xyz- und RGBA-Werte):", vLine, vLine, vLine, vLine}},
        {"polygon of 5",
         join({{kPolygon, 5}, v, v, v, v, v}),
         {"Dreieck - 5 Vertices, xyz- und RGBA-Werte):", vLine, vLine, vLine, vLine, vLine}},
        {"vertex count rounded to the nearest integer",
         join({{kPolygon, 2.6f}, v, v, v}),
         {kTriangleHeader, vLine, vLine, vLine}},
        // No vertices follow a count of zero or less: the next value is a token.
        {"polygon of 0",
         {kPolygon, 0, kPassThrough, 1},
         {"Dreieck - 0 Vertices, xyz- und RGBA-Werte):", "", "Passthrough: 1.00"}},
        {"negative count",
         {kPolygon, -2, kPassThrough, 1},
         {"Dreieck - -2 Vertices, xyz- und RGBA-Werte):", "", "Passthrough: 1.00"}},
        {"line after a reset", join({{kLineReset}, v, v}), {kLineHeader, vLine, vLine}},
        {"point",
         join({{kPoint}, v, {kPassThrough, 3}}),
         {"Vertex - (XYZ RGBA):", vLine, "", "Passthrough: 3.00"}},
        {"negative marker", {kPassThrough, -1.5f}, {"", "Passthrough: -1.50"}},
        // Bitmap, pixel and copy tokens carry a vertex in GL, but anything not
        // listed is skipped one value at a time, so the markers still show.
        {"unknown values",
         {1796.0f, kPassThrough, 7, 0.5f, 1797.0f, 1798.0f, 1793.5f, kPassThrough, 8},
         {"", "Passthrough: 7.00", "", "Passthrough: 8.00"}},
        {"empty buffer", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listing(c.buffer), c.lines);
    }
}

// A record that the count cuts off must not lead the walk to read at or past
// the count. Each buffer is followed by guards that would show in the listing
// if read as a token or as a value; and the same values, copied to a heap
// block of exactly `count` floats, must list the same (an address sanitizer
// build catches any read past it).
TEST(FeedbackListing, NeverReadsAtOrPastTheCount)
{
    const Buffer marker = {kPassThrough, 9};
    const Lines markerLines = {"", "Passthrough: 9.00"};
    const Buffer v = vertex(10, 20, 0.5f, 1, 0, 0, 1);
    struct Case {
        const char* what;
        Buffer buffer;
    };
    const std::vector<Case> cases = {
        {"pass-through without its marker", join({marker, {kPassThrough}})},
        {"polygon without its count", join({marker, {kPolygon}})},
        {"polygon cut in its second vertex", join({marker, {kPolygon, 3}, v, {1, 2, 3}})},
        {"polygon claiming a million vertices", join({marker, {kPolygon, 1e6f}, v})},
        {"point cut in its vertex", join({marker, {kPoint, 1, 2, 3}})},
        {"line with one vertex", join({marker, {kLine}, v})},
        {"reset line cut in its second vertex", join({marker, {kLineReset}, v, {1, 2}})},
    };
    Buffer guards;
    for (int i = 0; i < 8; ++i)
        guards.insert(guards.end(), {kPassThrough, 4321.0f});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto count = static_cast<GLint>(c.buffer.size());
        const Buffer guarded = join({c.buffer, guards});
        const Lines lines = listing(guarded.data(), count);

        ASSERT_GE(lines.size(), markerLines.size());
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), markerLines);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("4321"), std::string::npos) << line;
            EXPECT_EQ(line.find("1792"), std::string::npos) << line;
        }

        const auto exact = std::make_unique<GLfloat[]>(c.buffer.size());
        std::copy(c.buffer.begin(), c.buffer.end(), exact.get());
        EXPECT_EQ(listing(exact.get(), count), lines);
    }
}

// Under every feedback type a vertex line lists all the values GL wrote for
// the vertex, and the headers name them as that type has them.
TEST(FeedbackListing, EachFeedbackTypeNamesAndListsItsValues)
{
    struct Case {
        GLenum type;
        const char* columns;
        const char* point;
        const char* vertex;
    };
    const Case cases[] = {
        {GL_2D, "xy-Werte", "Vertex - (XY):", "  1.00 2.00 "},
        {GL_3D, "xyz-Werte", "Vertex - (XYZ):", "  1.00 2.00 3.00 "},
        {GL_3D_COLOR, "xyz- und RGBA-Werte",
         "Vertex - (XYZ RGBA):", "  1.00 2.00 3.00 4.00 5.00 6.00 7.00 "},
        {GL_3D_COLOR_TEXTURE, "xyz-, RGBA- und strq-Werte", "Vertex - (XYZ RGBA STRQ):",
         "  1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.00 10.00 11.00 "},
        {GL_4D_COLOR_TEXTURE, "xyzw-, RGBA- und strq-Werte", "Vertex - (XYZW RGBA STRQ):",
         "  1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.00 10.00 11.00 12.00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        Buffer v;
        for (int k = 1; k <= FeedbackLayoutOf(c.type).values(); ++k)
            v.push_back(GLfloat(k));
        const Buffer buffer = join({{kPolygon, 1}, v, {kPoint}, v, {kLine}, v, v});
        const std::string columns = c.columns;
        EXPECT_EQ(listing(buffer, english, c.type),
                  (Lines{"Dreieck - 1 Vertices, " + columns + "):", c.vertex, c.point, c.vertex,
                         "Linie - 2 Vertices, " + columns + "):", c.vertex, c.vertex}));
    }
}
