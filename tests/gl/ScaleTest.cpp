// The view at the scale of the screen it is on. ctest runs these at the
// device pixel ratios 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR): whatever is meant
// in logical pixels (glyph heights, point sizes, the pick region, the rows of
// the listing box) must come out that size in device pixels, and a press must
// pick what lies under the pointer.
#include "gl/Support.h"

#include "app/ListingMemo.h"
#include "logic/Readouts.h"
#include "render/DrawingAids.h"
#include "render/GLSetup.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

qreal ratio()
{
    return view()->devicePixelRatioF();
}

const auto black = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 0, 0, 60); };

// The black pixels of the back buffer inside `area`, cropped to their box.
struct Ink {
    QRect box;
    std::vector<bool> mask; // row by row, bottom row first
};

Ink inkIn(QRect area)
{
    Ink ink;
    ink.box = inkBox(area, black);
    std::vector<GLubyte> rgb(size_t(ink.box.width()) * size_t(ink.box.height()) * 3);
    if (rgb.empty())
        return ink;
    glReadBuffer(frameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(ink.box.x(), ink.box.y(), ink.box.width(), ink.box.height(), GL_RGB,
                 GL_UNSIGNED_BYTE, rgb.data());
    for (size_t i = 0; i < rgb.size(); i += 3)
        ink.mask.push_back(black({rgb[i], rgb[i + 1], rgb[i + 2]}));
    return ink;
}

// The ink of `text` written alone, black on white, at a character height of
// `pixels` device pixels, in the glyphs the program makes for that height.
Ink inkOfText(int pixels, const char* text)
{
    const QSize client = frames().clientPixels();
    const QRect area(0, 0, client.width(), std::min(client.height(), 4 * pixels + 60));
    const GLuint base = glGenLists(256);
    MakeFontLists(base, "Arial", pixels);
    writeOnWhite(base, text, client, 10.0, 2.0 * pixels);
    glDeleteLists(base, 256);
    return inkIn(area);
}

// A press and release of the left button on the view at a logical position,
// which may lie between two pixels as on a scaled screen.
void pressAt(QPointF logical)
{
    QWidget* view = ::view();
    const QPointF global = view->mapToGlobal(logical);
    QMouseEvent press(QEvent::MouseButtonPress, logical, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, logical, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

} // namespace

// A scaled run that does not scale would prove nothing.
TEST(Scale, TheViewHasTheRatioTheRunAsksFor)
{
    EXPECT_DOUBLE_EQ(ratio(), AskedRatio());
}

TEST(Scale, GlyphsAreAsHighAsAtRatioOneInLogicalPixels)
{
    struct Case {
        const char* what;
        int pixels;
        Example example;
        float worldY;
        const char* text;
    };
    const Case cases[] = {
        {"title", 20, Example::None, 10.0f, "Projekt QUELVORN"},
        {"subtitle of 10.3", 15, Example::Feedback, -10.0f, "Beispiel 10.3: Feedback-Modus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        const int atRatioOne = inkOfText(c.pixels, c.text).box.height();
        ASSERT_GT(atRatioOne, c.pixels / 2);
        const Ink expected = inkOfText(DevicePixels(c.pixels, ratio()), c.text);
        model().ExampleCase = c.example;
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        // Only the texts are black; this one is alone in its half of the view.
        const float start[3] = {-4.0f, c.worldY, 0.0f};
        const QPointF at = project(start);
        const int half = lastFrame().Viewport[3] / 2;
        const QRect area = c.worldY > 0
            ? QRect(0, half, lastFrame().Viewport[2], lastFrame().Viewport[3] - half)
            : QRect(0, 0, lastFrame().Viewport[2], half);
        const Ink shown = inkIn(area);
        const QRect ink = shown.box;
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.height(), atRatioOne * ratio(), 1.0);
        // The text starts where the raster position is, at any scale, give
        // or take the first glyph's bearing.
        EXPECT_NEAR(ink.left(), at.x(), 1.0 + 2.0 * ratio());
        // And it is this text: the same glyphs in the same order, pixel for
        // pixel, as the same font writes it alone.
        EXPECT_EQ(ink.size(), expected.box.size());
        EXPECT_TRUE(shown.mask == expected.mask) << "another text than \"" << c.text << "\"";
    }
    // A frame without the example hides the box again.
    resetScene();
    form().FormPaint();
}

TEST(Scale, AControlPointIsFiveLogicalPixelsSquare)
{
    showCurves();
    const QPointF at = pointOnScreen(7);
    const int reach = int(std::ceil(5 * ratio())) + 3;
    const QRect ink = inkBox(
        QRect(int(at.x()) - reach, int(at.y()) - reach, 2 * reach + 1, 2 * reach + 1), black);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.width(), 5 * ratio(), 1.0);
    EXPECT_NEAR(ink.height(), 5 * ratio(), 1.0);
    resetScene();
}

namespace {

// How many pixels wide the run of `pred` pixels is in the row through `at`,
// taking the run that holds the pixel nearest `at` or a neighbour of it.
int runWidth(QPointF at, const std::function<bool(const std::array<GLubyte, 3>&)>& pred)
{
    const int reach = 16, y = int(at.y()), middle = int(at.x());
    std::vector<GLubyte> row(size_t(2 * reach + 1) * 4);
    glReadBuffer(frameBuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(middle - reach, y, 2 * reach + 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    const auto inRun = [&](int i) {
        return i >= 0 && i <= 2 * reach &&
            pred({row[size_t(i) * 4], row[size_t(i) * 4 + 1], row[size_t(i) * 4 + 2]});
    };
    for (int start : {reach, reach - 1, reach + 1}) {
        if (!inRun(start))
            continue;
        int left = start, right = start;
        while (inRun(left - 1))
            --left;
        while (inRun(right + 1))
            ++right;
        return right - left + 1;
    }
    return 0;
}

} // namespace

// The lines of 10.2 in logical pixels: both control polygons 1 wide, the red
// reference curve 2 and the green curve 4, the green one over the red where
// they lie together. Each is drawn alone in its colour, with the other curve,
// its polygon and points moved out of the view, and measured across where it
// runs straight down, at the narrowest place: a polygon along its edge from
// point 9 to point 10, where no curve crosses it; a curve with its control
// points put on that same line, half way between two of them, where the
// polygon lies inside the curve and no black point covers it.
TEST(Scale, ThePolygonsAndCurvesOf102HaveTheirWidthsInLogicalPixels)
{
    const auto red = [](const std::array<GLubyte, 3>& p) { return isColour(p, 255, 0, 0, 60); };
    const auto green = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 255, 0, 60); };
    const float step = 2.0f / 3.0f;
    const auto straightLine = [step](float(*points)[4]) {
        for (int i = 0; i < 16; ++i) {
            points[i][0] = 2.0f;
            points[i][1] = -7.0f + float(i) * step;
        }
    };
    std::vector<float> alongEdge, betweenPoints;
    for (float y = -6.0f; y <= 2.0f; y += 0.5f)
        alongEdge.push_back(y);
    for (int i = 1; i < 14; ++i)
        betweenPoints.push_back(-7.0f + (float(i) + 0.5f) * step);
    struct Case {
        const char* what;
        float (*shown)[4];
        float (*moved)[4];
        bool curve;
        std::function<bool(const std::array<GLubyte, 3>&)> colour;
        double logicalWidth;
    };
    const Case cases[] = {
        {"red reference polygon", model().BaseCtrlPoints, model().EditCtrlPoints, false, red, 1.0},
        {"green polygon", model().EditCtrlPoints, model().BaseCtrlPoints, false, green, 1.0},
        {"red reference curve", model().BaseCtrlPoints, model().EditCtrlPoints, true, red, 2.0},
        {"green curve", model().EditCtrlPoints, model().BaseCtrlPoints, true, green, 4.0},
    };
    int polygonWidths[2] = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showCurves();
        if (c.curve)
            straightLine(c.shown);
        for (int i = 0; i < 16; ++i)
            c.moved[i][0] += 100.0f;
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        int narrowest = INT_MAX;
        for (float y : c.curve ? betweenPoints : alongEdge) {
            const float onLine[3] = {2.0f, y, 0.0f};
            const int width = runWidth(project(onLine), c.colour);
            ASSERT_GT(width, 0) << "no line at y = " << y;
            narrowest = std::min(narrowest, width);
        }
        if (!c.curve)
            polygonWidths[c.shown == model().EditCtrlPoints] = narrowest;
        EXPECT_NEAR(narrowest, c.logicalWidth * ratio(), 0.75);
    }
    EXPECT_EQ(polygonWidths[0], polygonWidths[1]);
    resetScene();
    InitCurveData(model());
}

TEST(Scale, APressOnEachSolidPicksIt)
{
    resetScene();
    model().ExampleCase = Example::Picking;
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    struct Case {
        const char* what;
        float point[3];
        const char* names;
    };
    // The torus is pressed on its ring: its centre is the hole.
    const Case cases[] = {{"sphere", {-4, 3, 6}, "Name(s): 1 "},
                          {"cube", {0, 3, 6}, "Name(s): 2 "},
                          {"torus", {7, 3, 6}, "Name(s): 3 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QString> report =
            reportOf([&c] { pressAt(logicalAt(project(c.point))); });
        ASSERT_TRUE(report.has_value());
        EXPECT_TRUE(report->startsWith("Hits= 1\r\n")) << report->toStdString();
        EXPECT_TRUE(report->contains(c.names)) << report->toStdString();
    }
    resetScene();
}

// Control point 7 is a peak of the polygon at start: above it lies nothing
// else to pick, so how far above it a press still picks it shows the pick
// region, 2 logical pixels to each side of the pointer.
TEST(Scale, ThePickRegionIsFourLogicalPixelsSquare)
{
    struct Case {
        double above;
        const char* edit1;
    };
    for (Case c : {Case{0.0, "  TrefferNr = 7"}, Case{1.5, "  TrefferNr = 7"}, Case{2.5, ""}}) {
        SCOPED_TRACE(c.above);
        showCurves();
        pressAt(logicalAt(pointOnScreen(7)) - QPointF(0, c.above));
        EXPECT_EQ(part<QLineEdit>("Edit1")->text(), c.edit1);
        EXPECT_FALSE(model().Dragging) << "the release ends the drag";
    }
    resetScene();
}

TEST(Scale, TheListingsRowsAreWholeAndInsideTheBox)
{
    ListingMemo& box = showListing();
    ASSERT_TRUE(box.isVisible());
    ASSERT_EQ(box.document()->blockCount(), 11);
    // No selection or cursor of an earlier test may paint over the rows.
    box.setTextCursor(QTextCursor(box.document()));
    box.clearFocus();

    // Each line is one row, whole inside the text area, below the one before.
    const QRect area = box.viewport()->rect();
    int bottom = area.top();
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.blockNumber());
        ASSERT_EQ(block.layout()->lineCount(), 1) << "no line of the listing wraps";
        const QRect row = box.cursorRect(QTextCursor(block));
        EXPECT_GE(row.top(), bottom);
        EXPECT_LE(row.bottom(), area.bottom());
        const QTextLine line = block.layout()->lineAt(0);
        EXPECT_LE(row.left() + line.naturalTextWidth(), area.right());
        bottom = row.bottom() + 1;
    }

    // And so on the screen: nine lines of text, each its own band of ink
    // with blank pixel rows between, none touching an edge of the area.
    const QImage shown = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = box.palette().color(QPalette::Base).rgb();
    std::vector<bool> inked(size_t(shown.height()), false);
    int left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != base) {
                inked[size_t(y)] = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    int bands = 0;
    for (int y = 0; y < shown.height(); ++y)
        bands += inked[size_t(y)] && (y == 0 || !inked[size_t(y) - 1]);
    EXPECT_EQ(bands, 9);
    EXPECT_FALSE(inked.front());
    EXPECT_FALSE(inked.back());
    EXPECT_GT(left, 0);
    EXPECT_LT(right, shown.width() - 1);
    // A frame without the example hides the box again.
    resetScene();
    form().FormPaint();
}

// Another screen, another ratio: the next frame makes the glyphs again for
// the ratio it finds, in the same lists, and no frame after it does.
TEST(Scale, TheFontsAreMadeAgainOnceForAnotherRatio)
{
    showCurves();
    GLUnurbs* const nurb = resources().Nurb1;
    ASSERT_NE(nurb, nullptr);
    resetScene();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const QRect top(0, lastFrame().Viewport[3] / 2, lastFrame().Viewport[2],
                    lastFrame().Viewport[3] / 2);
    const QRect title = inkBox(top, black);
    const GLuint small = resources().FontSmall, medium = resources().FontMedium,
                 large = resources().FontLarge;

    MakeFonts(resources(), 2.0 * ratio());
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(resources().FontRatio, ratio());
    EXPECT_EQ(inkBox(top, black), title);
    EXPECT_EQ(resources().FontSmall, small);
    EXPECT_EQ(resources().FontMedium, medium);
    EXPECT_EQ(resources().FontLarge, large);
    EXPECT_EQ(resources().Nurb1, nurb);

    // A glyph spoilt behind the frame's back stays spoilt: frames at an
    // unchanged ratio do not make the fonts again.
    glNewList(resources().FontMedium + 'P', GL_COMPILE);
    glEndList();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_NE(inkBox(top, black), title);
    MakeFonts(resources(), ratio());
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(inkBox(top, black), title);
    resetScene();
}
