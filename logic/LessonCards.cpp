// The three lessons' cards. A card's texts are the ones the lesson is known
// by in the menu and to a screen reader; what it draws and how is in its file
// under lessons/.
#include "logic/Explanation.h"
#include "logic/LessonFacts.h"
#include "logic/Spoken.h"

const LessonCard PickingCard = {
    .example = Example::Picking,
    .number = "10.1",
    .menuItem = "Beispiel 10.1 (Selektion Kugel,Quader,Torus)",
    .pullDownName = "Fall1bis",
    .itemName = "Fall1",
    .spokenName = "Selektion",
    .keys =
        [] {
            return QStringLiteral("Leertaste oder Eingabetaste selektiert am Fadenkreuz und "
                                  "zeigt die Treffer. ") +
                SolidsSpoken();
        },
    .press = PressAction::ReportHits,
    .aimSpoken = true,
    .pointFields = false,
    .listing = false,
    // A raster position counting as a hit is part of this lesson: the
    // captions keep the 0 the selection pass starts with.
    .captionName = 0,
    .subtitle = &PickingSubtitle,
    .nameMeaning = PickingNameMeaning,
    .explanation = PickingExplanation,
};

const LessonCard NurbsCard = {
    .example = Example::NurbsCurves,
    .number = "10.2",
    .menuItem = "Beispiel 10.2 (Verschiebung Punkte NURBS-Kurve)",
    .pullDownName = "Fall11bis",
    .itemName = "Fall11",
    .spokenName = "NURBS-Kurve",
    .keys =
        [] {
            return QStringLiteral(
                "Bild ab und Bild auf setzen es auf den nächsten und vorigen Kontrollpunkt. "
                "Leertaste oder Eingabetaste nimmt den Punkt am Fadenkreuz auf, danach "
                "verschieben ihn die Pfeiltasten; Leertaste oder Eingabetaste legt ihn ab, "
                "Escape setzt ihn zurück.");
        },
    .press = PressAction::PickControlPoint,
    .aimSpoken = false,
    .pointFields = true,
    .listing = false,
    // A number is a control point here.
    .captionName = NoControlPoint,
    .subtitle = &NurbsSubtitle,
    .nameMeaning = NurbsNameMeaning,
    .explanation = NurbsExplanation,
};

const LessonCard FeedbackCard = {
    .example = Example::Feedback,
    .number = "10.3",
    .menuItem = "Beispiel 10.3 Feedback-Modus) ",
    .pullDownName = "Fall21bis",
    .itemName = "Fall21",
    .spokenName = "Feedback-Modus",
    .keys = [] { return QStringLiteral("Leertaste oder Eingabetaste klickt am Fadenkreuz."); },
    .press = PressAction::Nothing,
    .aimSpoken = false,
    .pointFields = false,
    .listing = true,
    .captionName = 0,
    .subtitle = &FeedbackSubtitle,
    .nameMeaning = FeedbackNameMeaning,
    .explanation = FeedbackExplanation,
};
