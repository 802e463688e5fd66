// The main window "Projekt QUELVORN": the GL view filling the client area, the
// menu, and the controls lying over the view at the places the layout gives
// them. TForm1 is the main window's class.
//
// The window builds the menu and the controls (app/WindowControls.h), lays
// them out and wires them to its handlers, named after the part and the event
// they answer. A handler reads its control, calls the logic or the object
// that does the job, and writes the control back:
// - the frames of the view, drawn from the user's model, and the context
//   they are drawn with: ViewFrames (app/ViewFrames.h);
// - the pointer and the keys on the view: ViewInteraction, which tells the
//   window what happened (app/ViewInteraction.h);
// - what the explanation panel explains, and its text: ExplanationFeed;
// - the 10.3 listing box filled from a feedback pass: ListingFill;
// - the hit report of a press: ShowHitReport (app/HitReport.h).
//
// The window owns the user's model (DemoModel), which the handlers change and
// every frame is drawn from.
#pragma once

#include "app/WindowControls.h"
#include "lessons/Selection.h"
#include "logic/DemoModel.h"
#include "logic/FrameSnapshot.h"
#include "logic/HitRecords.h"

#include <GL/gl.h>
#include <QLocale>
#include <QMainWindow>
#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ExplanationFeed;
class ExplanationPanel;
class GLView;
class ListingFill;
class SpeechPacing;
class QAction;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QTimer;
class ViewFrames;
class ViewInteraction;
struct LessonCard;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // Sets the geometry to the screen's work area, then asks for the maximised
    // state: without a window manager the request alone does nothing.
    void ShowMaximisedOnWorkArea();

    // Handlers.
    void FormCreate();
    void FormDestroy();
    void FormPaint();
    void FormMouseDown(QMouseEvent* event);
    void FormMouseMove(QMouseEvent* event);
    void FormMouseUp(QMouseEvent* event);
    // A key the view has the keyboard for: the pick cursor's keys. False for
    // a key the view does not use.
    bool FormKeyDown(QKeyEvent* event);
    void ViewFocusIn(Qt::FocusReason reason);
    void ViewFocusOut(Qt::FocusReason reason);
    void Timer1Timer();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void CheckBox1Click();
    void CheckBox2Click();
    // Any lesson's item; the sender tells which.
    void Fall1Click(QObject* sender);
    // Any lesson's pull-down opening.
    void Fall1bisClick();
    void Ende1Click();
    void Erklaerung1Click();
    // The arguments of the explanation panel, chosen by the student
    // (app/LessonArguments.h): each changes the model, shows what that did
    // and has it spoken. The pick region selects the last press's place
    // once more; the tolerance and the feedback type are said once the next
    // frame has drawn the curve or filled the listing.
    void PickRegionChosen(int width, int height);
    void SamplingToleranceChosen(int tolerance);
    void FeedbackTypeChosen(GLenum type);
    // The controls that follow the arguments of the model: the panel's, and
    // the listing's description of its vertex lines.
    void ShowArguments();

    // What the tests and the benchmark drive the program through, besides
    // the parts they find by their object names.
    //
    // The user's model, which the handlers change.
    DemoModel& Model() { return m_model; }
    // The view's frames, their context and what the last one measured.
    ViewFrames& Frames() { return *m_frames; }
    // The pointer and the keys on the view: the crosshair, the carry.
    const ViewInteraction& Interaction() const { return *m_interaction; }
    // What the explanation explains; whether its panel is shown.
    const ExplanationFeed& Explanation() const { return *m_explanation; }
    // What the next frame would be drawn from, the spin edits' values copied
    // into the model first as a paint copies them.
    FrameSnapshot NextFrame();
    // FormPaint without the showing: the finished frame stays in the back
    // buffer (on Wayland the framebuffer), where it can be read. Needs a
    // context.
    void RenderFrame();
    void RenderFrame(const FrameSnapshot& frame);
    // The selection pass a press at `at` runs (device pixels of the last
    // frame, y down), with the scene of the lesson shown. Needs a context.
    SelectionResult RunSelectionPass(QPointF at);
    // How often FormDestroy has run over the life of the process.
    static int FormDestroyRuns();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The view made narrower or wider by the docked explanation.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The controls follow the window: a window made smaller keeps them inside.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts the seven free-standing controls where they belong in a window of
    // this outer size (frame, title bar and menu bar included).
    void LayOutControls(QSize outer);
    // The window's outer size as the layout counts it now, less what a
    // docked explanation takes of it, and the controls laid out again when
    // it is not the size they were laid out for.
    QSize outerSize() const;
    QSize layoutSize() const;
    void followOuterSize();
    // The view kept at least as large as the layout needs for every lesson
    // to show its controls apart and its captions clear (SmallestViewSize),
    // for the window's frame and menu bar as they are and the fonts at the
    // view's ratio; on a screen with less room, the room it has, beside the
    // explanation when it is `docked` (by default: when it is shown docked).
    void keepSmallestView(std::optional<bool> docked = std::nullopt);

    void wireMenu();
    void wireControls();
    void wireView();
    // F1, anywhere in the program, the hit report's box included: shows the
    // explanation panel, made on the first F1, and gives it the keyboard; in
    // the panel it hides it again. Belongs to the window, not to the menu
    // bar, which keeps its items.
    void buildExplanationKey();
    void makeExplanation();
    // What the pointer and the keys on the view did (app/ViewInteraction.h).
    void wireInteraction();

    void resetValueFields();
    // The paint's copy of the spin edits into the model.
    void copyValueFields();
    // Panel4 in 10.2 and the listing box in 10.3: a frame hides those the
    // lesson it draws lacks, and shows those of the lesson shown.
    void hideLessonControls(const LessonCard* drawn);
    void showLessonControls();
    // After a frame: what is to be said of an argument once the frame has
    // shown its effect, and the explanation of what the frame changed.
    void afterFrame();
    // A user's change to what the 10.3 listing shows, told when the listing
    // is next filled.
    void listingChangedByUser(const QString& change);
    // The card of the lesson shown, from the table: null for none.
    const LessonCard* lessonCard() const;

    DemoModel m_model;
    QLocale m_locale = QLocale::system();
    GLView* View = nullptr;
    WindowControls m_controls;
    QTimer* Timer1 = nullptr;
    QAction* Erklaerung1 = nullptr;
    ExplanationPanel* Erklaerung = nullptr;

    ViewFrames* m_frames = nullptr;
    ViewInteraction* m_interaction = nullptr;
    ExplanationFeed* m_explanation = nullptr;
    std::unique_ptr<ListingFill> m_listing;
    // The changed arguments are said at most once an interval, the last one
    // always; what a frame must show first is said after it.
    SpeechPacing* m_argumentSpeech = nullptr;
    std::function<QString()> m_argumentSpokenAfterFrame;

    // The outer size the controls are laid out for.
    QSize m_laidOutFor;
    // The smallest view the layout works in, and the margins round the view
    // and the ratio it was worked out for.
    struct SmallestView {
        QSize margins;
        qreal ratio = 0;
        QSize size;
    };
    std::optional<SmallestView> m_smallestView;
    // Edit2 as it was when the keyboard took up the point it carries, for
    // Escape.
    QString m_edit2BeforeCarry;
    bool m_resettingValues = false;
    bool m_destroyed = false;
};
