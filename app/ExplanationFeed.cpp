/*
 * Keeps one record per lesson in a map, holding the last press, drag, curve sampling and feedback
 * pass, and turns the current lesson's record into the panel's text. Presses, drags and feedback
 * passes store their data and go on to explain(), which does nothing while the panel is hidden.
 * The curve counts and a repeated selection are only stored: afterFrame() compares the counts with
 * those last explained, so it belongs after the frame's keepCurve() calls. The model and the
 * frames are held by reference and must outlive this object.
 */
#include "app/ExplanationFeed.h"

#include "app/ExplanationBox.h"
#include "app/ExplanationPanel.h"
#include "app/ViewFrames.h"
#include "lessons/Feedback.h"
#include "lessons/Lessons.h"
#include "logic/DemoModel.h"
#include "render/PickCursor.h"

#include <utility>

ExplanationFeed::ExplanationFeed(const DemoModel& model, const ViewFrames& frames, QObject* parent)
    : QObject(parent), m_model(model), m_frames(frames)
{ }

void ExplanationFeed::showIn(ExplanationPanel* panel)
{
    m_panel = panel;
    connect(panel, &ExplanationPanel::shownChanged, this, [this](bool shown) {
        if (shown) {
            // While hidden the text was not kept up. With no lesson marked as explained, explain()
            // takes its showFromTop() branch even if the lesson is still the same.
            m_explainedLesson.reset();
            explain();
        }
    });
}

ExplanationPanel* ExplanationFeed::shown() const
{
    return m_panel && m_panel->isVisible() ? m_panel : nullptr;
}

PressAccount ExplanationFeed::pressAccount(QPointF at, const HitRecords& hits, GLsizei bufferSize,
                                           GLuint captionName) const
{
    const QSize client = m_frames.clientPixels();
    const FrameMeasure& last = m_frames.lastFrame();
    return PressAccountFor(m_model, last, at.x(), at.y(), client.width(), client.height(),
                           bufferSize, PickRegionPixels(m_model.PickWidth, last.PixelRatio),
                           PickRegionPixels(m_model.PickHeight, last.PixelRatio), captionName,
                           hits);
}

void ExplanationFeed::keepPress(QPointF at, const HitRecords& hits, GLsizei bufferSize)
{
    const LessonCard* card = LessonCardOf(m_model.ExampleCase);
    ExplanationRecord& record = recordOf(m_model.ExampleCase);
    record.press = pressAccount(at, hits, bufferSize, card ? card->captionName : 0);
    // A drag kept from an earlier press does not belong to this one.
    record.drag.reset();
    explain();
}

std::optional<SelectionCall> ExplanationFeed::pressToSelectAgain() const
{
    if (m_model.ExampleCase != Example::Picking)
        return std::nullopt;
    // Looked up with find(), since operator[] would insert an empty record and cannot be used in a
    // const method.
    const auto record = m_records.find(Example::Picking);
    if (record == m_records.end() || !record->second.press ||
        record->second.press->example != Example::Picking)
        return std::nullopt;
    // In a view other than the one pressed, that place shows something
    // else: the region counts from the next press.
    const SelectionCall& call = record->second.press->call;
    const QSize client = m_frames.clientPixels();
    if (!SameViewAsThePress(call, m_model, m_frames.lastFrame(), client.width(), client.height()))
        return std::nullopt;
    // Returned as a copy, so it stays valid when keepPressSelectedAgain() replaces the record it
    // came from.
    return call;
}

void ExplanationFeed::keepPressSelectedAgain(const SelectionCall& press, const HitRecords& hits,
                                             GLsizei bufferSize)
{
    ExplanationRecord& record = recordOf(Example::Picking);
    record.press =
        pressAccount({press.pointerX, press.pointerY}, hits, bufferSize, press.captionName);
    // Set after the assignment above, which replaces the whole account and any mark in it.
    record.press->reselected = true;
}

void ExplanationFeed::keepCurve(int curve, GLsizei pieces)
{
    // Each call sets one count and leaves the other: keepCurve(2, 40) stores 40 as edited and
    // keeps reference as it was.
    std::optional<CurveSampling>& sampled = recordOf(Example::NurbsCurves).curves;
    if (!sampled)
        sampled.emplace();
    (curve == 1 ? sampled->reference : sampled->edited) = pieces;
}

std::optional<CurveSampling> ExplanationFeed::curves() const
{
    const auto record = m_records.find(Example::NurbsCurves);
    return record != m_records.end() ? record->second.curves : std::nullopt;
}

void ExplanationFeed::afterFrame()
{
    // If a count goes from 20 to 24, the text is made once; explain() notes the new counts, so
    // further frames with 24 pass by here.
    if (shown() && m_model.ExampleCase == Example::NurbsCurves && curves() != m_explainedCurves)
        explain();
}

void ExplanationFeed::keepDrag(QPointF at)
{
    recordOf(m_model.ExampleCase).drag =
        DragAccountFor(m_model, m_frames.lastFrame(), at.x(), at.y());
    explain();
}

void ExplanationFeed::forgetDrag()
{
    // Only the drag goes; the press it began with stays in the record and in the text.
    recordOf(m_model.ExampleCase).drag.reset();
    explain();
}

void ExplanationFeed::keepFeedback(FeedbackTokens tokens, std::optional<PickRegion> press)
{
    // Unlike a press, a pass arriving while the panel is hidden is dropped, and the record keeps
    // the one before.
    if (!shown())
        return;
    // A frame draws its snapshot into a viewport of the snapshot's client
    // size (BeginFrame) and has not yet become the last frame; a press's
    // pass draws the model into the last frame's.
    if (press) {
        const QSize client = m_frames.clientPixels();
        const GLint* v = m_frames.lastFrame().Viewport;
        recordOf(m_model.ExampleCase).feedback =
            FeedbackAccountFor(m_model, {v[0], v[1], v[2], v[3]}, client.width(), client.height(),
                               FeedbackBufferSize, std::move(tokens), press);
    } else {
        const FrameSnapshot& drawn = m_frames.frameBeingDrawn();
        recordOf(m_model.ExampleCase).feedback = FeedbackAccountFor(
            drawn.model, {0, 0, drawn.clientWidth, drawn.clientHeight}, drawn.clientWidth,
            drawn.clientHeight, FeedbackBufferSize, std::move(tokens));
    }
    explain();
}

void ExplanationFeed::explain()
{
    ExplanationPanel* panel = shown();
    if (!panel)
        return;
    ++m_made;
    const Example lesson = m_model.ExampleCase;
    m_explainedCurves = curves();
    const QStringList lines =
        ExplanationText(LessonCardOf(lesson), m_model, recordOf(lesson), m_locale)
            .split(QLatin1Char('\n'));
    // An empty m_explainedLesson equals no lesson, so the first text and the one after a reset
    // start at the top. Otherwise only changed lines are replaced, which keeps the reader's
    // selection and scroll position.
    if (m_explainedLesson == lesson) {
        panel->Text->setLines(lines);
        return;
    }
    m_explainedLesson = lesson;
    panel->Text->showFromTop(lines);
}

std::optional<PickRegion> ExplanationFeed::outline() const
{
    const QSize client = m_frames.clientPixels();
    const auto record = m_records.find(m_model.ExampleCase);
    // A lesson without a record is passed as an empty one, without adding it to the map. The panel
    // need not be visible for this.
    return PickRegionToOutline(LessonCardOf(m_model.ExampleCase), m_model, m_frames.lastFrame(),
                               record != m_records.end() ? record->second : ExplanationRecord{},
                               client.width(), client.height());
}
