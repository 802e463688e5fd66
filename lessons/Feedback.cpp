/*
 * Draws a triangle and a line twice, first to the screen and then into a feedback buffer. Only the
 * second pass writes markers, which tell a reader of the buffer where each figure begins. The
 * buffer is local, so the callback must use or copy the values before it returns.
 */
#include "lessons/Feedback.h"

#include "logic/DemoModel.h"
#include "logic/LessonFacts.h"
#include "render/DrawingAids.h"
#include "render/GLResources.h"

#include <algorithm>
#include <array>
#include <cstdint>

void DrawFeedbackFigures(const DemoModel& s, double pixelRatio, bool markers)
{
    // Turns the current matrix without saving it; the caller has to push and pop around the call.
    glRotatef(FeedbackTurnDegrees(s.Value1), 1.0f, 0.0f, 0.0f);
    if (markers)
        glPassThrough(FeedbackTriangleMarker);
    glColor3fv(FeedbackTriangleColour);
    DrawClientVertices(GL_TRIANGLES, 3, 0, &FeedbackTriangle[0][0], 3);
    if (markers)
        glPassThrough(FeedbackLineMarker);
    glColor3fv(FeedbackLineColour);
    glLineWidth(DeviceSize(FeedbackLineWidth, pixelRatio));
    DrawClientVertices(GL_LINES, 3, 0, &FeedbackLine[0][0], 2);
}

void DrawFeedbackScene(const GLResources& gl, const DemoModel& s, double pixelRatio,
                       const LessonReadback& readback)
{
    PrintCaption(gl, FeedbackSubtitle);
    glDisable(GL_LIGHTING);
    glRotatef(s.Angle, s.RotAxis[0], s.RotAxis[1], s.RotAxis[2]);

    std::array<GLfloat, FeedbackBufferSize> buffer{};
    // GL needs the buffer before feedback mode is entered, or the switch to that mode fails.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), s.FeedbackType, buffer.data());
    // Each pass turns the figure from the same matrix, so that the buffer
    // holds the window coordinates of the figure on the screen.
    for (GLenum mode : {GLenum(GL_RENDER), GLenum(GL_FEEDBACK)}) {
        glRenderMode(mode);
        glPushMatrix();
        DrawFeedbackFigures(s, pixelRatio, mode == GL_FEEDBACK);
        glPopMatrix();
    }
    // The values written, or -1 when the buffer overflowed.
    const GLint count = glRenderMode(GL_RENDER);
    // With 0 or -1 the callback is not called at all.
    if (count > 0 && readback.feedback)
        readback.feedback(buffer.data(), std::min<GLint>(count, static_cast<GLint>(buffer.size())),
                          s.FeedbackType);
}
