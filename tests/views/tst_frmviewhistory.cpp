// The order and DC history popups opened by their real callers inside the main
// window (F11, F12): the labels, the status option, the painted and merged title
// rows; their prints read back from the .xlsx; the refusal of an empty print.
#include "catalog/screens.h"
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/print/workbookreader.h"
#include "core/print/xlsxexport.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "testsupport.h"
#include "views/screens/frmviewdcdetails.h"
#include "views/screens/frmviewpodetails.h"
#include "printcheck.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace velto;

namespace {

// An order of two lines, with one challan and invoice in a single DcInv row that refers to it by
// PO number and date. The history thus has something to show in its three sections. The order is
// neither cancelled nor tallied, and 60 of the 100 bolts have gone out, so its status is
// "continue".
void seedOrder(test::Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Engineering')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName) VALUES (1, 'BOLT', 'Bolt'), (2, 'NUT', 'Nut')");
    f.exec("INSERT INTO MfgPO (POId, PONo, PODate, PODateT, CustId, ValidFrom, ValidTo, PurchVal, cancl, POTally) "
           "VALUES (1, 'P-1', '10/04/2026', '2026-04-10 00:00:00', 1, '10/04/2026', '30/06/2026', 1180.4, 0, 0)");
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend) VALUES "
           "(1, 1, 1, 'Nos', 100, 12.5, 2, 40), (1, 2, 2, 'Nos', 50, 3, 0, 50)");
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, InvNo, InvDate, TotVal, Balance, "
           "DebitAmt) VALUES (10, 1, 'D-1', '29/06/2026', '2026-06-29 00:00:00', 'P-1', '10/04/2026', "
           "'2026-04-10 00:00:00', 'I-1', '01/07/2026', 1180.4, 100.2, 0.1)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty) VALUES (10, 1, 1, 60, 0, 0)");
}

// A labour challan of 100 pieces with 40 still open. The document O-1 names it in the list "12,15"
// and returns 60 pieces at 0.25 each, which makes the weight of 15 expected in the print.
void seedChallan(test::Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Engineering')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName) VALUES (1, 'BOLT', 'Bolt')");
    f.exec("INSERT INTO CompMaster (ItemId, Weight) VALUES (1, 0.25)");
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDate, DcDateT, PONo, cancl, DcTally) "
           "VALUES (1, 1, '12', '03/05/2026', '2026-05-03 00:00:00', '', 0, 0)");
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemIdIn, QtyIN, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 100, 1, 0, 0), (1, 1.01, NULL, 0, 1, 100, 40)");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, RefDcNo) "
           "VALUES (5, 1, 'O-1', '04/05/2026', '2026-05-04 00:00:00', '12,15')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (5, 1, 1, 60)");
}

// Returns the first visible top-level window of the wanted class, or null. The cast also accepts
// derived classes, so asking for HistoryPopup finds either kind of history. Hidden windows are
// passed over, since a closed dialog may still exist.
template <class Dialog>
Dialog* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Opens the screen of the menu command inside the main window (its picture saved as
// `picture`) and releases `key` on it; the popup of this kind that opens is handed to
// `look` and closed.
template <class Dialog>
bool throughKey(test::Fixture& f, const QString& command, const QString& picture, int key,
                const std::function<void(Dialog&)>& look)
{
    // The result is that of the screenshot helper and does not tell whether a popup appeared. If
    // none does, `look` is not run and the caller's variables keep their starting values, so
    // callers must compare those afterwards.
    return test::screenshotInMainWindow(f, command, picture, [&](QWidget* screen) {
        // The timer has to be set before the key is released: the popup runs its own event loop
        // inside keyRelease, and only there can the timer reach it. Rejecting the popup lets
        // keyRelease return.
        QTimer::singleShot(0, [&] {
            if (auto* d = openDialog<Dialog>()) {
                look(*d);
                d->reject();
            }
        });
        QTest::keyRelease(screen, Qt::Key(key));
    });
}

// Gives the object name of the status option that is checked and also highlighted in bold blue. An
// empty result means that no option meets all three conditions, so it does not by itself prove
// that nothing is checked.
QString chosen(const HistoryPopup& p)
{
    for (QRadioButton* o : {p.optNoTrans, p.optContinue, p.optCancel, p.optFinish})
        if (o->isChecked() && o->font().bold() && o->palette().color(QPalette::WindowText) == QColor(Qt::blue))
            return o->objectName();
    return QString();
}

// True only if the first `cols` cells of the row are all white on dark green. A false result needs
// just one cell that differs.
bool painted(const FlexGrid& g, int row, int cols)
{
    for (int c = 0; c < cols; ++c)
        if (g.cellBackColor(row, c) != QColor(0, 64, 0) || g.cellForeColor(row, c) != QColor(Qt::white))
            return false;
    return true;
}

} // namespace

// Tests the two history popups, one for orders and one for DCs, along two paths. The F11 and F12
// tests go through the main window and a real calling screen with throughKey, and copy what they
// need while the popup is open. The other tests build a popup directly from a topic and an id,
// call load and then the print handler, with a PreviewRecorder catching the workbook. Each test
// seeds its own fixture, and the print handler must follow load, which fills the grid it prints.
class TstFrmViewHistory : public QObject {
    Q_OBJECT
private slots:
    void orderHistoryByF11();
    void dcHistoryByF12();
    void otherCallers_data();
    void otherCallers();
    void orderHistoryPrint();
    void dcHistoryPrint();
    void emptyPrintsRefuse();
    void unknownTopicKeepsTheDesign();
    void previewThatCannotOpen();
    void failedReadChoosesNoStatus();
};

void TstFrmViewHistory::orderHistoryByF11()
{
    test::Fixture f;
    seedOrder(f);
    QString topic, party, po, value, status;
    int rows = 0;
    bool titlePainted = false, shot = false;
    QVERIFY(throughKey<frmViewPODetails>(f, "mnuMfgPOIn", "frmmfgpo-f11.png", Qt::Key_F11, [&](frmViewPODetails& d) {
        // The texts are copied out because the popup is closed before throughKey returns; the
        // comparisons follow outside, where a failure cannot leave it open.
        topic = d.lblTopic->text();
        party = d.lblFromToWhom->text();
        po = d.lblPO->text();
        value = d.lblValue->text();
        status = chosen(d);
        rows = d.msflex->Rows();
        // Row 0 is the strip, row 1 the section's title and row 2 its headings. Row 3 is the first
        // order line and must not share their colours.
        titlePainted = painted(*d.msflex, 1, 9) && painted(*d.msflex, 2, 9) && !painted(*d.msflex, 3, 9);
        shot = test::screenshotWithDialog(&d, "frmviewpodetails.png");
    }));
    QCOMPARE(topic, QString(" Topic : MANUFACTURING"));
    QCOMPARE(party, QString("FROM :  Acme Engineering"));
    QCOMPARE(po, QString("P.O. P-1  Dt. 10/04/2026"));
    QCOMPARE(value, QString("1180.40"));
    QCOMPARE(status, QString("optContinue"));
    // strip; order title, headings, 2 lines; challans title, headings, 1 line; invoices title, headings, 1 row
    QCOMPARE(rows, 1 + 4 + 3 + 3);
    QVERIFY(titlePainted);
    QVERIFY(shot);
}

void TstFrmViewHistory::dcHistoryByF12()
{
    test::Fixture f;
    seedChallan(f);
    QString dc, status, title;
    int rows = 0;
    bool titlePainted = false, shot = false;
    QVERIFY(throughKey<frmViewDCDetails>(f, "mnuLabDCin", "frmdcincoming-f12.png", Qt::Key_F12, [&](frmViewDCDetails& d) {
        dc = d.lblDC->text() + d.lblDCno->text() + " " + d.lblDcDate->text();
        status = chosen(d);
        // The title is stored in the first and the last of the seven columns alike, since the grid
        // merges neighbouring cells of equal text.
        title = d.msflex->TextMatrix(1, 0) + "|" + d.msflex->TextMatrix(1, 6);
        rows = d.msflex->Rows();
        titlePainted = painted(*d.msflex, 1, 7) && painted(*d.msflex, 2, 7);
        shot = test::screenshotWithDialog(&d, "frmviewdcdetails.png");
    }));
    QCOMPARE(dc, QString("Customer DC No.:12 03/05/2026"));
    QCOMPARE(status, QString("optContinue"));
    QCOMPARE(title, QString("DC-Outwards Details (Our DCs)|DC-Outwards Details (Our DCs)"));
    // The strip, the title, the headings and the single line of O-1.
    QCOMPARE(rows, 4);
    QVERIFY(titlePainted);
    QVERIFY(shot);
}

void TstFrmViewHistory::otherCallers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("party");
    QTest::newRow("challan F11") << "mnuMfgDc" << int(Qt::Key_F11) << " Topic : MANUFACTURING" << "FROM :  Acme Engineering";
    // The same screen answers both keys: F11 leads to the order that the DC names, F12 to the
    // history of the DC itself.
    QTest::newRow("labour DC inwards F11") << "mnuLabDCin" << int(Qt::Key_F11) << " Topic : LABOUR WORK"
                                           << "FROM :  Acme Engineering";
    QTest::newRow("sub-contract DC outwards F12") << "mnuDcSubConOut" << int(Qt::Key_F12) << " Topic : SUBCONTRACT"
                                                  << "SUPPLIER :  O'Neil";
}

void TstFrmViewHistory::otherCallers()
{
    QFETCH(QString, command);
    QFETCH(int, key);
    QFETCH(QString, topic);
    QFETCH(QString, party);
    test::Fixture f;
    seedOrder(f);
    f.exec("INSERT INTO LabPO (POId, PONo, PODate, PODateT, CustId, ValidTo) "
           "VALUES (1, 'L-1', '01/04/2026', '2026-04-01 00:00:00', 1, '31/05/2026')");
    // PO number and date repeat those of the LabPO row above, so that F11 on this DC has an order
    // to find.
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, cancl, DcTally) "
           "VALUES (1, 1, '12', '03/05/2026', '2026-05-03 00:00:00', 'L-1', '01/04/2026', '2026-04-01 00:00:00', 0, 0)");
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemIdIn, QtyIN, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 100, 1, 0, 0), (1, 1.01, NULL, 0, 1, 100, 40)");
    f.exec("INSERT INTO Supplier (SuppId, SuppName) VALUES (3, 'O''Neil')");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, cancl, DcTally) "
           "VALUES (1, 3, 'OUT-1', '02/04/2026', '2026-04-02 00:00:00', '', 0, 0)");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 10, 2, 0, 0), (1, 1.01, 1, 0, 2, 10, 10)");
    QString seenTopic, seenParty;
    // Asking for the common base class lets one test body serve the order popup and the DC popup.
    QVERIFY(throughKey<HistoryPopup>(f, command, "history-caller.png", key, [&](HistoryPopup& d) {
        seenTopic = d.lblTopic->text();
        seenParty = d.lblFromToWhom->text();
    }));
    QVERIFY2(f.messages.violations().isEmpty(), qPrintable(f.messages.violations().join("; ")));
    QCOMPARE(seenTopic, topic);
    QCOMPARE(seenParty, party);
}

void TstFrmViewHistory::orderHistoryPrint()
{
    test::Fixture f;
    seedOrder(f);
    frmViewPODetails d("MFG", 1);
    QVERIFY(d.load());
    // Must exist before the print is started, as it records the previews in place of opening them.
    PreviewRecorder previews;
    d.cmdPrint_Click();
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(previews.shown.size(), 1);
    const print::Workbook& wb = previews.shown.first();
    const print::Sheet& s = *wb.sheet(0);
    // Two rows above the grid: the grid's strip row is now row 3, its first title row 4.
    QCOMPARE(s.text("A1"), QString("TOPIC : MANUFACTURING    From Customer :  Acme Engineering"));
    QCOMPARE(s.text("A2"), QString("P.O. P-1  Dt. 10/04/2026"));
    QCOMPARE(s.text("A4"), QString("PURCHASE ORDER"));
    QCOMPARE(s.text("B5"), QString("Item Code / PartNo"));
    // Each title is merged over the width of its own section: seven columns for the order, eight
    // for the challans.
    QVERIFY(s.merges().contains(print::Range(4, 1, 4, 7)));
    QVERIFY(s.merges().contains(print::Range(8, 1, 8, 8)));
    // The heading row keeps its filter, freeze and repetition.
    QCOMPARE(s.autoFilter().top, 3);
    QCOMPARE(s.page().titleRowFirst, 3);
    // The two caption rows and the strip row stay in sight, which makes three.
    QCOMPARE(s.frozenRows(), 3);

    const QString path = QDir(f.root()).filePath("orderhistory.xlsx");
    SheetData data;
    const QString failed = test::xlsxRoundTrip(wb, path, &data);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // From here the values come from the saved file, so a loss in writing shows up even when the
    // workbook in memory is right.
    QCOMPARE(data.cell(1, 1), s.text("A1"));
    QCOMPARE(data.cell(2, 1), s.text("A2"));
    QCOMPARE(data.cell(4, 1), QString("PURCHASE ORDER"));
    // A grid row lands three rows lower on the sheet. The order's first line is grid row 3 and so
    // sheet row 6; the challan line is grid row 7 and so row 10; the invoice is grid row 10 and so
    // row 13.
    QCOMPARE(data.cell(6, 2), QString("BOLT"));
    QCOMPARE(data.cell(8, 1), QString("DELIVERY CHALLAN"));
    QCOMPARE(data.cell(10, 3), QString("D-1"));
    QCOMPARE(data.cell(13, 2), QString("I-1"));
    // Total less balance less debit: 1180.4 - 100.2 - 0.1 = 1080.1, without a binary rounding
    // tail.
    QCOMPARE(data.cell(13, 7), QString("1080.1"));
    test::savePrintPdf(wb, "order-history.pdf");
}

void TstFrmViewHistory::dcHistoryPrint()
{
    test::Fixture f;
    seedChallan(f);
    frmViewDCDetails d("LAB", 1);
    QVERIFY(d.load());
    PreviewRecorder previews;
    d.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& s = *previews.shown.first().sheet(0);
    QCOMPARE(s.text("A1"), QString("TOPIC : LABOUR WORK    From Customer  :  Acme Engineering"));
    QCOMPARE(s.text("A2"), QString("PO No:  --NOT APPLICABLE--"));
    // A DC print has this third caption row, so its strip is on row 4 and its title on row 5, one
    // lower than in the order print.
    QCOMPARE(s.text("A3"), QString("CUSTOMER DC NO. : 12"));
    QCOMPARE(s.text("A5"), QString("DC-Outwards Details (Our DCs)"));
    QVERIFY(s.merges().contains(print::Range(5, 1, 5, 7)));
    QCOMPARE(s.text("B7"), QString("O-1"));
    // 60 pieces at 0.25 each.
    QCOMPARE(s.text("F7"), QString("15"));
    QCOMPARE(s.autoFilter().top, 4);
    QCOMPARE(s.page().titleRowFirst, 4);
}

void TstFrmViewHistory::emptyPrintsRefuse()
{
    test::Fixture f;
    seedChallan(f);
    // O-1 itself remains but has no lines left, so the grid holds only the strip, the title and
    // the headings. Those three rows must not count as data to print.
    f.exec("DELETE FROM DcOutgoingSubInv");
    frmViewDCDetails d("LAB", 1);
    QVERIFY(d.load());
    QCOMPARE(d.msflex->Rows(), 3);
    PreviewRecorder previews;
    d.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 0);
    QCOMPARE(f.messages.lastText(), QString("No data to Print..."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);

    // The second refusal has the same text as the first; without clearing, the old message would
    // satisfy the check.
    f.messages.clear();
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId) VALUES (9, 'E-1', 1)");
    frmViewPODetails o("MFG", 9);
    QVERIFY(o.load());
    QCOMPARE(chosen(o), QString("optNoTrans"));
    o.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 0);
    QCOMPARE(f.messages.lastText(), QString("No data to Print..."));
}

void TstFrmViewHistory::unknownTopicKeepsTheDesign()
{
    test::Fixture f;
    seedOrder(f);
    frmViewPODetails d("QUOTE", 1);
    // Order 1 exists, so the empty grid is due to the topic alone. An unknown topic is no failure
    // of load: the label keeps its bare caption and the grid its strip row.
    QVERIFY(d.load());
    QCOMPARE(d.lblTopic->text(), QString(" Topic :"));
    QCOMPARE(d.msflex->Rows(), 1);
}

// A print whose preview cannot open says so instead of doing nothing.
void TstFrmViewHistory::previewThatCannotOpen()
{
    PreviewRecorder previews;
    previews.cannotOpen = true;
    for (const bool dc : {true, false}) {
        // A new fixture for each pass, so the count of one message belongs to one popup.
        test::Fixture f;
        if (dc) {
            seedChallan(f);
            frmViewDCDetails d("LAB", 1);
            QVERIFY(d.load());
            d.cmdPrint_Click();
        } else {
            seedOrder(f);
            frmViewPODetails d("MFG", 1);
            QVERIFY(d.load());
            d.cmdPrint_Click();
        }
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.lastText(), QString("Printer Error !!!"));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);
    }
}

// The challan's balances could not be read: no status option is chosen, and the
// failure is reported rather than shown as "No Transactions".
void TstFrmViewHistory::failedReadChoosesNoStatus()
{
    test::Fixture f;
    seedChallan(f);
    f.exec("DROP TABLE DcIncomingsub");
    frmViewDCDetails d("LAB", 1);
    // load still succeeds when only the balances cannot be read; the popup opens with the rest of
    // its data.
    QVERIFY(d.load());
    QCOMPARE(chosen(d), QString());
    // chosen() would also be empty for an option that is checked but not highlighted, so the
    // checked state is tested by itself.
    for (QRadioButton* o : {d.optNoTrans, d.optContinue, d.optCancel, d.optFinish})
        QVERIFY2(!o->isChecked(), qPrintable(o->objectName()));
}

QTEST_MAIN(TstFrmViewHistory)
#include "tst_frmviewhistory.moc"
