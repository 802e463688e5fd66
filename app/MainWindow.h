// The main window "Projekt QUELVORN": the GL view filling the client area, the
// menu, and the controls lying over the view at fixed places.
//
// The parts are named by kind and number, some by German words ("Fall": a
// case, "Wert": a value), and the handlers after the part and the event they
// answer. TForm1 is the main window's class; the menu bar has a pull-down for
// each lesson of the table (lessons/Lessons.h), named after its card
// (Fall1bis with the item Fall1 for 10.1, Fall11bis and Fall11 for 10.2,
// Fall21bis and Fall21 for 10.3), whose item gives ExampleCase the lesson's
// number; Fall51bis is the empty item of the menu bar. Wert1 to Wert3 are the
// value fields; RC is the rendering context and DC the surface it draws on
// (the view's native window on X11, an off-screen surface on Wayland).
// Building the controls is in MainWindowControls.cpp, the handlers in
// MainWindowHandlers.cpp, the frame here in MainWindow.cpp. The pointer and
// the keys on the view are a ViewInteraction of their own, which tells the
// window what happened.
//
// The window owns the user's model (DemoModel), the GL objects of its context
// (GLResources) and what the last frame measured (FrameMeasure): a frame is
// drawn from a snapshot of the model and the view, and the interaction reads
// the last frame.
#pragma once

#include "lessons/Lessons.h"
#include "lessons/Scene.h"
#include "lessons/Selection.h"
#include "logic/DemoModel.h"
#include "logic/Explanation.h"
#include "logic/FrameMeasure.h"
#include "logic/FrameSnapshot.h"
#include "logic/HitRecords.h"
#include "render/GLResources.h"

#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class ExplanationPanel;
class ViewInteraction;
class GLView;
class ListingMemo;
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QResizeEvent;
class GLContext;
class QSpinBox;
class QSurface;
class QTimer;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // Sets the geometry to the screen's work area, then asks for the maximised
    // state: without a window manager the request alone does nothing.
    void ShowMaximisedOnWorkArea();
    // Puts the seven free-standing controls where they belong in a window of
    // this outer size (frame, title bar and menu bar included).
    void LayOutControls(QSize outer);

    // The components, named as the user and the handlers know them.
    QTimer* Timer1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Ende1 = nullptr;
    QAction* Fall51bis = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QFrame* Panel2 = nullptr;
    QSpinBox* Wert1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QSpinBox* Wert2 = nullptr;
    QLabel* Label3 = nullptr;
    QSpinBox* Wert3 = nullptr;
    QLabel* Panel = nullptr;
    QGroupBox* RadioGroup3 = nullptr;
    ListingMemo* FBText = nullptr;
    QFrame* Panel4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    // F1, anywhere in the program, the hit report's box included: shows the
    // explanation panel, made on the first F1, and gives it the keyboard; in
    // the panel it hides it again. Belongs to the window, not to the menu
    // bar, which keeps its items.
    QAction* Erklaerung1 = nullptr;
    ExplanationPanel* Erklaerung = nullptr;

    // The rendering context and the surface it draws on: the view's native
    // window, or on Wayland an off-screen surface whose frames the view
    // paints (app/FramePresenter.h). RC is empty when no context could be
    // made; no frame then calls GL.
    std::unique_ptr<GLContext> RC;
    QSurface* DC = nullptr;

    GLView* View = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    QButtonGroup* RadioGroup2Items = nullptr;
    QButtonGroup* RadioGroup3Items = nullptr;

    // Why the context could not be made; empty when it was.
    QString ContextError;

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

    // FormPaint without the swap: the finished frame stays in the back buffer
    // (on Wayland the framebuffer), where it can be read. Needs a context.
    void RenderFrame();
    void RenderFrame(const FrameSnapshot& frame);
    // The selection pass a press at `at` runs (device pixels of the last
    // frame, y down), with the scene of the lesson shown. Needs a context.
    SelectionResult RunSelectionPass(QPointF at);
    // What the next frame would be drawn from, the spin edits' values copied
    // into the model first as a paint copies them.
    FrameSnapshot NextFrame();
    // The menu's pull-down of a lesson and the item in it that chooses it.
    QMenu* LessonPullDown(Example example) const;
    QAction* LessonItem(Example example) const;
    // The user's model, which the handlers change.
    DemoModel& Model() { return m_model; }
    const DemoModel& Model() const { return m_model; }
    // What the last frame measured, or the selection pass since: the
    // viewport and ratio a press and a drag go through.
    const FrameMeasure& LastFrame() const { return m_lastFrame; }
    // The GL objects of RC; empty without a context.
    GLResources& Resources() { return m_gl; }
    // The pick cursor: logical pixels of the view, y down. Shown while the
    // view has the keyboard and the keyboard was used there, so that a user
    // of the mouse alone sees the view as it always was.
    QPoint PickCursor() const;
    bool PickCursorShown() const;
    // True while a control point of 10.2 is carried by the keyboard.
    bool KeyboardDragging() const;
    // Frames drawn and swapped to the screen over the run.
    long FramesShown() const { return m_framesShown; }
    // The explanation panel when it is shown, else null: no text is worked
    // out for it then.
    ExplanationPanel* Explaining() const;
    // How often its text was worked out over the run.
    long ExplanationsMade() const { return m_explanationsMade; }

    // Device pixels to a logical pixel of the view, read here and nowhere
    // else; it changes when the window moves to a screen of another scale.
    qreal DevicePixelRatio() const;
    // The client area in device pixels, which is what GL counts in.
    QSize ClientPixels() const;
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
    // The window's outer size as the layout counts it now, less what a
    // docked explanation takes of it, and the controls laid out again when
    // it is not the size they were laid out for.
    QSize outerSize() const;
    QSize layoutSize() const;
    void followOuterSize();
    // The view kept at least as large as the layout needs for every lesson
    // to show its controls apart and its captions clear (SmallestViewSize),
    // for the window's frame and menu bar as they are and the fonts at the
    // view's ratio; on a screen with less room, the room it has.
    void keepSmallestView();

    void buildMenu();
    void buildControls();
    // F1 and the explanation panel (MainWindowExplanation.cpp).
    void buildExplanationKey();
    void makeExplanation();
    void dropExplanation();
    void resetValueFields();
    // Panel4 in 10.2 and the listing box in 10.3; a frame hides them in the
    // other lessons.
    void showLessonControls();
    // Lesson 10.3's feedback buffer into the listing box; `press` when the
    // selection pass of a press draws the lesson.
    FeedbackWalk listFeedback(std::optional<PickRegion> press = std::nullopt);

    // The paint's copy of the spin edits into the model.
    void copyValueFields();

    // What the pointer and the keys on the view did (app/ViewInteraction.h).
    void buildInteraction();
    // A press and a move of the drag, kept as the lesson's last, for the
    // explanation to explain when it is shown, then or later.
    void explainPress(QPointF at, const HitRecords& hits, GLsizei bufferSize);
    void explainDrag(QPointF at);
    void showHitReport(const HitRecords& hits);
    // The explanation's text anew, when it is shown.
    void explain();
    // The lesson's last press, drag and feedback pass.
    ExplanationRecord& recordOf(Example example) { return m_records[example]; }

    // A user's change to what the 10.3 listing shows, told when the listing
    // is next filled.
    void listingChangedByUser(const QString& change);

    // The card of the lesson shown, from the table: null for none.
    const LessonCard* lessonCard() const { return LessonCardOf(m_model.ExampleCase); }

    QLocale m_locale = QLocale::system();
    // Each lesson's pull-down and item, in the table's order.
    QList<QMenu*> m_lessonMenus;
    QList<QAction*> m_lessonItems;
    DemoModel m_model;
    GLResources m_gl;
    FrameMeasure m_lastFrame;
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
    // The snapshot of the frame on the screen, and of the one last rendered.
    std::optional<FrameSnapshot> m_shownFrame;
    FrameSnapshot m_renderedFrame;
    long m_framesShown = 0;
    long m_selectionPasses = 0;
    ViewInteraction* m_interaction = nullptr;
    // Edit2 as it was when the keyboard took up the point it carries, for
    // Escape.
    QString m_edit2BeforeCarry;
    // Each lesson's last press, drag and feedback pass: the buffers and the
    // arguments, not text, so that F1 after the fact explains them.
    std::map<Example, ExplanationRecord> m_records;
    // The lesson the explanation shows, to show a new one from its top.
    std::optional<Example> m_explainedLesson;
    long m_explanationsMade = 0;
    // What the user changed that the listing shows, not yet told.
    std::optional<QString> m_listingChange;
    bool m_resettingValues = false;
    bool m_destroyed = false;
};
