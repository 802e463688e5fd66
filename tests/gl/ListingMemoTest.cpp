// The text box of example 10.3 draws its own text from cached character cells:
// its pixels against Qt's own text drawing, wrapping, scrolling, and which
// part of it a refill repaints.
#include "gl/Support.h"

#include "app/ListingMemo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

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

// The memo's text area as it is on the screen.
QImage textPixels(ListingMemo& memo)
{
    const QRect area = memo.textArea();
    return memo.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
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

// Paint regions the memo receives.
class PaintLog : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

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
    const QImage expected = qtText(*memo, kListing);
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // And there is text at all: the vertex rows are not blank.
    EXPECT_NE(shown.copy(0, 3 * QFontMetrics(memo->font()).height(), shown.width(), 10),
              qtText(*memo, {}).copy(0, 3 * QFontMetrics(memo->font()).height(), shown.width(), 10));
}

TEST(ListingMemo, ARefillRepaintsOnlyTheRowsThatChanged)
{
    auto memo = makeMemo();
    memo->setLines(kListing);
    pump(20);
    PaintLog log;
    memo->installEventFilter(&log);

    memo->setLines(kListing);
    pump(20);
    EXPECT_EQ(log.paints, 0) << "the same lines again";

    QStringList turned = kListing;
    turned[4] = QStringLiteral("  719,03 501,90 0,48 1,00 0,00 0,00 1,00 ");
    memo->setLines(turned);
    pump(20);
    const int height = QFontMetrics(memo->font()).height();
    const QRect row4(memo->textArea().left(), memo->textArea().top() + 4 * height,
                     memo->textArea().width(), height);
    EXPECT_EQ(log.painted, QRegion(row4));
    EXPECT_EQ(textPixels(*memo), qtText(*memo, turned));

    // One line more moves nothing but is a new listing: all of it is painted.
    log.painted = {};
    turned << QStringLiteral("Linie - 2 Vertices, xyz- und RGBA-Werte):");
    memo->setLines(turned);
    pump(20);
    EXPECT_TRUE(log.painted.contains(memo->textArea()));
    EXPECT_EQ(memo->toPlainText(), turned.join('\n'));
    memo->removeEventFilter(&log);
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
    EXPECT_EQ(textPixels(*memo),
              qtText(*memo, {QStringLiteral("a"), wide.left(fit), wide.mid(fit), QStringLiteral("b")}));

    // The same line grows by a row: the rows below must move with it.
    const QString wider = QString(2 * fit + 1, QLatin1Char('7'));
    memo->setLines({QStringLiteral("a"), wider, QStringLiteral("b")});
    pump(20);
    EXPECT_EQ(memo->rowCount(), 5);
    EXPECT_EQ(textPixels(*memo),
              qtText(*memo, {QStringLiteral("a"), wider.left(fit), wider.mid(fit, fit),
                             wider.mid(2 * fit), QStringLiteral("b")}));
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
    EXPECT_EQ(textPixels(*memo), qtText(*memo, expected));

    // Fewer lines: the box starts at the top again.
    memo->setLines(many.mid(0, 5));
    EXPECT_EQ(memo->firstRow(), 0);
    // Wheeling a box that shows everything moves nothing.
    wheel(-1);
    EXPECT_EQ(memo->firstRow(), 0);
}
