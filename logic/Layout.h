// Where FormCreate puts the seven free-standing controls, from the outer size of
// the maximised window. Two columns: left edge at 25, right edge at W - 25,
// both ending 70 px above the outer bottom; FBText and Panel4 at the top.
//
// And the smallest view for which those places work: each lesson's controls
// whole and apart, and the captions of each lesson (the title and its
// subtitle) whole in the view and under no control.
#pragma once

#include "logic/Lesson.h"

#include <QRect>
#include <QSize>
#include <functional>
#include <span>
#include <vector>

struct ControlLayout {
    QRect Panel1, Panel2, Panel4, FBText, RadioGroup1, RadioGroup2, RadioGroup3;
};

ControlLayout LayoutForOuterSize(int outerWidth, int outerHeight);

// The controls a lesson shows, placed: the five every lesson shows, Panel4
// where it has point fields, FBText where it lists feedback; none for no
// lesson but the five.
std::vector<QRect> ShownControls(const ControlLayout& layout, const LessonCard* lesson);

// Where a caption's ink reaches from its raster position, in logical pixels:
// left and right of it along the line (each one past the last pixel of ink),
// up and down from the baseline.
struct TextReach {
    double left = 0, right = 0, up = 0, down = 0;
};

// The smallest view, in logical pixels, in a window whose outer size is
// `margins` larger than its view (the frame, the title bar, the menu bar), at
// which, in each of `lessons` and from each viewpoint of the parallel
// projection the program starts in: every control the lesson shows lies
// whole in the view and covers no other, and the title and the lesson's
// subtitle (whose ink reaches as `reachOf` says) lie whole in the view with
// no control over them. A view larger than that keeps the captions clear of
// the controls too: they move across the view in proportion to its width,
// and are kept clear of the columns at every height, while the columns keep
// to the view's edges. (In perspective they move across the view with its
// height as well, so no smallest size keeps them clear there.)
QSize SmallestViewSize(QSize margins, std::span<const LessonCard* const> lessons,
                       const std::function<TextReach(const CaptionFacts&)>& reachOf);
