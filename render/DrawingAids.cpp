/*
 * Draws vertex arrays, coordinate axes and bitmap lettering with fixed-function GL. MakeFontLists
 * rasters the 256 character codes through Qt and compiles each into the display list at listBase +
 * code; PrintGLText then calls these lists with the bytes of a string, so they must exist under
 * the same base beforehand. TextInkReach needs no GL: it measures with the same font setup and the
 * same rastering, so its figures match the glyphs that the lists draw.
 */
#include "render/DrawingAids.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int DevicePixels(double logicalPixels, double pixelRatio)
{
    // Rounds to the nearest pixel, halves away from zero: 5 logical pixels at a ratio of 1.5 are
    // 7.5 and become 8.
    return static_cast<int>(std::lround(logicalPixels * pixelRatio));
}

void DrawClientVertices(GLenum mode, GLint size, GLsizei stride, const GLfloat* vertices,
                        GLsizei count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    // The pointer is read as client memory during glDrawArrays, so the array must live until then
    // and no buffer object may be bound to GL_ARRAY_BUFFER. `stride` counts bytes, with 0 for
    // tightly packed vertices.
    glVertexPointer(size, GL_FLOAT, stride, vertices);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawAxes(GLfloat xLength, GLfloat yLength, GLfloat zLength, GLfloat lineWidth)
{
    // Stippling stays off after the call and the current colour stays that of the last axis; line
    // width and lighting are put back.
    glDisable(GL_LINE_STIPPLE);
    GLfloat savedWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &savedWidth);
    glLineWidth(lineWidth);
    // Under lighting the material would decide the colour, and the glColor calls below would not
    // reliably show.
    const bool lit = glIsEnabled(GL_LIGHTING);
    if (lit)
        glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(xLength, 0, 0);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(0, yLength, 0);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, zLength);
    glEnd();
    if (lit)
        glEnable(GL_LIGHTING);
    glLineWidth(savedWidth);
}

void PrintGLText(GLuint listBase, const char* text, double x, double y)
{
    const bool blended = glIsEnabled(GL_BLEND);
    const bool lit = glIsEnabled(GL_LIGHTING);
    if (blended)
        glDisable(GL_BLEND);
    if (lit)
        glDisable(GL_LIGHTING);
    glListBase(listBase);
    // GL fixes the colour of the bitmaps at this call, so lighting has to be off before it. A
    // position outside the view volume is invalid, and the whole text then stays undrawn.
    glRasterPos2f(static_cast<GLfloat>(x), static_cast<GLfloat>(y));
    // The bytes count as unsigned, so code 228 calls list listBase + 228. Each list moves the
    // raster position on by its advance, which sets the characters side by side.
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    if (blended)
        glEnable(GL_BLEND);
    if (lit)
        glEnable(GL_LIGHTING);
}

namespace {

// Codes 128..159 of Windows-1252; 0 where the code page leaves a hole.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 128..135
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0, // 136..143
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 144..151
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178}; // 152..159

QChar charForCode(int code)
{
    if (code >= 128 && code < 160)
        return QChar(kCp1252High[code - 128]);
    // Outside 128..159 the code page agrees with Latin-1, whose codes are the Unicode ones: 228
    // becomes U+00E4.
    return QChar(static_cast<char16_t>(code));
}

// A glyph as the font block holds it: drawn into a roomy 8-bit image with the
// pen at (pad, baseline), its ink the tight box of set pixels (x0..x1,
// y0..y1; empty when x1 < 0).
struct Glyph {
    int advance = 0;
    int pad = 0, baseline = 0;
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    QImage image;
};

Glyph rasterGlyph(const QFont& font, const QFontMetrics& metrics, int code)
{
    const QChar ch = charForCode(code);
    // Control codes, 127 and the holes of the code page get no image, no ink and an advance of 0,
    // so they neither draw nor move the pen.
    const bool printable = code >= 32 && code != 127 && !ch.isNull();
    Glyph g;
    g.advance = printable ? metrics.horizontalAdvance(ch) : 0;
    // A full line height of margin on each side catches ink that leans out of the character's box.
    // With height 16, ascent 13 and advance 9 the image is 41 × 48 and the baseline lies at 29.
    g.pad = metrics.height();
    g.baseline = g.pad + metrics.ascent();
    const QSize size(g.advance + 2 * g.pad, metrics.height() + 2 * g.pad);
    // The minima start past the far edges and the maxima at -1, so the first ink pixel replaces
    // all four; a space leaves x1 at -1.
    g.x0 = size.width();
    g.y0 = size.height();
    if (!printable)
        return g;
    g.image = QImage(size, QImage::Format_Grayscale8);
    g.image.fill(0);
    QPainter painter(&g.image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(g.pad, g.baseline), QString(ch));
    painter.end();
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = g.image.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            // compileGlyph sets its bits by the same threshold. The two must stay equal, or the
            // box would no longer fit the drawn pixels.
            if (row[x] >= 128) {
                g.x0 = std::min(g.x0, x);
                g.x1 = std::max(g.x1, x);
                g.y0 = std::min(g.y0, y);
                g.y1 = std::max(g.y1, y);
            }
        }
    }
    return g;
}

void compileGlyph(GLuint list, const QFont& font, const QFontMetrics& metrics, int code)
{
    const Glyph g = rasterGlyph(font, metrics, code);
    const int advance = g.advance;
    glNewList(list, GL_COMPILE);
    if (g.x1 < 0) {
        // A glyph without pixels still needs a valid pointer: Mesa refuses a
        // null bitmap inside a display list and would drop the advance too.
        static const GLubyte blank = 0;
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(advance), 0.0f, &blank);
    } else {
        const int w = g.x1 - g.x0 + 1, h = g.y1 - g.y0 + 1;
        // Rows are padded to whole bytes and no further: 9 pixels take 2 bytes. GL reads them that
        // way only while GL_UNPACK_ALIGNMENT is 1, which MakeFontLists sees to.
        const int stride = (w + 7) / 8;
        std::vector<GLubyte> bits(static_cast<size_t>(stride * h), 0);
        for (int row = 0; row < h; ++row) {
            // GL bitmaps run bottom up.
            const uchar* src = g.image.constScanLine(g.y1 - row);
            GLubyte* dst = bits.data() + row * stride;
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in
            // byte 1.
            for (int x = 0; x < w; ++x)
                if (src[g.x0 + x] >= 128)
                    dst[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
        }
        // The origin is the pen's place measured from the bitmap's lower left corner. With pad 16
        // and x0 17 it is -1, so the ink starts one pixel right of the pen; with baseline 29 and
        // y1 31 it is 3, so three rows lie below the baseline.
        const GLfloat xorig = static_cast<GLfloat>(g.pad - g.x0);
        const GLfloat yorig = static_cast<GLfloat>(g.y1 - g.baseline + 1);
        // Compiling copies the pixels into the list, so `bits` may go afterwards.
        glBitmap(w, h, xorig, yorig, static_cast<GLfloat>(advance), 0.0f, bits.data());
    }
    glEndList();
}

// The face at a character height of `pixelHeight`, drawn as the bitmaps can
// hold it: one bit a pixel.
QFont bitmapFont(const char* faceName, int pixelHeight)
{
    QFont font(QString::fromLatin1(faceName));
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

void MakeFontLists(GLuint listBase, const char* faceName, int pixelHeight)
{
    const QFont font = bitmapFont(faceName, pixelHeight);
    const QFontMetrics metrics(font);

    // The alignment affects every later pixel transfer in this context, so it is saved here and
    // restored after the loop.
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The caller must have set aside 256 list names from listBase; lists already there are
    // replaced.
    for (int code = 0; code < 256; ++code)
        compileGlyph(listBase + static_cast<GLuint>(code), font, metrics, code);
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
}

InkReach TextInkReach(const char* faceName, int pixelHeight, const char* text)
{
    const QFont font = bitmapFont(faceName, pixelHeight);
    const QFontMetrics metrics(font);
    InkReach reach;
    bool inked = false;
    int pen = 0;
    for (const char* c = text; *c; ++c) {
        // Through unsigned char, since a plain char may be signed and would turn code 228 into
        // -28.
        const Glyph g = rasterGlyph(font, metrics, static_cast<unsigned char>(*c));
        if (g.x1 >= 0) {
            // glBitmap puts the glyph's corner at the raster position less its
            // origin, rounded down to a whole pixel: up to one pixel further
            // left and down than the position itself.
            const InkReach glyph{pen + g.x0 - g.pad - 1, pen + g.x1 - g.pad + 1, g.baseline - g.y0,
                                 g.y1 - g.baseline + 2};
            // The first glyph with ink sets the reach outright, so the initial value is not mixed
            // in; a text without ink returns that initial value.
            reach = inked
                ? InkReach{std::min(reach.left, glyph.left), std::max(reach.right, glyph.right),
                           std::max(reach.up, glyph.up), std::max(reach.down, glyph.down)}
                : glyph;
            inked = true;
        }
        // Blank glyphs move the pen too, so a space shifts the ink that follows it.
        pen += g.advance;
    }
    return reach;
}
