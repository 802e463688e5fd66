// GLU's NURBS renderer as the program needs it: the curves it samples drawn
// from client arrays, and culled in a selection pass. The renderers are made
// with the context (GLResources) and the 10.2 lesson calls gluNurbsCurve
// itself; what is here it does not teach.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <vector>

// GLU samples a curve under the matrices in force. In a selection pass they
// include the pick matrix, which blows the 4 x 4 pixel pick region up to the
// whole viewport, and each curve would be sampled hundreds of times finer
// than on the screen, which makes a press in 10.2 slow to answer (README,
// "Measured facts behind the code"). Culling drops only the pieces whose control points lie
// wholly outside the view volume, which neither a frame nor the pick region
// shows. Set once, when the renderer is made.
void CullCurvesOutsideView(GLUnurbs* nurb);

// While it lives, the curves `nurb` samples come back as strips and each strip
// is drawn from client memory as it ends, not through glBegin/glEnd, for the
// reason DrawClientVertices gives. The points come back divided by w; GL would
// divide the same points a step later.
class CurveStripsFromClientArrays {
public:
    explicit CurveStripsFromClientArrays(GLUnurbs* nurb);
    // GLU would otherwise keep calling back with a pointer to this object.
    ~CurveStripsFromClientArrays();
    CurveStripsFromClientArrays(const CurveStripsFromClientArrays&) = delete;
    CurveStripsFromClientArrays& operator=(const CurveStripsFromClientArrays&) = delete;

    // The straight pieces of the strips drawn so far.
    GLsizei pieces() const { return m_pieces; }

private:
    static void GLAPIENTRY beginStrip(GLenum type, void* data);
    static void GLAPIENTRY addPoint(GLfloat* point, void* data);
    static void GLAPIENTRY endStrip(void* data);

    GLUnurbs* m_nurb;
    GLenum m_type = GL_LINE_STRIP;
    std::vector<GLfloat> m_xyz;
    GLsizei m_pieces = 0;
};
