// The read-only memo that lists example 10.3's feedback buffer, refilled ten
// times a second while the figure turns.
//
// It is Qt's plain text box, so the user gets what a memo gives: selection by
// mouse and keyboard, Ctrl+A, Ctrl+C and a context menu to copy, the keyboard
// focus by click and Tab, scrolling by wheel and keys, and a text object that
// screen readers read. Laid out and painted whole on every refill it cost
// some 0.9 million instructions a frame, a seventh of the frame. A refill
// here lays out and paints only the lines whose text changed, four of eleven
// while the figure turns, in a font left unshaped (ListingFont): half a
// million instructions a frame more than a box that drew its own text from
// cached character images, which offered none of the above.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class ListingMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListingMemo(QWidget* parent = nullptr);

    // The font the window gives the listing: Courier New at 11 pixels, at
    // which a vertex's line fits the box's width. Ctrl+plus, Ctrl+minus,
    // Ctrl+0 and Ctrl+wheel zoom it from there (app/TextZoom.h).
    static QFont ListingFont();

    // Shows `lines`, one paragraph each. The same lines again cost nothing;
    // a changed line is replaced on its own, so only its rows are laid out
    // and repainted. The scroll position stays where it is as far as the new
    // lines reach; a selection that a changed line cut through ends there.
    //
    // Refills say nothing to a screen reader: ten a second while the figure
    // turns, they would pull its focus into the box and hold up its speech.
    // What the lines hold is read where the caret goes.
    void setLines(const QStringList& lines);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Taken by the keyboard, the box starts reading at its first line.
    void focusInEvent(QFocusEvent* event) override;

private:
    QStringList m_lines;
};
