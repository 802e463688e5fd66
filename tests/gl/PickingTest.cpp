// Example 10.1: what a press on the view selects, as hit data, and the report
// the user gets.
#include "gl/ReadBack.h"
#include "gl/Support.h"

#include "app/Announce.h"
#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "app/LessonArguments.h"
#include "logic/Spoken.h"
#include "render/PickCursor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const float kSphere[3] = {-4, 3, 6};
const float kCube[3] = {0, 3, 6};
const float kTorusRing[3] = {7, 3, 6}; // on the ring, right of the hole

QPointF onScreen(const float centre[3])
{
    return project(centre, [] {
        glRotatef(model().Angle, model().RotAxis[0], model().RotAxis[1], model().RotAxis[2]);
    });
}

void showPicking()
{
    resetScene();
    model().ExampleCase = Example::Picking;
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
}

// Whether the pixels around a window point all have the hue `hue` (degrees),
// strongly: shading changes how light a solid is, not its hue.
testing::AssertionResult hueAround(QPointF at, int hue)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const auto p = pixelAt(int(at.x()) + dx, int(at.y()) + dy);
            const QColor colour(p[0], p[1], p[2]);
            const int off = std::abs(colour.hsvHue() - hue) % 360;
            if (colour.hsvSaturation() < 160 || colour.value() < 80 ||
                std::min(off, 360 - off) > 30)
                return testing::AssertionFailure() << "pixel " << int(p[0]) << "," << int(p[1])
                                                   << "," << int(p[2]) << " is not of hue " << hue;
        }
    return testing::AssertionSuccess();
}

} // namespace

TEST(Picking, EachSolidShowsItsColourAndAnswersWithItsName)
{
    showPicking();
    struct Case {
        const char* what;
        const float* point;
        GLuint name;
        int hue;
    };
    const Case cases[] = {
        {"sphere", kSphere, 1, 0}, {"cube", kCube, 2, 120}, {"torus", kTorusRing, 3, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Red, green, blue, as the solid's material; the point lies inside it
        // on the screen.
        EXPECT_TRUE(hueAround(onScreen(c.point), c.hue));
        const Hits hits = pickAt(onScreen(c.point));
        ASSERT_EQ(hits.count, 1);
        EXPECT_EQ(hits.names, std::vector<GLuint>{c.name});
        EXPECT_LE(0.0, hits.depths[0].first);
        EXPECT_LE(hits.depths[0].first, hits.depths[0].second);
        EXPECT_LE(hits.depths[0].second, 1.0);
    }
}

// The title and the subtitle are drawn under the 0 the selection pass pushes
// before any solid's name: where either starts, a press lists a record with
// the name 0 first, in both projections and from every viewpoint.
TEST(Picking, BackgroundHitsNothingAndTitleHitsNameZeroFirst)
{
    const float empty[3] = {-15, -3, 0};
    const float title[3] = {-4, 10, 0};
    const float subtitle[3] = {-4, -10, 0};
    for (int projection : {1, 0}) {
        for (int eye = 0; eye < 4; ++eye) {
            SCOPED_TRACE((items("RadioGroup2")->button(projection)->text() + ", " +
                          items("RadioGroup3")->button(eye)->text())
                             .toStdString());
            showPicking();
            items("RadioGroup2")->button(projection)->click();
            items("RadioGroup3")->button(eye)->click();
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            EXPECT_EQ(pickAt(project(empty)).count, 0);
            for (const float* text : {title, subtitle}) {
                const Hits hits = pickAt(project(text));
                ASSERT_GE(hits.count, 1) << text[1];
                EXPECT_EQ(hits.names.front(), 0u) << text[1];
            }
        }
    }
    resetScene();
}

TEST(Picking, OverlappingSolidsAreAllReportedInDrawingOrder)
{
    showPicking();
    // Turned a quarter about y, the three solids line up along the view axis
    // at the screen point of (6, 3): the sphere in front, the torus at the back.
    model().RotAxis[1] = 1.0f;
    model().Angle = 90.0f;
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const float lineOfSight[3] = {6, 3, 0};
    const Hits hits = pickAt(project(lineOfSight));
    ASSERT_EQ(hits.count, 3);
    EXPECT_EQ(hits.names, (std::vector<GLuint>{1, 2, 3}));
    EXPECT_LT(hits.depths[0].first, hits.depths[2].first) << "the sphere is nearest";
}

TEST(Picking, APressLeavesTheNextFrameAsItWas)
{
    showPicking();
    const QSize px = frames().clientPixels();
    const auto grab = [&px] { return ReadViewPixels(GL_BACK, px); };
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const auto before = grab();
    GLdouble projectionBefore[16], projectionAfter[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projectionBefore);
    pickAt(onScreen(kSphere));
    glGetDoublev(GL_PROJECTION_MATRIX, projectionAfter);
    EXPECT_TRUE(
        std::equal(std::begin(projectionBefore), std::end(projectionBefore), projectionAfter));
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(grab() == before);
}

// Every button gives the report, in a box titled with the program's name as
// the window shows it, whatever the executable is called.
TEST(Picking, AnyButtonOnTheViewShowsTheReport)
{
    showPicking();
    // The scaled run must really scale, or it proves nothing about the mapping.
    if (AskedRatio() == 2.0) {
        ASSERT_EQ(view()->devicePixelRatioF(), 2.0);
    }
    const QPoint pointer = toPointer(onScreen(kCube));
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        QString title;
        const std::optional<QString> report = reportOf(
            [&] {
                QTest::mousePress(view(), button, Qt::ShiftModifier, pointer);
                QTest::mouseRelease(view(), button, Qt::ShiftModifier, pointer);
            },
            [&title](QMessageBox* box) { title = box->windowTitle(); });
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(title.toStdString(), "Projekt QUELVORN");
        ASSERT_FALSE(report->isEmpty());
        EXPECT_TRUE(report->startsWith("Hits= 1\r\n\r\nAnzahl der Treffer = 1\r\nzmin = "))
            << report->toStdString();
        EXPECT_TRUE(report->endsWith("\r\nName(s): 2 \r\n")) << report->toStdString();
    }
}

TEST(Picking, OtherExamplesShowNoReport)
{
    resetScene();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(reportOf([] {
                     QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(300, 300));
                 }).has_value());
}

// The pick region is the student's to change in the explanation panel. At the
// centre of the torus's hole a region of 1 x 1 pixel sees nothing, one wider
// than the hole sees the torus, and so does a strip one pixel high across it:
// width and height are gluPickMatrix's own. Each change selects the last
// press's place again, with no report, and the outline, the explanation and
// what is said follow it; the book's button brings back 4 x 4.
TEST(Picking, TheRegionChosenInThePanelDecidesWhatThePressAtTheTorussHoleHits)
{
    showPicking();
    // Docked first, so that the press sees the view the changes see. A
    // lesson chosen by a test before is said this long after.
    ExplanationPanel* panel = showExplanation(LessonSpeechDelayMs + 50);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const float hole[3] = {5, 3, 6};
    const float holeEdge[3] = {5 + 1.2f, 3, 6};
    const QPointF centre = onScreen(hole);
    const double ratio = view()->devicePixelRatioF();
    // Past the hole's edge (the ring's inner radius, 1.2) and short of the
    // cube's (3.5 away): 2 units either way, in logical pixels.
    const double unit = (onScreen(holeEdge).x() - centre.x()) / 1.2;
    const int wide = int(2 * 2.0 * unit / ratio);
    ASSERT_LE(wide, PickSideAtMost);
    const QPoint pointer = toPointer(centre);
    const auto report = reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); });
    ASSERT_TRUE(report);
    // The book's region lies inside the hole.
    EXPECT_TRUE(report->startsWith(QStringLiteral("Hits= 0"))) << report->toStdString();

    LessonArguments* arguments = panel->Arguments;
    struct Case {
        int width, height;
        GLint hits;
        QString spoken;
    };
    const Case cases[] = {
        {1, 1, 0, QStringLiteral("Pickbereich 1 × 1: kein Treffer")},
        {wide, wide, 1, QStringLiteral("Pickbereich %1 × %1: 1 Treffer, Torus").arg(wide)},
        {wide, 1, 1, QStringLiteral("Pickbereich %1 × 1: 1 Treffer, Torus").arg(wide)},
        {4, 4, 0, QStringLiteral("Pickbereich 4 × 4, Buchwert: kein Treffer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoken.toStdString());
        const auto box = reportOf([&] {
            if (c.width == BookPickSide && c.height == BookPickSide) {
                arguments->PickBook->click();
            } else {
                arguments->PickWidth->setValue(c.width);
                arguments->PickHeight->setValue(c.height);
            }
            // Said once the run of changes has rested.
            pump(ArgumentSpeechIntervalMs + 150);
        });
        EXPECT_FALSE(box) << "a change is no press: no report";
        EXPECT_EQ(model().PickWidth, c.width);
        EXPECT_EQ(model().PickHeight, c.height);
        EXPECT_EQ(LastAnnounced(panel), c.spoken);
        const QString text = panel->Text->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("  glRenderMode(GL_RENDER);  → %1").arg(c.hits)))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Name 3: Torus")), c.hits == 1);
        // The outline frames the region just outside it, on the view drawn
        // with it.
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const int w = int(PickRegionPixels(c.width, ratio)),
                  h = int(PickRegionPixels(c.height, ratio));
        // Where the press was, in window pixels (origin bottom left).
        const int x = int(std::lround(pointer.x() * ratio));
        const int y = frames().clientPixels().height() - int(std::lround(pointer.y() * ratio));
        const int line = std::max(1, int(std::lround(ratio)));
        const auto magenta = [](const std::array<GLubyte, 3>& p) {
            return isColour(p, 255, 0, 255, 40);
        };
        EXPECT_TRUE(anyPixelNear(x - w / 2 - line, y, line, magenta));
        EXPECT_TRUE(anyPixelNear(x - w / 2 + w + line - 1, y, line, magenta));
        EXPECT_TRUE(anyPixelNear(x, y - h / 2 - line, line, magenta));
        if (w > 4 * line && h > 4 * line) {
            EXPECT_FALSE(anyPixelNear(x, y + h / 2 - 2 * line, line, magenta));
        }
    }
    resetScene();
}
