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

// A changed argument of the explanation panel is said change first, then
// what it did; the book's value is said to be that.
TEST(Spoken, AChangedArgumentIsSaidWithWhatItDid)
{
    const GLuint torus[] = {1, 5, 9, 3};
    const GLuint captionCubeTorus[] = {1, 1, 2, 0, 1, 5, 9, 2, 1, 5, 9, 3};
    const HitRecords none = ParseHitRecords(0, torus, 0);
    const HitRecords one = ParseHitRecords(1, torus, 4);
    const HitRecords three = ParseHitRecords(3, captionCubeTorus, 12);
    const HitRecords overflow = ParseHitRecords(-1, torus, 4);
    struct Case {
        QString said;
        const char* wanted;
    };
    const Case cases[] = {
        {PickRegionSpoken(1, 1, &none), "Pickbereich 1 × 1: kein Treffer"},
        {PickRegionSpoken(100, 3, &one), "Pickbereich 100 × 3: 1 Treffer, Torus"},
        {PickRegionSpoken(40, 40, &three),
         "Pickbereich 40 × 40: 3 Treffer, Schrift, Quader, Torus"},
        {PickRegionSpoken(200, 200, &overflow), "Pickbereich 200 × 200: zu viele Treffer"},
        {PickRegionSpoken(4, 4, &one), "Pickbereich 4 × 4, Buchwert: 1 Treffer, Torus"},
        // No press in the lesson yet, or one in another view: nothing to
        // select again.
        {PickRegionSpoken(10, 10, nullptr), "Pickbereich 10 × 10, ab dem nächsten Klick"},
        {SamplingToleranceSpoken(40.0f, 66, 435),
         "Abtasttoleranz 40 Pixel: grüne Kurve aus 66 Strecken, rote aus 435"},
        {SamplingToleranceSpoken(5.0f, 435, 435),
         "Abtasttoleranz 5 Pixel, Buchwert: grüne Kurve aus 435 Strecken, rote aus 435"},
        {FeedbackTypeSpoken(GL_2D, 17), "GL_2D: 2 Werte je Ecke, 17 Werte im Puffer"},
        {FeedbackTypeSpoken(GL_3D_COLOR, 42),
         "GL_3D_COLOR, Buchwert: 7 Werte je Ecke, 42 Werte im Puffer"},
        {FeedbackTypeSpoken(GL_4D_COLOR_TEXTURE, 67),
         "GL_4D_COLOR_TEXTURE: 12 Werte je Ecke, 67 Werte im Puffer"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.said, QString::fromUtf8(c.wanted));
}

// The listing box's description says what the numbers of a vertex line are
// under the feedback type chosen.
TEST(Spoken, TheListingSaysWhatAVertexLineHoldsUnderEachFeedbackType)
{
    EXPECT_EQ(
        ListingDescription(GL_2D),
        QStringLiteral("Der Feedback-Puffer, ein Eintrag je Zeile. Eine Vertex-Zeile hat zwei "
                       "Zahlen: Fenster-x und Fenster-y in Pixeln von links unten."));
    EXPECT_EQ(ListingDescription(GL_4D_COLOR_TEXTURE),
              QStringLiteral("Der Feedback-Puffer, ein Eintrag je Zeile. Eine Vertex-Zeile hat "
                             "zwölf Zahlen: Fenster-x und Fenster-y in Pixeln von links unten, "
                             "Tiefe von 0 bis 1, w, dann Rot, Grün, Blau und Alpha, dann die "
                             "Texturkoordinaten s, t, r und q."));
    EXPECT_EQ(ListingDescription(), ListingDescription(GL_3D_COLOR));
}
