// Axes and bitmap-font text that can be drawn in the middle of a scene: each
// routine switches off what would spoil its drawing and switches it back on.
// Knows nothing of the window or of the user's model.
#pragma once

#include <GL/gl.h>

// A length in logical pixels (a glyph height, a point size, a line width)
// in the device pixels GL counts, at `pixelRatio` device pixels to one.
inline GLfloat DeviceSize(GLfloat logicalPixels, double pixelRatio)
{
    return static_cast<GLfloat>(logicalPixels * pixelRatio);
}
// The same, rounded to whole pixels, for what can only be whole.
int DevicePixels(double logicalPixels, double pixelRatio);

// Draws `count` vertices of `size` floats, `stride` bytes apart (0: packed),
// from client memory, in the current colour, with the vertex array switched on
// only for the call.
//
// Whatever a selection or feedback pass draws goes through here, not through
// glBegin/glEnd: Mesa keeps an extra reference to the immediate-mode vertex
// buffer that such a pass drew from, so when immediate-mode drawing later
// fills that buffer and Mesa replaces it, the old one is never freed, a
// leak with every press (README, "Measured facts behind the code"). Client arrays are copied into
// buffers of their own, which are freed as they should be.
void DrawClientVertices(GLenum mode, GLint size, GLsizei stride, const GLfloat* vertices,
                        GLsizei count);

// Three axes from the origin: x red, y green, z blue. Leaves the current colour
// blue and line stipple off; line width and lighting as they were.
void DrawAxes(GLfloat xLength, GLfloat yLength, GLfloat zLength, GLfloat lineWidth);

// Writes `text` (8-bit codes) through the font block at `listBase`, starting at
// the raster position (x, y, 0), in the current colour, unlit and unblended.
void PrintGLText(GLuint listBase, const char* text, double x, double y);

// Where the ink of `text` reaches in the glyphs MakeFontLists makes for
// `faceName` at `pixelHeight`, in device pixels from the raster position:
// left and right along the line, up and down from the baseline. Each bound is
// one past the last pixel of ink, so that the text lies within it wherever GL
// rounds the raster position to.
struct InkReach {
    int left = 0, right = 0, up = 0, down = 0;
};
InkReach TextInkReach(const char* faceName, int pixelHeight, const char* text);

// Fills the 256 lists from `listBase` with the glyphs of `faceName` at a
// character height of `pixelHeight` pixels: list base + c draws glyph c
// (Windows-1252) and advances the raster position by its width.
void MakeFontLists(GLuint listBase, const char* faceName, int pixelHeight);
