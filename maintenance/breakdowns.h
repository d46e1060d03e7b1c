#pragma once
// The breakdowns of the machines: what went wrong and what was done (one text
// column, two fields), the cost, and when the machine stopped and ran again.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::maintenance {

// Ends the details in BrkDown.DetCorrect. A control character, so no typed text
// can hold it.
inline constexpr QChar BreakdownTextSeparator = QChar(0x1F);

// Typed or pasted text as it may be stored: control characters other than line
// breaks and tabs are removed (the separator among them).
QString cleanBreakdownText(const QString& text);
// Details trimmed, the separator, the action trimmed and one blank.
QString composeDetCorrect(const QString& details, const QString& action);
// The two fields, split at the first separator; the action keeps its trailing blank.
void splitDetCorrect(const QString& detCorrect, QString* details, QString* action);

// The whole minutes from one moment to another, counting the minute boundaries
// passed (seconds ignored); negative when the second moment is earlier.
qint64 minutesBetween(const QDateTime& from, const QDateTime& to);
// "1 Hrs. 20 Mins"; a negative time shows a minus before the hours ("-1 Hrs. 20 Mins").
QString timeSpentText(qint64 minutes);

struct Breakdown {
    int id = 0;
    QDate date;
    int machId = 0;
    QString machName;  // as the screen shows it (a refusal names it)
    QString details;
    QString action;
    Decimal amount;
    QDateTime from;  // wall-clock moments; read ones carry no time zone (Qt::UTC)
    QDateTime to;
};

// The breakdown of this id; false with the reason when it is missing or unreadable.
bool readBreakdown(QSqlDatabase db, int id, Breakdown* out, QString* why);
// Saves a new breakdown (its id taken inside the transaction and written back into
// b) or rewrites the stored one of b.id. Refused (field "machine", "details" or
// "amount") without a machine, without details, with an amount that is no number, or
// when another workstation deleted the machine meanwhile; refused as gone (gone set)
// when it deleted the breakdown to rewrite; failed when a write fails.
DocOutcome saveBreakdown(QSqlDatabase db, Breakdown* b, bool isNew);
// Deletes the breakdown of this id; refused as gone (gone set) when another
// workstation deleted it first.
DocOutcome deleteBreakdown(QSqlDatabase db, int id);

struct BreakdownRow {
    Breakdown b;
    QString machineName;
};
// The breakdowns recorded from one date to another (both included), of one machine
// or of all (machId 0), in id order.
bool breakdownReport(QSqlDatabase db, const QDate& from, const QDate& to, int machId, QList<BreakdownRow>* out,
                     QString* why);

} // namespace velto::maintenance
