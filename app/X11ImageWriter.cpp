#include "app/X11ImageWriter.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <algorithm>
#include <xcb/xcb.h>

// After Qt: Xlib's macros break Qt's headers.
#include <X11/Xlib.h>

namespace {
constexpr std::uint8_t kDepth = 24;
// The fixed part of a PutImage request, in bytes.
constexpr std::uint32_t kPutImageHeader = 24;

bool rgb32Layout(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    if (screen->root_depth != kDepth)
        return false;
    const bool littleHost = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    const std::uint8_t hostOrder = littleHost ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != hostOrder)
        return false;
    bool format = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == kDepth)
            format = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    if (!format)
        return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        if (depths.data->depth != kDepth)
            continue;
        for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xff0000 && v.data->green_mask == 0x00ff00 &&
                       v.data->blue_mask == 0x0000ff;
    }
    return false;
}
} // namespace

std::unique_ptr<X11ImageWriter> X11ImageWriter::create(std::uint32_t requestLimit)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!connection || !display || xcb_connection_has_error(connection))
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Qt's windows live on the screen the display name chooses (":0.1" is the
    // second).
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = DefaultScreen(display); i > 0 && screens.rem; --i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.rem ? screens.data : nullptr;
    if (!screen || !rgb32Layout(setup, screen))
        return nullptr;
    const std::uint32_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, screen->root, 0, nullptr);
    // Counted in four-byte units; with BIG-REQUESTS it may not fit 32 bits.
    const std::uint64_t serverBytes = std::uint64_t(xcb_get_maximum_request_length(connection)) * 4;
    const auto maxBytes = std::uint32_t(std::min<std::uint64_t>(serverBytes, requestLimit));
    return std::unique_ptr<X11ImageWriter>(new X11ImageWriter(connection, gc, maxBytes));
}

X11ImageWriter::X11ImageWriter(xcb_connection_t* connection, std::uint32_t gc,
                               std::uint32_t maxRequestBytes)
    : m_connection(connection)
    , m_gc(gc)
    , m_maxRequestBytes(maxRequestBytes)
{
}

X11ImageWriter::~X11ImageWriter()
{
    // The connection is Qt's and goes with the application.
    if (qGuiApp)
        xcb_free_gc(m_connection, m_gc);
}

void X11ImageWriter::put(WId window, const QImage& image, const QRect& source, QPoint at)
{
    const QRect part = source & image.rect();
    if (part.isEmpty() || image.format() != QImage::Format_RGB32)
        return;
    at += part.topLeft() - source.topLeft();
    if (image.bytesPerLine() != qsizetype(part.width()) * 4) {
        // Requests take whole rows one after another.
        put(window, image.copy(part), QRect(QPoint(0, 0), part.size()), at);
        return;
    }
    const std::uint32_t rowBytes = std::uint32_t(part.width()) * 4;
    // A request has a size limit: a tall image goes out in bands. Even the
    // smallest limit a server may set holds a row 65 000 pixels wide; a row
    // that does not fit would break the connection, so it is not sent.
    if (m_maxRequestBytes < kPutImageHeader + rowBytes)
        return;
    const int bandRows = int((m_maxRequestBytes - kPutImageHeader) / rowBytes);
    for (int y = part.top(); y <= part.bottom(); y += bandRows) {
        const int rows = std::min(bandRows, part.bottom() + 1 - y);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_drawable_t(window), m_gc,
                      std::uint16_t(part.width()), std::uint16_t(rows), std::int16_t(at.x()),
                      std::int16_t(at.y() + y - part.top()), 0, kDepth,
                      rowBytes * std::uint32_t(rows), image.constScanLine(y));
    }
}

void X11ImageWriter::flush()
{
    xcb_flush(m_connection);
}
