// Shared by the GL tests: one real main window for the whole run (the program
// has exactly one), frames rendered into the back buffer and read back there.
#pragma once

#include "app/ExplanationFeed.h"
#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "app/MainWindow.h"
#include "app/ViewFrames.h"
#include "app/ViewInteraction.h"
#include "gl/Parts.h"
#include "logic/DemoModel.h"
#include "logic/FrameMeasure.h"
#include "logic/Layout.h"
#include "render/GLResources.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWindow>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

class ExplanationPanel;
class QMessageBox;

// The tests drive the window through its parts, found by their object names
// (gl/Parts.h), and the few functions it offers them (app/MainWindow.h).
TForm1& form();
// The window's model; its frames, what the last one measured, and its GL
// objects.
DemoModel& model();
ViewFrames& frames();
const FrameMeasure& lastFrame();
GLResources& resources();
// The window's part named `name` ("Wert1", "FBText", "Panel4" ...), the
// view, and the items of a radio group ("RadioGroup1" ...).
template <class Part>
Part* part(const char* name)
{
    return PartOf<Part>(form(), name);
}
GLView* view();
QButtonGroup* items(const char* group);
// The pointer and the keys on the view: the crosshair, the carry.
const ViewInteraction& interaction();
// The explanation panel when it is shown, else null.
ExplanationPanel* explaining();
// A lesson's pull-down and the item in it that chooses the lesson.
QMenu* lessonPullDown(Example example);
QAction* lessonItem(Example example);

// What the window showed and the state held when it came up, taken before
// the first test touches either.
struct StartState {
    // The item of the projection group shown selected.
    int projectionItem = -1;
    bool perspectiveOn = false;
};
const StartState& atStart();

// Lets Qt deliver what is pending (expose, resize, layout) for `ms` milliseconds.
void pump(int ms = 0);

// The device pixel ratio the run asks for: Qt's own QT_SCALE_FACTOR, or,
// where the screen's scale comes from the window system (wine's dpi), the
// ratio its launcher names in QUELVORN_TEST_RATIO; 1 when neither is set.
double AskedRatio();

// Takes the window out of the maximised state and waits until the window
// system has: a Wayland compositor ends the connection when a maximised
// window takes a size of its own.
void showNormalWindow();

// The seven controls lying over the view, each with the place the layout
// gives it.
std::vector<std::pair<QWidget*, QRect>> controlPlaces(const ControlLayout& layout);
// The same seven, without places.
std::vector<QWidget*> controlsOverView();

// Puts the model and the controls back to a known, quiet state: no example,
// no movement and the pause switch on, parallel projection, front view, axes
// off, window maximised.
void resetScene();

// The explanation panel shown by F1 as a user shows it, or null if F1 did
// not show it; and hidden again, the view given back the panel's width.
ExplanationPanel* showExplanation(int settleMs = 20);
void hideExplanation();

// Example 10.3 from a quiet scene, one frame shown and its events handled:
// the window's listing box holds the listing of that frame.
ListingMemo& showListing();

// Renders one frame into the back buffer (no swap) and returns glGetError.
GLenum renderFrame();

// The buffer a frame is read from: the back buffer of the native view, or
// the framebuffer object of a view that shows its frames as images.
GLenum frameBuffer();

// Colour of the back-buffer pixel at window coordinates (origin bottom left).
std::array<GLubyte, 3> pixelAt(int x, int y);
// Whether any pixel within `radius` of (x, y) satisfies `pred`.
bool anyPixelNear(int x, int y, int radius,
                  const std::function<bool(const std::array<GLubyte, 3>&)>& pred);
// The box around the pixels of the back buffer inside `area` (window
// coordinates, origin bottom left) that satisfy `pred`; empty when none do.
QRect inkBox(QRect area, const std::function<bool(const std::array<GLubyte, 3>&)>& pred);

// Writes `text` through the font block at `base` in black on a white back
// buffer, its raster position at (x, y), under a projection of one unit a
// device pixel over `area` (origin bottom left); the matrices are left as
// they were. Returns how far the raster position moved along x.
GLfloat writeOnWhite(GLuint base, const char* text, QSize area, double x, double y);

// The modelview of the camera a frame of `model()` sets: gluLookAt from the
// eye to the origin, y up. The current matrix mode is left as it was.
std::array<GLdouble, 16> cameraMatrix();

// Where a world point lands in window coordinates (origin bottom left, device
// pixels) under the last frame's projection, the camera and `model`.
QPointF project(const float world[3], const std::function<void()>& model = {});

// A window point (device pixels, origin bottom left) as a logical position on
// the view, without rounding, as on a scaled screen it may lie between pixels.
QPointF logicalAt(QPointF window);
// The pointer position (logical pixels on the view, y down) for a window point.
QPoint toPointer(QPointF window);

// Example 10.2 from a quiet scene with the control points and knots of the
// start and empty fields, one frame rendered.
void showCurves();
// Where control point `index` of the green curve lies in window coordinates.
QPointF pointOnScreen(int index);

// Runs `press` and takes the message box it opens, if any: `onBox` may act
// on the box before it is accepted. The box's text, or nothing when no box
// came.
std::optional<QString> reportOf(const std::function<void()>& press,
                                const std::function<void(QMessageBox*)>& onBox = {});

// Runs the selection pass a press at the window point would run, and returns
// its hit count and the names of the records, in record order.
struct Hits {
    GLint count = 0;
    std::vector<GLuint> names;
    std::vector<std::pair<double, double>> depths;
};
Hits pickAt(QPointF window);

// The keyboard brought to the view as a user brings it: the window active,
// Shift+Tab from the first control, round the end of the chain.
testing::AssertionResult tabIntoView();

// The tests of what a screen reader is told: Qt's accessibility bridge must
// be on (tests/with_a11y_bus.sh), and each leaves the keyboard on the first
// control, away from the view.
class ScreenReaderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

inline bool isColour(const std::array<GLubyte, 3>& p, int r, int g, int b, int tolerance = 40)
{
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
        std::abs(p[2] - b) <= tolerance;
}
