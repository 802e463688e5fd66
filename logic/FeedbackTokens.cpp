/*
 * Turns a raw GL feedback buffer into a list of tokens in one forward pass. The requested type
 * selects a layout, whose value count sets the stride per vertex; each token's kind then decides
 * whether a marker, a count or vertices follow. Reading stops at the end of the buffer or at the
 * first token it cuts short, which is kept with its complete vertices.
 */
#include "logic/FeedbackTokens.h"

#include <algorithm>
#include <cmath>
#include <utility>

static_assert(FeedbackVertexValuesAtMost ==
              std::max({FeedbackLayouts[0].values(), FeedbackLayouts[1].values(),
                        FeedbackLayouts[2].values(), FeedbackLayouts[3].values(),
                        FeedbackLayouts[4].values()}));

namespace {

// Exact comparison works because the GL token constants are small integers, which a float holds
// exactly.
FeedbackKind kindOf(GLfloat token)
{
    if (token == GL_PASS_THROUGH_TOKEN)
        return FeedbackKind::PassThrough;
    if (token == GL_POINT_TOKEN)
        return FeedbackKind::Point;
    if (token == GL_LINE_TOKEN)
        return FeedbackKind::Line;
    if (token == GL_LINE_RESET_TOKEN)
        return FeedbackKind::LineReset;
    if (token == GL_POLYGON_TOKEN)
        return FeedbackKind::Polygon;
    return FeedbackKind::Skipped;
}

// GL writes the count as a float; a value that is no count (a buffer not
// written by GL) still gives a number a loop can count to.
long long roundedCount(GLfloat value)
{
    const double rounded = std::nearbyint(static_cast<double>(value));
    // Converting an out-of-range double to an integer is undefined, so the value is clamped first;
    // NaN and infinity become 0.
    return std::isfinite(rounded) ? static_cast<long long>(std::clamp(rounded, -1e15, 1e15)) : 0;
}

} // namespace

const FeedbackLayout& FeedbackLayoutOf(GLenum type)
{
    for (const FeedbackLayout& layout : FeedbackLayouts)
        if (layout.type == type)
            return layout;
    // Ties the fallback index to GL_3D_COLOR, so reordering the table fails to compile.
    static_assert(FeedbackLayouts[2].type == GL_3D_COLOR);
    return FeedbackLayouts[2];
}

FeedbackTokens ParseFeedbackTokens(const GLfloat* buffer, GLint count, GLenum type)
{
    const FeedbackLayout& layout = FeedbackLayoutOf(type);
    FeedbackTokens parsed;
    // Takes the layout's type, not the argument, so an unknown type is recorded as the one used
    // for reading.
    parsed.type = layout.type;
    parsed.count = count;
    const int vertexValues = layout.values();
    GLint at = 0;
    while (at < count) {
        FeedbackToken token;
        token.at = at;
        token.value = buffer[at++];
        token.kind = kindOf(token.value);
        switch (token.kind) {
        case FeedbackKind::PassThrough:
            if (at < count)
                token.marker = buffer[at++];
            else
                token.cut = true;
            break;
        case FeedbackKind::Polygon:
            if (at < count)
                token.vertexCount = roundedCount(buffer[at++]);
            else
                token.cut = true;
            break;
        case FeedbackKind::Point: token.vertexCount = 1; break;
        case FeedbackKind::Line:
        case FeedbackKind::LineReset: token.vertexCount = 2; break;
        case FeedbackKind::Skipped: break;
        }
        // A count larger than what is left ends with the buffer.
        for (long long v = 0; v < token.vertexCount.value_or(0); ++v) {
            // With 7 values per vertex, a triangle at 0 in a 20-value buffer has vertices at 2 and
            // 9; at 16 only 4 values remain, so it is cut.
            if (count - at < vertexValues) {
                token.cut = true;
                break;
            }
            FeedbackVertex vertex;
            vertex.at = at;
            vertex.values.assign(buffer + at, buffer + at + vertexValues);
            at += vertexValues;
            token.vertices.push_back(vertex);
        }
        const bool cut = token.cut;
        parsed.tokens.push_back(std::move(token));
        if (cut) {
            parsed.endsInsideToken = true;
            break;
        }
    }
    return parsed;
}
