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

    // Item rows per sheet of a topic (case ignored); 0 when the topic has no row or
    // the read failed, so a print never divides by a missing value.
    static int rowsPerPage(clsProd& db, const QString& topic);

    // The first cell the table cannot take, in row order and then column order.
    static Refusal validate(const QList<Row>& rows);

    // Checks the rows, then replaces the whole table with them in one transaction.
    // Returns false and writes nothing when the rows are refused (*refusal tells
    // why) or when a write fails (clsProd shows and logs the error; the transaction
    // is rolled back, so the old rows stay).
    static bool save(clsProd& db, const QList<Row>& rows, Refusal* refusal = nullptr);
};

} // namespace velto
