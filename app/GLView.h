// The GL view: a native child window that the GL context draws into directly.
// The panels lying over it are native children of it, so the window system
// clips the GL drawing around them and a press reaches the view only where no
// control lies.
#pragma once

#include <QWidget>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

class GLView : public QWidget {
    Q_OBJECT
public:
    explicit GLView(QWidget* parent = nullptr);
    ~GLView() override;

    // Qt must not paint this widget: GL owns every pixel.
    QPaintEngine* paintEngine() const override { return nullptr; }

    std::function<void()> onPaint;
    std::function<void(QMouseEvent*)> onPress;
    std::function<void(QMouseEvent*)> onMove;
    std::function<void(QMouseEvent*)> onRelease;
    // A key pressed while the view has the keyboard; true when it was used.
    std::function<bool(QKeyEvent*)> onKey;
    std::function<void(Qt::FocusReason)> onFocusIn;
    std::function<void(Qt::FocusReason)> onFocusOut;
    // Calls none of the above again. For an owner that ends before the view:
    // QWidget's destructor hides the window after the owner's has run, and
    // the view would report the keyboard leaving it.
    void dropHandlers();

    // True from a left-button press on the view until that button's release,
    // or until the view loses the mouse (a modal box, another window's grab,
    // the window losing activation).
    bool leftCaptured() const { return m_leftCaptured; }

    // Whether a key press is a held key repeating. Qt tells by looking for
    // the release X sends with each repeat in the events already queued, and
    // on a loaded machine the release may not be there yet; the pair has one
    // time stamp, which tells as well.
    bool isRepeat(const QKeyEvent* event) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Qt grabs the pointer for every button it sees pressed on a widget. Only
    // the left button captures here: outside a left press, moves and releases
    // count only over the uncovered part of the view.
    bool reachesView(const QPoint& pos) const;

    bool m_leftCaptured = false;
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
    bool m_watchingForWindow = false;
};
