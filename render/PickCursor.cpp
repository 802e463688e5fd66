#include "render/PickCursor.h"

#include "render/DrawingAids.h"

#include <algorithm>
#include <cmath>
#include <vector>

double PickRegionPixels(int logical, double pixelRatio)
{
    return std::max(1, DevicePixels(double(logical), pixelRatio));
}

namespace {

struct Box {
    int left, bottom, right, top;
};

void fill(const std::vector<Box>& boxes, int rim)
{
    // Whole pixels: the edges lie on pixel borders, so each box covers
    // exactly its pixels, on every rasteriser.
    std::vector<GLfloat> corners;
    for (const Box& b : boxes) {
        const auto l = GLfloat(b.left - rim), r = GLfloat(b.right + rim);
        const auto d = GLfloat(b.bottom - rim), u = GLfloat(b.top + rim);
        corners.insert(corners.end(), {l, d, r, d, r, u, l, u});
    }
    DrawClientVertices(GL_QUADS, 2, 0, corners.data(), GLsizei(corners.size() / 2));
}

// The pick region round a press, in window pixels (origin bottom left), with
// its frame one line wide and the white rim outside the frame only: inside
// the frame the user sees every pixel of the region as the scene shows it.
struct RegionFrame {
    int cx, cy, line;
    int left, bottom, right, top;
    std::vector<Box> frame, rim;
};

RegionFrame frameAround(double x, double y, int clientHeight, double pixelRatio, int regionWidth,
                        int regionHeight)
{
    RegionFrame r;
    r.cx = int(std::lround(x));
    r.cy = clientHeight - int(std::lround(y));
    r.line = std::max(1, DevicePixels(1.0, pixelRatio));
    r.left = r.cx - regionWidth / 2;
    r.right = r.left + regionWidth;
    r.bottom = r.cy - regionHeight / 2;
    r.top = r.bottom + regionHeight;
    const int line = r.line, left = r.left, right = r.right, bottom = r.bottom, top = r.top;
    r.frame = {
        {left - line, top, right + line, top + line},
        {left - line, bottom - line, right + line, bottom},
        {left - line, bottom, left, top},
        {right, bottom, right + line, top},
    };
    r.rim = {
        {left - 2 * line, top, right + 2 * line, top + 2 * line},
        {left - 2 * line, bottom - 2 * line, right + 2 * line, bottom},
        {left - 2 * line, bottom, left, top},
        {right, bottom, right + 2 * line, top},
    };
    return r;
}

// Runs `draw` in window pixels, unlit and undepth-tested over whatever the
// frame holds, and leaves GL's state as it found it.
template <typename Draw>
void inWindowPixels(int clientWidth, int clientHeight, Draw draw)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_POLYGON_STIPPLE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, clientWidth, 0.0, clientHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    draw();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

} // namespace

void DrawPickCursor(double x, double y, int clientWidth, int clientHeight, double pixelRatio,
                    int regionWidth, int regionHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    const RegionFrame region =
        frameAround(x, y, clientHeight, pixelRatio, regionWidth, regionHeight);
    const int cx = region.cx, cy = region.cy, line = region.line;
    const int left = region.left, right = region.right, bottom = region.bottom, top = region.top;
    const int arm = DevicePixels(7.0, pixelRatio);
    const int reachX = std::max(arm, regionWidth / 2 + 2 * line);
    const int reachY = std::max(arm, regionHeight / 2 + 2 * line);
    const int across = cx - line / 2, along = cy - line / 2;
    // The four arms, from the frame outwards.
    const std::vector<Box> arms = {
        {across, top + line, across + line, cy + reachY},
        {across, cy - reachY, across + line, bottom - line},
        {cx - reachX, along, left - line, along + line},
        {right + line, along, cx + reachX, along + line},
    };
    inWindowPixels(clientWidth, clientHeight, [&] {
        glColor3f(1.0f, 1.0f, 1.0f);
        fill(region.rim, 0);
        fill(arms, line);
        glColor3f(0.0f, 0.0f, 0.0f);
        fill(region.frame, 0);
        fill(arms, 0);
    });
}

void DrawPickRegionOutline(double x, double y, int clientWidth, int clientHeight, double pixelRatio,
                           int regionWidth, int regionHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    const RegionFrame region =
        frameAround(x, y, clientHeight, pixelRatio, regionWidth, regionHeight);
    // Magenta, which none of the scenes uses, tells the last press's region
    // from the keyboard's black crosshair.
    inWindowPixels(clientWidth, clientHeight, [&] {
        glColor3f(1.0f, 1.0f, 1.0f);
        fill(region.rim, 0);
        glColor3f(1.0f, 0.0f, 1.0f);
        fill(region.frame, 0);
    });
}
