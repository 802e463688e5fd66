// The main window's menu and controls as the user and the lessons' texts know
// them: made, named (their object names are these names), placed inside
// their panels, and in keyboard order. The window lays them out over the view
// and wires them to its handlers (app/MainWindow.h).
//
// The parts are named by kind and number, some by German words ("Fall": a
// case, "Wert": a value). The menu bar has a pull-down for each lesson of the
// table (lessons/Lessons.h), named after its card (Fall1bis with the item
// Fall1 for 10.1, Fall11bis and Fall11 for 10.2, Fall21bis and Fall21 for
// 10.3); Fall51bis is the empty item of the bar. Wert1 to Wert3 are the value
// fields.
#pragma once

#include <QList>

class GLView;
class ListingMemo;
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QSpinBox;

struct WindowControls {
    // The menu bar of `window`, a pull-down with its item for each lesson in
    // the table's order, the empty item and "Ende".
    void buildMenu(QMainWindow* window);
    // The controls lying over `view`, the projection group showing the one
    // the view starts with; the keyboard on the first of them.
    void build(GLView* view, bool perspectiveOn);

    QMenuBar* MainMenu1 = nullptr;
    QList<QMenu*> LessonMenus;
    QList<QAction*> LessonItems;
    QAction* Fall51bis = nullptr;
    QAction* Ende1 = nullptr;

    QGroupBox* RadioGroup1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QFrame* Panel1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Panel = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* Wert1 = nullptr;
    QLabel* Label3 = nullptr;
    QSpinBox* Wert2 = nullptr;
    QLabel* Label4 = nullptr;
    QSpinBox* Wert3 = nullptr;
    QGroupBox* RadioGroup3 = nullptr;
    ListingMemo* FBText = nullptr;
    QFrame* Panel4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    // The radio groups' items, numbered from 0.
    QButtonGroup* RadioGroup1Items = nullptr;
    QButtonGroup* RadioGroup2Items = nullptr;
    QButtonGroup* RadioGroup3Items = nullptr;

private:
    void buildPanels(GLView* view);
    // Lesson 10.3's listing box and the readouts of 10.2, hidden in the
    // other lessons.
    void buildLessonControls(GLView* view);
    void setKeyboardOrder(GLView* view);
};
