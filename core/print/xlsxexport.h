#pragma once
// Writes a print document as an .xlsx workbook for a spreadsheet program
// (libxlsxwriter): values, formats, widths, heights, hidden rows and columns,
// merges, page breaks and the page setup, frozen panes and the filter; a figure the
// page prints in a smaller type shrinks to fit its cell (xlsxShrinksToFit).
//
// This libxlsxwriter has no text boxes: a text box's text is written into the
// top-left cell it covers when that cell is empty, else as that cell's comment.
#include "core/print/printdoc.h"

namespace velto::print {

bool saveXlsx(const Workbook& wb, const QString& path, QString* error = nullptr);

// The number format written for a cell of this format and value: the print's own
// format, except lakh and crore grouping ("#,##,##0.00"), which a spreadsheet
// program would show in thousands; it is written so that it shows as printed
// (conditions on 1,00,000 and 1,00,00,000; a negative value's own plain format);
// and General for a number of twelve digits or more, which a spreadsheet program
// would show with an exponent: a format of the digits and decimals printed.
QString xlsxNumberFormat(const QString& format, double value);

// Whether the cell's figure is saved to shrink to fit its place, so that a spreadsheet
// program shows it whole as the preview prints it, never as "###": where the preview
// prints it in a smaller type (printsSmaller) in the place a spreadsheet program gives
// it. That is its merged range or its column; a text standing left also the empty cells
// it runs on over, as on the page; a number never runs on there, so a number standing
// left that the page runs on over shrinks in its own column.
bool xlsxShrinksToFit(const Workbook& wb, const Sheet& sheet, int row, int col);

// Spreadsheet sheet names: at most 31 characters, none of []:*?/\ .
QString xlsxSheetName(const QString& name);

} // namespace velto::print
