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
#include <gtest/gtest.h>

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

TEST(Controls, MovementBoxPausesAndTheTimerPaintsAtSpeed)
{
    resetScene();
    TForm1& f = form();
    f.RadioGroup1Items->button(1)->click();
    f.SpinEdit1->setValue(3);
    f.FormPaint();  // speed is read by the paint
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
