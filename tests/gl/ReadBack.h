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
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSize>
#include <QString>
#include <algorithm>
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

// What the screen shows of the main window: the view's window as the window
// system has it, and the listing.
struct ShownScreen {
    std::vector<GLubyte> pixels;
    QString listing;
    bool operator==(const ShownScreen&) const = default;
};

// Taken from the window system, not from GL_FRONT: Mesa's software drivers
// keep a front buffer of their own that a swap does not update, so reading it
// gives the same pixels after every frame.
inline ShownScreen ReadShownScreen(TForm1& form)
{
    form.Frames().makeCurrent();
    glFinish();
    const QImage shot = ViewOf(form)
                            ->screen()
                            ->grabWindow(ViewOf(form)->winId())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB888);
    std::vector<GLubyte> pixels;
    pixels.reserve(size_t(shot.width()) * size_t(shot.height()) * 3);
    for (int y = 0; y < shot.height(); ++y)
        pixels.insert(pixels.end(), shot.constScanLine(y),
                      shot.constScanLine(y) + shot.width() * 3);
    return {std::move(pixels), PartOf<ListingMemo>(form, "FBText")->toPlainText()};
}
