// The Annexure II of a sub-contract DC outwards: the number proposed per financial
// year (the last minute of 31 March included) and tested in the DC date's year, the
// prefill (tariffs deduplicated and joined, the quantity with line 1's unit), the
// nine required texts in order, a challan that is gone; the popup over the DC
// screen saving and showing back, and its print cell by cell.
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "dcoutdata.h"
#include "screendriving.h"
#include "subcontract/annexure.h"
#include "subcontract/screens/frmannexure.h"
#include "subcontract/screens/frmdcsubconout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// Writes the challan header straight into the table, without lines and without the checks of a
// normal save, so a test can place a date and an annexure number exactly. The id also serves as
// the DC number.
void addDc(MastersFixture& f, int id, const char* when, int annexNo)
{
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDateT, AnnexNo) VALUES (?, 1, ?, ?, ?)",
           {id, QString::number(id), QString::fromLatin1(when), annexNo});
}

// All nine texts are filled, so a refusal from validate can only concern the number. The spaces
// around Shafts are there to be trimmed: the save below must store it without them.
AnnexureData filled(int no)
{
    AnnexureData d;
    d.annexNo = no;
    d.goodsDesc = " Shafts ";
    d.idMark = "-";
    d.qty = "150 Nos";
    d.tariff = "8483";
    d.estiVal = "12000";
    d.debitEntry = "12/06/2026";
    d.nature = "Plating";
    d.place = "Precision Platers";
    d.duration = "15 days";
    return d;
}

} // namespace

// Each test builds its own fixture, so no challan or annexure number carries over from one to the
// next. A slot ending in _data supplies the rows for the test of the same name.
class TstAnnexure : public QObject {
    Q_OBJECT
private slots:
    void numberPerFinancialYear();
    void prefillFromTheChallan_data();
    void prefillFromTheChallan();
    void requiredInOrder_data();
    void requiredInOrder();
    void popupSavesShowsAndPrints();
    void enterWalksTheBoxes();
};

void TstAnnexure::numberPerFinancialYear()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    Annexures a(f.open());
    // With no challan in the year yet, numbering starts at 1.
    QCOMPARE(a.nextNumber(QDate(2026, 6, 15)), 1);
    addDc(f, 1, "2026-04-01 00:00:00", 3);
    addDc(f, 2, "2027-03-31 23:59:30", 7);  // the last minute of the year counts
    // One day before the year begins. If its 40 were counted, the next number would be 41 instead
    // of 8.
    addDc(f, 3, "2026-03-31 10:00:00", 40);
    // A challan with number 0 does not raise the proposal; it is the one validated and saved
    // below.
    addDc(f, 4, "2026-08-01 10:00:00", 0);
    // The year from 1 April 2026 to 31 March 2027 holds 3, 7 and 0, so the highest plus one is 8.
    QCOMPARE(a.nextNumber(QDate(2026, 6, 15)), 8);
    QCOMPARE(a.nextNumber(QDate(2027, 4, 1)), 1);
    // Tested in the year of the DC's date, leaving out the challan itself.
    QCOMPARE(a.validate(4, QDate(2026, 8, 1), filled(7)).text, QString("Annexure Sl.No. Already exists...Try Another!!!"));
    // Field 0 is the number itself; the nine required texts are fields 1 to 9.
    QCOMPARE(a.validate(4, QDate(2026, 8, 1), filled(7)).field, 0);
    // Challan 2 holds 7 itself, so keeping its own number is no duplicate.
    QVERIFY(a.validate(2, QDate(2027, 3, 31), filled(7)).ok());
    // The other 40 belongs to the year before, so it is free here.
    QVERIFY(a.validate(4, QDate(2026, 8, 1), filled(40)).ok());
    AnnexureRefusal r;
    QString why;
    QVERIFY(a.save(4, QDate(2026, 8, 1), filled(40), &r, &why));
    QCOMPARE(f.rows("SELECT AnnexNo, AnnexGoodsDesc, AnnexIdMark, AnnexDuration FROM DcSubConOutgoing WHERE DcId = 4"),
             QStringList({"40|Shafts|-|15 days"}));
    // A challan that is not there stores nothing and says so.
    QVERIFY(!a.save(99, QDate(2026, 8, 1), filled(41), &r, &why));
    // The missing challan is not a refusal of the input: r stays ok and only the false result and
    // why, which names the id, report it.
    QVERIFY(r.ok());
    QVERIFY(why.contains("99"));
    // Only challan 4 has a goods description; the challans without one add no empty choice.
    QCOMPARE(a.choices("AnnexGoodsDesc"), QStringList({"Shafts"}));
    // The argument is a column name, and text that is not one gives an empty list.
    QCOMPARE(a.choices("DcNo; DROP TABLE Item"), QStringList());
}

void TstAnnexure::prefillFromTheChallan_data()
{
    QTest::addColumn<QStringList>("headings");  // of SH-1, GR-2, PL-3
    QTest::addColumn<QString>("tariff");
    QTest::newRow("one heading once") << QStringList{"8483", "8483", "8483"} << "8483";
    QTest::newRow("two headings in line order") << QStringList{"8483", "7318", "8483"} << "8483,7318";
    QTest::newRow("first without heading") << QStringList{"", "7318", ""} << ",7318";
    QTest::newRow("none") << QStringList{"", "", ""} << "";
}

void TstAnnexure::prefillFromTheChallan()
{
    QFETCH(QStringList, headings);
    QFETCH(QString, tariff);
    MastersFixture f;
    test::addDcOutMasters(f);
    for (int i = 0; i < 3; ++i)
        f.exec("UPDATE Item SET TariffSubHead = ? WHERE ItemId = ?", {headings[i], i + 1});
    const AnnexureData d =
        Annexures(f.open()).prefill(" Precision Platers ", QDate(2026, 6, 12), {{"SH-1", "100"}, {"GR-2", "50"}, {"PL-3", "0"}});
    QCOMPARE(d.tariff, tariff);
    QCOMPARE(d.qty, QString("150 Nos"));
    QCOMPARE(d.place, QString("Precision Platers"));
    QCOMPARE(d.debitEntry, QString("12/06/2026"));
    QCOMPARE(d.idMark, QString("-"));
    // These two have no source in the challan and are left for the user.
    QVERIFY(d.goodsDesc.isEmpty() && d.estiVal.isEmpty());
}

void TstAnnexure::requiredInOrder_data()
{
    QTest::addColumn<int>("blank");  // the first blank item (1 to 9)
    QTest::addColumn<QString>("message");
    // The position in this list plus one is the expected field, so the order matters. The trailing
    // spaces are part of the messages.
    const char* texts[] = {"Please Enter the Goods Description", "Please Enter the Identification Mark", "Please Enter the Quantity",
                           "Please Enter the Tariff Classification", "Please Enter the Partially Processed Inputs",
                           "Please Enter the Serial Number of Debit Entry ", "Please Enter the Nature of Processing ",
                           "Please Enter the Factory ", "Please Enter the Expected Duration "};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(texts[i]) << i + 1 << QString::fromLatin1(texts[i]);
}

void TstAnnexure::requiredInOrder()
{
    QFETCH(int, blank);
    QFETCH(QString, message);
    MastersFixture f;
    test::addDcOutMasters(f);
    AnnexureData d = filled(1);
    // Must stay in step with the message list above, since the row's index picks the text to
    // blank.
    QString* texts[] = {&d.goodsDesc, &d.idMark, &d.qty, &d.tariff, &d.estiVal, &d.debitEntry, &d.nature, &d.place, &d.duration};
    // This item and every later one blank: the first in the form's order is told.
    for (int i = blank - 1; i < 9; ++i)
        *texts[i] = "  ";
    // No challan holds number 1, so the number passes and only the blank texts can refuse.
    const AnnexureRefusal r = Annexures(f.open()).validate(1, QDate(2026, 6, 12), d);
    QCOMPARE(r.text, message);
    QCOMPARE(r.field, blank);
    QCOMPARE(int(r.icon), int(MsgIcon::Information));
}

void TstAnnexure::popupSavesShowsAndPrints()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    f.exec("INSERT INTO Misc (RedStkSC, MyCERegNo, PrintShortAddr, Rng, Divi) VALUES (0, 'CE-1', ?, 'R-4', 'D-2')",
           {"Plot 4\r\nPune"});
    f.exec("UPDATE Item SET TariffSubHead = '8483'");
    // Takes number 2 in the same financial year, so the popup must propose 3, and the challan
    // saved next gets id 6.
    addDc(f, 5, "2026-04-10 10:00:00", 2);
    SubDcEntry e = test::validDcOut();
    QVERIFY(SubConDcs(f.open()).save(e, SubDcWrite::New, false, false, 1).ok());
    frmDCSubConOut w;
    QVERIFY(w.load());
    QCOMPARE(w.challanId(), 6);
    {
        // The popup lives in its own block, so the second one further down has to read its values
        // back from the database.
        frmAnnexure popup(w.prod(), w, &w);
        QCOMPARE(popup.cmdModify->text(), QString("&Save"));
        QCOMPARE(popup.txtAnnexNo->text(), QString("3"));
        QCOMPARE(popup.txtQty->text(), QString("14.5 Nos"));
        QCOMPARE(popup.txtTariff->text(), QString("8483"));
        QCOMPARE(popup.txtFactory->text(), test::masters::PrecisionName);
        QCOMPARE(popup.txtSno->text(), QString("12/06/2026"));
        f.messages.clear();
        // The prefill leaves the goods description empty, so this first click is refused and must
        // store nothing.
        popup.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QString("Please Enter the Goods Description"));
        QCOMPARE(f.scalar("SELECT COALESCE(AnnexNo, 0) FROM DcSubConOutgoing WHERE DcId = 6").toInt(), 0);
        popup.cmbGoodsDesc->setEditText("Shafts");
        popup.txtInput->setText("12000");
        popup.cmbNature->setEditText("Plating");
        popup.cmbExpected->setEditText("15 days");
        // The answer is set before the click, because the question is asked within it.
        f.messages.answer(MsgAnswer::Yes);
        popup.cmdModify_Click();
        // Message 0 is still the earlier refusal, so the question is message 1.
        QCOMPARE(f.messages.shown().at(1).text, QString("Are You Sure To Modify?"));
        QCOMPARE(f.messages.lastText(), QString("Records Modified..."));
        QCOMPARE(popup.cmdModify->text(), QString("&Modify"));
    }
    QCOMPARE(f.rows("SELECT AnnexNo, AnnexQty, AnnexTariff, AnnexProcPlace FROM DcSubConOutgoing WHERE DcId = 6"),
             QStringList({"3|14.5 Nos|8483|Precision Platers"}));

    frmAnnexure again(w.prod(), w, &w);
    QCOMPARE(again.cmdModify->text(), QString("&Modify"));
    QCOMPARE(again.cmbGoodsDesc->currentText(), QString("Shafts"));
    PreviewRecorder previews;
    f.messages.clear();
    again.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& s = *previews.shown.first().sheet(previews.shown.first().activeIndex());
    QCOMPARE(s.text("C2"), QString("CE-1"));
    QCOMPARE(s.text("F8"), QString("Plot 4"));
    QCOMPARE(s.text("F9"), QString("Pune"));
    // The address has two lines, split at the line break into F8 and F9, so the third stays blank.
    QCOMPARE(s.text("F10"), QString());
    QCOMPARE(s.text("C10"), QString("R-4"));
    QCOMPARE(s.text("C11"), QString("D-2"));
    QCOMPARE(s.text("C12"), QString());
    QCOMPARE(s.text("G15"), QString("Shafts"));
    QCOMPARE(s.text("G19"), QString("14.5 Nos"));
    QCOMPARE(s.text("G21"), QString("8483"));
    QCOMPARE(s.text("G25"), QString("12/06/2026"));
    QCOMPARE(s.text("G27"), QString("12/06/2026"));
    QCOMPARE(s.text("G33"), QString("15 days"));
    QCOMPARE(s.text("E35"), QString("12/06/2026"));
    QCOMPARE(s.text("B37"), QString("3"));
}

// Enter walks the boxes in the form's order, the three lists among them: in a list the
// key reaches the box itself, where the user's key goes.
void TstAnnexure::enterWalksTheBoxes()
{
    using namespace test::drive;
    MastersFixture f;
    test::addDcOutMasters(f);
    QVERIFY(SubConDcs(f.open()).save(test::validDcOut(), SubDcWrite::New, false, false, 1).ok());
    frmDCSubConOut w;
    QVERIFY(w.load());
    frmAnnexure popup(w.prod(), w, &w);
    // The popup must be visible for its boxes to take the keyboard focus.
    popup.show();
    const QList<QWidget*> order{popup.txtAnnexNo, popup.cmbGoodsDesc, popup.txtIdMark, popup.txtQty, popup.txtTariff,
                                popup.txtInput,   popup.txtSno,       popup.cmbNature, popup.txtFactory, popup.cmbExpected};
    for (int i = 0; i + 1 < order.size(); ++i) {
        if (!focusOn(order[i]))
            return;
        // The key goes to whichever widget has the focus, not to a named box, so a list that
        // swallowed Enter would fail the next check.
        pressHere(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }
    // The last box keeps the focus.
    pressHere(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), popup.cmbExpected);
}

// Supplies the main function with a QApplication, which the widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TstAnnexure)
#include "tst_annexure.moc"
