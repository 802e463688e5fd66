#include "app/FramePresenter.h"

#include "app/ImagePresenter.h"
#include "app/NativeWindowPresenter.h"

#include <QGuiApplication>

FramePresenter::Kind FramePresenter::KindOnThisPlatform()
{
    // Only X11 shows GL drawn on a native child beneath native controls: on
    // Wayland those controls get no buffer of their own, and on Windows
    // (tested under wine) the child's frames never reach the screen.
    return QGuiApplication::platformName() == QLatin1String("xcb") ? Kind::NativeWindow
                                                                   : Kind::Image;
}

std::unique_ptr<FramePresenter> FramePresenter::Make(Kind kind, QWidget& view)
{
    if (kind == Kind::NativeWindow)
        return std::make_unique<NativeWindowPresenter>(view);
    return std::make_unique<ImagePresenter>(view);
}
