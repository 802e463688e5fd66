#include "app/MainWindow.h"

#include "app/DemoState.h"
#include "app/Handlers.h"
#include "app/Layout.h"
#include "app/ListingMemo.h"
#include "examples/Feedback.h"
#include "examples/NurbsCurves.h"
#include "examples/Picking.h"
#include "render/Frame.h"
#include "render/GLBinding.h"
#include "render/GLSetup.h"
#include "render/GLView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <climits>
#include <cmath>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

int g_formDestroyRuns = 0;

// Controls over the view are native windows of their own, so that the window
// system clips the GL drawing around them, and opaque, since the scene cannot
// show through a native child.
void lieOverView(QWidget* control)
{
    control->setAttribute(Qt::WA_NativeWindow);
    control->setAutoFillBackground(true);
    control->setAttribute(Qt::WA_NoMousePropagation);
}

// Labels and the empty parts of a control hand a press on to their parent; it
// must never reach the view from there.
void keepMouse(QWidget* control)
{
    control->setAttribute(Qt::WA_NoMousePropagation);
}

QGroupBox* makeRadioGroup(QWidget* parent, const char* name, const QString& caption,
                          const QStringList& items, QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    lieOverView(box);
    group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 0, 2, 0);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        keepMouse(button);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // The group is one stop on the keyboard's way through the window, at its
    // selected item; the arrow keys move within it. Qt moves the stop along
    // with the focus, not with the selection, and starts with every item a
    // stop.
    QObject::connect(group, &QButtonGroup::idToggled, box, [group](int, bool on) {
        if (!on)
            return;
        for (QAbstractButton* item : group->buttons())
            item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    });
    group->button(0)->setChecked(true);
    return box;
}

QFrame* makePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    lieOverView(panel);
    return panel;
}

template <class W>
W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    keepMouse(widget);
    return widget;
}

QSpinBox* makeSpinEdit(QWidget* parent, const char* name, int left, int top, int value)
{
    // No bounds: the whole 32-bit range, step 1.
    auto* spin = place(new QSpinBox(parent), name, left, top, 65, 26);
    spin->setRange(INT_MIN, INT_MAX);
    spin->setSingleStep(1);
    spin->setValue(value);
    return spin;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = place(new QLabel(text, parent), name, left, top, 0, 0);
    label->adjustSize();
    return label;
}

} // namespace

TForm1::TForm1()
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Projekt QUELVORN"));
    setGeometry(221, 169, 574, 413);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);

    View = new GLView(this);
    View->setObjectName(QStringLiteral("View"));
    setCentralWidget(View);

    buildMenu();
    buildControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    View->onPaint = [this] { FormPaint(); };
    View->onPress = [this](QMouseEvent* e) { FormMouseDown(e); };
    View->onMove = [this](QMouseEvent* e) { FormMouseMove(e); };
    View->onRelease = [this](QMouseEvent* e) { FormMouseUp(e); };

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    Fall1bis = MainMenu1->addMenu(QStringLiteral("Beispiel 10.1  ||"));
    Fall1bis->setObjectName(QStringLiteral("Fall1bis"));
    Fall1 = Fall1bis->addAction(QStringLiteral("Beispiel 10.1 (Selektion Kugel,Quader,Torus)"));
    Fall1->setObjectName(QStringLiteral("Fall1"));

    Fall11bis = MainMenu1->addMenu(QStringLiteral("Beispiel 10.2  ||"));
    Fall11bis->setObjectName(QStringLiteral("Fall11bis"));
    Fall11 = Fall11bis->addAction(QStringLiteral("Beispiel 10.2 (Verschiebung Punkte NURBS-Kurve)"));
    Fall11->setObjectName(QStringLiteral("Fall11"));

    Fall21bis = MainMenu1->addMenu(QStringLiteral("Beispiel 10.3  ||"));
    Fall21bis->setObjectName(QStringLiteral("Fall21bis"));
    Fall21 = Fall21bis->addAction(QStringLiteral("Beispiel 10.3 Feedback-Modus) "));
    Fall21->setObjectName(QStringLiteral("Fall21"));

    Fall51bis = MainMenu1->addAction(QString());
    Fall51bis->setObjectName(QStringLiteral("Fall51bis"));

    Ende1 = MainMenu1->addAction(QStringLiteral("Ende"));
    Ende1->setObjectName(QStringLiteral("Ende1"));

    // A bar item's click comes when its pull-down opens, before any choice.
    connect(Fall1bis, &QMenu::aboutToShow, this, &TForm1::Fall1bisClick);
    connect(Fall11bis, &QMenu::aboutToShow, this, &TForm1::Fall11bisClick);
    connect(Fall21bis, &QMenu::aboutToShow, this, &TForm1::Fall21bisClick);
    for (QAction* item : {Fall1, Fall11, Fall21})
        connect(item, &QAction::triggered, this, [this, item] { Fall1Click(item); });
    connect(Ende1, &QAction::triggered, this, &TForm1::Ende1Click);
}

void TForm1::buildControls()
{
    // Creation order is stacking order: a later control lies above an earlier one.
    RadioGroup1 = makeRadioGroup(View, "RadioGroup1", QStringLiteral("Bewegungen"),
                                 {QStringLiteral("keine Bewegung"),
                                  QStringLiteral("Bewegung, x-Achse"),
                                  QStringLiteral("Bewegung, y-Achse"),
                                  QStringLiteral("Bewegung, z-Achse"),
                                  QStringLiteral("Bewegung, alle Achsen")},
                                 RadioGroup1Items);
    RadioGroup2 = makeRadioGroup(View, "RadioGroup2", QStringLiteral("Projektionsart"),
                                 {QStringLiteral("Perspektivprojektion"),
                                  QStringLiteral("Parallelprojektion")},
                                 RadioGroup2Items);
    // The group shows the projection the view starts with, so that a click
    // on the other item switches at once.
    RadioGroup2Items->button(Demo.PerspectiveOn ? 0 : 1)->setChecked(true);

    Panel1 = makePanel(View, "Panel1");
    CheckBox1 = place(new QCheckBox(QStringLiteral("Koordinatenachsen ein / aus"), Panel1),
                      "CheckBox1", 8, 8, 185, 17);
    SpinEdit1 = makeSpinEdit(Panel1, "SpinEdit1", 8, 31, 1);
    Label1 = makeLabel(Panel1, "Label1", QStringLiteral("Geschwindigkeit"), 80, 33);
    CheckBox2 = place(new QCheckBox(QStringLiteral("Bewegung aus / ein"), Panel1), "CheckBox2",
                      8, 64, 169, 17);
    CheckBox2->setChecked(true);

    Panel2 = makePanel(View, "Panel2");
    Panel = place(new QLabel(QStringLiteral("Panel"), Panel2), "Panel", 16, 16, 169, 25);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setAlignment(Qt::AlignCenter);
    Label2 = makeLabel(Panel2, "Label2", QStringLiteral("Value1= "), 16, 48);
    Wert1 = makeSpinEdit(Panel2, "Wert1", 120, 48, 0);
    Label3 = makeLabel(Panel2, "Label3", QStringLiteral("Value2="), 16, 80);
    Wert2 = makeSpinEdit(Panel2, "Wert2", 120, 80, 0);
    Label4 = makeLabel(Panel2, "Label4", QStringLiteral("Value3="), 16, 112);
    Wert3 = makeSpinEdit(Panel2, "Wert3", 120, 112, 0);

    RadioGroup3 = makeRadioGroup(View, "RadioGroup3", QStringLiteral("Blickpunkt"),
                                 {QStringLiteral("Blick von vorn"),
                                  QStringLiteral("Blick von vorn, rechts"),
                                  QStringLiteral("Blick von vorn, oben"),
                                  QStringLiteral("Blick von vorn, rechts, oben")},
                                 RadioGroup3Items);

    FBText = new ListingMemo(View);
    FBText->setObjectName(QStringLiteral("FBText"));
    lieOverView(FBText);
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setPixelSize(11);
    memoFont.setStyleHint(QFont::Monospace);
    // The listing is digits and Latin letters in a font without kerning or
    // ligatures: shaping them gives the same glyphs at the same places, and
    // skipping it takes a third off what a refill costs. Scripts that need
    // shaping are shaped all the same.
    memoFont.setStyleStrategy(QFont::PreferNoShaping);
    FBText->setFont(memoFont);

    Panel4 = makePanel(View, "Panel4");
    Edit1 = place(new QLineEdit(Panel4), "Edit1", 16, 17, 121, 24);
    Edit2 = place(new QLineEdit(Panel4), "Edit2", 16, 57, 121, 24);

    // Keyboard order: the tab order of each container, containers in theirs.
    // Every item of a radio group has its place, since the stop moves to
    // whichever item is selected.
    std::vector<QWidget*> chain;
    const auto items = [&chain](QButtonGroup* group) {
        for (QAbstractButton* item : group->buttons())
            chain.push_back(item);
    };
    items(RadioGroup1Items);
    items(RadioGroup2Items);
    chain.insert(chain.end(), {SpinEdit1, CheckBox1, CheckBox2, Wert1, Wert2, Wert3});
    items(RadioGroup3Items);
    chain.insert(chain.end(), {FBText, Edit1, Edit2});
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    // A radio group reports only a change of its selection, not a click on
    // the item already selected.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RadioGroup1Click();
    });
    connect(RadioGroup2Items, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RadioGroup2Click();
    });
    connect(RadioGroup3Items, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RadioGroup3Click();
    });
    // `clicked` comes from the user only, never from setChecked.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);
}

void TForm1::ShowMaximisedOnWorkArea()
{
    // A Wayland compositor always maximises, to a size it chooses, and takes
    // a window of any other size in that state as a protocol error.
    const bool compositorMaximises = QGuiApplication::platformName() == QLatin1String("wayland");
    if (QScreen* s = screen(); s && !compositorMaximises)
        setGeometry(s->availableGeometry());
    showMaximized();
}

qreal TForm1::DevicePixelRatio() const
{
    return View->devicePixelRatioF();
}

QSize TForm1::ClientPixels() const
{
    const qreal ratio = DevicePixelRatio();
    return {qRound(View->width() * ratio), qRound(View->height() * ratio)};
}

int TForm1::FormDestroyRuns()
{
    return g_formDestroyRuns;
}

void TForm1::FormCreate()
{
    // The maximised window's outer size is the screen's work area, known
    // before the window is shown.
    const QSize outer = screen() ? screen()->availableGeometry().size() : size();
    const ControlLayout layout = LayoutForOuterSize(outer.width(), outer.height());
    Panel1->setGeometry(layout.Panel1);
    Panel2->setGeometry(layout.Panel2);
    Panel4->setGeometry(layout.Panel4);
    FBText->setGeometry(layout.FBText);
    RadioGroup1->setGeometry(layout.RadioGroup1);
    RadioGroup2->setGeometry(layout.RadioGroup2);
    RadioGroup3->setGeometry(layout.RadioGroup3);

    // Creating the view's native window creates the whole native hierarchy,
    // still hidden.
    View->winId();
    DC = View->windowHandle();
    try {
        RC = CreateGLContext(DC);
    } catch (const GLContextError& error) {
        ContextError = QString::fromUtf8(error.what());
    }
    if (RC) {
        MakeFonts(Demo, DevicePixelRatio());
        SetStartView(Demo);
        SetFixedGLState();
    } else {
        SetStartView(Demo);
        // Shown once the window is up, which it still is: the controls work,
        // only the view stays empty.
        QTimer::singleShot(0, this, [this] {
            QMessageBox::critical(this, QStringLiteral("Projekt QUELVORN"),
                                  QStringLiteral("Es konnte kein OpenGL-Kontext erzeugt werden.\n")
                                      + ContextError);
        });
    }
    InitCurveData(Demo);

    FBText->setEnabled(false);
    FBText->setVisible(false);
    Panel4->setEnabled(false);
    Panel4->setVisible(false);
}

void TForm1::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    ++g_formDestroyRuns;
    Timer1->stop();
    DeleteGLContext(RC);
}

void TForm1::FormPaint()
{
    // A paint never runs inside another: nothing below yields to the event
    // loop, and this guard keeps it so.
    // A window the window system has not shown yet, or has hidden, has no
    // pixels to swap to.
    if (!RC || m_painting || !DC->isExposed())
        return;
    m_painting = true;
    RenderFrame();
    RC->swapBuffers(DC);
    m_shownInputs = m_renderedInputs;
    ++m_framesShown;
    m_painting = false;
}

void TForm1::copyValueFields()
{
    Demo.Speed = SpinTextValue(SpinEdit1->cleanText());
    Demo.Value1 = SpinTextValue(Wert1->cleanText());
    Demo.Value2 = SpinTextValue(Wert2->cleanText());
    Demo.Value3 = SpinTextValue(Wert3->cleanText());
}

FrameInputs TForm1::NextFrameInputs()
{
    copyValueFields();
    const QSize client = ClientPixels();
    return ReadFrameInputs(Demo, client.width(), client.height(), DevicePixelRatio(),
                           m_selectionPasses);
}

void TForm1::RenderFrame()
{
    if (Demo.ExampleCase != 11) {
        Panel4->setEnabled(false);
        Panel4->setVisible(false);
    }
    if (Demo.ExampleCase != 21) {
        FBText->setEnabled(false);
        FBText->setVisible(false);
    }
    RC->makeCurrent(DC);
    // The glyphs are bitmaps in device pixels: on a screen of another scale
    // they are made again, once, and nothing else is.
    if (const qreal ratio = DevicePixelRatio(); ratio != Demo.PixelRatio)
        MakeFonts(Demo, ratio);
    m_renderedInputs = NextFrameInputs();
    BeginFrame(Demo, m_renderedInputs.clientWidth, m_renderedInputs.clientHeight);
    DrawScene();
}

void TForm1::DrawScene()
{
    const QSize client = ClientPixels();
    SceneFrame frame(Demo, client.width(), client.height());
    switch (Demo.ExampleCase) {
    case 1:
        DrawPickingScene(Demo);
        break;
    case 11:
        Panel4->setEnabled(true);
        Panel4->setVisible(true);
        DrawNurbsScene(Demo);
        break;
    case 21: {
        FBText->setEnabled(true);
        FBText->setVisible(true);
        if (const auto lines = DrawFeedbackScene(Demo, m_locale))
            FBText->setLines(*lines);
        break;
    }
    default:
        break;
    }
}


void TForm1::FormMouseDown(QMouseEvent* event)
{
    if (!RC)
        return;
    RC->makeCurrent(DC);
    // In the device pixels of the last frame, which the viewport is in.
    const QPointF at = event->position() * Demo.PixelRatio;
    const SelectionResult pass = RunSelectionPass(Demo.Viewport, at.x(), at.y(),
                                                  PickRegionSide(Demo.PixelRatio),
                                                  [this] { DrawScene(); });
    ++m_selectionPasses;
    if (Demo.ExampleCase == 1) {
        const QString report =
            HitReportText(pass.hits, pass.buffer.data(), pass.buffer.size(), m_locale);
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), report,
                        QMessageBox::Ok, this);
        box.exec();
    }
    if (Demo.ExampleCase == 11) {
        if (const auto text = PickControlPoint(Demo, pass.hits, pass.buffer.data()))
            Edit1->setText(*text);
    }
}

void TForm1::FormMouseMove(QMouseEvent* event)
{
    const QPointF at = event->position() * Demo.PixelRatio;
    if (const auto text = DragTo(Demo, at.x(), at.y(), m_locale))
        Edit2->setText(*text);
}

void TForm1::FormMouseUp(QMouseEvent*)
{
    Demo.Dragging = false;
}

void TForm1::Timer1Timer()
{
    // Setting the interval of a running QTimer restarts it; leave it alone
    // when it already is 100 ms.
    if (Timer1->interval() != 100)
        Timer1->setInterval(100);
    TimerStep(Demo);
    // A frame that would show what is on the screen already is not drawn:
    // at rest the program costs next to nothing.
    if (NextFrameInputs() != m_shownInputs)
        FormPaint();
}

void TForm1::RadioGroup1Click()
{
    RadioGroup1Select(Demo, RadioGroup1Items->checkedId());
}

void TForm1::RadioGroup2Click()
{
    RadioGroup2Select(Demo, RadioGroup2Items->checkedId());
}

void TForm1::RadioGroup3Click()
{
    RadioGroup3Select(Demo, RadioGroup3Items->checkedId());
}

void TForm1::CheckBox1Click()
{
    CheckBox1->setChecked(ToggleAxes(Demo));
}

void TForm1::CheckBox2Click()
{
    ToggleMovement(Demo);
}

void TForm1::Fall1Click(QObject* sender)
{
    if (sender == Fall1)
        ChooseExample(Demo, ExampleItem::Picking);
    else if (sender == Fall11)
        ChooseExample(Demo, ExampleItem::NurbsCurves);
    else if (sender == Fall21)
        ChooseExample(Demo, ExampleItem::Feedback);
}

void TForm1::resetValueFields()
{
    Wert1->setValue(0);
    Wert2->setValue(0);
    Wert3->setValue(0);
}

void TForm1::Fall1bisClick()
{
    resetValueFields();
}

void TForm1::Fall11bisClick()
{
    resetValueFields();
}

void TForm1::Fall21bisClick()
{
    resetValueFields();
}

void TForm1::Ende1Click()
{
    close();
}
