#pragma once
// What the orders the firm places (purchase orders to vendors, work orders to
// sub-contractors) do alike beyond the order family: the rate proposed for an item
// entered on a line, the number taken by another order of the financial year, and
// the quantity floor of a line something was received on.
//
// A kind configures them with its OrderKind (the tables, documents/orderdraw.h) and
// its VendorParty (the party column and the class of its item assignments).
#include "core/platform/decimal.h"
#include "documents/orderdraw.h"
#include "documents/orderfamily.h"
#include "documents/orderrecords.h"

#include "core/platform/dates.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace velto::orders {

// The party of a kind of order placed: its column in the order header and the
// ClassId of its rows in the item assignment (Itemsub).
struct VendorParty {
    const char* column;   // "VendorCode", "SuppId"
    int assignmentClass;  // 3 vendors, 2 sub-contractors
};

// The rate and discount proposed for an item entered on a line: the party's latest
// order of the item (its first line of the item), else the party's rate from the
// item assignment (when not 0, discount 0), else the latest order of any party of
// the kind, else the item master's rate (discount 0); None when the item has no
// rate in the master either. partyId 0 (none chosen): the last two.
struct LineRate {
    enum class Source { PartyOrder, PartyRate, AnyOrder, ItemRate, None };
    Source source = Source::None;
    Money rate;
    Decimal discount;
};
LineRate proposeLineRate(QSqlDatabase db, OrderKind kind, const VendorParty& party, int partyId, int itemId,
                         bool* ok = nullptr);

// Another order of the kind (not ownId) in the financial year of the order date
// carries the number ("3" and "3 /26-27" are one number in 2026-27, whatever the
// party): the refusal (focus on the party), or unreadableText when the numbers
// could not be read.
PoRefusal numberTakenInYear(QSqlDatabase db, OrderKind kind, const QString& poNo, const QDate& poDate, int ownId,
                            const QString& unreadableText);

// The header columns every order placed reads alike, in this order from column 3
// of its select (after the id, the party and its name): PONo, PODateT, PODate,
// KindAttn, RefQuoteNo, RefQuoteDate, ValidFrom, ValidTo, IsOpenPO, IsschPO,
// POTally, cancl, CostCntrId, Remark, PurchVal, NoOfItems. The date is PODateT's,
// else the older PODate's.
inline constexpr const char* QuoteColumns = "p.PONo, p.PODateT, p.PODate, p.KindAttn, p.RefQuoteNo, p.RefQuoteDate, p.ValidFrom, "
                                            "p.ValidTo, p.IsOpenPO, p.IsschPO, p.POTally, p.cancl, p.CostCntrId, p.Remark, "
                                            "p.PurchVal, p.NoOfItems";
template <class Record>
void readQuoteColumns(Record& r, const QSqlQuery& q)
{
    r.poNo = q.value(3).toString().trimmed();
    r.poDate = storedDate(q.value(4));
    if (!r.poDate.isValid())
        r.poDate = storedDate(q.value(5));
    r.kindAttn = q.value(6).toString().trimmed();
    r.refQuoteNo = q.value(7).toString().trimmed();
    r.refQuoteDate = storedDate(q.value(8));
    r.validFrom = storedDate(q.value(9));
    r.validTo = storedDate(q.value(10));
    r.isOpen = q.value(11).toInt() != 0;
    r.isScheduled = q.value(12).toInt() != 0;
    r.tallied = q.value(13).toInt() != 0;
    r.cancelled = q.value(14).toInt() != 0;
    r.costCntrId = q.value(15).toInt();
    r.remark = q.value(16).toString().trimmed();
    r.value = Decimal::fromVariant(q.value(17)).money();
    r.noOfItems = q.value(18).toInt();
}

// A stored line's quantity below what was received on it: the refusal on the Qty
// cell, whose text has the received quantity for %1, the unit for %2 and the item
// code for %3; the cell is set back to the received quantity.
PoRefusal belowReceived(int line, const Quantity& qty, const Quantity& received, const QString& text,
                        const QString& unit, const QString& code);
// A stored line a Modify leaves out though a document's draw log names it (the line
// stays): the refusal with the same text for the line's received quantity, unit and
// item, on no cell; none when there is no such line.
template <class Line>
PoRefusal receivedLineKept(const Line* s, const QString& text)
{
    return s ? cellRefusal(-1, PoField::Qty, text.arg(s->received().toPlainString(), s->uom.trimmed(), s->itemCode.trimmed()))
             : PoRefusal{};
}

} // namespace velto::orders
