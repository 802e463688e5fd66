// How often a screen reader is told what goes on; Announce (app/Announce.h)
// says how. A reader speaks each text whole and queues the next behind it, so
// a run of quick changes, a control point carried by the arrow keys, would
// keep it talking long after the point stopped: a run is said at its first
// step, then at most once an interval, and always where it stopped. What lies
// under a moving crosshair is said once the crosshair rests.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QTimer;

class SpeechPacing : public QObject {
public:
    // Asked when its text is said, so that what is said is how things stand
    // then; an empty text says nothing.
    using Text = std::function<QString()>;

    SpeechPacing(std::function<void(const QString&)> speak, int runIntervalMs, int restMs,
                 QObject* parent);

    void say(const QString& text);
    // A step of a run.
    void step(Text text);
    // The run is over, and what ended it says where it stopped: no step of
    // it is said after that.
    void endRun();
    // The crosshair moved; `text` is said once it has rested.
    void moved(Text text);

private:
    std::function<void(const QString&)> m_speak;
    QTimer* m_run;
    QTimer* m_rest;
    Text m_unsaidStep;
    Text m_atRest;
};
