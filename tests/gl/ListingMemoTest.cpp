// The text box of example 10.3 draws its own text from cached character cells:
// its pixels on the screen against Qt's own text drawing, wrapping, scrolling,
// and which part of it a refill repaints.
#include "gl/Support.h"

#include "app/ListingMemo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

std::unique_ptr<ListingMemo> makeMemo(QSize size = {329, 177})
{
    auto memo = std::make_unique<ListingMemo>();
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::Monospace);
    memo->setFont(font);
    memo->resize(size);
    memo->show();
    pump(50);
    return memo;
}

// The memo's text area as the X server shows it, in device pixels.
QImage textPixels(ListingMemo& memo)
{
    const QRect area = memo.textArea();
    return memo.screen()
        ->grabWindow(memo.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of `shown` that differ from `expected`, or -1 when the sizes do.
// A 16-bit screen keeps 5 or 6 bits of a colour, and Qt and the server round
// them in more than one way: there a channel may be off by 8.
int differing(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return -1;
    const int tolerance = QGuiApplication::primaryScreen()->depth() < 24 ? 8 : 0;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            count += std::abs(qRed(a) - qRed(b)) > tolerance ||
                     std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                     std::abs(qBlue(a) - qBlue(b)) > tolerance;
        }
    return count;
}

// Paints the memo's text area black behind its back, on the server: what the
// box repaints afterwards shows against it.
void blackenTextArea(ListingMemo& memo)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t black = 0;
    xcb_create_gc(connection, gc, xcb_drawable_t(memo.winId()), XCB_GC_FOREGROUND, &black);
    const QRect area = QRectF(QRectF(memo.textArea()).topLeft() * memo.devicePixelRatioF(),
                              QSizeF(memo.textArea().size()) * memo.devicePixelRatioF())
                           .toAlignedRect();
    const xcb_rectangle_t rectangle{int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                                    uint16_t(area.height())};
    xcb_poly_fill_rectangle(connection, xcb_drawable_t(memo.winId()), gc, 1, &rectangle);
    xcb_free_gc(connection, gc);
    xcb_flush(connection);
}

// What Qt draws for the same lines, one per row, on the memo's base colour,
// each character at a whole pixel: the box puts characters at whole-pixel
// advances, as the fixed-pitch fonts of the classic Windows memo did.
QImage qtText(ListingMemo& memo, const QStringList& lines)
{
    QImage image(memo.textArea().size() * memo.devicePixelRatioF(), QImage::Format_RGB32);
    image.setDevicePixelRatio(memo.devicePixelRatioF());
    image.fill(memo.palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(memo.font());
    painter.setPen(memo.palette().color(QPalette::Text));
    const QFontMetrics metrics(memo.font());
    for (int i = 0; i < lines.size(); ++i) {
        int x = 0;
        for (QChar c : lines[i]) {
            painter.drawText(QPointF(x, i * metrics.height() + metrics.ascent()), QString(c));
            x += metrics.horizontalAdvance(c);
        }
    }
    return image;
}

const QStringList kListing = {
    QString(),
    QStringLiteral("Passthrough: 1,00"),
    QStringLiteral("Dreieck - 3 Vertices, xyz- und RGBA-Werte):"),
    QStringLiteral("  652,38 502,55 0,47 1,00 0,00 0,00 1,00 "),
    QStringLiteral("  718,12 502,55 0,47 1,00 0,00 0,00 1,00 "),
    QStringLiteral("  718,12 568,30 0,47 1,00 0,00 0,00 1,00 "),
};

} // namespace

TEST(ListingMemo, DrawsTheLinesAsQtDrawsTheirText)
{
    auto memo = makeMemo();
    memo->setLines(kListing);
    pump(20);
    EXPECT_EQ(memo->toPlainText(), kListing.join('\n'));
    EXPECT_EQ(memo->rowCount(), kListing.size());
    const QImage shown = textPixels(*memo);
    EXPECT_EQ(differing(shown, qtText(*memo, kListing)), 0);
    // And there is text at all: the vertex rows are not blank.
    const int rowHeight = QFontMetrics(memo->font()).height() * memo->devicePixelRatioF();
    const QImage blank = qtText(*memo, {});
    EXPECT_GT(differing(shown.copy(0, 3 * rowHeight, shown.width(), rowHeight),
                        blank.copy(0, 3 * rowHeight, shown.width(), rowHeight)),
              0);
}

TEST(ListingMemo, ARefillRepaintsOnlyTheRowsThatChanged)
{
    auto memo = makeMemo();
    memo->setLines(kListing);
    pump(20);
    blackenTextArea(*memo);
    const QImage black = textPixels(*memo);
    ASSERT_EQ(black.pixel(0, 0), qRgb(0, 0, 0));

    memo->setLines(kListing);
    pump(20);
    EXPECT_EQ(textPixels(*memo), black) << "the same lines again";

    // Row 4 turns and gets shorter: that row is repainted whole, no old
    // characters left at its end, and nothing else.
    QStringList turned = kListing;
    turned[4] = QStringLiteral("  719,03 501,90");
    memo->setLines(turned);
    pump(20);
    QImage expected = black;
    const QImage full = qtText(*memo, turned);
    const int rowHeight = QFontMetrics(memo->font()).height() * memo->devicePixelRatioF();
    for (int y = 4 * rowHeight; y < 5 * rowHeight; ++y)
        std::memcpy(expected.scanLine(y), full.constScanLine(y), size_t(expected.bytesPerLine()));
    EXPECT_EQ(differing(textPixels(*memo), expected), 0);

    // One line more moves nothing but is a new listing: all of it is painted.
    turned << QStringLiteral("Linie - 2 Vertices, xyz- und RGBA-Werte):");
    memo->setLines(turned);
    pump(20);
    EXPECT_EQ(differing(textPixels(*memo), qtText(*memo, turned)), 0);
    EXPECT_EQ(memo->toPlainText(), turned.join('\n'));

    // Refilled while hidden, as when 10.3 comes back: shown whole when shown.
    memo->hide();
    pump(20);
    turned[3] = QStringLiteral("  1,00 2,00");
    memo->setLines(turned);
    memo->show();
    pump(50);
    EXPECT_EQ(differing(textPixels(*memo), qtText(*memo, turned)), 0);
}

TEST(ListingMemo, ALineWiderThanTheBoxWrapsAndMovesTheRowsBelow)
{
    auto memo = makeMemo({160, 120});
    const QFontMetrics metrics(memo->font());
    const int fit = memo->textArea().width() / metrics.horizontalAdvance(QLatin1Char('0'));
    ASSERT_GT(fit, 5);
    const QString wide = QString(fit + 3, QLatin1Char('7'));
    memo->setLines({QStringLiteral("a"), wide, QStringLiteral("b")});
    pump(20);
    EXPECT_EQ(memo->rowCount(), 4);
    EXPECT_EQ(differing(textPixels(*memo), qtText(*memo, {QStringLiteral("a"), wide.left(fit),
                                                               wide.mid(fit), QStringLiteral("b")})), 0);

    // The same line grows by a row: the rows below must move with it.
    const QString wider = QString(2 * fit + 1, QLatin1Char('7'));
    memo->setLines({QStringLiteral("a"), wider, QStringLiteral("b")});
    pump(20);
    EXPECT_EQ(memo->rowCount(), 5);
    EXPECT_EQ(differing(textPixels(*memo),
                        qtText(*memo, {QStringLiteral("a"), wider.left(fit), wider.mid(fit, fit),
                                       wider.mid(2 * fit), QStringLiteral("b")})),
              0);
}

TEST(ListingMemo, TheWheelScrollsWithinTheRows)
{
    auto memo = makeMemo();
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("line %1").arg(i);
    memo->setLines(many);
    pump(20);
    const int shown = memo->textArea().height() / QFontMetrics(memo->font()).height();
    ASSERT_LT(shown, 40);

    const auto wheel = [&](int notches) {
        const QPointF at = memo->rect().center();
        QWheelEvent event(at, memo->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo.get(), &event);
        pump(20);
    };
    struct Case {
        int notches;
        int firstRow;
    };
    for (Case c : {Case{-1, 3}, Case{-2, 9}, Case{-100, 40 - shown}, Case{1, 37 - shown},
                   Case{100, 0}}) {
        SCOPED_TRACE(c.notches);
        wheel(c.notches);
        EXPECT_EQ(memo->firstRow(), c.firstRow);
    }
    wheel(-2);
    QStringList expected = many.mid(6);
    EXPECT_EQ(differing(textPixels(*memo), qtText(*memo, expected)), 0);

    // Fewer lines: the box starts at the top again.
    memo->setLines(many.mid(0, 5));
    EXPECT_EQ(memo->firstRow(), 0);
    // Wheeling a box that shows everything moves nothing.
    wheel(-1);
    EXPECT_EQ(memo->firstRow(), 0);
}

// The box as it lies in the window, a native child of the GL view: what the
// example's frame fills in shows on the screen.
TEST(ListingMemo, TheWindowsBoxShowsTheListingOfTheFrame)
{
    resetScene();
    Demo.ExampleCase = 21;
    form().FormPaint();
    pump(50);
    ListingMemo& box = *form().FBText;
    ASSERT_TRUE(box.isVisible());
    const QStringList lines = box.toPlainText().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(differing(textPixels(box), qtText(box, lines)), 0);
    // A frame without the example hides the box again.
    resetScene();
    form().FormPaint();
    EXPECT_FALSE(box.isVisible());
}
