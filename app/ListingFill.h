// The 10.3 listing box filled from a feedback pass: the tokens parsed and
// listed, the box told only the lines that changed (app/ListingMemo), the
// explanation handed the tokens, and the screen reader told once of a
// change the user made, when the listing that shows it is there.
#pragma once

#include "lessons/Scene.h"
#include "logic/FrameSnapshot.h"

#include <GL/gl.h>
#include <QLocale>
#include <QString>
#include <optional>

class ExplanationFeed;
class ListingMemo;
class QWidget;

class ListingFill {
public:
    // Fills `box`; what is said goes out from `speaker`, the view.
    ListingFill(ListingMemo* box, QWidget* speaker, ExplanationFeed& explanation);

    // The walk a pass lists its buffer through: a frame's, or with `press`
    // the selection pass of a press at that region.
    FeedbackWalk walk(std::optional<PickRegion> press = std::nullopt);

    // A user's change to what the listing shows ("Value1 = 3"), told with
    // the listing next filled; a later change before it replaces it.
    void changedByUser(const QString& change) { m_change = change; }

    // The values the last feedback pass wrote.
    GLint listedValues() const { return m_listedValues; }

private:
    ListingMemo* m_box;
    QWidget* m_speaker;
    ExplanationFeed& m_explanation;
    QLocale m_locale = QLocale::system();
    std::optional<QString> m_change;
    GLint m_listedValues = 0;
};
