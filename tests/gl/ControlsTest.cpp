// The controls drive DemoState through their real signals; the timer paints.
#include "gl/Support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

TEST(Controls, RadioGroupsReactOnlyToAChange)
{
    resetScene();
    TForm1& f = form();
    // Clicking the item already selected raises nothing.
    Demo.PerspectiveOn = false;
    QTest::mouseClick(f.RadioGroup2Items->button(1), Qt::LeftButton);
    EXPECT_FALSE(Demo.PerspectiveOn);
    QTest::mouseClick(f.RadioGroup2Items->button(0), Qt::LeftButton);
    EXPECT_TRUE(Demo.PerspectiveOn);
    Demo.PerspectiveOn = false;
    QTest::mouseClick(f.RadioGroup2Items->button(0), Qt::LeftButton);
    EXPECT_FALSE(Demo.PerspectiveOn) << "a click on the selected item is no change";

    QTest::mouseClick(f.RadioGroup1Items->button(2), Qt::LeftButton);
    EXPECT_TRUE(Demo.RotationChosen);
    EXPECT_EQ(Demo.RotAxis[1], 1.0f);
    QTest::mouseClick(f.RadioGroup3Items->button(2), Qt::LeftButton);
    EXPECT_EQ(Demo.Eye[1], 10.0f);
    resetScene();
}

// The program starts with the parallel projection, and the projection group
// says so: one click on "Perspektivprojektion" switches at once.
TEST(Controls, TheProjectionGroupShowsTheProjectionInUseFromTheStart)
{
    TForm1& f = form();
    const StartState& start = atStart();
    EXPECT_FALSE(start.perspectiveOn);
    EXPECT_EQ(start.projectionItem, 1);
    QAbstractButton* shown = f.RadioGroup2Items->button(start.projectionItem);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text().toStdString(), "Parallelprojektion");

    // The group and the state as the window came up, then the user's click.
    resetScene();
    shown->setChecked(true);
    Demo.PerspectiveOn = start.perspectiveOn;
    QTest::mouseClick(f.RadioGroup2Items->button(0), Qt::LeftButton);
    EXPECT_TRUE(Demo.PerspectiveOn);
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
    TForm1& f = form();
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
            EXPECT_EQ(Demo.RotationChosen, (axis != Vec3{0, 0, 0}));
            EXPECT_EQ(vec(Demo.RotAxis), axis);
        };
    };
    const auto projects = [](bool perspective) {
        return [perspective] { EXPECT_EQ(Demo.PerspectiveOn, perspective); };
    };
    const auto looksFrom = [vec](Vec3 eye) {
        return [vec, eye] { EXPECT_EQ(vec(Demo.Eye), eye); };
    };
    const std::vector<Case> cases = {
        {f.RadioGroup1Items, 0, "keine Bewegung", turnsAbout({0, 0, 0})},
        {f.RadioGroup1Items, 1, "Bewegung, x-Achse", turnsAbout({1, 0, 0})},
        {f.RadioGroup1Items, 2, "Bewegung, y-Achse", turnsAbout({0, 1, 0})},
        {f.RadioGroup1Items, 3, "Bewegung, z-Achse", turnsAbout({0, 0, 1})},
        {f.RadioGroup1Items, 4, "Bewegung, alle Achsen", turnsAbout({1, 1, 1})},
        {f.RadioGroup2Items, 0, "Perspektivprojektion", projects(true)},
        {f.RadioGroup2Items, 1, "Parallelprojektion", projects(false)},
        {f.RadioGroup3Items, 0, "Blick von vorn", looksFrom({0, 0, 30})},
        {f.RadioGroup3Items, 1, "Blick von vorn, rechts", looksFrom({10, 0, 30})},
        {f.RadioGroup3Items, 2, "Blick von vorn, oben", looksFrom({0, 10, 30})},
        {f.RadioGroup3Items, 3, "Blick von vorn, rechts, oben", looksFrom({10, 10, 30})},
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
        if (c.group == f.RadioGroup1Items) {
            Demo.RotationChosen = c.item == 0;
            Demo.RotAxis[0] = Demo.RotAxis[1] = Demo.RotAxis[2] = 0.5f;
        } else if (c.group == f.RadioGroup2Items) {
            Demo.PerspectiveOn = c.item != 0;
        } else {
            Demo.Eye[0] = Demo.Eye[1] = Demo.Eye[2] = -1.0f;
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
    f.RadioGroup1Items->button(1)->click();
    f.SpinEdit1->setValue(3);
    f.FormPaint(); // speed is read by the paint
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(Demo.Angle, 6.0f);
    EXPECT_EQ(f.Timer1->interval(), 100);

    QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
    EXPECT_FALSE(Demo.MovementOn);
    f.Timer1Timer();
    EXPECT_EQ(Demo.Angle, 6.0f);
    QTest::mouseClick(f.CheckBox2, Qt::LeftButton);
    EXPECT_TRUE(Demo.MovementOn);
    f.Timer1Timer();
    EXPECT_EQ(Demo.Angle, 9.0f);

    // Text that is no number reads as 0 and stops the movement.
    f.SpinEdit1->findChild<QLineEdit*>()->setText("-");
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(Demo.Speed, 0);
    EXPECT_EQ(Demo.Angle, 12.0f) << "the tick before the paint still used 3";
    resetScene();
}

TEST(Controls, OpeningAPullDownZeroesTheValueFields)
{
    resetScene();
    TForm1& f = form();
    for (QMenu* menu : {f.Fall1bis, f.Fall11bis, f.Fall21bis}) {
        SCOPED_TRACE(menu->title().toStdString());
        f.Wert1->setValue(5);
        f.Wert2->setValue(-6);
        f.Wert3->setValue(7);
        QTimer::singleShot(50, menu, &QMenu::close);
        menu->exec(QPoint(10, 10));
        EXPECT_EQ(f.Wert1->text(), "0");
        EXPECT_EQ(f.Wert2->text(), "0");
        EXPECT_EQ(f.Wert3->text(), "0");
    }
}

TEST(Controls, MenuItemsChooseTheExample)
{
    resetScene();
    TForm1& f = form();
    f.Fall21->trigger();
    EXPECT_EQ(Demo.ExampleCase, Example::Feedback);
    f.Fall11->trigger();
    EXPECT_EQ(Demo.ExampleCase, Example::NurbsCurves);
    f.Fall1->trigger();
    EXPECT_EQ(Demo.ExampleCase, Example::Picking);
    f.Fall51bis->trigger();
    f.Fall1Click(f.Ende1);
    EXPECT_EQ(Demo.ExampleCase, Example::Picking);
    resetScene();
}
