// The state every handler and drawing routine of the program shares.
// One instance (`Demo`) lives for the whole run; tests make their own.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstdint>

// The lesson shown, as ExampleCase holds it. The numbers are those of the
// menu items that choose them (Fall1, Fall11, Fall21: "Fall" is "case");
// None until the user chooses one.
enum class Example : std::uint8_t { None = 0, Picking = 1, NurbsCurves = 11, Feedback = 21 };

struct DemoState {
    Example ExampleCase = Example::None;

    bool MovementOn = true;
    bool RotationChosen = false;
    bool AxesOn = false;
    // The program starts with the parallel projection, and the projection
    // group shows "Parallelprojektion" selected. The first frames compute
    // ViewWidth and ViewHeight, by which the drag of example 10.2 undoes the
    // parallel projection seen from the front.
    bool PerspectiveOn = false;
    bool Dragging = false;

    std::int32_t Speed = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;

    GLint Viewport[4] = {0, 0, 0, 0};

    float ViewWidth = 0.0f;
    float ViewHeight = 0.0f;

    GLuint FontSmall = 0;
    GLuint FontMedium = 0;
    // Made with the others; no scene writes in it.
    GLuint FontLarge = 0;
    // Device pixels to a logical pixel of the view, as the fonts were made
    // for. GL counts device pixels; the glyph heights, point sizes, line
    // widths and the pick region are meant in logical ones, so that the view
    // looks the same on a screen of any scale.
    double PixelRatio = 1.0;

    float Angle = 0.0f;
    float RotAxis[3] = {0.0f, 0.0f, 0.0f};
    float Eye[3] = {0.0f, 0.0f, 0.0f};

    float BaseCtrlPoints[16][4] = {};
    float EditCtrlPoints[16][4] = {};
    float Knots[20] = {};

    GLUnurbs* Nurb1 = nullptr;
    GLUnurbs* Nurb2 = nullptr;

    std::uint32_t PickedPoint = 0;
    GLenum PassMode = 0;
};

extern DemoState Demo;

// The start values FormCreate gives Angle, RotAxis and Eye.
void SetStartView(DemoState& state);

// Control points (both arrays) and knots at start-up.
void InitCurveData(DemoState& state);
