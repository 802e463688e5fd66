// The main window's side of the explanation panel: F1, the panel's showing
// and hiding, and its text made anew when what it explains changes. What it
// explains is kept whether it is shown or not (a press, a drag: their
// buffers and arguments); the text is worked out only while it is shown.
#include "app/MainWindow.h"

#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "logic/Explanation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>

void TForm1::buildExplanationKey()
{
    // An action of the window, not of the menu bar: the bar keeps exactly its
    // items, and F1 works wherever the keyboard is in the program, in the
    // panel as well.
    Erklaerung1 = new QAction(QStringLiteral("Erklärung"), this);
    Erklaerung1->setObjectName(QStringLiteral("Erklaerung1"));
    Erklaerung1->setShortcut(QKeySequence(Qt::Key_F1));
    Erklaerung1->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Erklaerung1);
    connect(Erklaerung1, &QAction::triggered, this, &TForm1::Erklaerung1Click);
}

void TForm1::makeExplanation()
{
    Erklaerung = new ExplanationPanel(this);
    resizeDocks(
        {Erklaerung},
        {Erklaerung->widthFor(ExplanationPanel::WidestCall, ExplanationPanel::LargestShare)},
        Qt::Horizontal);
    connect(Erklaerung, &ExplanationPanel::shownChanged, this, [this](bool shown) {
        if (shown) {
            // Shown anew, it starts at the top of what it explains.
            m_explainedLesson.reset();
            explain();
        }
    });
}

void TForm1::Erklaerung1Click()
{
    if (!Erklaerung)
        makeExplanation();
    const bool keyboardInIt = Erklaerung->isAncestorOf(QApplication::focusWidget());
    if (!Erklaerung->isVisible())
        Erklaerung->showAndFocus();
    else if (keyboardInIt)
        Erklaerung->hideAndGiveBack();
    else
        // In view already: F1 elsewhere takes the reader there; over the
        // hit report's box it stays in view with what it explains.
        Erklaerung->showAndFocus();
}

ExplanationPanel* TForm1::Explaining() const
{
    return Erklaerung && Erklaerung->isVisible() ? Erklaerung : nullptr;
}

void TForm1::explain()
{
    ExplanationPanel* panel = Explaining();
    if (!panel)
        return;
    ++m_explanationsMade;
    const Example lesson = m_model.ExampleCase;
    const QStringList lines =
        ExplanationText(lessonCard(), m_model, recordOf(lesson), m_locale).split(QLatin1Char('\n'));
    if (m_explainedLesson == lesson) {
        panel->Text->setLines(lines);
        return;
    }
    m_explainedLesson = lesson;
    panel->Text->showFromTop(lines);
}

void TForm1::dropExplanation()
{
    if (Erklaerung)
        Erklaerung->disconnect(this);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // "Ende", the close button and the system menu all close the main
    // window; a floating panel goes with it.
    if (Erklaerung)
        Erklaerung->hide();
    QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The docked panel takes its width from the view, and its edge can be
    // dragged: the controls follow the view as they follow the window.
    if (watched == View && event->type() == QEvent::Resize)
        followOuterSize();
    return QMainWindow::eventFilter(watched, event);
}
