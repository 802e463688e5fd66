/*
 * Hands out the callback that parses a pass's feedback buffer once and serves both the listing box
 * and the explanation from those tokens.
 */
#include "app/ListingFill.h"

#include "app/Announce.h"
#include "app/ExplanationFeed.h"
#include "app/ListingMemo.h"
#include "logic/FeedbackTokens.h"
#include "logic/Readouts.h"
#include "logic/Spoken.h"

#include <QStringList>
#include <utility>

ListingFill::ListingFill(ListingMemo* box, QWidget* speaker, ExplanationFeed& explanation)
    : m_box(box), m_speaker(speaker), m_explanation(explanation)
{ }

FeedbackWalk ListingFill::walk(std::optional<PickRegion> press)
{
    // The walk captures `this`, so this object must outlive it; `press` is copied in.
    return [this, press](const GLfloat* buffer, GLint count, GLenum type) {
        FeedbackTokens tokens = ParseFeedbackTokens(buffer, count, type);
        const QStringList lines = FeedbackListing(tokens, m_locale);
        m_box->setLines(lines);
        m_listedValues = count;
        if (m_change) {
            Announce(m_speaker, ListingRefilledSpoken(*m_change, lines.size()));
            m_change.reset();
        }
        // Moving gives the tokens away, so the listing lines have to be built before this.
        m_explanation.keepFeedback(std::move(tokens), press);
    };
}
