/*
 * Two single-shot timers pace the calls to m_speak. While m_run is active, a new step replaces the
 * waiting one. Each move restarts m_rest, so its text waits for a full pause.
 */
#include "app/SpeechPacing.h"

#include <QTimer>
#include <utility>

SpeechPacing::SpeechPacing(std::function<void(const QString&)> speak, int runIntervalMs, int restMs,
                           QObject* parent)
    : QObject(parent), m_speak(std::move(speak)), m_run(new QTimer(this)), m_rest(new QTimer(this))
{
    // Being single-shot, it is already inactive at its timeout, so step() speaks there instead of
    // storing the text again.
    m_run->setSingleShot(true);
    m_run->setInterval(runIntervalMs);
    connect(m_run, &QTimer::timeout, this, [this] {
        // The steps that came within the interval only left the run where
        // it is now; said once, and the interval begins anew.
        if (m_unsaidStep)
            step(std::exchange(m_unsaidStep, {}));
    });
    m_rest->setSingleShot(true);
    m_rest->setInterval(restMs);
    connect(m_rest, &QTimer::timeout, this, [this] {
        if (m_atRest)
            say(std::exchange(m_atRest, {})());
    });
}

void SpeechPacing::say(const QString& text)
{
    if (!text.isEmpty())
        m_speak(text);
}

void SpeechPacing::step(Text text)
{
    if (m_run->isActive()) {
        // At 300 ms, steps at 0, 100 and 200 give speech at 0 and, for the third, at 300.
        m_unsaidStep = std::move(text);
        return;
    }
    say(text());
    m_run->start();
}

void SpeechPacing::endRun()
{
    // m_run keeps running, so a new run's first step may still wait.
    m_unsaidStep = {};
}

void SpeechPacing::moved(Text text)
{
    m_atRest = std::move(text);
    m_rest->start();
}
