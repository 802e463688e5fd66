// Frames drawn on the view's own native window and swapped there (X11): the
// window system shows them, and clips them around the native controls lying
// over the view (app/FramePresenter.h says why only there).
#pragma once

#include "app/FramePresenter.h"

#include <QObject>

class NativeWindowPresenter final : public QObject, public FramePresenter {
public:
    // Makes `view` a native window that Qt never paints, an OpenGL surface
    // from the moment its platform window is made.
    explicit NativeWindowPresenter(QWidget& view);
    ~NativeWindowPresenter() override;

    Kind kind() const override { return Kind::NativeWindow; }
    QSurface* surface() override;
    bool exposed() const override;
    // The window's own back buffer takes the frame: nothing to bind.
    void begin(QSize) override { }
    void end(GLContext& context) override;
    // The swap has shown it.
    void showNow() override { }
    // What the window shows is GL's: Qt's paint of it asks for a frame, and
    // paints nothing itself.
    bool holdsFrameOf(QSize) const override { return false; }
    void paint(QPaintEvent*) override { }
    void release() override { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_view;
    bool m_watchingForWindow = false;
};
