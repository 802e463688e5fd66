/*
 * Composes the German sentences for a screen reader from values and hit records; it keeps no state
 * and does no speaking itself. Coordinates, vertex descriptions and number words come from the
 * functions behind the visible readouts, so speech and display agree. Hits are named through
 * solidName, and sentences about a changed argument start with the change and use bookMark to
 * point out the book's value.
 */
#include "logic/Spoken.h"

#include "logic/FeedbackTokens.h"
#include "logic/LessonFacts.h"
#include "logic/NumberText.h"
#include "logic/Readouts.h"

#include <QLocale>
#include <QStringList>

QString PointSpoken(PointEvent event, std::uint32_t point, float x, float y, const QLocale& locale)
{
    const QString at =
        QStringLiteral("x %1 y %2").arg(CoordinateText(x, locale), CoordinateText(y, locale));
    // Carried is finished here; its case in the switch below merely keeps the list of events
    // complete.
    if (event == PointEvent::Carried)
        return at;
    QString what;
    switch (event) {
    case PointEvent::Picked: what = QStringLiteral(" aufgenommen"); break;
    case PointEvent::Dropped: what = QStringLiteral(" abgelegt"); break;
    case PointEvent::PutBack: what = QStringLiteral(" zurückgesetzt"); break;
    case PointEvent::Reached:
    case PointEvent::Carried: break;
    }
    // `what` brings its own leading space, so for Reached, where it is empty, the comma follows
    // the number directly. `what` and `at` are filled in by one call, so neither text is searched
    // for place markers.
    return QStringLiteral("Kontrollpunkt %1%2, %3").arg(point).arg(what, at);
}

QString NoPointSpoken(const HitRecords& hits)
{
    const auto name = hits.firstName();
    // Both tests are needed: the count may be zero or negative, and the records may yield no first
    // name to dereference.
    if (hits.hits <= 0 || !name)
        return QStringLiteral("kein Treffer");
    return QStringLiteral("Treffer Name %1, kein Kontrollpunkt").arg(*name);
}

namespace {
QString solidName(GLuint name)
{
    // Name 0 belongs to the lettering and is answered before the table is searched. A name found
    // in neither place becomes "Objekt", so the sentence still has a noun.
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
    // Tested before the records: an overflow leaves none, which would otherwise be spoken as
    // nothing hit.
    if (hits.overflow)
        return QStringLiteral("zu viele Treffer");
    QStringList parts;
    // A record with several names adds one part for each, and a record without names adds nothing.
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
    // Without a change the colon goes too, leaving just the sentence about the buffer.
    return change.isEmpty() ? refilled : change + QStringLiteral(": ") + refilled;
}

QString LessonChosenSpoken(const LessonCard* lesson)
{
    if (!lesson)
        return QStringLiteral("Kein Beispiel gewählt");
    return QStringLiteral("Beispiel %1 gewählt, %2")
        .arg(QString::fromUtf8(lesson->number), QString::fromUtf8(lesson->spokenName));
}

QString ListingDescription(GLenum type)
{
    const FeedbackLayout& layout = FeedbackLayoutOf(type);
    // The count and the description come from the same layout and so match: three coordinates and
    // four colour values are announced as "sieben Zahlen".
    return QStringLiteral("Der Feedback-Puffer, ein Eintrag je Zeile. Eine Vertex-Zeile hat "
                          "%1 Zahlen: %2.")
        .arg(NumberWord(layout.values()), FeedbackVertexText(layout, false));
}

namespace {
// ", Buchwert" after a value the lesson is written with.
QString bookMark(bool book)
{
    return book ? QStringLiteral(", Buchwert") : QString();
}
} // namespace

QString PickRegionSpoken(std::int32_t width, std::int32_t height, const HitRecords* hits)
{
    const QString region = QStringLiteral("Pickbereich %1 × %2%3")
                               .arg(width)
                               .arg(height)
                               .arg(bookMark(width == BookPickSide && height == BookPickSide));
    // Null and empty differ: null means that no selection was made with the new region, empty
    // records that one was made and hit nothing.
    if (!hits)
        return region + QStringLiteral(", ab dem nächsten Klick");
    if (hits->overflow)
        return region + QStringLiteral(": zu viele Treffer");
    if (hits->records.empty())
        return region + QStringLiteral(": kein Treffer");
    QStringList names;
    for (const HitRecord& record : hits->records)
        for (GLuint name : record.names)
            names << solidName(name);
    // The number counts records while the list names everything in them, so a record with two
    // names makes the list longer than the number.
    return region + QStringLiteral(": %1 Treffer, ").arg(hits->records.size()) +
        names.join(QStringLiteral(", "));
}

QString SamplingToleranceSpoken(float tolerance, GLsizei edited, GLsizei reference)
{
    return QStringLiteral("Abtasttoleranz %1 Pixel%2: grüne Kurve aus %3 Strecken, rote aus %4")
        .arg(double(tolerance))
        .arg(bookMark(tolerance == BookSamplingTolerance))
        .arg(edited)
        .arg(reference);
}

QString FeedbackTypeSpoken(GLenum type, GLint values)
{
    const FeedbackLayout& layout = FeedbackLayoutOf(type);
    return QStringLiteral("%1%2: %3 Werte je Ecke, %4 Werte im Puffer")
        .arg(QString::fromLatin1(layout.name), bookMark(layout.type == BookFeedbackType))
        .arg(layout.values())
        .arg(values);
}
