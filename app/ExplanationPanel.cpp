#include "app/ExplanationPanel.h"

#include "app/ExplanationBox.h"
#include "app/LessonArguments.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

ExplanationPanel::ExplanationPanel(QMainWindow* mainWindow)
    : QDockWidget(QStringLiteral("Erklärung – Projekt QUELVORN"), mainWindow),
      m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Erklaerung"));
    // Either edge of the main window, or a window of its own (a second
    // screen in a lecture); never above or below the view, whose controls
    // hang from its top and bottom edges.
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    Arguments = new LessonArguments(body);
    Arguments->hide();
    Text = new ExplanationBox(body);
    layout->addWidget(Arguments);
    layout->addWidget(Text, 1);
    // As wide at the least whichever lesson's row is shown, or none: the main
    // window keeps its view beside the panel at the panel's smallest, and a
    // panel that widened with a lesson or a changed value would first widen
    // a maximised window past the screen (on Wayland a protocol error).
    body->setMinimumWidth(Arguments->widestRowWidth());
    setWidget(body);
    setFocusProxy(Text);
    connect(Text, &ExplanationBox::leaveRequested, this, &ExplanationPanel::hideAndGiveBack);
    hide();
    mainWindow->addDockWidget(Qt::RightDockWidgetArea, this);
}

void ExplanationPanel::showAndFocus()
{
    if (QWidget* at = QApplication::focusWidget(); at && !isAncestorOf(at))
        m_keyboardWasAt = at;
    show();
    raise();
    // A modal box keeps the keyboard; the panel shows what it explains.
    if (QApplication::activeModalWidget())
        return;
    if (isFloating())
        activateWindow();
    Text->setFocus(Qt::ShortcutFocusReason);
}

void ExplanationPanel::hideAndGiveBack()
{
    const bool hadKeyboard = isAncestorOf(QApplication::focusWidget()) || Text->hasFocus();
    hide();
    if (!hadKeyboard)
        return;
    // A control the lesson shown has hidden or disabled since cannot take it
    // back; the view can.
    QWidget* back = m_keyboardWasAt.data();
    if (!back || !back->isVisible() || !back->isEnabled())
        back = m_mainWindow->centralWidget();
    if (back) {
        back->window()->activateWindow();
        back->setFocus(Qt::OtherFocusReason);
    }
}

int ExplanationPanel::widthFor(int columns, double share) const
{
    const QFontMetricsF metrics(Text->font());
    const double text = metrics.horizontalAdvance(QLatin1Char('0')) * columns;
    const int frame = 2 * Text->frameWidth() + int(2 * Text->document()->documentMargin()) +
        Text->verticalScrollBar()->sizeHint().width() +
        2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    const int wanted = int(std::ceil(text)) + frame;
    return std::min(wanted, int(m_mainWindow->width() * share));
}

void ExplanationPanel::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hideAndGiveBack();
}

void ExplanationPanel::keyPressEvent(QKeyEvent* event)
{
    // A control of the panel that has no use for Escape passes it on here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        hideAndGiveBack();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void ExplanationPanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // The window system's own hiding and showing (a minimised desktop) is
    // no showing by the user.
    if (!event->spontaneous())
        emit shownChanged(true);
}

void ExplanationPanel::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    if (!event->spontaneous())
        emit shownChanged(false);
}
