// The explanation's text: read-only, selectable and copyable, read by screen
// readers, in the desktop's fixed-width font, and zoomable (TextZoom).
//
// A text that changes ten times a second (10.3 while the figure turns) must
// still let a student select and copy: only the lines that changed are
// replaced, so a selection in the others stays, and so does the place the
// reader scrolled to. A line too long for the box wraps between words, which
// in a call are its arguments, never inside a number, and goes on indented
// below its start.
#pragma once

#include <QStringList>
#include <QTextEdit>

class TextZoom;

class ExplanationBox : public QTextEdit {
    Q_OBJECT
public:
    explicit ExplanationBox(QWidget* parent = nullptr);

    // Shows `lines`; only the lines that differ from those shown are
    // replaced, and the same lines again change nothing.
    void setLines(const QStringList& lines);
    // Shows `lines` from the top, the caret at the start, as for a lesson
    // shown anew.
    void showFromTop(const QStringList& lines);
    const QStringList& lines() const { return m_lines; }
    // How often the text was changed.
    long Refills() const { return m_refills; }

    TextZoom* Zoom() const { return m_zoom; }

signals:
    // Escape: the reader is done here.
    void leaveRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Each paragraph's continuation indented past its own leading blanks.
    void indentParagraphs(int first, int count);

    QStringList m_lines;
    long m_refills = 0;
    TextZoom* m_zoom = nullptr;
};
