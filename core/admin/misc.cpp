/*
 * Loads the first Misc row into a CompanySettings value in one pass. Small lambdas look up each
 * column by name and convert it, so one set of rules for nulls, blanks and switches covers the
 * whole row. The result is detached from the database, so a later change to the row shows only
 * after another read.
 */
#include "core/admin/misc.h"

#include "core/platform/dates.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velto {

namespace {


// Reads a stored switch. A value that converts to a whole number is on when it is not 0, so 1 and
// -1 both count. Other text falls back to QVariant's rule, where "false" and empty text are off.
bool toBool(const QVariant& v)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n != 0 : v.toBool();
}

} // namespace

CompanySettings CompanySettings::read(const QSqlDatabase& db)
{
    CompanySettings s;
    // The early returns hand back the defaults with exists still false, which tells a caller apart
    // "no row" from "a row full of blanks".
    if (!db.isOpen())
        return s;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // SELECT * is needed here: naming a column that an old database lacks would make the whole
    // query fail. Ordering by rowid settles which row counts as first if there are several.
    if (!q.exec(QStringLiteral("SELECT * FROM Misc ORDER BY rowid LIMIT 1")) || !q.next())
        return s;
    const QSqlRecord rec = q.record();
    // A column missing from an old database reads as no value.
    auto value = [&](const char* name) {
        // indexOf gives -1 for an unknown name.
        const int i = rec.indexOf(QLatin1String(name));
        return i < 0 ? QVariant() : q.value(i);
    };
    auto text = [&](const char* name) { return value(name).toString().trimmed(); };
    auto flag = [&](const char* name) { return toBool(value(name)); };
    auto integer = [&](const char* name) { return value(name).toInt(); };
    auto number = [&](const char* name) { return Decimal::fromVariant(value(name)); };
    auto date = [&](const char* name) { return storedDate(value(name)); };

    s.exists = true;
    s.printHead = text("PrintHead");
    s.printShortAddr = text("PrintShortAddr");
    s.myKST = text("MyKST");
    s.myCST = text("MyCST");
    s.myVATRegNo = text("MyVATRegNo");
    s.myServRegNo = text("MyServRegNo");
    s.myPANNo = text("MyPANNo");
    s.rng = text("Rng");
    s.divi = text("Divi");
    s.commission = text("commission");
    s.myCERegNo = text("MyCERegNo");
    s.acctCircle = text("AcctCircle");
    s.redStkM = flag("RedStkM");
    s.redStkL = flag("RedStkL");
    s.redStkSC = flag("RedStkSC");
    s.redStkIWO = flag("RedStkIWO");
    s.bookType = integer("BookType");
    s.bookTypeINV = integer("BookTypeINV");
    s.roffPurch = flag("RoffPurch");
    s.roffSales = flag("RoffSales");
    s.roffLabour = flag("RoffLabour");
    s.roffSubCon = flag("RoffSubCon");
    s.reTrkRejPurch = flag("ReTrkRejPurch");
    s.reTrkRejMfgSale = flag("ReTrkRejMfgSale");
    s.prefixQuote = text("PrefixQuote");
    s.prefixPO = text("PrefixPO");
    s.prefixWO = text("PrefixWO");
    s.prefixEnq = text("PrefixEnq");
    s.sales1to1 = flag("Sales1to1");
    s.labour1to1 = flag("Labour1to1");
    s.subCon1to1 = flag("SubCon1to1");
    s.mfgPreFormat = flag("MfgPreFormat");
    s.lbrPreFormat = flag("LbrPreFormat");
    s.mfgPreFormatDC = flag("MfgPreFormatDC");
    s.lbrPreFormatDC = flag("LbrPreFormatDC");
    s.pf = number("PF");
    s.esi = number("ESI");
    s.openBal = number("OpenBal");
    s.dateOpenBal = date("DateOpenBal");
    s.invoicePrintHeader = text("InvoicePrintHeader");
    s.editType = integer("EditType");
    s.lastCompactDB = date("LastCompactDB");
    s.shiftPrepDate = date("ShiftPrepDate");
    s.alarmDays = integer("AlarmDays");
    s.eouLicNo = text("EOULicNo");
    s.eouLicDate = date("EOULicDate");
    s.eouLicUpto = date("EOULicUpto");
    s.eouFormType = text("EOUFormType");
    s.eouBondNo = text("EOUBondNo");
    s.eouFormDate = date("EOUFormDate");
    s.eouBondAmt = number("EOUBondAmt");
    s.notificationNo = text("NotificationNo");
    s.notificationDate = date("NotificationDate");
    s.authorisedSign = text("AuthorisedSign");
    s.authorisedContact = text("AuthorisedContact");
    s.remarks = text("Remarks");
    return s;
}

} // namespace velto
