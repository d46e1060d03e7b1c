/*
 * Builds a table of test cases in which a save must be refused because a master row it refers to
 * has been deleted. Each builder fills a Case with closures that seed the rows, delete one master
 * through a second connection and run the real save, along with the tables and the refusal text
 * that belong to them. The steps depend on that order: the deletion checks that it succeeded, so
 * the seed must come first, and the save still carries the key and name of the row now missing.
 * The literal keys and names tie seed, deletion, save and expected text together, so a change to
 * one must be made in the others. Outside the table returned by rows(), the cases share only their
 * seed and helper functions.
 */
#pragma once
// Cash and bank, payroll, maintenance, inspections and the company's settings, each
// saved with a master that another workstation deleted after the screen showed it:
//   a bank payment's bank, a payment's expense head, a bank transfer's bank paid into;
//   the employee of a month's attendance, a loan, a leave allotment, a shift plan;
//   the machine of a breakdown and of the maintenance done, an instrument's kind;
//   the customer of a common report, the item of a final sheet;
//   a screen's default store, the currency of a day's rate.
#include "gonecase.h"

#include "accounts/banktrans.h"
#include "accounts/voucher.h"
#include "core/admin/companysettings_writer.h"
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/platform/textnumber.h"
#include "hr/attendance.h"
#include "hr/leave.h"
#include "hr/shiftplan.h"
#include "hr/staffloan.h"
#include "maintenance/breakdowns.h"
#include "maintenance/calibration.h"
#include "maintenance/maintenancestore.h"
#include "masters/items/inventorymasters.h"
#include "masters/items/itemrules.h"
#include "masters/parties/accountmasters.h"
#include "masters/parties/currencyrates.h"
#include "masters/parties/employees.h"
#include "masters/parties/parties.h"
#include "quality/commonreport.h"
#include "quality/individualsheet.h"

#include <QList>
#include <QTest>

namespace velto::test::gone_accounts {

// The sentence expected from every refusal here. The noun and name must match what the save
// reports: goneText("bank", "Canara Bank") gives "The bank Canara Bank no longer exists: ...".
inline QString goneText(const QString& noun, const QString& shown)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in a name is not
    // taken for a place marker.
    return QStringLiteral("The %1 %2 no longer exists: another workstation may have deleted it. Nothing was saved.")
        .arg(noun, shown);
}

// The other workstation's Delete of a master row, through its own declaration.
inline void removeElsewhere(QSqlDatabase other, const MasterDecl& decl, int key, const MasterStep& related = {})
{
    // Works on the connection handed in, not on the one the save uses. A failed QVERIFY2 leaves
    // only this function: the failure is recorded, but the calling closure carries on.
    clsProd p;
    p.dbconnection = other;
    const MasterOutcome o = MasterTable(p, decl).remove(key, {}, related);
    QVERIFY2(o.done(), qPrintable(o.text));
}

// Employees go through their own removal routine, which can end in something other than a
// deletion. Only Removal::Deleted is accepted, because the case is about a row that is no longer
// there.
inline void removeEmployeeElsewhere(QSqlDatabase other, int staffId)
{
    clsProd p;
    p.dbconnection = other;
    QString why;
    QCOMPARE(employees::deleteOrMarkLeft(p, staffId, QDate(2026, 6, 15), &why), employees::Removal::Deleted);
}

// A case whose preparation, deletion, save, tables and refusal are given as they are.
class Case : public GoneCase {
public:
    // The three closures must be set before the case is used, since calling an empty std::function
    // throws. They run after the builder has returned, so they may capture its parameters only by
    // value.
    std::function<void(Fixture&)> prep;
    std::function<void(QSqlDatabase)> gone;
    std::function<DocOutcome(Fixture&)> run;
    // The tables that belong to the save under test. The refusal says that nothing was saved, so a
    // save that starts writing to another table needs that table added here.
    QStringList written;
    QString text;

    void prepare(Fixture& f) override { prep(f); }
    void deleteElsewhere(QSqlDatabase other) override { gone(other); }
    DocOutcome save(Fixture& f) override { return run(f); }
    QStringList tables() const override { return written; }
    QString refusal() const override { return text; }
};

// A save that answers with the reason it wrote nothing (empty: saved).
inline DocOutcome fromReason(bool saved, const QString& why)
{
    // Brings saves that report a flag and a text to the DocOutcome the other cases return. The 1
    // is a fixed number, not the key of the saved row, and the reason is ignored on success.
    return saved ? DocOutcome::done(1) : DocOutcome::refused(why);
}

// ---- cash and bank ------------------------------------------------------------------------

inline void seedBanksAndRent(Fixture& f)
{
    // Bank 1 pays, bank 2 receives the transfer and expense head 5 is the rent. All are seeded for
    // each cash and bank case, so the one deleted later is the only master missing.
    f.exec("INSERT INTO Banks (BankId, BankName) VALUES (1, 'Canara Bank'), (2, 'Syndicate Bank')");
    f.exec("INSERT INTO Expense (ExpenseCode, ExpenseName) VALUES (5, 'Rent')");
}

// Rent of 5000 paid to the landlord from Canara Bank, as the payment screen sends it.
inline accounts::Voucher rentPayment(bool bank)
{
    // With bank true the voucher names bank 1 and a cheque; with false it is a cash payment with
    // bank 0 and empty bank texts. Expense head 5 is used both ways.
    accounts::Voucher v;
    v.kind = accounts::Kind::Payment;
    v.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
    v.isExpense = true;
    v.head = 5;
    v.headName = QStringLiteral("Rent");
    v.party = QStringLiteral("Landlord");
    v.way = bank ? accounts::Way::Bank : accounts::Way::Cash;
    v.bankId = bank ? 1 : 0;
    v.bankName = bank ? QStringLiteral("Canara Bank") : QString();
    v.chequeNo = bank ? QStringLiteral("100234") : QString();
    v.type = accounts::type::Automatic;
    v.lines = {accounts::VoucherLine{Decimal(5000)}};
    return v;
}

// The flag picks both the deleted master and the way of paying. True pays through bank 1 and
// deletes it while Rent stays; false pays cash and deletes head 5, so no bank is involved. Either
// way just one master is missing and the refusal can name only that one.
inline std::unique_ptr<GoneCase> paymentCase(bool bankGone)
{
    auto c = std::make_unique<Case>();
    c->prep = seedBanksAndRent;
    c->gone = [bankGone](QSqlDatabase other) {
        if (bankGone)
            removeElsewhere(other, accountmasters::bankDecl(), 1);
        else
            removeElsewhere(other, accountmasters::expenseDecl(), 5);
    };
    c->run = [bankGone](Fixture& f) {
        accounts::Voucher v = rentPayment(bankGone);
        return accounts::saveVoucher(f.open(), &v);
    };
    // Both ways of paying list the same tables, so BankTrans is covered for the cash payment too.
    c->written = {"FundTrans", "BankTrans", "KeyMarks"};
    c->text = bankGone ? goneText("bank", "Canara Bank") : goneText("expense head", "Rent");
    return c;
}

inline std::unique_ptr<GoneCase> bankTransferCase()
{
    auto c = std::make_unique<Case>();
    c->prep = seedBanksAndRent;
    // Deletes the receiving bank and leaves bank 1, the paying one, in place. The refusal must
    // therefore name Syndicate Bank, which shows that the second bank of a transfer is checked as
    // well.
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, accountmasters::bankDecl(), 2); };
    c->run = [](Fixture& f) {
        accounts::BankRecord r;
        r.kind = accounts::BankRecord::Kind::Transfer;
        r.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
        r.bankId = 1;
        r.bankName = QStringLiteral("Canara Bank");
        r.toBankId = 2;
        r.toBankName = QStringLiteral("Syndicate Bank");
        r.amount = Decimal(20000);
        return accounts::saveBankRecord(f.open(), &r);
    };
    c->written = {"BankTrans", "KeyMarks"};
    c->text = goneText("bank", "Syndicate Bank");
    return c;
}

// ---- payroll ------------------------------------------------------------------------------

inline void seedEmployees(Fixture& f)
{
    // Bala (2) is the one deleted; Anil (1) stays as the valid employee beside him. The weeks mix
    // A and B with weekly off 7, while the shift case sends B for all four weeks and weekly off 1,
    // so the plan differs from both seeded rows.
    f.exec("INSERT INTO staff (StaffId, StaffName, Dept, StatusC, DOJ, payoldbal, W1, W2, W3, W4, WOFF) VALUES "
           "(1, 'Anil', 'Plant', 1, '2020-01-01 00:00:00', 0, 'A ', 'B ', 'A ', 'B ', 7), "
           "(2, 'Bala', 'Plant', 1, '2021-01-01 00:00:00', 0, 'A ', 'A ', 'A ', 'A ', 7)");
    f.exec("INSERT INTO Misc (PrintHead, ShiftPrepDate) VALUES ('ACME WORKS', '2026-06-01 00:00:00')");
}

// One builder for four saves that share the seed, the deletion of employee 2 and the refusal. The
// last branch takes any name other than attendance, loan and leave, so a misspelt name would
// silently run the shift plan.
inline std::unique_ptr<GoneCase> employeeCase(const char* which)
{
    const QString save = QString::fromLatin1(which);
    auto c = std::make_unique<Case>();
    c->prep = seedEmployees;
    c->gone = [](QSqlDatabase other) { removeEmployeeElsewhere(other, 2); };
    c->text = goneText("employee", "Bala");
    if (save == "attendance") {
        // Anil comes before Bala, so a good row precedes the one that must be refused. A save that
        // wrote row by row without undoing its work would leave Anil's attendance behind.
        c->run = [](Fixture& f) {
            QList<hr::EmployeeDays> rows;
            for (const auto& [id, name] : QList<std::pair<int, QString>>{{1, "Anil"}, {2, "Bala"}}) {
                hr::EmployeeDays d;
                d.staffId = id;
                d.name = name;
                // One code per day: the 15 codes, the 15 hours and the 15 holiday marks passed to
                // saveMonth must agree with its day count of 15.
                d.codes = QString(15, QLatin1Char('P'));
                d.hours = QList<Decimal>(15, Decimal(0));
                rows << d;
            }
            return hr::saveMonth(f.open(), 2026, 6, 15, QString(15, QLatin1Char('0')), rows);
        };
        c->written = {"Attendance", "Holidays"};
    } else if (save == "loan") {
        c->run = [](Fixture& f) {
            const hr::StaffLoanText loan{0, false, false, QStringLiteral("House"), QStringLiteral("12000"),
                                        QStringLiteral("12"), QStringLiteral("10/06/2026")};
            const hr::LoanSave s = hr::saveStaffLoans(f.open(), 2, {loan}, QStringLiteral("Bala"));
            // A stale answer is turned into a text of its own, so it cannot pass for the refusal
            // about the missing employee.
            return fromReason(s.ok(), s.stale ? QStringLiteral("stale") : s.error);
        };
        c->written = {"StaffLoan", "KeyMarks"};
    } else if (save == "leave") {
        c->run = [](Fixture& f) {
            return hr::saveAllotment(f.open(), 2, 2026, Decimal(12), QDate(2026, 6, 15), QStringLiteral("Bala"));
        };
        c->written = {"StaffLeaveAcc"};
    } else {
        // As with attendance, the valid employee comes first and the deleted one second, so the
        // whole plan must be refused and not just Bala's row.
        c->run = [](Fixture& f) {
            QList<hr::ShiftRow> rows;
            for (const auto& [id, name] : QList<std::pair<int, QString>>{{1, "Anil"}, {2, "Bala"}}) {
                hr::ShiftRow r;
                r.staffId = id;
                r.name = name;
                r.weeks[0] = r.weeks[1] = r.weeks[2] = r.weeks[3] = QStringLiteral("B");
                r.weeklyOff = 1;
                rows << r;
            }
            bool dated = false;
            return hr::saveShiftPlan(f.open(), rows, QDate(2026, 6, 15), &dated);
        };
        c->written = {"staff", "Misc"};
    }
    return c;
}

// ---- maintenance --------------------------------------------------------------------------

// The lathe, due for oiling on the 15th of every month.
inline void seedLathe(Fixture& f)
{
    // The one schedule row, maintenance 3, belongs to machine 2, the Press. Machine 1 has none, so
    // the breakdown case can delete it without a related step.
    f.exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'Lathe'), (2, 'Press')");
    f.exec("INSERT INTO MaintainSch (MachId, MainId, Descr) VALUES (2, 3, ?)", {QStringLiteral("Oil")});
}

inline std::unique_ptr<GoneCase> breakdownCase()
{
    auto c = std::make_unique<Case>();
    c->prep = seedLathe;
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, items::machineDeclaration(), 1); };
    c->run = [](Fixture& f) {
        maintenance::Breakdown b;
        b.date = QDate(2026, 6, 15);
        b.machId = 1;
        b.machName = QStringLiteral("Lathe");
        b.details = QStringLiteral("Spindle seized");
        b.amount = Decimal(1500);
        b.from = QDateTime(QDate(2026, 6, 15), QTime(9, 0));
        b.to = QDateTime(QDate(2026, 6, 15), QTime(11, 30));
        return maintenance::saveBreakdown(f.open(), &b, true);
    };
    c->written = {"BrkDown", "KeyMarks"};
    c->text = goneText("machine", "Lathe");
    return c;
}

inline std::unique_ptr<GoneCase> maintenanceDoneCase()
{
    auto c = std::make_unique<Case>();
    c->prep = seedLathe;
    // The machine's screen deletes its schedules with it.
    c->gone = [](QSqlDatabase other) {
        // This object serves only the schedule delete; removeElsewhere makes its own for the
        // master. Both use the same connection, and the closure may hold p by reference because p
        // outlives the call.
        clsProd p;
        p.dbconnection = other;
        removeElsewhere(other, items::machineDeclaration(), 2, [&p](int key) {
            return p.update_rec(QStringLiteral("DELETE FROM MaintainSch WHERE MachId = ?"), {key})
                       ? MasterOutcome::ok()
                       : MasterOutcome::failed(QStringLiteral("schedules"));
        });
    };
    c->run = [](Fixture& f) {
        // Machine 2 and maintenance 3 are the keys of the seeded schedule, which the deletion has
        // removed along with the machine. The refusal still has to name the machine, from the text
        // carried in the mark.
        maintenance::DoneMark m{2, 3, true, QStringLiteral("Press")};
        return maintenance::saveDone(f.open(), QDate(2026, 6, 15), {m});
    };
    c->written = {"MaintainData", "MaintainSch"};
    c->text = goneText("machine", "Press");
    return c;
}

inline std::unique_ptr<GoneCase> calibrationCase()
{
    auto c = std::make_unique<Case>();
    // Category 5: the instruments and gauges.
    c->prep = [](Fixture& f) {
        f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode) VALUES (7, 'VERNIER', 'Vernier', 5)");
    };
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, items::itemDeclaration(), 7); };
    c->run = [](Fixture& f) {
        maintenance::Piece p;
        p.itemId = 7;
        p.itemCode = QStringLiteral("VERNIER");
        p.idNo = QStringLiteral("V-01");
        p.nextCalibrate = QDate(2026, 12, 1);
        maintenance::Piece other;
        QString why;
        // The save fills why while the arguments are being evaluated. That works because
        // fromReason takes the text by reference and reads it afterwards; taken by value, it could
        // be copied while still empty.
        return fromReason(maintenance::savePiece(f.open(), &p, true, &other, &why) == maintenance::SaveOutcome::Saved, why);
    };
    c->written = {"Calibrate", "KeyMarks"};
    // Items are named by their code, here VERNIER, not by the item name Vernier. The sheet case
    // below does the same with PIN-10.
    c->text = goneText("item", "VERNIER");
    return c;
}

// ---- inspections --------------------------------------------------------------------------

inline void seedInspection(Fixture& f)
{
    // Both inspection cases refer to customer 1 and item 1. One deletes the customer and the other
    // the item, so each refusal has a single possible cause.
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Zenith Motors')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName) VALUES (1, 'PIN-10', 'Guide pin')");
}

// Fills the fields both kinds of sheet inherit from ReportSheet. The caller sets the customer,
// numbers and dates itself.
inline void fillSheet(quality::ReportSheet& s)
{
    s.itemId = 1;
    s.itemCode = QStringLiteral("PIN-10");
    s.qty = 10;
    s.insBy = QStringLiteral("Ravi");
    s.insData = QStringLiteral("1\tDia\t10\t-0.1\t0.1\t10\t10");
    s.totRows = 2;
}

inline std::unique_ptr<GoneCase> commonReportCase()
{
    auto c = std::make_unique<Case>();
    c->prep = seedInspection;
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, partyDecl(PartyKind::Customer), 1); };
    c->run = [](Fixture& f) {
        quality::CommonReport r;
        r.insNo = QStringLiteral("1");
        r.insDate = QDate(2026, 6, 15);
        r.custId = 1;
        r.custName = QStringLiteral("Zenith Motors");
        fillSheet(r);
        // The writer is made once the report is complete, and the report is declared before it so
        // that it outlives it. Keep that order when adding fields.
        quality::CommonReportWrite w(r);
        return saveDocument(f.open(), w, true, 0);
    };
    c->written = {"InspectionIn", "InspectRef", "KeyMarks"};
    c->text = goneText("customer", "Zenith Motors");
    return c;
}

inline std::unique_ptr<GoneCase> individualSheetCase()
{
    auto c = std::make_unique<Case>();
    c->prep = seedInspection;
    // The mirror of the common report: customer 1 stays and item 1 goes, so the refusal must come
    // from the item on the sheet.
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, items::itemDeclaration(), 1); };
    c->run = [](Fixture& f) {
        quality::IndividualSheet s;
        s.custId = 1;
        s.custName = QStringLiteral("Zenith Motors");
        s.sheetNo = QStringLiteral("1");
        s.slno = 101;
        s.sheetDate = QDate(2026, 6, 15);
        s.dcNo = QStringLiteral("12");
        s.dcDate = QDate(2026, 6, 14);
        fillSheet(s);
        quality::IndividualSheetWrite w(s);
        return saveDocument(f.open(), w, true, 0);
    };
    c->written = {"InspectionInde", "InspectRef", "KeyMarks"};
    c->text = goneText("item", "PIN-10");
    return c;
}

// ---- the company's settings ---------------------------------------------------------------

inline std::unique_ptr<GoneCase> defaultStoreCase()
{
    auto c = std::make_unique<Case>();
    c->prep = [](Fixture& f) {
        f.exec("INSERT INTO Misc (PrintHead) VALUES ('ACME WORKS')");
        f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (5, 'Finished Goods', 1, 1)");
    };
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, items::storesDeclaration(), 5); };
    c->run = [](Fixture& f) {
        clsProd p;
        p.dbconnection = f.open();
        MoreSettings m;
        m.pf = Decimal(12);
        m.esi = parseNumber(QStringLiteral("1.75"));
        m.openBal = Decimal(1000);
        m.dateOpenBal = QDate(2026, 4, 1);
        // Takes the first screen StoreMAP already holds, so the choice refers to an existing row.
        // The preparation above adds none: the fixture's database must supply it, or the name
        // would be empty.
        const QString form = f.scalar("SELECT frmname FROM StoreMAP ORDER BY SlNo LIMIT 1").toString();
        m.stores = {StoreChoice{form, QStringLiteral("Sales DC"), QStringLiteral("Finished Goods"), 5}};
        CompanySettingsWriter w(p);
        // Saved in a statement of its own, because lastError() must be read after the save. In one
        // argument list the order of the two calls would not be fixed.
        const bool saved = w.saveMore(m);
        return fromReason(saved, w.lastError());
    };
    c->written = {"Misc", "StoreMAP"};
    c->text = goneText("store", "Finished Goods");
    return c;
}

inline std::unique_ptr<GoneCase> currencyRateCase()
{
    auto c = std::make_unique<Case>();
    c->prep = [](Fixture& f) { f.exec("INSERT INTO CurrencyType (CurrId, CurrName) VALUES (2, 'Dollar')"); };
    c->gone = [](QSqlDatabase other) { removeElsewhere(other, accountmasters::currencyDecl(), 2); };
    c->run = [](Fixture& f) {
        clsProd p;
        p.dbconnection = f.open();
        QString why;
        // saveRate answers with a number, and only one above zero counts as saved. It is kept in a
        // variable first so that why is filled before it is passed on.
        const int id = currencyrates::saveRate(p, 2, QDate(2026, 6, 15), parseNumber(QStringLiteral("83.5")), &why, QStringLiteral("Dollar"));
        return fromReason(id > 0, why);
    };
    c->written = {"CurrencyToday", "KeyMarks"};
    c->text = goneText("currency", "Dollar");
    return c;
}

// Each row holds a label and a function that builds a new case when called. Listing the rows
// therefore touches no database, and the caller owns each case it makes. A new builder takes
// effect only once it has a row here.
inline QList<GoneRow> rows()
{
    return {
        {"payment: its bank", [] { return paymentCase(true); }},
        {"payment: its expense head", [] { return paymentCase(false); }},
        {"bank transfer: the bank paid into", [] { return bankTransferCase(); }},
        {"attendance: an employee", [] { return employeeCase("attendance"); }},
        {"staff loan: the employee", [] { return employeeCase("loan"); }},
        {"leave allotment: the employee", [] { return employeeCase("leave"); }},
        {"shift plan: an employee", [] { return employeeCase("shift"); }},
        {"breakdown: the machine", [] { return breakdownCase(); }},
        {"maintenance done: the machine", [] { return maintenanceDoneCase(); }},
        {"calibration: the instrument's item", [] { return calibrationCase(); }},
        {"common inspection: the customer", [] { return commonReportCase(); }},
        {"final inspection sheet: the item", [] { return individualSheetCase(); }},
        {"default store of a screen", [] { return defaultStoreCase(); }},
        {"currency rate: the currency", [] { return currencyRateCase(); }},
    };
}

} // namespace velto::test::gone_accounts
