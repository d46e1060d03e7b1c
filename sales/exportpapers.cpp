/*
 * Loads, checks and saves the export particulars held on an invoice's DcInv rows, and decides
 * whether its papers may be printed. An invoice may cover several rows: the save gives the whole
 * id list the same values, so the load can read a single row, while printing wants a number on
 * each. The load, the save and the list of earlier entries all take their column names from
 * exportColumn. The load also reports whether particulars were stored, the kind of answer
 * printRefusal expects from its caller.
 */
#include "sales/exportpapers.h"

#include "core/platform/dates.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/billrows.h"
#include "core/platform/sql.h"

#include <QSet>
#include <QSqlQuery>

namespace velto::sales {

const QString InvoiceNotSavedText = QStringLiteral("You must save the invoice first in order to take a print!!!");
const QString ParticularsNotSavedText = QStringLiteral("You must save the record first in order to take a print!!!");
const QString NoPrintChosenText = QStringLiteral(
    "You must choose either of the options 'Export Invoice' or 'Shipping Bill' or 'Packing Slip' to  print!!!");

const char* exportColumn(ExportField f)
{
    // The order must follow the ExportField values, since the enum value is the index; a name out
    // of place would read and write another field's column. ExportFieldCount itself is not a valid
    // argument.
    static const char* const columns[ExportFieldCount] = {"Origin",   "Dest",    "PreCarry",  "PreCarryReceipt",
                                                          "FlightNo", "LoadVal", "Discharge", "FinalDest"};
    return columns[int(f)];
}

namespace {

// The stored form of a text particular: trimmed, one blank after it.
QString blankForEmpty(const QString& text) { return text.trimmed() + QLatin1Char(' '); }

} // namespace

ExportShown loadExportParticulars(QSqlDatabase db, const QList<int>& rowIds)
{
    ExportShown s;
    // An empty list would make "IN ()", which is not valid SQL, so it is answered before the query
    // is built.
    if (rowIds.isEmpty()) {
        s.error = QStringLiteral("The invoice has no saved rows.");
        return s;
    }
    QStringList cols{QStringLiteral("InvNo"), QStringLiteral("InvDateT")};
    for (int f = 0; f < ExportFieldCount; ++f)
        cols << QLatin1String(exportColumn(ExportField(f)));
    cols << QStringLiteral("Gross") << QStringLiteral("Nett") << QStringLiteral("PkgDet");
    Sql sql(db);
    bool found = false;
    sql.forEach(QStringLiteral("SELECT %1 FROM DcInv WHERE DcInvId IN (%2) ORDER BY DcInvId LIMIT 1")
                    .arg(cols.join(QStringLiteral(", ")), placeholders(int(rowIds.size()))),
                boundIds(rowIds), [&](const QSqlQuery& q) {
                    found = true;
                    s.invNoDt = q.value(0).toString().trimmed() + QStringLiteral("   ")
                        + storedDate(q.value(1)).toString(QStringLiteral("dd-MM-yyyy"));
                    // The select list starts with InvNo and InvDateT, so the text fields begin at
                    // index 2, followed by Gross, Nett and PkgDet. With eight fields these are 2
                    // to 9, then 10, 11 and 12. A column added to the list shifts these offsets.
                    for (int f = 0; f < ExportFieldCount; ++f)
                        s.p.text[f] = q.value(2 + f).toString().trimmed();
                    const QVariant gross = q.value(2 + ExportFieldCount);
                    const QVariant nett = q.value(3 + ExportFieldCount);
                    s.p.gross = gross.isNull() ? QStringLiteral("0") : storedNumberText(gross);
                    s.p.nett = nett.isNull() ? QStringLiteral("0") : storedNumberText(nett);
                    s.p.pkgDet = q.value(4 + ExportFieldCount).toString().trimmed();
                    // Origin, destination or a weight other than zero marks the particulars as
                    // stored; the other fields alone do not. Trimming above matters here, because
                    // a blank field is saved as a single space.
                    s.stored = !s.p[ExportField::Origin].isEmpty() || !s.p[ExportField::Dest].isEmpty()
                        || !parseNumber(s.p.gross).isZero() || !parseNumber(s.p.nett).isZero();
                });
    if (sql.failed()) {
        s.error = sql.error();
        return s;
    }
    if (!found) {
        s.error = QStringLiteral("The invoice's rows no longer exist.");
        return s;
    }
    // Proposed only after the stored flag is worked out. Set earlier, it would make every invoice
    // look as if its particulars had been saved.
    if (s.p[ExportField::Origin].isEmpty())
        s.p[ExportField::Origin] = QStringLiteral("India");
    s.ok = true;
    return s;
}

QStringList exportFieldValues(QSqlDatabase db, ExportField f)
{
    const QString c = QLatin1String(exportColumn(f));
    QStringList values;
    Sql sql(db);
    // Trimming inside DISTINCT makes texts that differ only in their outer blanks one entry. The
    // column name is put into the SQL directly, which works because it comes from the fixed table
    // and not from typed text.
    sql.forEach(QStringLiteral("SELECT DISTINCT TRIM(%1) FROM DcInv WHERE TRIM(COALESCE(%1, '')) <> '' ORDER BY 1").arg(c),
                {}, [&](const QSqlQuery& q) { values << q.value(0).toString(); });
    // A failed read gives an empty list, which the caller cannot tell from a column without
    // entries.
    return sql.failed() ? QStringList() : values;
}

bool weightKeyAccepted(const QString& current, QChar typed)
{
    // Character 8 is the backspace, which must pass or the clerk could not correct the box. A
    // point passes once: after "12.5" another is turned down. A minus sign never passes.
    if (typed == QChar(8) || (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')))
        return true;
    return typed == QLatin1Char('.') && !current.contains(QLatin1Char('.'));
}

QString weightRefusal(const QString& label, const QString& text)
{
    // Weights are kept as the tables keep quantities: three places.
    if (const QString no = numberRefusal(label, text, Blank::Zero, false, 3); !no.isEmpty())
        return no;
    // Reached only once the text has passed as a number, so the parse can be relied on.
    if (parseNumber(text).isNegative())
        return QStringLiteral("%1 cannot be below 0.").arg(label);
    return {};
}

DocOutcome saveExportParticulars(QSqlDatabase db, const ShownInvoice& invoice, const ExportParticulars& p)
{
    // Both weights are checked before the transaction opens. When both are wrong, the gross
    // weight's refusal is the one shown.
    for (const QString& no : {weightRefusal(QStringLiteral("Gross Weight"), p.gross),
                              weightRefusal(QStringLiteral("Nett Weight"), p.nett)})
        if (!no.isEmpty())
            return DocOutcome::refused(no);

    QList<BillColumn> values;
    for (int f = 0; f < ExportFieldCount; ++f)
        values << BillColumn{exportColumn(ExportField(f)), blankForEmpty(p.text[f])};
    values << BillColumn{"Gross", parseNumber(p.gross).qty().toDouble()}
           << BillColumn{"Nett", parseNumber(p.nett).qty().toDouble()}
           << BillColumn{"PkgDet", blankForEmpty(p.pkgDet)};

    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Asked inside the transaction that also writes, so the check and the update belong together.
    // A changed invoice returns here with nothing written.
    if (const std::optional<DocOutcome> changed = invoiceChangedMeanwhile(db, SalesChallanRows, invoice))
        return *changed;
    QString error;
    if (!setBillColumns(db, SalesChallanRows, invoice.ids, values, &error))
        return DocOutcome::failed(error.isEmpty() ? QStringLiteral("The particulars could not be written.") : error);
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(invoice.key);
}

QString printRefusal(QSqlDatabase db, const QList<int>& rowIds, bool stored)
{
    if (rowIds.isEmpty())
        return InvoiceNotSavedText;
    // Every row the invoice covers must still be there and carry its number.
    Sql sql(db);
    const QVariant numbered = sql.scalar(
        QStringLiteral("SELECT COUNT(*) FROM DcInv WHERE DcInvId IN (%1) AND TRIM(COALESCE(InvNo, '')) <> ''")
            .arg(placeholders(int(rowIds.size()))),
        boundIds(rowIds));
    // COUNT(*) counts a row once however often its id is listed, so it is compared with the
    // distinct ids: 5, 5, 7 must give 2, not 3. A row that is gone or has a blank number lowers
    // the count and refuses the print, as does a failed read.
    const qsizetype distinct = QSet<int>(rowIds.begin(), rowIds.end()).size();
    if (sql.failed() || numbered.toInt() != distinct)
        return InvoiceNotSavedText;
    // Tested last, so an invoice that is itself not saved gets that message first.
    if (!stored)
        return ParticularsNotSavedText;
    return {};
}

} // namespace velto::sales
