// Form VAT 515: one yearly series over the three kinds of challan, the duplicate
// checks in each caller's order, the proposals, the store through the popup and
// against another connection, and the print for a customer and a sub-contractor.
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/keyfilter.h"
#include "excise/form515.h"
#include "excise/screens/frmform39.h"
#include "excisedata.h"
#include "screendriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velto;
using namespace velto::excise;
using handover::ChallanKind;
using velto::test::Fixture;
namespace xd = velto::test::excisedata;

namespace {

// Challans of the year 2026-27 besides those of the excise data: labour DC 22 and
// sub-contract DCs 31 and 32; and challans of the year before. DC 11, DC 22 and DC 31
// hold the lines their screens show (FakeChallan): 2.5 Kg of S-200, 10 P-100, 4 N-300.
void seed(Fixture& f)
{
    // Comes first: the statements below change rows it made, and the tests also use its challans
    // 12, 13 and 21.
    xd::seed(f);
    // The old lines go first, so that challan 11 holds exactly the three lines FakeChallan hands
    // over. Item 2 is S-200, item 1 is P-100 and item 3 is N-300.
    f.exec("DELETE FROM DcInvSub WHERE DcInvId = 11");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (11, 1, 2, 2.5), (11, 2, 1, 10), (11, 3, 3, 4)");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (22, 1, 2, 2.5), (22, 2, 1, 10), (22, 3, 3, 4)");
    // A sub-contract line sends its material on row n; its balance row n + 0.01 sends nothing.
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty) VALUES "
           "(31, 1, 2, 2.5, NULL, 0), (31, 1.01, NULL, 0, 1, 2), (31, 2, 1, 10, NULL, 0), (31, 2.01, NULL, 0, 1, 10), "
           "(31, 3, 3, 4, NULL, 0)");
    // The registration numbers of a single blank count as absent; print_data() has a row for a
    // supplier without the VAT number and one without both. The line breaks in the address of
    // supplier 5 separate the lines of the printed address.
    f.exec("INSERT INTO Supplier (SuppId, SuppName, SuppAddr, VATRegNo, CSTNo) VALUES "
           "(5, 'Heat Treat Co', 'Unit 7\r\nBommasandra\r\nBangalore', 'VAT-5', 'CST-5'), (6, 'Platers', 'Hosur', ' ', 'CST-6'), "
           "(7, 'Grinders', 'Attibele', ' ', ' ')");
    // The tax year runs from April to March, so DC 22 falls in 2026-27 and DC 23 in 2025-26.
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDateT) VALUES (22, 1, 'LDC-22', '2026-07-01 09:00:00'), "
           "(23, 1, 'LDC-23', '2025-07-01 09:00:00')");
    // DC 32 lies thirty seconds before the end of 2026-27. A year limit compared with midnight of
    // 31 March would lose it, and its number with it.
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDateT) VALUES (31, 5, 'SDC-31', '2026-08-01 09:00:00'), "
           "(32, 6, 'SDC-32', '2027-03-31 23:59:30'), (33, 5, 'SDC-33', '2025-09-01 09:00:00')");
}

// Stands in for the challan screen that opens the popup. The fields are public so that a test can
// change the id, party or date before it passes the object on.
class FakeChallan : public handover::ChallanSource {
public:
    int challanId() const override { return id; }
    QString challanCustomer() const override { return party; }
    // Built from the id and not from the stored DcNo, so the document text of DC 31 reads "DC-31"
    // although its row says SDC-31.
    QString challanNo() const override { return QStringLiteral("DC-%1").arg(id); }
    QDate challanDate() const override { return date; }
    QString challanTransport() const override { return QStringLiteral("Lorry"); }
    QString challanVehicleNo() const override { return QStringLiteral("KA-01-1"); }
    QList<Line> challanLines() const override { return lines; }

    int id = 11;
    QString party = QStringLiteral("Acme Forge");
    QDate date{2026, 6, 1};
    // Must agree with the lines seed() stores for challans 11, 22 and 31. The popup proposes its
    // quantity and value from these.
    QList<Line> lines{{"S-200", "2.5"}, {"P-100", "10"}, {"N-300", "4"}};
};

// Gives each kind the id and date of a challan that seed() or the excise data stored, with a party
// that fits. The default party, a customer, serves for sales and labour.
FakeChallan challanOf(ChallanKind kind)
{
    FakeChallan c;
    switch (kind) {
    case ChallanKind::SalesChallan: c.id = 11; break;
    case ChallanKind::LabourDcOut: c.id = 22, c.date = QDate(2026, 7, 1); break;
    case ChallanKind::SubconDcOut: c.id = 31, c.date = QDate(2026, 8, 1), c.party = QStringLiteral("Heat Treat Co"); break;
    }
    return c;
}

// Call it before the popup is opened. The tests use 7 for a user who may store again and 3 for one
// who may store a form once. The sales challan tests set this same sub-contract column.
void setRights(Fixture& f, int value)
{
    f.exec("UPDATE UserRights SET mnuDcSubConOut = ? WHERE UserId = ?", {value, session().CurrentUserId});
}

} // namespace

class TestForm515 : public QObject {
    Q_OBJECT
private slots:
    void nextNumberOverTheThreeTables_data();
    void nextNumberOverTheThreeTables();
    void duplicates_data();
    void duplicates();
    void proposalsStoreAndReopen();
    void todaysYearProposesTheChallansYearChecks();
    void twoConnectionsTakeOneNumber();
    void enterChain();
    void goodsValueTakenWhole_data();
    void goodsValueTakenWhole();
    void aDeletedChallanIsRefused();
    void aChallanChangedMeanwhileIsProposedAgain();
    void print_data();
    void print();
};

void TestForm515::nextNumberOverTheThreeTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sales challan") << int(ChallanKind::SalesChallan);
    QTest::newRow("labour DC outwards") << int(ChallanKind::LabourDcOut);
    QTest::newRow("sub-contract DC outwards") << int(ChallanKind::SubconDcOut);
}

void TestForm515::nextNumberOverTheThreeTables()
{
    QFETCH(int, kind);
    Fixture f;
    seed(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind(kind));
    {
        // With no number stored in the year the series starts at 1. The block closes this popup
        // before the numbers are written.
        frmForm39 first(p, c, ChallanKind(kind));
        QCOMPARE(first.txtForm39No->text(), QStringLiteral("1 /26-27"));
    }
    // 12, 15 and 3 in the year (one on the year's last seconds), 40 in the year before.
    f.exec("UPDATE DcInv SET Form39No = 12 WHERE DcInvId = 12");
    f.exec("UPDATE DcOutgoingInv SET Form39No = 15 WHERE DcId = 21");
    f.exec("UPDATE DcOutgoingInv SET Form39No = 40 WHERE DcId = 23");
    f.exec("UPDATE DcSubConOutgoing SET Form39No = 3 WHERE DcId = 32");
    // The highest number of the year, over the three tables together, is 15, so 16 is proposed
    // whichever kind asks. The 40 on DC 23 must not lead to 41, since it belongs to the year
    // before.
    frmForm39 dlg(p, c, ChallanKind(kind));
    QCOMPARE(dlg.txtForm39No->text(), QStringLiteral("16 /26-27"));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Form VAT 515"));
}

void TestForm515::duplicates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("holder");  // the table that holds number 7
    QTest::addColumn<QString>("message");
    // A number held in the caller's own table gives this general text, and so does one held by a
    // sub-contract challan. Another caller's number in the labour or sales table is reported with
    // the table's name.
    const QString taken = QStringLiteral("VAT 515 Sl.No. Already exists...Try Another!!!");
    const QString labour = QStringLiteral("VAT 515 Sl.No. Already exists in DC Labour Work...Try Another!!!");
    const QString sales = QStringLiteral("VAT 515 Sl.No. Already exists in DC Manufacturing...Try Another!!!");
    const int s = int(ChallanKind::SalesChallan), l = int(ChallanKind::LabourDcOut), c = int(ChallanKind::SubconDcOut);
    QTest::newRow("sales / sales") << s << "DcInv" << taken;
    QTest::newRow("sales / labour") << s << "DcOutgoingInv" << labour;
    QTest::newRow("sales / subcon") << s << "DcSubConOutgoing" << taken;
    QTest::newRow("labour / labour") << l << "DcOutgoingInv" << taken;
    QTest::newRow("labour / sales") << l << "DcInv" << sales;
    QTest::newRow("labour / subcon") << l << "DcSubConOutgoing" << taken;
    QTest::newRow("subcon / subcon") << c << "DcSubConOutgoing" << taken;
    QTest::newRow("subcon / sales") << c << "DcInv" << sales;
    QTest::newRow("subcon / labour") << c << "DcOutgoingInv" << labour;
    // Saving a form again under its own number must be possible, so the challan's own row is left
    // out of the search.
    QTest::newRow("sales: its own row") << s << "own" << "";
    QTest::newRow("sales: 0 is no form") << s << "zero" << "";
}

void TestForm515::duplicates()
{
    QFETCH(int, kind);
    QFETCH(QString, holder);
    QFETCH(QString, message);
    Fixture f;
    seed(f);
    // Relies on ChallanKind counting 0, 1, 2 in the order sales, labour, sub-contract.
    const Form515Challan table = kind == 0 ? Form515Challan::Sales : kind == 1 ? Form515Challan::LabourOut : Form515Challan::SubconOut;
    const int own = challanOf(ChallanKind(kind)).id;
    int n = 7;
    // Rows 12, 21 and 32 differ from the callers' own challans 11, 22 and 31, so each holder is a
    // real conflict even within the same table.
    if (holder == "DcInv")
        f.exec("UPDATE DcInv SET Form39No = 7 WHERE DcInvId = 12");
    else if (holder == "DcOutgoingInv")
        f.exec("UPDATE DcOutgoingInv SET Form39No = 7 WHERE DcId = 21");
    else if (holder == "DcSubConOutgoing")
        f.exec("UPDATE DcSubConOutgoing SET Form39No = 7 WHERE DcId = 32");
    else if (holder == "own")
        f.exec("UPDATE DcInv SET Form39No = 7 WHERE DcInvId = 11");
    else
        n = 0, f.exec("UPDATE DcInv SET Form39No = 0 WHERE DcInvId = 12");
    QString error;
    // The year is given by its first calendar year: 2026 means April 2026 to March 2027. An empty
    // result means the number is free, and error stays empty as long as the reads work.
    QCOMPARE(form515Duplicate(f.open(), table, own, n, 2026, &error), message);
    QCOMPARE(error, QString());
    // In the year before, the number is free.
    QCOMPARE(form515Duplicate(f.open(), table, own, n, 2025, &error), QString());
}

void TestForm515::proposalsStoreAndReopen()
{
    Fixture f;
    seed(f);
    // A goods name is put on a sales challan and on a labour DC. The list of the sales popup must
    // then hold one name, not two.
    f.exec("UPDATE DcInv SET GoodsName = 'Forged pins' WHERE DcInvId = 13");
    f.exec("UPDATE DcOutgoingInv SET GoodsName = 'Plated nuts' WHERE DcId = 21");
    setRights(f, 7);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind::SalesChallan);
    frmForm39 dlg(p, c, ChallanKind::SalesChallan);
    // 2.5 Kg at 100 + 10 Nos at 12.5 + 4 of an item without a rate; the unit of the first line.
    QCOMPARE(dlg.txtGoodsQty->text(), QStringLiteral("16.5 Kg"));
    QCOMPARE(dlg.txtGoodsVal->text(), QStringLiteral("Rs. 375.00"));
    QCOMPARE(dlg.txtdocuNature->text(), QStringLiteral("DC No:DC-11 Dated: 01/06/2026"));
    QCOMPARE(dlg.txtTransMode->text(), QStringLiteral("Lorry"));
    QCOMPARE(dlg.txtVehicleNo->text(), QStringLiteral("KA-01-1"));
    QCOMPARE(dlg.cmbGoodsName->count(), 1);  // the caller's table only
    // Items without a rate are worth nothing; the unit is always the first line's.
    Form515Proposal none;
    // Here N-300 comes first, so the unit is Nos, and S-200 with quantity 0 adds nothing. That
    // leaves 4 Nos worth 0.00.
    QVERIFY(proposeForm515(f.open(), {{"N-300", "4"}, {"S-200", "0"}}, &none, nullptr));
    QCOMPARE(none.value, QStringLiteral("Rs. 0.00"));
    QCOMPARE(none.qty, QStringLiteral("4 Nos"));
    QCOMPARE(dlg.cmbGoodsName->currentText(), QString());

    // The required fields, in order.
    dlg.txtGoodsQty->clear();
    // The quantity is emptied while the name is still empty too, so the message shows which of the
    // two is checked first.
    f.messages.clear();
    QVERIFY(!dlg.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QStringLiteral("Please Enter the Goods Name"));
    // The blanks around the name must be gone in the stored row checked below.
    dlg.cmbGoodsName->setEditText(QStringLiteral(" Forged pins "));
    QVERIFY(!dlg.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QStringLiteral("Please Enter the Goods Qty "));
    dlg.txtGoodsQty->setText(QStringLiteral("16.5 Kg"));
    // Blanks alone count as an empty box.
    dlg.txtGoodsVal->setText(QStringLiteral("  "));
    QVERIFY(!dlg.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QStringLiteral("Please Enter the Goods Value"));
    dlg.txtGoodsVal->setText(QStringLiteral("Rs. 375.00"));

    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(dlg.cmdModify_Click());
    // The question is the last message but one; the confirmation follows it once the row is
    // written.
    QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, QStringLiteral("Are You Sure To Modify?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified..."));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(dlg.txtForm39No->text(), QStringLiteral("1 /26-27"));
    // The number is stored without the year that the box shows after it. The purpose and LR
    // number, left empty, are stored as a single blank.
    QCOMPARE(f.rows("SELECT Form39No, GoodsName, GoodsQty, GoodsVal, Purpose, DocuNature, form39LRNo FROM DcInv "
                    "WHERE DcInvId = 11"),
             QStringList{"1|Forged pins|16.5 Kg|Rs. 375.00| |DC No:DC-11 Dated: 01/06/2026| "});

    // Reopened: the stored form with its bare number.
    frmForm39 again(p, c, ChallanKind::SalesChallan);
    // A stored form shows its bare number; the suffix "/26-27" goes with a proposal.
    QCOMPARE(again.txtForm39No->text(), QStringLiteral("1"));
    QCOMPARE(again.cmbGoodsName->currentText(), QStringLiteral("Forged pins"));
    QCOMPARE(again.txtPurpose->text(), QStringLiteral(" "));
    QCOMPARE(again.cmdModify->text(), QStringLiteral("&Modify"));

    // An empty number stores 0: no form, and never a duplicate of another challan's 0.
    f.exec("UPDATE DcInv SET Form39No = 0 WHERE DcInvId = 12");
    // Challan 12 holds 0 as well, so this save would fail if 0 were treated as a number in the
    // series.
    again.txtForm39No->clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(again.cmdModify_Click());
    QCOMPARE(f.scalar("SELECT Form39No FROM DcInv WHERE DcInvId = 11").toInt(), 0);
    // With 0 stored the challan counts as having no form, so the popup starts over with a proposal
    // and the caption "&Save". The zeros do not count as numbers used, and the proposal is 1
    // again.
    frmForm39 fresh(p, c, ChallanKind::SalesChallan);
    QCOMPARE(fresh.txtForm39No->text(), QStringLiteral("1 /26-27"));
    QCOMPARE(fresh.cmdModify->text(), QStringLiteral("&Save"));

    // Rights 3 store once, also when another workstation stored a form first.
    setRights(f, 3);
    {
        frmForm39 first(p, c, ChallanKind::SalesChallan);
        first.cmbGoodsName->setEditText(QStringLiteral("Pins"));
        // The update runs while the question is on the screen, between the user's click and the
        // write. The save therefore has to look at the row again after the answer.
        velto::test::WhileAsking other(f.messages, [&f] { f.exec("UPDATE DcInv SET Form39No = 9 WHERE DcInvId = 11"); });
        f.messages.answer(MsgAnswer::Yes);
        QVERIFY(!first.cmdModify_Click());
        QVERIFY(other.acted());
        // No message may be shown inside an open transaction, as it would keep the database locked
        // for as long as the user takes to answer.
        QCOMPARE(other.shownInTransaction, 0);
    }
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("A Form VAT 515 was stored on this challan meanwhile")));
    // The number of the other workstation must survive.
    QCOMPARE(f.scalar("SELECT Form39No FROM DcInv WHERE DcInvId = 11").toInt(), 9);
    // Back to no form, so that the next popup opens as a first store.
    f.exec("UPDATE DcInv SET Form39No = 0 WHERE DcInvId = 11");
    // The number box takes digits only.
    frmForm39 once(p, c, ChallanKind::SalesChallan);
    QVERIFY(once.cmdModify->isEnabled());
    // The box holds the proposal with its slash and year, which the digits-only rule would not let
    // a user type, so it is emptied before the keys are sent.
    once.txtForm39No->clear();
    QTest::keyClicks(once.txtForm39No, "4a/-5");
    QCOMPARE(once.txtForm39No->text(), QStringLiteral("45"));
    once.cmbGoodsName->setEditText(QStringLiteral("Pins"));
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(once.cmdModify_Click());
    // After the single store that rights 3 allow, the button is off and a direct call is refused
    // too, so the limit does not rest on the button alone.
    QVERIFY(!once.cmdModify->isEnabled());
    QVERIFY(!once.cmdModify_Click());
}

void TestForm515::todaysYearProposesTheChallansYearChecks()
{
    Fixture f;
    seed(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    // A sub-contract challan of the year before: number 1 of that year is taken, while
    // today's year proposes 1 as well.
    f.exec("UPDATE DcOutgoingInv SET Form39No = 1 WHERE DcId = 23");
    FakeChallan c = challanOf(ChallanKind::SubconDcOut);
    // DC 33 dates from September 2025. The popup takes the id and date from this object, so both
    // must match the stored row.
    c.id = 33;
    c.date = QDate(2025, 9, 1);
    frmForm39 dlg(p, c, ChallanKind::SubconDcOut);
    // The proposal is counted in today's year, where no number is used yet.
    QCOMPARE(dlg.txtForm39No->text(), QStringLiteral("1 /26-27"));
    dlg.cmbGoodsName->setEditText(QStringLiteral("Shafts"));
    f.messages.clear();
    // The check goes by the challan's own year, 2025-26, where DC 23 holds number 1. The proposal
    // is therefore refused even though the user changed nothing.
    QVERIFY(!dlg.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QStringLiteral("VAT 515 Sl.No. Already exists in DC Labour Work...Try Another!!!"));
    QCOMPARE(f.count("DcSubConOutgoing", "Form39No = 1"), 0);
}

void TestForm515::twoConnectionsTakeOneNumber()
{
    Fixture f;
    seed(f);
    // Two separate connections, as two workstations would have, so the second store can learn of
    // the first one through the database alone.
    QSqlDatabase one = f.open(), two = f.open();
    const Form515Entry e{5, "Pins", "10 Nos", "Rs. 1.00", "", "", ""};
    QVERIFY(storeForm515(one, Form515Challan::Sales, 11, 2026, e).ok());
    // The same number on a different table of the same year. The duplicate comes back as a
    // refusal, which is kept apart from an error.
    const Form515Store second = storeForm515(two, Form515Challan::LabourOut, 22, 2026, e);
    QCOMPARE(second.refusal, QStringLiteral("VAT 515 Sl.No. Already exists in DC Manufacturing...Try Another!!!"));
    QCOMPARE(f.count("DcOutgoingInv", "Form39No = 5"), 0);
    // A challan deleted meanwhile is a failure, not "Records Modified...".
    f.exec("DELETE FROM DcSubConOutgoing WHERE DcId = 31");
    // Number 6 is free, so the only reason to fail is that no row of DC 31 is left to update.
    QVERIFY(!storeForm515(two, Form515Challan::SubconOut, 31, 2026, {6, "Pins", "1", "1", "", "", ""}).error.isEmpty());
}

void TestForm515::enterChain()
{
    Fixture f;
    seed(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind::SalesChallan);
    frmForm39 dlg(p, c, ChallanKind::SalesChallan);
    dlg.show();
    // The keys go where the user's keys go: to the goods box itself.
    const QList<QPair<QWidget*, QWidget*>> chain{
        {dlg.txtForm39No, dlg.cmbGoodsName}, {dlg.cmbGoodsName, dlg.txtGoodsQty},
        {dlg.txtGoodsQty, dlg.txtGoodsVal},  {dlg.txtGoodsVal, dlg.txtLRNo},
        {dlg.txtLRNo, dlg.txtPurpose},       {dlg.txtPurpose, dlg.txtdocuNature},
        {dlg.txtdocuNature, dlg.cmdModify}};
    const QString docs = dlg.txtdocuNature->text();
    for (const auto& [from, to] : chain) {
        // Return leaves the test at once, since keys sent without the focus in place would prove
        // nothing about the chain.
        if (!test::drive::focusOn(from))
            return;
        test::drive::pressHere(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
    }
    // Enter must move on from the documents box without changing the text proposed in it.
    QCOMPARE(dlg.txtdocuNature->text(), docs);
    QCOMPARE(f.count("DcInv", "Form39No IS NOT NULL"), 0);  // the key did not press the button
}

// The value proposed, "Rs. 375.00", as the mouse takes it: a double-click anywhere in
// it selects it whole, so what is typed (any text, as ever) replaces it; a middle click
// replaces it whole with a figure and leaves it as it was with a name. Save stores
// what the box then shows.
void TestForm515::goodsValueTakenWhole_data()
{
    QTest::addColumn<QString>("mouse");  // "double" or "middle"
    // Counted from 0 in "Rs. 375.00": 0 is the R, 5 the 7 and 9 the last 0. A plain line edit
    // would select just the word under the pointer, so the three places show that the whole value
    // is taken.
    QTest::addColumn<int>("at");         // the character under the pointer
    QTest::addColumn<QString>("text");   // typed after a double-click, pasted by a middle click
    QTest::addColumn<QString>("stored");
    QTest::newRow("double-click on Rs") << "double" << 0 << "Rs. 400.00" << "Rs. 400.00";
    QTest::newRow("double-click on the rupees") << "double" << 5 << "Rs. 410" << "Rs. 410";
    QTest::newRow("double-click on the paise") << "double" << 9 << "420" << "420";
    QTest::newRow("middle click, a figure") << "middle" << 5 << "500" << "500";
    // The pasted text is no figure, so the value proposed stays in the box and is what gets
    // stored.
    QTest::newRow("middle click, a name") << "middle" << 5 << "Peenya" << "Rs. 375.00";
}

void TestForm515::goodsValueTakenWhole()
{
    using namespace velto::test::drive;
    QFETCH(QString, mouse);
    QFETCH(int, at);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    Fixture f;
    seed(f);
    setRights(f, 7);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind::SalesChallan);
    frmForm39 dlg(p, c, ChallanKind::SalesChallan);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The focus starts in another box, so the click on the value is also the one that enters it.
    // The name typed here is required by Save.
    if (!focusOn(dlg.cmbGoodsName))
        return;
    typeHere(QStringLiteral("Forged pins"));
    QCOMPARE(dlg.txtGoodsVal->text(), QStringLiteral("Rs. 375.00"));
    if (mouse == QLatin1String("double")) {
        test::doubleClickOnCharacter(dlg.txtGoodsVal, at);
        QCOMPARE(dlg.txtGoodsVal->selectedText(), QStringLiteral("Rs. 375.00"));
        typeHere(text);
    } else {
        setMiddleClickText(text);
        test::middleClickOnCharacter(dlg.txtGoodsVal, at);
        // Taken back at once, so that the text cannot reach a later row of the table.
        setMiddleClickText(std::nullopt);
    }
    QCOMPARE(dlg.txtGoodsVal->text(), stored);
    clickAnsweringYes(f, dlg.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified..."));
    // The row must hold exactly what the box showed, also for a text such as "420" without the
    // "Rs.".
    QCOMPARE(f.scalar("SELECT GoodsVal FROM DcInv WHERE DcInvId = 11").toString(), stored);
}

// Another workstation makes the challan's 10 pins 20 while the form is typed: the save
// is refused with nothing written, the quantity and value are proposed again from the
// challan as it stands, the name typed stays, and the next Save stores what is shown.
void TestForm515::aChallanChangedMeanwhileIsProposedAgain()
{
    using namespace velto::test::drive;
    Fixture f;
    seed(f);
    setRights(f, 7);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind::SalesChallan);
    frmForm39 dlg(p, c, ChallanKind::SalesChallan);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.txtGoodsQty->text(), QStringLiteral("16.5 Kg"));
    if (!focusOn(dlg.cmbGoodsName))
        return;
    typeHere(QStringLiteral("Forged pins"));
    // Comes after the popup made its proposals, so the boxes still show 16.5 Kg and Rs. 375.00
    // when Save is clicked.
    f.exec("UPDATE DcInvSub SET Qty = 20 WHERE DcInvId = 11 AND SlNo = 2");

    clickAnsweringYes(f, dlg.cmdModify);
    // The question and then the refusal: the change is found after the user has said Yes, and no
    // confirmation may follow.
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.lastText(), Form515ChallanChangedText);
    QCOMPARE(f.count("DcInv", "Form39No IS NOT NULL"), 0);
    // 2.5 Kg at 100 + 20 Nos at 12.5 + 4 without a rate.
    QCOMPARE(dlg.txtGoodsQty->text(), QStringLiteral("26.5 Kg"));
    QCOMPARE(dlg.txtGoodsVal->text(), QStringLiteral("Rs. 500.00"));
    QCOMPARE(dlg.cmbGoodsName->currentText(), QStringLiteral("Forged pins"));
    // The refused save used up no number, so the proposal is still 1.
    QCOMPARE(dlg.txtForm39No->text(), QStringLiteral("1 /26-27"));

    // The second click passes because the popup now works from the changed lines. If it kept
    // comparing with the old ones, the user could not save at all.
    clickAnsweringYes(f, dlg.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified..."));
    QCOMPARE(f.rows("SELECT Form39No, GoodsName, GoodsQty, GoodsVal FROM DcInv WHERE DcInvId = 11"),
             QStringList{"1|Forged pins|26.5 Kg|Rs. 500.00"});
    QVERIFY(f.messages.violations().isEmpty());
}

void TestForm515::aDeletedChallanIsRefused()
{
    Fixture f;
    seed(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind::LabourDcOut);
    // No labour DC 99 exists, as if the challan was deleted while its screen stayed open.
    c.id = 99;
    f.messages.clear();
    frmForm39 dlg(p, c, ChallanKind::LabourDcOut);
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The challan could not be read")));
    QVERIFY(!dlg.cmdModify->isEnabled());
    // Called directly, past the disabled button, since the save must refuse by itself as well.
    QVERIFY(!dlg.cmdModify_Click());
    PreviewRecorder previews;
    dlg.cmdPrint_Click();
    // Print must stop with a message and open no preview, because there is no challan to take the
    // form's data from.
    QCOMPARE(previews.shown.size(), 0);
    QCOMPARE(f.messages.lastText(), QStringLiteral("The challan could not be read; its Form VAT 515 cannot be printed."));
}

void TestForm515::print_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("ids");
    QTest::newRow("customer") << int(ChallanKind::SalesChallan) << "Acme Forge" << "TIN: VAT-1, CST: CST-1";
    QTest::newRow("sub-contractor") << int(ChallanKind::SubconDcOut) << "Heat Treat Co" << "TIN: VAT-5, CST: CST-5";
    // The comma before CST stays when the TIN is absent.
    QTest::newRow("CST only") << int(ChallanKind::SubconDcOut) << "Platers" << ", CST: CST-6";
    QTest::newRow("neither") << int(ChallanKind::SubconDcOut) << "Grinders" << "";
}

void TestForm515::print()
{
    QFETCH(int, kind);
    QFETCH(QString, party);
    QFETCH(QString, ids);
    Fixture f;
    seed(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeChallan c = challanOf(ChallanKind(kind));
    // DC 31 is stored for Heat Treat Co, yet the rows for Platers and Grinders expect those names
    // and their own numbers. The print therefore finds the party by the name on the screen.
    c.party = party;
    frmForm39 dlg(p, c, ChallanKind(kind));
    // The blanks here and after "Job work " must not reach cells D27 and D38.
    dlg.cmbGoodsName->setEditText(QStringLiteral(" Shafts "));
    dlg.txtLRNo->setText(QStringLiteral("LR-9 dt 01/06"));
    dlg.txtPurpose->setText(QStringLiteral("Job work "));
    PreviewRecorder previews;
    // Not stored yet: No prints what the screen shows.
    f.messages.answer(MsgAnswer::No);
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Do you want to save changes?"));
    QCOMPARE(previews.shown.size(), 1);
    // A reference into the recorded previews, used before the next print call can add to the list.
    const print::Sheet& s = previews.shown.first().activeSheet();
    const bool sub = kind == int(ChallanKind::SubconDcOut);
    // D22 takes the second line of the party's address: Bommasandra for Heat Treat Co, and blank
    // for the suppliers whose address is a single line.
    const QStringList expected{"D8=Velto Tools", "D9=Plot 9, Peenya", "D11=Karnataka", "D16=Velto Tools", "D19=Karnataka",
                               "D46=For Velto Tools", "D12=LVO-20", "B9=  TIN No : TIN-99", "B10=  KST No : KST-99",
                               "B11=  CST No : CST-99", "D6=Sl.No. 1 /26-27", "D20=" + party,
                               sub && party == "Heat Treat Co" ? "D22=Bommasandra" : sub ? "D22=" : "D22=Peenya",
                               "D25=" + ids, "D27=Shafts", "D28=16.5 Kg", "D29=Rs. 375.00",
                               "D14=" + c.date.toString("dd/MM/yyyy"), "D31=Lorry", "D33=KA-01-1", "D35=LR-9 dt 01/06",
                               "D38=Job work", "D39=DC No:DC-" + QString::number(c.id) + " Dated: " + c.date.toString("dd/MM/yyyy")};
    for (const QString& e : expected) {
        const int eq = int(e.indexOf(QLatin1Char('=')));
        QCOMPARE(e.left(eq) + "=" + xd::cell(s, e.left(eq)), e);
    }
    // After No the form was printed but the challan must still be without a number.
    QCOMPARE(f.count(sub ? "DcSubConOutgoing" : "DcInv", "Form39No IS NOT NULL AND Form39No <> 0"), 0);
    if (party == "Heat Treat Co")
        xd::saveRendered(previews.shown.first(), QStringLiteral("form_vat_515"));

    // Yes stores instead of printing.
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified..."));
    // Still the one preview from the first print, so the user has to press Print again after the
    // save.
    QCOMPARE(previews.shown.size(), 1);
}

// As the test class is declared in this .cpp file, its generated .moc has to be included at the
// end, after the class.
QTEST_MAIN(TestForm515)
#include "tst_form515.moc"
