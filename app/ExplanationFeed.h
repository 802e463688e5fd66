// What the explanation panel explains, and its text: each lesson's last
// press, drag and feedback pass, kept as their buffers and arguments (not
// text) whether the panel is shown or not, so that F1 after the fact, in the
// hit report's box or after a trip to another lesson explains them; and the
// text of the lesson shown, worked out anew only while the panel is shown.
// Hidden, it costs nothing: no text is worked out for it.
#pragma once

#include "logic/Explanation.h"
#include "logic/FeedbackTokens.h"
#include "logic/HitRecords.h"
#include "logic/Lesson.h"

#include <GL/gl.h>
#include <QLocale>
#include <QObject>
#include <QPointF>
#include <map>
#include <optional>

class ExplanationPanel;
class ViewFrames;
struct DemoModel;

class ExplanationFeed : public QObject {
    Q_OBJECT
public:
    // Explains `model` as `frames` draw it.
    ExplanationFeed(const DemoModel& model, const ViewFrames& frames, QObject* parent);

    // The panel the text goes to, made on the first F1; shown anew, it
    // starts at the top of what it explains.
    void showIn(ExplanationPanel* panel);
    // The panel when it is shown, else null: no text is worked out for it
    // then.
    ExplanationPanel* shown() const;

    // A press at `at` (device pixels of the last frame, y down) and the hits
    // its pass left in a buffer of `bufferSize` names, as the lesson's last.
    void keepPress(QPointF at, const HitRecords& hits, GLsizei bufferSize);
    // A move of the drag to the pointer at `at`; and the drag forgotten, the
    // point put back where it was.
    void keepDrag(QPointF at);
    void forgetDrag();
    // The last press of 10.1, to be selected once more through a pick region
    // the student changed: only in the view it looked into, where its place
    // still shows what it showed; and that pass kept as the press's.
    std::optional<SelectionCall> pressToSelectAgain() const;
    void keepPressSelectedAgain(const SelectionCall& press, const HitRecords& hits,
                                GLsizei bufferSize);
    // How finely GLU sampled curve 1 (the red reference) or 2 (the green
    // one) in the frame being drawn, and in the last frame drawn.
    void keepCurve(int curve, GLsizei pieces);
    std::optional<CurveSampling> curves() const;
    // After a frame: GLU samples the curves anew for every frame, more
    // finely the longer they are on the screen, and the text gives the last
    // frame's.
    void afterFrame();
    // A feedback pass of 10.3, kept while the panel is shown: the frame's
    // drawing, or with `press` the selection pass of a press there.
    void keepFeedback(FeedbackTokens tokens, std::optional<PickRegion> press);

    // The text anew, when the panel is shown.
    void explain();
    // Where the view outlines the pick region of the lesson's last press.
    std::optional<PickRegion> outline() const;
    // How often the text was worked out over the run.
    long made() const { return m_made; }

private:
    ExplanationRecord& recordOf(Example example) { return m_records[example]; }
    // The account of a selection at `at` through the model's pick region,
    // into the last frame's view.
    PressAccount pressAccount(QPointF at, const HitRecords& hits, GLsizei bufferSize,
                              GLuint captionName) const;

    const DemoModel& m_model;
    const ViewFrames& m_frames;
    ExplanationPanel* m_panel = nullptr;
    QLocale m_locale = QLocale::system();
    std::map<Example, ExplanationRecord> m_records;
    // The lesson the text shows, to show a new one from its top.
    std::optional<Example> m_explainedLesson;
    long m_made = 0;
    // The curves of 10.2 as the text last gave them.
    std::optional<CurveSampling> m_explainedCurves;
};
