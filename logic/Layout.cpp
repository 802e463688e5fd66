#include "logic/Layout.h"

#include "logic/Handlers.h"
#include "logic/LessonFacts.h"
#include "logic/Projection.h"

#include <algorithm>
#include <cmath>

ControlLayout LayoutForOuterSize(int W, int H)
{
    ControlLayout l;
    // Sizes first: the places below are computed from them.
    l.Panel1.setSize({201, 89});
    l.Panel2.setSize({193, 145});
    l.Panel4.setSize({153, 89});
    l.FBText.setSize({329, 177});
    l.RadioGroup1.setSize({201, 105});
    l.RadioGroup2.setSize({201, 57});
    l.RadioGroup3.setSize({193, 105});

    const int rg1 = l.RadioGroup1.height(), rg2 = l.RadioGroup2.height();
    // moveTo keeps the size. With H = 800, RadioGroup2 starts at 673, RadioGroup1 at 558 and
    // Panel1 at 459.
    l.Panel1.moveTo(25, H - (rg2 + 70 + 10 + rg1 + 10 + l.Panel1.height()));
    l.Panel2.moveTo(W - (l.Panel2.width() + 25), H - (l.Panel2.height() + 70));
    l.Panel4.moveTo(W - (l.Panel4.width() + 25), 20);
    l.FBText.moveTo(25, 20);
    l.RadioGroup1.moveTo(25, H - (rg2 + 70 + 10 + rg1));
    l.RadioGroup2.moveTo(25, H - (rg2 + 70));
    l.RadioGroup3.moveTo(W - (l.RadioGroup3.width() + 25),
                         H - (l.Panel2.height() + 70 + 10 + l.RadioGroup3.height()));
    return l;
}

std::vector<QRect> ShownControls(const ControlLayout& l, const LessonCard* lesson)
{
    std::vector<QRect> shown = {l.Panel1, l.RadioGroup1, l.RadioGroup2, l.Panel2, l.RadioGroup3};
    if (lesson && lesson->pointFields)
        shown.push_back(l.Panel4);
    if (lesson && lesson->listing)
        shown.push_back(l.FBText);
    return shown;
}

namespace {

// Whether every control each lesson shows lies whole in the view of a window
// of outer size W × H and covers no other.
bool controlsFit(int W, int H, QSize margins, std::span<const LessonCard* const> lessons)
{
    const QRect view(0, 0, W - margins.width(), H - margins.height());
    const ControlLayout layout = LayoutForOuterSize(W, H);
    for (const LessonCard* lesson : lessons) {
        const std::vector<QRect> shown = ShownControls(layout, lesson);
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!view.contains(shown[i]))
                return false;
            for (size_t j = i + 1; j < shown.size(); ++j)
                if (shown[i].intersects(shown[j]))
                    return false;
        }
    }
    return true;
}

// The smallest n from `from` on at which `fits` holds; sizes past any screen
// are not tried.
template <class Fits>
int smallestFrom(int from, Fits fits)
{
    constexpr int beyondAnyScreen = 1 << 15;
    int n = std::max(from, 0);
    while (n < beyondAnyScreen && !fits(n))
        ++n;
    return n;
}

} // namespace

QSize SmallestViewSize(QSize margins, std::span<const LessonCard* const> lessons,
                       const std::function<TextReach(const CaptionFacts&)>& reachOf)
{
    // The controls: their columns hang from the bottom, so a taller window
    // only parts them further, and the columns come apart as the window
    // widens. The height first, in a window too wide for the columns to meet.
    constexpr int wide = 1 << 15;
    int H = smallestFrom(margins.height(),
                         [&](int h) { return controlsFit(wide, h, margins, lessons); });
    int W =
        smallestFrom(margins.width(), [&](int w) { return controlsFit(w, H, margins, lessons); });

    // The captions, in the parallel projection, which puts `across` units
    // of the camera's frame over the view's width and as many to a pixel up
    // and down: a caption at (x, y) in the camera's frame stands at
    // (1/2 + x / across) of the view's width, and y / across of the view's
    // width above the middle of its height. A control whose place does not
    // follow the window's width lies to the left of the caption, which must
    // start right of it; one that follows lies to the right, and the caption
    // must end before it. Kept apart along the line, they never meet,
    // whatever the height.
    const double across = ParallelProjectionFor(1, 1)->viewWidth;
    constexpr double inset = 1.0;
    const ControlLayout here = LayoutForOuterSize(W, H), wider = LayoutForOuterSize(W + 1, H);
    const int mw = margins.width(), mh = margins.height();
    struct Lifted {
        double y;
        TextReach reach;
    };
    std::vector<Lifted> lifts;
    double w = W - mw;
    for (const LessonCard* lesson : lessons) {
        const std::vector<QRect> at = ShownControls(here, lesson),
                                 atWider = ShownControls(wider, lesson);
        for (const CaptionFacts* caption : {&TitleCaption, lesson ? lesson->subtitle : nullptr}) {
            if (!caption)
                continue;
            const TextReach reach = reachOf(*caption);
            for (const float* eye : Viewpoints) {
                const Vector4 seen =
                    Transformed(LookAtOriginMatrix(eye), {caption->x, caption->y, 0.0, 1.0});
                const double share = 0.5 + seen[0] / across;
                lifts.push_back({seen[1] / across, reach});
                // Whole in the view along the line, a pixel of background
                // off its edges, so that it reads as whole.
                w = std::max(
                    {w, (inset - reach.left) / share, (reach.right + inset) / (1.0 - share)});
                for (size_t i = 0; i < at.size(); ++i) {
                    if (atWider[i].x() == at[i].x()) {
                        const double end = at[i].x() + at[i].width();
                        w = std::max(w, (end - reach.left) / share);
                    } else {
                        const double fromRight = W - at[i].x();
                        w = std::max(w, (reach.right + fromRight - mw) / (1.0 - share));
                    }
                }
            }
        }
    }
    W = std::max(W, static_cast<int>(std::ceil(w)) + mw);

    // Whole in the view up and down, at that width.
    const double width = W - mw;
    double h = H - mh;
    for (const Lifted& l : lifts)
        h = std::max({h, 2.0 * (l.y * width + l.reach.up + inset),
                      2.0 * (l.reach.down + inset - l.y * width)});
    H = std::max(H, static_cast<int>(std::ceil(h)) + mh);
    return {W - mw, H - mh};
}
