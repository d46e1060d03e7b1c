#pragma once
// The shared grid seen by the print service: print_preview_XL copies a FlexGrid
// through this adapter (zero widths and heights stay hidden columns and rows).
#include "core/ui/flexgrid.h"
#include "core/print/gridsource.h"

namespace velto {

class FlexGridSource : public GridSource {
public:
    explicit FlexGridSource(const FlexGrid& grid) : m_grid(grid) {}
    int rows() const override { return m_grid.Rows(); }
    int cols() const override { return m_grid.Cols(); }
    QString text(int row, int col) const override { return m_grid.TextMatrix(row, col); }
    int colWidth(int col) const override { return m_grid.ColWidth(col); }
    int rowHeight(int row) const override { return m_grid.RowHeight(row); }

private:
    const FlexGrid& m_grid;
};

} // namespace velto
