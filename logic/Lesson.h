// What sets one lesson apart from the others, without GL: its number and menu
// entry, what a screen reader is told of it, what a press on the view does in
// it, which controls belong to it and how the explanation tells of it. Each
// lesson has one card, kept beside its facts (logic/LessonFacts.h); the table
// of lessons (lessons/Lessons.h) joins each card to the lesson's drawing, and
// the window, the speech and the explanation read the card instead of asking
// which lesson is shown.
#pragma once

#include <GL/gl.h>
#include <QString>
#include <QStringList>
#include <cstdint>

class QLocale;
struct DemoModel;
struct ExplanationRecord;

// The lesson shown, as ExampleCase holds it. The numbers are those of the
// menu items that choose them (Fall1, Fall11, Fall21: "Fall" is "case");
// None until the user chooses one.
enum class Example : std::uint8_t { None = 0, Picking = 1, NurbsCurves = 11, Feedback = 21 };

// What a press on the view does in a lesson once its selection pass has run.
enum class PressAction : std::uint8_t {
    Nothing,
    // The hit records in a message box.
    ReportHits,
    // The control point hit is taken up, and the pointer or the keyboard
    // carries it; Page Down and Page Up step through the points.
    PickControlPoint,
};

// The window's three bitmap fonts, by character height.
enum class CaptionFont : std::uint8_t { Small, Medium, Large };

// A font's character height in logical pixels.
constexpr int CaptionFontPixels(CaptionFont font)
{
    switch (font) {
    case CaptionFont::Small: return 15;
    case CaptionFont::Medium: return 20;
    case CaptionFont::Large: return 30;
    }
    return 0;
}

// A line of bitmap text in the scene: the frame's title, a lesson's subtitle.
// Its raster position is the point (x, y) of the plane z = 0, where the
// camera and the projection of the frame put it.
struct CaptionFacts {
    const char* text;
    double x, y;
    CaptionFont font;
};

struct LessonCard {
    Example example;
    // "10.1": the pull-down's caption and every text that names the lesson.
    const char* number;
    // The pull-down's item that chooses the lesson, exactly as shown, and
    // the object names of the pull-down and the item.
    const char* menuItem;
    const char* pullDownName;
    const char* itemName;
    // What the technique is called when the lesson is chosen and in the
    // view's description ("Selektion").
    const char* spokenName;
    // The view's keys in the lesson, past the cursor's arrows.
    QString (*keys)();
    PressAction press;
    // What lies under the crosshair is said after each of its moves.
    bool aimSpoken;
    // Panel4 with Edit1 and Edit2, and the listing box FBText, are shown
    // from the first frame of the lesson on.
    bool pointFields;
    bool listing;
    // The selection name the title and subtitle are drawn under.
    GLuint captionName;
    // The line the lesson writes under its figures.
    const CaptionFacts* subtitle;
    // The object a selection name stands for.
    QString (*nameMeaning)(GLuint name);
    // The explanation window's text: the lesson's calls with the arguments
    // they got, from the model and what the window has seen.
    QStringList (*explanation)(const DemoModel& model, const ExplanationRecord& record,
                               const QLocale& locale);
};
