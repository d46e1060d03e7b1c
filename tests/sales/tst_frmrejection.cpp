// The rejection dialog over a challan and a labour DC outwards: the rights levels of
// its button, the quantity message, the invoice box and a save through the screen.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "salesdata.h"
#include "sales/screens/frmrejection.h"
#include "testsupport.h"
#include "screendriving.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Challan 7 (no order) with lines 1 (item 1, 10) and 2 (item 2, 4); labour DC 5 with one line.
void makeDocs(Fixture& f)
{
    velto::test::addSalesMasters(f);
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, PONo, InvNo, InvAsPerRej, RejRem) VALUES (7, 1, 'DC-7', ' ', NULL, 0, ' ')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty, RejRowRem) VALUES "
           "(7, 1, 1, 10, 0, 0, ' '), (7, 2, 2, 4, 0, 0, ' ')");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, InvNo, InvAsPerRej, RejRem) VALUES (5, 2, 'LDC-5', 'L-9', 0, ' ')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty, RejQty, RewQty, RejRowRem) VALUES (5, 1, 2, 8, 0, 0, ' ')");
}

void setRights(Fixture& f, const char* column, int value)
{
    f.exec(QStringLiteral("UPDATE UserRights SET \"%1\" = ? WHERE UserId = ?").arg(QLatin1String(column)),
           {value, session().CurrentUserId});
}

} // namespace

class TstFrmRejection : public QObject {
    Q_OBJECT
private slots:
    void challanSaveThroughTheDialog();
    void rightsOfTheButton_data();
    void rightsOfTheButton();
    void labourDcAndItsLockedInvoiceBox();
    void invoicedAsPerRejectionsFreezesQuantities_data();
    void invoicedAsPerRejectionsFreezesQuantities();
    void invoicedWhileAsked();
    void changedMeanwhileShowsLinesAgain();
};

void TstFrmRejection::challanSaveThroughTheDialog()
{
    Fixture f;
    makeDocs(f);
    setRights(f, "RejReworkMfg", 12);
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmRejection dlg(p, QStringLiteral("MFG"), 7);
    QCOMPARE(dlg.lblDCNo->text(), QStringLiteral("Towards DC No. : DC-7"));
    QVERIFY(dlg.lblFromToWhom->text().startsWith(QStringLiteral("From Customer    : ")));
    QCOMPARE(dlg.msflex->TextMatrix(2, 1), QStringLiteral("S-200"));
    QVERIFY(dlg.chkInvAlter->isVisibleTo(&dlg) && dlg.chkInvAlter->isEnabled());
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));

    // Over the quantity: the message names the row and its quantity, nothing is asked.
    dlg.msflex->setTextMatrix(1, 3, "6");
    dlg.msflex->setTextMatrix(1, 4, "5");
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), QStringLiteral(" At Row 1  :  Rejected Qty + Rework Qty should not be  greater than 10"));
    QCOMPARE(f.count("DcInvSub", "RejQty > 0"), 0);

    // A No writes nothing; a Yes saves and the button becomes Modify.
    f.messages.clear();
    dlg.msflex->setTextMatrix(1, 4, "4");
    dlg.msflex->setTextMatrix(2, 5, "scratched");
    dlg.txtRem->setText("returned on 12th");
    dlg.chkInvAlter->setChecked(true);
    f.messages.answer(MsgAnswer::No);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Are you sure to Save?"));
    QCOMPARE(f.count("DcInvSub", "RejQty > 0"), 0);
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(f.scalar("SELECT RejQty || '/' || RewQty FROM DcInvSub WHERE DcInvId = 7 AND SlNo = 1").toString(), QStringLiteral("6.0/4.0"));
    QCOMPARE(f.scalar("SELECT RejRowRem FROM DcInvSub WHERE DcInvId = 7 AND SlNo = 2").toString(), QStringLiteral("scratched"));
    QCOMPARE(f.scalar("SELECT RejRem || '|' || InvAsPerRej FROM DcInv WHERE DcInvId = 7").toString(),
             QStringLiteral("returned on 12th |1"));

    dlg.resize(dlg.sizeHint());
    QVERIFY(test::savedPicture(&dlg, "frmrejection.png"));
}

void TstFrmRejection::rightsOfTheButton_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("hasRejections");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("view only") << 1 << false << false;
    QTest::newRow("new: first entry") << 3 << false << true;
    QTest::newRow("new: already entered") << 3 << true << false;
    QTest::newRow("modify") << 7 << true << true;
    QTest::newRow("none") << 0 << false << false;
}

void TstFrmRejection::rightsOfTheButton()
{
    QFETCH(int, rights);
    QFETCH(bool, hasRejections);
    QFETCH(bool, enabled);
    Fixture f;
    makeDocs(f);
    setRights(f, "RejReworkMfg", rights);
    if (hasRejections)
        f.exec("UPDATE DcInvSub SET RewQty = 1 WHERE DcInvId = 7 AND SlNo = 2");
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmRejection dlg(p, QStringLiteral("mfg"), 7);
    QCOMPARE(dlg.cmdModify->isEnabled(), enabled);
    QCOMPARE(dlg.cmdModify->text(), hasRejections ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    if (rights == 3 && !hasRejections) {
        // After the first entry a user who may only add cannot change it.
        dlg.msflex->setTextMatrix(1, 3, "1");
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
        QVERIFY(!dlg.cmdModify->isEnabled());
    }
}

void TstFrmRejection::labourDcAndItsLockedInvoiceBox()
{
    Fixture f;
    makeDocs(f);
    setRights(f, "RejReworkLab", 7);
    setRights(f, "RejReworkMfg", 0);
    clsProd p;
    QVERIFY(p.Get_Connection());
    {
        // Its own right: the sales one does not count.
        frmRejection dlg(p, QStringLiteral("LAB"), 5);
        QVERIFY(dlg.cmdModify->isEnabled());
        QCOMPARE(dlg.lblDCNo->text(), QStringLiteral("Towards DC No. : LDC-5"));
        // Invoiced without the flag: the box is hidden and the save keeps No.
        QVERIFY(!dlg.chkInvAlter->isVisibleTo(&dlg));
        dlg.msflex->setTextMatrix(1, 4, "2");
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    }
    QCOMPARE(f.scalar("SELECT RewQty FROM DcOutgoingSubInv WHERE DcId = 5").toDouble(), 2.0);
    QCOMPARE(f.scalar("SELECT InvAsPerRej FROM DcOutgoingInv WHERE DcId = 5").toInt(), 0);
    // An area the dialog does not serve shows nothing and saves nothing.
    frmRejection other(p, QStringLiteral("PURCH"), 5);
    QVERIFY(!other.cmdModify->isEnabled());
    QCOMPARE(other.msflex->dataRowCount(), 0);
}

void TstFrmRejection::invoicedAsPerRejectionsFreezesQuantities_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("id");
    QTest::newRow("challan") << "MFG" << 7;
    QTest::newRow("labour DC outwards") << "LAB" << 5;
}

// An invoice billed the document net of its rejections: their quantities are refused
// with the invoice named (nothing is asked or written); a remark may still change.
void TstFrmRejection::invoicedAsPerRejectionsFreezesQuantities()
{
    QFETCH(QString, area);
    QFETCH(int, id);
    Fixture f;
    makeDocs(f);
    setRights(f, "RejReworkMfg", 12);
    setRights(f, "RejReworkLab", 12);
    const bool mfg = area == "MFG";
    const QString head = mfg ? "DcInv" : "DcOutgoingInv";
    const QString lines = mfg ? "DcInvSub" : "DcOutgoingSubInv";
    const QString key = mfg ? "DcInvId" : "DcId";
    f.exec(QStringLiteral("UPDATE %1 SET InvNo = 'INV-3', InvAsPerRej = 1 WHERE %2 = ?").arg(head, key), {id});
    f.exec(QStringLiteral("UPDATE %1 SET RejQty = 2 WHERE %2 = ? AND SlNo = 1").arg(lines, key), {id});
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmRejection dlg(p, area, id);
    dlg.msflex->setTextMatrix(1, 3, "1");
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Rejections cannot be changed, since this DC is invoiced as per Rejections "
                                                   "in Invoice No: INV-3. Modify or Delete the Invoice first!!!"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT RejQty FROM %1 WHERE %2 = ? AND SlNo = 1").arg(lines, key), {id}).toDouble(), 2.0);

    // The same figures with another remark are saved.
    f.messages.clear();
    dlg.msflex->setTextMatrix(1, 3, "2");
    dlg.msflex->setTextMatrix(1, 5, "bent");
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT RejRowRem FROM %1 WHERE %2 = ? AND SlNo = 1").arg(lines, key), {id}).toString(),
             QStringLiteral("bent"));
}

// The invoice is saved by another workstation while the user answers the question:
// the save refuses inside its transaction.
void TstFrmRejection::invoicedWhileAsked()
{
    Fixture f;
    makeDocs(f);
    setRights(f, "RejReworkMfg", 12);
    f.exec("UPDATE DcInv SET InvAsPerRej = 1 WHERE DcInvId = 7");
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmRejection dlg(p, QStringLiteral("MFG"), 7);
    dlg.msflex->setTextMatrix(2, 4, "1");
    {
        test::WhileAsking during(f.messages, [&] { f.exec("UPDATE DcInv SET InvNo = 'INV-4' WHERE DcInvId = 7"); });
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QVERIFY(during.acted());
        QCOMPARE(during.shownInTransaction, 0);
    }
    QVERIFY(f.messages.lastText().contains(QStringLiteral("Invoice No: INV-4.")));
    QCOMPARE(f.count("DcInvSub", "RewQty > 0"), 0);
}

// Another workstation gives line 1 of the challan another item of the same quantity
// while the user answers the question: the save refuses, the dialog shows the lines
// as they stand with the figures typed kept on line 2 only (its item is unchanged),
// the editor on line 1, and a second save stores what is then shown.
void TstFrmRejection::changedMeanwhileShowsLinesAgain()
{
    using namespace test::drive;
    Fixture f;
    makeDocs(f);
    setRights(f, "RejReworkMfg", 12);
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmRejection dlg(p, QStringLiteral("MFG"), 7);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    clickGridCell(dlg, 1, 3);
    settle();
    type(dlg, "2");
    key(dlg, Qt::Key_Return);
    type(dlg, "1");
    key(dlg, Qt::Key_Return);
    type(dlg, "cracked");
    key(dlg, Qt::Key_Return);
    type(dlg, "3");
    key(dlg, Qt::Key_Return);
    {
        test::WhileAsking during(f.messages, [&] { f.exec("UPDATE DcInvSub SET ItemId = 3 WHERE DcInvId = 7 AND SlNo = 1"); });
        f.messages.answer(MsgAnswer::Yes);
        click(dlg.cmdModify);
        QVERIFY(during.acted());
    }
    QCOMPARE(f.messages.lastText(), QStringLiteral("DC DC-7 has been changed meanwhile. Its lines are shown again as they stand now: "
                                                   "check the rejections and save them again."));
    QCOMPARE(f.count("DcInvSub", "RejQty + RewQty > 0"), 0);
    const auto row = [&](int r) {
        QStringList out;
        for (int c = 1; c <= 5; ++c)
            out << dlg.msflex->TextMatrix(r, c);
        return out.join('|');
    };
    QCOMPARE(row(1), QStringLiteral("H-300|10|||"));
    QCOMPARE(row(2), QStringLiteral("S-200|4|3||"));
    QVERIFY(dlg.msflex->isEditorVisible());
    QCOMPARE(dlg.msflex->Row(), 1);
    QCOMPARE(dlg.msflex->Col(), 3);

    type(dlg, "4");
    clickAnsweringYes(f, dlg.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
    QCOMPARE(f.rows("SELECT ItemId, RejQty, RewQty FROM DcInvSub WHERE DcInvId = 7 ORDER BY SlNo"),
             QStringList({"3|4|0", "2|3|0"}));
}

QTEST_MAIN(TstFrmRejection)
#include "tst_frmrejection.moc"
