// The feedback buffer of 10.3 read once into tokens: the listing beside the
// view and the explanation's grouping both format this value, so that they
// agree on where a token ends and on what a buffer cut short still holds.
#pragma once

#include <GL/gl.h>
#include <cstdint>
#include <optional>
#include <vector>

// What GL writes of a vertex under a feedback type, in this order, in an
// RGBA context: window x and y; the depth, from 0 to 1, for all but GL_2D;
// GL_4D_COLOR_TEXTURE's w, which stays a clip coordinate; the colour, red,
// green, blue and alpha, for the _COLOR types; the texture coordinates s, t,
// r and q for the _TEXTURE types. The lesson asks for GL_3D_COLOR.
struct FeedbackLayout {
    GLenum type;
    const char* name;
    bool depth, w, colour, texture;
    constexpr int values() const
    {
        return 2 + int(depth) + int(w) + 4 * int(colour) + 4 * int(texture);
    }
};
inline constexpr FeedbackLayout FeedbackLayouts[] = {
    {GL_2D, "GL_2D", false, false, false, false},
    {GL_3D, "GL_3D", true, false, false, false},
    {GL_3D_COLOR, "GL_3D_COLOR", true, false, true, false},
    {GL_3D_COLOR_TEXTURE, "GL_3D_COLOR_TEXTURE", true, false, true, true},
    {GL_4D_COLOR_TEXTURE, "GL_4D_COLOR_TEXTURE", true, true, true, true},
};
// The values of the largest vertex, GL_4D_COLOR_TEXTURE's.
inline constexpr int FeedbackVertexValuesAtMost = 12;
// The layout of `type`; GL_3D_COLOR's for a value that is no feedback type.
const FeedbackLayout& FeedbackLayoutOf(GLenum type);

struct FeedbackVertex {
    // The index of its first value.
    GLint at = 0;
    // As many as the layout has.
    std::vector<GLfloat> values;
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
    // The feedback type the buffer was written with, which says how many
    // values a vertex takes.
    GLenum type = GL_3D_COLOR;
    // The values the tokens were read from.
    GLint count = 0;
    std::vector<FeedbackToken> tokens;
    // The last token is cut.
    bool endsInsideToken = false;
    bool operator==(const FeedbackTokens&) const = default;
};

// Reads the first `count` values of a feedback buffer written with the
// feedback type `type`, a vertex taking as many values as its layout has;
// never reads a value at or past `count`. A value that is no feedback type
// is read as GL_3D_COLOR.
FeedbackTokens ParseFeedbackTokens(const GLfloat* buffer, GLint count, GLenum type);
