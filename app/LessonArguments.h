// The arguments a student may change, at the top of the explanation panel:
// in 10.1 the pick region's width and height, in 10.2 the sampling tolerance
// of the green curve, in 10.3 the feedback type. Each starts at the value the
// lesson is written with and has a button that brings it back; a value that
// is another is marked, in bold with "geändert" by its button, and in
// the control's description for a screen reader. Only the lesson shown has
// its row.
//
// The panel only says what the student chose; the window changes the model,
// shows what that did and has it spoken.
#pragma once

#include <GL/gl.h>
#include <QGroupBox>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
struct DemoModel;

class LessonArguments : public QGroupBox {
    Q_OBJECT
public:
    explicit LessonArguments(QWidget* parent = nullptr);

    // The row of the lesson `model` shows, with its values; says nothing.
    void showValuesOf(const DemoModel& model);

    // 10.1.
    QSpinBox* PickWidth = nullptr;
    QSpinBox* PickHeight = nullptr;
    QPushButton* PickBook = nullptr;
    // 10.2.
    QSpinBox* Tolerance = nullptr;
    QPushButton* ToleranceBook = nullptr;
    // 10.3: the items are the feedback types, each its enumerant as data.
    QComboBox* FeedbackType = nullptr;
    QPushButton* FeedbackBook = nullptr;

    // The width the widest lesson's row takes at the least, its values in
    // bold as when they are changed.
    int widestRowWidth();

    // Whether the row of each lesson marks its value as changed.
    bool pickMarked() const;
    bool toleranceMarked() const;
    bool feedbackMarked() const;

signals:
    // By the student: a control changed, or its button brought the book's
    // value back (once, for both sides of the region).
    void pickRegionChosen(int width, int height);
    void samplingToleranceChosen(int tolerance);
    void feedbackTypeChosen(GLenum type);

private:
    // Each lesson's row, and what its controls send.
    void buildPickRow();
    void buildToleranceRow();
    void buildFeedbackRow();
    void wire();
    // The marks of each row after its values changed.
    void markPick();
    void markTolerance();
    void markFeedback();

    QWidget* m_pickRow = nullptr;
    QWidget* m_toleranceRow = nullptr;
    QWidget* m_feedbackRow = nullptr;
    QLabel* m_pickChanged = nullptr;
    QLabel* m_toleranceChanged = nullptr;
    QLabel* m_feedbackChanged = nullptr;
};
