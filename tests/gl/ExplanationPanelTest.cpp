// The explanation as a lecture tool: a panel docked in the main window that
// stays in view while the lesson is used, explains the last press after the
// fact, zooms for the back row, and keeps a student's selection while 10.3
// turns.
#include "gl/Support.h"

#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/GLView.h"
#include "app/LessonArguments.h"
#include "app/ListingMemo.h"
#include "app/TextZoom.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

QString shown()
{
    return part<ExplanationPanel>("Erklaerung")->Text->toPlainText();
}

// 10.1 turned 45 degrees about y: the cube stands in front of the torus's
// left ring, so a press there hits both, the cube nearest.
QPoint pointerOnTheCube()
{
    model().ExampleCase = Example::Picking;
    model().RotAxis[0] = 0.0f;
    model().RotAxis[1] = 1.0f;
    model().RotAxis[2] = 0.0f;
    model().Angle = 45.0f;
    // Still, so that the press meets the scene the frame showed.
    model().MovementOn = false;
    part<QCheckBox>("CheckBox2")->setChecked(false);
    EXPECT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    const float overlap[3] = {6.0f, 3.0f, 0.0f};
    return toPointer(project(overlap));
}

bool explainsTheCubePress(const QString& text)
{
    return text.contains(QStringLiteral("glRenderMode(GL_RENDER);  → 2")) &&
        text.contains(QStringLiteral("Name 2: Quader")) &&
        text.contains(QStringLiteral("Name 3: Torus"));
}

// The place in `line` where the call it starts with closes: the parenthesis
// that matches its first.
qsizetype callEnd(const QString& line)
{
    int depth = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('('))
            ++depth;
        else if (line[i] == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

bool isCall(const QString& line)
{
    return line.startsWith(QStringLiteral("  gl")) && callEnd(line) > 0;
}

} // namespace

// Only the lines that changed are replaced: the text is always the new one,
// each paragraph goes on indented past its own leading blanks, and a
// selection in a line both share stays.
TEST(ExplanationBox, ReplacesOnlyTheLinesThatChanged)
{
    struct Case {
        const char* what;
        QStringList before, after;
        // A line of `before` that `after` keeps at the same place, to select.
        int kept;
    };
    const QStringList abc{"a", "  b", "c"};
    const Case cases[] = {
        {"one line in the middle", abc, {"a", "  B2", "c"}, 0},
        {"lines added before the first", abc, {"x", "  y", "a", "  b", "c"}, -1},
        {"lines added at the end", abc, {"a", "  b", "c", "    d", "e"}, 0},
        {"lines added after a selected last line", abc, {"a", "  b", "c", "    d", "e"}, 2},
        {"lines added in the middle", abc, {"a", "  b", "n1", "  n2", "c"}, 1},
        {"the first lines removed", abc, {"c"}, -1},
        {"the last lines removed", abc, {"a"}, 0},
        {"middle lines removed", {"a", "b", "c", "d"}, {"a", "d"}, 0},
        {"all replaced", abc, {"p", "q"}, -1},
        {"emptied", abc, {}, -1},
        {"from empty", {}, abc, -1},
        {"the same again", abc, abc, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExplanationBox box;
        box.setLines(c.before);
        QTextCursor selection(box.document());
        if (c.kept >= 0) {
            const QTextBlock block = box.document()->findBlockByNumber(c.kept);
            selection.setPosition(block.position());
            selection.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            box.setTextCursor(selection);
        }
        box.setLines(c.after);
        EXPECT_EQ(box.toPlainText(), c.after.join(QLatin1Char('\n')));
        EXPECT_EQ(box.document()->blockCount(), std::max<qsizetype>(1, c.after.size()));
        const qreal blank = QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char(' '));
        for (QTextBlock block = box.document()->firstBlock(); block.isValid();
             block = block.next()) {
            const QString text = block.text();
            const qsizetype lead =
                text.size() - QString(text).remove(QRegularExpression("^ +")).size();
            EXPECT_NEAR(block.blockFormat().leftMargin(), blank * double(lead + 4), 0.01)
                << text.toStdString();
            EXPECT_NEAR(block.blockFormat().textIndent(), -blank * double(lead + 4), 0.01);
        }
        if (c.kept >= 0) {
            EXPECT_EQ(box.textCursor().selectedText(), c.after[c.kept]);
        }
    }
}

// Docked, the panel is part of the main window: a press, the hit report and a
// radio button leave it in view, and the view beside it keeps every control
// whole and inside and picks what it shows.
TEST(ExplanationPanel, StaysInViewBesideAViewThatKeepsItsControlsAndPicksRight)
{
    resetScene();
    const int fullWidth = view()->width();
    ExplanationPanel* panel = showExplanation(50);
    ASSERT_NE(panel, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (view()->width() >= fullWidth && waited.elapsed() < 2000)
        pump(20);
    ASSERT_LT(view()->width(), fullWidth);
    EXPECT_GE(panel->x(), view()->x() + view()->width());

    const auto controlsInside = [] {
        for (QWidget* control : controlsOverView()) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(view()->rect().contains(control->geometry()))
                << control->geometry().x() << "," << control->geometry().y() << " in "
                << view()->width() << "×" << view()->height();
        }
    };
    controlsInside();

    const QPoint pointer = pointerOnTheCube();
    const auto report = reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); });
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->contains(QStringLiteral("Hits= 2"))) << report->toStdString();
    EXPECT_TRUE(explainsTheCubePress(shown())) << shown().toStdString();
    items("RadioGroup3")->button(1)->click();
    pump(50);
    EXPECT_EQ(explaining(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->visibleRegion().isEmpty());

    // Hidden, the view has the whole width back, and the controls follow.
    panel->hideAndGiveBack();
    waited.restart();
    while (view()->width() < fullWidth && waited.elapsed() < 2000)
        pump(20);
    EXPECT_EQ(view()->width(), fullWidth);
    controlsInside();
    resetScene();
}

// The order of a lecture: press, read the report, then ask why. F1 after the
// press, in the report's box or after a trip to another lesson, explains that
// press, and a lesson shown anew starts at its top.
TEST(ExplanationPanel, ExplainsTheLastPressAfterTheFact)
{
    resetScene();
    ASSERT_EQ(explaining(), nullptr);
    const QPoint pointer = pointerOnTheCube();

    // F1 in the hit report's box shows the press it reports; the box keeps
    // the keyboard.
    bool shownFromTheBox = false;
    QString fromTheBox;
    const auto report = reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); },
                                 [&](QMessageBox* box) {
                                     // As the window system makes a box
                                     // that opens the active window.
                                     box->activateWindow();
                                     pump(50);
                                     QTest::keyClick(box, Qt::Key_F1);
                                     shownFromTheBox = explaining() != nullptr;
                                     if (shownFromTheBox)
                                         fromTheBox = shown();
                                 });
    ASSERT_TRUE(report);
    EXPECT_TRUE(shownFromTheBox);
    EXPECT_TRUE(explainsTheCubePress(fromTheBox)) << fromTheBox.toStdString();
    // Shown already, F1 in the box leaves it in view.
    bool stillShown = false;
    reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); },
             [&](QMessageBox* box) {
                 box->activateWindow();
                 pump(50);
                 QTest::keyClick(box, Qt::Key_F1);
                 stillShown = explaining() != nullptr;
             });
    EXPECT_TRUE(stillShown);
    // The view has its whole width again, as the next tick would draw it.
    hideExplanation();
    ASSERT_EQ(explaining(), nullptr);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    ASSERT_EQ(pointerOnTheCube(), pointer);

    // A press while hidden, then F1.
    reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); });
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_F1);
    pump(50);
    ExplanationPanel* panel = explaining();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(explainsTheCubePress(shown())) << shown().toStdString();

    // Another lesson, then back: the press is still the lesson's last, and
    // the text starts at the lesson's heading.
    panel->Text->moveCursor(QTextCursor::End);
    lessonItem(Example::NurbsCurves)->trigger();
    pump(30);
    EXPECT_FALSE(explainsTheCubePress(shown()));
    EXPECT_EQ(panel->Text->verticalScrollBar()->value(), 0);
    lessonItem(Example::Picking)->trigger();
    pump(30);
    EXPECT_TRUE(explainsTheCubePress(shown())) << shown().toStdString();
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Beispiel 10.1")));
    EXPECT_EQ(panel->Text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(panel->Text->textCursor().position(), 0);
    resetScene();
}

// Ten refills a second while 10.3 turns must not take a student's selection:
// a selection in a line that stays survives two seconds of turning.
TEST(ExplanationPanel, ASelectionSurvivesTheTurningOf103)
{
    showListing();
    TForm1& f = form();
    // Turning about the z axis, the figure's window coordinates change
    // with every tick.
    items("RadioGroup1")->button(3)->click();
    ExplanationPanel* panel = showExplanation(50);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    ExplanationBox* text = panel->Text;
    const QString heading = text->document()->firstBlock().text();
    ASSERT_TRUE(heading.startsWith(QStringLiteral("Beispiel 10.3"))) << heading.toStdString();
    QTextCursor selection(text->document());
    selection.setPosition(0);
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text->setTextCursor(selection);
    ASSERT_EQ(text->textCursor().selectedText(), heading);

    const long refills = text->Refills();
    const QString before = shown();
    ASSERT_TRUE(model().MovementOn);
    QElapsedTimer turning;
    turning.start();
    while (turning.elapsed() < 2000) {
        f.Timer1Timer();
        pump(100);
    }
    // It did turn, and the text did change under the selection.
    EXPECT_GT(text->Refills(), refills + 5);
    EXPECT_NE(shown(), before);
    EXPECT_EQ(text->textCursor().selectedText(), heading);
    resetScene();
}

// Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel zoom the explanation and the
// listing, each on its own, between limits.
TEST(ExplanationPanel, TheExplanationAndTheListingZoom)
{
    ListingMemo& listing = showListing();
    ExplanationPanel* panel = showExplanation(50);
    ASSERT_NE(panel, nullptr);
    struct Box {
        const char* what;
        QAbstractScrollArea* box;
        TextZoom* zoom;
    };
    const Box boxes[] = {
        {"explanation", panel->Text, panel->Text->Zoom()},
        {"listing", &listing, listing.findChild<TextZoom*>()},
    };
    const auto pixels = [](QWidget* w) { return QFontInfo(w->font()).pixelSize(); };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        ASSERT_NE(b.zoom, nullptr);
        QWidget* other = b.box == panel->Text ? static_cast<QWidget*>(&listing) : panel->Text;
        const int otherBefore = pixels(other);
        b.box->setFocus();
        const int base = pixels(b.box);
        QTest::keyClick(b.box, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_GT(pixels(b.box), base);
        EXPECT_EQ(pixels(other), otherBefore);
        QTest::keyClick(b.box, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(b.box, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_LT(pixels(b.box), base);
        QTest::keyClick(b.box, Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(pixels(b.box), base);

        // A notch of the wheel with Ctrl zooms; without Ctrl it scrolls.
        const QPointF at(b.box->viewport()->rect().center());
        QWheelEvent up(at, b.box->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b.box->viewport(), &up);
        EXPECT_GT(pixels(b.box), base);
        const int zoomed = pixels(b.box);
        QWheelEvent plain(at, b.box->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b.box->viewport(), &plain);
        EXPECT_EQ(pixels(b.box), zoomed);

        // The limits hold however often the keys come.
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(b.box, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(b.zoom->percent(), TextZoom::largestPercent());
        EXPECT_GE(pixels(b.box), base * 3);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(b.box, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(b.zoom->percent(), TextZoom::smallestPercent());
        EXPECT_LE(pixels(b.box), (base + 1) / 2 + 1);
        b.zoom->reset();
        EXPECT_EQ(pixels(b.box), base);
    }
    resetScene();
}

// Wide enough for its widest call, each call of every lesson keeps to one
// row; narrower, a call wraps only at a blank between its arguments, never
// inside a number, and goes on indented.
TEST(ExplanationPanel, CallsFitWhenWideAndWrapBetweenArgumentsWhenNarrow)
{
    resetScene();
    ExplanationPanel* panel = showExplanation(50);
    ASSERT_NE(panel, nullptr);
    // The width it asks for on a 1920 × 1080 screen is within its share.
    EXPECT_LE(panel->widthFor(ExplanationPanel::WidestCall, 1.0),
              int(1920 * ExplanationPanel::LargestShare));

    // A press in 10.1, a press and a drag in 10.2, a frame of 10.3: the
    // lessons' texts with every call they make.
    std::vector<QStringList> texts;
    const QPoint pointer = pointerOnTheCube();
    reportOf([&] { QTest::mouseClick(view(), Qt::LeftButton, {}, pointer); });
    texts.push_back(panel->Text->lines());
    showCurves();
    items("RadioGroup2")->button(0)->click();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    QTest::mousePress(view(), Qt::LeftButton, {}, toPointer(pointOnScreen(7)));
    const QPoint to(view()->width() * 2 / 5, view()->height() / 3);
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    texts.push_back(panel->Text->lines());
    lessonItem(Example::Feedback)->trigger();
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    pump(30);
    texts.push_back(panel->Text->lines());

    // A box of its own, in the panel's font, at the panel's widths.
    ExplanationBox box;
    box.setFont(panel->Text->font());
    box.show();
    const auto eachCall = [&box](int width, const QStringList& lines,
                                 const std::function<void(const QString&, QTextLayout*)>& check) {
        box.resize(width, 600);
        box.showFromTop(lines);
        pump(30);
        int calls = 0;
        for (QTextBlock block = box.document()->firstBlock(); block.isValid();
             block = block.next()) {
            if (!isCall(block.text()))
                continue;
            ++calls;
            SCOPED_TRACE(block.text().toStdString());
            check(block.text(), block.layout());
        }
        EXPECT_GT(calls, 3);
    };
    const int dockFrame =
        2 * panel->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, panel);
    const int wide = panel->widthFor(ExplanationPanel::WidestCall, 1.0) - dockFrame;
    for (const QStringList& lines : texts)
        eachCall(wide, lines, [](const QString& line, QTextLayout* layout) {
            EXPECT_EQ(layout->lineForTextPosition(int(callEnd(line))).lineNumber(), 0);
        });

    int wrapped = 0;
    for (const QStringList& lines : texts)
        eachCall(260, lines, [&wrapped](const QString& line, QTextLayout* layout) {
            const QTextLine first = layout->lineAt(0);
            for (int i = 1; i < layout->lineCount(); ++i) {
                const QTextLine row = layout->lineAt(i);
                ++wrapped;
                const int at = row.textStart();
                ASSERT_GT(at, 0);
                EXPECT_EQ(line[at - 1], QLatin1Char(' ')) << "row " << i << " starts at " << at;
                EXPECT_GT(row.x(), first.x() + 2);
            }
        });
    EXPECT_GT(wrapped, 5);
    resetScene();
}

// The arguments of the lesson shown sit above the text, each by its name and
// before it by keyboard. One that is not the book's is marked: in bold, with
// "geändert" beside it and in its description for a screen reader. Its
// button and any lesson chosen from the menu bring the book's values back,
// and Escape in a control hides the panel and gives the keyboard back.
TEST(ExplanationPanel, AnArgumentIsMarkedWhileChangedAndTheBookOrALessonBringsItBack)
{
    resetScene();
    lessonItem(Example::Picking)->trigger();
    pump(30);
    view()->activateWindow();
    view()->setFocus(Qt::OtherFocusReason);
    pump(30);
    QTest::keyClick(view(), Qt::Key_F1);
    pump(50);
    ExplanationPanel* panel = explaining();
    ASSERT_NE(panel, nullptr);
    LessonArguments* arguments = panel->Arguments;
    ASSERT_EQ(QApplication::focusWidget(), panel->Text);
    EXPECT_FALSE(arguments->Tolerance->isVisible());
    EXPECT_FALSE(arguments->FeedbackType->isVisible());
    struct Stop {
        QWidget* control;
        const char* name;
    };
    const Stop backwards[] = {{arguments->PickBook, "Pickbereich auf den Buchwert 4 × 4"},
                              {arguments->PickHeight, "Höhe des Pickbereichs"},
                              {arguments->PickWidth, "Breite des Pickbereichs"}};
    const auto keyboardAt = [](QWidget* control) {
        QWidget* at = QApplication::focusWidget();
        return at == control || control->isAncestorOf(at);
    };
    for (const Stop& stop : backwards) {
        SCOPED_TRACE(stop.name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        pump(10);
        EXPECT_TRUE(keyboardAt(stop.control));
        EXPECT_EQ(stop.control->accessibleName(), QString::fromUtf8(stop.name));
    }
    const auto marked = [&](bool changed) {
        EXPECT_EQ(arguments->pickMarked(), changed);
        EXPECT_EQ(arguments->PickWidth->font().bold(), changed);
        EXPECT_EQ(arguments->PickWidth->accessibleDescription(),
                  changed ? QStringLiteral("geändert; Buchwert 4") : QStringLiteral("Buchwert 4"));
    };
    marked(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(model().PickWidth, 5);
    marked(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump(30);
    EXPECT_EQ(explaining(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view());

    // Shown again, it shows the value; its button brings back the book's.
    showExplanation(50);
    EXPECT_EQ(arguments->PickWidth->value(), 5);
    marked(true);
    arguments->PickBook->click();
    EXPECT_EQ(model().PickWidth, BookPickSide);
    EXPECT_EQ(model().PickHeight, BookPickSide);
    marked(false);

    // Each lesson's argument changed, then a lesson chosen: the next one,
    // and the last one anew.
    arguments->PickHeight->setValue(9);
    lessonItem(Example::NurbsCurves)->trigger();
    pump(30);
    EXPECT_EQ(model().PickHeight, BookPickSide);
    EXPECT_FALSE(arguments->PickHeight->isVisible());
    ASSERT_TRUE(arguments->Tolerance->isVisible());
    arguments->Tolerance->setValue(30);
    EXPECT_TRUE(arguments->toleranceMarked());
    lessonItem(Example::Feedback)->trigger();
    pump(30);
    EXPECT_EQ(model().SamplingTolerance, BookSamplingTolerance);
    ASSERT_TRUE(arguments->FeedbackType->isVisible());
    arguments->FeedbackType->setCurrentIndex(
        arguments->FeedbackType->findData(QVariant::fromValue(GLenum(GL_2D))));
    EXPECT_EQ(model().FeedbackType, GLenum(GL_2D));
    EXPECT_TRUE(arguments->feedbackMarked());
    EXPECT_TRUE(part<ListingMemo>("FBText")->accessibleDescription().contains(
        QStringLiteral("zwei Zahlen")));
    lessonItem(Example::Feedback)->trigger();
    pump(30);
    EXPECT_EQ(model().FeedbackType, BookFeedbackType);
    EXPECT_EQ(arguments->FeedbackType->currentText(), QStringLiteral("GL_3D_COLOR"));
    EXPECT_FALSE(arguments->feedbackMarked());
    EXPECT_TRUE(part<ListingMemo>("FBText")->accessibleDescription().contains(
        QStringLiteral("sieben Zahlen")));
    resetScene();
}
