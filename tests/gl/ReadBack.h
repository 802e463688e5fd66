// Reading back what the view shows, for the GL tests and the random run.
#pragma once

#include "app/GLBinding.h"
#include "app/ListingMemo.h"
#include "app/MainWindow.h"

#include <GL/gl.h>
#include <QSize>
#include <QString>
#include <algorithm>
#include <vector>

// The client area of `buffer` (GL_FRONT or GL_BACK) of the current context,
// RGB, rows packed, bottom row first; empty for an empty area. Leaves
// GL_BACK as the buffer read.
inline std::vector<GLubyte> ReadViewPixels(GLenum buffer, QSize client)
{
    const int width = std::max(0, client.width()), height = std::max(0, client.height());
    std::vector<GLubyte> pixels(size_t(width) * size_t(height) * 3);
    if (pixels.empty())
        return pixels;
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(GL_BACK);
    return pixels;
}

// What the screen shows of the main window: the view's front buffer and the
// listing.
struct ShownScreen {
    std::vector<GLubyte> pixels;
    QString listing;
    bool operator==(const ShownScreen&) const = default;
};

inline ShownScreen ReadShownScreen(TForm1& form)
{
    form.RC->makeCurrent(form.DC);
    return {ReadViewPixels(GL_FRONT, form.ClientPixels()), form.FBText->toPlainText()};
}
