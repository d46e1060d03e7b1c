#pragma once
// What the order records of every kind (customer orders, work orders, purchase
// orders) write and refuse alike: the stored forms of dates and optional texts,
// the refusals a check returns, and the cancel mark and the deletion of an order
// with its lines, each in one transaction.
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "documents/docread.h"
#include "documents/orderdraw.h"
#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "documents/orderfamily.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QSqlDatabase>
#include <QString>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <optional>

namespace velto {

namespace orders {

// "yyyy-MM-dd 00:00:00" (empty for no date), "dd/MM/yyyy", and a null text for a
// date column left empty.
QString isoDate(const QDate& d);
QString dmy(const QDate& d);
QVariant dateOrNull(const QDate& d);

// Remarks keep their inner line breaks; trailing ones go (a stored blank for none).
QString blankForEmpty(const QString& text);

// Qty x Rate less the discount percent of it.
Money lineAmount(const Quantity& qty, const Money& rate, const Decimal& discountPercent);

PoRefusal refuse(PoRefusal::Focus focus, const QString& text, MsgIcon icon);
PoRefusal cellRefusal(int line, PoField field, const QString& text, MsgIcon icon = MsgIcon::Critical);
// A check that could not be read refuses the save.
PoRefusal unreadable(const QString& why);
// A line's quantity, rate and discount as typed, and whether each passes: the
// quantity a number not below 0 (0 only on an open order) whose product with the
// rate the exact decimal type holds, the rate a number above 0, the discount a
// percent from 0 to 100 (blank cells read as 0).
struct LineFigures {
    Quantity qty;
    Money rate;
    bool qtyOk = false;
    bool rateOk = false;
    bool discOk = false;
};
LineFigures lineFigures(const MfgPoEntryLine& l, bool isOpen);

// Two lines of one item code (whatever its letter case); the focus goes to the
// first line's field.
PoRefusal duplicateCodes(const QList<MfgPoEntryLine>& lines, PoField field);

// The stored line of this number; null when the order has none.
template <class Line>
const Line* lineOf(const QList<Line>& lines, int slNo)
{
    for (const Line& l : lines)
        if (l.slNo == slNo)
            return &l;
    return nullptr;
}

// The party, the cost centre and the currency an entry names by id (0: none
// chosen; a cost centre 0 is none and passes), looked up again: another workstation
// may have deleted one since the screen listed it, and a caller other than the
// screen may give any id. The table and column are the kind's, never input. The
// currency is looked up only for a kind that names one (currId above 0).
struct ChosenIds {
    bool party = false;
    bool costCentre = false;
    bool currency = false;
    QString error;  // not empty: they could not be read
};
ChosenIds chosenIds(QSqlDatabase db, const QString& partyTable, const QString& partyColumn, int partyId, int costCntrId,
                    int currId = 0);

// The item ids of these codes (as typed, trimmed), read in a few statements for
// all the lines of an order, keyed by the code case-folded (itemKey): item codes
// compare without regard to case, as the database's own look-ups do. A code not in
// the item master is not in the result. Empty with why in *error when they could
// not be read.
QHash<QString, int> itemIdsOf(QSqlDatabase db, const QStringList& codes, QString* error);
inline QString itemKey(const QString& code) { return code.trimmed().toCaseFolded(); }

inline const QString OrderGone = QStringLiteral("The order no longer exists: another workstation may have deleted it.");

// A document drawing on the order its screen chose reads the order again inside its
// save, by number, party and the financial year of the date shown (numbers restart
// every year): the order found is the one shown only when its date falls in that
// year. Two dates stored as none match each other.
bool sameOrderYear(const QDate& shown, const QDate& now);
// The refusal of such a save when the order is gone, or no longer of that number,
// party and year: "Customer order PO-1 no longer exists: another workstation may
// have deleted or changed it. Choose the order again."
QString orderGoneText(OrderKind kind, const QString& number);
// The refusal of a Delete whose order another workstation deleted a moment before:
// "Customer order PO-1 no longer exists: another workstation has deleted it already."
QString orderDeleteGoneText(OrderKind kind, const QString& number);
// The refusal when the order still stands but carries the cancel mark, which no
// document may draw on or name from then on: "Customer order PO-1 has been
// cancelled on another workstation. Choose the order again."
QString orderCancelledText(OrderKind kind, const QString& number);
// Whether the order of id poId carries the cancel mark: nullopt with why in *error
// when it could not be read, or with *error empty when there is no such order.
std::optional<bool> orderCancelled(QSqlDatabase db, OrderKind kind, int poId, QString* error);

// Some line of a stored order was drawn: one of the kind's open quantities (the
// members named) differs from the line's quantity.
template <class Line, class... Open>
bool anyLineDrawn(const QList<Line>& lines, Open Line::*... open)
{
    for (const Line& l : lines)
        if ((!(l.qty - l.*open).isZero() || ...))
            return true;
    return false;
}

// The line columns every kind reads alike, in this order from column 0 of its
// select of lines (s the lines' table, i the item master): SlNo, ItemId, ItemCode,
// ItemName, UOM, Qty, Rate, Discount, duedate. The kind's own follow from column 9.
inline constexpr const char* LineColumns = "s.SlNo, s.ItemId, i.ItemCode, i.ItemName, s.UOM, s.Qty, s.Rate, s.Discount, s.duedate";
template <class Line>
void readLineColumns(Line& l, const QSqlQuery& q)
{
    l.slNo = q.value(0).toInt();
    l.itemId = q.value(1).toInt();
    l.itemCode = q.value(2).toString();
    l.itemName = q.value(3).toString();
    l.uom = q.value(4).toString();
    l.qty = Decimal::fromVariant(q.value(5)).qty();
    l.rate = Decimal::fromVariant(q.value(6));
    l.discount = Decimal::fromVariant(q.value(7));
    l.dueDate = storedDate(q.value(8));
}

// Reads an order of id poId: its header row (header fills the record from it) and,
// when there is one, its lines (line adds one); nullopt with why in *error after a
// read error or when the order is gone.
template <class Record>
std::optional<Record> readOrder(QSqlDatabase db, int poId, const QString& headerSql,
                                const std::function<void(Record&, const QSqlQuery&)>& header, const QString& linesSql,
                                const std::function<void(Record&, const QSqlQuery&)>& line, QString* error)
{
    Sql sql(db);
    return docread::readDocument<Record>(
        sql, poId, headerSql, header,
        [&](Record& r) { sql.forEach(linesSql, {poId}, [&](const QSqlQuery& q) { line(r, q); }); }, OrderGone, error);
}

// Every order id of the kind in id order (the browse set of its screen).
QList<int> orderIds(QSqlDatabase db, OrderKind kind, bool* ok = nullptr);

// Sets or clears the cancelled mark in one transaction; false (why in *error)
// when the order is gone or the write failed.
bool setCancelled(QSqlDatabase db, OrderKind kind, int poId, bool cancelled, QString* error);

// Inside the caller's transaction: deletes the order's lines and the order, and
// retires its id (papers and logs may still name it). Empty when done, else why not.
QString deleteOrderRows(QSqlDatabase db, OrderKind kind, int poId);

} // namespace orders
} // namespace velto
