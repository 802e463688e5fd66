// The parts of a frame that do not depend on the example: clearing, viewport,
// projection, camera, axes and title. The window calls them from its paint
// handler and from DrawScene.
#pragma once

#include <GL/gl.h>
#include <array>
#include <cstdint>
#include <optional>

struct DemoState;

// Clears to the pale yellow, sets the viewport to the client area (device
// pixels) and reads it back into Viewport, leaves GL_PROJECTION selected and
// reset, and switches on GL_AUTO_NORMAL and GL_NORMALIZE.
void BeginFrame(DemoState& state, int clientWidth, int clientHeight);

struct ParallelBounds {
    double left, right, bottom, top, nearPlane, farPlane;
    float viewWidth, viewHeight;
};

// The parallel projection for a client area: 40 units wide, the height in the
// client's aspect. None for an empty client area, whose extent would be
// infinite or undefined.
std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight);

// Everything a frame reads, as of the moment it is drawn: the view's size and
// pixel ratio, the fields of DemoState that the frame part and the examples
// draw from (the spin edits' values among them, as the paint copies them),
// and how many selection passes have run. Two frames with equal inputs show
// the same pixels and the same listing, so a tick whose inputs equal those of
// the frame on the screen has nothing to show. Whatever a frame comes to read
// must be added here, or a change of it would wait for an unrelated one.
struct FrameInputs {
    int clientWidth = 0, clientHeight = 0;
    double pixelRatio = 1.0;
    std::uint8_t exampleCase = 0;
    bool axesOn = false;
    bool perspectiveOn = false;
    float angle = 0.0f;
    std::array<float, 3> rotAxis{}, eye{};
    std::int32_t value1 = 0;
    std::array<float, 16 * 4> baseCtrlPoints{}, editCtrlPoints{};
    std::array<float, 20> knots{};
    // A selection pass in example 10.3 draws into the back buffer and refills
    // the listing through the pick matrix; the next frame puts both right.
    long selectionPasses = 0;

    bool operator==(const FrameInputs&) const = default;
};

FrameInputs ReadFrameInputs(const DemoState& state, int clientWidth, int clientHeight,
                            double pixelRatio, long selectionPasses);

// DrawScene's frame part. The constructor saves all attributes, makes the two
// NURBS renderers on first use, multiplies the projection onto the current
// matrix (the identity in a frame, the pick matrix in a selection pass), sets
// the camera, draws the axes when they are on (never while selecting) and
// prints the title. The destructor restores the attributes, so every path out
// of a branch restores them.
class SceneFrame {
public:
    SceneFrame(DemoState& state, int clientWidth, int clientHeight);
    ~SceneFrame();
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;
};
