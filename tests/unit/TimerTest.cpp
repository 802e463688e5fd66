// The angle arithmetic of the timer tick: Angle + Speed, stored as the nearest
// float, and reset once it lies beyond 1e10 degrees.
#include "logic/Handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kLimit = 1e10;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

DemoModel turning(std::int32_t speed, float angle)
{
    DemoModel s;
    s.MovementOn = true;
    s.RotationChosen = true;
    s.Speed = speed;
    s.Angle = angle;
    return s;
}

// 2^(24 + ceil(log2 s)): the first float from which adding s rounds back.
double plateauFor(std::int32_t speed)
{
    double p = 16777216.0;
    for (std::int64_t step = 1; step < speed; step *= 2)
        p *= 2.0;
    return p;
}

} // namespace

TEST(TimerTick, AngleSequences)
{
    struct Case {
        const char* what;
        std::int32_t speed;
        float start;
        std::vector<double> angles; // after each tick
    };
    const std::vector<Case> cases = {
        {"one degree a tick", 1, 0.0f, {1, 2, 3}},
        {"speed 0 keeps still", 0, 42.0f, {42, 42}},
        {"negative speed turns back through 0", -3, 5.0f, {2, -1, -4}},
        // 16777217 is no float: the store rounds it back (ties to even).
        {"speed 1 stalls at 2^24", 1, 16777214.0f, {16777215, 16777216, 16777216}},
        {"speed -1 stalls at -2^24", -1, -16777214.0f, {-16777215, -16777216, -16777216}},
        {"speed 100 stalls at 2^31", 100, 2147483392.0f, {2147483520, 2147483648, 2147483648}},
        {"speed 512 stalls at 2^33", 512, 8589933568.0f, {8589934080, 8589934592, 8589934592}},
        // Just below 1e10 the floats are 1024 apart, so 513 rounds up to a
        // full step: 1e10 itself is kept, the next step is reset.
        {"speed 513 passes 1e10", 513, 9999997952.0f, {9999998976, 1e10, 0, 513}},
        {"speed -513 passes -1e10", -513, -9999997952.0f, {-9999998976, -1e10, 0, -513}},
        {"speed 2e9 keeps exactly 1e10", 2000000000, 0.0f, {2e9, 4e9, 6e9, 8e9, 1e10, 0, 2e9}},
        {"speed -2e9 keeps exactly -1e10",
         -2000000000,
         0.0f,
         {-2e9, -4e9, -6e9, -8e9, -1e10, 0, -2e9}},
        {"largest speed from 1e10", kMax, 1e10f, {0, 2147483648.0}},
        {"smallest speed from -1e10", kMin, -1e10f, {0, -2147483648.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoModel s = turning(c.speed, c.start);
        for (std::size_t tick = 0; tick < c.angles.size(); ++tick) {
            SCOPED_TRACE("tick " + std::to_string(tick + 1));
            TimerStep(s);
            EXPECT_EQ(static_cast<double>(s.Angle), c.angles[tick]);
        }
    }
}

// Speeds from 1 to 512 climb to a power of two and stay there, whichever way
// they turn.
TEST(TimerTick, SmallSpeedsStallAtAPowerOfTwo)
{
    for (std::int32_t magnitude : {1, 2, 3, 100, 255, 256, 257, 511, 512}) {
        const double plateau = plateauFor(magnitude);
        const double stepBelow = plateau / 16777216.0;
        for (int sign : {1, -1}) {
            const std::int32_t speed = sign * magnitude;
            SCOPED_TRACE("speed " + std::to_string(speed));
            DemoModel s = turning(speed, static_cast<float>(sign * (plateau - 64 * stepBelow)));
            for (int tick = 0; tick < 100; ++tick) {
                TimerStep(s);
                ASSERT_LE(std::fabs(s.Angle), plateau) << "after tick " << tick + 1;
            }
            EXPECT_EQ(static_cast<double>(s.Angle), sign * plateau);
        }
    }
}

// From 513 on nothing stalls below 1e10: the angle passes it and starts at 0
// again, and no tick leaves an angle beyond the limit.
TEST(TimerTick, LargerSpeedsWrapToZeroPastTheLimit)
{
    for (std::int32_t magnitude : {513, 1000, 65536, kMax}) {
        for (int sign : {1, -1}) {
            const std::int32_t speed = sign * magnitude;
            SCOPED_TRACE("speed " + std::to_string(speed));
            DemoModel s = turning(speed, static_cast<float>(sign * (kLimit - 16 * 1024)));
            bool wrapped = false;
            for (int tick = 0; tick < 40 && !wrapped; ++tick) {
                TimerStep(s);
                ASSERT_LE(std::fabs(s.Angle), kLimit) << "after tick " << tick + 1;
                wrapped = s.Angle == 0.0f;
            }
            EXPECT_TRUE(wrapped);
        }
    }
}

TEST(TimerTick, MovementNeedsAnAxisAndTheSwitchOn)
{
    struct Case {
        const char* what;
        bool rotationChosen, movementOn;
        float start, after;
    };
    const std::vector<Case> cases = {
        {"turning", true, true, 40.0f, 45.0f},
        {"paused", true, false, 40.0f, 40.0f},
        {"no axis chosen", false, true, 40.0f, 40.0f},
        {"no axis, paused", false, false, 40.0f, 40.0f},
        // The limit is checked on every tick, moving or not.
        {"beyond the limit while paused", true, false, 1.5e10f, 0.0f},
        {"beyond the limit without an axis", false, true, -1.5e10f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoModel s;
        s.RotationChosen = c.rotationChosen;
        s.MovementOn = c.movementOn;
        s.Speed = 5;
        s.Angle = c.start;
        TimerStep(s);
        EXPECT_EQ(s.Angle, c.after);
    }
}

TEST(TimerTick, PauseAndResumeGoOnFromTheAngleReached)
{
    DemoModel s = turning(10, 0.0f);
    TimerStep(s);
    TimerStep(s);
    ASSERT_EQ(s.Angle, 20.0f);

    ToggleMovement(s);
    TimerStep(s);
    TimerStep(s);
    EXPECT_EQ(s.Angle, 20.0f);

    ToggleMovement(s);
    TimerStep(s);
    EXPECT_EQ(s.Angle, 30.0f);

    // Another axis keeps the angle, "keine Bewegung" puts it back to 0 and
    // further ticks leave it there.
    RadioGroup1Select(s, 2);
    TimerStep(s);
    EXPECT_EQ(s.Angle, 40.0f);
    RadioGroup1Select(s, 0);
    TimerStep(s);
    EXPECT_EQ(s.Angle, 0.0f);
}
