/*
 * Builds the value by which frames are compared: the model is first normalised, then joined with
 * what the view adds. Models that differ just in the reset fields, say in Speed, thus give equal
 * snapshots for the same view.
 */
#include "logic/FrameSnapshot.h"

DemoModel ModelAsDrawn(const DemoModel& model)
{
    // Taking the resets from a default model keeps them in step with its initial values.
    const DemoModel fresh;
    DemoModel drawn = model;
    drawn.Speed = fresh.Speed;
    drawn.MovementOn = fresh.MovementOn;
    drawn.RotationChosen = fresh.RotationChosen;
    drawn.Value2 = fresh.Value2;
    drawn.Value3 = fresh.Value3;
    drawn.Dragging = fresh.Dragging;
    drawn.PickedPoint = fresh.PickedPoint;
    return drawn;
}

FrameSnapshot SnapshotOf(const DemoModel& model, int clientWidth, int clientHeight,
                         double pixelRatio, long selectionPasses, std::optional<QPoint> cursor,
                         bool explaining, std::optional<PickRegion> pickRegion)
{
    FrameSnapshot frame;
    frame.model = ModelAsDrawn(model);
    frame.clientWidth = clientWidth;
    frame.clientHeight = clientHeight;
    frame.pixelRatio = pixelRatio;
    frame.selectionPasses = selectionPasses;
    frame.cursorShown = cursor.has_value();
    frame.cursor = cursor.value_or(QPoint());
    frame.explaining = explaining;
    frame.pickRegion = pickRegion;
    return frame;
}
