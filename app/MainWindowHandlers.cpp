// The handlers: what a press, a move, a release, the timer, a radio group, a
// check box and a menu item do. Each reads its control, calls the logic and
// writes the control back.
#include "app/MainWindow.h"

#include "app/GLBinding.h"
#include "app/ListingMemo.h"
#include "logic/DemoState.h"
#include "logic/Handlers.h"
#include "logic/Readouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

void TForm1::FormMouseDown(QMouseEvent* event)
{
    if (!RC)
        return;
    // In the device pixels of the last frame, which the viewport is in.
    const SelectionResult pass = RunSelectionPass(event->position() * Demo.PixelRatio);
    ++m_selectionPasses;
    if (Demo.ExampleCase == Example::Picking) {
        const QString report =
            HitReportText(pass.hits, pass.buffer.data(), pass.buffer.size(), m_locale);
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), report,
                        QMessageBox::Ok, this);
        box.exec();
    }
    if (Demo.ExampleCase == Example::NurbsCurves) {
        if (const auto text = PickControlPoint(Demo, pass.hits, pass.buffer.data()))
            Edit1->setText(*text);
    }
}

void TForm1::FormMouseMove(QMouseEvent* event)
{
    const QPointF at = event->position() * Demo.PixelRatio;
    if (const auto text = DragTo(Demo, at.x(), at.y(), m_locale))
        Edit2->setText(*text);
}

void TForm1::FormMouseUp(QMouseEvent*)
{
    Demo.Dragging = false;
}

void TForm1::Timer1Timer()
{
    // Setting the interval of a running QTimer restarts it; leave it alone
    // when it already is 100 ms.
    if (Timer1->interval() != 100)
        Timer1->setInterval(100);
    TimerStep(Demo);
    // A frame that would show what is on the screen already is not drawn:
    // at rest the program costs next to nothing.
    if (FrameInputs next = NextFrameInputs(); next != m_shownInputs)
        paintFrame(next);
}

void TForm1::RadioGroup1Click()
{
    RadioGroup1Select(Demo, RadioGroup1Items->checkedId());
}

void TForm1::RadioGroup2Click()
{
    RadioGroup2Select(Demo, RadioGroup2Items->checkedId());
}

void TForm1::RadioGroup3Click()
{
    RadioGroup3Select(Demo, RadioGroup3Items->checkedId());
}

void TForm1::CheckBox1Click()
{
    CheckBox1->setChecked(ToggleAxes(Demo));
}

void TForm1::CheckBox2Click()
{
    ToggleMovement(Demo);
}

void TForm1::Fall1Click(QObject* sender)
{
    if (sender == Fall1)
        ChooseExample(Demo, Example::Picking);
    else if (sender == Fall11)
        ChooseExample(Demo, Example::NurbsCurves);
    else if (sender == Fall21)
        ChooseExample(Demo, Example::Feedback);
}

void TForm1::resetValueFields()
{
    Wert1->setValue(0);
    Wert2->setValue(0);
    Wert3->setValue(0);
}

void TForm1::Fall1bisClick()
{
    resetValueFields();
}

void TForm1::Fall11bisClick()
{
    resetValueFields();
}

void TForm1::Fall21bisClick()
{
    resetValueFields();
}

void TForm1::Ende1Click()
{
    close();
}
