#include "core/admin/companysettings_writer.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"

#include <QStringList>
#include <QVariantList>

namespace velto {

namespace settingsText {

QString trimmedBlank(const QString& text) { return text.trimmed() + QLatin1Char(' '); }

QString textBlank(const QString& text) { return text + QLatin1Char(' '); }

QString prefix(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString multiLine(const QString& boxText)
{
    QString s = boxText;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    s = clsProd::remove_all_vbcrlf(s);
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString multiLineForBox(const QString& stored)
{
    QString s = stored.trimmed();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace settingsText

QString invoicePrintHeader(const InvoiceCopies& copies)
{
    QString s;
    for (int code = 0; code < int(copies.size()); ++code)
        if (copies[code])
            s += QString::number(code) + QLatin1Char('|');
    return s;
}

InvoiceCopies parseInvoicePrintHeader(const QString& stored)
{
    InvoiceCopies copies{};
    QStringList parts = stored.trimmed().split(QLatin1Char('|'));
    // The text ends with "|": the part after the last bar is not a code.
    parts.removeLast();
    for (const QString& p : parts) {
        bool ok = false;
        const int code = p.trimmed().toInt(&ok);
        if (ok && code >= 0 && code < int(copies.size()))
            copies[code] = true;
    }
    return copies;
}

namespace {

const QString IsoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct Assignment {
    const char* column;
    QVariant value;
};

int flag(bool b) { return b ? 1 : 0; }

} // namespace

bool CompanySettingsWriter::fail(const QString& error)
{
    m_error = error;
    return false;
}

qint64 CompanySettingsWriter::firstRowId()
{
    const QVariant id = m_prod.Retrieve_Id(QStringLiteral("SELECT rowid FROM Misc ORDER BY rowid LIMIT 1"));
    if (m_prod.lastFailed() || !id.isValid())
        return -1;
    return id.toLongLong();
}

CompanySettingsWriter::Outcome CompanySettingsWriter::saveDetails(const CompanyDetails& d)
{
    using namespace settingsText;
    m_error.clear();
    QList<Assignment> cols{
        {"PrintHead", textBlank(multiLine(d.printHead))},
        {"PrintShortAddr", trimmedBlank(multiLine(d.printShortAddr))},
        {"MyKST", trimmedBlank(d.myKST)},
        {"MyCST", trimmedBlank(d.myCST)},
        {"MyVATRegNo", trimmedBlank(d.myVATRegNo)},
        {"MyServRegNo", trimmedBlank(d.myServRegNo)},
        {"MyPANNo", trimmedBlank(d.myPANNo)},
        {"Rng", textBlank(d.rng)},
        {"Divi", textBlank(d.divi)},
        {"commission", textBlank(d.commission)},
        {"MyCERegNo", trimmedBlank(d.myCERegNo)},
        {"AcctCircle", trimmedBlank(d.acctCircle)},
        {"RedStkM", flag(d.redStkM)},
        {"RedStkL", flag(d.redStkL)},
        {"RedStkSC", flag(d.redStkSC)},
        {"RedStkIWO", flag(d.redStkIWO)},
        {"RoffPurch", flag(d.roffPurch)},
        {"RoffSales", flag(d.roffSales)},
        {"RoffLabour", flag(d.roffLabour)},
        {"RoffSubCon", flag(d.roffSubCon)},
        {"ReTrkRejPurch", flag(d.reTrkRejPurch)},
        {"ReTrkRejMfgSale", flag(d.reTrkRejMfgSale)},
        {"PrefixQuote", prefix(d.prefixQuote)},
        {"PrefixPO", prefix(d.prefixPO)},
        {"PrefixWO", prefix(d.prefixWO)},
        {"PrefixEnq", prefix(d.prefixEnq)},
    };
    // A book frame without a chosen option leaves its column as it is.
    const bool books = d.bookType >= 1 && d.bookType <= 3;
    const bool booksInv = d.bookTypeINV >= 1 && d.bookTypeINV <= 2;
    if (books)
        cols.append({"BookType", d.bookType});
    if (booksInv)
        cols.append({"BookTypeINV", d.bookTypeINV});

    Tx tx(m_prod);
    if (!tx.ok()) {
        fail(QStringLiteral("The settings could not be locked for writing"));
        return Outcome::Failed;
    }
    const qint64 rowId = firstRowId();
    if (rowId < 0) {
        fail(QStringLiteral("The settings row could not be read"));
        return Outcome::Failed;
    }
    QStringList names;
    QVariantList values;
    for (const Assignment& a : cols) {
        names << QString::fromLatin1(a.column);
        values << a.value;
    }
    bool ok;
    if (rowId == 0) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        ok = m_prod.update_rec(QStringLiteral("INSERT INTO Misc (%1) VALUES (%2)")
                                   .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                               values);
    } else {
        values << rowId;
        ok = m_prod.updateOne(
            QStringLiteral("UPDATE Misc SET %1 = ? WHERE rowid = ?").arg(names.join(QStringLiteral(" = ?, "))), values);
    }
    if (!ok) {
        fail(QStringLiteral("The settings row could not be written"));
        return Outcome::Failed;
    }
    if (!tx.commit()) {
        fail(QStringLiteral("The settings could not be stored"));
        return Outcome::Failed;
    }
    if (books)
        session().bookType = d.bookType;
    if (booksInv)
        session().bookTypeINV = d.bookTypeINV;
    return rowId == 0 ? Outcome::Added : Outcome::Rewritten;
}

MoreRefusal CompanySettingsWriter::checkMore(const MoreSettings& m)
{
    // A number the screen could not read (or one out of range) is never written.
    const struct {
        const char* name;
        Decimal value;
    } numbers[] = {{"P.F", m.pf}, {"ESI", m.esi}, {"Opening Balance", m.openBal.money()}};
    for (const auto& n : numbers)
        if (!n.value.isValid())
            return {QStringLiteral("%1: %2").arg(QLatin1String(n.name), n.value.refusal()), -1};
    if (m.openBal.isZero())
        return {QStringLiteral("Please Enter Opening balance..... "), -1};
    for (int i = 0; i < m.stores.size(); ++i) {
        if (m.stores[i].storeName.trimmed().isEmpty())
            return {QStringLiteral("Please Select the Valid Store name for '") + m.stores[i].screenName
                        + QLatin1Char('\''),
                    i};
    }
    return {};
}

bool CompanySettingsWriter::saveMore(const MoreSettings& m)
{
    m_error.clear();
    m_refusedStoreRow = NotRefused;
    const MoreRefusal refusal = checkMore(m);
    if (refusal.refused()) {
        m_refusedStoreRow = refusal.storeRow;
        return fail(refusal.message);
    }

    const QString header = invoicePrintHeader(m.copies);
    const QList<Assignment> cols{
        {"Sales1to1", flag(m.sales1to1)},
        {"Labour1to1", flag(m.labour1to1)},
        {"SubCon1to1", flag(m.subCon1to1)},
        {"MfgPreFormat", flag(m.mfgPreFormat)},
        {"LbrPreFormat", flag(m.lbrPreFormat)},
        {"MfgPreFormatDC", flag(m.mfgPreFormatDC)},
        {"LbrPreFormatDC", flag(m.lbrPreFormatDC)},
        {"PF", m.pf.toVariant()},
        {"ESI", m.esi.toVariant()},
        {"OpenBal", m.openBal.money().toVariant()},
        {"DateOpenBal", m.dateOpenBal.isValid() ? QVariant(m.dateOpenBal.startOfDay().toString(IsoFormat))
                                                : QVariant(QMetaType(QMetaType::QString))},
        // No copy ticked: no value.
        {"InvoicePrintHeader", header.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(header)},
        {"EditType", m.editType == 1 ? 1 : 0},
    };

    Tx tx(m_prod);
    if (!tx.ok())
        return fail(QStringLiteral("The settings could not be locked for writing"));
    const qint64 rowId = firstRowId();
    if (rowId < 0)
        return fail(QStringLiteral("The settings row could not be read"));
    // Only the company details save creates the row.
    if (rowId == 0)
        return fail(QStringLiteral("There is no settings row to write: save My Company Details first"));
    // The stores chosen, as they are now: one another workstation deleted meanwhile
    // refuses the save (an id of 0 names no store).
    QList<NamedMaster> stores;
    for (int i = 0; i < m.stores.size(); ++i)
        stores << NamedMaster{QStringLiteral("Stores"), m.stores[i].storeId, m.stores[i].storeName, i};
    if (const DocOutcome o = refuseMissingMasters(m_prod.dbconnection, stores); !o.ok()) {
        if (o.refusedToUser())
            m_refusedStoreRow = o.line;
        return fail(o.text);
    }

    QStringList names;
    QVariantList values;
    for (const Assignment& a : cols) {
        names << QString::fromLatin1(a.column);
        values << a.value;
    }
    values << rowId;
    if (!m_prod.updateOne(
            QStringLiteral("UPDATE Misc SET %1 = ? WHERE rowid = ?").arg(names.join(QStringLiteral(" = ?, "))), values))
        return fail(QStringLiteral("The settings row could not be written"));

    // Each default store goes to its own screen's row, found by the form name.
    for (const StoreChoice& s : m.stores) {
        if (!m_prod.updateOne(QStringLiteral("UPDATE StoreMAP SET StoreId = ? WHERE frmname = ?"),
                              {s.storeId, s.frmname}))
            return fail(QStringLiteral("The default store of '%1' could not be written").arg(s.screenName));
    }
    if (!tx.commit())
        return fail(QStringLiteral("The settings could not be stored"));

    Session& ss = session();
    ss.ItemEditMethod = m.editType == 1 ? 1 : 0;
    ss.SalesOneDcPerInvoice = m.sales1to1;
    ss.LabourOneDcPerInvoice = m.labour1to1;
    ss.SubConOneGrnPerInvoice = m.subCon1to1;
    return true;
}

} // namespace velto
