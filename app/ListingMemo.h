// The read-only text box that lists example 10.3's feedback buffer, refilled
// ten times a second while the figure turns.
//
// It draws its own text. A QPlainTextEdit laid out and painted the changed
// lines with Qt's general text machinery, some 0.9 million instructions a
// frame, a seventh of what the whole frame costs otherwise. Here every
// character is rendered once into a small image of its cell, in the box's
// font and colours, and a changed line is put together from those cells and
// painted. Only the lines that changed are repainted, and only when they keep
// their number of rows.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QStringList>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

class ListingMemo : public QFrame {
    Q_OBJECT
public:
    explicit ListingMemo(QWidget* parent = nullptr);
    ~ListingMemo() override;

    // Shows `lines`; the same lines again cost nothing. A different number of
    // lines starts the box again at the top.
    void setLines(const QStringList& lines);
    QString toPlainText() const;

    // Rows on the screen: a line longer than the box is wide wraps after its
    // last character that fits.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The row shown at the top; the wheel scrolls when the rows outnumber
    // what the box holds.
    int firstRow() const { return m_firstRow; }
    // Where the text goes, inside the frame and its margin.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        int line;
        int start;
        int length;
    };

    // Splits one line into rows no wider than the text area.
    void appendRows(int line, std::vector<Row>& rows) const;
    // Advances of Latin-1 and the row height, once per font.
    void measureFont();
    void layoutRows();
    // Brings rows whose text changed to the screen.
    void showRows(const std::vector<int>& rows);
    void paintBox(QPainter& painter, const QRegion& region);
    void scrollTo(int row);
    int visibleRows() const;
    QRect rowRect(int row) const;
    // The cell of one character, rendered on first use; it stays where it is
    // until the cells are forgotten.
    const QImage& cell(QChar c);
    int advance(QChar c) const;
    QImage rowImage(const Row& row);
    // Forgets the cells when the font, the colours or the pixel ratio changed.
    void checkCells();

    QStringList m_lines;
    std::vector<Row> m_rows;
    std::vector<int> m_firstRowOfLine;
    int m_firstRow = 0;

    // Latin-1 in a table, since the listing never leaves it; the rest by code.
    std::array<QImage, 256> m_latinCells;
    std::unordered_map<char16_t, QImage> m_otherCells;
    std::array<int, 256> m_latinAdvances{};
    int m_rowHeight = 1;
    QColor m_cellBase;
    QColor m_cellText;
    QFont m_cellFont;
    qreal m_cellRatio = 0.0;
};
