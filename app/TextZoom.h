// Zoom for a text box, as browsers and editors do it: Ctrl+plus, Ctrl+minus
// and Ctrl+0 while the box has the keyboard, Ctrl+wheel over it. The box's
// font goes up and down in steps of a fixed ladder of sizes around its base
// font, and Ctrl+0 gives the base back. Read from the back of a lecture hall
// or by a user with low vision, the text needs several times its size; far
// below its size it is no longer text.
#pragma once

#include <QFont>
#include <QObject>
#include <functional>

class QAbstractScrollArea;

class TextZoom : public QObject {
    Q_OBJECT
public:
    // `apply` puts a font on the box; by default QWidget::setFont.
    TextZoom(QAbstractScrollArea* box, const QFont& base,
             std::function<void(const QFont&)> apply = {});

    // The size as a percentage of the base font's.
    int percent() const;
    static int smallestPercent();
    static int largestPercent();

    void zoomIn();
    void zoomOut();
    void reset();
    // The base font at the zoom shown.
    QFont zoomedFont() const;

signals:
    void zoomed(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int by);
    void applyFont();

    QAbstractScrollArea* m_box;
    // Kept apart from the box: events reach the filter while the box is
    // being destroyed, when it is no scroll area any more.
    QObject* m_viewport;
    QFont m_base;
    std::function<void(const QFont&)> m_apply;
    int m_step;
    // Wheel turns of less than a notch (touchpads) add up to one.
    int m_wheelRest = 0;
};
