/*
 * Reads, proposes, checks, stores and prints the VAT 515 form, whose fields live in columns of the
 * challan row itself. The challan kind picks one of three tables, and challanTable turns it into
 * the table and key names that the queries are built from. form515Lines feeds proposeForm515,
 * whose two texts a caller can hand to storeForm515; that repeats the number check and the
 * proposal inside its transaction before it updates the row. For printing, readForm515Print must
 * complete the Form515Print before fillForm515 writes it to the sheet. Refusals and errors travel
 * as texts, and an empty text means there was none.
 */
#include "excise/form515.h"

#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>

namespace velto::excise {

using namespace print;

// fillForm515 writes to fixed cells of this sheet, so a row moved in the template needs the same
// move there.
const char* const Form515Template = "\\Xl\\Form39C.xlt";

namespace {

// Table and column names cannot be bound as SQL parameters, so they are put into the query text;
// they come only from the literals in challanTable.
struct Table {
    QString name, key;
};

// Two of the tables share the key name DcId, so a challan id identifies a row only together with
// its kind.
Table challanTable(Form515Challan k)
{
    switch (k) {
    case Form515Challan::Sales: return {QStringLiteral("DcInv"), QStringLiteral("DcInvId")};
    case Form515Challan::LabourOut: return {QStringLiteral("DcOutgoingInv"), QStringLiteral("DcId")};
    case Form515Challan::SubconOut: return {QStringLiteral("DcSubConOutgoing"), QStringLiteral("DcId")};
    }
    // Reached only by a value outside the three kinds. A new kind needs its own case, or the
    // queries are built without a table name.
    return {};
}

// Names no other kind of challan: it serves for the challan's own table and for a number found
// among the sub-contract challans, which have no message of their own.
const QString Taken = QStringLiteral("VAT 515 Sl.No. Already exists...Try Another!!!");
const QString TakenLabour = QStringLiteral("VAT 515 Sl.No. Already exists in DC Labour Work...Try Another!!!");
const QString TakenSales = QStringLiteral("VAT 515 Sl.No. Already exists in DC Manufacturing...Try Another!!!");

// The financial year as a half-open range of DcDateT: 1 April 00:00 up to, not
// including, the next 1 April 00:00, so a challan of the year's last second counts.
QVariantList yearWindow(int finYear)
{
    // The values stand in the order of the two placeholders "DcDateT >= ? AND DcDateT < ?", and
    // further values must follow them. For finYear 2008 they are 2008-04-01 00:00:00 and
    // 2009-04-01 00:00:00.
    return {QStringLiteral("%1-04-01 00:00:00").arg(finYear), QStringLiteral("%1-04-01 00:00:00").arg(finYear + 1)};
}

// Used for the columns that are stored as one space when nothing was typed. fillForm515 trims them
// again, so the space does not reach the printed form.
QString blankIfEmpty(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t.trimmed(); }

// An index past the end gives an empty text, which lets fillForm515 write a fixed block of four
// rows from an address of fewer lines.
QString nthLine(const QStringList& lines, int i) { return i < lines.size() ? lines[i] : QString(); }

} // namespace

Form515 loadForm515(QSqlDatabase db, Form515Challan kind, int challanId)
{
    const Table t = challanTable(kind);
    Form515 f;
    Sql q(db);
    // Tells a missing row from a row whose form columns are all empty; both would otherwise leave
    // the same blank fields.
    bool found = false;
    q.forEach(QStringLiteral("SELECT Form39No, GoodsName, GoodsQty, GoodsVal, Purpose, DocuNature, form39LRNo FROM %1 "
                             "WHERE %2 = ?")
                  .arg(t.name, t.key),
              {challanId}, [&](const QSqlQuery& r) {
                  found = true;
                  // A NULL number converts to 0, which stored() takes as "no form".
                  f.number = qRound(r.value(0).toDouble());
                  f.goodsName = r.value(1).toString();
                  f.goodsQty = r.value(2).toString();
                  f.goodsVal = r.value(3).toString();
                  f.purpose = r.value(4).toString();
                  f.docuNature = r.value(5).toString();
                  f.lrNo = r.value(6).toString();
              });
    if (q.failed())
        f.error = q.error();
    else if (!found)
        f.error = QStringLiteral("This challan is no longer there (deleted on another workstation?).");
    // Success is derived from the error text, so both failures above must leave a text that is not
    // empty.
    f.ok = f.error.isEmpty();
    return f;
}

bool form515GoodsNames(QSqlDatabase db, Form515Challan kind, QStringList* out, QString* error)
{
    out->clear();
    Sql q(db);
    // COALESCE and TRIM together drop NULL, empty and all-space names, so the list offers no blank
    // entry.
    q.forEach(QStringLiteral("SELECT DISTINCT GoodsName FROM %1 WHERE TRIM(COALESCE(GoodsName, '')) <> '' ORDER BY GoodsName")
                  .arg(challanTable(kind).name),
              {}, [&](const QSqlQuery& r) { *out << r.value(0).toString(); });
    if (q.failed() && error)
        *error = q.error();
    return !q.failed();
}

// Takes the highest number of each table within the year and adds one to the largest: 12, 15 and
// none give 16. Nothing is reserved by this, so two workstations can be given the same number;
// form515Duplicate settles that when the form is stored.
int nextForm515No(QSqlDatabase db, int finYear, QString* error)
{
    Sql q(db);
    int highest = 0;
    for (Form515Challan k : {Form515Challan::Sales, Form515Challan::LabourOut, Form515Challan::SubconOut}) {
        const QVariant m = q.scalar(QStringLiteral("SELECT MAX(Form39No) FROM %1 WHERE DcDateT >= ? AND DcDateT < ?")
                                        .arg(challanTable(k).name),
                                    yearWindow(finYear));
        if (q.failed()) {
            if (error)
                *error = q.error();
            return -1;
        }
        // MAX over no rows is NULL and counts as 0 here, so the first number of a year is 1.
        highest = qMax(highest, qRound(m.toDouble()));
    }
    return highest + 1;
}

// Sums the quantities and the quantity times rate of each line. Lines of 2 at 10.50 and 3 at 4
// give a quantity of 5 and a value of 21 + 12 = 33.00. The result is written only after the checks
// have passed, so a failure leaves *out as it was.
bool proposeForm515(QSqlDatabase db, const QList<Form515Line>& lines, Form515Proposal* out, QString* error)
{
    Sql q(db);
    Decimal qty, value;
    QString unit;
    for (int i = 0; i < lines.size(); ++i) {
        const Decimal lineQty = parseNumber(lines[i].qty);
        // Declared inside the loop so that a code without an Item row does not inherit the rate of
        // the line before; such a line adds to the quantity but nothing to the value.
        Decimal rate;
        // If several items carry the same code, the one with the lowest ItemId gives the rate and
        // unit, so repeated calls choose the same row.
        q.forEach(QStringLiteral("SELECT Rate, MeasureUnit FROM Item WHERE ItemCode = ? ORDER BY ItemId LIMIT 1"),
                  {lines[i].code.trimmed()}, [&](const QSqlQuery& r) {
                      rate = Decimal::fromVariant(r.value(0));
                      if (i == 0)
                          unit = r.value(1).toString();
                  });
        qty += lineQty;
        value += lineQty * rate;
    }
    if (q.failed()) {
        if (error)
            *error = q.error();
        return false;
    }
    // The totals are tested before they become text; a refusal from Decimal goes back as the error
    // and no proposal is made.
    const QString refusal = Decimal::firstRefusal({qty, value});
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    // storeForm515 compares these finished texts, so a change of format here must apply to the
    // popup's proposal and the later one alike.
    out->qty = qty.toPlainString() + QLatin1Char(' ') + unit;
    out->value = QStringLiteral("Rs. ") + value.toString(2);
    return true;
}

// Returns the lines in SlNo order, which matters because proposeForm515 takes the unit from the
// first one. Quantities are handed over as text, which proposeForm515 parses again.
bool form515Lines(QSqlDatabase db, Form515Challan kind, int challanId, QList<Form515Line>* out, QString* error)
{
    out->clear();
    QString sql;
    switch (kind) {
    case Form515Challan::Sales:
    case Form515Challan::LabourOut:
        // The LEFT JOIN keeps a line whose item no longer exists; its code then comes out empty,
        // but its quantity still counts in the total.
        sql = QStringLiteral("SELECT i.ItemCode, s.Qty FROM %1 s LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.%2 = ? "
                             "ORDER BY s.SlNo")
                  .arg(kind == Form515Challan::Sales ? QStringLiteral("DcInvSub") : QStringLiteral("DcOutgoingSubInv"),
                       challanTable(kind).key);
        break;
    case Form515Challan::SubconOut:
        // A line's material sent sits on its own row; its balance row sends nothing.
        sql = QStringLiteral("SELECT i.ItemCode, s.QtyOUT FROM DcSubConOutgoingSub s JOIN Item i ON i.ItemId = s.ItemIdOut "
                             "WHERE s.DcId = ? ORDER BY s.SlNo");
        break;
    }
    Sql q(db);
    q.forEach(sql, {challanId}, [&](const QSqlQuery& r) {
        *out << Form515Line{r.value(0).toString().trimmed(), Decimal::fromVariant(r.value(1)).toPlainString()};
    });
    if (q.failed() && error)
        *error = q.error();
    return !q.failed();
}

// Goes out together with changed = true, by which a caller can tell this refusal from the others
// without comparing texts.
const QString Form515ChallanChangedText = QStringLiteral(
    "The items or quantities of this challan have been changed meanwhile at another workstation; nothing was stored. "
    "The quantity and value of the goods are shown again as the challan stands now: check them and save again.");

// Looks through the three tables one by one and stops at the first that holds the number. An empty
// result means "free" only if *error was not set, because a failed read returns an empty text too.
QString form515Duplicate(QSqlDatabase db, Form515Challan kind, int challanId, int n, int finYear, QString* error)
{
    if (n == 0)
        return QString();  // 0 is "no form", never a number in use
    // The challan's own table comes first, so if a number is held in several tables the user is
    // told of the nearest one.
    QList<QPair<Form515Challan, QString>> order;
    switch (kind) {
    case Form515Challan::Sales:
        order = {{Form515Challan::Sales, Taken}, {Form515Challan::LabourOut, TakenLabour}, {Form515Challan::SubconOut, Taken}};
        break;
    case Form515Challan::LabourOut:
        order = {{Form515Challan::LabourOut, Taken}, {Form515Challan::Sales, TakenSales}, {Form515Challan::SubconOut, Taken}};
        break;
    case Form515Challan::SubconOut:
        order = {{Form515Challan::SubconOut, Taken}, {Form515Challan::Sales, TakenSales}, {Form515Challan::LabourOut, TakenLabour}};
        break;
    }
    Sql q(db);
    for (const auto& [k, message] : order) {
        const Table t = challanTable(k);
        QVariantList values = yearWindow(finYear);
        values << n;
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE DcDateT >= ? AND DcDateT < ? AND Form39No = ?").arg(t.name);
        // The challan's own row is left out, so saving it again with its present number is no
        // duplicate. In the other two tables the same id belongs to a different challan and must
        // not be excluded.
        if (k == kind) {
            sql += QStringLiteral(" AND %1 <> ?").arg(t.key);
            values << challanId;
        }
        const bool taken = q.exists(sql, values);
        if (q.failed()) {
            if (error)
                *error = q.error();
            return QString();
        }
        if (taken)
            return message;
    }
    return QString();
}

// The checks run in the order number, proposal, earlier form, and the update comes last. Each
// refusal or failure returns before the commit. An entry with number 0 passes the number check and
// leaves the row counting as having no form.
Form515Store storeForm515(QSqlDatabase db, Form515Challan kind, int challanId, int finYear, const Form515Entry& e,
                          bool onceOnly, const std::optional<Form515Proposal>& proposed)
{
    Form515Store out;
    Tx tx(db);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    // Again inside the transaction: another workstation may have taken the number
    // since the check the screen made.
    out.refusal = form515Duplicate(db, kind, challanId, e.number, finYear, &out.error);
    // Covers both outcomes of the check: a number in use sets the refusal, a failed read sets the
    // error.
    if (!out.ok())
        return out;
    // The quantity and value proposed from the lines the popup read: the lines as they
    // stand now must give the same, or the form would describe other goods.
    if (proposed) {
        QList<Form515Line> lines;
        Form515Proposal now;
        if (!form515Lines(db, kind, challanId, &lines, &out.error) || !proposeForm515(db, lines, &now, &out.error))
            return out;
        // Only the resulting texts are compared, so a rate altered in Item counts as a change as
        // well, even when the challan's lines are the same.
        if (now.qty != proposed->qty || now.value != proposed->value) {
            out.refusal = Form515ChallanChangedText;
            out.changed = true;
            return out;
        }
    }
    const Table t = challanTable(kind);
    Sql q(db);
    if (onceOnly) {
        // A row without a form may hold NULL or 0, and COALESCE makes both count as not stored.
        const bool stored = q.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND COALESCE(Form39No, 0) <> 0").arg(t.name, t.key),
                                     {challanId});
        if (q.failed()) {
            out.error = q.error();
            return out;
        }
        if (stored) {
            out.refusal = QStringLiteral("A Form VAT 515 was stored on this challan meanwhile on another workstation; "
                                         "you may not change it.");
            return out;
        }
    }
    if (!q.exec(QStringLiteral("UPDATE %1 SET Form39No = ?, GoodsName = ?, GoodsQty = ?, GoodsVal = ?, Purpose = ?, "
                               "DocuNature = ?, form39LRNo = ? WHERE %2 = ?")
                    .arg(t.name, t.key),
                {e.number, e.goodsName.trimmed(), e.goodsQty.trimmed(), e.goodsVal.trimmed(), blankIfEmpty(e.purpose),
                 blankIfEmpty(e.docuNature), blankIfEmpty(e.lrNo), challanId})) {
        out.error = q.error();
        return out;
    }
    // The update succeeds in SQL even when no row matches the key, so the row count is what
    // reveals a deleted challan.
    if (q.rowsAffected() != 1) {
        out.error = QStringLiteral("The challan is no longer there (deleted on another workstation?).");
        return out;
    }
    // ok() judges by empty texts, so a failed commit that brings no message needs the substitute;
    // without it the failure would pass for a success.
    if (!tx.commit())
        out.error = tx.error().isEmpty() ? QStringLiteral("The transaction could not be committed.") : tx.error();
    return out;
}

// The caller sets partyName and subcontractor beforehand, since they choose the table and the row.
// A name that is not found is no error: the party fields stay as they were and the result is true.
bool readForm515Print(QSqlDatabase db, Form515Print& p, QString* error)
{
    p.company = CompanySettings::read(db);
    Sql q(db);
    // The party is found by name, not by id; among equal names the lowest id wins.
    const QString sql = p.subcontractor
        ? QStringLiteral("SELECT SuppAddr, VATRegNo, CSTNo FROM Supplier WHERE SuppName = ? ORDER BY SuppId LIMIT 1")
        : QStringLiteral("SELECT CustAddr, VATRegNo, CSTNo FROM Customer WHERE CustName = ? ORDER BY CustId LIMIT 1");
    q.forEach(sql, {p.partyName.trimmed()}, [&](const QSqlQuery& r) {
        p.partyAddr = r.value(0).toString();
        p.partyVat = r.value(1).toString();
        p.partyCst = r.value(2).toString();
    });
    if (q.failed() && error)
        *error = q.error();
    return !q.failed();
}

void fillForm515(Workbook& wb, const Form515Print& p)
{
    Sheet& s = wb.activeSheet();
    // The company's short address: its lines between CR LF, stray breaks removed.
    QStringList addr;
    for (QString part : p.company.printShortAddr.split(QStringLiteral("\r\n")))
        addr << part.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Column 4 is D, so the company's address fills D8 to D11 and again D16 to D19. A fifth line
    // would run into D12 and D20, which are written below, and is left out.
    for (int i = 0; i < 4; ++i) {
        s.setText(8 + i, 4, nthLine(addr, i));
        s.setText(16 + i, 4, nthLine(addr, i));
    }
    // The first line of the short address also serves as the name above the signature.
    s.setText(QStringLiteral("D46"), QStringLiteral("For ") + nthLine(addr, 0));
    s.setText(QStringLiteral("D12"), p.company.acctCircle);
    s.setText(QStringLiteral("B9"), QStringLiteral("  TIN No : ") + p.company.myVATRegNo);
    s.setText(QStringLiteral("B10"), QStringLiteral("  KST No : ") + p.company.myKST);
    s.setText(QStringLiteral("B11"), QStringLiteral("  CST No : ") + p.company.myCST);
    s.setText(QStringLiteral("D6"), QStringLiteral("Sl.No. ") + p.formNo);
    s.setText(QStringLiteral("D20"), p.partyName);
    // The party's address: its lines between carriage returns, each trimmed (the
    // line feed that follows a carriage return goes with the trim).
    const QStringList party = p.partyAddr.split(QLatin1Char('\r'));
    // Fills D21 to D24, between the party's name in D20 and its registration numbers in D25, so
    // further address lines are not printed.
    for (int i = 0; i < 4; ++i)
        s.setText(21 + i, 4, QString(nthLine(party, i)).remove(QLatin1Char('\n')).trimmed());
    QString ids;
    if (!p.partyVat.trimmed().isEmpty())
        ids = QStringLiteral("TIN: ") + p.partyVat;
    if (!p.partyCst.trimmed().isEmpty())
        ids += QStringLiteral(", CST: ") + p.partyCst;
    s.setText(QStringLiteral("D25"), ids);
    s.setText(QStringLiteral("D27"), p.goodsName.trimmed());
    s.setText(QStringLiteral("D28"), p.goodsQty.trimmed());
    s.setText(QStringLiteral("D29"), p.goodsVal.trimmed());
    s.setDate(QStringLiteral("D14"), p.challanDate);
    s.setText(QStringLiteral("D31"), p.transport);
    s.setText(QStringLiteral("D33"), p.vehicleNo);
    s.setText(QStringLiteral("D35"), p.lrNo.trimmed());
    s.setText(QStringLiteral("D38"), p.purpose.trimmed());
    s.setText(QStringLiteral("D39"), p.docuNature.trimmed());
}

} // namespace velto::excise
