// The pacing of what the screen reader is told, without the window: a run of
// steps is said at its first step and then at most once an interval, always
// ending with where it stopped; what ends a run is not followed by a step of
// it; a moving crosshair is spoken of once it rests.
#include "app/SpeechPacing.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int RunMs = 60;
constexpr int RestMs = 40;

struct Listener {
    QStringList said;
    SpeechPacing pacing{[this](const QString& text) { said << text; }, RunMs, RestMs, nullptr};
};
} // namespace

TEST(SpeechPacing, ARunIsSaidAtItsFirstAndItsLastStep)
{
    Listener l;
    int position = 0;
    const auto where = [&position] { return QString::number(position); };
    for (position = 1; position <= 5; ++position)
        l.pacing.step(where);
    --position;
    // The first at once, none of those between.
    EXPECT_EQ(l.said, QStringList{"1"});
    // The last once the interval is over, as it stands then.
    position = 6;
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.said.size() == 2; }, 2000));
    EXPECT_EQ(l.said, (QStringList{"1", "6"}));
    QTest::qWait(3 * RunMs);
    EXPECT_EQ(l.said, (QStringList{"1", "6"})) << "a step said twice";
}

TEST(SpeechPacing, WhatEndsARunIsTheLastWordOfIt)
{
    Listener l;
    l.pacing.step([] { return QStringLiteral("step 1"); });
    l.pacing.step([] { return QStringLiteral("step 2"); });
    l.pacing.endRun();
    l.pacing.say(QStringLiteral("dropped"));
    QTest::qWait(3 * RunMs);
    EXPECT_EQ(l.said, (QStringList{"step 1", "dropped"}));
}

TEST(SpeechPacing, TheCrosshairIsSpokenOfOnceItRests)
{
    Listener l;
    l.pacing.moved([] { return QStringLiteral("Kugel"); });
    l.pacing.moved([] { return QStringLiteral("Quader"); });
    EXPECT_TRUE(l.said.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.said.isEmpty(); }, 2000));
    QTest::qWait(3 * RestMs);
    EXPECT_EQ(l.said, QStringList{"Quader"});
    // Nothing to say where the text is empty: no lesson to speak of.
    l.pacing.moved([] { return QString(); });
    l.pacing.say(QString());
    QTest::qWait(3 * RestMs);
    EXPECT_EQ(l.said, QStringList{"Quader"});
}
