/*
 * Computes fixed-size rectangles from the outer size, stacking the lower controls upward from the
 * bottom edge: each offset adds up the heights and 10 px gaps beneath it.
 */
#include "logic/Layout.h"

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
