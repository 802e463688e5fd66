#include "render/Solids.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <tuple>

namespace {

// cos and sin at `count` equal steps around a circle (the sign of `count`
// sets the direction) or, with `half`, over half a circle; one entry more
// closes the circle. All in single precision, step by step as GLUT computes
// them, since the vertices must come out to the last bit.
struct Circle {
    std::vector<GLfloat> sin, cos;
};

Circle circleTable(int count, bool half)
{
    const int size = std::abs(count);
    const GLfloat pi = std::numbers::pi_v<GLfloat>;
    const GLfloat step = GLfloat(half ? 1 : 2) * pi / GLfloat(count == 0 ? 1 : count);
    Circle c;
    c.sin.resize(size_t(size) + 1);
    c.cos.resize(size_t(size) + 1);
    c.sin[0] = 0.0f;
    c.cos[0] = 1.0f;
    for (int i = 1; i < size; ++i) {
        const GLfloat angle = step * GLfloat(i);
        c.sin[size_t(i)] = GLfloat(std::sin(double(angle)));
        c.cos[size_t(i)] = GLfloat(std::cos(double(angle)));
    }
    // The last entry is exact: cos pi = -1 for the half circle, the first
    // entry again for the whole one.
    c.sin[size_t(size)] = half ? 0.0f : c.sin[0];
    c.cos[size_t(size)] = half ? -1.0f : c.cos[0];
    return c;
}

void addVertex(SolidMesh& m, GLfloat x, GLfloat y, GLfloat z, GLfloat nx, GLfloat ny, GLfloat nz)
{
    m.positions.insert(m.positions.end(), {x, y, z});
    m.normals.insert(m.normals.end(), {nx, ny, nz});
}

} // namespace

SolidMesh MakeSphere(float radius, int slices, int stacks)
{
    SolidMesh m;
    m.mode = GL_TRIANGLE_STRIP;
    if (slices < 1 || stacks < 2)
        return m;
    // Around clockwise seen from +z, so that the strips below wind
    // counter-clockwise seen from outside.
    const Circle around = circleTable(-slices, false);
    const Circle down = circleTable(stacks, true);

    // The poles once each, the rings between them one vertex a slice.
    addVertex(m, 0.0f, 0.0f, radius, 0.0f, 0.0f, 1.0f);
    for (int i = 1; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const GLfloat x = around.cos[size_t(j)] * down.sin[size_t(i)];
            const GLfloat y = around.sin[size_t(j)] * down.sin[size_t(i)];
            const GLfloat z = down.cos[size_t(i)];
            addVertex(m, x * radius, y * radius, z * radius, x, y, z);
        }
    }
    addVertex(m, 0.0f, 0.0f, -radius, 0.0f, 0.0f, -1.0f);
    const auto bottom = GLushort(m.vertexCount() - 1);

    // One strip a stack, each once around and back to its first slice; a pole
    // stands in for the ring that a cap lacks.
    m.partLength = GLsizei(2 * (slices + 1));
    const auto ring = [&](int stack, int slice) { return GLushort(1 + stack * slices + slice); };
    for (int j = 0; j <= slices; ++j)
        m.indices.insert(m.indices.end(), {ring(0, j % slices), 0});
    for (int i = 0; i + 2 < stacks; ++i)
        for (int j = 0; j <= slices; ++j)
            m.indices.insert(m.indices.end(), {ring(i + 1, j % slices), ring(i, j % slices)});
    for (int j = 0; j <= slices; ++j)
        m.indices.insert(m.indices.end(), {bottom, ring(stacks - 2, j % slices)});
    return m;
}

SolidMesh MakeCube(float size)
{
    // The corners of the unit cube, each face's corners counter-clockwise
    // seen from outside, and each face's normal.
    static constexpr GLfloat corner[8][3] = {
        {0.5f, 0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
        {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}};
    static constexpr int face[6][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 1},
                                       {1, 6, 7, 2}, {7, 4, 3, 2}, {4, 7, 6, 5}};
    static constexpr GLfloat normal[6][3] = {{0, 0, 1},  {1, 0, 0},  {0, 1, 0},
                                             {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    SolidMesh m;
    m.mode = GL_TRIANGLES;
    for (int f = 0; f < 6; ++f) {
        const auto first = GLushort(m.vertexCount());
        for (int k = 0; k < 4; ++k) {
            const GLfloat* c = corner[face[f][k]];
            addVertex(m, size * c[0], size * c[1], size * c[2], normal[f][0], normal[f][1],
                      normal[f][2]);
        }
        // The quad as the fan 0 1 2, 0 2 3.
        for (int k : {0, 1, 2, 0, 2, 3})
            m.indices.push_back(GLushort(first + k));
    }
    m.partLength = GLsizei(m.indices.size());
    return m;
}

SolidMesh MakeTorus(float innerRadius, float outerRadius, int sides, int rings)
{
    SolidMesh m;
    m.mode = GL_TRIANGLE_STRIP;
    if (sides < 2 || rings < 2)
        return m;
    const Circle ring = circleTable(rings, false);
    const Circle tube = circleTable(-sides, false);
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < sides; ++i) {
            const GLfloat cpsi = ring.cos[size_t(j)], spsi = ring.sin[size_t(j)];
            const GLfloat cphi = tube.cos[size_t(i)], sphi = tube.sin[size_t(i)];
            addVertex(m, cpsi * (outerRadius + cphi * innerRadius),
                      spsi * (outerRadius + cphi * innerRadius), sphi * innerRadius, cpsi * cphi,
                      spsi * cphi, sphi);
        }
    }
    // One strip a side of the tube, once around the ring and back to its
    // start; the last side pairs with the first.
    m.partLength = GLsizei(2 * (rings + 1));
    for (int i = 0; i < sides; ++i) {
        const int next = i + 1 < sides ? i + 1 : 0;
        for (int j = 0; j <= rings; ++j) {
            const int at = (j % rings) * sides;
            m.indices.insert(m.indices.end(), {GLushort(at + i), GLushort(at + next)});
        }
    }
    return m;
}

void DrawSolid(const SolidMesh& mesh)
{
    if (mesh.partLength <= 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    for (size_t first = 0; first + size_t(mesh.partLength) <= mesh.indices.size();
         first += size_t(mesh.partLength))
        glDrawElements(mesh.mode, mesh.partLength, GL_UNSIGNED_SHORT, mesh.indices.data() + first);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

namespace {

// A solid's mesh is thousands of vertices, some milliseconds to make, and the
// scene draws it every frame: each kind keeps the mesh it made last and makes
// it again only when asked for other measures.
template <typename... Measures>
class MeshCache {
public:
    explicit MeshCache(SolidMesh (*make)(Measures...)) : m_make(make) { }

    const SolidMesh& mesh(Measures... measures)
    {
        if (m_measures != std::tuple(measures...)) {
            m_mesh = m_make(measures...);
            m_measures = std::tuple(measures...);
        }
        return m_mesh;
    }

private:
    SolidMesh (*m_make)(Measures...);
    // The measures of m_mesh; none before the first.
    std::optional<std::tuple<Measures...>> m_measures;
    SolidMesh m_mesh;
};

} // namespace

void DrawSolidSphere(float radius, int slices, int stacks)
{
    static MeshCache cache(&MakeSphere);
    DrawSolid(cache.mesh(radius, slices, stacks));
}

void DrawSolidCube(float size)
{
    static MeshCache cache(&MakeCube);
    DrawSolid(cache.mesh(size));
}

void DrawSolidTorus(float innerRadius, float outerRadius, int sides, int rings)
{
    static MeshCache cache(&MakeTorus);
    DrawSolid(cache.mesh(innerRadius, outerRadius, sides, rings));
}
