// The parts of a frame that do not depend on the lesson: clearing, viewport,
// projection, camera, axes and title.
#pragma once

#include <GL/gl.h>

struct DemoModel;
struct FrameMeasure;
struct GLResources;

// Clears to the pale yellow, sets the viewport to the client area (device
// pixels) and reads it back into the Viewport of `frame`, leaves GL_PROJECTION
// selected and reset, and switches on GL_AUTO_NORMAL and GL_NORMALIZE.
void BeginFrame(FrameMeasure& frame, int clientWidth, int clientHeight);

// Multiplies the frame's projection (FrameProjection) onto the current
// matrix: the identity in a frame, the pick matrix in a selection pass.
// Perspective takes its aspect from the viewport of `frame`; the parallel
// projection is 40 units wide in the client area's aspect and records its
// extent in the ViewWidth and ViewHeight of `frame`, by which a drag turns
// pixels into units. An empty client area adds nothing.
void MultiplyProjection(const DemoModel& model, FrameMeasure& frame, int clientWidth,
                        int clientHeight);

// The frame part of every scene, under the projection the caller has set up.
// The constructor saves all attributes, sets the camera, draws the axes when
// they are on (never while selecting) and prints the title. The destructor
// restores the attributes, so every path out of a lesson restores them.
// `pixelRatio` is device pixels to a logical pixel of the view.
class SceneFrame {
public:
    SceneFrame(const GLResources& gl, const DemoModel& model, double pixelRatio);
    ~SceneFrame();
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;
};
