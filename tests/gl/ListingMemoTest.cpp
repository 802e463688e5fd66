// The memo of example 10.3: what a refill repaints, how lines come and go,
// and what a user gets from it: scrolling, wrapping, selection and copy, the
// keyboard focus, and a text object for screen readers.
#include "gl/Support.h"

#include "app/ListingMemo.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<ListingMemo> makeMemo(QSize size = {329, 177})
{
    auto memo = std::make_unique<ListingMemo>();
    memo->setFont(ListingMemo::ListingFont());
    memo->resize(size);
    memo->show();
    pump(50);
    return memo;
}

const QStringList kListing = {
    QString(),
    QStringLiteral("Passthrough: 1,00"),
    QStringLiteral("Dreieck - 3 Vertices, xyz- und RGBA-Werte):"),
    QStringLiteral("  652,38 502,55 0,47 1,00 0,00 0,00 1,00 "),
    QStringLiteral("  718,12 502,55 0,47 1,00 0,00 0,00 1,00 "),
    QStringLiteral("  718,12 568,30 0,47 1,00 0,00 0,00 1,00 "),
    QString(),
    QStringLiteral("Passthrough: 2,00"),
    QStringLiteral("Linie - 2 Vertices, xyz- und RGBA-Werte):"),
    QStringLiteral("  640,00 512,00 0,50 0,00 0,00 1,00 1,00 "),
    QStringLiteral("  574,25 577,75 0,50 0,00 0,00 1,00 1,00 "),
};

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// What the box's text area is asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* target) : m_target(target) { target->installEventFilter(this); }
    ~PaintRecorder() override { m_target->removeEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }

private:
    QWidget* m_target;
};

// Pumps until the recorder has seen a paint after `paintsBefore`, or a
// second has gone. On Wayland Qt paints when the compositor asks for the next
// frame, which on a loaded machine comes later than on X11; a change painted
// together with the next one would be measured as one.
void waitForPaint(const PaintRecorder& recorder, int paintsBefore)
{
    QElapsedTimer waited;
    waited.start();
    do
        pump(10);
    while (recorder.paints == paintsBefore && waited.elapsed() < 1000);
    pump(10);
}

// The row of a line in the text area, the full width of the area.
QRect rowOf(ListingMemo& memo, int line)
{
    const QRect cursor = memo.cursorRect(QTextCursor(memo.document()->findBlockByNumber(line)));
    return {0, cursor.top(), memo.viewport()->width(), cursor.height()};
}

int firstVisibleLine(ListingMemo& memo)
{
    return memo.cursorForPosition(QPoint(4, 4)).blockNumber();
}

void wheel(ListingMemo& memo, int notches)
{
    const QPointF at = memo.viewport()->rect().center();
    QWheelEvent event(at, memo.viewport()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &event);
    pump(20);
}

} // namespace

TEST(ListingMemo, TheSameLinesPaintNothingAndAChangedLineOnlyItsRow)
{
    auto memo = makeMemo();
    memo->setLines(kListing);
    pump(20);
    ASSERT_EQ(memo->toPlainText(), kListing.join('\n'));
    PaintRecorder recorder(memo->viewport());

    memo->setLines(QStringList(kListing));
    pump(20);
    EXPECT_EQ(recorder.paints, 0) << "the same lines again";

    // Qt repaints a pixel beyond the changed row, no more.
    QStringList turned = kListing;
    turned[4] = QStringLiteral("  719,03 501,90");
    memo->setLines(turned);
    waitForPaint(recorder, recorder.paints);
    EXPECT_EQ(memo->toPlainText(), turned.join('\n'));
    EXPECT_TRUE(recorder.painted.contains(rowOf(*memo, 4)));
    EXPECT_TRUE(rowOf(*memo, 4).adjusted(-1, -1, 1, 1).contains(recorder.painted.boundingRect()))
        << "painted " << recorder.painted.boundingRect().top() << ".."
        << recorder.painted.boundingRect().bottom();

    // Two lines apart: the rows between them are not painted.
    recorder.painted = QRegion();
    turned[3] = QStringLiteral("  1,00 2,00");
    turned[9] = QStringLiteral("  3,00 4,00");
    memo->setLines(turned);
    waitForPaint(recorder, recorder.paints);
    EXPECT_TRUE(recorder.painted.contains(rowOf(*memo, 3)));
    EXPECT_TRUE(recorder.painted.contains(rowOf(*memo, 9)));
    for (int line : {5, 6, 7})
        EXPECT_FALSE(recorder.painted.intersects(rowOf(*memo, line).adjusted(0, 1, 0, -1))) << line;
}

TEST(ListingMemo, LinesComeAndGoAtTheEnd)
{
    auto memo = makeMemo();
    const QStringList steps[] = {
        kListing,
        // A press away from the figures leaves four lines.
        {QString(), QStringLiteral("Passthrough: 1,00"), QString(),
         QStringLiteral("Passthrough: 2,00")},
        kListing,
        {},
        {QString()},
        {QStringLiteral("a"), QString(), QStringLiteral("c")},
        {QStringLiteral("a")},
        {QString(), QString(), QString()},
    };
    for (const QStringList& lines : steps) {
        SCOPED_TRACE(lines.join('|').toStdString());
        memo->setLines(lines);
        EXPECT_EQ(memo->toPlainText(), lines.join('\n'));
        EXPECT_EQ(memo->document()->blockCount(), std::max<qsizetype>(1, lines.size()));
    }
}

TEST(ListingMemo, WrapsAtBlanksAndShowsNoScrollBars)
{
    auto memo = makeMemo({160, 120});
    const QString wide = QStringLiteral("Dreieck - 3 Vertices, xyz- und RGBA-Werte):");
    const QString word = QString(60, QLatin1Char('7'));
    memo->setLines({QStringLiteral("a"), wide, word, QStringLiteral("b")});
    pump(20);
    const QTextLayout* layout = memo->document()->findBlockByNumber(1).layout();
    ASSERT_GT(layout->lineCount(), 1);
    for (int i = 1; i < layout->lineCount(); ++i)
        EXPECT_EQ(wide.at(layout->lineAt(i).textStart() - 1), QLatin1Char(' ')) << i;
    // A word wider than the box breaks where it must, so nothing is cut off.
    const QTextLayout* long_ = memo->document()->findBlockByNumber(2).layout();
    ASSERT_GT(long_->lineCount(), 1);
    for (int i = 0; i < long_->lineCount(); ++i)
        EXPECT_LE(long_->lineAt(i).naturalTextWidth(), memo->viewport()->width()) << i;

    memo->setLines(numbered(40));
    pump(20);
    EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
}

TEST(ListingMemo, WheelAndKeysScroll)
{
    auto memo = makeMemo();
    memo->setLines(numbered(40));
    pump(20);
    ASSERT_EQ(firstVisibleLine(*memo), 0);
    wheel(*memo, -2);
    const int wheeled = firstVisibleLine(*memo);
    EXPECT_GT(wheeled, 0);
    wheel(*memo, 100);
    EXPECT_EQ(firstVisibleLine(*memo), 0);

    QTest::keyClick(memo.get(), Qt::Key_PageDown);
    pump(20);
    EXPECT_GT(firstVisibleLine(*memo), 0);
    QTest::keyClick(memo.get(), Qt::Key_End, Qt::ControlModifier);
    pump(20);
    EXPECT_TRUE(memo->viewport()->rect().contains(rowOf(*memo, 39)));
    QTest::keyClick(memo.get(), Qt::Key_Home, Qt::ControlModifier);
    pump(20);
    EXPECT_EQ(firstVisibleLine(*memo), 0);
}

TEST(ListingMemo, ARefillKeepsTheScrollPositionAndTheBoxUsable)
{
    auto memo = makeMemo();
    QStringList lines = numbered(40);
    memo->setLines(lines);
    pump(20);
    wheel(*memo, -3);
    const int first = firstVisibleLine(*memo);
    ASSERT_GT(first, 0);

    // Lines 20 and 21 selected; line 25 changes, then line 21.
    QTextCursor selection(memo->document()->findBlockByNumber(20));
    selection.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);
    ASSERT_EQ(memo->textCursor().selectedText(), QStringLiteral("line 20\u2029line 21"));
    lines[25] = QStringLiteral("turned");
    memo->setLines(lines);
    pump(20);
    EXPECT_EQ(firstVisibleLine(*memo), first);
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("line 20\u2029line 21"));

    lines[21] = QStringLiteral("turned too");
    memo->setLines(lines);
    pump(20);
    EXPECT_EQ(firstVisibleLine(*memo), first);
    EXPECT_EQ(memo->toPlainText(), lines.join('\n'));
    // Whatever became of the selection, the box still selects and copies.
    QTest::keyClick(memo.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join('\n'));

    // Fewer lines than the scroll position reaches: the box shows the end.
    memo->setLines(numbered(3));
    pump(20);
    EXPECT_EQ(firstVisibleLine(*memo), 0);
    EXPECT_EQ(memo->toPlainText(), numbered(3).join('\n'));
}

TEST(ListingMemo, MouseKeysAndContextMenuCopyWithLineBreaks)
{
    auto memo = makeMemo();
    memo->setLines(kListing);
    pump(20);
    QClipboard* clipboard = QGuiApplication::clipboard();

    // By mouse, from the start of line 1 to the end of line 2.
    clipboard->clear();
    const QRect from = rowOf(*memo, 1), to = rowOf(*memo, 2);
    QTest::mousePress(memo->viewport(), Qt::LeftButton, {}, QPoint(2, from.center().y()));
    QTest::mouseMove(memo->viewport(), QPoint(to.right() - 2, to.center().y()));
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, {},
                        QPoint(to.right() - 2, to.center().y()));
    QTest::keyClick(memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), kListing[1] + '\n' + kListing[2]);

    // By keyboard, the whole listing.
    clipboard->clear();
    QTest::keyClick(memo.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), kListing.join('\n'));

    // Line 3 with Shift and the arrow keys, from its start.
    clipboard->clear();
    QTextCursor start(memo->document()->findBlockByNumber(3));
    memo->setTextCursor(start);
    QTest::keyClick(memo.get(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), kListing[3]);

    // The context menu's copy entry.
    clipboard->clear();
    QTest::keyClick(memo.get(), Qt::Key_A, Qt::ControlModifier);
    const QPoint at = memo->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo->viewport(), &event);
    pump(50);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Qt names the entries of its standard menus after their icons.
    auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    menu->close();
    pump(20);
    EXPECT_EQ(clipboard->text(), kListing.join('\n'));
}

// The box as it lies in the window: filled by the frames of 10.3, hidden by
// any other, in the keyboard's way through the controls, and read out.
TEST(ListingMemo, TheWindowsBoxShowsTheListingOfTheFrame)
{
    ListingMemo& box = showListing();
    ASSERT_TRUE(box.isVisible());
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.document()->blockCount(), 11);
    EXPECT_TRUE(box.toPlainText().startsWith(QStringLiteral("\nPassthrough: 1")));
    resetScene();
    form().FormPaint();
    EXPECT_FALSE(box.isVisible());
}

TEST(ListingMemo, ScreenReadersReadTheListingAsText)
{
    ListingMemo& box = showListing();
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->role(), QAccessible::EditableText);
    EXPECT_TRUE(memo->state().readOnly);
    QAccessibleTextInterface* text = memo->textInterface();
    ASSERT_NE(text, nullptr);
    const QString read = text->text(0, text->characterCount());
    EXPECT_EQ(read, box.toPlainText());
    EXPECT_EQ(read.split('\n').size(), 11);

    // It is in the window's tree, under the view, not only reachable by name.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(::view());
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->indexOfChild(memo), 0);
    EXPECT_EQ(memo->parent(), view);
    // A frame without the example hides the box again.
    resetScene();
    form().FormPaint();
}

namespace {

// Where the keyboard goes from `start` on, `count` Tabs long.
std::vector<QWidget*> tabWalk(QWidget* start, int count)
{
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited{form().focusWidget()};
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(form().focusWidget(), Qt::Key_Tab);
        visited.push_back(form().focusWidget());
    }
    return visited;
}

std::string names(const std::vector<QWidget*>& widgets)
{
    std::string text;
    for (QWidget* w : widgets)
        text += (w ? w->objectName().isEmpty() ? w->metaObject()->className()
                                               : w->objectName().toStdString()
                   : std::string("-")) +
            " ";
    return text;
}

} // namespace

TEST(ListingMemo, TabReachesEveryControlInOrder)
{
    TForm1& f = form();
    QWidget* first = items("RadioGroup1")->checkedButton();
    const std::vector<QWidget*> controls = {first,
                                            items("RadioGroup2")->checkedButton(),
                                            part<QSpinBox>("SpinEdit1"),
                                            part<QCheckBox>("CheckBox1"),
                                            part<QCheckBox>("CheckBox2"),
                                            part<QSpinBox>("Wert1"),
                                            part<QSpinBox>("Wert2"),
                                            part<QSpinBox>("Wert3"),
                                            items("RadioGroup3")->checkedButton()};
    struct Case {
        Example example;
        std::vector<QWidget*> after;
    };
    const Case cases[] = {
        {Example::Feedback, {part<ListingMemo>("FBText")}},
        {Example::NurbsCurves, {part<QLineEdit>("Edit1"), part<QLineEdit>("Edit2")}},
        {Example::Picking, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.example));
        resetScene();
        model().ExampleCase = c.example;
        f.FormPaint();
        std::vector<QWidget*> expected = controls;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        // The view last, then round to the first control again.
        expected.push_back(view());
        expected.push_back(first);
        const auto visited = tabWalk(first, int(expected.size()) - 1);
        EXPECT_EQ(visited, expected) << names(visited);
        // And back again.
        std::vector<QWidget*> back{form().focusWidget()};
        for (size_t i = 1; i < expected.size(); ++i) {
            QTest::keyClick(form().focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.push_back(form().focusWidget());
        }
        EXPECT_EQ(back, std::vector<QWidget*>(expected.rbegin(), expected.rend())) << names(back);
    }
    // Another item selected is the group's stop from then on.
    resetScene();
    items("RadioGroup3")->button(2)->click();
    const auto visited = tabWalk(part<QSpinBox>("Wert3"), 1);
    EXPECT_EQ(visited.back(), items("RadioGroup3")->button(2)) << names(visited);
    // A click puts the keyboard into the box as well.
    showListing();
    first->setFocus();
    QTest::mouseClick(part<ListingMemo>("FBText")->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.focusWidget(), part<ListingMemo>("FBText"));
    first->setFocus();
    // A frame without the example hides the box again.
    resetScene();
    form().FormPaint();
}

TEST(ListingMemo, SelectAllAndCopyPutTheListingOnTheClipboardAcrossRefills)
{
    TForm1& f = form();
    ListingMemo& memo = showListing();
    items("RadioGroup3")->checkedButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(f.focusWidget(), &memo);
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    const QString before = memo.toPlainText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
    EXPECT_EQ(before.split('\n').size(), 11);

    // The figure turns under the selection; the box goes on working.
    part<QSpinBox>("Wert1")->setValue(3);
    f.FormPaint();
    const QString after = memo.toPlainText();
    ASSERT_NE(after, before);
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), after);
    items("RadioGroup1")->checkedButton()->setFocus();
    // A frame without the example hides the box again.
    resetScene();
    form().FormPaint();
}
