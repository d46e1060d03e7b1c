#pragma once
// Reads the workbooks users upload: .xlsx through minizip and QXmlStreamReader,
// legacy .xls through FreeXL. The kind is told by the file's first bytes, not by
// its name. Every cell comes back as the text the upload works with:
//   - texts as they are (shared and inline strings, rich-text runs joined);
//   - numbers in their shortest text ("12.5", "3", "0.30000000000000004");
//   - dates (numbers with a date format) as "dd/MM/yyyy", with " HH:mm:ss" when
//     they hold a time;
//   - booleans as "TRUE" / "FALSE";
//   - formulas as their cached value; error values as their code ("#DIV/0!").
// A file that cannot be read gives a clear message in error() and no data.
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace velto {

struct SheetData {
    QString name;
    QVector<QStringList> rows;  // rows[0] is sheet row 1; rows are as long as their last cell
    // Cell text, counted from 1; empty outside the data.
    QString cell(int row, int col) const;
    int rowCount() const { return int(rows.size()); }
};

class WorkbookReader {
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Opens the workbook and reads its sheet names in order.
    bool open(const QString& path);
    void close();
    QStringList sheetNames() const;
    // Reads a sheet, index counted from 0.
    bool readSheet(int index, SheetData* out);
    QString error() const { return m_error; }

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
    QString m_error;
};

// The rows an upload takes from a sheet: rows are read from row 1 on, the values of
// columns A to T of each row joined, and the scan stops at the fifth blank row in a
// row; the result is the number of the last non-blank row before that run (0 for a
// sheet whose first five rows are blank).
int uploadRowCount(const SheetData& sheet);

// Reads one sheet for an upload; on a fault tells the user through the message
// service (stop icon, the given title) and returns false with *out empty.
bool readUploadSheet(const QString& path, int sheetIndex, SheetData* out, const QString& title);

} // namespace velto
