// The controls drive the window's model through their real signals; the timer paints.
#include "gl/Support.h"

#include "logic/Layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Controls, RadioGroupsReactOnlyToAChange)
{
    resetScene();
    // Clicking the item already selected raises nothing.
    model().PerspectiveOn = false;
    QTest::mouseClick(items("RadioGroup2")->button(1), Qt::LeftButton);
    EXPECT_FALSE(model().PerspectiveOn);
    QTest::mouseClick(items("RadioGroup2")->button(0), Qt::LeftButton);
    EXPECT_TRUE(model().PerspectiveOn);
    model().PerspectiveOn = false;
    QTest::mouseClick(items("RadioGroup2")->button(0), Qt::LeftButton);
    EXPECT_FALSE(model().PerspectiveOn) << "a click on the selected item is no change";

    QTest::mouseClick(items("RadioGroup1")->button(2), Qt::LeftButton);
    EXPECT_TRUE(model().RotationChosen);
    EXPECT_EQ(model().RotAxis[1], 1.0f);
    QTest::mouseClick(items("RadioGroup3")->button(2), Qt::LeftButton);
    EXPECT_EQ(model().Eye[1], 10.0f);
    resetScene();
}

// The program starts with the parallel projection, and the projection group
// says so: one click on "Perspektivprojektion" switches at once.
TEST(Controls, TheProjectionGroupShowsTheProjectionInUseFromTheStart)
{
    const StartState& start = atStart();
    EXPECT_FALSE(start.perspectiveOn);
    EXPECT_EQ(start.projectionItem, 1);
    QAbstractButton* shown = items("RadioGroup2")->button(start.projectionItem);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text().toStdString(), "Parallelprojektion");

    // The group and the state as the window came up, then the user's click.
    resetScene();
    shown->setChecked(true);
    model().PerspectiveOn = start.perspectiveOn;
    QTest::mouseClick(items("RadioGroup2")->button(0), Qt::LeftButton);
    EXPECT_TRUE(model().PerspectiveOn);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    EXPECT_EQ(m[11], -1.0) << "the frame's projection is a perspective one";
    resetScene();
}

// What the user reads on an item is what the scene does: each item's caption
// with the axis, projection or eye point choosing it gives.
TEST(Controls, EachRadioItemDoesWhatItsCaptionSays)
{
    using Vec3 = std::array<float, 3>;
    const auto vec = [](const float v[3]) { return Vec3{v[0], v[1], v[2]}; };
    struct Case {
        QButtonGroup* group;
        int item;
        const char* caption;
        std::function<void()> expect;
    };
    const auto turnsAbout = [vec](Vec3 axis) {
        return [vec, axis] {
            EXPECT_EQ(model().RotationChosen, (axis != Vec3{0, 0, 0}));
            EXPECT_EQ(vec(model().RotAxis), axis);
        };
    };
    const auto projects = [](bool perspective) {
        return [perspective] { EXPECT_EQ(model().PerspectiveOn, perspective); };
    };
    const auto looksFrom = [vec](Vec3 eye) {
        return [vec, eye] { EXPECT_EQ(vec(model().Eye), eye); };
    };
    const std::vector<Case> cases = {
        {items("RadioGroup1"), 0, "keine Bewegung", turnsAbout({0, 0, 0})},
        {items("RadioGroup1"), 1, "Bewegung, x-Achse", turnsAbout({1, 0, 0})},
        {items("RadioGroup1"), 2, "Bewegung, y-Achse", turnsAbout({0, 1, 0})},
        {items("RadioGroup1"), 3, "Bewegung, z-Achse", turnsAbout({0, 0, 1})},
        {items("RadioGroup1"), 4, "Bewegung, alle Achsen", turnsAbout({1, 1, 1})},
        {items("RadioGroup2"), 0, "Perspektivprojektion", projects(true)},
        {items("RadioGroup2"), 1, "Parallelprojektion", projects(false)},
        {items("RadioGroup3"), 0, "Blick von vorn", looksFrom({0, 0, 30})},
        {items("RadioGroup3"), 1, "Blick von vorn, rechts", looksFrom({10, 0, 30})},
        {items("RadioGroup3"), 2, "Blick von vorn, oben", looksFrom({0, 10, 30})},
        {items("RadioGroup3"), 3, "Blick von vorn, rechts, oben", looksFrom({10, 10, 30})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        resetScene();
        // Every item of the group has its row.
        const auto rows = std::count_if(cases.begin(), cases.end(),
                                        [&c](const Case& other) { return other.group == c.group; });
        ASSERT_EQ(c.group->buttons().size(), rows);
        QAbstractButton* item = c.group->button(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.caption));
        // Another item first, so that the click is a change; then a state that
        // no item of the group gives, so that the click has to write all of it.
        c.group->button(c.item == 0 ? 1 : 0)->click();
        if (c.group == items("RadioGroup1")) {
            model().RotationChosen = c.item == 0;
            model().RotAxis[0] = model().RotAxis[1] = model().RotAxis[2] = 0.5f;
        } else if (c.group == items("RadioGroup2")) {
            model().PerspectiveOn = c.item != 0;
        } else {
            model().Eye[0] = model().Eye[1] = model().Eye[2] = -1.0f;
        }
        QTest::mouseClick(item, Qt::LeftButton);
        ASSERT_TRUE(item->isChecked());
        c.expect();
    }
    resetScene();
}

TEST(Controls, MovementBoxPausesAndTheTimerPaintsAtSpeed)
{
    resetScene();
    TForm1& f = form();
    items("RadioGroup1")->button(1)->click();
    part<QSpinBox>("SpinEdit1")->setValue(3);
    f.FormPaint(); // speed is read by the paint
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(model().Angle, 6.0f);
    EXPECT_EQ(part<QTimer>("Timer1")->interval(), 100);

    QTest::mouseClick(part<QCheckBox>("CheckBox2"), Qt::LeftButton);
    EXPECT_FALSE(model().MovementOn);
    f.Timer1Timer();
    EXPECT_EQ(model().Angle, 6.0f);
    QTest::mouseClick(part<QCheckBox>("CheckBox2"), Qt::LeftButton);
    EXPECT_TRUE(model().MovementOn);
    f.Timer1Timer();
    EXPECT_EQ(model().Angle, 9.0f);

    // Text that is no number reads as 0 and stops the movement.
    part<QSpinBox>("SpinEdit1")->findChild<QLineEdit*>()->setText("-");
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(model().Speed, 0);
    EXPECT_EQ(model().Angle, 12.0f) << "the tick before the paint still used 3";
    resetScene();
}

TEST(Controls, OpeningAPullDownZeroesTheValueFields)
{
    resetScene();
    for (QMenu* menu : {lessonPullDown(Example::Picking), lessonPullDown(Example::NurbsCurves),
                        lessonPullDown(Example::Feedback)}) {
        SCOPED_TRACE(menu->title().toStdString());
        part<QSpinBox>("Wert1")->setValue(5);
        part<QSpinBox>("Wert2")->setValue(-6);
        part<QSpinBox>("Wert3")->setValue(7);
        QTimer::singleShot(50, menu, &QMenu::close);
        menu->exec(QPoint(10, 10));
        EXPECT_EQ(part<QSpinBox>("Wert1")->text(), "0");
        EXPECT_EQ(part<QSpinBox>("Wert2")->text(), "0");
        EXPECT_EQ(part<QSpinBox>("Wert3")->text(), "0");
    }
}

TEST(Controls, MenuItemsChooseTheExample)
{
    resetScene();
    TForm1& f = form();
    lessonItem(Example::Feedback)->trigger();
    EXPECT_EQ(model().ExampleCase, Example::Feedback);
    lessonItem(Example::NurbsCurves)->trigger();
    EXPECT_EQ(model().ExampleCase, Example::NurbsCurves);
    lessonItem(Example::Picking)->trigger();
    EXPECT_EQ(model().ExampleCase, Example::Picking);
    part<QAction>("Fall51bis")->trigger();
    f.Fall1Click(part<QAction>("Ende1"));
    EXPECT_EQ(model().ExampleCase, Example::Picking);
    resetScene();
}

// Each row of the lesson table is one lesson throughout: its own item under
// its own pull-down, found by the names its card gives, chooses it, and the
// view's description names its number. A row added by copying another and
// changing only some of it fails here.
TEST(Controls, EachLessonOfTheTableHasItsOwnMenuItem)
{
    resetScene();
    std::vector<Example> seen;
    for (const Lesson& lesson : AllLessons()) {
        const LessonCard& card = lesson.card;
        SCOPED_TRACE(card.number);
        EXPECT_NE(card.example, Example::None);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), card.example), 0);
        seen.push_back(card.example);
        EXPECT_EQ(LessonOf(card.example), &lesson);

        const auto* menu =
            part<QMenuBar>("MainMenu1")->findChild<QMenu*>(QString::fromUtf8(card.pullDownName));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(
            menu->title().startsWith(QStringLiteral("Beispiel ") + QString::fromUtf8(card.number)));
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* item = menu->actions().front();
        EXPECT_EQ(item->objectName(), QString::fromUtf8(card.itemName));
        EXPECT_TRUE(
            item->text().startsWith(QStringLiteral("Beispiel ") + QString::fromUtf8(card.number)));
        item->trigger();
        EXPECT_EQ(model().ExampleCase, card.example);
        EXPECT_TRUE(view()->accessibleDescription().startsWith(
            QStringLiteral("Beispiel %1, ").arg(QString::fromUtf8(card.number))));
    }
    EXPECT_EQ(LessonOf(Example::None), nullptr);
    resetScene();
}

namespace {

// Makes the window's outer size `outer` (frame, title bar and menu bar
// included), or maximises it when `outer` is empty, and waits until the
// window system has made it so: back to `maximised` when that is known. A
// compositor may pass through other sizes on the way, and a test after this
// one must not find the window still changing.
bool windowTo(QSize outer, QSize maximised = {})
{
    TForm1& f = form();
    if (outer.isEmpty()) {
        f.ShowMaximisedOnWorkArea();
    } else {
        showNormalWindow();
        f.resize(outer - (f.frameGeometry().size() - f.size()));
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        pump(20);
        if (outer.isEmpty() ? f.isMaximized() && view()->width() > 1000 &&
                    (maximised.isEmpty() || f.frameGeometry().size() == maximised)
                            : f.frameGeometry().size() == outer)
            return true;
    }
    return false;
}

} // namespace

// Whatever size the window takes after the start, the controls lie where the
// start would have put them in a window of that outer size: all inside the
// window, the lowest ending 70 px above its outer bottom, the right column 25
// px inside its outer right edge; and the view, the frame, the pick region
// and a drag all work in the new client area.
TEST(WindowSize, ControlsViewAndPickingFollowTheWindow)
{
    TForm1& f = form();
    const QSize maximised = f.isMaximized() ? f.frameGeometry().size() : QSize();
    const QSize sizes[] = {{1024, 768}, {1200, 700}, {}};
    for (const QSize asked : sizes) {
        SCOPED_TRACE(asked.isEmpty()
                         ? std::string("maximised")
                         : std::to_string(asked.width()) + "x" + std::to_string(asked.height()));
        ASSERT_TRUE(windowTo(asked, maximised))
            << "the window took " << f.frameGeometry().width() << "x" << f.frameGeometry().height();
        const QSize outer = f.frameGeometry().size();
        const int W = outer.width(), H = outer.height();
        const ControlLayout l = LayoutForOuterSize(W, H);
        for (const auto& [widget, rect] : controlPlaces(l)) {
            SCOPED_TRACE(widget->objectName().toStdString());
            EXPECT_EQ(widget->geometry(), rect);
            EXPECT_TRUE(view()->rect().contains(widget->geometry())) << "whole, inside the view";
        }
        EXPECT_EQ(part<QGroupBox>("RadioGroup2")->geometry().bottom() + 1, H - 70);
        EXPECT_EQ(part<QFrame>("Panel2")->geometry().bottom() + 1, H - 70);
        for (QWidget* w : {static_cast<QWidget*>(part<QFrame>("Panel2")),
                           static_cast<QWidget*>(part<QGroupBox>("RadioGroup3")),
                           static_cast<QWidget*>(part<QFrame>("Panel4"))})
            EXPECT_EQ(w->geometry().right() + 1, W - 25) << w->objectName().toStdString();

        // The view fills the client area below the menu bar, and a frame
        // draws all of it.
        EXPECT_EQ(view()->geometry(), f.centralWidget()->geometry());
        EXPECT_EQ(view()->width(), f.width());
        EXPECT_EQ(view()->height(), f.height() - f.menuBar()->height());
        // Lesson 10.2 as showCurves() gives it, in the window as it is now.
        model().ExampleCase = Example::NurbsCurves;
        InitCurveData(model());
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const QSize client = frames().clientPixels();
        EXPECT_EQ(lastFrame().Viewport[2], client.width());
        EXPECT_EQ(lastFrame().Viewport[3], client.height());

        // A press on a control point through the real view picks it, and a
        // drag puts it under the pointer.
        const QPointF point = pointOnScreen(9);
        QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(point));
        EXPECT_EQ(model().PickedPoint, 9u);
        const float target[3] = {-2.0f, 6.0f, 0.0f};
        const QPoint goal = toPointer(project(target));
        QTest::mouseMove(view(), goal);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, goal);
        EXPECT_NEAR(model().EditCtrlPoints[9][0], -2.0f, 0.1f);
        EXPECT_NEAR(model().EditCtrlPoints[9][1], 6.0f, 0.1f);
    }
    // Back as the start left it, to the pixel.
    const QSize work = f.screen()->availableGeometry().size();
    const ControlLayout start = LayoutForOuterSize(work.width(), work.height());
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        EXPECT_EQ(f.frameGeometry().size(), work);
        EXPECT_EQ(part<QGroupBox>("RadioGroup2")->geometry(), start.RadioGroup2);
        EXPECT_EQ(part<QFrame>("Panel2")->geometry(), start.Panel2);
    }
    resetScene();
}
