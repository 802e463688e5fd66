// The table of lessons, in the order of the menu bar: everything that tells
// one lesson from another. A lesson more is one row here, its file beside the
// others and its facts and card in logic/LessonFacts.h.
#pragma once

#include "lessons/Lesson.h"

#include <span>

std::span<const Lesson> AllLessons();

// The row of `example`, and its card; null for none chosen.
const Lesson* LessonOf(Example example);
const LessonCard* LessonCardOf(Example example);
