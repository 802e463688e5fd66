// Reads a screenshot of the compositor's output with the program maximised on
// it at start, and says whether the window shows as it should: the window
// lies on the output whole, below the compositor's panel and down to the
// output's lower edge; the view's background fills its client area with no
// black band and nothing but the program's name on it; and each of the five
// controls shown at start lies whole on the output at the place the layout
// gives it in a window of the outer size the output shows.
// Usage: start_picture PICTURE SCALE; exit status 0 when all holds.
//        start_picture --panel PICTURE SCALE; exit status 0 when the
//        compositor's panel shows across the top.
#include "logic/Layout.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The background a frame clears to, (1, 1, 0.9).
bool isBackground(QRgb p)
{
    return std::abs(qRed(p) - 255) <= 4 && std::abs(qGreen(p) - 255) <= 4 &&
        std::abs(qBlue(p) - 230) <= 6;
}

bool isBlack(QRgb p)
{
    return qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) < 24;
}

bool isDark(QRgb p)
{
    return qGray(p) < 110;
}

int g_failures = 0;

void check(bool ok, const char* what, const QString& detail = {})
{
    std::printf("%s: %s%s%s\n", ok ? "ok  " : "FAIL", what, detail.isEmpty() ? "" : " - ",
                qPrintable(detail));
    g_failures += !ok;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The rows of the compositor's panel, dark, across the top of the output.
int panelRows(const QImage& picture)
{
    int rows = 0;
    while (rows < picture.height() && isDark(picture.pixel(picture.width() / 2, rows)))
        ++rows;
    return rows;
}

// The rows of the lowest control in column x that the output shows, found
// from its lower edge up: past the window's frame, where it shows, and the
// view's background below the control.
int lowestControlRows(const QImage& picture, int x, bool frameBelow)
{
    int y = picture.height() - 1;
    if (frameBelow)
        while (y >= 0 && !isBackground(picture.pixel(x, y)))
            --y;
    while (y >= 0 && isBackground(picture.pixel(x, y)))
        --y;
    const int bottom = y;
    while (y >= 0 && !isBackground(picture.pixel(x, y)))
        --y;
    return bottom - y;
}

} // namespace

int main(int argc, char** argv)
{
    const bool panelOnly = argc == 4 && QByteArray(argv[1]) == "--panel";
    if (argc != 3 && !panelOnly) {
        std::fprintf(stderr, "usage: %s [--panel] PICTURE SCALE\n", argv[0]);
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[argc - 2])).convertToFormat(QImage::Format_RGB32);
    const int scale = std::atoi(argv[argc - 1]);
    if (picture.isNull() || scale < 1) {
        std::fprintf(stderr, "no picture, or no scale\n");
        return 2;
    }
    const int width = picture.width(), height = picture.height();
    // weston's panel is 32 logical pixels high; half of it, drawn, is up.
    if (panelOnly)
        return panelRows(picture) >= 16 * scale ? 0 : 1;

    // The client area: the box round every pixel of the background.
    QRect view;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (isBackground(row[x]))
                view |= QRect(x, y, 1, 1);
    }
    check(view.width() > width * 9 / 10 && view.height() > height * 3 / 4,
          "the view fills the maximised window", rectText(view));

    // The compositor's panel, dark, across the top; the maximised window
    // takes the rest of the output, down to its lower edge. A window that
    // runs on past that edge shows its view's background in the output's last
    // rows, where its own frame belongs: the outer size the compositor shows
    // is then smaller than the one the window was laid out for.
    const int panel = panelRows(picture);
    const int outerWidth = width / scale, outerHeight = (height - panel) / scale;
    std::printf("output %dx%d at scale %d, panel %d px, window %dx%d\n", width, height, scale,
                panel, outerWidth, outerHeight);
    check(!view.isEmpty() && view.bottom() < height - 1,
          "the window ends on the output: its frame shows below the view",
          QStringLiteral("the view's last row %1 of %2").arg(view.bottom()).arg(height));

    // No band of black anywhere in the window: text and lines are short.
    int longest = 0, longestRow = -1;
    for (int y = panel; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int run = 0;
        for (int x = 0; x < width; ++x) {
            run = isBlack(row[x]) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                longestRow = y;
            }
        }
    }
    check(longest < 50 * scale, "no black band",
          QStringLiteral("longest black run %1 px, row %2").arg(longest).arg(longestRow));

    const ControlLayout layout = LayoutForOuterSize(outerWidth, outerHeight);
    // Each column's lowest control as the output shows it, wherever the
    // window put it.
    const bool frameBelow = !isBackground(picture.pixel(view.center().x(), height - 1));
    for (const auto& [name, place] :
         {std::pair{"RadioGroup2", layout.RadioGroup2}, std::pair{"Panel2", layout.Panel2}}) {
        const int x = view.left() + place.center().x() * scale;
        std::printf("%s: %d of %d rows on the output\n", name,
                    lowestControlRows(picture, x, frameBelow) / scale, place.height());
    }
    const std::pair<const char*, QRect> shown[] = {{"Panel1", layout.Panel1},
                                                   {"RadioGroup1", layout.RadioGroup1},
                                                   {"RadioGroup2", layout.RadioGroup2},
                                                   {"Panel2", layout.Panel2},
                                                   {"RadioGroup3", layout.RadioGroup3}};
    // Where the layout puts a control in the picture.
    const auto inPicture = [&](const QRect& place) {
        return QRect(view.topLeft() + place.topLeft() * scale, place.size() * scale);
    };
    // With no lesson chosen the view shows only the program's name, one line
    // of text, on the background wherever no control lies, right up to each
    // control's edge: the frame reaches every pixel Qt painted, with no seam
    // of nothing where the rectangles it is copied in meet the controls.
    QRegion uncovered(view);
    for (const auto& [name, place] : shown)
        uncovered -= inPicture(place);
    QRect stray;
    for (const QRect& r : uncovered)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (!isBackground(picture.pixel(x, y)))
                    stray |= QRect(x, y, 1, 1);
    // The name stands in the upper half: the frame is the right way up.
    check(stray.width() <= 300 * scale && stray.height() <= 40 * scale &&
              stray.bottom() < view.center().y(),
          "the view is background but for one line of text, in its upper half",
          QStringLiteral("other pixels within %1").arg(rectText(stray)));
    const int m = 2 * scale;
    for (const auto& [name, place] : shown) {
        const QRect at = inPicture(place);
        const bool whole = view.contains(at);
        // Right outside each edge the background, right inside it not.
        const QPoint middle = at.center();
        const std::pair<QPoint, QPoint> edges[] = {
            {{at.left() - m, middle.y()}, {at.left() + m, middle.y()}},
            {{at.right() + m, middle.y()}, {at.right() - m, middle.y()}},
            {{middle.x(), at.top() - m}, {middle.x(), at.top() + m}},
            {{middle.x(), at.bottom() + m}, {middle.x(), at.bottom() - m}}};
        bool placed = whole;
        for (const auto& [outside, inside] : edges)
            placed = placed && picture.valid(outside) && picture.valid(inside) &&
                isBackground(picture.pixel(outside)) && !isBackground(picture.pixel(inside));
        check(whole && placed, name, QStringLiteral("expected at %1").arg(rectText(at)));
    }
    return g_failures == 0 ? 0 : 1;
}
