// What reaches a screen reader, watched where Qt hands it on: the spoken
// results of the keys in the view, and the feedback listing, which refills
// ten times a second without a word to the screen reader.
#include "gl/Support.h"

#include "app/Announce.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every accessibility event Qt hands on, instead of the platform's bridge.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString text;
};
std::vector<Heard>* g_heard = nullptr;

void hear(QAccessibleEvent* event)
{
    Heard heard{event->type(), event->object(), QAccessible::NoRole, {}};
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        heard.role = iface->role();
        heard.text = iface->text(QAccessible::Name);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        heard.text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    g_heard->push_back(heard);
}

class Listening {
public:
    Listening() : m_before(QAccessible::installUpdateHandler(hear)) { g_heard = &heard; }
    ~Listening()
    {
        QAccessible::installUpdateHandler(m_before);
        g_heard = nullptr;
    }
    std::vector<Heard> heard;

    // The texts the screen reader was given to say, in order.
    std::vector<QString> spoken() const
    {
        std::vector<QString> texts;
        for (const Heard& h : heard) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (h.type == QAccessible::Announcement)
                texts.push_back(h.text);
#else
            if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
                texts.push_back(h.text);
#endif
        }
        return texts;
    }

private:
    QAccessible::UpdateHandler m_before;
};

bool aboutText(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged: return true;
    default: return false;
    }
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(form().windowHandle(), k, modifiers);
}

class Speech : public ScreenReaderTest { };

QString pointSaid(PointEvent event, int point)
{
    const float* p = model().EditCtrlPoints[point];
    return PointSpoken(event, std::uint32_t(point), p[0], p[1], QLocale::system());
}

} // namespace

TEST_F(Speech, TheListingRefillsWithoutAWordToTheScreenReader)
{
    ListingMemo& box = showListing();
    const QStringList start = box.toPlainText().split(QLatin1Char('\n'));
    ASSERT_GT(start.size(), 5);
    Listening listening;
    QStringList changed = start;
    changed[4] = QStringLiteral("  1,00 2,00 0,50 1,00 0,00 0,00 1,00 ");
    box.setLines(changed);
    box.setLines(changed.mid(0, 3));
    box.setLines(start);
    EXPECT_EQ(box.toPlainText(), start.join(QLatin1Char('\n')));
    for (const Heard& h : listening.heard)
        EXPECT_FALSE(h.object == &box && aboutText(h.type)) << "event " << h.type;
}

TEST_F(Speech, TheKeyboardEntersTheListingAtItsFirstLine)
{
    TForm1& f = form();
    ListingMemo& box = showListing();
    // Where the refills left the caret: after the lines put in.
    ASSERT_GT(box.textCursor().position(), 0);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.windowHandle()));
    box.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&box] { return box.textCursor().position() == 0; }, 2000))
        << "the caret stayed at " << box.textCursor().position();
}

TEST_F(Speech, TheScreenReaderIsGivenTheTextToSay)
{
    Listening listening;
    Announce(view(), QStringLiteral("Kontrollpunkt 3, x 1,00 y 2,00"));
    EXPECT_EQ(listening.spoken(),
              std::vector<QString>{QStringLiteral("Kontrollpunkt 3, x 1,00 y 2,00")});
    // Said by nobody the user can reach: no control gains a child or a name.
    EXPECT_EQ(LastAnnounced(view()), QStringLiteral("Kontrollpunkt 3, x 1,00 y 2,00"));
}

TEST_F(Speech, PageDownPickCarryAndEscapeSayThePointAndWhereItIs)
{
    showCurves();
    ASSERT_TRUE(tabIntoView());
    Listening listening;
    key(Qt::Key_PageDown);
    EXPECT_EQ(LastAnnounced(view()), pointSaid(PointEvent::Reached, 0));
    key(Qt::Key_PageDown);
    EXPECT_EQ(LastAnnounced(view()), pointSaid(PointEvent::Reached, 1));
    const float startX = model().EditCtrlPoints[1][0], startY = model().EditCtrlPoints[1][1];
    key(Qt::Key_Space);
    ASSERT_TRUE(interaction().carrying());
    EXPECT_EQ(LastAnnounced(view()), pointSaid(PointEvent::Picked, 1));

    // A quick run of steps: the first is said at once, the last once the
    // interval is over, and none of those between.
    const std::size_t before = listening.spoken().size();
    key(Qt::Key_Right, Qt::NoModifier, 5);
    ASSERT_NE(model().EditCtrlPoints[1][0], startX);
    EXPECT_EQ(listening.spoken().size(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LastAnnounced(view()) == pointSaid(PointEvent::Carried, 1); }, 2000))
        << qPrintable(LastAnnounced(view()));
    EXPECT_EQ(listening.spoken().size(), before + 2);

    key(Qt::Key_Escape);
    EXPECT_EQ(model().EditCtrlPoints[1][0], startX);
    EXPECT_EQ(model().EditCtrlPoints[1][1], startY);
    EXPECT_EQ(LastAnnounced(view()), pointSaid(PointEvent::PutBack, 1));
    // A carry put back says nothing more afterwards.
    QTest::qWait(2 * CarrySpeechIntervalMs);
    EXPECT_EQ(LastAnnounced(view()), pointSaid(PointEvent::PutBack, 1));
}

TEST_F(Speech, TheCrosshairSaysWhatLiesUnderItWithoutAPressOrAFrame)
{
    TForm1& f = form();
    resetScene();
    lessonItem(Example::Picking)->trigger();
    // The lesson's name is said a moment after the menu closes: once it has
    // been, nothing said of the crosshair below comes before it.
    const QString chosen = LessonChosenSpoken(LessonCardOf(Example::Picking));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LastAnnounced(view()) == chosen; }, 3000))
        << qPrintable(LastAnnounced(view()));
    ASSERT_EQ(renderFrame(), GLenum(GL_NO_ERROR));
    ASSERT_TRUE(tabIntoView());
    const float cube[3] = {0, 3, 6};
    const QPoint onCube = toPointer(project(cube));
    QTest::mouseMove(view()->windowHandle(), onCube + QPoint(0, 8));
    pump(50);
    const long shown = frames().framesShown();
    const FrameSnapshot inputs = f.NextFrame();
    key(Qt::Key_Up);
    ASSERT_EQ(interaction().cursor(), onCube);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LastAnnounced(view()) == QStringLiteral("Quader, Name 2"); }, 2000))
        << qPrintable(LastAnnounced(view()));
    // No box opened, no press counted, no frame drawn for it: the next frame
    // reads what it read before, but for the cursor.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(f.NextFrame().selectionPasses, inputs.selectionPasses);
    EXPECT_LE(frames().framesShown(), shown + 1);

    key(Qt::Key_Up, Qt::NoModifier, 40);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LastAnnounced(view()) == QStringLiteral("nichts getroffen"); }, 2000))
        << qPrintable(LastAnnounced(view()));
}
