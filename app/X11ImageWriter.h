// Copies images straight into a native X11 window.
//
// A widget painted through Qt's backing store costs a posted update, a paint
// into the window's shared-memory image and, before the next paint of the
// same place, a round trip to the X server so that the server has finished
// reading that image; its reply wakes Qt's connection thread. For a box
// refilled ten times a second, on a machine where every thread wake-up is
// dear, that was a tenth of example 10.3's frame. A PutImage request carries
// its pixels with it: nothing to wait for.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

class X11ImageWriter {
public:
    // Null unless the application runs on X11 and the screen's default visual
    // keeps pixels as QImage::Format_RGB32 does (24-bit true colour, 32 bits
    // a pixel, the host's byte order): the images go out unconverted. No
    // request carries more than `requestLimit` bytes, nor more than the
    // server takes.
    static std::unique_ptr<X11ImageWriter> create(std::uint32_t requestLimit = UINT32_MAX);
    ~X11ImageWriter();
    X11ImageWriter(const X11ImageWriter&) = delete;
    X11ImageWriter& operator=(const X11ImageWriter&) = delete;

    // Puts `source` of `image` at `at` in `window`, all in device pixels; the
    // part of `source` outside the image is left out.
    // The window must have the screen's default visual, as a native child
    // widget without translucency has.
    void put(WId window, const QImage& image, const QRect& source, QPoint at);
    // Sends what was put.
    void flush();

private:
    X11ImageWriter(xcb_connection_t* connection, std::uint32_t gc, std::uint32_t maxRequestBytes);

    xcb_connection_t* m_connection;
    std::uint32_t m_gc;
    std::uint32_t m_maxRequestBytes;
};
