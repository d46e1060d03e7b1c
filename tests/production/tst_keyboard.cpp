// The production screens typed as a clerk types them: where Enter and Tab send the
// focus from each box, as a table over the screens.
#include "keytables.h"
#include "productiondata.h"
#include "returnnotedata.h"
#include "notesource.h"
#include "screendriving.h"
#include "stockscreens.h"
#include "tablesnapshot.h"
#include "typeddocs.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "production/screens/frmprodn.h"
#include "production/screens/frmprodnstorecrnote.h"
#include "production/screens/frmprodnwoissue.h"
#include "production/screens/frmprodnworeturn.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::Fixture;

namespace {

// The world each screen opens on: the items and stores, a machine, operators and a
// customer for the log, a work order expecting nuts back and a return note of them
// waiting for its store credit note.
void setUpWorld(Fixture& f)
{
    test::addProductionMasters(f, true);
    test::mapToStoreOne(f, {"frmProdnWOIssue", "frmProdnWOReturn", "frmProdnStoreCrNote"});
    test::addNutWorkOrders(f, {{5, "IW-5", "2026-06-05 00:00:00", 1, 40}, {6, "IW-6", "2026-06-06 00:00:00", 1, 40}});
    test::addLots(f, 1, "BOLT", {"50"});
    QVERIFY(test::saveReturn(f, test::nutReturn("40")) > 0);
    f.exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'CNC-1')");
    f.exec("INSERT INTO staff (StaffId, StaffName, StatusC, Desig) VALUES (1, 'Ravi', 1, 'OPERATOR')");
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'ACME', 0)");
    f.exec("UPDATE Item SET CycleTime = 2 WHERE ItemCode = 'BOLT'");
    f.exec("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (1, 'Power', 100), (2, 'Tool', 50)");
}

std::unique_ptr<ScreenBase> opened(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == "iwo")
        w = std::make_unique<frmProdnWOIssue>();
    else if (name == "return")
        w = std::make_unique<frmProdnWOReturn>();
    else if (name == "log")
        w = std::make_unique<frmProdn>();
    else if (name == "scn")
        w = std::make_unique<frmProdnStoreCrNote>();
    test::showAsNew(*w);
    return w;
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    bool m_keep = false;

    // The world for a row: made afresh for a document to save, kept from row to row
    // for the moves, which store nothing.
    void useWorld(bool keep)
    {
        if (f && keep && m_keep)
            return;
        f.reset();
        f = std::make_unique<Fixture>();
        Clock::set(QDateTime(QDate(2026, 6, 25), QTime(11, 0)));
        setUpWorld(*f);
        m_keep = keep;
    }

private slots:
    void init() { session().ItemEditMethod = 0; }
    void cleanupTestCase()
    {
        f.reset();
        Clock::reset();
    }

    // Enter (and Tab, through the same boxes) on a new document of each screen.
    void enterMoves_data();
    void enterMoves();

    // One document of each kind typed from the screen's first focus with keys alone,
    // saved by its shortcut, and its stored rows compared with what the screen showed
    // when Save was pressed.
    void keyOnly_data();
    void keyOnly();

    // A work order, return note or store credit note whose lines the screen keeps
    // closed: the click on a line refused, then the grid reached by keys refused with
    // the same message, nothing stored.
    void gridClosedToKeys_data();
    void gridClosedToKeys();
};

void TstKeyboard::enterMoves_data()
{
    test::moveColumns();
    const int Enter = Qt::Key_Return;
    const int Tab = Qt::Key_Tab;
    auto row = test::moveRow;
    // The internal work order.
    row("iwo", "txtDCNo", Enter, "dtpDCDate");
    row("iwo", "dtpDCDate", Enter, "cmbStore");
    row("iwo", "cmbStore", Enter, "cmbToWhom");
    row("iwo", "cmbToWhom", Enter, "cmbCostCntr");
    row("iwo", "cmbCostCntr", Enter, "txtRem");
    row("iwo", "txtDCNo", Tab, "dtpDCDate");
    row("iwo", "cmbStore", Tab, "cmbToWhom");
    row("iwo", "cmbToWhom", Tab, "cmbCostCntr");
    row("iwo", "cmbCostCntr", Tab, "txtRem");
    row("iwo", "txtRem", Tab, "cmbCust");
    // The return note.
    row("return", "txtDCNo", Enter, "dtpDCDate");
    row("return", "dtpDCDate", Enter, "cmbStore");
    row("return", "cmbStore", Enter, "cmbRefDCno");
    row("return", "cmbRefDCno", Enter, "cmbFromWhom");
    row("return", "cmbFromWhom", Enter, "txtRem");
    row("return", "txtDCNo", Tab, "dtpDCDate");
    row("return", "cmbStore", Tab, "cmbRefDCno");
    row("return", "cmbFromWhom", Tab, "txtRem");
    row("return", "txtRem", Tab, "msflex");
    // The production log.
    row("log", "dtpLog", Enter, "dtpFrom");
    row("log", "dtpFrom", Enter, "dtpTo");
    row("log", "dtpTo", Enter, "txtMach");
    row("log", "txtMach", Enter, "txtOper");
    row("log", "txtOper", Enter, "txtCust");
    row("log", "txtCust", Enter, "txtItem");
    row("log", "txtItem", Enter, "msflex[1,2]");
    row("log", "txtTargQty", Enter, "txtQty");
    row("log", "txtFullTargQty", Enter, "txtQty");
    row("log", "txtQty", Enter, "txtRejQty");
    row("log", "txtRejQty", Enter, "txtMachIdleTime");
    row("log", "txtMachIdleTime", Enter, "cmbRejReason");
    row("log", "cmbRejReason", Enter, "cmbCategory");
    row("log", "cmbCategory", Enter, "rtbRem");
    row("log", "txtMach", Tab, "txtOper");
    row("log", "txtOper", Tab, "txtCust");
    row("log", "txtCust", Tab, "txtItem");
    row("log", "txtQty", Tab, "txtRejQty");
    row("log", "txtRejQty", Tab, "txtMachIdleTime");
    row("log", "txtMachIdleTime", Tab, "cmbRejReason");
    row("log", "cmbRejReason", Tab, "cmbCategory");
    row("log", "cmbCategory", Tab, "rtbRem");
    row("log", "rtbRem", Tab, "cmdSave");
    // The log's stoppage minutes (shown by the item's Enter): Down and Enter a row on,
    // Up a row back, Enter on the last row to the quantity.
    row("log lines", "msflex[1,2]", Enter, "msflex[2,2]");
    row("log lines", "msflex[1,2]", Qt::Key_Down, "msflex[2,2]");
    row("log lines", "msflex[2,2]", Qt::Key_Up, "msflex[1,2]");
    row("log lines", "msflex[2,2]", Enter, "txtQty");
    // The internal work order's lines (line 1 typed whole, line 2 begun): Enter across a
    // line and from its remark to the next line, Up from an empty last line removing it.
    row("iwo lines", "msflex[1,1]", Enter, "msflex[1,2]");
    row("iwo lines", "msflex[1,3]", Enter, "msflex[1,4]");
    row("iwo lines", "msflex[1,5]", Enter, "msflex[2,1]");
    row("iwo lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
    // The return note's lines: Enter from the quantity past the hidden rejection to the
    // remark, from the remark to the next line.
    row("return lines", "msflex[1,1]", Enter, "msflex[1,2]");
    row("return lines", "msflex[1,2]", Enter, "msflex[1,3]");
    row("return lines", "msflex[1,3]", Enter, "msflex[1,5]");
    row("return lines", "msflex[1,5]", Enter, "msflex[2,1]");
    // The store credit note.
    row("scn", "dtpSCNProdDate", Enter, "cmbDestStore");
    row("scn", "cmbDestStore", Enter, "txtPrepared");
    row("scn", "txtPrepared", Enter, "txtRemAny");
    row("scn", "cmbDestStore", Tab, "txtPrepared");
    row("scn", "txtPrepared", Tab, "txtRemAny");
}

void TstKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    const bool lines = test::linesRow(screen);
    useWorld(true);
    std::unique_ptr<ScreenBase> w = opened(screen);
    if (!lines) {
        test::playMoveRow(*w);
        return;
    }
    // The log's run named, the item's Enter showing the stoppage rows; a work order
    // or return note with line 1 typed and line 2 begun; all by keys.
    static const QHash<QString, QString> prepare{
        {"log", "{Enter}{Enter}{Enter}CNC-1{Enter}Ravi{Enter}ACME{Enter}BOLT{Enter}"},
        {"iwo", "IW-9{Enter}{Enter}{Enter}Shop{Enter}{Enter}Ok{Enter}{Enter}BOLT{Enter}10{Enter}NUT{Enter}20{Enter}first{Enter}"},
        {"return", "R-9{Enter}{Enter}{Enter}IW-6{Enter}Press shop{Enter}Ok{Enter}{Enter}NUT{Enter}{Enter}10{Enter}first{Enter}"}};
    test::playMoveRowAfter(*w, prepare.value(screen));
}

void TstKeyboard::keyOnly_data()
{
    test::typedDocumentColumns();
    // The internal work order: the header by Enter down to the remarks, whose second
    // Enter opens the first line; bolts issued and nuts expected back.
    QTest::newRow("internal work order")
        << "iwo"
        << test::iwoDocument(test::iwoKeys("BOLT", "NUT"));
    // The return note against work order IW-6: the header by Enter, the remarks' second
    // Enter into the first line, nuts returned.
    QTest::newRow("return note")
        << "return"
        << test::returnDocument(test::returnNoteKeys({}, "NUT", "10", "IW-6"));
    // The production log: the date and times by Enter, the names by Enter, the item's
    // Enter into the stoppage minutes, the last row's Enter to the quantities, and on
    // by Enter to the log details.
    QTest::newRow("production log")
        << "log"
        << test::productionLogKeys("CNC-1", "Ravi", "ACME", "BOLT")
        << QStringList{"dtpLog", "txtMach", "txtOper", "txtCust", "txtItem", "txtTargQty", "txtFullTargQty", "txtQty",
                       "txtRejQty", "txtMachIdleTime", "cmbRejReason", "cmbCategory", "rtbRem"}
        << "SELECT d.ProdDateT, m.MachName, st.StaffName, c.CustName, i.ItemCode, d.TargQty, d.FullTargQty, d.Qty, d.RejQty, "
           "d.MachIdleTime, d.RejReason, d.category, d.Remarks FROM DailyProd d LEFT JOIN Item i ON i.ItemId = d.ItemId "
           "LEFT JOIN Machine m ON m.MachId = d.Machine LEFT JOIN staff st ON st.StaffId = d.Staff "
           "LEFT JOIN Customer c ON c.CustId = d.Customer WHERE d.SlNo = (SELECT MAX(SlNo) FROM DailyProd)"
        << QList<int>{2}
        << "SELECT idleHrs FROM dailyProdSub WHERE DailyProdSlNo = (SELECT MAX(SlNo) FROM DailyProd) ORDER BY SlNo";
    // The store credit note of return note 1: its number typed into the box and Enter,
    // Tab to the date, the Enter moves to the remarks and from there into the lines.
    QTest::newRow("production store credit note")
        << "scn" << test::productionScnDocument(test::acceptedOnNoteKeys("1", "30", "4"));
}

void TstKeyboard::keyOnly()
{
    QFETCH(QString, screen);
    useWorld(false);
    std::unique_ptr<ScreenBase> w = opened(screen);
    test::typeSaveAndCompare(*f, *w);
}

void TstKeyboard::gridClosedToKeys_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("message");
    QTest::newRow("work order issue, a return note against it")
        << "iwo" << "returned" << int(frmProdnWOIssue::ColQtyOut) << InternalWorkOrders::gridLockedMessage();
    QTest::newRow("return note, its stock issued since")
        << "return" << "issued" << int(frmProdnWOReturn::ColQty)
        << "Modification is not Allowed, Since Some material has been issued  after receiving this challan: R-1";
    QTest::newRow("store credit note, no return note")
        << "scn" << "new" << int(frmProdnStoreCrNote::ColAccp) << "Select the Produced Material- Return No. from the list!!!";
    QTest::newRow("store credit note, its stock issued since")
        << "scn" << "issued" << int(frmProdnStoreCrNote::ColAccp)
        << "Modification/Deletion is not Allowed, Since Some material has been issued  after this Store Credit Note";
}

void TstKeyboard::gridClosedToKeys()
{
    QFETCH(QString, screen);
    QFETCH(QString, state);
    QFETCH(int, col);
    QFETCH(QString, message);
    useWorld(false);  // return note R-1 of 40 nuts from IW-5 into SECOND
    if (screen == QLatin1String("iwo")) {
        // IW-7: 10 bolts out, 10 nuts expected back, of which a return note took 4.
        IwoEntry e;
        e.dcNo = "IW-7";
        e.dcDate = QDateTime(QDate(2026, 6, 20), QTime(10, 0));
        e.storeId = 1;
        e.toWhom = "Press shop";
        e.costCntrId = 1;
        e.lines = {{"BOLT", "10", "NUT", "10", ""}};
        const int id = test::saveNew(*f, e, true);
        QVERIFY(id > 0);
        ReturnNoteEntry r = test::nutReturn("4");
        r.dcNo = "R-2";
        r.workOrderId = id;
        r.refText = "IW-7";
        r.refDate = e.dcDate;
        QVERIFY(test::saveReturn(*f, r) > 0);
    }
    if (screen == QLatin1String("return"))
        QVERIFY(test::issueStock(f->open(), 2, {test::lineOf(1, "NUT", "5")}, "1", QDateTime(QDate(2026, 6, 14), QTime(9, 0))));
    if (screen == QLatin1String("scn") && state == QLatin1String("issued")) {
        // 36 of R-1's nuts credited into MAIN, and 5 of them issued from there since.
        SourceCreditNoteData d;
        d.sourceId = 1;
        d.date = QDateTime(QDate(2026, 6, 13), QTime(10, 0));
        d.destStoreId = 1;
        d.lines = {{1, Quantity(36), Quantity(4), "", Quantity(36)}};
        QVERIFY(SourceCreditNotes(f->open(), productionCreditNote())
                    .save(test::asShown(f->open(), productionCreditNote(), d), true, 0)
                    .ok());
        QVERIFY(test::issueStock(f->open(), 1, {test::lineOf(1, "NUT", "5")}, "1", QDateTime(QDate(2026, 6, 14), QTime(9, 0))));
    }
    std::unique_ptr<DocumentScreen> w;
    if (screen == QLatin1String("iwo"))
        w = std::make_unique<frmProdnWOIssue>();
    else if (screen == QLatin1String("return"))
        w = std::make_unique<frmProdnWOReturn>();
    else
        w = std::make_unique<frmProdnStoreCrNote>();
    test::showLoaded(*w);
    if (state == QLatin1String("new")) {
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        QVERIFY(w->isNewState());
    }
    QCOMPARE(w->msflex->dataRowCount(), state == QLatin1String("new") ? 0 : 1);
    const QStringList tables{"ProdnIWOiss", "ProdnIWOissSub", "ProdnIWORet", "ProdnIWOretSub", "StoreAddSub", "StoreIss"};
    const QString stored = test::tablesSnapshot(f->open(), tables);
    test::checkGridRefusedByKeys(f->messages, w->msflex, 1, col, message);
    QCOMPARE(test::tablesSnapshot(f->open(), tables), stored);
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
