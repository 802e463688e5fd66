#include "app/ExplanationBox.h"

#include "app/TextZoom.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Continuation rows start this many characters past the line's own indent.
constexpr int kHangingIndent = 4;

int leadingBlanks(const QString& line)
{
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

ExplanationBox::ExplanationBox(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("ErklaerungText"));
    setReadOnly(true);
    setAcceptRichText(false);
    // Read-only still lets the keyboard move, select and copy, as a screen
    // reader's user needs.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setTabChangesFocus(true);
    // Every refill would otherwise pile up on the undo stack.
    setUndoRedoEnabled(false);
    setAccessibleName(QStringLiteral("Erklärung"));
    setAccessibleDescription(
        QStringLiteral("Die OpenGL-Aufrufe des gezeigten Beispiels mit ihren Werten"));
    // The buffers' words and the calls line up in columns; the size is the
    // desktop's, which a user with low vision will have set larger.
    m_zoom = new TextZoom(this, QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void ExplanationBox::setLines(const QStringList& wanted)
{
    // The document always holds one paragraph at least.
    const QStringList lines = wanted.isEmpty() ? QStringList{QString()} : wanted;
    if (lines == m_lines)
        return;
    ++m_refills;
    if (m_lines.isEmpty()) {
        setPlainText(lines.join(QLatin1Char('\n')));
        m_lines = lines;
        indentParagraphs(0, int(lines.size()));
        return;
    }
    // The lines the old and the new text share at their start and their end
    // stay as they are, with any selection in them; only those between are
    // replaced, one paragraph each.
    const qsizetype oldCount = m_lines.size(), newCount = lines.size();
    qsizetype head = 0;
    while (head < std::min(oldCount, newCount) && lines[head] == m_lines[head])
        ++head;
    qsizetype tail = 0;
    while (tail < std::min(oldCount, newCount) - head &&
           lines[newCount - 1 - tail] == m_lines[oldCount - 1 - tail])
        ++tail;
    const int from = int(head);
    const int oldChanged = int(oldCount - head - tail), newChanged = int(newCount - head - tail);

    QTextDocument* doc = document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const int common = std::min(oldChanged, newChanged);
    for (int i = 0; i < common; ++i) {
        const QTextBlock block = doc->findBlockByNumber(from + i);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines[from + i]);
    }
    std::optional<std::pair<int, int>> keptSelection;
    if (newChanged > oldChanged) {
        const int at = from + common;
        if (at < doc->blockCount()) {
            // Before the paragraph that follows them, so that a selection
            // ending at the end of the paragraph before does not take them in.
            cursor.setPosition(doc->findBlockByNumber(at).position());
            for (int i = common; i < newChanged; ++i) {
                cursor.insertText(lines[from + i]);
                cursor.insertBlock();
            }
        } else {
            // At the end of the text: after its last paragraph. A selection
            // ending there would take them in; it keeps its own end.
            // Positions, not a cursor: the document moves every cursor.
            const int anchor = textCursor().anchor(), position = textCursor().position();
            cursor.movePosition(QTextCursor::End);
            const int end = cursor.position();
            for (int i = common; i < newChanged; ++i) {
                cursor.insertBlock();
                cursor.insertText(lines[from + i]);
            }
            if (anchor != position && std::max(anchor, position) == end)
                keptSelection = {anchor, position};
        }
    } else if (oldChanged > newChanged) {
        const int first = from + common, last = from + oldChanged - 1;
        const QTextBlock lastBlock = doc->findBlockByNumber(last);
        if (first > 0) {
            // From the end of the paragraph before to the end of the last.
            cursor.setPosition(doc->findBlockByNumber(first - 1).position());
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.setPosition(lastBlock.position() + lastBlock.length() - 1,
                               QTextCursor::KeepAnchor);
        } else {
            // From the start to the start of the paragraph after the last,
            // which the shared tail guarantees.
            cursor.setPosition(0);
            cursor.setPosition(lastBlock.next().position(), QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    if (keptSelection) {
        QTextCursor kept(doc);
        kept.setPosition(keptSelection->first);
        kept.setPosition(keptSelection->second, QTextCursor::KeepAnchor);
        setTextCursor(kept);
    }
    m_lines = lines;
    indentParagraphs(from, newChanged);
}

void ExplanationBox::showFromTop(const QStringList& lines)
{
    setLines(lines);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void ExplanationBox::indentParagraphs(int first, int count)
{
    const qreal blank = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    QTextCursor cursor(document());
    QTextBlock block = document()->findBlockByNumber(first);
    for (int i = 0; i < count && block.isValid(); ++i, block = block.next()) {
        const qreal indent = blank * (leadingBlanks(block.text()) + kHangingIndent);
        QTextBlockFormat format = block.blockFormat();
        if (qFuzzyCompare(format.leftMargin(), indent) &&
            qFuzzyCompare(format.textIndent(), -indent))
            continue;
        format.setLeftMargin(indent);
        format.setTextIndent(-indent);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

void ExplanationBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit leaveRequested();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ExplanationBox::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // A zoom changes the width of a blank, and with it every indent.
    if (event->type() == QEvent::FontChange)
        indentParagraphs(0, document()->blockCount());
}
