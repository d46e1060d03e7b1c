#pragma once
// PrintInfo: how many item rows one printed sheet of each document takes.
//
// The table holds one row per document topic (pre-filled with the year database).
// The document prints read CurrRows of their topic to decide when to continue on a
// fresh copy of the template sheet; TotRoHeight and IndiviRoHt are kept and edited
// with it. Topics are compared without regard to case ("MFGDC" finds "MfgDC").
//
// The settings screen rewrites the whole table from its grid. The rows are checked
// first (a refusal names the first bad cell), then every row is deleted and written
// again in one transaction, so a failure part way leaves the old rows in place.
#include <QList>
#include <QString>

namespace velto {

class clsProd;

class PrintInfo {
public:
    // One row as the screen shows it: the numbers as their texts.
    struct Row {
        QString topic;
        QString currRows;
        QString totRoHeight;
        QString indiviRoHt;
    };

    // The fields of a row, in the screen's column order.
    enum class Field { Topic, CurrRows, TotRoHeight, IndiviRoHt };

    // A refused row: which row and field, and the message for the user.
    struct Refusal {
        int row = -1;
        Field field = Field::Topic;
        QString message;
        bool ok() const { return row < 0; }
    };

    static constexpr int MaxRowsPerPage = 999;
    static constexpr double MaxHeight = 99999.0;

    // Every row of the table, in the order the database returns them. On a read
    // error the list is empty and *ok (when given) is false.
    static QList<Row> load(clsProd& db, bool* ok = nullptr);

    // ---- the rule of every print that takes its rows per page from here ------------
    // A document print whose sheets take a set number of item rows reads them with
    // rowsPerPage (or requireRowsPerPage of clsexcelprint.h, which also tells the
    // user) before it makes its workbook, and stops on a refusal: it never loops on
    // 0 rows, nor prints nothing without a word. Prints whose template layout fixes
    // their line counts (and grid prints) do not read PrintInfo at all.
    struct PageRows {
        int rows = 0;     // 1 to MaxRowsPerPage when ok()
        QString refusal;  // the message for the user, naming the topic; empty when ok()
        bool ok() const { return refusal.isEmpty(); }
    };
    // CurrRows of the topic (compared without regard to case). Refused when the topic
    // has no row, when CurrRows is not a whole number from 1 to MaxRowsPerPage (0,
    // empty, negative, text) or when it cannot be read.
    static PageRows rowsPerPage(clsProd& db, const QString& topic);
    // Sheets for `lines` item rows at `rowsPerPage` a sheet: at least one, and one
    // more for each further rowsPerPage rows (one sheet for a rowsPerPage below 1,
    // which rowsPerPage above never gives).
    static int pageCount(int lines, int rowsPerPage);

    // The first cell the table cannot take, in row order and then column order.
    static Refusal validate(const QList<Row>& rows);

    // Checks the rows, then replaces the whole table with them in one transaction.
    // Returns false and writes nothing when the rows are refused (*refusal tells
    // why) or when a write fails (clsProd shows and logs the error; the transaction
    // is rolled back, so the old rows stay).
    static bool save(clsProd& db, const QList<Row>& rows, Refusal* refusal = nullptr);
};

} // namespace velto
