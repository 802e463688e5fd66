// What a frame reads, and the figures of its projections that the logic needs
// too: the parallel projection's extent, by which a drag in 10.2 turns pointer
// pixels into units of the plane, and the perspective's frustum, through which
// a drag in the other views goes back from the pointer to the plane.
#pragma once

#include "logic/DemoState.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <optional>

struct ParallelBounds {
    double left, right, bottom, top, nearPlane, farPlane;
    float viewWidth, viewHeight;
};

// The parallel projection for a client area: 40 units wide, the height in the
// client's aspect. None for an empty client area, whose extent would be
// infinite or undefined.
std::optional<ParallelBounds> ParallelProjectionFor(int clientWidth, int clientHeight);

// The perspective projection: 50 degrees of view from bottom to top, the scene
// between 1 and 100 units in front of the eye. The width follows the
// viewport's aspect.
struct PerspectiveFrustum {
    double fovyDegrees, nearPlane, farPlane;
};
inline constexpr PerspectiveFrustum ScenePerspective{50.0, 1.0, 100.0};

// The pick region of a press: device pixels of the view with y down, as the
// press handed them to the selection pass, and its side.
struct PickRegion {
    double x = 0.0, y = 0.0, side = 0.0;
    bool operator==(const PickRegion&) const = default;
};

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
    Example exampleCase = Example::None;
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
    // The pick cursor, drawn over the scene while the view has the keyboard
    // and the keyboard was used there: logical pixels of the view, y down, and
    // the origin while it is not drawn, so that it moving unseen draws nothing.
    bool cursorShown = false;
    QPoint cursor;
    // While the explanation window is open: it lists what each frame of 10.3
    // feeds back, and the view outlines the pick region of the last press.
    bool explaining = false;
    std::optional<PickRegion> pickRegion;

    bool operator==(const FrameInputs&) const = default;
};

// `cursor` is where the pick cursor is drawn, none while it is not;
// `explaining` whether the explanation window is open, and `pickRegion` the
// region it has the view outline.
FrameInputs ReadFrameInputs(const DemoState& state, int clientWidth, int clientHeight,
                            double pixelRatio, long selectionPasses, std::optional<QPoint> cursor,
                            bool explaining = false,
                            std::optional<PickRegion> pickRegion = std::nullopt);
