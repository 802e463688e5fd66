// The feedback buffer of 10.3 read once into tokens: the listing beside the
// view and the explanation's grouping both format this value, so that they
// agree on where a token ends and on what a buffer cut short still holds.
#pragma once

#include <GL/gl.h>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The feedback pass asks for GL_3D_COLOR: window x, y, depth, then red,
// green, blue and alpha.
inline constexpr int FeedbackVertexValues = 7;

struct FeedbackVertex {
    // The index of its first value.
    GLint at = 0;
    std::array<GLfloat, FeedbackVertexValues> values{};
    bool operator==(const FeedbackVertex&) const = default;
};

enum class FeedbackKind : std::uint8_t {
    PassThrough,
    Point,
    Line,
    LineReset,
    Polygon,
    // Any other value, bitmap and pixel tokens among them: the program draws
    // none of these in feedback mode, so a walk steps over it one value at a
    // time and the markers after it still show.
    Skipped,
};

struct FeedbackToken {
    FeedbackKind kind = FeedbackKind::Skipped;
    // Where the token stands, and its value as stored.
    GLint at = 0;
    GLfloat value = 0.0f;
    // A pass-through token's marker; none when the buffer ends first.
    std::optional<GLfloat> marker;
    // The vertices the token stands for: 1 for a point, 2 for a line, a
    // polygon's count rounded to an integer (zero or less gives none). None
    // for a polygon whose count the buffer no longer holds, and for tokens
    // without vertices.
    std::optional<long long> vertexCount;
    // Those the buffer holds in full.
    std::vector<FeedbackVertex> vertices;
    // The buffer ends inside this token: its marker, its count or a vertex
    // is missing.
    bool cut = false;
    bool operator==(const FeedbackToken&) const = default;
};

struct FeedbackTokens {
    // The values the tokens were read from.
    GLint count = 0;
    std::vector<FeedbackToken> tokens;
    // The last token is cut.
    bool endsInsideToken = false;
    bool operator==(const FeedbackTokens&) const = default;
};

// Reads the first `count` values of a GL_3D_COLOR feedback buffer; never
// reads a value at or past `count`.
FeedbackTokens ParseFeedbackTokens(const GLfloat* buffer, GLint count);
