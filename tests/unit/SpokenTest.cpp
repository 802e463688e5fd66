// What a screen reader says of the lessons' results: numbers as the readouts
// show them in the user's locale, the solids by their German names and
// selection names, and hit records read only as far as they reach.
#include "logic/Spoken.h"
#include "logic/ViewKeys.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstddef>
#include <vector>

TEST(Spoken, AControlPointIsSaidWithItsNumberAndPlaceInTheUsersLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        PointEvent event;
        std::uint32_t point;
        float x, y;
        const QLocale& locale;
        const char* said;
    };
    const Case cases[] = {
        {PointEvent::Reached, 0, -9.0f, 0.0f, german, "Kontrollpunkt 0, x -9,00 y 0,00"},
        {PointEvent::Reached, 15, 9.0f, -0.0f, english, "Kontrollpunkt 15, x 9.00 y 0.00"},
        {PointEvent::Picked, 7, -3.0f, 2.0f, german, "Kontrollpunkt 7 aufgenommen, x -3,00 y 2,00"},
        // A carry says only where the point is now: several a second.
        {PointEvent::Carried, 7, -2.25f, 1052.5f, german, "x -2,25 y 1052,50"},
        {PointEvent::Dropped, 7, 10.0f, 7.5f, english, "Kontrollpunkt 7 abgelegt, x 10.00 y 7.50"},
        {PointEvent::PutBack, 2, -7.0f, -3.0f, german,
         "Kontrollpunkt 2 zurückgesetzt, x -7,00 y -3,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointSpoken(c.event, c.point, c.x, c.y, c.locale), QString::fromUtf8(c.said));
}

TEST(Spoken, APressThatTakesUpNoPointSaysWhatItHit)
{
    const GLuint curve[] = {1, 10, 20, 1000};
    const auto said = [&](GLint hits, std::size_t size) {
        return NoPointSpoken(ParseHitRecords(hits, curve, size));
    };
    EXPECT_EQ(said(0, 4), QStringLiteral("kein Treffer"));
    EXPECT_EQ(said(-1, 4), QStringLiteral("kein Treffer"));
    EXPECT_EQ(said(1, 4), QStringLiteral("Treffer Name 1000, kein Kontrollpunkt"));
    // A record cut short is not read.
    EXPECT_EQ(said(1, 3), QStringLiteral("kein Treffer"));
}

TEST(Spoken, TheCrosshairSaysTheSolidsUnderItInTheOrderOfTheirRecords)
{
    struct Case {
        GLint hits;
        std::vector<GLuint> buffer;
        const char* said;
    };
    const Case cases[] = {
        {0, {}, "nichts getroffen"},
        {1, {1, 5, 9, 2}, "Quader, Name 2"},
        {2, {1, 5, 9, 1, 1, 3, 4, 2}, "Kugel, Name 1; Quader, Name 2"},
        // The title's text starts under the crosshair: recorded under 0.
        {2, {1, 0, 0, 0, 1, 7, 8, 3}, "Schrift, Name 0; Torus, Name 3"},
        {-1, {1, 5, 9, 2}, "zu viele Treffer"},
        // Records are read only as far as the buffer reaches.
        {2, {1, 5, 9, 3, 1, 6}, "Torus, Name 3"},
        {1, {1, 5, 9}, "nichts getroffen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnderCrosshairSpoken(ParseHitRecords(c.hits, c.buffer.data(), c.buffer.size())),
                  QString::fromUtf8(c.said));
}

TEST(Spoken, TheViewOf10_1NamesEachSolidWithItsSelectionName)
{
    const QString view = ViewDescription(&PickingCard);
    for (const char* part :
         {"Kugel mit dem Namen 1", "Quader mit dem Namen 2", "Torus mit dem Namen 3"}) {
        EXPECT_TRUE(SolidsSpoken().contains(QString::fromUtf8(part))) << part;
        EXPECT_TRUE(view.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_FALSE(ViewDescription(&NurbsCard).contains(QStringLiteral("Kugel")));
}

TEST(Spoken, TheListingAndTheLessonsAreNamed)
{
    EXPECT_EQ(ListingRefilledSpoken(QStringLiteral("Value1 = 3"), 11),
              QStringLiteral("Value1 = 3: Feedback-Puffer neu gefüllt, 11 Zeilen"));
    EXPECT_EQ(ListingRefilledSpoken(QString(), 9),
              QStringLiteral("Feedback-Puffer neu gefüllt, 9 Zeilen"));
    EXPECT_EQ(LessonChosenSpoken(&PickingCard), QStringLiteral("Beispiel 10.1 gewählt, Selektion"));
    EXPECT_EQ(LessonChosenSpoken(&NurbsCard), QStringLiteral("Beispiel 10.2 gewählt, NURBS-Kurve"));
    EXPECT_EQ(LessonChosenSpoken(&FeedbackCard),
              QStringLiteral("Beispiel 10.3 gewählt, Feedback-Modus"));
    // The seven numbers of a vertex line, in their order.
    const QString description = ListingDescription();
    qsizetype at = 0;
    for (const char* number : {"Fenster-x", "Fenster-y", "Tiefe", "Rot", "Grün", "Blau", "Alpha"}) {
        const qsizetype found = description.indexOf(QString::fromUtf8(number), at);
        EXPECT_GE(found, at) << number;
        at = found;
    }
}
