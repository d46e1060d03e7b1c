#pragma once
// Writes a print document as an .xlsx workbook for a spreadsheet program
// (libxlsxwriter): values, formats, widths, heights, hidden rows and columns,
// merges, page breaks and the page setup, frozen panes and the filter.
//
// This libxlsxwriter has no text boxes: a text box's text is written into the
// top-left cell it covers when that cell is empty, else as that cell's comment.
#include "core/print/printdoc.h"

namespace velto::print {

bool saveXlsx(const Workbook& wb, const QString& path, QString* error = nullptr);

// Spreadsheet sheet names: at most 31 characters, none of []:*?/\ .
QString xlsxSheetName(const QString& name);

} // namespace velto::print
