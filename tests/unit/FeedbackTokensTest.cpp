// The feedback buffer read into tokens: each token's place, its marker or
// vertex count, the vertices it holds, and where a buffer cut short ends,
// from synthetic buffers of the lesson's GL_3D_COLOR and of every other
// feedback type.
#include "logic/FeedbackTokens.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Written as floats because the buffer holds nothing but floats. Whole numbers of this size are
// exact in a float, so a token can be matched by equality, and 1793.5 is not kPoint.
constexpr float kPassThrough = 1792.0f;
constexpr float kPoint = 1793.0f;
constexpr float kLine = 1794.0f;
constexpr float kPolygon = 1795.0f;
constexpr float kBitmap = 1796.0f;
constexpr float kLineReset = 1799.0f;

using Buffer = std::vector<GLfloat>;
using Values = std::vector<GLfloat>;

// Seven values each: x, y, depth, then RGBA. The two differ in position, depth and colour, so
// vertices listed in the wrong order fail the comparison.
const Values red = {10, 20, 0.5f, 1, 0, 0, 1};
const Values blue = {30.25f, 40, 0.75f, 0, 0, 1, 1};

Buffer join(std::initializer_list<Buffer> parts)
{
    Buffer all;
    for (const Buffer& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Takes up two floats, the token and its value, so whatever follows starts at `at` + 2.
FeedbackToken marker(GLint at, GLfloat value)
{
    FeedbackToken t;
    t.kind = FeedbackKind::PassThrough;
    t.at = at;
    t.value = kPassThrough;
    t.marker = value;
    return t;
}

// A token with vertices, the first at `at` + `header`.
FeedbackToken drawn(FeedbackKind kind, GLfloat value, GLint at, std::optional<long long> count,
                    std::initializer_list<Values> vertices, bool cut = false)
{
    FeedbackToken t;
    t.kind = kind;
    t.at = at;
    t.value = value;
    t.vertexCount = count;
    GLint v = at + (kind == FeedbackKind::Polygon ? 2 : 1);
    for (const Values& values : vertices) {
        t.vertices.push_back({v, values});
        v += GLint(values.size());
    }
    t.cut = cut;
    return t;
}

// Stands for one float only, so neighbouring unknown values give one such token each, at
// consecutive places.
FeedbackToken skipped(GLint at, GLfloat value)
{
    FeedbackToken t;
    t.kind = FeedbackKind::Skipped;
    t.at = at;
    t.value = value;
    return t;
}

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FeedbackTokens, outside the unnamed one above. Vertices show x and y only: two printouts that
// look alike can still differ in depth or colour.
void PrintTo(const FeedbackTokens& f, std::ostream* out)
{
    *out << "count " << f.count << (f.endsInsideToken ? " endsInsideToken" : "");
    for (const FeedbackToken& t : f.tokens) {
        *out << " {kind " << int(t.kind) << " at " << t.at << " value " << t.value;
        // Printed only when set, so that a missing marker can be told from a marker of 0.
        if (t.marker)
            *out << " marker " << *t.marker;
        if (t.vertexCount)
            *out << " vertexCount " << *t.vertexCount;
        for (const FeedbackVertex& v : t.vertices)
            *out << " vertex@" << v.at << '(' << v.values[0] << ',' << v.values[1] << ')';
        *out << (t.cut ? " cut" : "") << '}';
    }
}

TEST(FeedbackTokens, ParsedAsFarAsTheCountReaches)
{
    using K = FeedbackKind;
    struct Case {
        const char* what;
        Buffer buffer;
        std::vector<FeedbackToken> tokens;
        bool endsInsideToken;
    };
    const Case cases[] = {
        {"the lesson's markers, triangle and line",
         join(
             {{kPassThrough, 1, kPolygon, 3}, red, blue, red, {kPassThrough, 2, kLine}, blue, red}),
         {marker(0, 1), drawn(K::Polygon, kPolygon, 2, 3, {red, blue, red}), marker(25, 2),
          drawn(K::Line, kLine, 27, 2, {blue, red})},
         false},
        {"a point and a line that resets the stipple",
         join({{kPoint}, red, {kLineReset}, blue, blue}),
         {drawn(K::Point, kPoint, 0, 1, {red}),
          drawn(K::LineReset, kLineReset, 8, 2, {blue, blue})},
         false},
        {"an empty buffer", {}, {}, false},
        {"a buffer ending inside a polygon's second vertex",
         join({{kPassThrough, 1, kPolygon, 3}, red, {1, 2, 3}}),
         {marker(0, 1), drawn(K::Polygon, kPolygon, 2, 3, {red}, true)},
         true},
        {"a polygon without its count",
         {kPassThrough, 1, kPolygon},
         {marker(0, 1), drawn(K::Polygon, kPolygon, 2, std::nullopt, {}, true)},
         true},
        {"a marker without its value",
         {kPassThrough},
         {[] {
             FeedbackToken t = marker(0, 0);
             t.marker.reset();
             t.cut = true;
             return t;
         }()},
         true},
        {"a line with one vertex",
         join({{kLine}, red}),
         {drawn(K::Line, kLine, 0, 2, {red}, true)},
         true},
        {"a point cut in its vertex",
         {kPoint, 1, 2},
         {drawn(K::Point, kPoint, 0, 1, {}, true)},
         true},
        // A bitmap token carries a vertex in GL, but the program draws none
        // in feedback mode: it and any value that is no token are stepped over
        // alone, and the markers after them still count.
        {"unknown values one at a time",
         {5, kBitmap, 1793.5f, kPassThrough, 8},
         {skipped(0, 5), skipped(1, kBitmap), skipped(2, 1793.5f), marker(3, 8)},
         false},
        {"a count rounded to the nearest integer",
         join({{kPolygon, 2.6f}, red, red, red}),
         {drawn(K::Polygon, kPolygon, 0, 3, {red, red, red})},
         false},
        // No vertices follow a count of zero or less: the next value is a token.
        {"a negative count",
         {kPolygon, -2, kPassThrough, 1},
         {drawn(K::Polygon, kPolygon, 0, -2, {}), marker(2, 1)},
         false},
        {"a count that is no number",
         {kPolygon, std::numeric_limits<float>::quiet_NaN(), kPassThrough, 1},
         {drawn(K::Polygon, kPolygon, 0, 0, {}), marker(2, 1)},
         false},
        {"a polygon claiming a million vertices",
         join({{kPolygon, 1e6f}, blue}),
         {drawn(K::Polygon, kPolygon, 0, 1000000, {blue}, true)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Guards after the count would show as tokens or values if read.
        Buffer guarded = c.buffer;
        guarded.insert(guarded.end(), {kPoint, 777, 777, 777, 777, 777, 777, 777, kPassThrough, 7});
        const auto count = static_cast<GLint>(c.buffer.size());
        EXPECT_EQ(ParseFeedbackTokens(guarded.data(), count, GL_3D_COLOR),
                  (FeedbackTokens{GL_3D_COLOR, count, c.tokens, c.endsInsideToken}));
    }
}

// A vertex is as long as the feedback type makes it, from GL_2D's window x
// and y to GL_4D_COLOR_TEXTURE's twelve values. Read with the lesson's seven,
// the buffer of any other type would have its tokens taken from the middle of
// a vertex.
TEST(FeedbackTokens, AVertexTakesTheValuesOfItsFeedbackType)
{
    using K = FeedbackKind;
    const struct {
        GLenum type;
        GLint values;
    } cases[] = {{GL_2D, 2},
                 {GL_3D, 3},
                 {GL_3D_COLOR, 7},
                 {GL_3D_COLOR_TEXTURE, 11},
                 {GL_4D_COLOR_TEXTURE, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FeedbackLayoutOf(c.type).name);
        EXPECT_EQ(FeedbackLayoutOf(c.type).values(), c.values);
        // Each value counts up from the vertex's first: a vertex read from
        // the wrong place shows it.
        const auto vertex = [&c](GLfloat first) {
            Values v;
            for (GLint k = 0; k < c.values; ++k)
                v.push_back(first + GLfloat(k));
            return v;
        };
        const Values a = vertex(100), b = vertex(200), d = vertex(300);
        const Buffer buffer =
            join({{kPassThrough, 1, kPolygon, 3}, a, b, d, {kPassThrough, 2, kLine}, a, b});
        const GLint n = c.values, count = GLint(buffer.size());
        const FeedbackTokens whole{c.type,
                                   count,
                                   {marker(0, 1), drawn(K::Polygon, kPolygon, 2, 3, {a, b, d}),
                                    marker(4 + 3 * n, 2),
                                    drawn(K::Line, kLine, 6 + 3 * n, 2, {a, b})},
                                   false};
        EXPECT_EQ(ParseFeedbackTokens(buffer.data(), count, c.type), whole);
        // One value short, the line's second vertex is missing.
        EXPECT_EQ(ParseFeedbackTokens(buffer.data(), count - 1, c.type).tokens.back(),
                  drawn(K::Line, kLine, 6 + 3 * n, 2, {a}, true));
    }
}
