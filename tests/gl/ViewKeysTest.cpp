// The view worked by keyboard, through real key events to the window: the
// pick cursor, Space and Enter as a press and release there, and the control
// points of 10.2 carried by keys. ctest runs these at the screen scales too.
#include "gl/ReadBack.h"
#include "gl/Support.h"

#include "logic/Readouts.h"

#include <QApplication>

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const float kSphere[3] = {-4, 3, 6};

// A key pressed and released at the window, which hands it to the widget
// with the keyboard, as the window system's keys are handed.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(form().windowHandle(), k, modifiers);
}

// The pointer moved over the view with no button down, through the view's
// window as the window system moves it.
void pointerTo(QPoint at)
{
    QTest::mouseMove(view()->windowHandle(), at);
}

QPoint centreOfView()
{
    const QSize size = view()->size();
    return {size.width() / 2, size.height() / 2};
}

// The main window has the keyboard, as after a user's click on it.
bool activate()
{
    form().activateWindow();
    return QTest::qWaitForWindowActive(form().windowHandle());
}

// The arrow keys that take the cursor from where it is to `to`.
void arrowsTo(QPoint to)
{
    const QPoint by = to - interaction().cursor();
    const auto along = [](int distance, Qt::Key less, Qt::Key more) {
        const Qt::Key k = distance < 0 ? less : more;
        key(k, Qt::NoModifier, std::abs(distance) / 8);
        key(k, Qt::ShiftModifier, std::abs(distance) % 8);
    };
    along(by.x(), Qt::Key_Left, Qt::Key_Right);
    along(by.y(), Qt::Key_Up, Qt::Key_Down);
}

// The keyboard off the view again, so that no later frame shows the cursor.
class ViewKeys : public testing::Test {
protected:
    void TearDown() override
    {
        items("RadioGroup1")->checkedButton()->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(interaction().cursorShown());
    }
};

} // namespace

TEST_F(ViewKeys, ArrowsFromTheCentreAndSpaceGiveTheSpheresReport)
{
    TForm1& f = form();
    resetScene();
    lessonItem(Example::Picking)->trigger();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const QPoint sphere = toPointer(project(kSphere));
    // The mouse's report of a press on the sphere, for comparison.
    const auto byMouse = reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, sphere); });
    ASSERT_TRUE(byMouse);
    ASSERT_TRUE(byMouse->contains(QStringLiteral("Name(s): 1 "))) << qPrintable(*byMouse);

    ASSERT_TRUE(tabIntoView());
    // The cursor stands where the pointer last moved over the view.
    pointerTo(centreOfView());
    ASSERT_EQ(interaction().cursor(), centreOfView());
    arrowsTo(sphere);
    EXPECT_EQ(interaction().cursor(), sphere);
    const auto byKey = reportOf([] { key(Qt::Key_Space); });
    ASSERT_TRUE(byKey) << "Space gave no hit report";
    EXPECT_EQ(*byKey, *byMouse);

    // The box's OK gives the keyboard back to the view: Enter is a press there.
    ASSERT_TRUE(QTest::qWaitFor([] { return view()->hasFocus(); }, 3000));
    EXPECT_TRUE(reportOf([] { key(Qt::Key_Return); }));
    ASSERT_TRUE(QTest::qWaitFor([] { return view()->hasFocus(); }, 3000));

    // The key that closes the box is no new press: its release, and its
    // repeats while it is held, open nothing.
    const auto closedByReturn =
        reportOf([] { key(Qt::Key_Enter); },
                 [](QMessageBox* box) {
                     QTest::simulateEvent(box->windowHandle(), true, Qt::Key_Return, {},
                                          QStringLiteral("\r"), false);
                 });
    ASSERT_TRUE(closedByReturn);
    ASSERT_TRUE(QTest::qWaitFor([] { return view()->hasFocus(); }, 3000));
    // Every box that comes is closed and counted, so that a fault shows as a
    // count rather than as a box nobody closes.
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->accept();
        }
    });
    closer.start(0);
    QWindow* window = f.windowHandle();
    for (int i = 0; i < 5; ++i)
        QTest::simulateEvent(window, true, Qt::Key_Return, {}, QStringLiteral("\r"), true);
    QTest::simulateEvent(window, false, Qt::Key_Return, {}, QStringLiteral("\r"), false);
    closer.stop();
    EXPECT_EQ(boxes, 0) << "a held Return opened the report again";
}

TEST_F(ViewKeys, PageDownSpaceAndArrowsCarryAControlPointAsAMouseDragWould)
{
    resetScene();
    lessonItem(Example::NurbsCurves)->trigger();
    showCurves();
    const qreal ratio = view()->devicePixelRatioF();
    ASSERT_TRUE(tabIntoView());
    // From a place on no point, Page Down goes to the first point, and on.
    pointerTo(QPoint(5, 5));
    key(Qt::Key_PageDown, Qt::NoModifier, 8);
    const QPoint onSeven = toPointer(pointOnScreen(7));
    EXPECT_EQ(interaction().cursor(), onSeven);
    key(Qt::Key_PageUp);
    EXPECT_EQ(interaction().cursor(), toPointer(pointOnScreen(6)));
    key(Qt::Key_PageDown);
    ASSERT_EQ(interaction().cursor(), onSeven);

    key(Qt::Key_Space);
    EXPECT_EQ(part<QLineEdit>("Edit1")->text(), QStringLiteral("  TrefferNr = 7"));
    ASSERT_TRUE(interaction().carrying());
    const QPointF start = pointOnScreen(7);
    key(Qt::Key_Right, Qt::NoModifier, 10);
    EXPECT_EQ(interaction().cursor(), onSeven + QPoint(80, 0));
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const QPointF moved = (pointOnScreen(7) - start) / ratio;
    // The point jumps onto the cursor, which stood on the nearest logical pixel.
    EXPECT_NEAR(moved.x(), 80.0, 0.5 + 1e-3);
    EXPECT_NEAR(moved.y(), 0.0, 0.5 + 1e-3);
    const QString byKeys = part<QLineEdit>("Edit2")->text();
    const float x = model().EditCtrlPoints[7][0], y = model().EditCtrlPoints[7][1];
    // Mouse moves while the keyboard carries the point leave it alone.
    pointerTo(QPoint(30, 40));
    EXPECT_EQ(model().EditCtrlPoints[7][0], x);
    key(Qt::Key_Space);
    EXPECT_FALSE(interaction().carrying());
    EXPECT_FALSE(model().Dragging);

    // A second drag, called off: the point and Edit2 go back.
    key(Qt::Key_Return);
    ASSERT_TRUE(interaction().carrying());
    key(Qt::Key_Down, Qt::ShiftModifier, 3);
    key(Qt::Key_Left, Qt::NoModifier, 2);
    EXPECT_NE(model().EditCtrlPoints[7][0], x);
    EXPECT_NE(part<QLineEdit>("Edit2")->text(), byKeys);
    key(Qt::Key_Escape);
    EXPECT_FALSE(interaction().carrying());
    EXPECT_EQ(model().EditCtrlPoints[7][0], x);
    EXPECT_EQ(model().EditCtrlPoints[7][1], y);
    EXPECT_EQ(part<QLineEdit>("Edit2")->text(), byKeys);

    // A mouse press while the keyboard carries the point drops it first: the
    // moves after it drag nothing.
    key(Qt::Key_Space);
    ASSERT_TRUE(interaction().carrying());
    key(Qt::Key_Up);
    const float carriedY = model().EditCtrlPoints[7][1];
    QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(interaction().carrying());
    QTest::mouseMove(view(), QPoint(60, 70));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(60, 70));
    EXPECT_EQ(model().EditCtrlPoints[7][1], carriedY);

    // The mouse drags the point from the start to where the keys took it:
    // the same place and the same Edit2.
    InitCurveData(model());
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    QTest::mousePress(view(), Qt::LeftButton, {}, onSeven);
    QTest::mouseMove(view(), onSeven + QPoint(80, 0));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, onSeven + QPoint(80, 0));
    EXPECT_EQ(part<QLineEdit>("Edit2")->text(), byKeys);
    EXPECT_EQ(model().EditCtrlPoints[7][0], x);
    EXPECT_EQ(model().EditCtrlPoints[7][1], y);

    // The jumps land on the points in every projection and from every
    // viewpoint.
    for (int projection : {0, 1})
        for (int viewpoint : {1, 3}) {
            SCOPED_TRACE(projection * 10 + viewpoint);
            items("RadioGroup2")->button(projection)->click();
            items("RadioGroup3")->button(viewpoint)->click();
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            const QPoint away(5 + projection, 5 + viewpoint);
            pointerTo(away);
            ASSERT_EQ(interaction().cursor(), away);
            key(Qt::Key_PageUp);
            EXPECT_EQ(interaction().cursor(), toPointer(pointOnScreen(15)));
            key(Qt::Key_PageUp, Qt::NoModifier, 3);
            EXPECT_EQ(interaction().cursor(), toPointer(pointOnScreen(12)));
        }
}

// Tab from the last control and Shift+Tab from the first both bring the
// crosshair at once, before any other key, in the next tick's frame. Its
// look: black lines with a white rim outside them, and the frame exactly
// round the pick region (4 logical pixels square, centred where a press
// goes), whose inside still shows the scene. Checked pixel for pixel at whole
// ratios, where the pointer lies on a pixel border.
TEST_F(ViewKeys, TabOrShiftTabShowsTheCrosshairAtOnceFramingThePickRegion)
{
    TForm1& f = form();
    struct Case {
        const char* what;
        QWidget* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Tab from the last control", items("RadioGroup3")->checkedButton(), Qt::Key_Tab, {}},
        {"Shift+Tab from the first control", items("RadioGroup1")->checkedButton(), Qt::Key_Backtab,
         Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No example: the pale background all round the cursor.
        resetScene();
        ASSERT_TRUE(activate());
        c.from->setFocus(Qt::TabFocusReason);
        pointerTo(centreOfView() + QPoint(0, 60));
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const QSize client = frames().clientPixels();
        const std::vector<GLubyte> without = ReadViewPixels(GL_BACK, client);
        f.Timer1Timer();
        const long shown = frames().framesShown();

        key(c.key, c.modifiers);
        ASSERT_TRUE(view()->hasFocus());
        EXPECT_TRUE(interaction().cursorShown());
        f.Timer1Timer();
        EXPECT_EQ(frames().framesShown(), shown + 1) << "the tick after the key shows nothing new";
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const std::vector<GLubyte> with = ReadViewPixels(GL_BACK, client);
        EXPECT_FALSE(with == without) << "no crosshair drawn";

        const double ratio = view()->devicePixelRatioF();
        if (ratio != std::round(ratio))
            continue;
        // Pixels by their place from the press's point, in device pixels,
        // window coordinates: pixel (dx, dy) covers [dx, dx + 1) x [dy, dy + 1).
        const int line = int(ratio), half = 2 * int(ratio), reach = 7 * int(ratio);
        const QPoint at = interaction().cursor() * int(ratio);
        const int cx = at.x(), cy = client.height() - at.y();
        const auto pixel = [&](const std::vector<GLubyte>& rgb, int dx, int dy) {
            const size_t i = (size_t(cy + dy) * client.width() + size_t(cx + dx)) * 3;
            return std::array<GLubyte, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
        };
        const auto within = [](int dx, int dy, int from, int to) {
            return dx >= from && dx < to && dy >= from && dy < to;
        };
        const std::array<GLubyte, 3> black{0, 0, 0}, white{255, 255, 255};
        int wrong = 0;
        for (int dy = -half - 2 * line; dy < half + 2 * line; ++dy)
            for (int dx = -half - 2 * line; dx < half + 2 * line; ++dx) {
                const auto p = pixel(with, dx, dy);
                std::string what;
                if (within(dx, dy, -half, half)) {
                    if (p != pixel(without, dx, dy))
                        what = "the pick region does not show the scene";
                } else if (within(dx, dy, -half - line, half + line)) {
                    if (p != black)
                        what = "the frame is not black";
                } else if (std::abs(dx) > line && std::abs(dy) > line) {
                    // The rim, but where an arm leaves the frame.
                    if (p != white)
                        what = "the rim is not white";
                }
                if (!what.empty() && ++wrong <= 5)
                    ADD_FAILURE() << what << " at " << dx << "," << dy << ": " << int(p[0]) << ","
                                  << int(p[1]) << "," << int(p[2]);
            }
        EXPECT_EQ(wrong, 0);
        // Each arm: a black line `line` wide from the frame outwards, a white
        // rim on both of its sides, and the scene beyond the rim.
        for (int d = half + 2 * line; d < reach; ++d) {
            SCOPED_TRACE(d);
            for (const auto& [across, along] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                // Along the arm's axis, outwards, d pixels beyond the
                // pointer's pixel border.
                const int ax = across > 0 ? d : across < 0 ? -d - 1 : 0;
                const int ay = along > 0 ? d : along < 0 ? -d - 1 : 0;
                std::string cut;
                for (int o = -2 * line; o < 2 * line; ++o) {
                    const auto p = along ? pixel(with, ax + o, ay) : pixel(with, ax, ay + o);
                    const auto bare =
                        along ? pixel(without, ax + o, ay) : pixel(without, ax, ay + o);
                    cut += p == black ? 'B' : p == white ? 'W' : p == bare ? '.' : '?';
                }
                // The line on the pointer's column or row, to its right or
                // above where an odd width cannot be centred.
                std::string expected;
                const int first = -(line / 2);
                for (int o = -2 * line; o < 2 * line; ++o)
                    expected += o >= first && o < first + line      ? 'B'
                        : o >= first - line && o < first + 2 * line ? 'W'
                                                                    : '.';
                EXPECT_EQ(cut, expected) << (along ? "up/down" : "left/right");
            }
        }
    }
}

TEST_F(ViewKeys, NoFrameShowsTheCursorWithoutTheKeyboardAndNoPassSeesIt)
{
    TForm1& f = form();
    struct Case {
        const char* what;
        QAction* item;
    };
    const Case cases[] = {{"no example", nullptr},
                          {"10.1", lessonItem(Example::Picking)},
                          {"10.2", lessonItem(Example::NurbsCurves)},
                          {"10.3", lessonItem(Example::Feedback)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetScene();
        if (c.item)
            c.item->trigger();
        ASSERT_TRUE(activate());
        items("RadioGroup1")->checkedButton()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const QSize client = frames().clientPixels();
        const std::vector<GLubyte> without = ReadViewPixels(GL_BACK, client);
        const QString listing = part<ListingMemo>("FBText")->toPlainText();

        // A click gives the view the keyboard, but shows no cursor.
        // Below the middle, clear of every control at every scale.
        const QPoint empty = centreOfView() + QPoint(0, 60);
        reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, empty); });
        ASSERT_TRUE(QTest::qWaitFor([] { return view()->hasFocus(); }, 3000));
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(ReadViewPixels(GL_BACK, client) == without) << "after a click";

        // The keys show it, and only around itself.
        ASSERT_TRUE(tabIntoView());
        key(Qt::Key_Left);
        ASSERT_TRUE(interaction().cursorShown());
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const std::vector<GLubyte> with = ReadViewPixels(GL_BACK, client);
        EXPECT_EQ(part<ListingMemo>("FBText")->toPlainText(), listing)
            << "the feedback pass saw the cursor";
        const double ratio = view()->devicePixelRatioF();
        const QPointF at = QPointF(interaction().cursor()) * ratio;
        const QPoint centre(int(std::lround(at.x())), client.height() - int(std::lround(at.y())));
        const int reach = int(std::ceil(9 * ratio));
        QRect changed;
        for (int y = 0; y < client.height(); ++y)
            for (int x = 0; x < client.width(); ++x) {
                const size_t i = (size_t(y) * client.width() + x) * 3;
                if (std::memcmp(&with[i], &without[i], 3) != 0)
                    changed |= QRect(x, y, 1, 1);
            }
        EXPECT_FALSE(changed.isEmpty()) << "no cursor drawn";
        EXPECT_TRUE(
            QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach)).contains(changed))
            << "drawn at " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
            << changed.height() << ", the cursor is at " << centre.x() << "," << centre.y();
        // Black and white both, so that it shows on every colour.
        EXPECT_TRUE(anyPixelNear(centre.x(), centre.y(), reach,
                                 [](const auto& p) { return isColour(p, 0, 0, 0, 10); }));
        EXPECT_TRUE(anyPixelNear(centre.x(), centre.y(), reach,
                                 [](const auto& p) { return isColour(p, 255, 255, 255, 10); }));
        // Nor does the selection pass at the cursor.
        EXPECT_EQ(pickAt({at.x(), client.height() - at.y()}).count, 0);

        // The next tick shows a move, and nothing but a change draws.
        f.Timer1Timer();
        const long shown = frames().framesShown();
        key(Qt::Key_Up, Qt::ShiftModifier);
        f.Timer1Timer();
        EXPECT_EQ(frames().framesShown(), shown + 1);
        f.Timer1Timer();
        EXPECT_EQ(frames().framesShown(), shown + 1);

        // Another window takes the keyboard, as the hit report's box does:
        // the view keeps its place in its window but lacks the focus.
        {
            QWidget other;
            other.setGeometry(10, 10, 100, 60);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            ASSERT_FALSE(view()->hasFocus());
            ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
            EXPECT_TRUE(ReadViewPixels(GL_BACK, client) == without) << "in another window";
        }
        ASSERT_TRUE(activate());
        ASSERT_TRUE(QTest::qWaitFor([] { return view()->hasFocus(); }, 3000));
        ASSERT_TRUE(interaction().cursorShown()) << "the cursor is back with the keyboard";
        f.Timer1Timer();

        // Tab away: the frame is the one without the cursor again, and the
        // pointer moving over the view draws nothing.
        key(Qt::Key_Tab);
        ASSERT_FALSE(view()->hasFocus());
        f.Timer1Timer();
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(ReadViewPixels(GL_BACK, client) == without) << "after Tab";
        const long beforeMove = frames().framesShown();
        pointerTo(empty + QPoint(30, 0));
        f.Timer1Timer();
        EXPECT_EQ(frames().framesShown(), beforeMove);
    }
}
