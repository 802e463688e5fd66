// The explanation "Erklärung – Projekt QUELVORN": a panel on the main
// window's right edge that explains the lesson shown, its calls with the
// values they really got (logic/Explanation), while the lesson goes on
// beside it. F1 shows it and gives it the keyboard; F1 in it, Escape or its
// close button hide it and give the keyboard back. Undocked it is a tool
// window of the main window: the window system keeps it above the main
// window, which a press on a solid, a menu or the hit report raises.
//
// Hidden, it costs nothing: the main window makes it on the first F1 and
// feeds it only while it is shown.
#pragma once

#include <QDockWidget>
#include <QPointer>

class ExplanationBox;
class LessonArguments;
class QMainWindow;

class ExplanationPanel : public QDockWidget {
    Q_OBJECT
public:
    // Docks itself on the right edge of `mainWindow`, hidden.
    explicit ExplanationPanel(QMainWindow* mainWindow);

    // Above the text, the arguments of the lesson shown that a student may
    // change; the keyboard goes from them to the text.
    LessonArguments* Arguments = nullptr;
    // The read-only text: selectable, copyable, zoomable, read by screen
    // readers.
    ExplanationBox* Text = nullptr;

    // Shows the panel and gives it the keyboard, remembering where the
    // keyboard was; while a modal box (the hit report) has the keyboard, the
    // panel is only shown.
    void showAndFocus();
    // Hides it; the keyboard goes back where it was when the panel took it.
    void hideAndGiveBack();

    // The widest call of the lessons' explanations, in characters: at a
    // fixed-width font of the usual 9 points on a 1920 × 1080 screen the
    // panel is this wide, and each call fits on a row of its own. It is set
    // at the first F1; the user may drag it wider or narrower.
    static constexpr int WidestCall = 96;
    // Of the window's width the docked panel takes at most this share, so
    // that the view keeps room for its controls on a small screen; narrower,
    // calls wrap between their arguments.
    static constexpr double LargestShare = 0.42;

    // The width that fits `columns` characters of the text's font, the
    // frame and the scroll bar, at most `share` of the window's width.
    int widthFor(int columns, double share) const;

signals:
    // Shown or hidden, by any way.
    void shownChanged(bool shown);

protected:
    // Its close button hides it as F1 does, giving the keyboard back; so
    // does Escape in any of its controls.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMainWindow* m_mainWindow;
    QPointer<QWidget> m_keyboardWasAt;
};
