/*
 * Draws axes, client-memory vertices and bitmap text in fixed-function GL, and builds the glyphs
 * the text uses. MakeFontLists goes through 256 character codes; for each, compileGlyph has Qt
 * paint the character into a grey image and stores it as a one-bit bitmap in a display list.
 * PrintGLText then plays one list per byte of its string, each moving the raster position on for
 * the next. The lists must be filled before text is printed, and a GL context must be current
 * throughout.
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

// Halves round away from zero: 15 logical pixels at a ratio of 1.5 give 22.5, hence 23.
int DevicePixels(double logicalPixels, double pixelRatio)
{
    return static_cast<int>(std::lround(logicalPixels * pixelRatio));
}

void DrawClientVertices(GLenum mode, GLint size, GLsizei stride, const GLfloat* vertices,
                        GLsizei count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(size, GL_FLOAT, stride, vertices);
    // GL reads the caller's memory during this call, so the vertices need to live no longer than
    // that.
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawAxes(GLfloat xLength, GLfloat yLength, GLfloat zLength, GLfloat lineWidth)
{
    glDisable(GL_LINE_STIPPLE);
    GLfloat savedWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &savedWidth);
    glLineWidth(lineWidth);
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
    // GL fixes both the colour and the position of the text here, so lighting must be off by now.
    // If the point is clipped, no glyph of the string is drawn.
    glRasterPos2f(static_cast<GLfloat>(x), static_cast<GLfloat>(y));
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
    // Codes from 160 up equal their Unicode values, as in Latin-1. A hole in the table yields a
    // null character, which compileGlyph treats as unprintable.
    if (code >= 128 && code < 160)
        return QChar(kCp1252High[code - 128]);
    return QChar(static_cast<char16_t>(code));
}

void compileGlyph(GLuint list, const QFont& font, const QFontMetrics& metrics, int code)
{
    const QChar ch = charForCode(code);
    const bool printable = code >= 32 && code != 127 && !ch.isNull();
    const int advance = printable ? metrics.horizontalAdvance(ch) : 0;

    // Draw the glyph into a roomy 8-bit image with the pen at (pad, baseline),
    // then cut out the tight box of set pixels.
    const int pad = metrics.height();
    const int baseline = pad + metrics.ascent();
    const QSize size(advance + 2 * pad, metrics.height() + 2 * pad);
    // The box starts inside out, so the first set pixel fixes all four edges; x1 stays -1 if there
    // is none.
    int x0 = size.width(), x1 = -1, y0 = size.height(), y1 = -1;
    QImage image;
    if (printable) {
        image = QImage(size, QImage::Format_Grayscale8);
        image.fill(0);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(pad, baseline), QString(ch));
        painter.end();
        for (int y = 0; y < size.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                if (row[x] >= 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
    }

    glNewList(list, GL_COMPILE);
    if (x1 < 0) {
        // A glyph without pixels still needs a valid pointer: Mesa refuses a
        // null bitmap inside a display list and would drop the advance too.
        static const GLubyte blank = 0;
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(advance), 0.0f, &blank);
    } else {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // Eight pixels to a byte, rounded up: a glyph 9 wide takes (9 + 7) / 8 = 2 bytes a row,
        // and its last pixel is bit 0x80 of the second.
        const int stride = (w + 7) / 8;
        std::vector<GLubyte> bits(static_cast<size_t>(stride * h), 0);
        for (int row = 0; row < h; ++row) {
            // GL bitmaps run bottom up.
            const uchar* src = image.constScanLine(y1 - row);
            GLubyte* dst = bits.data() + row * stride;
            for (int x = 0; x < w; ++x)
                if (src[x0 + x] >= 128)
                    dst[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
        }
        // The origin is the pen's place within the cut box. A glyph starting 2 pixels right of the
        // pen has x0 = pad + 2 and gets -2; one reaching 3 rows below the baseline has y1 =
        // baseline + 2 and gets 3.
        const GLfloat xorig = static_cast<GLfloat>(pad - x0);
        const GLfloat yorig = static_cast<GLfloat>(y1 - baseline + 1);
        glBitmap(w, h, xorig, yorig, static_cast<GLfloat>(advance), 0.0f, bits.data());
    }
    glEndList();
}

} // namespace

void MakeFontLists(GLuint listBase, const char* faceName, int pixelHeight)
{
    QFont font(QString::fromLatin1(faceName));
    font.setPixelSize(pixelHeight);
    // One-bit glyphs, as the bitmaps can hold no coverage.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);

    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    // compileGlyph packs its rows to whole bytes; at an alignment of 4, GL would step 4 bytes for
    // a 2-byte row and garble the glyph.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < 256; ++code)
        compileGlyph(listBase + static_cast<GLuint>(code), font, metrics, code);
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
}
