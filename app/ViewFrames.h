// What the view shows, drawn from the user's model: the one GL context and
// the GL objects made with it, a frame drawn from a snapshot of the model and
// the view, which frame is on the screen, what the last frame measured, and
// the selection pass a press runs in the same context.
//
// The window decides when a frame is drawn and what it lists; this draws it.
// A tick draws only when the snapshot differs from the one on the screen, so
// at rest the program costs next to nothing.
#pragma once

#include "lessons/Scene.h"
#include "lessons/Selection.h"
#include "logic/FrameMeasure.h"
#include "logic/FrameSnapshot.h"
#include "render/GLResources.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class GLContext;
class GLView;
class QSurface;
struct DemoModel;

class ViewFrames : public QObject {
    Q_OBJECT
public:
    // Frames of `model` on `view`; no context until makeContext().
    ViewFrames(const DemoModel& model, GLView* view, QObject* parent);
    ~ViewFrames() override;

    // Makes the context on the view's surface (on X11 this creates the view's
    // native window and the whole native hierarchy, still hidden) and the GL
    // objects of it. False when no context could be made: contextError()
    // says why, and no frame calls GL.
    bool makeContext();
    // Frees the GL objects while the context is still current, then the
    // context. Nothing is drawn after it.
    void dropContext();

    // The context and the surface it draws on: the view's native window, or
    // on Wayland an off-screen surface whose frames the view paints
    // (app/FramePresenter.h). Null without a context.
    GLContext* context() const { return RC.get(); }
    QSurface* surface() const { return DC; }
    QString contextError() const { return m_contextError; }
    // Makes the context current on its surface; false without a context.
    bool makeCurrent();
    // The GL objects of the context; empty without one.
    GLResources& resources() { return m_gl; }

    // Device pixels to a logical pixel of the view, read here and nowhere
    // else; it changes when the window moves to a screen of another scale.
    qreal pixelRatio() const;
    // The view in device pixels, which is what GL counts in.
    QSize clientPixels() const;

    // What the next frame would be drawn from: the model as it is now and
    // what the view adds to it.
    FrameSnapshot nextSnapshot(std::optional<QPoint> cursor, bool explaining,
                               std::optional<PickRegion> outline) const;
    // Whether `next` would show something other than what the screen shows.
    bool differsFromShown(const FrameSnapshot& next) const { return next != m_shownFrame; }
    // Draws `frame` into the back buffer (on Wayland the framebuffer), not
    // yet shown, handing back what the lesson reads back (a feedback pass,
    // the curves' pieces) through `readback`. Needs a context.
    void drawFrame(const FrameSnapshot& frame, const LessonReadback& readback);
    // The snapshot of the frame last drawn, which a feedback walk during
    // drawFrame() is listing.
    const FrameSnapshot& frameBeingDrawn() const { return m_drawnFrame; }

    // The selection pass at `at` (device pixels of the last frame, y down),
    // the scene of the lesson shown drawn as a frame of the view's size
    // draws it. Needs a context.
    SelectionResult selectionPass(QPointF at, const LessonReadback& readback);
    // A press's pass, counted: the frame after a press is always drawn.
    void countPress() { ++m_presses; }

    // What the last frame measured, or the selection pass since: the
    // viewport and ratio a press and a drag go through.
    const FrameMeasure& lastFrame() const { return m_lastFrame; }
    // Frames drawn and handed to the window system over the run.
    long framesShown() const { return m_framesShown; }

private:
    const DemoModel& m_model;
    GLView* m_view;
    // The rendering context and the surface it draws on.
    std::unique_ptr<GLContext> RC;
    QSurface* DC = nullptr;
    QString m_contextError;
    GLResources m_gl;
    FrameMeasure m_lastFrame;
    // The snapshot of the frame on the screen, and of the one last drawn.
    std::optional<FrameSnapshot> m_shownFrame;
    FrameSnapshot m_drawnFrame;
    long m_framesShown = 0;
    long m_presses = 0;
};
