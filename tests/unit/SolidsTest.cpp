// The meshes of the solids as data: every index names a vertex, every normal
// is a unit vector, every vertex lies on its shape, and a mesh with too few
// sections is empty rather than broken.
#include "render/Solids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct MeshCase {
    std::string what;
    SolidMesh mesh;
    GLsizei vertices;
    // How far a vertex is from the shape; 0 on it.
    std::function<double(double, double, double)> offShape;
};

double length(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

std::vector<MeshCase> meshCases()
{
    const auto onSphere = [](double r) {
        return [r](double x, double y, double z) { return length(x, y, z) - r; };
    };
    const auto onTorus = [](double inner, double outer) {
        return [=](double x, double y, double z) {
            return length(std::hypot(x, y) - outer, 0.0, z) - inner;
        };
    };
    const auto onCube = [](double size) {
        return [size](double x, double y, double z) {
            return std::max({std::abs(x), std::abs(y), std::abs(z)}) - size / 2;
        };
    };
    return {
        {"sphere 1.5, 50 x 50", MakeSphere(1.5f, 50, 50), 50 * 49 + 2, onSphere(1.5)},
        {"sphere 2, 3 x 2", MakeSphere(2.0f, 3, 2), 3 + 2, onSphere(2.0)},
        {"cube 3", MakeCube(3.0f), 24, onCube(3.0)},
        {"torus 0.8 / 2, 50 x 50", MakeTorus(0.8f, 2.0f, 50, 50), 2500, onTorus(0.8, 2.0)},
        {"torus 1 / 3, 2 x 2", MakeTorus(1.0f, 3.0f, 2, 2), 4, onTorus(1.0, 3.0)},
    };
}

} // namespace

TEST(SolidMeshes, IndicesNormalsAndVerticesAreSound)
{
    for (const MeshCase& c : meshCases()) {
        SCOPED_TRACE(c.what);
        const SolidMesh& m = c.mesh;
        EXPECT_EQ(m.vertexCount(), c.vertices);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_GT(m.partLength, 0);
        EXPECT_EQ(m.indices.size() % size_t(m.partLength), 0u);
        for (GLushort i : m.indices)
            ASSERT_LT(GLsizei(i), m.vertexCount());
        for (GLsizei v = 0; v < m.vertexCount(); ++v) {
            const GLfloat* p = &m.positions[size_t(v) * 3];
            const GLfloat* n = &m.normals[size_t(v) * 3];
            EXPECT_NEAR(length(n[0], n[1], n[2]), 1.0, 1e-6) << "vertex " << v;
            EXPECT_NEAR(c.offShape(p[0], p[1], p[2]), 0.0, 1e-5) << "vertex " << v;
        }
    }
}

TEST(SolidMeshes, EveryQuadOfTheRoundSolidsIsCovered)
{
    // A strip of 2 (n + 1) indices gives 2n triangles: one strip a stack of
    // the sphere and one a side of the torus.
    const SolidMesh sphere = MakeSphere(1.0f, 7, 5);
    EXPECT_EQ(sphere.mode, GLenum(GL_TRIANGLE_STRIP));
    EXPECT_EQ(sphere.partLength, 2 * (7 + 1));
    EXPECT_EQ(sphere.indices.size(), size_t(5 * 2 * (7 + 1)));
    const SolidMesh torus = MakeTorus(0.5f, 2.0f, 6, 9);
    EXPECT_EQ(torus.partLength, 2 * (9 + 1));
    EXPECT_EQ(torus.indices.size(), size_t(6 * 2 * (9 + 1)));
    const SolidMesh cube = MakeCube(1.0f);
    EXPECT_EQ(cube.mode, GLenum(GL_TRIANGLES));
    EXPECT_EQ(cube.indices.size(), 36u);
}

TEST(SolidMeshes, TooFewSectionsGiveNothingToDraw)
{
    for (const SolidMesh& m : {MakeSphere(1.0f, 0, 10), MakeSphere(1.0f, 10, 1),
                               MakeTorus(1.0f, 2.0f, 1, 10), MakeTorus(1.0f, 2.0f, 10, 1)}) {
        EXPECT_EQ(m.vertexCount(), 0);
        EXPECT_TRUE(m.indices.empty());
        EXPECT_EQ(m.partLength, 0);
    }
}
