/*
 * Makes GLU return sampled curves through callbacks, which gather one strip at a time and draw it
 * when it ends. The object passed as callback data holds the strip between calls, so it must live
 * while the curves are evaluated.
 */
#include "render/NurbsStrips.h"

#include "render/DrawingAids.h"

namespace {

// GLU declares its callbacks without parameters; it calls each with the
// parameters its kind has.
template <typename Callback>
_GLUfuncptr gluCallback(Callback* callback)
{
    return reinterpret_cast<_GLUfuncptr>(callback);
}

} // namespace

void CullCurvesOutsideView(GLUnurbs* nurb)
{
    gluNurbsProperty(nurb, GLU_CULLING, GL_TRUE);
}

CurveStripsFromClientArrays::CurveStripsFromClientArrays(GLUnurbs* nurb) : m_nurb(nurb)
{
    gluNurbsProperty(nurb, GLU_NURBS_MODE, GLU_NURBS_TESSELLATOR);
    gluNurbsCallback(nurb, GLU_NURBS_BEGIN_DATA, gluCallback(&beginStrip));
    gluNurbsCallback(nurb, GLU_NURBS_VERTEX_DATA, gluCallback(&addPoint));
    gluNurbsCallback(nurb, GLU_NURBS_END_DATA, gluCallback(&endStrip));
    // The callbacks are static and reach their object only through this pointer.
    gluNurbsCallbackData(nurb, this);
}

CurveStripsFromClientArrays::~CurveStripsFromClientArrays()
{
    gluNurbsCallbackData(m_nurb, nullptr);
    gluNurbsProperty(m_nurb, GLU_NURBS_MODE, GLU_NURBS_RENDERER);
}

void GLAPIENTRY CurveStripsFromClientArrays::beginStrip(GLenum type, void* data)
{
    auto* strips = static_cast<CurveStripsFromClientArrays*>(data);
    strips->m_type = type;
    // The previous strip's points must go, or endStrip would draw them again.
    strips->m_xyz.clear();
}

void GLAPIENTRY CurveStripsFromClientArrays::addPoint(GLfloat* point, void* data)
{
    auto& xyz = static_cast<CurveStripsFromClientArrays*>(data)->m_xyz;
    // Three floats a point, as endStrip's division and vertex size expect.
    xyz.insert(xyz.end(), point, point + 3);
}

void GLAPIENTRY CurveStripsFromClientArrays::endStrip(void* data)
{
    auto* strips = static_cast<CurveStripsFromClientArrays*>(data);
    // 12 floats make 4 points and add 3 pieces; without the check below an empty strip would
    // subtract one.
    const auto points = static_cast<GLsizei>(strips->m_xyz.size() / 3);
    DrawClientVertices(strips->m_type, 3, 0, strips->m_xyz.data(), points);
    // A curve comes back as line strips.
    if (points > 1)
        strips->m_pieces += points - 1;
}
