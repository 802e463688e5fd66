#include "app/TextZoom.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The browsers' ladder: fine steps near the base size, coarse ones far from it.
constexpr int kPercents[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
constexpr int kBaseStep = 5;
constexpr int kSteps = int(std::size(kPercents));

bool zoomInKey(const QKeyEvent* key)
{
    if (key->matches(QKeySequence::ZoomIn))
        return true;
    // Ctrl and plus, with or without the Shift that many layouts need for
    // it, or Ctrl and the "=" that shares plus's key on a US layout; not the
    // "=" that Shift+0 gives on a German one.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Plus)
        return (mods & ~Qt::ShiftModifier) == Qt::ControlModifier;
    return key->key() == Qt::Key_Equal && mods == Qt::ControlModifier;
}

bool zoomOutKey(const QKeyEvent* key)
{
    if (key->matches(QKeySequence::ZoomOut))
        return true;
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::ControlModifier && key->key() == Qt::Key_Minus;
}

bool resetKey(const QKeyEvent* key)
{
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::ControlModifier && key->key() == Qt::Key_0;
}

} // namespace

TextZoom::TextZoom(QAbstractScrollArea* box, const QFont& base,
                   std::function<void(const QFont&)> apply)
    : QObject(box),
      m_box(box),
      m_viewport(box->viewport()),
      m_base(base),
      m_apply(std::move(apply)),
      m_step(kBaseStep)
{
    if (!m_apply)
        m_apply = [box](const QFont& font) { box->setFont(font); };
    box->installEventFilter(this);
    // The wheel goes to the viewport, not to the box.
    m_viewport->installEventFilter(this);
    applyFont();
}

int TextZoom::percent() const
{
    return kPercents[m_step];
}

int TextZoom::smallestPercent()
{
    return kPercents[0];
}

int TextZoom::largestPercent()
{
    return kPercents[kSteps - 1];
}

void TextZoom::zoomIn()
{
    step(+1);
}

void TextZoom::zoomOut()
{
    step(-1);
}

void TextZoom::reset()
{
    step(kBaseStep - m_step);
}

QFont TextZoom::zoomedFont() const
{
    QFont font = m_base;
    const double factor = percent() / 100.0;
    // A font given in pixels stays in pixels, so that it keeps its look at
    // 100 %; one in points follows the screen's resolution as before.
    if (m_base.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(m_base.pixelSize() * factor))));
    else
        font.setPointSizeF(m_base.pointSizeF() * factor);
    return font;
}

void TextZoom::step(int by)
{
    const int next = std::clamp(m_step + by, 0, kSteps - 1);
    if (next == m_step)
        return;
    m_step = next;
    applyFont();
    emit zoomed(percent());
}

void TextZoom::applyFont()
{
    m_apply(zoomedFont());
}

bool TextZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool in = zoomInKey(key), out = zoomOutKey(key), back = resetKey(key);
        if (!in && !out && !back)
            return false;
        // Taken before any shortcut of the window could take the same keys.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (in)
            zoomIn();
        else if (out)
            zoomOut();
        else
            reset();
        return true;
    }
    if (watched == m_viewport && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        const int turn = wheel->angleDelta().y();
        // A turn the other way starts afresh.
        if ((turn > 0) != (m_wheelRest > 0))
            m_wheelRest = 0;
        m_wheelRest += turn;
        while (m_wheelRest >= 120) {
            m_wheelRest -= 120;
            zoomIn();
        }
        while (m_wheelRest <= -120) {
            m_wheelRest += 120;
            zoomOut();
        }
        return true;
    }
    return false;
}
