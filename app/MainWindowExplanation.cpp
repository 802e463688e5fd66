// The main window's side of the explanation window: F1, the window's opening
// and closing, and its text made anew when what it explains changes. While it
// is closed none of this runs beyond a null test.
#include "app/MainWindow.h"

#include "app/ExplanationWindow.h"
#include "logic/Explanation.h"

#include <QAction>
#include <QCloseEvent>

void TForm1::buildExplanationKey()
{
    // An action of the window, not of the menu bar: the bar keeps exactly its
    // items, and F1 works wherever the keyboard is in the program, in the
    // explanation window as well.
    Erklaerung1 = new QAction(QStringLiteral("Erklärung"), this);
    Erklaerung1->setObjectName(QStringLiteral("Erklaerung1"));
    Erklaerung1->setShortcut(QKeySequence(Qt::Key_F1));
    Erklaerung1->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Erklaerung1);
    connect(Erklaerung1, &QAction::triggered, this, &TForm1::Erklaerung1Click);
}

void TForm1::Erklaerung1Click()
{
    if (!Erklaerung) {
        Erklaerung = new ExplanationWindow(this);
        Erklaerung->placeBesideMainWindow();
        Erklaerung->onOpenChanged = [this](bool open) {
            // What it saw belongs to that opening; the next one starts afresh.
            m_explained = {};
            if (open)
                explain();
        };
    }
    if (Erklaerung->isVisible())
        Erklaerung->close();
    else
        Erklaerung->show();
}

ExplanationWindow* TForm1::Explaining() const
{
    return Erklaerung && Erklaerung->isVisible() ? Erklaerung : nullptr;
}

void TForm1::explain()
{
    ExplanationWindow* window = Explaining();
    if (!window)
        return;
    ++m_explanationsMade;
    window->setExplanation(ExplanationText(lessonCard(), m_model, m_explained, m_locale));
}

void TForm1::dropExplanation()
{
    if (Erklaerung)
        Erklaerung->onOpenChanged = {};
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // "Ende", the close button and the system menu all close the main
    // window; the explanation goes with it.
    if (Erklaerung)
        Erklaerung->close();
    QMainWindow::closeEvent(event);
}
