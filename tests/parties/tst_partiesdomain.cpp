// The rules of the parties, employees and accounts masters, without screens: the
// rename carried into the cash-flow ledger, opening balances, consignee rows, the
// leaving of employees and the daily currency rates.
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "masters/parties/consignees.h"
#include "masters/parties/currencyrates.h"
#include "masters/parties/employees.h"
#include "masters/parties/parties.h"
#include "mastersfixture.h"

#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

// Lets a PartyKind travel through a QVariant, which addColumn and QFETCH rely on. The macro must
// stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(velto::PartyKind)

class tst_PartiesDomain : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    // Declared after the fixture, so it is also destroyed before it, the same order that cleanup
    // keeps.
    std::unique_ptr<clsProd> p;

    // Returns the name untrimmed, as stored, so a comparison also shows blanks that a rename left
    // behind or failed to remove.
    QString ledgerName(int id) { return f->scalar(QStringLiteral("SELECT PartyName FROM FundTrans WHERE Id = ?"), {id}).toString(); }

private slots:
    // Qt Test calls this before each test function and again for each of its data rows, so nothing
    // written by one case reaches the next. The fixture has to exist before clsProd connects.
    void init()
    {
        f = std::make_unique<MastersFixture>();
        p = std::make_unique<clsProd>();
        QVERIFY(p->Get_Connection());
    }
    void cleanup()
    {
        // The connection's user goes first and the fixture beneath it last.
        p.reset();
        f.reset();
    }

    // A party's rename reaches the ledger rows of its own heads only, matched on the
    // trimmed old name whatever its letter case.
    void renameReachesOwnHeadsOnly_data()
    {
        QTest::addColumn<PartyKind>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("oldName");
        QTest::newRow("customer") << PartyKind::Customer << int(Customers::Acme) << AcmeName;
        // The customer and the vendor rows use the same name on purpose: the name cannot tell the
        // two parties apart, so only the head of a ledger line decides whose it is.
        QTest::newRow("vendor") << PartyKind::Vendor << int(Vendors::AcmeVendor) << AcmeName;
        QTest::newRow("sub-contractor") << PartyKind::Supplier << int(Suppliers::Precision) << PrecisionName;
    }
    void renameReachesOwnHeadsOnly()
    {
        QFETCH(PartyKind, kind);
        QFETCH(int, key);
        QFETCH(QString, oldName);
        // one line of each head that carries a party's name, all under the old name
        const int sales = f->addLedgerLine(false, 1, QStringLiteral("  ") + oldName.toUpper() + QStringLiteral(" "));
        // The flag and the head number together tell whose line it is: income heads 1 and 2 belong
        // to customers, expense head 3 to vendors and expense head 4 to sub-contractors.
        const int labour = f->addLedgerLine(false, 2, oldName);
        const int vendors = f->addLedgerLine(true, 3, oldName);
        const int subcon = f->addLedgerLine(true, 4, oldName);
        // Shares head number 1 with the sales line but is an expense, so it would be renamed for a
        // customer if the flag were left out of the match.
        const int staff = f->addLedgerLine(true, 1, oldName);
        // Lies under one of the party's own heads but carries another name, which shows that the
        // head alone is not enough for a rename.
        const int otherName = f->addLedgerLine(kind == PartyKind::Customer ? false : true,
                                               partyDef(kind).ledger.heads.first(), QStringLiteral("Someone Else"));
        QString why;
        // The new name comes with outer blanks and must be stored without them; its apostrophe
        // would end an SQL text if the name were pasted into the statement.
        QVERIFY(renamePartyInLedger(*p, kind, key, QStringLiteral(" O'Neil & Sons "), &why));
        const QString renamed = QStringLiteral("O'Neil & Sons");
        // Each comparison works both ways: the line must carry the new name for the kind that owns
        // its head, and must not carry it for the other two.
        QCOMPARE(ledgerName(sales) == renamed, kind == PartyKind::Customer);
        QCOMPARE(ledgerName(labour) == renamed, kind == PartyKind::Customer);
        QCOMPARE(ledgerName(vendors) == renamed, kind == PartyKind::Vendor);
        QCOMPARE(ledgerName(subcon) == renamed, kind == PartyKind::Supplier);
        QCOMPARE(ledgerName(staff), oldName);
        QCOMPARE(ledgerName(otherName), QStringLiteral("Someone Else"));
    }

    void renameWithoutLedgerRowsChangesNothing()
    {
        // Finding nothing to rename counts as success, whether the party has no ledger lines or
        // does not exist, so a Modify is not held up by it.
        QString why;
        QVERIFY(renamePartyInLedger(*p, PartyKind::Customer, Customers::Deccan, QStringLiteral("New"), &why));
        QVERIFY(renamePartyInLedger(*p, PartyKind::Customer, 99, QStringLiteral("New"), &why));  // no such party
        QCOMPARE(f->count(QStringLiteral("FundTrans")), 0);
    }

    void openingBalance_data()
    {
        QTest::addColumn<int>("key");        // 0: a new party
        QTest::addColumn<QString>("typed");
        // An invalid QVariant means that the column must be absent from the result, which differs
        // from a written 0.
        QTest::addColumn<QVariant>("openBal");   // invalid: not written
        QTest::addColumn<QVariant>("pending");
        QTest::addColumn<QString>("date");       // "-" not written, "" null
        // The thousands comma is accepted and the amount is rounded to two places: 1,000.505 gives
        // 1000.51, both as the balance and as the part still pending.
        QTest::newRow("new with balance") << 0 << "1,000.505" << QVariant(1000.51) << QVariant(1000.51) << "2026-06-15 00:00:00";
        QTest::newRow("new without") << 0 << "0" << QVariant(0.0) << QVariant(0.0) << "";
        // A negative balance is written like any other but gets no date, since only an amount
        // above 0 is dated.
        QTest::newRow("new negative") << 0 << "-250" << QVariant(-250.0) << QVariant(-250.0) << "";
        // Acme: 5000 untouched, dated 01/04: the balance changes, the date stays
        QTest::newRow("untouched changes") << int(Customers::Acme) << "6000" << QVariant(6000.0) << QVariant(6000.0) << "-";
        // Bharat: 3000 of 5000 pending: both stay whatever is sent
        QTest::newRow("settled part kept") << int(Customers::Bharat) << "9000" << QVariant() << QVariant() << "-";
        // Deccan: no balance yet: the first one above 0 is dated today
        QTest::newRow("first balance dated") << int(Customers::Deccan) << "700" << QVariant(700.0) << QVariant(700.0)
                                             << "2026-06-15 00:00:00";
    }
    void openingBalance()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QVariant, openBal);
        QFETCH(QVariant, pending);
        QFETCH(QString, date);
        const Decimal value = parseNumber(typed);
        QVERIFY(value.isValid());
        ColumnValues out;
        QString why;
        // Key 0 stands for a party not yet stored, so the same test also supplies the flag for a
        // new one.
        QVERIFY(openingBalanceColumns(*p, PartyKind::Customer, key, key == 0, value, QDate(2026, 6, 15), &out, &why));
        // The result is a list of column and value pairs; as a map it can be asked whether a
        // column is there at all, which decides whether the stored value stays untouched.
        QVariantMap m;
        for (const auto& [c, v] : out)
            m.insert(c, v);
        QCOMPARE(m.contains(QStringLiteral("OpenBal")), openBal.isValid());
        if (openBal.isValid()) {
            QCOMPARE(m.value(QStringLiteral("OpenBal")).toDouble(), openBal.toDouble());
            QCOMPARE(m.value(QStringLiteral("OpenBalPndg")).toDouble(), pending.toDouble());
        }
        // "-" asks for the column to be absent, so the old date stays, while an empty text asks
        // for a date column that is written without a value.
        if (date == QLatin1String("-"))
            QVERIFY(!m.contains(QStringLiteral("OpenBalDate")));
        else
            QCOMPARE(m.value(QStringLiteral("OpenBalDate")).toString(), date);
        // The creation date is written for a new party only; a Modify must leave it alone.
        QCOMPARE(m.contains(QStringLiteral("CreatedDate")), key == 0);
    }

    // Consignees keep their numbers, are stored trimmed with one blank, and come
    // back trimmed; an empty list removes them all.
    void consigneesReplacedInPlace()
    {
        QList<Consignee> rows;
        QVERIFY(loadConsignees(*p, PartyKind::Customer, Customers::Acme, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).number, 2);
        QCOMPARE(rows.at(1).text(Consignee::Name), QStringLiteral("Acme Stores"));
        // The caller chooses the number, here the next one after the two loaded. The fields left
        // unset are stored as well, as the query below shows for the address.
        Consignee added;
        added.number = 3;
        added.texts[Consignee::Name] = QStringLiteral("  D'Souza & Sons  ");
        added.texts[Consignee::City] = QStringLiteral("Mysuru");
        // The loaded rows go back together with the new one because the list is taken as the whole
        // of the party's consignees: a row left out would be removed.
        rows << added;
        QString why;
        QVERIFY(replaceConsignees(*p, PartyKind::Customer, Customers::Acme, rows, &why));
        // The bars make the trailing blank visible. "  D'Souza & Sons  " is stored as "D'Souza &
        // Sons " and the unset address as a single blank.
        QCOMPARE(f->scalar(QStringLiteral("SELECT AltCustName || '|' || AltCustAddr1 || '|' || City FROM CustomerIndirect "
                                          "WHERE CustId = 1 AND AltCustId = 3"))
                     .toString(),
                 QStringLiteral("D'Souza & Sons | |Mysuru "));
        QList<Consignee> again;
        QVERIFY(loadConsignees(*p, PartyKind::Customer, Customers::Acme, &again));
        QCOMPARE(again.size(), 3);
        QCOMPARE(again.at(0).text(Consignee::Name), QStringLiteral("Acme Works Hosur"));
        QCOMPARE(again.at(2).text(Consignee::Name), QStringLiteral("D'Souza & Sons"));
        QCOMPARE(f->count(QStringLiteral("CustomerIndirect"), QStringLiteral("CustId = 2")), 1);  // another party's stay

        QVERIFY(replaceConsignees(*p, PartyKind::Customer, Customers::Acme, {}, &why));
        QCOMPARE(f->count(QStringLiteral("CustomerIndirect"), QStringLiteral("CustId = 1")), 0);
        QVERIFY(replaceConsignees(*p, PartyKind::Supplier, Suppliers::Precision, {}, &why));  // no table: nothing to do
    }

    // An employee named by any of the four tables is marked as having left; one
    // named by none is deleted.
    void employeeRemoval_data()
    {
        // `row` holds the column list and the values, split at the bar, with %1 for the employee.
        // "SlNo, staff|1, %1" becomes INSERT INTO DailyProd (SlNo, staff) VALUES (1, 1) for Ravi,
        // whose StaffId is 1.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::newRow("production") << "DailyProd" << "SlNo, staff|1, %1";
        QTest::newRow("attendance") << "Attendance" << "Year, StaffId, MonthId|2026, %1, 5";
        QTest::newRow("salary") << "Salary" << "SalYear, SalMonth, StaffId|2026, 5, %1";
        QTest::newRow("loan") << "StaffLoan" << "LoanId, StaffId|1, %1";
        QTest::newRow("nowhere") << "" << "";
    }
    void employeeRemoval()
    {
        QFETCH(QString, table);
        QFETCH(QString, row);
        if (!table.isEmpty()) {
            const QStringList parts = row.split(QLatin1Char('|'));
            // The employee's number is put into the values first. The outer arg replaces its three
            // places in one pass and would leave a %1 inside the inserted text as it stands.
            f->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, parts[0], parts[1].arg(Staff::Ravi)));
        }
        QString why;
        const employees::Removal r = employees::deleteOrMarkLeft(*p, Staff::Ravi, QDate(2026, 6, 15), &why);
        if (table.isEmpty()) {
            QCOMPARE(r, employees::Removal::Deleted);
            QCOMPARE(f->count(QStringLiteral("staff"), QStringLiteral("StaffId = 1")), 0);
            return;
        }
        QCOMPARE(r, employees::Removal::MarkedLeft);
        QCOMPARE(f->scalar(QStringLiteral("SELECT StatusC || '|' || DOL FROM staff WHERE StaffId = 1")).toString(),
                 QStringLiteral("0|2026-06-15 00:00:00"));
        // Revoking undoes both parts of the leaving, the status and the date. COALESCE is needed
        // because joining a NULL date would make the whole text NULL.
        QVERIFY(employees::revoke(*p, Staff::Ravi).done());
        QCOMPARE(f->scalar(QStringLiteral("SELECT StatusC || '|' || COALESCE(DOL, 'none') FROM staff WHERE StaffId = 1")).toString(),
                 QStringLiteral("1|none"));
    }

    void employeeRemovalFailsClosed()
    {
        // Makes one of the four lookups fail. A lookup that cannot run must not count as "not
        // named", or an employee with salary rows could be deleted; the outcome is Failed and he
        // stays employed.
        f->exec(QStringLiteral("DROP TABLE Salary"));
        QString why;
        QCOMPARE(employees::deleteOrMarkLeft(*p, Staff::Ravi, QDate(2026, 6, 15), &why), employees::Removal::Failed);
        QCOMPARE(f->scalar(QStringLiteral("SELECT StatusC FROM staff WHERE StaffId = 1")).toInt(), 1);
        // No such employee: refused as gone, not a success.
        QCOMPARE(employees::revoke(*p, 42).reason, MasterOutcome::Reason::Gone);
    }

    // The old name decides: a colleague of the same old name shares the rows.
    void employeeRenameByOldName()
    {
        // Differs from the stored name in case and by a trailing blank, and is still found. The
        // two lines below carry the same name under a vendor's and an income head, and must keep
        // it.
        const int mine = f->addLedgerLine(true, 2, QStringLiteral("ravi kumar "));
        const int vendorRow = f->addLedgerLine(true, 3, RaviName);
        const int incomeRow = f->addLedgerLine(false, 1, RaviName);
        QString why;
        QVERIFY(employees::renameInLedger(*p, Staff::Ravi, QStringLiteral("Ravi K."), &why));
        QCOMPARE(ledgerName(mine), QStringLiteral("Ravi K."));
        QCOMPARE(ledgerName(vendorRow), RaviName);
        QCOMPARE(ledgerName(incomeRow), RaviName);
        bool failed = true;
        // Looks for another employee of that name whatever its letter case, leaving out the id
        // passed in; 0 means none. `failed` starts as true so that the check below proves the call
        // cleared it.
        QCOMPARE(employees::sameNameId(*p, QStringLiteral("SURESH BABU"), Staff::Ravi, &failed), int(Staff::Suresh));
        QVERIFY(!failed);
        QCOMPARE(employees::sameNameId(*p, SureshName, Staff::Suresh, &failed), 0);
    }

    // Saving a rate replaces the rates of the chosen day only, with a new Id.
    void rateOfChosenDayReplaced()
    {
        QString why;
        // The fixture's rates end at Id 3, so the new row gets 4. The dollar's old rate of 14
        // June, Id 2, is gone, and its count stays at two: Id 1 of 10 June and the new one.
        const int id = currencyrates::saveRate(*p, Currencies::Dollar, QDate(2026, 6, 14), parseNumber(QStringLiteral("83.5")), &why);
        QCOMPARE(id, 4);
        QCOMPARE(f->count(QStringLiteral("CurrencyToday"), QStringLiteral("CurrId = 2")), 2);
        QCOMPARE(f->count(QStringLiteral("CurrencyToday"), QStringLiteral("Id = 2")), 0);
        QCOMPARE(f->count(QStringLiteral("CurrencyToday"), QStringLiteral("Id = 3")), 1);  // the euro of that day stays
        currencyrates::Rate r;
        bool failed = false;
        QVERIFY(currencyrates::rateOn(*p, Currencies::Dollar, QDate(2026, 6, 14), &r, &failed));
        QCOMPARE(r.value, parseNumber(QStringLiteral("83.5")));
        // "Previous" means strictly before the given day: asked for 15 June it finds the rate of
        // the 14th, asked for the 14th it goes back to the 10th.
        QVERIFY(currencyrates::previousRate(*p, Currencies::Dollar, QDate(2026, 6, 15), &r, &failed));
        QCOMPARE(r.id, 4);
        QVERIFY(currencyrates::previousRate(*p, Currencies::Dollar, QDate(2026, 6, 14), &r, &failed));
        QCOMPARE(r.day, QDate(2026, 6, 10));
        // The euro has no earlier rate. The answer is false with `failed` also false, which keeps
        // "none found" apart from a query that broke.
        QVERIFY(!currencyrates::previousRate(*p, Currencies::Euro, QDate(2026, 6, 14), &r, &failed));
        QVERIFY(!failed);

        QVERIFY(currencyrates::deleteRate(*p, 1).done());
        // Nothing left to delete: refused as gone.
        QCOMPARE(currencyrates::deleteRate(*p, 1).reason, MasterOutcome::Reason::Gone);
        QList<currencyrates::Rate> all;
        QVERIFY(currencyrates::history(*p, Currencies::Dollar, &all));
        // With Id 1 deleted, only the rate saved above is left in the dollar's history.
        QCOMPARE(all.size(), 1);
    }
};

QTEST_MAIN(tst_PartiesDomain)
#include "tst_partiesdomain.moc"
