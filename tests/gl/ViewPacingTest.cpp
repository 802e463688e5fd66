// When the view draws a frame, with either way of showing it: a frame now
// where one would reach the screen, one later frame for any number of
// requests, a request made during a frame not lost, and nothing drawn twice
// for one request. Each way on a view of its own, in a window of its own, with
// a context of its own and a frame that is one colour.
#include "gl/Support.h"

#include "app/FramePresenter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Stage {
    QWidget window;
    GLView* view = nullptr;
    std::unique_ptr<GLContext> context;
    QColor colour;
    int drawn = 0, shown = 0;
    // Runs inside each frame's drawing, after the frame is drawn.
    std::function<void()> duringFrame;

    Stage(FramePresenter::Kind kind, QColor frameColour) : colour(frameColour)
    {
        // Beside the main window, never taking the keyboard from it.
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.setGeometry(40, 60, 320, 240);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new GLView(&window, kind);
        layout->addWidget(view);
        context = CreateGLContext(view->surface());
        view->setContext(context.get());
        view->onRender = [this] {
            context->makeCurrent(view->surface());
            const qreal ratio = view->devicePixelRatioF();
            const QSize pixels(qRound(view->width() * ratio), qRound(view->height() * ratio));
            view->beginFrame(pixels);
            glViewport(0, 0, pixels.width(), pixels.height());
            glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ++drawn;
            if (duringFrame)
                duringFrame();
        };
        QObject::connect(view, &GLView::frameShown, [this] { ++shown; });
    }

    ~Stage()
    {
        view->setContext(nullptr);
        if (context->makeCurrent(view->surface()))
            view->releaseFrame();
        DeleteGLContext(context);
        // The main window's context is current again for the tests after.
        frames().makeCurrent();
    }

    void showAndSettle()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        pump(100);
    }

    // The colour the screen shows at the view's centre.
    QColor onScreenAtCentre()
    {
        glFinish();
        const QPoint centre = view->mapTo(&window, view->rect().center());
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        if (shot.isNull())
            return {};
        const qreal ratio = shot.devicePixelRatio();
        return shot.pixelColor(QPoint(qRound(centre.x() * ratio), qRound(centre.y() * ratio)));
    }
};

struct Way {
    std::string name;
    FramePresenter::Kind kind;
    // Whether Qt's paint of the view draws a frame though nothing changed:
    // a native window's pixels are asked of GL again, an image is kept.
    bool qtPaintDraws;
};

std::vector<Way> waysOnThisPlatform()
{
    std::vector<Way> ways{{"image", FramePresenter::Kind::Image, false}};
    // On Wayland a native child's frames never reach the screen.
    if (FramePresenter::KindOnThisPlatform() == FramePresenter::Kind::NativeWindow)
        ways.push_back({"native window", FramePresenter::Kind::NativeWindow, true});
    return ways;
}

bool sameColour(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
        std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

TEST(ViewPacing, TheWayOfShowingIsChosenByThePlatform)
{
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_EQ(FramePresenter::KindOnThisPlatform(),
              x11 ? FramePresenter::Kind::NativeWindow : FramePresenter::Kind::Image);
    EXPECT_EQ(view()->presentedAs(), FramePresenter::KindOnThisPlatform());
}

TEST(ViewPacing, AFrameNowOnlyWhereItReachesTheScreen)
{
    for (const Way& way : waysOnThisPlatform()) {
        SCOPED_TRACE(way.name);
        Stage stage(way.kind, QColor(200, 40, 90));
        EXPECT_FALSE(stage.view->renderNow()) << "a hidden window shows no frame";
        EXPECT_EQ(stage.drawn, 0);
        stage.showAndSettle();
        // Whatever showing the window drew, every frame drawn was shown.
        EXPECT_EQ(stage.shown, stage.drawn);
        const int before = stage.drawn;
        EXPECT_TRUE(stage.view->renderNow());
        EXPECT_EQ(stage.drawn, before + 1);
        EXPECT_EQ(stage.shown, before + 1) << "shown before renderNow returns";
        stage.view->setContext(nullptr);
        EXPECT_FALSE(stage.view->renderNow()) << "no context, no frame";
        stage.view->setContext(stage.context.get());
    }
}

TEST(ViewPacing, RequestsComeAsOneLaterFrame)
{
    struct Case {
        std::string what;
        // Requests made outside a frame, and inside the frame drawn now.
        int before = 0, during = 0;
        // A frame drawn now after the requests outside one.
        bool frameNow = false;
        int laterFrames = 0;
    };
    const std::vector<Case> cases = {
        {"one request", 1, 0, false, 1},
        {"three requests", 3, 0, false, 1},
        {"a request answered by a frame drawn now", 2, 0, true, 0},
        {"a request during a frame", 0, 1, true, 1},
        {"three requests during a frame", 0, 3, true, 1},
        {"requests before and during a frame", 2, 2, true, 1},
    };
    for (const Way& way : waysOnThisPlatform()) {
        SCOPED_TRACE(way.name);
        Stage stage(way.kind, QColor(90, 200, 60));
        stage.showAndSettle();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            pump(30);
            const int before = stage.drawn;
            for (int i = 0; i < c.before; ++i)
                stage.view->renderLater();
            EXPECT_EQ(stage.drawn, before) << "a request does not draw at once";
            int requestsLeft = c.during;
            stage.duringFrame = [&stage, &requestsLeft] {
                for (; requestsLeft > 0; --requestsLeft)
                    stage.view->renderLater();
            };
            const int now = c.frameNow ? 1 : 0;
            if (c.frameNow) {
                ASSERT_TRUE(stage.view->renderNow());
            }
            pump(100);
            stage.duringFrame = {};
            EXPECT_EQ(stage.drawn, before + now + c.laterFrames);
            EXPECT_EQ(stage.shown, stage.drawn);
        }
    }
}

TEST(ViewPacing, QtsPaintDrawsWhereTheFrameKeptIsNoLongerRight)
{
    for (const Way& way : waysOnThisPlatform()) {
        SCOPED_TRACE(way.name);
        Stage stage(way.kind, QColor(240, 200, 30));
        stage.showAndSettle();
        int before = stage.drawn;
        stage.view->repaint();
        EXPECT_EQ(stage.drawn, before + (way.qtPaintDraws ? 1 : 0));
        EXPECT_EQ(stage.shown, stage.drawn);
        // Grown: the frame kept is too small, and the paint that shows the
        // new size draws one of it and shows it.
        before = stage.drawn;
        stage.window.resize(400, 300);
        pump(150);
        if (way.qtPaintDraws) {
            EXPECT_GE(stage.drawn, before + 1);
        } else {
            EXPECT_EQ(stage.drawn, before + 1) << "one frame for one new size";
        }
        EXPECT_EQ(stage.shown, stage.drawn);
    }
    pump(100);
}

TEST(ViewPacing, TheFrameShownIsTheOneJustDrawn)
{
    for (const Way& way : waysOnThisPlatform()) {
        SCOPED_TRACE(way.name);
        Stage stage(way.kind, QColor(200, 40, 90));
        stage.showAndSettle();
        // Drawn now, drawn later, drawn by Qt's paint of a new size.
        const std::vector<std::pair<QColor, std::function<void()>>> frames = {
            {QColor(30, 160, 220), [&stage] { ASSERT_TRUE(stage.view->renderNow()); }},
            {QColor(90, 200, 60),
             [&stage] {
                 stage.view->renderLater();
                 pump(100);
             }},
            {QColor(240, 200, 30),
             [&stage] {
                 stage.window.resize(380, 260);
                 pump(150);
             }},
        };
        for (const auto& [colour, draw] : frames) {
            SCOPED_TRACE(colour.name().toStdString());
            stage.colour = colour;
            draw();
            const QColor seen = stage.onScreenAtCentre();
            EXPECT_TRUE(sameColour(seen, colour)) << seen.name().toStdString();
        }
    }
    pump(100);
}
