// The smallest window: asked for a size far below it, the window keeps to its
// smallest, and there every lesson's controls lie whole in the view and apart,
// and its scene (the title, the subtitle and the figures at rest) lies whole
// in the view with nothing of it under a control, from each viewpoint of the
// parallel projection the program starts in. Judged from the widgets' places
// and the frame's pixels, with the explanation docked beside the view and
// without.
#include "gl/Support.h"

#include "app/ExplanationPanel.h"
#include "lessons/Lessons.h"
#include "logic/LessonFacts.h"
#include "render/GLSetup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Asks for `size` (the window without its frame) and waits until the window
// system has answered and the window stays as it is.
void askForSize(QSize size)
{
    TForm1& f = form();
    f.resize(size);
    QElapsedTimer waited;
    waited.start();
    QSize last = f.size();
    int still = 0;
    while (still < 5 && waited.elapsed() < 3000) {
        pump(40);
        still = f.size() == last ? still + 1 : 0;
        last = f.size();
    }
}

// What a frame draws that is no scene: the background it clears to, and the
// magenta outline of an explained pick region, which the explanation adds
// where an earlier test pressed.
bool isScene(const std::array<GLubyte, 3>& p)
{
    return !isColour(p, 255, 255, 230, 6) && !isColour(p, 255, 0, 255, 6);
}

// A rectangle of the view (logical pixels, y down) in the frame's window
// coordinates (device pixels, origin bottom left).
QRect inFrame(const QRect& r)
{
    const qreal ratio = frames().pixelRatio();
    const int height = frames().clientPixels().height();
    const int left = qFloor(r.x() * ratio), right = qCeil((r.x() + r.width()) * ratio);
    const int top = qFloor(r.y() * ratio), bottom = qCeil((r.y() + r.height()) * ratio);
    return QRect(left, height - bottom, right - left, bottom - top);
}

std::string text(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
        std::to_string(r.x()) + "," + std::to_string(r.y());
}

std::vector<QWidget*> shownControls()
{
    std::vector<QWidget*> shown;
    for (QWidget* control : controlsOverView())
        if (control->isVisible())
            shown.push_back(control);
    return shown;
}

} // namespace

TEST(WindowSize, TheSmallestWindowKeepsEachLessonsControlsApartAndItsSceneInSight)
{
    TForm1& f = form();
    struct Case {
        const char* name;
        bool explaining;
    };
    const Case cases[] = {{"the view alone", false}, {"the explanation docked beside it", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetScene();
        if (c.explaining) {
            ASSERT_TRUE(showExplanation(50));
            ASSERT_FALSE(part<ExplanationPanel>("Erklaerung")->isFloating());
        }
        showNormalWindow();
        askForSize({300, 200});
        const QSize smallest = view()->minimumSize();
        const QSize room = f.screen()->availableGeometry().size();
        ASSERT_LT(f.frameGeometry().width(), room.width())
            << "no room below the screen's width for a smallest window on this screen";
        // The window went no smaller than its view allows, and no larger.
        EXPECT_EQ(view()->size(), smallest);
        if (c.explaining) {
            EXPECT_GE(part<ExplanationPanel>("Erklaerung")->x(), view()->x() + view()->width())
                << "beside the view";
        }

        for (const Lesson& lesson : AllLessons()) {
            SCOPED_TRACE(lesson.card.number);
            model().ExampleCase = lesson.card.example;
            InitCurveData(model());
            for (int viewpoint = 0; viewpoint < 4; ++viewpoint) {
                SCOPED_TRACE("viewpoint " + std::to_string(viewpoint));
                items("RadioGroup3")->button(viewpoint)->click();
                ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
                pump();
                const std::vector<QWidget*> shown = shownControls();
                ASSERT_EQ(shown.size(), 5u + lesson.card.pointFields + lesson.card.listing);
                for (size_t i = 0; i < shown.size(); ++i) {
                    const QRect at = shown[i]->geometry();
                    SCOPED_TRACE(shown[i]->objectName().toStdString() + " " + text(at));
                    EXPECT_TRUE(view()->rect().contains(at)) << "whole in the view";
                    for (size_t j = i + 1; j < shown.size(); ++j) {
                        EXPECT_FALSE(at.intersects(shown[j]->geometry()))
                            << "over " << shown[j]->objectName().toStdString();
                    }
                    const QRect under = inkBox(inFrame(at), isScene);
                    EXPECT_TRUE(under.isEmpty()) << "the scene under it, within " << text(under);
                }
                // Nothing of the scene runs to the view's edge, where it
                // would go on outside.
                const QRect frame(QPoint(0, 0), frames().clientPixels());
                const QRect scene = inkBox(frame, isScene);
                EXPECT_TRUE(frame.adjusted(1, 1, -1, -1).contains(scene))
                    << "the scene within " << text(scene) << " of " << text(frame);
            }
        }
        // One pixel narrower or lower is refused.
        const QSize at = f.size();
        for (const QSize less : {at - QSize(1, 0), at - QSize(0, 1)}) {
            askForSize(less);
            EXPECT_EQ(f.size(), at) << "asked for " << less.width() << "x" << less.height();
            EXPECT_EQ(view()->size(), smallest);
        }
        // Hidden as the user hides it, the keyboard goes back where it was,
        // not on to the view, which would show its crosshair in later frames.
        if (c.explaining)
            part<ExplanationPanel>("Erklaerung")->hideAndGiveBack();
    }
    resetScene();
}

// A screen with less room than the smallest window needs: the window asks
// for no more than the work area, so that it still fits the screen.
TEST(WindowSize, OnAScreenTooSmallTheSmallestWindowIsTheWorkArea)
{
    TForm1& f = form();
    resetScene();
    const QSize room = f.screen()->availableGeometry().size();
    showNormalWindow();
    askForSize({300, 200});
    if (f.frameGeometry().width() < room.width() && f.frameGeometry().height() < room.height()) {
        resetScene();
        GTEST_SKIP() << "the screen has room for the smallest window";
    }
    EXPECT_LE(f.frameGeometry().width(), room.width());
    EXPECT_LE(f.frameGeometry().height(), room.height());
    resetScene();
    EXPECT_EQ(f.frameGeometry().size(), room);
}

// The reach the smallest window is worked out with is where the glyphs of
// each caption really leave ink, wherever the raster position falls between
// pixels: the ink lies within it and reaches to within a pixel of each of
// its bounds that GL's rounding leaves room for.
TEST(WindowSize, EachCaptionsInkLiesWithinItsReach)
{
    resetScene();
    const double ratio = resources().FontRatio;
    // Within the view's buffer, wide enough for the longest caption.
    const QSize area(std::min(frames().clientPixels().width(), 1200), 200);
    const auto black = [](const std::array<GLubyte, 3>& p) { return isColour(p, 0, 0, 0, 100); };
    for (const CaptionFacts* caption :
         {&TitleCaption, &PickingSubtitle, &NurbsSubtitle, &FeedbackSubtitle}) {
        SCOPED_TRACE(caption->text);
        const InkReach reach = CaptionInkReach(*caption, ratio);
        for (const QPointF at : {QPointF(100, 100), QPointF(100.5, 100.5), QPointF(100.9, 100.1)}) {
            SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
            writeOnWhite(FontBase(resources(), caption->font), caption->text, area, at.x(), at.y());
            const QRect ink = inkBox(QRect(QPoint(0, 0), area), black);
            ASSERT_FALSE(ink.isEmpty());
            // Pixel columns and rows, the raster position between them.
            EXPECT_GE(ink.left(), at.x() + reach.left);
            EXPECT_LE(ink.right() + 1, at.x() + reach.right);
            EXPECT_GE(ink.top(), at.y() - reach.down);
            EXPECT_LE(ink.bottom() + 1, at.y() + reach.up);
            EXPECT_LE(ink.left(), at.x() + reach.left + 2);
            EXPECT_GE(ink.right() + 1, at.x() + reach.right - 2);
            EXPECT_LE(ink.top(), at.y() - reach.down + 2);
            EXPECT_GE(ink.bottom() + 1, at.y() + reach.up - 1);
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
