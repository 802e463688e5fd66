// Reading back what the view shows, for the GL tests and the random run.
#pragma once

#include "app/GLBinding.h"
#include "app/GLView.h"
#include "app/ListingMemo.h"
#include "app/MainWindow.h"
#include "app/ViewFrames.h"
#include "gl/Parts.h"

#include <GL/gl.h>
// Framebuffer objects are OpenGL 3.0; Windows' gl.h stops at 1.1.
#include <GL/glext.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

// The client area of `buffer` (GL_BACK: GL_FRONT is no use, below) of the current context,
// RGB, rows packed, bottom row first; empty for an empty area. Leaves
// GL_BACK as the buffer read.
inline std::vector<GLubyte> ReadViewPixels(GLenum buffer, QSize client)
{
    const int width = std::max(0, client.width()), height = std::max(0, client.height());
    std::vector<GLubyte> pixels(size_t(width) * size_t(height) * 3);
    if (pixels.empty())
        return pixels;
    // A view that shows its frames as images draws into a framebuffer
    // object, whose one colour buffer is what it shows.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const GLenum drawn = framebuffer != 0 ? GLenum(GL_COLOR_ATTACHMENT0) : GLenum(GL_BACK);
    glReadBuffer(buffer == GL_BACK ? drawn : buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(drawn);
    return pixels;
}

// The compositor's picture of its whole output, where the program runs
// natively on Wayland: weston-screenshooter's, which the test's compositor
// allows (it runs with --debug, tests/with_weston.sh). Taken once the
// compositor has had every frame committed so far. Null where none can be
// taken.
inline QImage CompositorPicture()
{
    QGuiApplication::sync();
    QTemporaryDir folder;
    QProcess shooter;
    // It writes its picture into the folder it runs in.
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(20000) || shooter.exitStatus() != QProcess::NormalExit ||
        shooter.exitCode() != 0)
        return {};
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    if (written.isEmpty())
        return {};
    return QImage(folder.filePath(written.front())).convertToFormat(QImage::Format_RGB32);
}

// Whether `part` lies in `picture` at `at` (device pixels), nearly every
// pixel of it the same.
inline bool ShowsAt(const QImage& picture, const QImage& part, QPoint at)
{
    if (!picture.rect().contains(QRect(at, part.size())))
        return false;
    long same = 0, all = 0;
    for (int y = 0; y < part.height(); y += 2)
        for (int x = 0; x < part.width(); x += 2, ++all)
            same += picture.pixel(at.x() + x, at.y() + y) == part.pixel(x, y);
    return all > 0 && same >= all * 98 / 100;
}

// Where the main window's client area lies in the compositor's picture,
// found by the picture of its menu bar as Qt paints it: first where a
// maximised window lies, at the output's corner inside its decoration, then
// anywhere. A null point when it is not there.
inline std::optional<QPoint> ClientAreaInPicture(const QImage& picture, TForm1& form)
{
    QWidget* bar = form.menuWidget();
    if (!bar || picture.isNull())
        return std::nullopt;
    const QImage barPicture = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = form.devicePixelRatioF();
    const QPoint barInClient = bar->mapTo(&form, QPoint(0, 0));
    const QPoint margins = form.windowHandle() ? QPoint(form.windowHandle()->frameMargins().left(),
                                                        form.windowHandle()->frameMargins().top())
                                               : QPoint();
    const auto device = [ratio](QPoint p) {
        return QPoint(int(std::lround(p.x() * ratio)), int(std::lround(p.y() * ratio)));
    };
    const QPoint likely = device(margins + barInClient);
    if (ShowsAt(picture, barPicture, likely))
        return likely - device(barInClient);
    const QRgb corner = barPicture.pixel(0, 0);
    for (int y = 0; y + barPicture.height() <= picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x + barPicture.width() <= picture.width(); ++x)
            if (row[x] == corner && ShowsAt(picture, barPicture, {x, y}))
                return QPoint(x, y) - device(barInClient);
    }
    return std::nullopt;
}

// What the screen shows of the main window: the view's window as the window
// system has it, and the listing.
struct ShownScreen {
    std::vector<GLubyte> pixels;
    QString listing;
    bool operator==(const ShownScreen&) const = default;
};

// Taken from the window system, not from GL_FRONT: Mesa's software drivers
// keep a front buffer of their own that a swap does not update, so reading it
// gives the same pixels after every frame. On X11 that is the view's own
// native window; on Wayland, where a process gets no picture of its windows
// from Qt (QScreen::grabWindow gives a black one) and the view is no native
// window, it is the compositor's picture of the output, cut to the view, with
// the plain controls Qt paints over it blacked out. No pixels where no picture could be
// had: the callers check that there are some.
inline ShownScreen ReadShownScreen(TForm1& form)
{
    form.Frames().makeCurrent();
    glFinish();
    GLView* view = ViewOf(form);
    QImage shot;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        const QImage picture = CompositorPicture();
        if (const auto client = ClientAreaInPicture(picture, form)) {
            const qreal ratio = form.devicePixelRatioF();
            const QPoint at = view->mapTo(&form, QPoint(0, 0));
            shot = picture.copy(QRect(
                *client +
                    QPoint(int(std::lround(at.x() * ratio)), int(std::lround(at.y() * ratio))),
                form.Frames().clientPixels()));
            // The controls over the view are painted into the same picture,
            // in Qt's time: a control a frame shows comes a moment after
            // it. Only what the frame shows is compared.
            QPainter blank(&shot);
            for (const QWidget* control :
                 view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRect r = control->geometry();
                blank.fillRect(
                    QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio),
                    Qt::black);
            }
        }
    } else {
        shot = view->screen()->grabWindow(view->winId()).toImage();
    }
    shot = shot.convertToFormat(QImage::Format_RGB888);
    std::vector<GLubyte> pixels;
    pixels.reserve(size_t(shot.width()) * size_t(shot.height()) * 3);
    for (int y = 0; y < shot.height(); ++y)
        pixels.insert(pixels.end(), shot.constScanLine(y),
                      shot.constScanLine(y) + shot.width() * 3);
    return {std::move(pixels), PartOf<ListingMemo>(form, "FBText")->toPlainText()};
}
