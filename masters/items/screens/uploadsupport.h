#pragma once
// What the two upload dialogs share: the choice of a workbook, the list of its
// sheets, and reading the chosen sheet with a clear message when it cannot be read.
#include "core/print/workbookreader.h"

#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace velto::upload {

// The open-file dialog for a workbook; an empty text when nothing was chosen.
// Tests put a choice of their own here.
std::function<QString(QWidget* parent)>& chooseWorkbook();

// Runs an upload dialog modally until it is closed; tests drive the dialog instead.
std::function<void(QWidget& dialog)>& modalRunner();

// Lists the workbook's sheets in the box; false (after telling why) when the file
// cannot be read as a workbook.
bool listSheets(const QString& path, QComboBox* sheets, const QString& title);

// Reads the chosen sheet; false after telling why (unreadable file, missing sheet).
bool readChosenSheet(const QString& path, const QComboBox* sheets, SheetData* out, const QString& title);

// The rows to read: the whole number in the box, or 0 when it holds none.
int rowsToRead(const QString& text);

} // namespace velto::upload
