/*
 * Pairs each lesson's card with its drawing function in one constant table and finds rows by
 * example. LessonCardOf searches through LessonOf, so both give null for an example without a row.
 */
#include "lessons/Lessons.h"

#include "lessons/Feedback.h"
#include "lessons/NurbsCurves.h"
#include "lessons/Picking.h"
#include "logic/LessonFacts.h"

#include <iterator>

namespace {
const Lesson Table[] = {
    {PickingCard, DrawPickingScene},
    {NurbsCard, DrawNurbsScene},
    {FeedbackCard, DrawFeedbackScene},
};
} // namespace

std::span<const Lesson> AllLessons()
{
    return Table;
}

const Lesson* LessonOf(Example example)
{
    for (const Lesson& lesson : Table)
        if (lesson.card.example == example)
            return &lesson;
    return nullptr;
}

const LessonCard* LessonCardOf(Example example)
{
    const Lesson* lesson = LessonOf(example);
    return lesson ? &lesson->card : nullptr;
}
