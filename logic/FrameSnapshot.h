// What a frame is drawn from, as one value: the user's model as frames see
// it, and what only the view adds (its size and pixel ratio, the pick cursor,
// the outline of the explanation window, the selection passes run). A frame is
// a function of this value alone, so two frames of equal snapshots show the
// same pixels and the same listing, and a tick whose snapshot equals that of
// the frame on the screen has nothing to show.
#pragma once

#include "logic/DemoModel.h"

#include <QPoint>
#include <optional>

// The pick region of a press: device pixels of the view with y down, as the
// press handed them to the selection pass, and its width and height.
struct PickRegion {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    bool operator==(const PickRegion&) const = default;
};

struct FrameSnapshot {
    // The model with what no frame draws left as a new model has it
    // (ModelAsDrawn).
    DemoModel model;
    // The client area in device pixels.
    int clientWidth = 0, clientHeight = 0;
    // Device pixels to a logical pixel of the view: glyph heights, point
    // sizes, line widths and the pick region are meant in logical ones.
    double pixelRatio = 1.0;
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

    bool operator==(const FrameSnapshot&) const = default;
};

// The model as a frame draws it: the fields no frame reads set as a new model
// has them, so that a change of one of them alone draws no frame. They are the
// speed and the movement switch (a frame shows the angle they turn), Value2
// and Value3, which no lesson uses, and the pick and drag under way (a frame
// shows the points they move). Every other field, and every field added to
// the model, is compared.
DemoModel ModelAsDrawn(const DemoModel& model);

// The frame of `model` on a client area of `clientWidth` x `clientHeight`
// device pixels. `cursor` is where the pick cursor is drawn, none while it is
// not; `explaining` whether the explanation window is open, and `pickRegion`
// the region it has the view outline.
FrameSnapshot SnapshotOf(const DemoModel& model, int clientWidth, int clientHeight,
                         double pixelRatio, long selectionPasses, std::optional<QPoint> cursor,
                         bool explaining = false,
                         std::optional<PickRegion> pickRegion = std::nullopt);
