#include "app/ExplanationWindow.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

ExplanationWindow::ExplanationWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("Erklaerung"));
    setWindowTitle(QStringLiteral("Erklärung – Projekt QUELVORN"));
    // A window of its own: the main window's keys and mouse go on working
    // while it is open.
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_QuitOnClose, false);

    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("ErklaerungText"));
    Text->setReadOnly(true);
    // Read-only still lets the keyboard move, select and copy, as a screen
    // reader's user needs.
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The buffers' words and the calls line up in columns.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    Text->setFont(font);
    Text->setAccessibleName(QStringLiteral("Erklärung"));
    Text->setAccessibleDescription(
        QStringLiteral("Die OpenGL-Aufrufe des gezeigten Beispiels mit ihren Werten"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    setFocusProxy(Text);
    resize(600, 520);
}

void ExplanationWindow::setExplanation(const QString& text)
{
    if (text == Text->toPlainText())
        return;
    // Keep the reader's place as far as the new text reaches.
    const int scrolled = Text->verticalScrollBar()->value();
    Text->setPlainText(text);
    Text->verticalScrollBar()->setValue(scrolled);
    ++m_refills;
}

void ExplanationWindow::placeBesideMainWindow()
{
    QScreen* home = m_mainWindow->screen();
    QScreen* other = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s != home) {
            other = s;
            break;
        }
    if (other) {
        const QRect area = other->availableGeometry();
        setGeometry(area.adjusted(area.width() / 4, 40, -40, -40));
        return;
    }
    const QRect area = home ? home->availableGeometry() : m_mainWindow->geometry();
    // The main window fills its screen, and the scenes fill the middle half
    // of its width; its controls keep to the corners. The right quarter,
    // between the readouts at the top and the groups at the bottom, hides
    // least of what the lesson shows.
    const int width = std::max(320, area.width() / 4 - 24);
    const int height = std::max(240, area.height() - 150 - 360);
    setGeometry(area.right() - width - 24, area.top() + 150, width, height);
}

void ExplanationWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's own hiding and showing (a minimised desktop) is
    // no closing.
    if (!event->spontaneous() && onOpenChanged)
        onOpenChanged(true);
}

void ExplanationWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && onOpenChanged)
        onOpenChanged(false);
}
