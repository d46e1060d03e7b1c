/*
 * Bills a sub-contractor for accepted goods by reading and updating the rows of his received
 * notes. For a new invoice, control runs from suppliers to openGrns, then to header for default
 * charges and newLines for proposed rates. For a stored one, browseList or searchByNumber finds
 * the notes, shownInvoice takes a snapshot of them, and invoiceLines reads their saved rates. The
 * shared state is InvNo on DcSubConIncoming: null means free to invoice, so save fills it and
 * remove sets it back to null. Both writers hand the final update to the shared job-invoice
 * routines, after save has read the notes again inside its transaction.
 */
#include "subcontract/subconinvoice.h"

#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"
#include "documents/sourcelines.h"
#include "subcontract/subcongrn.h"

#include <QSqlQuery>
#include <QStringList>

namespace velto {

namespace {

// Reading and writing share this format, because QDateTime::fromString gives an invalid date for
// text in another shape. An invoice dated 5 March 2024 is stored in InvDateT as 2024-03-05
// 00:00:00.
const QString InvDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Writes only when the caller passed a pointer, and never clears old text. A caller that tells
// failure by a non-empty text must therefore start with an empty string, as save and remove do.
void invError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A note's accepted line counts for the invoice when it accepted something; "NV"
// lines carry no value and are billed only where the caller asks for them.
const char* const AcceptedLines = "s.AccpQty > 0";
// COALESCE matters here: a null DcRowRem compared with 'NV' gives null, not true, and the line
// would drop out of the bill. Trimming and upper-casing make " nv " count as NV too.
const char* const AcceptedLinesWithValue = "s.AccpQty > 0 AND UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV'";

// The returned text is joined into a query as it stands and names the alias s, so the query must
// give DcSubConIncomingSub that alias.
QString invAcceptedLines(bool withNoValue)
{
    return QLatin1String(withNoValue ? AcceptedLines : AcceptedLinesWithValue);
}

// Converts AccpQty exactly as invReadLines does, so the quantity shown and the one read again at
// the save are rounded alike and compare equal when nothing changed.
Quantity acceptedQuantity(const QSqlQuery& q, int at) { return Decimal::fromVariant(q.value(at)).qty(); }

// A macro because the compiler joins adjacent string literals; a constant could not be appended to
// the three messages this way.
#define VELTO_GRNS_SHOWN_AGAIN " The GRNs are shown again as they stand now: check the invoice and save it again."

// The notes as the invoice bills them: every accepted line with value at its accepted
// quantity. The search shows the accepted lines without value too, and a Modify from
// there bills them as shown.
const SourceLines SubConGrnBilledLines{
    SubConGrnRows, "DcSubConIncomingSub", "DcNo", "s.AccpQty", &acceptedQuantity, AcceptedLinesWithValue,
    "The accepted quantities of GRN %1 have been changed meanwhile." VELTO_GRNS_SHOWN_AGAIN,
    "The lines of GRN %1 have been changed meanwhile." VELTO_GRNS_SHOWN_AGAIN,
    "GRN %1 has been deleted meanwhile on another workstation." VELTO_GRNS_SHOWN_AGAIN, AcceptedLines};

#undef VELTO_GRNS_SHOWN_AGAIN

// Reads the lines of one or several notes in a single query. With stored false the rate and
// discount stay empty for newLines to fill. An empty result means either no matching line or a
// failed read, and only the error text tells them apart.
QList<SubConInvoiceRow> invReadLines(const QSqlDatabase& db, const QList<int>& dcIds, bool stored, bool withNoValue,
                                  QString* error)
{
    QList<SubConInvoiceRow> rows;
    // Without this the IN list would be built with no placeholders.
    if (dcIds.isEmpty())
        return rows;
    // Sorting by SlNo before DcId interleaves the notes: notes 4 and 7 with two lines each come
    // out as 4/1, 7/1, 4/2, 7/2. The left join keeps a line whose Item row is gone, with an empty
    // code and name, where an inner join would silently leave its quantity out of the invoice.
    const QString sql = QStringLiteral("SELECT s.DcId, s.SlNo, s.ItemId, s.AccpQty, s.Rate, s.Discount, i.ItemCode, "
                                       "i.ItemName, i.MeasureUnit, d.DcNo "
                                       "FROM DcSubConIncomingSub s JOIN DcSubConIncoming d ON d.DcId = s.DcId "
                                       "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.DcId IN (%1) AND %2 "
                                       "ORDER BY s.SlNo, s.DcId")
                            .arg(placeholders(int(dcIds.size())), invAcceptedLines(withNoValue));
    Sql q(db);
    q.forEach(sql, boundIds(dcIds), [&](const QSqlQuery& r) {
        SubConInvoiceRow l;
        l.dcId = r.value(0).toInt();
        l.slNo = qRound(r.value(1).toDouble());
        l.itemId = r.value(2).toLongLong();
        l.qty = Decimal::fromVariant(r.value(3)).qty();
        if (stored) {
            l.rate = storedNumberText(r.value(4));
            l.discount = storedNumberText(r.value(5));
        }
        l.itemCode = r.value(6).toString().trimmed();
        l.particulars = l.itemCode + QLatin1Char(' ') + r.value(7).toString().trimmed();
        l.unit = r.value(8).toString().trimmed();
        l.dcNo = r.value(9).toString().trimmed();
        rows << l;
    });
    // Lines gathered before a failure are dropped, so a partial list cannot pass for the whole
    // note.
    if (q.failed()) {
        invError(error, q.error());
        return {};
    }
    return rows;
}

} // namespace

// ---- the entry -------------------------------------------------------------------------

QList<int> SubConInvoiceEntry::dcIds() const { return jobInvoiceNoteIds(lines); }

// The save calls this on the entry as typed and again on a copy carrying the quantities just read,
// so both totals come from the same mapping of fields.
JobInvoiceInput SubConInvoiceEntry::input() const
{
    return jobInvoiceInput(lines, packForward, vat, serviceTax, cess, higherCess, otherCharges, roundOff);
}

// Built on the first call and shared by reference afterwards. A charge added to the entry needs a
// row here as well, or the save's test for values below 0 does not see it.
const QList<InvoiceChargeField<SubConInvoiceEntry, QString>>& SubConInvoiceEntry::chargeFields()
{
    using E = SubConInvoiceEntry;
    static const QList<InvoiceChargeField<E, QString>> charges{
        {"packForward", "P & F", &E::packForward, "txtPackForwd"},
        {"vat", "VAT", &E::vat, "txtVAT"},
        {"serviceTax", "Serv. Tax", &E::serviceTax, "txtServTax"},
        {"cess", "Cess on ST", &E::cess, "txtCessOnServTax"},
        {"higherCess", "Higher Ed.", &E::higherCess, "txtHighCessOnServTax"},
        {"otherCharges", "Other Charges", &E::otherCharges, "txtOtherChrg"},
    };
    return charges;
}

// ---- lists -----------------------------------------------------------------------------

QList<SubConInvoiceParty> SubConInvoices::suppliers(bool withUninvoiced, bool* ok)
{
    QList<SubConInvoiceParty> out;
    // The IN subquery lists a supplier once however many notes he has. The test is wider than that
    // of openGrns: a supplier whose only uninvoiced note still lacks a store credit note is
    // listed, but has no note to offer.
    const QString sub = withUninvoiced ? QStringLiteral("SELECT SuppId FROM DcSubConIncoming WHERE InvNo IS NULL")
                                       : QStringLiteral("SELECT SuppId FROM DcSubConIncoming");
    Sql q(m_db);
    const bool good = q.forEach(QStringLiteral("SELECT SuppId, SuppName FROM Supplier WHERE COALESCE(Inactive, 0) = 0 "
                                               "AND SuppId IN (%1) ORDER BY SuppName")
                                    .arg(sub),
                                {}, [&](const QSqlQuery& r) {
                                    out << SubConInvoiceParty(r.value(0).toInt(), r.value(1).toString().trimmed());
                                });
    // The list is returned in either case, so only ok separates a failed read from there being no
    // supplier.
    if (ok)
        *ok = good;
    return out;
}

QList<SubConInvoiceGrn> SubConInvoices::openGrns(int suppId, bool* ok)
{
    QList<SubConInvoiceGrn> out;
    Sql q(m_db);
    // A null or 0 SCNSubConId fails the > 0 test, which save repeats under its transaction. EXISTS
    // keeps a note with several accepted lines to one row, where a join would repeat it.
    const bool good = q.forEach(QStringLiteral("SELECT d.DcId, d.DcNo FROM DcSubConIncoming d WHERE d.SuppId = ? "
                                               "AND d.InvNo IS NULL AND d.SCNSubConId > 0 AND EXISTS (SELECT 1 FROM "
                                               "DcSubConIncomingSub s WHERE s.DcId = d.DcId AND s.AccpQty > 0) "
                                               "ORDER BY d.DcNo DESC, d.DcId DESC"),
                                {suppId}, [&](const QSqlQuery& r) {
                                    out << SubConInvoiceGrn{r.value(0).toInt(), r.value(1).toString().trimmed()};
                                });
    if (ok)
        *ok = good;
    return out;
}

QList<SubConInvoiceBrowseRow> SubConInvoices::browseList(bool byNumber, bool* ok)
{
    QList<SubConInvoiceBrowseRow> out;
    Sql q(m_db);
    // Only one of two fixed column lists is put into the ORDER BY, never typed text. A number made
    // of blanks stays in the list, and invoiceGrns has a case of its own for it.
    const bool good = q.forEach(QStringLiteral("SELECT DcId, SuppId, TRIM(InvNo) FROM DcSubConIncoming WHERE InvNo IS NOT NULL "
                                               "AND TRIM(InvNo) <> 'Nil' ORDER BY %1")
                                    .arg(byNumber ? QStringLiteral("InvNo, DcId") : QStringLiteral("DcId")),
                                {}, [&](const QSqlQuery& r) {
                                    out << SubConInvoiceBrowseRow{r.value(0).toInt(), r.value(1).toInt(),
                                                                  r.value(2).toString()};
                                });
    if (ok)
        *ok = good;
    return out;
}

bool SubConInvoices::anyGrn() { return Sql(m_db).exists(QStringLiteral("SELECT 1 FROM DcSubConIncoming LIMIT 1")); }

bool SubConInvoices::anyNumberedGrn()
{
    // Tests only for null, so a note numbered "Nil" counts here although browseList leaves it out.
    return Sql(m_db).exists(QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE InvNo IS NOT NULL LIMIT 1"));
}

// ---- one invoice -----------------------------------------------------------------------

std::optional<SubConInvoiceHeader> SubConInvoices::header(int dcId, QString* error)
{
    // These five columns take positions 0 to 4 and the shared charge columns follow. A column
    // added here moves them, and the start position 5 given to readJobInvoiceHeader must move with
    // it.
    const QString cols = QStringLiteral("DcId, SuppId, InvNo, InvDateT, recdate, ") + jobInvoiceHeaderColumns();
    std::optional<SubConInvoiceHeader> h;
    Sql q(m_db);
    q.forEach(QStringLiteral("SELECT %1 FROM DcSubConIncoming WHERE DcId = ?").arg(cols), {dcId}, [&](const QSqlQuery& r) {
        SubConInvoiceHeader v;
        v.dcId = r.value(0).toInt();
        v.suppId = r.value(1).toInt();
        // Null alone decides, not blank text: a note whose InvNo is blank or "Nil" counts as
        // invoiced and keeps its stored charges instead of receiving defaults.
        v.invoiced = !r.value(2).isNull();
        v.invNo = r.value(2).toString().trimmed();
        v.invDate = QDateTime::fromString(r.value(3).toString(), InvDateTimeFormat).date();
        v.recDate = QDateTime::fromString(r.value(4).toString(), InvDateTimeFormat);
        readJobInvoiceHeader(v, r, 5);
        h = v;
    });
    if (q.failed()) {
        invError(error, q.error());
        return std::nullopt;
    }
    // An unknown DcId leaves h empty with no error text, while a failed read returned above with
    // one.
    if (!h || h->invoiced)
        return h;
    // A new invoice takes the charges of the sub-contractor's latest invoice; the
    // higher cess is typed afresh.
    const std::optional<JobInvoiceDefaults> d = latestInvoiceCharges(m_db, SubConGrnRows, h->suppId, error);
    // If the defaults cannot be had, no header is returned at all, so the screen does not get
    // empty charges that look like real ones.
    if (!d)
        return std::nullopt;
    takeDefaults(*h, *d);
    return h;
}

// Takes the note's accepted lines without their stored rates, finds the note's work order once,
// then asks suggestRate for each line with that order.
QList<SubConInvoiceRow> SubConInvoices::newLines(int dcId, QString* error)
{
    QList<SubConInvoiceRow> rows = invReadLines(m_db, {dcId}, false, false, error);
    // Covers a failed read as well; invReadLines has then already set the error.
    if (rows.isEmpty())
        return rows;
    int suppId = 0;
    QString poNo;
    QDate poDate;
    Sql q(m_db);
    q.forEach(QStringLiteral("SELECT SuppId, TRIM(COALESCE(PONo, '')), PODateT FROM DcSubConIncoming WHERE DcId = ?"), {dcId},
              [&](const QSqlQuery& r) {
                  suppId = r.value(0).toInt();
                  poNo = r.value(1).toString();
                  poDate = QDateTime::fromString(r.value(2).toString(), InvDateTimeFormat).date();
              });
    if (q.failed()) {
        invError(error, q.error());
        return {};
    }
    // A result of 0, for a note without a matching order, sends suggestRate to the supplier's own
    // rate and the later sources.
    const int orderId = SubConGrns(m_db).orderIdOf(suppId, poNo, poDate);
    for (SubConInvoiceRow& l : rows) {
        const SubConRateSuggestion s = suggestRate(suppId, orderId, l.itemId);
        l.rate = s.rate;
        l.discount = s.discount;
    }
    return rows;
}

QList<int> SubConInvoices::invoiceGrns(int dcId, QString* error)
{
    QString invNo;
    // Kept apart from the text because a null InvNo and a blank one both read as an empty string,
    // yet lead to different answers below.
    bool numbered = false;
    int suppId = 0;
    Sql q(m_db);
    q.forEach(QStringLiteral("SELECT InvNo, SuppId FROM DcSubConIncoming WHERE DcId = ?"), {dcId}, [&](const QSqlQuery& r) {
        numbered = !r.value(0).isNull();
        invNo = r.value(0).toString().trimmed();
        suppId = r.value(1).toInt();
    });
    if (q.failed()) {
        invError(error, q.error());
        return {};
    }
    // Three outcomes follow: a null or "Nil" number gives no notes, blanks give the note alone,
    // and a number such as A-17 gives the sub-contractor's notes that carry it. Without the blank
    // case, unrelated notes with blank numbers would be joined into one invoice.
    if (!numbered || invNo == QLatin1String("Nil"))
        return {};
    // A number of blanks was never saved by this screen; such a row is its own invoice.
    if (invNo.isEmpty())
        return {dcId};
    return invoiceRowIds(m_db, SubConGrnRows, invNo, suppId, error);
}

// The result is the snapshot that save gets as e.own and remove gets as its argument. It has to be
// read when the invoice is displayed: read just before the write, it would already contain another
// workstation's change and hide it.
ShownInvoice SubConInvoices::shownInvoice(int dcId, QString* error)
{
    // A failed read keeps the rows without their stamps: Modify and Delete refuse.
    ShownInvoice shown;
    readShownInvoice(m_db, SubConGrnRows, dcId, invoiceGrns(dcId, error), &shown, error);
    return shown;
}

QList<int> SubConInvoices::searchByNumber(int suppId, const QString& invNo, QString* error)
{
    // The number goes straight to the lookup, without the blank and "Nil" cases that invoiceGrns
    // handles first.
    return invoiceRowIds(m_db, SubConGrnRows, invNo, suppId, error);
}

QList<SubConInvoiceRow> SubConInvoices::invoiceLines(const QList<int>& dcIds, bool withNoValue, QString* error)
{
    return invReadLines(m_db, dcIds, true, withNoValue, error);
}

// Leaving out ownDcIds lets a modified invoice keep its own number. Since a failed read also
// answers true, a caller must look at the error before reporting a duplicate.
bool SubConInvoices::numberTaken(int suppId, const QString& invNo, const QList<int>& ownDcIds, QString* error)
{
    // Both sides are trimmed, so a stored " 118 " still clashes with a typed "118".
    QString sql = QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE SuppId = ? AND TRIM(InvNo) = ?");
    QVariantList params{suppId, invNo.trimmed()};
    // The ids are appended after suppId and the number because the values bind in the order of the
    // question marks.
    if (!ownDcIds.isEmpty()) {
        sql += QStringLiteral(" AND DcId NOT IN (%1)").arg(placeholders(int(ownDcIds.size())));
        params += boundIds(ownDcIds);
    }
    Sql q(m_db);
    const bool found = q.exists(sql + QStringLiteral(" LIMIT 1"), params);
    if (q.failed()) {
        invError(error, q.error());
        return true;
    }
    return found;
}

SubConRateSuggestion SubConInvoices::suggestRate(int suppId, int orderId, qint64 itemId)
{
    using Source = SubConRateSuggestion::Source;
    Sql q(m_db);
    // The first row of the query whose rate is above 0, else nothing.
    auto pick = [&](const QString& sql, const QVariantList& params, bool withDiscount,
                    Source source) -> std::optional<SubConRateSuggestion> {
        const std::optional<JobInvoiceRate> r = firstPositiveRate(q, sql, params, withDiscount);
        if (!r)
            return std::nullopt;
        SubConRateSuggestion v;
        v.rate = r->rate;
        v.discount = r->discount;
        v.source = source;
        return v;
    };
    std::optional<SubConRateSuggestion> s;
    // Only the lowest SlNo is looked at: order lines of one item at rates 0 and 15 give nothing
    // here, since the first rate is not above 0. The item master's rate below is then used, and
    // the supplier's own and last invoiced rates are skipped.
    if (orderId > 0) {
        // The work order's first line of the item decides; no other source is asked.
        s = pick(QStringLiteral("SELECT Rate, Discount FROM SubConPOsub WHERE POId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1"),
                 {orderId, itemId}, true, Source::WorkOrder);
    } else {
        s = pick(QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = 2 AND ItemId = ? AND NameId = ? LIMIT 1"),
                 {itemId, suppId}, false, Source::SupplierRate);
        // Zero rates are left out in the query itself, so if note 40 has the item at 0 and note 38
        // at 12.5, the proposal is 12.5.
        if (!s)
            s = pick(QStringLiteral("SELECT Rate, Discount FROM DcSubConIncomingSub WHERE ItemId = ? AND Rate <> 0 "
                                    "ORDER BY DcId DESC, SlNo LIMIT 1"),
                     {itemId}, true, Source::LastInvoiced);
    }
    if (s)
        return *s;
    // Starts with rate and discount "0" and the source ItemMaster, so a null rate leaves a usable
    // zero proposal.
    SubConRateSuggestion master;
    const QVariant rate = q.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId});
    if (!rate.isNull())
        master.rate = storedNumberText(rate);
    return master;
}

bool SubConInvoices::lotsIssued(const QList<int>& dcIds, QString* error)
{
    if (dcIds.isEmpty())
        return false;
    Sql q(m_db);
    // With RedStkSC at 0 the && stops after the first query and no lot is looked at. The 0.0005
    // margin absorbs floating-point residue: a lot of 10 with balance 9.9998 counts as untouched,
    // one with 9.5 as issued.
    const bool issued = q.exists(QStringLiteral("SELECT 1 FROM Misc WHERE RedStkSC <> 0 LIMIT 1"))
                        && q.exists(QStringLiteral("SELECT 1 FROM DcSubConIncoming d JOIN StoreAddSub s ON s.Id = d.StoreAddId "
                                                   "WHERE d.DcId IN (%1) AND COALESCE(d.StoreAddId, 0) > 0 "
                                                   "AND ABS(s.BalQty - s.Qty) >= 0.0005 LIMIT 1")
                                        .arg(placeholders(int(dcIds.size()))),
                                    boundIds(dcIds));
    // Checked before issued is used, because a query that failed must not be read as "nothing
    // issued".
    if (q.failed()) {
        invError(error, q.error());
        return true;
    }
    return issued;
}

// ---- writes ----------------------------------------------------------------------------

QString SubConInvoices::cashFlowModifyMessage() { return QStringLiteral("Modification not allowed  in this Context!!!"); }

QString SubConInvoices::cashFlowDeleteMessage()
{
    return QStringLiteral("Deletion not allowed , since some Cash Flow has been made in this Regard!!!");
}

QString SubConInvoices::issuedMessage()
{
    return QStringLiteral("Deletion  not Allowed, Since Some material has been issued  in this Bill Regard!!!");
}

QString SubConInvoices::numberTakenMessage() { return QStringLiteral(" Invoice Number already exists..."); }

// Tests what the entry alone can show first, then opens the transaction, reads the notes again,
// works out the total from them and writes. A refusal along the way leaves the stored invoice as
// it was.
DocOutcome SubConInvoices::save(const SubConInvoiceEntry& e)
{
    const QList<int> ids = e.dcIds();
    if (e.suppId <= 0)
        return DocOutcome::refused(QStringLiteral("Select a supplier Name....."));
    // The trimmed number is used for both the duplicate test and the write, so what was tested is
    // what gets stored.
    const QString invNo = e.invNo.trimmed();
    if (invNo.isEmpty())
        return DocOutcome::refused(QStringLiteral("Enter the Invoice Number ....."), -1, QStringLiteral("number"));
    if (ids.isEmpty())
        return DocOutcome::refused(QStringLiteral("Select a DcNo to have the invoice particulars....."));
    if (!e.invDate.isValid())
        return DocOutcome::refused(QStringLiteral("Enter the invoice date."));
    if (const std::optional<DocOutcome> refused = chargeBelowZero(e, SubConInvoiceEntry::chargeFields()))
        return *refused;
    if (const std::optional<DocOutcome> refused = refuseTypedLines(e.lines))
        return *refused;
    // The typed figures are refused before the write lock is taken.
    if (const JobInvoiceFigures typed = ComputeJobInvoiceTotal(e.input()); !typed.isValid())
        return DocOutcome::refused(typed.refusal());

    // From here up to writeJobInvoice the steps are checks, and they must stay inside this
    // transaction: done before it, their answers could be out of date by the time of the write.
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    QString error;

    Sql q(m_db);
    auto dcNoOf = [&](int dcId) {
        return q.scalar(QStringLiteral("SELECT DcNo FROM DcSubConIncoming WHERE DcId = ?"), {dcId}).toString().trimmed();
    };
    const JobInvoiceNotesCheck check{SubConGrnRows, QStringLiteral("notes"), cashFlowModifyMessage(),
                                     QStringLiteral("The GRN %1 has been invoiced or removed meanwhile. Choose the GRNs again.")};
    if (const std::optional<DocOutcome> refused = checkInvoiceNotes(m_db, check, e.lines, e.own))
        return *refused;
    // The notes as they stand now: another workstation may have given one to another
    // sub-contractor, or deleted its store credit note, modified it and accepted it
    // again, since the screen showed it. The total is worked out from the accepted
    // quantities read here; a note that no longer holds the lines, items and
    // quantities shown refuses the save.
    QList<ShownSourceLine> shown;
    // Appended in the order of e.lines because now.qty is matched back to the lines by index
    // below.
    for (const SubConInvoiceEntry::Line& l : e.lines)
        shown.append({l.dcId, double(l.slNo), l.itemId, l.qty, l.dcNo});
    const SourceLinesNow now = sourceLinesNow(m_db, SubConGrnBilledLines, e.suppId, shown);
    // Must come before the quantities are taken over, as they are meant for use only when the
    // notes still match what was shown.
    if (now.refusal)
        return *now.refusal;
    // A copy, because e is const; it differs from the entry only in the quantities.
    SubConInvoiceEntry billed = e;
    for (int i = 0; i < billed.lines.size(); ++i)
        billed.lines[i].qty = now.qty[i];
    for (int dcId : ids) {
        const QVariant scn = q.scalar(QStringLiteral("SELECT SCNSubConId FROM DcSubConIncoming WHERE DcId = ?"), {dcId});
        // A failed read would turn into 0 and be reported as a missing credit note, so the failure
        // is tested first.
        if (q.failed())
            return DocOutcome::failed(q.error());
        if (!(scn.toInt() > 0))
            return DocOutcome::refused(QStringLiteral("The GRN %1 has no store credit note. Choose the GRNs again.").arg(dcNoOf(dcId)));
    }
    // The error text decides between the two outcomes, since numberTaken answers true for a clash
    // and for a failed read alike.
    if (numberTaken(e.suppId, invNo, ids, &error))
        return error.isEmpty() ? DocOutcome::refused(numberTakenMessage(), -1, QStringLiteral("number"))
                               : DocOutcome::failed(error);

    const JobInvoiceFigures stored = ComputeJobInvoiceTotal(billed.input());
    if (!stored.isValid())
        return DocOutcome::refused(stored.refusal());
    // An invoice worth nothing is refused too: 10 pieces at rate 0 with no charges total 0 and are
    // not saved.
    if (!(stored.total > Decimal()))
        return DocOutcome::refused(QStringLiteral("Enter a Valid  Invoice Value ....."));

    const JobInvoiceInput in = e.input();
    // The date is written twice, as 05/03/2024 in InvDate and as 2024-03-05 00:00:00 in InvDateT.
    // header reads only the second, so the two must be set together. An invalid recDate is stored
    // as null, and the credit amount and remark are reset on a modification as well.
    const QList<BillColumn> cols{
        {"InvNo", invNo},
        {"InvDate", e.invDate.toString(QStringLiteral("dd/MM/yyyy"))},
        {"InvDateT", QDateTime(e.invDate, QTime(0, 0)).toString(InvDateTimeFormat)},
        {"recdate", e.recDate.isValid() ? QVariant(e.recDate.toString(InvDateTimeFormat)) : QVariant(QMetaType::fromType<QString>())},
        {"PackForwd", in.packForwardPercent.toDouble()},
        {"CreditAmt", 0.0},
        {"CreditRem", QStringLiteral(" ")},
    };
    // The total passed on comes from stored, the figures worked out from the quantities read in
    // this transaction, and the columns go to all the notes in ids.
    return writeJobInvoice(m_db, tx, {SubConGrnRows, "DcSubConIncomingSub", ids, cols, in, stored.total, e.payTerm, e.remark, e.lines});
}

DocOutcome SubConInvoices::remove(const ShownInvoice& shown)
{
    // Goods taken from any note's accepted lots keep the invoice, whichever of its
    // notes the screen shows.
    auto issued = [this](const QList<int>& ids) -> std::optional<DocOutcome> {
        // Starts empty so that any text after the call means a failed read; lotsIssued answers
        // true then as well, and testing taken first would wrongly report issued goods.
        QString error;
        const bool taken = lotsIssued(ids, &error);
        if (!error.isEmpty())
            return DocOutcome::failed(error);
        if (taken)
            return DocOutcome::refused(issuedMessage());
        return std::nullopt;
    };
    // A null, not an empty string: openGrns and suppliers look for InvNo IS NULL, so a note
    // cleared to "" would still count as invoiced and never be offered again.
    const QVariant nullText(QMetaType::fromType<QString>());
    return removeJobInvoice(m_db, shown,
                            {SubConGrnRows, "DcSubConIncomingSub", cashFlowDeleteMessage(), issued,
                             {
                                 {"InvNo", nullText},   {"InvDate", nullText}, {"InvDateT", nullText}, {"PayTerm", nullText},
                                 {"InvRem", nullText},  {"CreditRem", nullText}, {"PackForwd", 0.0},   {"VAT", 0.0},
                                 {"TotVal", 0.0},       {"Balance", 0.0},       {"CreditAmt", 0.0},    {"InvSign", 0},
                             }});
}

} // namespace velto
