#include "app/ListingMemo.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

namespace {

// QPlainTextDocumentLayout takes a change as running from its first
// character over as many characters as were removed and added together.
// Replacing the 41 characters of one line with 41 others thus seems to reach
// into the lines below, and the layout then repaints the whole box. In the
// document as it is after the change, only the characters added are new:
// told so, the layout lays out the one paragraph, and repaints just it when
// its height stayed.
class ParagraphLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const int reach = std::max(charsAdded, charsRemoved > 0 ? 1 : 0);
        // A paragraph's layout keeps its shaped glyphs, so that painting it
        // again, as beside a changed neighbour, does not shape it again.
        const QTextBlock last = document()->findBlock(std::max(from, from + reach - 1));
        for (QTextBlock block = document()->findBlock(from); block.isValid();
             block = block.next()) {
            block.layout()->setCacheEnabled(true);
            if (block == last)
                break;
        }
        QPlainTextDocumentLayout::documentChanged(from, 0, reach);
    }
};

} // namespace

QFont ListingMemo::ListingFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::Monospace);
    // The listing is digits and Latin letters in a font without kerning or
    // ligatures: shaping them gives the same glyphs at the same places, and
    // skipping it takes a third off what a refill costs. Scripts that need
    // shaping are shaped all the same.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ListingMemo::ListingMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only text is selectable by mouse only, unless told otherwise.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // At blanks first; a word wider than the box breaks rather than running
    // out of sight.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The bars stay hidden; the wheel and the keys still scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Every refill would otherwise pile up on the undo stack for the whole run.
    setUndoRedoEnabled(false);
    document()->setDocumentLayout(new ParagraphLayout(document()));
}

void ListingMemo::paintEvent(QPaintEvent* event)
{
    // QPlainTextEdit paints every paragraph that meets the bounding rectangle
    // of the part to repaint: two changed lines far apart would repaint all
    // the lines between them.
    const QRegion region = event->region();
    if (region.rectCount() <= 1) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    for (const QRect& rect : region) {
        QPaintEvent part(rect);
        QPlainTextEdit::paintEvent(&part);
    }
}

void ListingMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        // Once the screen reader has heard of the focus: a caret move before
        // it would reach the screen reader first, which then takes the box
        // for focused unannounced. A click puts the caret where it clicks;
        // back from a menu or another window it stays where it was.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                moveCursor(QTextCursor::Start);
        });
        break;
    default: break;
    }
}

void ListingMemo::setLines(const QStringList& lines)
{
    if (lines == m_lines)
        return;
    QTextDocument* doc = document();
    // The document's signals carry a refill to the screen reader as text
    // changes and caret moves. The layout hears of each change directly
    // from the document, so that the box still lays out and repaints just
    // what changed.
    const QSignalBlocker quiet(doc);
    // One edit per changed paragraph, not one edit around all of them: the
    // layout then lays out and repaints that paragraph alone, while a change
    // that spans several paragraphs has it lay out the span and repaint the
    // whole box.
    const qsizetype common = std::min(lines.size(), m_lines.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (lines[i] == m_lines[i])
            continue;
        const QTextBlock block = doc->findBlockByNumber(int(i));
        QTextCursor cursor(block);
        // Outside an edit block every move of the cursor lays its paragraph
        // out to learn the cursor's x, a layout that the change throws away.
        cursor.beginEditBlock();
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[i]);
        cursor.endEditBlock();
    }
    if (lines.size() > m_lines.size()) {
        // The document always has a paragraph; with no lines it is empty and
        // takes the first new line.
        QString tail;
        for (qsizetype i = m_lines.size(); i < lines.size(); ++i) {
            if (i > 0)
                tail += QLatin1Char('\n');
            tail += lines[i];
        }
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(tail);
    } else if (lines.size() < m_lines.size()) {
        QTextCursor cursor(doc);
        if (!lines.isEmpty()) {
            cursor.setPosition(doc->findBlockByNumber(int(lines.size()) - 1).position());
            cursor.movePosition(QTextCursor::EndOfBlock);
        }
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    m_lines = lines;
}
