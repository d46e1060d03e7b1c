// The numbering of the export-unit papers, and the papers against orders: the save
// checks in order for both kinds of order, numbers used twice in a year, the
// signatory boxes, a right to add only (also when another workstation stores first)
// and the popup driven over a customer's order and a purchase order.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "eoufixture.h"
#include "excise/eoupapers.h"
#include "excise/screens/frmeouagnstpo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::WhileAsking;
namespace eou = velto::test::eou;

namespace {

// Turns the series column of the numbering table into a series. A name that matches none of the
// three fixed ones is read as an ARE kind from its fourth character on, so "are3" gives are(3). A
// misspelt name would give are(0) instead of an error.
excise::EouSeries seriesNamed(const QString& name)
{
    if (name == QLatin1String("proforma"))
        return excise::EouSeries::proforma();
    if (name == QLatin1String("ct3"))
        return excise::EouSeries::ct3();
    if (name == QLatin1String("d3"))
        return excise::EouSeries::d3Purchase();
    return excise::EouSeries::are(name.mid(3).toInt());  // "are2"
}

// A row of a series: "table|number|document date|ARE kind".
void addPaperRow(Fixture& f, const QString& row, int key)
{
    // The numbers hold spaces and slashes but no bar, so "DcInv|2 /26-27|2027-03-31 23:59:59|2"
    // splits cleanly into four fields. The first three are required; a missing fourth becomes kind
    // 0, and a table name not matched below ends up in DcInv.
    const QStringList p = row.split(QLatin1Char('|'));
    const QString table = p.at(0);
    if (table == QLatin1String("MfgPO"))
        f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, ProfInvNo) VALUES (?, 'X', ?, ?)", {key, p.at(2), p.at(1)});
    else if (table == QLatin1String("PurchPO"))
        f.exec("INSERT INTO PurchPO (POId, PONo, PODateT, CT3No) VALUES (?, 'X', ?, ?)", {key, p.at(2), p.at(1)});
    else if (table == QLatin1String("Purchase"))
        f.exec("INSERT INTO Purchase (PurchId, InvDateT, D3PurchNo) VALUES (?, ?, ?)", {key, p.at(2), p.at(1)});
    else
        f.exec("INSERT INTO DcInv (DcInvId, InvDateT, ARENo, AREType) VALUES (?, ?, ?, ?)",
               {key, p.at(2), p.at(1), p.value(3).toInt()});
}

// Counts the whole table whatever the topic or DocType, so a test that seeds names must include
// them in its expected count.
int signatoryRows(Fixture& f) { return f.count("StaffEOUPermit"); }

} // namespace

// Qt Test runs the private slots and feeds each one the rows of its _data namesake. Every test
// builds its own fixture, again for each data row, so no test depends on what an earlier one
// stored.
class TestEouOrders : public QObject {
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void duplicatesPerYear_data();
    void duplicatesPerYear();
    void signatoryBoxes();
    void addOnlyStoresOnce();
    void storedMeanwhileByAnotherWorkstation();
    void customerOrderThroughThePopup();
    void purchaseOrderThroughThePopup();
    void unreadablePapersDisableSave();
};

// The expected numbers follow a year from 1 April to 31 March. An empty series starts with a bare
// "1"; once the series holds a row of whatever year, the next number carries the year, as in "2
// /26-27".
void TestEouOrders::numbering_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("next");
    const QDate jun26(2026, 6, 15);
    QTest::newRow("first ever") << "are2" << QStringList{} << jun26 << "1";
    QTest::newRow("second of the year") << "are2" << QStringList{"DcInv|1|2026-05-01 10:00:00|2"} << jun26 << "2 /26-27";
    // Both stored rows belong to 26-27, so on 1 April 2027 the count restarts at 1 instead of
    // going on to 3. The suffix is there because the series is no longer empty.
    QTest::newRow("first of the next year")
        << "are2" << QStringList{"DcInv|1|2026-05-01 10:00:00|2", "DcInv|2 /26-27|2027-03-31 23:59:59|2"}
        << QDate(2027, 4, 1) << "1 /27-28";
    // Both edges are tested at once: a paper from the last second of 31 March still counts, and a
    // number asked for on that day still belongs to the old year, so 4 leads to 5.
    QTest::newRow("31 March closes the year")
        << "are2" << QStringList{"DcInv|4 /26-27|2027-03-31 23:59:59|2"} << QDate(2027, 3, 31) << "5 /26-27";
    // The stored row is of kind 2, so for kind 3 the series is still empty and gives the bare
    // first number.
    QTest::newRow("each ARE kind on its own") << "are3" << QStringList{"DcInv|1|2026-05-01 10:00:00|2"} << jun26 << "1";
    // 15A counts as 15 and the next number is 16. The row with 9 has the later date and would also
    // sort higher as text, so this shows that the highest number counts, not the latest row or the
    // text order.
    QTest::newRow("a typed number counts by its leading number")
        << "are3" << QStringList{"DcInv|15A /26-27|2026-05-01 00:00:00|3", "DcInv|9 /26-27|2026-05-02 00:00:00|3"} << jun26
        << "16 /26-27";
    QTest::newRow("one D-3 series") << "d3" << QStringList{"Purchase|3 /26-27|2026-06-01 00:00:00"} << jun26 << "4 /26-27";
    // Proforma numbers are counted in MfgPO and CT-3 numbers in PurchPO, so the 7 stored here must
    // not reach the CT-3 series.
    QTest::newRow("proforma apart from CT-3") << "ct3" << QStringList{"MfgPO|7 /26-27|2026-06-01 00:00:00"} << jun26 << "1";
    QTest::newRow("proforma") << "proforma" << QStringList{"MfgPO|7 /26-27|2026-06-01 00:00:00"} << jun26 << "8 /26-27";
    // 1 March 2026 lies in 25-26, so the 12 is not continued, yet its presence is enough to give
    // the restarted number its year.
    QTest::newRow("CT-3 of an earlier year only")
        << "ct3" << QStringList{"PurchPO|12 /25-26|2026-03-01 00:00:00"} << jun26 << "1 /26-27";
}

void TestEouOrders::numbering()
{
    QFETCH(QString, series);
    QFETCH(QStringList, rows);
    QFETCH(QDate, today);
    QFETCH(QString, next);
    Fixture f;
    // Incremented before use, so the rows get the distinct keys 101, 102 and so on.
    int key = 100;
    for (const QString& r : rows)
        addPaperRow(f, r, ++key);
    QString error;
    // The day is passed in, so the year boundaries are tested without depending on the clock.
    // Failures come back through the error text, which is why it must stay empty even when the
    // number is right.
    QCOMPARE(excise::EouPaperNumber(f.open(), seriesNamed(series), today, &error), next);
    QVERIFY(error.isEmpty());
}

// Each row breaks one or more rules, and the message shows which check comes first. Source 1 is a
// purchase order and source 2 a customer order. The first row also lacks a signatory, yet it must
// report the missing proforma, so that check has to stay ahead of the signatory check.
void TestEouOrders::saveChecksInOrder_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("profInvNo");
    QTest::addColumn<QString>("ct3No");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("sentBy");
    QTest::addColumn<QString>("message");
    const QString noProf = QStringLiteral("With out Proforma Invoice Number, you cannot store the CT3 No. !!!");
    const QString noCt3 = QStringLiteral("With out CT-3 No., you cannot store the Sent By Details !!!");
    const QString noData = QStringLiteral("There is No Data to Store !!!");
    const QString noSign = QStringLiteral("You have to mention the 'Specimen Signature of' in order to store CT3 !!!");
    const QString saved = QStringLiteral("Records Modified");
    // Purchase orders: each check before the next.
    QTest::newRow("po: CT-3 without proforma, sender too") << 1 << "" << "C-1" << "" << "Ravi" << noProf;
    // A sender alone counts as input: the answer is the missing CT-3 number, not that there is no
    // data.
    QTest::newRow("po: sender without CT-3, no proforma") << 1 << "" << "" << "" << "Ravi" << noCt3;
    QTest::newRow("po: nothing") << 1 << "" << "" << "" << "" << noData;
    QTest::newRow("po: CT-3 without signatory") << 1 << "PF-1" << "C-1" << "" << "" << noSign;
    QTest::newRow("po: proforma alone") << 1 << "PF-1" << "" << "" << "" << saved;
    QTest::newRow("po: CT-3 without sender") << 1 << "PF-1" << "C-1" << "Ravi" << "" << saved;
    // Customer orders: no sender box, and a CT-3 may go without a signatory.
    QTest::newRow("co: CT-3 without proforma") << 2 << "" << "C-1" << "" << "" << noProf;
    QTest::newRow("co: nothing") << 2 << "" << "" << "" << "" << noData;
    // The same input on a purchase order is refused for want of a signatory; here it is stored
    // with 0 in the signatory column.
    QTest::newRow("co: CT-3 without signatory") << 2 << "1" << "C-1" << "" << "" << saved;
}

void TestEouOrders::saveChecksInOrder()
{
    QFETCH(int, source);
    QFETCH(QString, profInvNo);
    QFETCH(QString, ct3No);
    QFETCH(QString, sign);
    QFETCH(QString, sentBy);
    QFETCH(QString, message);
    eou::OrdersFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(source == 1 ? eou::PurchaseOrder : eou::CustomerOrder);
    frmEOUAgnstPO dlg(p, order, source);
    dlg.txtProfInvno->setText(profInvNo);
    dlg.txtCT3No->setText(ct3No);
    dlg.cmbCT3AuthorisedSign->setEditText(sign);
    dlg.cmbSentBy->setEditText(sentBy);
    // An answer is queued only for rows expected to get as far as the question; the refused rows
    // have to stop before it.
    const bool saves = message == QLatin1String("Records Modified");
    if (saves)
        f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), message);
    const QString table = source == 1 ? QStringLiteral("PurchPO") : QStringLiteral("MfgPO");
    if (!saves) {
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        // The order starts without papers, so a single filled proforma number would mean that a
        // refused save had written something.
        QCOMPARE(f.count(table, "ProfInvNo IS NOT NULL"), 0);
        return;
    }
    // The order had no papers yet, so the question says Save. Once they are stored the button has
    // to change to Modify, because the next click changes existing papers.
    QCOMPARE(f.messages.shown().first().text, QStringLiteral("Are you sure to Save?"));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    // The second proforma date is a received date on a purchase order and a sent date on a
    // customer order, and only PurchPO is asked for sender columns.
    const QString cols = source == 1 ? QStringLiteral("ProfInvNo, ProfInvDate, ProfInvRecdDate, CT3No, CT3Date, CT3ExpDate, "
                                                      "CT3AuthorisedSign, CT3SentBy, CT3SentDate")
                                     : QStringLiteral("ProfInvNo, ProfInvDate, ProfInvSentDate, CT3No, CT3Date, CT3ExpDate, "
                                                      "CT3AuthorisedSign");
    const QString row = f.rows(QStringLiteral("SELECT %1 FROM %2").arg(cols, table)).value(0);
    const QString day = QStringLiteral("2026-06-15 00:00:00");
    // Untouched date boxes hold the fixture's day, 15 June 2026. A purchase order with only
    // proforma PF-1 must read "PF-1|2026-06-15 00:00:00|2026-06-15
    // 00:00:00|NULL|NULL|NULL|0|0|NULL".
    QString expected = profInvNo + "|" + day + "|" + day + "|";
    // Without a CT-3 number its dates must be stored as NULL, although the date boxes still show
    // values. With one, the expiry defaults to 31 March 2027 and a typed signatory gets id 1,
    // being the first entry in the list.
    if (ct3No.isEmpty())
        expected += "NULL|NULL|NULL|0";
    else
        expected += ct3No + "|" + day + "|2027-03-31 00:00:00|" + (sign.isEmpty() ? "0" : "1");
    if (source == 1)
        expected += "|0|NULL";  // a CT-3 stored without a sender
    QCOMPARE(row, expected);
}

// A number may be used once in each April to March year, and the other order's own date decides
// its year. The first two rows lie on either side of 1 April 2026 and the last two on either side
// of 1 April 2027, one second apart.
void TestEouOrders::duplicatesPerYear_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("otherNo");
    QTest::addColumn<QString>("otherDate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("CT-3 of the same year") << 1 << "7 /26-27" << "2026-04-01 00:00:00" << "7 /26-27" << true;
    QTest::newRow("CT-3 of an earlier year") << 1 << "7 /26-27" << "2026-03-31 23:59:59" << "7 /26-27" << false;
    // A number without a suffix stands for its year form, so "3" and "3 /26-27" are the same
    // number in both directions; the proforma row below tests the reverse.
    QTest::newRow("a bare number beside its year form") << 1 << "3 /26-27" << "2026-05-01 00:00:00" << "3" << true;
    // Outer spaces and letter case are ignored in the comparison.
    QTest::newRow("letter case") << 1 << "ct/a-9" << "2026-05-01 00:00:00" << " CT/A-9 " << true;
    // Unlike the numbering, which reads 15A as 15, the duplicate check compares the whole text, so
    // the two may stand side by side.
    QTest::newRow("another text") << 1 << "15 /26-27" << "2026-05-01 00:00:00" << "15A /26-27" << false;
    QTest::newRow("proforma of the same year") << 2 << "3" << "2027-03-31 23:59:59" << "3 /26-27" << true;
    QTest::newRow("proforma of the next year") << 2 << "3" << "2027-04-01 00:00:00" << "3" << false;
}

void TestEouOrders::duplicatesPerYear()
{
    QFETCH(int, source);
    QFETCH(QString, otherNo);
    QFETCH(QString, otherDate);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    eou::OrdersFixture f;
    // The other order gets key 90, apart from the orders 21 and 31 that the popup works on.
    if (source == 1)
        f.exec("INSERT INTO PurchPO (POId, PONo, PODateT, ProfInvNo, CT3No) VALUES (90, 'Y', ?, 'P', ?)", {otherDate, otherNo});
    else
        f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, ProfInvNo) VALUES (90, 'Y', ?, ?)", {otherDate, otherNo});
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(source == 1 ? eou::PurchaseOrder : eou::CustomerOrder);
    frmEOUAgnstPO dlg(p, order, source);
    // The CT-3 needs a proforma number and a signatory beside it, otherwise the rows that should
    // be accepted would stop at those earlier checks.
    if (source == 1) {
        dlg.txtProfInvno->setText(QStringLiteral("PF-1"));
        dlg.txtCT3No->setText(typed);
        dlg.cmbCT3AuthorisedSign->setEditText(QStringLiteral("Ravi"));
    } else {
        dlg.txtProfInvno->setText(typed);
    }
    if (!refused)
        f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    const QString refusal = source == 1 ? QStringLiteral("Duplication of CT-3 Nos not allowed !!! ")
                                        : QStringLiteral("Duplication of Proforma Invoice Nos not allowed !!! ");
    QCOMPARE(f.messages.lastText(), refused ? refusal : QStringLiteral("Records Modified"));
    // A refusal must not leave the typed signatory in the list. An accepted purchase order adds
    // exactly one, and a customer order adds none because no name is typed there.
    QCOMPARE(signatoryRows(f), refused ? 0 : int(source == 1));
}

void TestEouOrders::signatoryBoxes()
{
    eou::OrdersFixture f;
    // Only the first entry has both topic 1 and DocType 1. The other two each differ in one of
    // these, so a filter that ignored either column would offer too many names. Ids 1 to 3 are
    // used up, which makes the next new entry 4.
    f.exec("INSERT INTO StaffEOUPermit (Id, Name, topic, DocType) VALUES (1, 'Ravi Kumar', 1, 1), (2, 'Old Sales', 2, 1), "
           "(3, 'Meena', 1, 2)");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    {
        frmEOUAgnstPO dlg(p, order, 1);
        // Only the purchase side's CT-3 names are offered.
        QCOMPARE(dlg.cmbCT3AuthorisedSign->count(), 1);
        QCOMPARE(dlg.cmbSentBy->count(), 1);
        dlg.txtProfInvno->setText(QStringLiteral("PF-1"));
        dlg.txtCT3No->setText(QStringLiteral("C-1"));
        // Spaces and capitals differ from the stored "Ravi Kumar" on purpose; the name must be
        // matched to entry 1 and not added again.
        dlg.cmbCT3AuthorisedSign->setEditText(QStringLiteral(" RAVI kumar "));
        dlg.cmbSentBy->setEditText(QStringLiteral("Anil Das"));
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    }
    // The name that differed in case took the entry's id; the new one was added once,
    // under the purchase side's CT-3.
    QCOMPARE(f.rows("SELECT CT3AuthorisedSign, CT3SentBy, CT3SentDate FROM PurchPO WHERE POId = 31").value(0),
             QStringLiteral("1|4|2026-06-15 00:00:00"));
    QCOMPARE(f.rows("SELECT Id, Name, topic, DocType FROM StaffEOUPermit WHERE Id = 4").value(0), QStringLiteral("4|Anil Das|1|1"));
    // Three seeded names plus Anil Das. A fifth row would mean that the differently typed Ravi
    // Kumar had been added as well.
    QCOMPARE(signatoryRows(f), 4);
    // Shown again by their entries; an id not in the list leaves the box empty.
    f.exec("UPDATE PurchPO SET CT3SentBy = 3 WHERE POId = 31");
    // Entry 3 exists but has DocType 2, so it is not among the names offered here. The box must
    // stay empty, not fall back to the first name.
    frmEOUAgnstPO again(p, order, 1);
    // The stored spelling comes back, not the one typed at saving.
    QCOMPARE(again.cmbCT3AuthorisedSign->currentText(), QStringLiteral("Ravi Kumar"));
    QCOMPARE(again.cmbSentBy->currentText(), QString());
    QCOMPARE(again.cmbSentBy->currentIndex(), -1);
}

void TestEouOrders::addOnlyStoresOnce()
{
    eou::OrdersFixture f;
    // With this right papers may be stored on an order that has none, but stored papers may not be
    // changed.
    f.exec("UPDATE UserRights SET mnuMfgPOin = 3");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::CustomerOrder);
    frmEOUAgnstPO dlg(p, order, 2);
    QVERIFY(dlg.cmdModify->isEnabled());
    dlg.txtProfInvno->setText(QStringLiteral("1"));
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    // The first save gave the order papers, so another one would be a change, and the button must
    // go off at once in the popup that is still open.
    QVERIFY(!dlg.cmdModify->isEnabled());
    dlg.txtProfInvno->setText(QStringLiteral("2"));
    dlg.cmdModify_Click();  // the handler holds to the rights as well
    QCOMPARE(f.scalar("SELECT ProfInvNo FROM MfgPO WHERE POId = 21").toString(), QStringLiteral("1"));
    // A fresh popup has to reach the same state from the stored papers alone.
    frmEOUAgnstPO again(p, order, 2);
    QVERIFY(!again.cmdModify->isEnabled());
    f.exec("UPDATE UserRights SET mnuMfgPOin = 1");
    frmEOUAgnstPO viewer(p, order, 2);
    QVERIFY(!viewer.cmdModify->isEnabled());
}

// The popup checks its input before it asks, and other workstations can write while the question
// is open. These steps change the database in that gap and expect the save to check again before
// it writes.
void TestEouOrders::storedMeanwhileByAnotherWorkstation()
{
    eou::OrdersFixture f;
    f.exec("UPDATE UserRights SET mnuPurchPOout = 3");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    frmEOUAgnstPO dlg(p, order, 1);
    dlg.txtProfInvno->setText(QStringLiteral("PF-9"));
    dlg.txtCT3No->setText(QStringLiteral("C-1"));
    dlg.cmbCT3AuthorisedSign->setEditText(QStringLiteral("New Signatory"));
    {
        // The other workstation's update runs while the question is up, after the popup was opened
        // on an order without papers. The guard has to exist before the click, and acted() proves
        // that the update really ran.
        WhileAsking other(f.messages, [&f] { f.exec("UPDATE PurchPO SET ProfInvNo = 'PF-OTHER' WHERE POId = 31"); });
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QVERIFY(other.acted());
        // No message may wait for the user inside an open transaction, as that would hold up the
        // other workstations.
        QCOMPARE(other.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(), excise::eouStoredMeanwhile());
    QCOMPARE(f.scalar("SELECT ProfInvNo FROM PurchPO WHERE POId = 31").toString(), QStringLiteral("PF-OTHER"));
    // The signatory the refused save would have added is not left behind.
    QCOMPARE(signatoryRows(f), 0);

    // A number taken meanwhile is refused inside the write as well.
    f.exec("UPDATE UserRights SET mnuPurchPOout = 12");
    // Takes back the other workstation's proforma, so that the second popup opens on an order
    // without papers again.
    f.exec("UPDATE PurchPO SET ProfInvNo = NULL WHERE POId = 31");
    frmEOUAgnstPO second(p, order, 1);
    second.txtProfInvno->setText(QStringLiteral("PF-9"));
    second.txtCT3No->setText(QStringLiteral("C-1"));
    second.cmbCT3AuthorisedSign->setEditText(QStringLiteral("New Signatory"));
    {
        // C-1 was still free when the popup checked it before asking. Order 40 then takes it as
        // "c-1" in the same year, so only the repeated check can refuse it, and that one must
        // ignore case too.
        WhileAsking other(f.messages, [&f] {
            f.exec("INSERT INTO PurchPO (POId, PONo, PODateT, ProfInvNo, CT3No) VALUES (40, 'Z', '2026-06-01 00:00:00', 'Q', "
                   "'c-1')");
        });
        f.messages.answer(MsgAnswer::Yes);
        second.cmdModify_Click();
        QVERIFY(other.acted());
    }
    QCOMPARE(f.messages.lastText(), QStringLiteral("Duplication of CT-3 Nos not allowed !!! "));
    QCOMPARE(signatoryRows(f), 0);
    // The refused number must not have reached the order itself.
    QCOMPARE(f.count("PurchPO", "POId = 31 AND CT3No IS NULL"), 1);

    // A write that fails after the new signatory was added takes the signatory back.
    f.exec("CREATE TRIGGER stopPapers BEFORE UPDATE OF CT3No ON PurchPO BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // C-1 now belongs to order 40 and would be refused as a duplicate before the trigger could
    // fire, so another number is needed to reach the failing write.
    second.txtCT3No->setText(QStringLiteral("C-2"));
    f.messages.answer(MsgAnswer::Yes);
    second.cmdModify_Click();
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The papers were not saved: ")));
    QCOMPARE(signatoryRows(f), 0);
    // Besides telling the user, a failed write must leave an entry in the error log.
    QVERIFY(f.count("errlog") >= 1);
}

void TestEouOrders::customerOrderThroughThePopup()
{
    eou::OrdersFixture f;
    // A proforma from the same year with the bare number 1, so that Generate has to offer "2
    // /26-27".
    f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, ProfInvNo) VALUES (50, 'A', '2026-04-10 00:00:00', '1')");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::CustomerOrder);
    frmEOUAgnstPO dlg(p, order, 2);
    // Child widgets report isVisible() as false until their window is shown, and the focus steps
    // need a shown window too.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.lblId->text(), QStringLiteral("21"));
    QCOMPARE(dlg.lblProfDate->text(), QStringLiteral("Sent Date"));
    // On a customer order the firm numbers and prints its own proforma, while the CT-3 comes from
    // the customer, so its buttons and the confirmation frame are hidden.
    QVERIFY(dlg.cmdProfInvGenerate->isVisible() && dlg.cmdPrintProfInv->isVisible());
    QVERIFY(!dlg.cmdCT3Generate->isVisible() && !dlg.cmdPrintCT3->isVisible() && !dlg.FrameConfirm->isVisible());
    QCOMPARE(dlg.dtpCT3ExpDate->date(), QDate(2027, 3, 31));
    // The expiry may lie up to 400 days ahead, here 20 July 2027, while the proforma date may not
    // pass today.
    QCOMPARE(dlg.dtpCT3ExpDate->maximumDate(), QDate(2026, 6, 15).addDays(400));
    QCOMPARE(dlg.dtpProfInvDate->maximumDate(), QDate(2026, 6, 15));

    QTest::mouseClick(dlg.cmdProfInvGenerate, Qt::LeftButton);
    QCOMPARE(dlg.txtProfInvno->text(), QStringLiteral("2 /26-27"));
    // Enter passes over the hidden confirmation frame.
    dlg.dtpCT3ExpDate->setFocus();
    QTest::keyClick(dlg.dtpCT3ExpDate, Qt::Key_Return);
    // From the expiry date Enter goes to the signatory and from there straight to the Modify
    // button, because the sender boxes in between are hidden.
    QCOMPARE(QApplication::focusWidget(), dlg.cmbCT3AuthorisedSign);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdModify);

    dlg.txtCT3No->setText(QStringLiteral("CUST-CT3/88"));
    // Differs from the default day, so that the stored row shows the date was taken from the box
    // and the reset further down can be seen.
    dlg.dtpCT3Date->setDate(QDate(2026, 6, 1));
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(dlg.cmdModify, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    // With a proforma number stored, no new one may be generated over it.
    QVERIFY(!dlg.cmdProfInvGenerate->isVisible());
    QCOMPARE(f.rows("SELECT ProfInvNo, CT3No, CT3Date, CT3AuthorisedSign FROM MfgPO WHERE POId = 21").value(0),
             QStringLiteral("2 /26-27|CUST-CT3/88|2026-06-01 00:00:00|0"));

    // Emptying the CT-3 clears it and puts its dates back.
    dlg.txtCT3No->clear();
    // The proforma number is still filled in, so the save passes the check for empty input and
    // goes on to the question.
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    // The last message is the confirmation, so the question is the one before it. It now says
    // Modify because the order already has papers.
    QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, QStringLiteral("Are you sure to Modify?"));
    QCOMPARE(f.rows("SELECT CT3No, CT3Date, CT3ExpDate FROM MfgPO WHERE POId = 21").value(0), QStringLiteral("NULL|NULL|NULL"));
    QCOMPARE(dlg.dtpCT3Date->date(), QDate(2026, 6, 15));
}

// The purchase side mirrors the customer side: the vendor's proforma is typed in, and the CT-3 is
// the paper that is numbered here.
void TestEouOrders::purchaseOrderThroughThePopup()
{
    eou::OrdersFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    {
        frmEOUAgnstPO dlg(p, order, 1);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.lblProfDate->text(), QStringLiteral("Recd. Date"));
        QVERIFY(!dlg.cmdProfInvGenerate->isVisible() && !dlg.cmdPrintProfInv->isVisible());
        QVERIFY(dlg.cmdCT3Generate->isVisible() && dlg.FrameConfirm->isVisible());
        dlg.txtProfInvno->setText(QStringLiteral("VEN-PF-12"));
        dlg.dtpProfInvRecdDate->setDate(QDate(2026, 6, 2));
        QTest::mouseClick(dlg.cmdCT3Generate, Qt::LeftButton);
        // No CT-3 is stored yet, so the series starts with the bare number.
        QCOMPARE(dlg.txtCT3No->text(), QStringLiteral("1"));
        // The same new name goes into both boxes in one save. It must be added once and used for
        // both, so the row below holds id 1 twice and the list has one entry.
        dlg.cmbCT3AuthorisedSign->setEditText(QStringLiteral("Ravi Kumar"));
        dlg.cmbSentBy->setEditText(QStringLiteral("Ravi Kumar"));
        dlg.dtpCT3SentDate->setDate(QDate(2026, 6, 10));
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
        QVERIFY(!dlg.cmdCT3Generate->isVisible());
    }
    QCOMPARE(f.rows("SELECT ProfInvNo, ProfInvRecdDate, CT3No, CT3ExpDate, CT3AuthorisedSign, CT3SentBy, CT3SentDate "
                    "FROM PurchPO WHERE POId = 31")
                 .value(0),
             QStringLiteral("VEN-PF-12|2026-06-02 00:00:00|1|2027-03-31 00:00:00|1|1|2026-06-10 00:00:00"));
    QCOMPARE(signatoryRows(f), 1);
    // Opened again: the stored papers, Modify, and no CT-3 numbering.
    frmEOUAgnstPO again(p, order, 1);
    // The popup must be shown before its button is tested, since in an unshown window isVisible()
    // is false for every child.
    again.show();
    QCOMPARE(again.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(again.txtCT3No->text(), QStringLiteral("1"));
    QCOMPARE(again.dtpCT3SentDate->date(), QDate(2026, 6, 10));
    QVERIFY(!again.cmdCT3Generate->isVisible());
    // A sender without a CT-3 number is refused.
    again.txtCT3No->clear();
    // The sender is still filled in from the stored entry, so emptying the CT-3 number alone
    // breaks the rule. No answer is queued because the refusal comes before the question.
    again.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("With out CT-3 No., you cannot store the Sent By Details !!!"));
}

// Papers that cannot be read are never overwritten with the defaults.
void TestEouOrders::unreadablePapersDisableSave()
{
    eou::OrdersFixture f;
    // Dropping one of the columns the popup reads makes its query fail as it opens, with the rest
    // of the table intact.
    f.exec("ALTER TABLE PurchPO DROP COLUMN CT3SentBy");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    frmEOUAgnstPO dlg(p, order, 1);
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The papers of this order could not be read: ")));
    QVERIFY(!dlg.cmdModify->isEnabled());
    dlg.txtProfInvno->setText(QStringLiteral("PF-1"));
    // Calls the handler directly, which a disabled button would not do, so the handler itself has
    // to refuse the write.
    dlg.cmdModify_Click();
    QCOMPARE(f.count("PurchPO", "ProfInvNo IS NOT NULL"), 0);
}

// Supplies main() with a QApplication, which the popups need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEouOrders)
#include "tst_eouorders.moc"
