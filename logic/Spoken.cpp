/*
 * Builds German phrases for a screen reader from parsed hits, coordinates and lesson cards, and
 * keeps no state. PointSpoken uses CoordinateText, so that a coordinate is spoken as Edit2 shows
 * it. Of the two functions that take hits, NoPointSpoken looks at the first name alone, while
 * UnderCrosshairSpoken goes through the names of all records.
 */
#include "logic/Spoken.h"

#include "logic/LessonFacts.h"
#include "logic/NumberText.h"
#include "logic/Readouts.h"

#include <QLocale>
#include <QStringList>

QString PointSpoken(PointEvent event, std::uint32_t point, float x, float y, const QLocale& locale)
{
    const QString at =
        QStringLiteral("x %1 y %2").arg(CoordinateText(x, locale), CoordinateText(y, locale));
    if (event == PointEvent::Carried)
        return at;
    QString what;
    switch (event) {
    case PointEvent::Picked: what = QStringLiteral(" aufgenommen"); break;
    case PointEvent::Dropped: what = QStringLiteral(" abgelegt"); break;
    case PointEvent::PutBack: what = QStringLiteral(" zurückgesetzt"); break;
    // Reached adds no word, so the point's number is followed directly by its place. Carried has
    // already returned above and is listed to complete the enum.
    case PointEvent::Reached:
    case PointEvent::Carried: break;
    }
    // The first arg fills %1; the second, given two texts, fills the lowest markers left, %2 and
    // %3.
    return QStringLiteral("Kontrollpunkt %1%2, %3").arg(point).arg(what, at);
}

QString NoPointSpoken(const HitRecords& hits)
{
    const auto name = hits.firstName();
    // An overflow has hits = -1 and no record, so it is spoken as no hit too.
    if (hits.hits <= 0 || !name)
        return QStringLiteral("kein Treffer");
    return QStringLiteral("Treffer Name %1, kein Kontrollpunkt").arg(*name);
}

namespace {
QString solidName(GLuint name)
{
    // PickingSolids has no entry for 0, so without this test a caption would be called "Objekt".
    if (name == 0)
        return QStringLiteral("Schrift");
    for (const SolidFacts& solid : PickingSolids)
        if (name == solid.name)
            return QString::fromUtf8(solid.noun);
    return QStringLiteral("Objekt");
}
} // namespace

QString UnderCrosshairSpoken(const HitRecords& hits)
{
    // This must come before the walk: an overflow leaves no records and would otherwise be spoken
    // as nothing hit.
    if (hits.overflow)
        return QStringLiteral("zu viele Treffer");
    QStringList parts;
    // A record with two names gives two parts and one without names gives none, so a pass with
    // hits can still end as "nichts getroffen".
    for (const HitRecord& record : hits.records)
        for (GLuint name : record.names)
            parts << QStringLiteral("%1, Name %2").arg(solidName(name)).arg(name);
    if (parts.isEmpty())
        return QStringLiteral("nichts getroffen");
    return parts.join(QStringLiteral("; "));
}

QString SolidsSpoken()
{
    // The adjectives take the nouns' genders, so the sentence stays written
    // out; a test holds it to PickingSolids.
    return QStringLiteral("Von links nach rechts: eine rote Kugel mit dem Namen 1, ein grüner "
                          "Quader mit dem Namen 2 und ein blauer Torus mit dem Namen 3. Nach "
                          "jeder Bewegung des Fadenkreuzes wird gesagt, was darunter liegt.");
}

QString ListingRefilledSpoken(const QString& change, qsizetype lines)
{
    const QString refilled = QStringLiteral("Feedback-Puffer neu gefüllt, %1 Zeilen").arg(lines);
    // "Value1 = 3" and 12 lines give "Value1 = 3: Feedback-Puffer neu gefüllt, 12 Zeilen".
    return change.isEmpty() ? refilled : change + QStringLiteral(": ") + refilled;
}

QString LessonChosenSpoken(const LessonCard* lesson)
{
    if (!lesson)
        return QStringLiteral("Kein Beispiel gewählt");
    return QStringLiteral("Beispiel %1 gewählt, %2")
        .arg(QString::fromUtf8(lesson->number), QString::fromUtf8(lesson->spokenName));
}

QString ListingDescription()
{
    return QStringLiteral("Der Feedback-Puffer, ein Eintrag je Zeile. Eine Vertex-Zeile hat "
                          "sieben Zahlen: Fenster-x und Fenster-y in Pixeln von links unten, "
                          "Tiefe von 0 bis 1, dann Rot, Grün, Blau und Alpha.");
}
