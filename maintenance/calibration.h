#pragma once
// Instruments and gauges under calibration: each piece is an item of category 5
// with its own identification number (unique per item, letter case ignored), the
// date of its next calibration, and the reports of the calibrations made.
#include "core/platform/docsave.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::maintenance {

struct Piece {
    int id = 0;
    int itemId = 0;
    QString idNo;  // InsGaugeId, trimmed
    QString freq;
    QString range;
    QString lc;
    QString otherDet;
    QDate nextCalibrate;
    QString itemCode;  // the kind as the screen shows it (a refusal names it)
};

enum class Lookup { Found, Missing, Failed };
// The piece of this kind and identification number (trimmed, letter case ignored).
Lookup findPiece(QSqlDatabase db, int itemId, const QString& idNo, Piece* out, QString* why);
Lookup readPiece(QSqlDatabase db, int id, Piece* out, QString* why);
// The identification numbers of a kind's pieces, in order.
bool pieceNumbers(QSqlDatabase db, int itemId, QStringList* out, QString* why);

enum class SaveOutcome { Saved, Exists, Refused, Gone, Failed };
// Saves a new piece (its id taken inside the transaction and written back) or
// rewrites p->id. Exists: another piece of that kind and number is stored (created
// meanwhile on another workstation); *other is that piece. Refused: the kind was
// deleted, or is no longer an instrument, on another workstation (*why tells the user).
// Gone: the piece to rewrite was deleted on another workstation (*why tells the user).
SaveOutcome savePiece(QSqlDatabase db, Piece* p, bool isNew, Piece* other, QString* why);
enum class DeleteOutcome { Deleted, HasReports, Gone, Failed };
// Gone: another workstation deleted the piece first (*why tells the user, naming
// `shown`, the id when empty).
DeleteOutcome deletePiece(QSqlDatabase db, int id, QString* why, const QString& shown = QString());

struct CalibrationReport {
    int pieceId = 0;
    int repId = 0;
    QDate expected;
    QDate doc;
    QString number;  // CalibrateNO, as typed
    QString status;
    QString authorised;
    QString details;
};
// Adds a report (its id taken inside the transaction and written back); only while
// its piece exists: a piece another workstation deleted is refused as gone (gone set),
// naming `pieceShown` (the id when empty). A report is never changed.
DocOutcome saveReport(QSqlDatabase db, CalibrationReport* r, const QString& pieceShown = QString());
// Refused as gone (gone set) when another workstation deleted the report first,
// naming `shown` (its id when empty).
DocOutcome deleteReport(QSqlDatabase db, int repId, const QString& shown = QString());
Lookup readReport(QSqlDatabase db, int repId, CalibrationReport* out, QString* why);

struct HistoryRow {
    CalibrationReport report;
    QString itemCode;
    QString idNo;
};
// Every report of every piece of the kind, by piece and report id.
bool calibrationHistory(QSqlDatabase db, int itemId, QList<HistoryRow>* out, QString* why);

// ---- the due list --------------------------------------------------------------
// A piece is listed when its next calibration lies after today less `after` days
// and before today plus `before` days (both bounds excluded).
bool inDueWindow(const QDate& today, const QDate& next, int before, int after);
// The days from today to the next calibration (negative when it has passed).
int daysLeft(const QDate& today, const QDate& next);
// "Immediate ", "Today", "Within a Week", "With this Month", "Next Month", "Future Months".
QString dueCategory(const QDate& today, const QDate& next);

struct DueRow {
    QString item;  // "code(name)"
    QString idNo;
    QDate next;
    int daysLeft = 0;
    QString category;
};
// The pieces in the window, earliest date first.
bool calibrationDueList(QSqlDatabase db, const QDate& today, int before, int after, QList<DueRow>* out, QString* why);

} // namespace velto::maintenance
