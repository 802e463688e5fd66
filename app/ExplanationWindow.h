// The explanation window "Erklärung – Projekt QUELVORN": a window of its own
// beside the main window (or on a second screen, for a lecture), opened and
// closed by F1, that follows the lesson shown and explains its calls with the
// values they really got (logic/Explanation). Closed, it costs nothing: the
// main window makes it on the first F1 and feeds it only while it is open.
#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

class ExplanationWindow : public QWidget {
    Q_OBJECT
public:
    // A top level of its own that belongs to `mainWindow`: it goes with it.
    explicit ExplanationWindow(QWidget* mainWindow);

    // Shows `text`; the same text again changes nothing, so that a turning
    // scene does not refill, repaint and re-read what stays the same.
    void setExplanation(const QString& text);
    // How often the text was replaced.
    long Refills() const { return m_refills; }

    // Beside the main window: on another screen when there is one, else at
    // the right edge of its screen, between the controls there.
    void placeBesideMainWindow();

    // The read-only text: selectable, copyable, read by screen readers.
    QPlainTextEdit* Text = nullptr;

    // Told when the window opens or closes, by F1, its close button or the
    // main window's end.
    std::function<void(bool open)> onOpenChanged;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* m_mainWindow;
    long m_refills = 0;
};
