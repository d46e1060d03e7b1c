#include "subcontract/dcsubconout.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "documents/challannumbers.h"
#include "documents/mfgpo.h"
#include "documents/pairedlines.h"
#include "documents/pairedrows.h"
#include "documents/pairedstore.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"
#include "subcontract/chosenorder.h"

#include <QSqlQuery>

namespace velto {

namespace {

using DF = SubDcRefusal::Focus;
using pairedrows::lineOf;

// The row n holds the material sent; the balance row beside it the goods owed back.
const pairedrows::RowTable DcRows{"DcSubConOutgoingSub", "ItemIdOut", "QtyOUT"};

SubDcRefusal dcRefuse(DF focus, const QString& text, MsgIcon icon = MsgIcon::Critical) { return SubDcRefusal::at(focus, text, icon); }
SubDcRefusal dcCell(int line, SubDcField field, const QString& text) { return SubDcRefusal::cell(line, field, text); }

SubDcRefusal dcUnreadable(const QString& why)
{
    return dcRefuse(DF::None, QStringLiteral("The DC could not be checked, so nothing was saved.\n") + why);
}

constexpr auto dcQuantityOk = pairedrows::entryQuantity;

Quantity dcQuantityOf(const QString& text)
{
    Quantity q;
    return dcQuantityOk(text, &q) ? q : Quantity();
}

// The typed lines by their sides: the material sent now, the goods owed back.
QList<pairedrows::TypedSides> dcSidesOf(const QList<SubDcEntryLine>& lines)
{
    return pairedrows::sidesOf(lines, &SubDcEntryLine::codeOut, &SubDcEntryLine::qtyOut, &SubDcEntryLine::codeIn, &SubDcEntryLine::qtyIn);
}

pairedrows::LineChecks<SubDcRefusal> dcLineChecks()
{
    pairedrows::LineChecks<SubDcRefusal> c;
    c.nowSide = QStringLiteral("OUT");
    c.backSide = QStringLiteral("IN");
    c.quantity = dcQuantityOk;
    c.cell = [](int line, bool now, bool quantityCell, const QString& text) {
        return dcCell(line,
                      now ? (quantityCell ? SubDcField::QtyOut : SubDcField::CodeOut) : (quantityCell ? SubDcField::QtyIn : SubDcField::CodeIn),
                      text);
    };
    c.unreadable = dcUnreadable;
    c.duplicate = [](int, int second, bool now, const QString& text) {
        SubDcRefusal r = dcCell(second, now ? SubDcField::CodeOut : SubDcField::CodeIn, text);
        r.appTitle = true;
        return r;
    };
    c.noLines = dcRefuse(DF::Grid, QStringLiteral("Please Enter the item details by clicking the grid heading....."), MsgIcon::Information);
    c.firstLine = dcCell(0, SubDcField::CodeOut, QStringLiteral("First Row of the DC should be filled completely ( slNo. 1 )!!!"));
    return c;
}

} // namespace

bool SubDcRecord::hasReceipts() const
{
    for (const SubDcLine& l : lines)
        if (l.hasIn() && !l.received().isZero())
            return true;
    return false;
}

QString SubConDcs::receivedMessage()
{
    return QStringLiteral("You cannot delete this DC , since some Finished Items has been received back from this supplier in "
                          "this regard!!!");
}

QString SubConDcs::skippingMessage()
{
    return QStringLiteral("While creating this record, Stock option was not Choosen...\n So skipping UPDATING STOCK  for this Record....");
}

QString SubConDcs::staleMessage()
{
    return QStringLiteral("Goods have been received against this DC on another workstation since it was shown (or such a "
                          "receipt was undone), so nothing was saved. The DC is shown again as it stands now.");
}

QString SubConDcs::frozenMessage()
{
    return QStringLiteral("This DC or its Work Order is cancelled; revert the cancellation first.");
}

QString SubConDcs::stockMessage(int line, const Quantity& inStock)
{
    return QStringLiteral("In Row: %1 , Qty should not be greater than %2").arg(line).arg(inStock.toPlainString());
}

// ---- reads ---------------------------------------------------------------------------

int SubConDcs::proposedId() { return MaxPlusOneKey(m_db, QStringLiteral("DcSubConOutgoing"), QStringLiteral("DcId")).key; }

QString SubConDcs::proposedNumber(clsProd& prod)
{
    const int n = prod.get_new_dcno_AutoReset(QStringLiteral("DCSUBCONOUTGOING"));
    return n > 0 ? clsProd::finYearDocNo(n, clsProd::get_FinYear(Clock::today())) : QString();
}

bool SubConDcs::stockLinked() { return pairedrows::switchOn(m_db, "RedStkSC").value_or(false); }

QList<int> SubConDcs::dcIds(bool* ok) { return pairedrows::keys(m_db, "DcSubConOutgoing", ok); }

int SubConDcs::findByNumber(const QString& dcNo, bool* ok)
{
    Sql sql(m_db);
    const QVariant id = sql.scalar(QStringLiteral("SELECT MAX(DcId) FROM DcSubConOutgoing WHERE TRIM(DcNo) = ?"), {dcNo.trimmed()});
    if (ok)
        *ok = !sql.failed();
    return id.toInt();
}

std::optional<SubDcRecord> SubConDcs::load(int dcId, QString* error)
{
    return pairedrows::loadDocument<SubDcRecord, SubDcLine>(
        m_db, dcId,
        QStringLiteral("SELECT d.DcId, d.SuppId, s.SuppName, d.DcNo, d.DcDateT, d.DcDate, d.PONo, d.PODateT, d.PODate, "
                       "d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, d.DcRem, d.CostCntrId, d.StoreId, d.DcTally, "
                       "d.cancl, d.NoOfItems, d.StoreIssId FROM DcSubConOutgoing d "
                       "LEFT JOIN Supplier s ON s.SuppId = d.SuppId WHERE d.DcId = ?"),
        [](SubDcRecord& r, const QSqlQuery& q) {
            r.dcId = q.value(0).toInt();
            r.suppId = q.value(1).toInt();
            r.suppName = q.value(2).toString();
            r.dcNo = q.value(3).toString().trimmed();
            r.dcDate = stock::storedDateTime(q.value(4));
            if (!r.dcDate.isValid())
                r.dcDate = stock::storedDateTime(q.value(5));
            r.poNo = q.value(6).toString().trimmed();
            r.poDate = storedDate(q.value(7));
            if (!r.poDate.isValid())
                r.poDate = storedDate(q.value(8));
            pairedrows::readCarriage(r, q, 9);
            r.noOfItems = q.value(18).toInt();
            r.storeIssId = q.value(19).toLongLong();
        },
        DcRows,
        // The balance row's remark stands over the sent row's.
        {&SubDcLine::codeOut, &SubDcLine::qtyOut, &SubDcLine::unitOut, &SubDcLine::codeIn, &SubDcLine::qtyIn, &SubDcLine::unitIn},
        QStringLiteral("The DC no longer exists: another workstation may have deleted it."), error);
}

bool SubConDcs::hasReceipts(int dcId, bool* ok)
{
    Sql sql(m_db);
    const std::optional<bool> drawn = pairedrows::drawnOn(sql, DcRows, dcId);
    if (ok)
        *ok = drawn.has_value();
    return drawn.value_or(false);
}

// The order is the sub-contractor's order of that number and order date.
bool SubConDcs::orderCancelled(const SubDcRecord& dc, bool* ok)
{
    if (ok)
        *ok = true;
    if (dc.poNo.isEmpty())
        return false;
    Sql sql(m_db);
    const bool cancelled = sql.exists(QStringLiteral("SELECT 1 FROM SubConPO WHERE SuppId = ? AND TRIM(PONo) = ? "
                                                     "AND substr(PODateT, 1, 10) = ? AND cancl <> 0"),
                                      {dc.suppId, dc.poNo, dc.poDate.toString(QStringLiteral("yyyy-MM-dd"))});
    if (ok)
        *ok = !sql.failed();
    return cancelled;
}

// ---- checks ---------------------------------------------------------------------------

SubDcRefusal SubConDcs::validate(const SubDcEntry& e, SubDcWrite mode, bool withReceipts, int bookType, pairedrows::ItemIds* itemIds)
{
    std::optional<SubDcRecord> stored;
    if (mode == SubDcWrite::Modify && withReceipts) {
        QString why;
        stored = load(e.dcId, &why);
        if (!stored)
            return dcUnreadable(why);
    }
    // The sub-contractor, store and cost centre by their ids, as the screen's lists
    // offer them: a caller other than the screen may give any id.
    Sql sql(m_db);
    const QString active = mode == SubDcWrite::New ? QStringLiteral(" AND Inactive = 0") : QString();
    const bool supplier = e.suppId > 0 && sql.exists(QStringLiteral("SELECT 1 FROM Supplier WHERE SuppId = ?") + active, {e.suppId});
    const std::optional<pairedrows::KnownIds> known =
        pairedrows::knownIds(sql, QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ? AND CanIssue <> 0"), e.storeId, e.costCntrId);
    if (!known)
        return dcUnreadable(sql.error());
    if (!supplier)
        return dcRefuse(DF::Supplier, QStringLiteral("Please Select a Supplier"), MsgIcon::Question);
    if (!known->store)
        return dcRefuse(DF::Store, QStringLiteral("Please Select a Store from the list"));
    if (e.dcNo.trimmed().isEmpty())
        return dcRefuse(DF::DcNo, QStringLiteral("Enter the DC Number "), MsgIcon::Question);
    if (SubDcRefusal r = lineRefusal(e, stored ? &*stored : nullptr, itemIds); !r.ok())
        return r;
    if (!e.costCentreValid || !known->costCentre)
        return dcRefuse(DF::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    // A challan with receipts keeps its number.
    if (withReceipts)
        return {};
    return numberRefusal(e.dcNo, e.dcDate, mode == SubDcWrite::New ? 0 : e.dcId, bookType);
}

SubDcRefusal SubConDcs::lineRefusal(const SubDcEntry& e, const SubDcRecord* stored, pairedrows::ItemIds* itemIds)
{
    pairedrows::LineChecks<SubDcRefusal> c = dcLineChecks();
    c.itemIds = itemIds;
    if (stored)
        c.more = [&](int line, bool now, const QString&, const Quantity&) {
            return now ? SubDcRefusal{} : receivedRule(line, e.lines[line], *stored);
        };
    return pairedrows::gridRefusal(m_db, dcSidesOf(e.lines), c);
}

// A line's quantity back may not fall below what was already received; the cell is
// set back to that quantity.
SubDcRefusal SubConDcs::receivedRule(int line, const SubDcEntryLine& l, const SubDcRecord& stored)
{
    if (line >= stored.lines.size() || !stored.lines[line].hasIn())
        return {};
    const SubDcLine& s = stored.lines[line];
    if (dcQuantityOf(l.qtyIn) >= s.received())
        return {};
    SubDcRefusal r = dcCell(line, SubDcField::QtyIn,
                          QStringLiteral("Since %1 %2  of '%3' has been Received Already from SubContractor/Supplier, \n"
                                         " Qty should be greater or equal to %1")
                              .arg(s.received().toPlainString(), s.unitIn, l.codeOut.trimmed()));
    r.resetCell = s.received().toPlainString();
    return r;
}

SubDcRefusal SubConDcs::numberRefusal(const QString& dcNo, const QDateTime& dcDate, int dcId, int bookType)
{
    if (bookType == BookUnread)
        return dcRefuse(DF::Supplier, bookUnreadText(QStringLiteral("The DC number cannot be checked")));
    if (bookType < 1 || bookType > 3)
        return {};
    bool failed = false;
    auto taken = [&](ChallanTable table, qint64 exclude) {
        const std::optional<bool> t = challanNumberTaken(m_db, table, dcNo, dcDate.date(), exclude);
        failed = failed || !t;
        return t.value_or(false);
    };
    SubDcRefusal r;
    if (taken(ChallanTable::SubContractDcOut, dcId))
        r = dcRefuse(DF::Supplier, QStringLiteral(" A Record with same DC NO. already exists ..."));
    else if (!failed && bookType == 3 && taken(ChallanTable::SalesChallan, 0))
        r = dcRefuse(DF::Supplier, QStringLiteral(" A Record with Same DC NO. already made for SALES - Manufacturing"), MsgIcon::Information);
    else if (!failed && bookType == 3 && taken(ChallanTable::LabourDcOut, 0))
        r = dcRefuse(DF::Supplier, QStringLiteral(" A Record with Same DC NO. already made for LABOUR WORK "), MsgIcon::Information);
    if (failed)
        return dcRefuse(DF::None, QStringLiteral("The DC number could not be checked."));
    return r;
}

// ---- the write ---------------------------------------------------------------------------

// The steps of a save, modify or delete as saveDocument and deleteDocument run them
// in one transaction:
//   save:   check (stale, frozen, received floor, number)   header
//           undo (issue reversed, rows deleted)   lines (or balances and tally)   issue
//   delete: check (frozen, receipts)   undo   header row
class SubConDcWriteSteps : public DocumentWrite {
public:
    using Report = SubDcWriteReport;

    SubConDcWriteSteps(QSqlDatabase db, SubDcEntry entry, bool withReceipts, bool stockLinked, int bookType, Report* report)
        : m_dcs(std::move(db)), m_entry(std::move(entry)), m_withReceipts(withReceipts), m_stockLinked(stockLinked),
          m_bookType(bookType), m_report(report)
    {
    }
    SubConDcWriteSteps(QSqlDatabase db, Report* report) : m_dcs(std::move(db)), m_report(report) {}

    QString table() const override { return QStringLiteral("DcSubConOutgoing"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }

    DocOutcome check(const QSqlDatabase&, int key, bool adding) override
    {
        if (adding) {
            m_withReceipts = false;
        } else {
            if (DocOutcome o = loadStored(key); !o.ok())
                return o;
            // What may change depends on the receipts: worked out again here, since a
            // goods received note may have drawn the challan (or been undone) meanwhile.
            if (m_stored->hasReceipts() != m_withReceipts) {
                m_report->stale = true;
                return DocOutcome::refused(SubConDcs::staleMessage());
            }
            if (DocOutcome o = frozenRefusal(); !o.ok())
                return o;
            m_entry.dcId = key;
        }
        // Every check of the screen again, here under the write lock: a caller other
        // than the screen is held to them too, and the number, the items and what
        // was received are as they stand now.
        if (SubDcRefusal r = m_dcs.validate(m_entry, adding ? SubDcWrite::New : SubDcWrite::Modify, m_withReceipts, m_bookType,
                                                &m_itemIds);
            !r.ok())
            return r.focus == DF::None ? DocOutcome::failed(r.text) : refuseWith(r);
        // The order date is the work order's, whatever the date box says: the goods
        // received notes find the order by it. The order chosen from the list must
        // still be the one shown (its Delete refuses while a DC names it, so a DC
        // naming a deleted order must never be stored); a typed number names the
        // sub-contractor's order of that number (of the date given, else the latest),
        // and a number that is none of his orders keeps the date given.
        const QString poNo = m_entry.poNo.trimmed();
        if (!m_withReceipts && !poNo.isEmpty() && m_entry.poId > 0) {
            ChosenWorkOrder order;
            const DocOutcome o = readChosenWorkOrder(m_dcs.m_db, m_entry.poId, m_entry.suppId, poNo, &order);
            if (o.refusedToUser())
                return refuseWith(dcRefuse(DF::Order, o.text));
            if (!o.ok())
                return o;
            m_entry.poDate = order.poDate;
        } else if (!m_withReceipts && !poNo.isEmpty()) {
            Sql sql(m_dcs.m_db);
            const QVariant date = sql.scalar(QStringLiteral("SELECT PODateT FROM SubConPO WHERE SuppId = ? AND TRIM(PONo) = ? "
                                                            "ORDER BY SUBSTR(PODateT, 1, 10) = ? DESC, POId DESC LIMIT 1"),
                                             {m_entry.suppId, poNo, m_entry.poDate.toString(QStringLiteral("yyyy-MM-dd"))});
            if (sql.failed())
                return DocOutcome::failed(sql.error());
            if (storedDate(date).isValid())
                m_entry.poDate = storedDate(date);
        }
        return DocOutcome::done(key);
    }

    // A challan with receipts keeps its sub-contractor, number, dates and order (the
    // goods received notes drew it under them); its other header fields are saved
    // as they stand.
    DocOutcome writeHeader(const QSqlDatabase&, int key, bool adding) override
    {
        const SubDcEntry& e = m_entry;
        const SubDcRecord* keep = m_withReceipts && m_stored ? &*m_stored : nullptr;
        const QDateTime dcDate = keep ? keep->dcDate : e.dcDate;
        const QString poNo = keep ? keep->poNo : e.poNo.trimmed();
        const QDate poDate = keep ? keep->poDate : e.poDate;
        const QVariantList values{keep ? keep->suppId : e.suppId,
                                  keep ? keep->dcNo : e.dcNo.trimmed(),
                                  stock::displayDateTime(dcDate),
                                  stock::isoDateTime(dcDate),
                                  poNo.isEmpty() ? QStringLiteral(" ") : poNo,
                                  poDate.toString(QStringLiteral("dd/MM/yyyy")),
                                  storedDayText(poDate),
                                  stock::blankForEmpty(e.transport),
                                  stock::blankForEmpty(e.vehicleNo),
                                  stock::blankForEmpty(e.transFrom),
                                  stock::blankForEmpty(e.transTo),
                                  stock::blankForEmpty(e.remark),
                                  e.costCntrId,
                                  e.storeId,
                                  int(e.lines.size()),
                                  0};
        static const QStringList columns{"SuppId",   "DcNo",      "DcDate",    "DcDateT", "PONo",       "PODate",
                                         "PODateT",  "Transport", "VehicleNo", "TransFrom", "TransTo",  "DcRem",
                                         "CostCntrId", "StoreId", "NoOfItems", "DcTally"};
        Sql sql(m_dcs.m_db);
        return pairedrows::writeHeaderRow(sql, "DcSubConOutgoing", key, adding, columns, values, "cancl, StoreIssId",
                                          DocOutcome::deletedElsewhere(key));
    }

    // Reverses the issue (by the challan's own link, whatever the switch says now)
    // and deletes the rows. A challan with receipts keeps both.
    DocOutcome undo(const QSqlDatabase&, int key) override
    {
        if (m_withReceipts)
            return DocOutcome::done(key);
        m_report->stockSkipped = m_stored && m_stored->storeIssId == 0;
        stock::StockLedger ledger(m_dcs.m_db);
        const stock::PostResult undone = ledger.ReverseStockIssue({stock::StockDoc::SubContractDcOut, key});
        if (!undone.ok())
            return undone.status == stock::PostStatus::Refused ? DocOutcome::refused(undone.error) : DocOutcome::failed(undone.error);
        Sql sql(m_dcs.m_db);
        return pairedrows::deleteRows(sql, DcRows, key) ? DocOutcome::done(key) : DocOutcome::failed(sql.error());
    }

    DocOutcome writeLines(const QSqlDatabase&, int key) override
    {
        Sql sql(m_dcs.m_db, true);  // the same statements line after line
        if (m_withReceipts) {
            // Only the quantities back and the remarks change; what was received stays received.
            QList<std::optional<Quantity>> received;
            for (const SubDcLine& s : m_stored->lines)
                received.append(s.hasIn() ? std::optional<Quantity>(s.received()) : std::nullopt);
            if (!pairedrows::updateBalances(sql, DcRows, key, dcSidesOf(m_entry.lines), received, dcQuantityOf))
                return DocOutcome::failed(sql.error());
            QString why;
            return m_dcs.refreshTally(key, &why) ? DocOutcome::done(key) : DocOutcome::failed(why);
        }
        return pairedrows::insertLines(sql, DcRows, key, dcSidesOf(m_entry.lines),
                                       [](const QString& q) { return dcQuantityOf(q).toDouble(); }, m_itemIds);
    }

    // A new challan issues while stock is linked; a rewritten one issues again when
    // it had an issue, whatever the switch says now (the goods were sent and stay
    // out of stock); one saved without an issue stays without one.
    DocOutcome post(const QSqlDatabase&, int key, bool adding) override
    {
        if (m_withReceipts)
            return DocOutcome::done(key);
        const bool posts = adding ? m_stockLinked : m_stored && m_stored->storeIssId != 0;
        if (!posts)
            return DocOutcome::done(key);
        QList<stock::StockLine> lines;
        for (int i = 0; i < m_entry.lines.size(); ++i) {
            const SubDcEntryLine& l = m_entry.lines[i];
            if (!l.codeOut.trimmed().isEmpty())
                lines.append({double(i + 1), 0, l.codeOut.trimmed(), dcQuantityOf(l.qtyOut), std::nullopt});
        }
        stock::StockLedger ledger(m_dcs.m_db);
        const stock::PostResult r =
            ledger.ConsumeLotsFifo({stock::StockDoc::SubContractDcOut, key}, adding, stock::IssueSource::store(m_entry.storeId),
                                   {m_entry.storeId, m_entry.costCntrId, m_entry.suppName.trimmed(), QStringLiteral(" ")}, lines);
        if (r.status == stock::PostStatus::Short) {
            const stock::Shortfall& s = r.shortfalls.first();
            const int line = lineOf(s.slNo);
            SubDcRefusal refusal = dcCell(line - 1, SubDcField::QtyOut, SubConDcs::stockMessage(line, s.inStock.qty()));
            return refuseWith(refusal);
        }
        if (r.status == stock::PostStatus::Refused)
            return DocOutcome::refused(r.error);
        if (!r.ok())
            return DocOutcome::failed(r.error.isEmpty() ? QStringLiteral("The stock issue of the DC was not posted.") : r.error);
        m_report->issueId = r.id;
        return DocOutcome::done(key);
    }

    DocOutcome checkDelete(const QSqlDatabase&, int key) override
    {
        if (DocOutcome o = loadStored(key); !o.ok())
            return o;
        if (DocOutcome o = frozenRefusal(); !o.ok())
            return o;
        if (m_stored->hasReceipts())
            return DocOutcome::refused(SubConDcs::receivedMessage());
        // What the screen showed does not count: a receipt it showed may have been
        // undone since, and the whole challan, its rows and its issue go.
        m_withReceipts = false;
        return DocOutcome::done(key);
    }

private:
    DocOutcome refuseWith(const SubDcRefusal& r)
    {
        m_report->refusal = r;
        return pairedrows::refusedOutcome(
            r, {{DF::Supplier, "supplier"}, {DF::Store, "store"}, {DF::DcNo, "number"}, {DF::CostCentre, "costcentre"},
                {DF::Order, "order"}});
    }

    DocOutcome loadStored(int key)
    {
        QString why;
        m_stored = m_dcs.load(key, &why);
        return m_stored ? DocOutcome::done(key) : DocOutcome::failed(why);
    }

    DocOutcome frozenRefusal()
    {
        bool ok = true;
        const bool orderCancelled = m_dcs.orderCancelled(*m_stored, &ok);
        if (!ok)
            return DocOutcome::failed(QStringLiteral("The work order of the DC could not be read."));
        if (m_stored->cancelled || orderCancelled)
            return refuseWith(dcRefuse(DF::None, SubConDcs::frozenMessage()));
        return DocOutcome::done(m_stored->dcId);
    }

    SubConDcs m_dcs;
    SubDcEntry m_entry;
    bool m_withReceipts = false;
    bool m_stockLinked = false;
    int m_bookType = 0;
    std::optional<SubDcRecord> m_stored;
    pairedrows::ItemIds m_itemIds;  // the items as check() found them
    Report* m_report;
};

std::unique_ptr<DocumentWrite> makeSubConDcWrite(QSqlDatabase db, const SubDcEntry& e, bool withReceipts, bool stockLinked,
                                                 int bookType, SubDcWriteReport* report)
{
    return std::make_unique<SubConDcWriteSteps>(std::move(db), e, withReceipts, stockLinked, bookType, report);
}

std::unique_ptr<DocumentWrite> makeSubConDcDelete(QSqlDatabase db, SubDcWriteReport* report)
{
    return std::make_unique<SubConDcWriteSteps>(std::move(db), report);
}

SubConDcs::SaveResult SubConDcs::save(const SubDcEntry& e, SubDcWrite mode, bool withReceipts, bool stockLinked, int bookType)
{
    SaveResult r;
    SubDcWriteReport report;
    SubConDcWriteSteps write(m_db, e, withReceipts, stockLinked, bookType, &report);
    const DocOutcome o = saveDocument(m_db, write, mode == SubDcWrite::New, e.dcId);
    r.dcId = o.ok() ? o.key : e.dcId;
    r.refusal = report.refusal;
    if (r.refusal.ok() && o.refusedToUser())
        r.refusal.text = o.text;
    r.stockSkipped = report.stockSkipped && o.ok() && mode == SubDcWrite::Modify;
    r.issueId = report.issueId;
    pairedrows::settle(r, o, report.stale);
    return r;
}

SubConDcs::DeleteResult SubConDcs::remove(int dcId)
{
    SubDcWriteReport report;
    SubConDcWriteSteps write(m_db, &report);
    const DocOutcome o = deleteDocument(m_db, write, dcId);
    return pairedrows::deleteResult(o, report.stockSkipped && o.ok());
}

// ---- tally, cancel -------------------------------------------------------------------------

// Tested row by row: one line's figure never hides another line's open balance.
bool SubConDcs::refreshTally(int dcId, QString* error)
{
    Sql sql(m_db);
    const bool open = sql.exists(QStringLiteral("SELECT 1 FROM DcSubConOutgoingSub WHERE DcId = ? AND BalQty > 0.0005"), {dcId});
    if (!sql.failed())
        sql.exec(QStringLiteral("UPDATE DcSubConOutgoing SET DcTally = ? WHERE DcId = ?"), {open ? 0 : 1, dcId});
    if (error && sql.failed())
        *error = sql.error();
    return !sql.failed();
}

bool SubConDcs::setCancelled(int dcId, bool cancelled, QString* error)
{
    return pairedrows::setCancelled(m_db, "DcSubConOutgoing", dcId, cancelled,
                                    QStringLiteral("The DC no longer exists: another workstation may have deleted it."), error);
}

} // namespace velto
