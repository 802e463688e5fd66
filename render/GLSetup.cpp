#include "render/GLSetup.h"

#include "render/DrawingAids.h"
#include "render/GLResources.h"

namespace {
// The face of every bitmap font; Liberation Sans stands in for it where Arial
// is not installed.
constexpr const char* CaptionFace = "Arial";
} // namespace

void MakeFonts(GLResources& gl, double pixelRatio)
{
    // The window's set of fonts has three sizes. No lesson writes in the
    // largest yet; it is made with the others so that one can.
    const struct {
        GLuint* base;
        CaptionFont size;
    } fonts[] = {{&gl.FontSmall, CaptionFont::Small},
                 {&gl.FontMedium, CaptionFont::Medium},
                 {&gl.FontLarge, CaptionFont::Large}};
    for (const auto& font : fonts) {
        if (*font.base == 0)
            *font.base = glGenLists(256);
        MakeFontLists(*font.base, CaptionFace,
                      DevicePixels(CaptionFontPixels(font.size), pixelRatio));
    }
    gl.FontRatio = pixelRatio;
}

InkReach CaptionInkReach(const CaptionFacts& caption, double pixelRatio)
{
    return TextInkReach(CaptionFace, DevicePixels(CaptionFontPixels(caption.font), pixelRatio),
                        caption.text);
}

void SetFixedGLState()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);

    glLightfv(GL_LIGHT1, GL_AMBIENT, White);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT1, GL_SPECULAR, White);
    glLightfv(GL_LIGHT1, GL_POSITION, LightPos1);

    glLightfv(GL_LIGHT2, GL_AMBIENT, White);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, White);
    glLightfv(GL_LIGHT2, GL_SPECULAR, White);
    glLightfv(GL_LIGHT2, GL_POSITION, LightPos2);

    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
}
