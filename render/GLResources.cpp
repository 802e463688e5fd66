/*
 * Ties the font display lists and the NURBS renderers to the current context, from creation to
 * deletion, and prints captions through the lists.
 */
#include "render/GLResources.h"

#include "render/DrawingAids.h"
#include "render/GLSetup.h"
#include "render/NurbsStrips.h"

GLuint FontBase(const GLResources& gl, CaptionFont font)
{
    switch (font) {
    case CaptionFont::Small: return gl.FontSmall;
    case CaptionFont::Medium: return gl.FontMedium;
    case CaptionFont::Large: return gl.FontLarge;
    }
    return 0;
}

void PrintCaption(const GLResources& gl, const CaptionFacts& caption)
{
    PrintGLText(FontBase(gl, caption.font), caption.text, caption.x, caption.y);
}

GLResources MakeGLResources(double pixelRatio)
{
    GLResources gl;
    // The bases in a fresh set are 0, so MakeFonts reserves new blocks here.
    MakeFonts(gl, pixelRatio);
    gl.Nurb1 = gluNewNurbsRenderer();
    gl.Nurb2 = gluNewNurbsRenderer();
    CullCurvesOutsideView(gl.Nurb1);
    CullCurvesOutsideView(gl.Nurb2);
    return gl;
}

void FreeGLResources(GLResources& gl)
{
    for (GLuint base : {gl.FontSmall, gl.FontMedium, gl.FontLarge})
        if (base != 0)
            glDeleteLists(base, 256);
    for (GLUnurbs* nurb : {gl.Nurb1, gl.Nurb2})
        if (nurb)
            gluDeleteNurbsRenderer(nurb);
    // With the handles zeroed, a second call deletes nothing; FontRatio returns to 1.0.
    gl = {};
}
