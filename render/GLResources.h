// The GL objects the program makes once its context is current and frees
// while it still is: the glyph lists of the three fonts and the two NURBS
// renderers of 10.2. They belong to the context, not to the user's model; the
// window owns one set, a test or the benchmark's floor makes its own.
#pragma once

#include "logic/Lesson.h"

#include <GL/gl.h>
#include <GL/glu.h>

struct GLResources {
    GLuint FontSmall = 0;
    GLuint FontMedium = 0;
    // Made with the others; no scene writes in it.
    GLuint FontLarge = 0;
    // Device pixels to a logical pixel, as the glyphs were made for: a frame
    // at another ratio makes them again (MakeFonts).
    double FontRatio = 1.0;

    // The reference curve's renderer and the edited one's.
    GLUnurbs* Nurb1 = nullptr;
    GLUnurbs* Nurb2 = nullptr;
};

// The block of glyph lists of `font`.
GLuint FontBase(const GLResources& gl, CaptionFont font);
// Writes `caption` through its font, as PrintGLText.
void PrintCaption(const GLResources& gl, const CaptionFacts& caption);

// The fonts for `pixelRatio` and the NURBS renderers, in the current context.
GLResources MakeGLResources(double pixelRatio);

// Gives them back to the current context, which must be the one they were
// made in, and leaves `gl` empty.
void FreeGLResources(GLResources& gl);
