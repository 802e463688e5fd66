#include "app/ListingMemo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

namespace {
// Between the frame and the text, as in Qt's own text boxes.
constexpr int kMargin = 4;
// Rows the wheel moves per notch.
constexpr int kRowsPerNotch = 3;
} // namespace

ListingMemo::ListingMemo(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    measureFont();
}

ListingMemo::~ListingMemo() = default;

QString ListingMemo::toPlainText() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void ListingMemo::setLines(const QStringList& lines)
{
    if (lines == m_lines)
        return;
    if (lines.size() != m_lines.size()) {
        m_lines = lines;
        layoutRows();
        m_firstRow = 0;
        update();
        return;
    }
    std::vector<int> changed;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i] == m_lines[i])
            continue;
        const int first = m_firstRowOfLine[size_t(i)];
        const int last = i + 1 < lines.size() ? m_firstRowOfLine[size_t(i) + 1] : rowCount();
        m_lines[i] = lines[i];
        std::vector<Row> rows;
        appendRows(i, rows);
        if (int(rows.size()) != last - first) {
            // The rows below move: everything is laid out and painted again.
            m_lines = lines;
            layoutRows();
            scrollTo(m_firstRow);
            update();
            return;
        }
        std::copy(rows.begin(), rows.end(), m_rows.begin() + first);
        for (int r = first; r < last; ++r)
            changed.push_back(r);
    }
    showRows(changed);
}

void ListingMemo::showRows(const std::vector<int>& rows)
{
    QRegion dirty;
    for (int r : rows)
        dirty += rowRect(r);
    update(dirty & textArea());
}

QRect ListingMemo::textArea() const
{
    return contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

void ListingMemo::appendRows(int line, std::vector<Row>& rows) const
{
    const QString& text = m_lines[line];
    const int width = std::max(1, textArea().width());
    Row row{line, 0, 0};
    int x = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int step = advance(text[i]);
        if (row.length > 0 && x + step > width) {
            rows.push_back(row);
            row = Row{line, i, 0};
            x = 0;
        }
        x += step;
        ++row.length;
    }
    rows.push_back(row);
}

int ListingMemo::advance(QChar c) const
{
    const char16_t code = c.unicode();
    if (code < m_latinAdvances.size())
        return m_latinAdvances[code];
    return QFontMetrics(font()).horizontalAdvance(c);
}

void ListingMemo::measureFont()
{
    const QFontMetrics metrics(font());
    m_rowHeight = std::max(1, metrics.height());
    for (size_t code = 0; code < m_latinAdvances.size(); ++code)
        m_latinAdvances[code] = metrics.horizontalAdvance(QChar(char16_t(code)));
}

void ListingMemo::layoutRows()
{
    m_rows.clear();
    m_firstRowOfLine.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        m_firstRowOfLine.push_back(rowCount());
        appendRows(i, m_rows);
    }
}

int ListingMemo::visibleRows() const
{
    return std::max(1, textArea().height() / m_rowHeight);
}

void ListingMemo::scrollTo(int row)
{
    m_firstRow = std::clamp(row, 0, std::max(0, rowCount() - visibleRows()));
}

QRect ListingMemo::rowRect(int row) const
{
    const QRect area = textArea();
    return {area.left(), area.top() + (row - m_firstRow) * m_rowHeight, area.width(), m_rowHeight};
}

void ListingMemo::checkCells()
{
    const QColor base = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    const qreal ratio = devicePixelRatioF();
    if (base == m_cellBase && text == m_cellText && font() == m_cellFont && ratio == m_cellRatio)
        return;
    m_latinCells.fill(QImage());
    m_otherCells.clear();
    m_cellBase = base;
    m_cellText = text;
    m_cellFont = font();
    m_cellRatio = ratio;
}

const QImage& ListingMemo::cell(QChar c)
{
    const char16_t code = c.unicode();
    QImage& image = code < m_latinCells.size() ? m_latinCells[code] : m_otherCells[code];
    if (!image.isNull())
        return image;
    const QFontMetrics metrics(m_cellFont);
    const QSize logical(metrics.horizontalAdvance(c), metrics.height());
    image = QImage((QSizeF(logical) * m_cellRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(m_cellRatio);
    image.fill(m_cellBase);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setFont(m_cellFont);
        painter.setPen(m_cellText);
        painter.drawText(QPointF(0, metrics.ascent()), QString(c));
    }
    return image;
}

QImage ListingMemo::rowImage(const Row& row)
{
    // As wide as the text area, so that a row that got shorter leaves no
    // characters of its old text behind.
    const QSize size = (QSizeF(textArea().width(), m_rowHeight) * m_cellRatio).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(m_cellRatio);
    if (image.isNull())
        return image;
    image.fill(m_cellBase);
    const QString& text = m_lines[row.line];
    uchar* const out = image.bits();
    const qsizetype outStride = image.bytesPerLine();
    qsizetype x = 0;
    for (int i = row.start; i < row.start + row.length; ++i) {
        const QImage& c = cell(text[i]);
        const qsizetype bytes = std::min<qsizetype>(qsizetype(c.width()) * 4, outStride - x);
        if (bytes <= 0)
            break;
        const uchar* in = c.constBits();
        const qsizetype inStride = c.bytesPerLine();
        const int rows = std::min(c.height(), image.height());
        for (int y = 0; y < rows; ++y)
            std::memcpy(out + y * outStride + x, in + y * inStride, size_t(bytes));
        x += bytes;
    }
    return image;
}

void ListingMemo::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintBox(painter, event->region());
}

void ListingMemo::paintBox(QPainter& painter, const QRegion& region)
{
    // A refill repaints rows inside the frame; the frame only needs drawing
    // when the box is exposed or scrolled.
    const QRect area = textArea();
    if (!area.contains(region.boundingRect()))
        drawFrame(&painter);
    checkCells();
    painter.setClipRect(area);
    for (int r = m_firstRow; r < rowCount(); ++r) {
        const QRect at = rowRect(r);
        if (at.top() > area.bottom())
            break;
        if (region.intersects(at))
            painter.drawImage(at.topLeft(), rowImage(m_rows[size_t(r)]));
    }
}

void ListingMemo::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    const int before = m_firstRow;
    scrollTo(m_firstRow - notches * kRowsPerNotch);
    if (m_firstRow != before)
        update();
    event->accept();
}

void ListingMemo::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutRows();
    scrollTo(m_firstRow);
}

void ListingMemo::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureFont();
        layoutRows();
        scrollTo(m_firstRow);
        update();
    }
}
