// Axes and bitmap-font text that can be drawn in the middle of a scene: each
// routine switches off what would spoil its drawing and switches it back on.
// Knows nothing of the window or of DemoState.
#pragma once

#include <GL/gl.h>

// Three axes from the origin: x red, y green, z blue. Leaves the current colour
// blue and line stipple off; line width and lighting as they were.
void DrawAxes(GLfloat xLength, GLfloat yLength, GLfloat zLength, GLfloat lineWidth);

// Writes `text` (8-bit codes) through the font block at `listBase`, starting at
// the raster position (x, y, 0), in the current colour, unlit and unblended.
void PrintGLText(GLuint listBase, const char* text, double x, double y);

// Fills the 256 lists from `listBase` with the glyphs of `faceName` at a
// character height of `pixelHeight` pixels: list base + c draws glyph c
// (Windows-1252) and advances the raster position by its width.
void MakeFontLists(GLuint listBase, const char* faceName, int pixelHeight);
