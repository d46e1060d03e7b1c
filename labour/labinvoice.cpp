/*
 * Turns labour DCs outwards into invoices, shows the stored ones again, and frees their DCs on
 * deletion. For a new invoice, header supplies default charges and newLines prices each line
 * through suggestRate; for a stored one, invoiceDcs finds the DC ids from which shownInvoice and
 * invoiceLines work. The screen's values come back as a LabourInvoiceEntry, and save computes its
 * total twice, first from the typed lines and then from quantities read again inside the
 * transaction. The class holds no state but the database handle, so ids and texts pass from call
 * to call as arguments.
 */
#include "labour/labinvoice.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/sourcelines.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"
#include "core/platform/sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace velto {


namespace {

// A DC not yet invoiced: no number at all ("Nil" is a number).
const char* const Uninvoiced = "(InvNo IS NULL OR TRIM(InvNo) = '')";

void setError(QString* error, const QString& text)
{
    // The public reads default this pointer to null, so a caller that does not want the text can
    // leave it out.
    if (error)
        *error = text;
}

// The lines of the DCs, "NV" lines left out, by SlNo and then by DC.
QList<LabourInvoiceRow> readLines(const QSqlDatabase& db, const QList<int>& dcIds, bool stored, QString* error)
{
    QList<LabourInvoiceRow> rows;
    // No DCs is an empty result and not an error; the statement below would otherwise get an IN
    // list without placeholders.
    if (dcIds.isEmpty())
        return rows;
    // The columns are read by position below, so a new one belongs at the end or the indexes must
    // move with it. The LEFT JOINs keep a line whose product or item is missing, with empty texts.
    // COALESCE is needed because a null remark compared with 'NV' gives null, which would drop the
    // line.
    const QString sql = QStringLiteral(
                            "SELECT s.DcId, s.SlNo, s.ItemId, s.Qty, s.RejQty, s.RewQty, s.Rate, s.Discount, p.ProdName, "
                            "i.ItemCode, i.MeasureUnit, d.DcNo, d.DcDateT, d.DcDate, d.InvAsPerRej "
                            "FROM DcOutgoingSubInv s JOIN DcOutgoingInv d ON d.DcId = s.DcId "
                            "LEFT JOIN ProductL p ON p.ProdId = s.ProductId LEFT JOIN Item i ON i.ItemId = s.ItemId "
                            "WHERE s.DcId IN (%1) AND UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV' "
                            "ORDER BY s.SlNo, s.DcId")
                            .arg(placeholders(int(dcIds.size())));
    Sql q(db);
    q.forEach(sql, boundIds(dcIds), [&](const QSqlQuery& r) {
        LabourInvoiceRow l;
        l.dcId = r.value(0).toInt();
        l.slNo = qRound(r.value(1).toDouble());
        l.itemId = r.value(2).toLongLong();
        // Column 14 is the DC's InvAsPerRej flag; it decides whether columns 4 and 5 have a say in
        // the billed quantity.
        l.qty = invoicedQty(Decimal::fromVariant(r.value(3)), Decimal::fromVariant(r.value(4)),
                            Decimal::fromVariant(r.value(5)), r.value(14).toBool());
        // For a new invoice both texts stay empty here, and newLines fills them from the rate
        // chain.
        if (stored) {
            l.rate = storedNumberText(r.value(6));
            l.discount = storedNumberText(r.value(7));
        }
        l.particulars = r.value(8).toString().trimmed();
        l.itemCode = r.value(9).toString().trimmed();
        l.unit = r.value(10).toString().trimmed();
        // The label prefers the timestamp and falls back to the first ten characters of DcDate
        // when it does not parse. DC 15 at "2008-04-05 10:30:00" is labelled "15:05/04/2008".
        const QDateTime when = QDateTime::fromString(r.value(12).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString day = when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy")) : r.value(13).toString().left(10);
        l.dcNo = r.value(11).toString().trimmed();
        l.dcLabel = l.dcNo + QLatin1Char(':') + day;
        rows << l;
    });
    if (q.failed())
        setError(error, q.error());
    // Rows read before a failure are thrown away, so a caller never bills part of a DC.
    return q.failed() ? QList<LabourInvoiceRow>() : rows;
}

} // namespace

// ---- the entry -------------------------------------------------------------------------

QList<int> LabourInvoiceEntry::dcIds() const { return jobInvoiceNoteIds(lines); }

LabourInvoiceInput LabourInvoiceEntry::input() const
{
    // The shared helper takes the P&F percent but has no argument for the rupee amount, which is
    // therefore added afterwards.
    LabourInvoiceInput in = jobInvoiceInput(lines, packForward, vat, serviceTax, cess, higherCess, otherCharges, roundOff);
    in.packForwardRupees = parseNumber(packForwardRupees);
    return in;
}

const QList<InvoiceChargeField<LabourInvoiceEntry, QString>>& LabourInvoiceEntry::chargeFields()
{
    using E = LabourInvoiceEntry;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A charge added to the entry needs a row here as well, since save's check for values
    // below 0 goes by this list.
    static const QList<InvoiceChargeField<E, QString>> charges{
        {"packForward", "P & F", &E::packForward, "txtPackForwd"},
        {"packForwardRupees", "P & F (In Rs)", &E::packForwardRupees, "txtPFRs"},
        {"vat", "KVAT", &E::vat, "txtVAT"},
        {"serviceTax", "Service Tax", &E::serviceTax, "txtServTax"},
        {"cess", "CESS on ST", &E::cess, "txtCessOnServTax"},
        {"higherCess", "Higher Ed.", &E::higherCess, "txtHighCessOnServTax"},
        {"otherCharges", "Other Charges", &E::otherCharges, "txtOtherChrg"},
    };
    return charges;
}

// ---- lists -----------------------------------------------------------------------------

QString LabourInvoices::customerListSql(bool withOpenDcs)
{
    // The customers are matched with IN rather than a join, so one with many DCs still appears
    // once.
    const QString sub = withOpenDcs ? QStringLiteral("SELECT CustId FROM DcOutgoingInv WHERE ") + QLatin1String(Uninvoiced)
                                    : QStringLiteral("SELECT CustId FROM DcOutgoingInv");
    return QStringLiteral("SELECT CustId, CustName FROM Customer WHERE CustId IN (%1) ORDER BY CustName").arg(sub);
}

QList<LabourInvoiceDc> LabourInvoices::openDcs(int custId, bool* ok)
{
    QList<LabourInvoiceDc> out;
    Sql q(m_db);
    // DcNo sorts as text, so "9" comes ahead of "15"; DcId settles equal numbers. An empty list
    // can mean either no open DCs or a failed read, and only ok tells them apart.
    const bool good = q.forEach(QStringLiteral("SELECT DcId, DcNo FROM DcOutgoingInv WHERE CustId = ? AND %1 "
                                               "ORDER BY DcNo DESC, DcId DESC")
                                    .arg(QLatin1String(Uninvoiced)),
                                {custId}, [&](const QSqlQuery& r) {
                                    out << LabourInvoiceDc{r.value(0).toInt(), r.value(1).toString().trimmed()};
                                });
    if (ok)
        *ok = good;
    return out;
}

QList<LabourInvoiceBrowseRow> LabourInvoices::browseList(bool* ok)
{
    QList<LabourInvoiceBrowseRow> out;
    Sql q(m_db);
    // "Nil" DCs are left out here and, because "Nil" counts as a number, out of openDcs too.
    // InvDateT is stored as yyyy-MM-dd HH:mm:ss, so sorting its text sorts by time.
    const bool good = q.forEach(QStringLiteral("SELECT DcId, CustId, TRIM(InvNo) FROM DcOutgoingInv WHERE InvNo IS NOT NULL "
                                               "AND TRIM(InvNo) <> '' AND TRIM(InvNo) <> 'Nil' "
                                               "ORDER BY InvDateT, InvNo, DcId"),
                                {}, [&](const QSqlQuery& r) {
                                    out << LabourInvoiceBrowseRow{r.value(0).toInt(), r.value(1).toInt(),
                                                                  r.value(2).toString()};
                                });
    if (ok)
        *ok = good;
    return out;
}

bool LabourInvoices::anyDc() { return Sql(m_db).exists(QStringLiteral("SELECT 1 FROM DcOutgoingInv LIMIT 1")); }

bool LabourInvoices::anyNumberedDc()
{
    // NOT covers the whole test only because Uninvoiced brings its own brackets; without them it
    // would negate just the null check.
    return Sql(m_db).exists(QStringLiteral("SELECT 1 FROM DcOutgoingInv WHERE NOT %1 LIMIT 1").arg(QLatin1String(Uninvoiced)));
}

// ---- one invoice -----------------------------------------------------------------------

std::optional<LabourInvoiceHeader> LabourInvoices::header(int dcId, QString* error)
{
    // The five columns named here take positions 0 to 4 and the shared ones follow, which is why
    // readJobInvoiceHeader starts at 5. A column added here moves that start.
    const QString cols = QStringLiteral("DcId, CustId, InvNo, InvDateT, PFRs, ") + jobInvoiceHeaderColumns();
    std::optional<LabourInvoiceHeader> h;
    Sql q(m_db);
    q.forEach(QStringLiteral("SELECT %1 FROM DcOutgoingInv WHERE DcId = ?").arg(cols), {dcId}, [&](const QSqlQuery& r) {
        LabourInvoiceHeader v;
        v.dcId = r.value(0).toInt();
        v.custId = r.value(1).toInt();
        v.invNo = r.value(2).toString().trimmed();
        // "Nil" counts as invoiced here, so such a DC shows its stored values and gets no
        // defaults.
        v.invoiced = !v.invNo.isEmpty();
        v.invDate = QDateTime::fromString(r.value(3).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A DC without an invoice keeps this field empty, even if its PFRs column holds a number.
        if (v.invoiced)
            v.packForwardRupees = jobInvoiceNumberText(r.value(4));
        readJobInvoiceHeader(v, r, 5);
        h = v;
    });
    if (q.failed()) {
        setError(error, q.error());
        return std::nullopt;
    }
    // An unknown DC id returns no header and sets no error, which tells it apart from a failed
    // read.
    if (!h || h->invoiced)
        return h;
    // A new invoice takes the charges of the customer's latest invoice as defaults; the
    // higher cess and the P&F in rupees are typed afresh.
    h->otherCharges = QStringLiteral("0");
    // If the defaults cannot be had, no header is returned at all, rather than one whose charges
    // look deliberately blank.
    const std::optional<JobInvoiceDefaults> d = latestInvoiceCharges(m_db, LabourDcRows, h->custId, error);
    if (!d)
        return std::nullopt;
    takeDefaults(*h, *d);
    return h;
}

QList<LabourInvoiceRow> LabourInvoices::newLines(int dcId, QString* error)
{
    QList<LabourInvoiceRow> rows = readLines(m_db, {dcId}, false, error);
    // Empty either because the read failed, with *error set, or because the DC has no billable
    // line.
    if (rows.isEmpty())
        return rows;
    Sql q(m_db);
    int custId = 0;
    QString poNo;
    q.forEach(QStringLiteral("SELECT CustId, TRIM(COALESCE(PONo, '')) FROM DcOutgoingInv WHERE DcId = ?"), {dcId},
              [&](const QSqlQuery& r) {
                  custId = r.value(0).toInt();
                  poNo = r.value(1).toString();
              });
    // A PO number on the DC is not enough: it must be a work order of this same customer. The
    // answer decides whether suggestRate looks at the work order alone or goes through the other
    // sources.
    const bool order = !poNo.isEmpty()
                       && q.exists(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ?"), {custId, poNo});
    // Each line is priced on its own, with up to three queries where no work order applies.
    for (LabourInvoiceRow& l : rows) {
        const LabourRateSuggestion s = suggestRate(custId, poNo, order, l.itemId);
        l.rate = s.rate;
        l.discount = s.discount;
    }
    return rows;
}

QList<int> LabourInvoices::invoiceDcs(int dcId, QString* error)
{
    QString invNo;
    int custId = 0;
    QDateTime when;
    Sql q(m_db);
    q.forEach(QStringLiteral("SELECT TRIM(InvNo), CustId, InvDateT FROM DcOutgoingInv WHERE DcId = ?"), {dcId},
              [&](const QSqlQuery& r) {
                  invNo = r.value(0).toString();
                  custId = r.value(1).toInt();
                  when = QDateTime::fromString(r.value(2).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
              });
    if (q.failed()) {
        setError(error, q.error());
        return {};
    }
    // "Nil" is no real invoice number; looking it up would gather unrelated DCs of the customer
    // into one invoice. An unknown DC id also ends here, with invNo still empty.
    if (invNo.isEmpty() || invNo == QLatin1String("Nil"))
        return {};
    // Without a readable invoice date there is no financial year to narrow by, so number and
    // customer alone decide.
    return when.isValid() ? invoiceRowIds(m_db, LabourDcRows, invNo, custId, when.date(), error)
                          : invoiceRowIds(m_db, LabourDcRows, invNo, custId, error);
}

ShownInvoice LabourInvoices::shownInvoice(int dcId, QString* error)
{
    // A failed read keeps the rows without their stamps: Modify and Delete refuse.
    ShownInvoice shown;
    // invoiceDcs runs first, as an argument, and its ids settle which DCs the shown invoice
    // covers.
    readShownInvoice(m_db, LabourDcRows, dcId, invoiceDcs(dcId, error), &shown, error);
    return shown;
}

QList<LabourInvoiceRow> LabourInvoices::invoiceLines(const QList<int>& dcIds, QString* error)
{
    // Passing true takes rate and discount from the stored lines, so an old invoice is never
    // priced afresh.
    return readLines(m_db, dcIds, true, error);
}

QList<int> LabourInvoices::searchByNumber(const QString& invNo, QString* error)
{
    QList<int> ids;
    QString firstDate;
    int firstCust = 0;
    bool ended = false;
    Sql q(m_db);
    // Rows come highest id first, and the first one fixes date and customer. Say DCs 9, 8, 7 and 5
    // carry the number, the first three with one date, and 8 belongs to another customer: 9 is
    // taken, 8 skipped, 7 taken, and 5 with its other date ends the search, giving 9 and 7.
    // COALESCE lets rows without a date match each other as empty texts.
    q.forEach(QStringLiteral("SELECT DcId, COALESCE(InvDateT, ''), CustId FROM DcOutgoingInv WHERE TRIM(InvNo) = ? "
                             "ORDER BY DcId DESC"),
              {invNo.trimmed()}, [&](const QSqlQuery& r) {
                  // The callback has no return value to stop the reading with, so the flag makes
                  // it pass over the remaining rows.
                  if (ended)
                      return;
                  if (ids.isEmpty()) {
                      firstDate = r.value(1).toString();
                      firstCust = r.value(2).toInt();
                  } else if (r.value(1).toString() != firstDate) {
                      ended = true;
                      return;
                  }
                  // Another customer's invoice of the same number and moment is not this one.
                  if (r.value(2).toInt() == firstCust)
                      ids << r.value(0).toInt();
              });
    if (q.failed()) {
        setError(error, q.error());
        return {};
    }
    return ids;
}

LabourRateSuggestion LabourInvoices::suggestRate(int custId, const QString& poNo, bool workOrder, qint64 itemId)
{
    Sql q(m_db);
    // Pass withDiscount as false for a statement that selects only Rate. If no positive rate turns
    // up, the result is an empty suggestion, whose found() is false and sends the chain on to its
    // next source.
    auto pick = [&](const QString& sql, const QVariantList& params, bool withDiscount) {
        const std::optional<JobInvoiceRate> r = firstPositiveRate(q, sql, params, withDiscount);
        return r ? LabourRateSuggestion{r->rate, r->discount} : LabourRateSuggestion{};
    };
    if (workOrder)
        // The work order's own line rules; no other source is asked.
        return pick(QStringLiteral("SELECT s.Rate, s.Discount FROM LabPOsub s JOIN LabPO p ON p.POId = s.POId "
                                   "WHERE p.CustId = ? AND TRIM(p.PONo) = ? AND s.ItemId = ? ORDER BY p.POId, s.SlNo LIMIT 1"),
                    {custId, poNo.trimmed(), itemId}, true);
    // The customer's own rate comes without a discount, so that field stays empty.
    LabourRateSuggestion s = pick(QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = 1 AND ItemId = ? AND NameId = ? LIMIT 1"),
                                  {itemId, custId}, false);
    // The highest DcId stands for the latest. Zero rates are filtered out in the statement, since
    // with LIMIT 1 a newer line without a rate would hide an older one that has it.
    if (!s.found())
        s = pick(QStringLiteral("SELECT Rate, Discount FROM DcOutgoingSubInv WHERE ItemId = ? AND Rate <> 0 "
                                "ORDER BY DcId DESC LIMIT 1"),
                 {itemId}, true);
    // The last source; if it has no positive rate either, the suggestion goes back empty and the
    // rate is left to be typed.
    if (!s.found())
        s = pick(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId}, false);
    return s;
}

// ---- numbering -------------------------------------------------------------------------

QString LabourInvoices::proposedNumber(clsProd& prod)
{
    // A result of 0 or less counts as a refusal and gives an empty text. Otherwise the running
    // number is joined with the financial year of today, not of any invoice date.
    const int n = prod.get_new_Invoiceno_AutoReset(QStringLiteral("DcOutgoingInv"));
    return n > 0 ? clsProd::finYearDocNo(n, clsProd::get_FinYear(Clock::today())) : QString();
}

// ---- writes ----------------------------------------------------------------------------

QString LabourInvoices::cashFlowModifyMessage()
{
    // save hands this text to checkInvoiceNotes as the refusal for an invoice on which money has
    // moved.
    return QStringLiteral("Modification not allowed, since Some Cash Flow is made in this Regard!!!");
}

QString LabourInvoices::cashFlowDeleteMessage()
{
    return QStringLiteral("Deletion not allowed , since some Cash Flow has been made in this Regard!!!");
}

DocOutcome LabourInvoices::save(const LabourInvoiceEntry& e)
{
    // Each DC appears once however many lines it has; these ids are the rows that get the header.
    const QList<int> ids = e.dcIds();
    if (ids.isEmpty())
        return DocOutcome::refused(QStringLiteral("Select a DcNo to have the invoice particulars....."));
    // Charges are checked before lines, so with both wrong the user hears about the charge first.
    if (const std::optional<DocOutcome> refused = chargeBelowZero(e, LabourInvoiceEntry::chargeFields()))
        return *refused;
    if (const std::optional<DocOutcome> refused = refuseTypedLines(e.lines))
        return *refused;
    // The typed figures are refused before the write lock is taken.
    if (const LabourInvoiceFigures typed = ComputeLabourInvoiceTotal(e.input()); !typed.isValid())
        return DocOutcome::refused(typed.refusal());

    // The checks below run inside the same transaction as the write, so nothing can change between
    // what they read and what writeJobInvoice stores.
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    QString error;

    const JobInvoiceNotesCheck check{LabourDcRows, QStringLiteral("DCs"), cashFlowModifyMessage(),
                                     QStringLiteral("The DC %1 has been invoiced or removed meanwhile. Choose the DCs again.")};
    // e.own names the DCs that may already carry an invoice because they belong to the one being
    // modified; for a new invoice it is empty.
    if (const std::optional<DocOutcome> refused = checkInvoiceNotes(m_db, check, e.lines, e.own))
        return *refused;

    // The DCs as they stand now: another workstation may have given one to another
    // customer, rewritten its lines, changed a quantity, its rejections or whether it
    // bills as per rejections since the screen read them. The total is worked out
    // from what is read here, and a DC that no longer bills what the screen showed,
    // line by line and item by item, refuses the save.
    QList<ShownSourceLine> shown;
    // Built in the order of e.lines, because the quantities that come back are matched to the
    // lines by index.
    for (const LabourInvoiceEntry::Line& l : e.lines)
        shown.append({l.dcId, double(l.slNo), l.itemId, l.qty, l.dcNo});
    const SourceLinesNow now = sourceLinesNow(m_db, LabourDcLines, e.custId, shown);
    if (now.refusal)
        return *now.refusal;
    // Only the quantities are replaced in this copy; the rates, discounts and charges remain as
    // typed.
    LabourInvoiceEntry billed = e;
    for (int i = 0; i < billed.lines.size(); ++i)
        billed.lines[i].qty = now.qty[i];
    // This second result supplies the total that is stored; the one computed before the
    // transaction served only to refuse early.
    const LabourInvoiceFigures stored = ComputeLabourInvoiceTotal(billed.input());
    if (!stored.isValid())
        return DocOutcome::refused(stored.refusal());

    const QString invNo = e.invNo.trimmed();
    // The uses that refuse name the "number" field, so the screen can put the focus there, while
    // Failed reports a database error instead. An unreadable book refuses too, because a duplicate
    // in it could not be ruled out.
    switch (invoiceNumberUse(m_db, LabourDcRows, ids, invNo, e.invDate.date(), e.bookTypeINV, &error)) {
    case InvoiceNoUse::Failed:
        return DocOutcome::failed(error);
    case InvoiceNoUse::OwnTable:
        return DocOutcome::refused(QStringLiteral(" A Record with Same Invoice No. already exists !!!"), -1, QStringLiteral("number"));
    case InvoiceNoUse::OtherTable:
        return DocOutcome::refused(QStringLiteral(" A Record with Same Invoice No. already made for SALES - Manufacturing !!!"), -1,
                                   QStringLiteral("number"));
    case InvoiceNoUse::BookUnread:
        return DocOutcome::refused(bookUnreadText(QStringLiteral("The invoice number cannot be checked")), -1, QStringLiteral("number"));
    case InvoiceNoUse::Free:
        break;
    }

    const LabourInvoiceInput in = e.input();
    // Just one of the two P&F columns gets a value. With 2 percent and 150 rupees typed, PackForwd
    // is 2 and PFRs 0; with 0 percent, PackForwd is 0 and PFRs 150.
    const bool percent = !in.packForwardPercent.isZero();
    // The invoice date is written twice, as display text and as the sortable InvDateT that the
    // reads in this class rely on. The debit amount and its remark are reset on each save, a
    // Modify included.
    const QList<BillColumn> cols{
        {"InvNo", invNo},
        {"InvDate", e.invDate.toString(QStringLiteral("dd/MM/yyyy hh:mm AP"))},
        {"InvDateT", e.invDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {"PackForwd", percent ? in.packForwardPercent.toDouble() : 0.0},
        {"PFRs", percent ? 0.0 : in.packForwardRupees.money().toDouble()},
        {"DebitAmt", 0.0},
        {"DebitRem", QStringLiteral(" ")},
    };
    // cols holds the columns particular to this invoice type; the charges, total, terms and lines
    // travel beside it. The total is the one worked out from the quantities just read.
    return writeJobInvoice(m_db, tx, {LabourDcRows, "DcOutgoingSubInv", ids, cols, in, stored.total, e.payTerm, e.remark, e.lines});
}

DocOutcome LabourInvoices::remove(const ShownInvoice& shown)
{
    // A null of string type, so the column becomes NULL and not an empty text.
    const QVariant nullText(QMetaType::fromType<QString>());
    // Clearing InvNo is what makes the DCs open again for openDcs. The list takes in every column
    // that save sets through cols; one added there belongs here too, or a freed DC would keep a
    // value of the deleted invoice.
    return removeJobInvoice(m_db, shown,
                            {LabourDcRows, "DcOutgoingSubInv", cashFlowDeleteMessage(), nullptr,
                             {
                                 {"InvNo", nullText},   {"InvDate", nullText},  {"InvDateT", nullText},     {"PayTerm", nullText},
                                 {"InvRem", nullText},  {"DebitRem", nullText}, {"PackForwd", 0.0},         {"PFRs", 0.0},
                                 {"VAT", 0.0},          {"TotVal", 0.0},        {"Balance", 0.0},           {"DebitAmt", 0.0},
                                 {"ServTax", 0.0},      {"CessOnServTax", 0.0}, {"HighCessOnServTax", 0.0}, {"AnyOtherChrg", 0.0},
                                 {"InvSign", 0},
                             }});
}

} // namespace velto
