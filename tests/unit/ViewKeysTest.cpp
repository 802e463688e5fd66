// The keyboard's cursor on the view without a window: its steps, its bounds,
// the round of the control points, and what the view says of itself.
#include "logic/ViewKeys.h"
#include "States.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ViewKeys, ArrowsStepEightPixelsAndOneWithShift)
{
    // The screen's y grows downwards, so Up is the negative step. An empty move means the key is
    // no cursor step at all, which differs from a step of (0, 0).
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<QPoint> move;
    };
    // The keypad modifier changes nothing: with Shift it still gives 1 pixel, alone still 8.
    // Control or Alt rules the step out, even when Shift is held too.
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, QPoint(-8, 0)},
        {Qt::Key_Right, Qt::NoModifier, QPoint(8, 0)},
        {Qt::Key_Up, Qt::NoModifier, QPoint(0, -8)},
        {Qt::Key_Down, Qt::NoModifier, QPoint(0, 8)},
        {Qt::Key_Left, Qt::ShiftModifier, QPoint(-1, 0)},
        {Qt::Key_Down, Qt::ShiftModifier | Qt::KeypadModifier, QPoint(0, 1)},
        {Qt::Key_Right, Qt::KeypadModifier, QPoint(8, 0)},
        // Other keys and combinations belong to others.
        {Qt::Key_Right, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_PageDown, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ArrowMove(c.key, c.modifiers), c.move);
    }
}

// Each axis is clamped on its own to 0 .. size - 1: in a view 640 wide the last column is 639, so
// (700, -50) becomes (639, 0).
TEST(ViewKeys, TheCursorStaysInsideTheView)
{
    const QSize view(640, 480);
    struct Case {
        QPoint at, inside;
    };
    const Case cases[] = {
        {{-8, 100}, {0, 100}},    {{640, 100}, {639, 100}}, {{100, -1}, {100, 0}},
        {{100, 487}, {100, 479}}, {{700, -50}, {639, 0}},   {{0, 0}, {0, 0}},
        {{639, 479}, {639, 479}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsideView(c.at, view), c.inside) << c.at.x() << "," << c.at.y();
    // An empty view has no last pixel, and size - 1 would be -1; the result is held at 0 instead.
    EXPECT_EQ(InsideView({5, 5}, QSize(0, 0)), QPoint(0, 0));
    EXPECT_EQ(ViewCentre(view), QPoint(320, 240));
    // Halves are rounded down. Rounding 1 / 2 up would put the centre at (1, 1), outside a view
    // whose single pixel is (0, 0).
    EXPECT_EQ(ViewCentre(QSize(1, 1)), QPoint(0, 0));
}

TEST(ViewKeys, PageKeysGoRoundTheSixteenControlPoints)
{
    // With no point to start from, forward begins at 0 and back at 15. A number beyond 15 counts
    // as no point: 1000 gives 0 or 15, where a bare (1000 + 1) % 16 would give 9.
    struct Case {
        std::optional<std::uint32_t> from;
        bool forward;
        std::uint32_t to;
    };
    const Case cases[] = {
        {std::nullopt, true, 0},
        {std::nullopt, false, 15},
        {0, true, 1},
        {7, true, 8},
        {15, true, 0},
        {0, false, 15},
        {8, false, 7},
        {1000, true, 0},
        {1000, false, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextControlPoint(c.from, c.forward), c.to)
            << (c.from ? int(*c.from) : -1) << (c.forward ? " forward" : " back");
}

TEST(ViewKeys, TheDescriptionNamesTheKeysOfEachExample)
{
    const QString none = ViewDescription(nullptr);
    EXPECT_TRUE(none.contains(QStringLiteral("Kein Beispiel gewählt"))) << qPrintable(none);
    // Without a mouse, the way to an example.
    EXPECT_TRUE(none.contains(QStringLiteral("Alt öffnet die Menüleiste"))) << qPrintable(none);
    // The checks that compare contains() with the example work both ways: the words must be there
    // for NurbsCurves and must be missing for the other three values, so a key named in the wrong
    // example fails as well.
    for (Example e : {Example::None, Example::Picking, Example::NurbsCurves, Example::Feedback}) {
        const QString text = ViewDescription(CardOf(e));
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Pfeiltasten")));
        EXPECT_TRUE(text.contains(QStringLiteral("Umschalttaste")));
        EXPECT_TRUE(text.contains(QStringLiteral("Leertaste oder Eingabetaste")));
        // Page keys and Escape do something in 10.2 alone.
        EXPECT_EQ(text.contains(QStringLiteral("Bild ab")), e == Example::NurbsCurves);
        EXPECT_EQ(text.contains(QStringLiteral("Escape")), e == Example::NurbsCurves);
        // The explanation window, in every example.
        EXPECT_TRUE(text.contains(QStringLiteral("F1 öffnet und schließt")));
    }
}
