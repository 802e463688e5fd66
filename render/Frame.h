// The parts of a frame that do not depend on the example: clearing, viewport,
// projection, camera, axes and title. The window calls them from its paint
// handler and from DrawScene.
#pragma once

#include <GL/gl.h>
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
