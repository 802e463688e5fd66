// The three solids of lesson 10.1, built by the program: the shapes GLUT
// draws for glutSolidSphere, glutSolidCube and glutSolidTorus, vertex for
// vertex, with the same normals, the same strips and the same winding, so
// that lighting, hit depths and feedback come out as with GLUT.
//
// Each solid is made once and drawn from client arrays, which a selection
// pass needs (see DrawClientVertices).
#pragma once

#include <GL/gl.h>
#include <vector>

struct SolidMesh {
    // x, y, z per vertex, and the unit normal of each vertex.
    std::vector<GLfloat> positions;
    std::vector<GLfloat> normals;
    // Indices into the vertices, `partLength` per part.
    std::vector<GLushort> indices;
    // GL_TRIANGLE_STRIP for the round solids, one strip a part; GL_TRIANGLES
    // for the cube, whose whole index list is one part.
    GLenum mode = GL_TRIANGLES;
    GLsizei partLength = 0;

    GLsizei vertexCount() const { return GLsizei(positions.size() / 3); }
};

// A sphere about the origin, its axis on z: `slices` around, `stacks` from
// the top (+z) down. Empty for fewer than one slice or two stacks.
SolidMesh MakeSphere(float radius, int slices, int stacks);

// A cube about the origin with edges `size` long, two triangles a face.
SolidMesh MakeCube(float size);

// A torus about the z axis: the tube of radius `innerRadius` with `sides`
// sections, its centre line a circle of radius `outerRadius` with `rings`
// sections. Empty for fewer than two sides or rings.
SolidMesh MakeTorus(float innerRadius, float outerRadius, int sides, int rings);

// Draws `mesh` in the current material with its normals; the vertex and
// normal arrays are switched on only for the call.
void DrawSolid(const SolidMesh& mesh);

// glutSolidSphere, glutSolidCube and glutSolidTorus: the solid with these
// measures, drawn as DrawSolid draws it from a mesh made on first use and
// kept for the run.
void DrawSolidSphere(float radius, int slices, int stacks);
void DrawSolidCube(float size);
void DrawSolidTorus(float innerRadius, float outerRadius, int sides, int rings);
