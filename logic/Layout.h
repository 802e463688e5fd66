// Where FormCreate puts the seven free-standing controls, from the outer size of
// the maximised window. Two columns: left edge at 25, right edge at W - 25,
// both ending 70 px above the outer bottom; FBText and Panel4 at the top.
#pragma once

#include <QRect>

struct ControlLayout {
    QRect Panel1, Panel2, Panel4, FBText, RadioGroup1, RadioGroup2, RadioGroup3;
};

ControlLayout LayoutForOuterSize(int outerWidth, int outerHeight);
