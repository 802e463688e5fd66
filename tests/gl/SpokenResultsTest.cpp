// The spoken results held against what they stand for: a press by keyboard
// that takes up no point against the records of the pass it ran and Edit1,
// the note of a refilled listing against the listing's lines, a carried
// point against Edit2, and the pace of a carry against its interval. Heard
// where Qt hands its accessibility events on, so run under
// tests/with_a11y_bus.sh; skipped elsewhere.
#include "gl/Support.h"

#include "app/Announce.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the screen reader was given to say, and when (ms from the start of
// listening).
struct Utterance {
    qint64 at;
    QString text;
};
std::vector<Utterance>* g_said = nullptr;
QElapsedTimer g_clock;

void hear(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        g_said->push_back(
            {g_clock.elapsed(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
#else
    if (event->type() == QAccessible::ObjectShow)
        if (QAccessibleInterface* iface = event->accessibleInterface();
            iface && iface->role() == QAccessible::Notification)
            g_said->push_back({g_clock.elapsed(), iface->text(QAccessible::Name)});
#endif
}

class Listening {
public:
    Listening() : m_before(QAccessible::installUpdateHandler(hear))
    {
        g_said = &said;
        g_clock.start();
    }
    ~Listening()
    {
        QAccessible::installUpdateHandler(m_before);
        g_said = nullptr;
    }
    std::vector<Utterance> said;

private:
    QAccessible::UpdateHandler m_before;
};

void key(Qt::Key k, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(form().windowHandle(), k);
}

// "x -7,00 y 2,00" and Edit2's "x=-7,00     y=2,00" as their two numbers.
QStringList twoNumbers(const QString& text)
{
    static const QRegularExpression xy(QStringLiteral("x[ =]\\s*(\\S+)\\s+y[ =]\\s*(\\S+)"));
    const auto m = xy.match(text);
    return m.hasMatch() ? QStringList{m.captured(1), m.captured(2)} : QStringList{};
}

class SpokenResults : public ScreenReaderTest {
protected:
    void TearDown() override
    {
        ScreenReaderTest::TearDown();
        resetScene();
    }
};

} // namespace

// Space where no point lies says what the pass there hit, by the name that
// Edit1 shows, or that it hit nothing, with Edit1 left as it was.
TEST_F(SpokenResults, APressOnNoPointSaysWhatItsPassHit)
{
    struct Case {
        const char* what;
        // The crosshair's place, as a window point (device pixels, y up).
        std::function<QPointF()> at;
    };
    const Case cases[] = {
        {"the control polygon between points 4 and 5",
         [] { return (pointOnScreen(4) + pointOnScreen(5)) / 2; }},
        {"the empty top left corner",
         [] { return QPointF(30, lastFrame().Viewport[3] - 30 * view()->devicePixelRatioF()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showCurves();
        ASSERT_TRUE(tabIntoView());
        const QPointF window = c.at();
        if (QWindow* native = view()->windowHandle())
            QTest::mouseMove(native, toPointer(window));
        else
            QTest::mouseMove(view(), toPointer(window));
        pump(20);
        ASSERT_EQ(interaction().cursor(), toPointer(window));
        // The pass the press runs, at the crosshair's device pixels.
        const QPoint cursor = toPointer(window);
        const double ratio = view()->devicePixelRatioF();
        const Hits hits =
            pickAt(QPointF(cursor.x() * ratio, lastFrame().Viewport[3] - cursor.y() * ratio));
        part<QLineEdit>("Edit1")->setText(QStringLiteral("  as before"));
        key(Qt::Key_Space);
        ASSERT_FALSE(interaction().carrying());
        const QString said = LastAnnounced(view());
        if (hits.names.empty()) {
            EXPECT_EQ(hits.count, 0);
            EXPECT_EQ(said, QStringLiteral("kein Treffer"));
            EXPECT_EQ(part<QLineEdit>("Edit1")->text(), QStringLiteral("  as before"));
            continue;
        }
        ASSERT_FALSE(IsControlPoint(hits.names.front()));
        static const QRegularExpression named(
            QStringLiteral("\\bName (\\d+), kein Kontrollpunkt$"));
        const auto m = named.match(said);
        ASSERT_TRUE(m.hasMatch()) << said.toStdString();
        EXPECT_EQ(m.captured(1).toUInt(), hits.names.front());
        EXPECT_EQ(part<QLineEdit>("Edit1")->text().trimmed(),
                  QStringLiteral("TrefferNr = %1").arg(hits.names.front()));
    }
}

// The note that the listing was filled anew names the change as the
// control shows it and counts the lines the listing shows after it.
TEST_F(SpokenResults, TheRefillNoteCountsTheListingsLinesAndNamesTheChange)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<QString()> named;
    };
    const Case cases[] = {
        {"Value1", [] { part<QSpinBox>("Wert1")->setValue(4); },
         [] { return QStringLiteral("Value1 = %1").arg(part<QSpinBox>("Wert1")->value()); }},
        {"Value1 negative", [] { part<QSpinBox>("Wert1")->setValue(-13); },
         [] { return QStringLiteral("Value1 = %1").arg(part<QSpinBox>("Wert1")->value()); }},
        {"perspective", [] { items("RadioGroup2")->button(0)->click(); },
         [] { return items("RadioGroup2")->button(0)->text(); }},
        {"viewpoint", [] { items("RadioGroup3")->button(2)->click(); },
         [] { return items("RadioGroup3")->button(2)->text(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showListing();
        Listening listening;
        c.change();
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        const qsizetype lines =
            part<ListingMemo>("FBText")->toPlainText().split(QLatin1Char('\n')).size();
        ASSERT_EQ(listening.said.size(), 1u);
        static const QRegularExpression note(
            QStringLiteral("^(.*): Feedback-Puffer neu gefüllt, (\\d+) Zeilen$"));
        const auto m = note.match(listening.said.front().text);
        ASSERT_TRUE(m.hasMatch()) << listening.said.front().text.toStdString();
        EXPECT_EQ(m.captured(1), c.named());
        EXPECT_EQ(m.captured(2).toLongLong(), lines);
        // The frames after it, with nothing changed, say nothing.
        ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(listening.said.size(), 1u);
    }
}

// A carry by the arrow keys over a second is said as it goes, no oftener
// than once an interval, and where it stopped, as Edit2 shows it.
TEST_F(SpokenResults, ACarryIsSaidOnceAnIntervalAndEndsWhereEdit2Says)
{
    showCurves();
    ASSERT_TRUE(tabIntoView());
    key(Qt::Key_PageDown, 2);
    key(Qt::Key_Space);
    ASSERT_TRUE(interaction().carrying());
    Listening listening;
    constexpr int Steps = 24, StepMs = 50;
    for (int i = 0; i < Steps; ++i) {
        key(i % 3 == 2 ? Qt::Key_Up : Qt::Key_Right);
        QTest::qWait(StepMs);
    }
    const qint64 stopped = g_clock.elapsed();
    QTest::qWait(3 * CarrySpeechIntervalMs);
    const std::vector<Utterance> said = listening.said;
    ASSERT_FALSE(said.empty());
    for (std::size_t k = 1; k < said.size(); ++k)
        EXPECT_GE(said[k].at - said[k - 1].at, CarrySpeechIntervalMs * 9 / 10)
            << "said " << said[k - 1].text.toStdString() << " and then "
            << said[k].text.toStdString() << " " << said[k].at - said[k - 1].at << " ms apart";
    // Said from the first step on, and on while it went, not only at its
    // ends: the run took over three intervals.
    ASSERT_GT(stopped, 3 * CarrySpeechIntervalMs);
    EXPECT_LT(said.front().at, CarrySpeechIntervalMs);
    const auto during =
        std::count_if(said.begin(), said.end(), [&](const Utterance& u) { return u.at < stopped; });
    EXPECT_GE(during, 3);
    // The last word is where the point rests, the numbers Edit2 shows.
    const QString rests = part<QLineEdit>("Edit2")->text();
    EXPECT_EQ(twoNumbers(said.back().text), twoNumbers(rests))
        << said.back().text.toStdString() << " against " << rests.toStdString();
    EXPECT_FALSE(twoNumbers(rests).isEmpty());
    key(Qt::Key_Escape);
}

// With a screen reader listening, Qt's bridge holds each key until the
// reader has seen it and then hands a copy, not spontaneous, to the widget
// that had the keyboard. Alt let go on the view takes the menu bar, and the
// late copies of its press and release leave the bar with the keyboard.
TEST_F(SpokenResults, AltTakesTheMenuBarThoughTheReaderHandsItsKeysBackLate)
{
    resetScene();
    lessonItem(Example::Picking)->trigger();
    ASSERT_TRUE(tabIntoView());
    const QMenuBar* bar = part<QMenuBar>("MainMenu1");
    for (int walk = 0; walk < 3; ++walk) {
        SCOPED_TRACE(walk);
        QWidget* had = QApplication::focusWidget();
        ASSERT_EQ(had, view());
        QTest::keyPress(had, Qt::Key_Alt);
        QTest::keyRelease(had, Qt::Key_Alt);
        ASSERT_NE(bar->activeAction(), nullptr) << "Alt did not take the bar";
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent copy(type, Qt::Key_Alt,
                           type == QEvent::KeyPress ? Qt::AltModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(had, &copy);
        }
        pump(20);
        EXPECT_NE(bar->activeAction(), nullptr) << "the copies let go of the bar";
        EXPECT_TRUE(bar->hasFocus());
        // Escape gives the keyboard back to the view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        pump(20);
        EXPECT_TRUE(view()->hasFocus());
    }
}
