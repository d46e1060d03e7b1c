#pragma once
// What a grid print needs to know of a grid, so that the print service does not
// depend on a grid widget: an adapter gives the widget's rows, columns, cell texts,
// widths and heights (a width or height of 0 is a hidden column or row).
#include <QList>
#include <QString>
#include <QStringList>

namespace velto {

struct GridSource {
    virtual ~GridSource() = default;
    virtual int rows() const = 0;  // the header row 0 included
    virtual int cols() const = 0;
    virtual QString text(int row, int col) const = 0;  // counted from 0
    virtual int colWidth(int col) const = 0;
    virtual int rowHeight(int row) const = 0;
};

// A grid held in memory: rows of texts, widths and heights (default 1 = shown).
class TableGrid : public GridSource {
public:
    TableGrid() = default;
    explicit TableGrid(QList<QStringList> cells) : m_cells(std::move(cells)) {}

    void addRow(const QStringList& row) { m_cells.append(row); }
    void setColWidth(int col, int width) { grow(m_widths, col); m_widths[col] = width; }
    void setRowHeight(int row, int height) { grow(m_heights, row); m_heights[row] = height; }

    int rows() const override { return int(m_cells.size()); }
    int cols() const override {
        int n = int(m_widths.size());
        for (const QStringList& r : m_cells) n = std::max(n, int(r.size()));
        return n;
    }
    QString text(int row, int col) const override { return m_cells.value(row).value(col); }
    int colWidth(int col) const override { return m_widths.value(col, 1); }
    int rowHeight(int row) const override { return m_heights.value(row, 1); }

private:
    static void grow(QList<int>& v, int i) { while (v.size() <= i) v.append(1); }
    QList<QStringList> m_cells;
    QList<int> m_widths, m_heights;
};

} // namespace velto
