// The fixed GL state the program sets once, right after its context is current,
// and the colours and light positions the scenes share.
#pragma once

#include "logic/Lesson.h"
#include "render/DrawingAids.h"

#include <GL/gl.h>

struct GLResources;

inline constexpr GLfloat White[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr GLfloat Red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr GLfloat Green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr GLfloat Blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr GLfloat Black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// The same place twice: a positional light (w = 1) and a directional one (w = 0).
inline constexpr GLfloat LightPos1[4] = {-10.0f, 10.0f, 30.0f, 1.0f};
inline constexpr GLfloat LightPos2[4] = {-10.0f, 10.0f, 30.0f, 0.0f};

// Fills the three blocks of 256 glyph lists with Arial at 15, 20 and 30
// logical pixels (CaptionFontPixels), in the device pixels of `pixelRatio`
// (rounded), and records the ratio in FontRatio. The first call reserves the
// blocks and stores their bases in FontSmall, FontMedium and FontLarge; later
// calls, for another ratio, fill the same blocks again.
void MakeFonts(GLResources& gl, double pixelRatio);

// Where the ink of `caption` reaches from its raster position in the glyphs
// MakeFonts makes for `pixelRatio`, in device pixels.
InkReach CaptionInkReach(const CaptionFacts& caption, double pixelRatio);

// Depth test, light 0 and lighting on; lights 1 and 2 configured but left off;
// two-sided lighting. Must run while the modelview is the identity, so the
// light positions are stored in eye coordinates as written.
void SetFixedGLState();
