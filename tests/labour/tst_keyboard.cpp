// The labour screens typed as a clerk types them: where Enter and Tab send the focus
// from each box, as a table over the screens.
#include "cellread.h"
#include "invoicedata.h"
#include "keytables.h"
#include "outwarddata.h"
#include "screendriving.h"
#include "tablesnapshot.h"
#include "typedkeys.h"

#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "labour/screens/frmdcincoming.h"
#include "labour/screens/frmdcoutgoing.h"
#include "labour/screens/frminvoicel.h"
#include "labour/screens/frmlabourpo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using velto::test::dmyToIso;
using velto::test::Fixture;

namespace {

// The labour world the screens open on: the masters, a work order of Acme's with an
// inward DC owing pins and shafts, stock in the DC outwards' store, and two DCs
// outwards not yet invoiced.
void setUpWorld(Fixture& f)
{
    test::addLabourMasters(f, false);
    test::mapToStoreOne(f, {"frmDCIncoming", "frmDCOutgoing"});
    test::addWorkOrder(f, 4, "WO/1", {100, 40});
    test::addInwardDc(f, 7, "WO/1", {{1, 100}, {2, 30}}, 1);
    f.exec("UPDATE Misc SET Labour1to1 = 0, RoffLabour = 0");
}

void addDcsToInvoice(Fixture& f)
{
    test::addOutwardDc(f, 1, "O-1", {{1, 60}}, "WO/1");
    test::addOutwardDc(f, 2, "O-2", {{1, 10}, {2, 4}}, "WO/1");
}

// The screen of this name opened on the world as its menu command opens it: with
// nothing of its own stored it starts a new document.
std::unique_ptr<ScreenBase> opened(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == "order")
        w = std::make_unique<frmLabourPO>();
    else if (name == "dcIn")
        w = std::make_unique<frmDCIncoming>();
    else if (name == "dcOut")
        w = std::make_unique<frmDCOutgoing>();
    else if (name == "invoice")
        w = std::make_unique<frmInvoiceL>();
    test::showAsNew(*w);
    return w;
}

// The documents typed by keys alone, for the table of new documents and the table of
// new ones after a locked one.

// The DC inwards: the header by Enter down to the remarks, whose second Enter opens the
// first line; a line's both sides typed.
test::TypedDocument dcInTyped()
{
    return {test::labourDcInKeys("Acme Forge", "WO/1", "S-200", "P-100"),
            {"cmbCust", "cmbStore", "txtDCNo", "dtpDCDate", "cmbPONo", "txtTransport", "txtVehicleNo", "txtTransFrom",
             "txtTransTo", "txtRem"},
            "SELECT c.CustName, st.StoreName, d.DcNo, d.DcDateT, d.PONo, d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, "
            "d.DcRem FROM DcIncoming d JOIN Customer c ON c.CustId = d.CustId LEFT JOIN Stores st ON st.StoreId = d.StoreId "
            "WHERE d.DcId = (SELECT MAX(DcId) FROM DcIncoming)",
            {0, 1, 2, 3, 4, 5},
            "SELECT a.SlNo, ii.ItemCode, a.QtyIN, io.ItemCode, b.Qty, b.DcRowRem FROM DcIncomingsub a "
            "JOIN DcIncomingsub b ON b.DcId = a.DcId AND b.SlNo > a.SlNo AND b.SlNo < a.SlNo + 1 "
            "JOIN Item ii ON ii.ItemId = a.ItemIdIn JOIN Item io ON io.ItemId = b.ItemId "
            "WHERE a.DcId = (SELECT MAX(DcId) FROM DcIncoming) AND a.SlNo = CAST(a.SlNo AS INTEGER) ORDER BY a.SlNo"};
}

// The DC outwards against the inward DC's balance: the header by Enter, the order's
// Enter to the customer's DC and on, a line of `pins` pins.
test::TypedDocument dcOutTyped(const QString& pins)
{
    return {test::labourDcOutKeys("Acme Forge", "WO/1", "D-7", "P-100", pins),
            {"cmbCust", "cmbStore", "txtDCNo", "dtpDCDate", "cmbPONo", "cmbRefDCno", "txtTransport", "txtVehicleNo",
             "txtTransFrom", "txtTransTo", "txtRem"},
            "SELECT c.CustName, st.StoreName, d.DcNo, d.DcDateT, d.PONo, d.RefDcNo, d.Transport, d.VehicleNo, d.TransFrom, "
            "d.TransTo, d.DcRem FROM DcOutgoingInv d JOIN Customer c ON c.CustId = d.CustId "
            "LEFT JOIN Stores st ON st.StoreId = d.StoreId WHERE d.DcId = (SELECT MAX(DcId) FROM DcOutgoingInv)",
            {0, 1, 2, 3, 4},
            "SELECT s.SlNo, i.ItemCode, p.ProdName, s.Qty, s.DcRowRem FROM DcOutgoingSubInv s JOIN Item i ON i.ItemId = s.ItemId "
            "JOIN ProductL p ON p.ProdId = s.ProductId WHERE s.DcId = (SELECT MAX(DcId) FROM DcOutgoingInv) ORDER BY s.SlNo"};
}

// The labour invoice: the DCs chosen in the list by `choose`, every charge typed, the
// remarks' second Enter into the rates and `rates` typed there. Its stored head is
// that of the DC rows `invoice` picks (a condition on i), its stored lines those of the
// DC lines `lines` picks (a condition on s; none: every line).
test::TypedDocument invoiceTyped(const QString& choose, const QString& rates, const QString& invoice, const QString& lines)
{
    return {test::labourInvoiceKeys(choose, rates),
            {"cmbCust", "txtInvNo", "dtpInvDate", "txtPackForwd", "txtPFRs", "txtVAT", "txtServTax", "txtCessOnServTax",
             "txtHighCessOnServTax", "txtOtherChrg", "txtPayTerm", "txtInvRem", "txtTotVal"},
            "SELECT DISTINCT c.CustName, TRIM(i.InvNo), i.InvDateT, i.PackForwd, i.PFRs, i.VAT, i.ServTax, i.CessOnServTax, "
            "i.HighCessOnServTax, i.AnyOtherChrg, i.PayTerm, i.InvRem, i.TotVal FROM DcOutgoingInv i "
            "JOIN Customer c ON c.CustId = i.CustId WHERE " + invoice,
            {2, 3, 4, 5, 6, 7},
            "SELECT s.SlNo, p.ProdName, s.Qty, s.Rate, s.Discount, ROUND(s.Qty * s.Rate * (100 - s.Discount) / 100.0, 2) "
            "FROM DcOutgoingSubInv s JOIN ProductL p ON p.ProdId = s.ProductId "
                + (lines.isEmpty() ? QString() : "WHERE " + lines + " ") + "ORDER BY s.DcId DESC, s.SlNo"};
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    QString m_world;

    // The world for a row: made afresh for a document to save, kept from row to row
    // for the moves, which store nothing.
    void useWorld(const QString& world)
    {
        if (f && world == m_world && !world.isEmpty())
            return;
        f.reset();
        f = std::make_unique<Fixture>();
        Clock::set(QDateTime(QDate(2026, 7, 20), QTime(11, 0)));
        setUpWorld(*f);
        if (world.contains("invoice"))
            addDcsToInvoice(*f);
        m_world = world;
    }

    // The labour invoice in the main window (at 1024 x 700 unless given): DC O-2 of two
    // lines chosen, the charges typed, the remarks' Enter into line 1's rate.
    bool invoiceOfTwoLinesByKeys(std::unique_ptr<mdiKVT>& main, frmInvoiceL*& w, const QSize& size = QSize(1024, 700))
    {
        useWorld(QString());
        addDcsToInvoice(*f);
        test::grantAllRights(*f);
        registerAllScreens();
        main = test::activeMainWindow(size);
        if (!main)
            return false;
        w = qobject_cast<frmInvoiceL*>(test::openedByCommand(*main, QStringLiteral("mnuLabInv")));
        return w && test::playKeys(test::labourInvoiceKeys("{Space}", QString()));
    }

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        session().bookTypeINV = 2;
    }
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

    // A DC outwards whose lines the screen keeps closed: the click on a line refused,
    // then the grid reached by keys refused with the same message, nothing stored.
    void gridClosedToKeys_data();
    void gridClosedToKeys();
    // New by its key over a document whose boxes the screen locked (a DC inwards goods
    // went back against, a DC outwards whose invoice received money or that was just
    // saved, an invoice): the boxes open again and a new document typed by keys alone
    // is stored as shown.
    void newAfterLocked_data();
    void newAfterLocked();
    // An invoice of two lines typed by keys in the main window at a small office
    // screen's size: each line's amount is read as its discount is typed.
    void lineAmountsReadWhileTyped();
    // A double-click on a cell the working area's edge cuts opens that cell and takes
    // what is typed: the area holds still between the two clicks. (At 1024 x 700 the
    // line's figures all lie in sight; in a main window narrower still they cannot.)
    void doubleClickAtWorkingAreaEdge();
};

void TstKeyboard::enterMoves_data()
{
    test::moveColumns();
    const int Enter = Qt::Key_Return;
    const int Tab = Qt::Key_Tab;
    auto row = test::moveRow;
    // The customer's work order.
    row("order", "cmbCust", Enter, "txtPOno");
    row("order", "txtPOno", Enter, "dtpPODate");
    row("order", "dtpPODate", Enter, "dtpValidFrom");
    row("order", "dtpValidFrom", Enter, "dtpValidTo");
    row("order", "dtpValidTo", Enter, "txtRem");
    row("order", "txtPayTerm", Enter, "txtVal");
    row("order", "txtVal", Enter, "msflex[1,1]");
    row("order", "cmbCust", Tab, "txtPOno");
    row("order", "txtPOno", Tab, "dtpPODate");
    row("order", "txtPayTerm", Tab, "txtVal");
    row("order", "txtRem", Tab, "chkIsOpenPO");
    row("order", "cmbCostCntr", Tab, "txtPayTerm");
    row("order", "txtVal", Tab, "msflex");
    // The DC inwards.
    row("dcIn", "cmbCust", Enter, "cmbStore");
    row("dcIn", "cmbStore", Enter, "txtDCNo");
    row("dcIn", "txtDCNo", Enter, "dtpDCDate");
    row("dcIn", "dtpDCDate", Enter, "cmbPONo");
    row("dcIn", "dtpPODate", Enter, "txtTransport");
    row("dcIn", "txtTransport", Enter, "txtVehicleNo");
    row("dcIn", "txtVehicleNo", Enter, "txtTransFrom");
    row("dcIn", "txtTransFrom", Enter, "txtTransTo");
    row("dcIn", "txtTransTo", Enter, "txtRem");
    row("dcIn", "cmbCust", Tab, "cmbStore");
    row("dcIn", "cmbStore", Tab, "txtDCNo");
    row("dcIn", "txtDCNo", Tab, "dtpDCDate");
    row("dcIn", "txtTransport", Tab, "txtVehicleNo");
    row("dcIn", "txtTransTo", Tab, "txtRem");
    row("dcIn", "txtRem", Tab, "msflex");
    // The DC outwards.
    row("dcOut", "cmbCust", Enter, "cmbStore");
    row("dcOut", "cmbStore", Enter, "txtDCNo");
    row("dcOut", "txtDCNo", Enter, "dtpDCDate");
    row("dcOut", "dtpDCDate", Enter, "cmbPONo");
    row("dcOut", "cmbPONo", Enter, "cmbRefDCno");
    row("dcOut", "cmbRefDCno", Enter, "txtTransport");
    row("dcOut", "txtTransport", Enter, "txtVehicleNo");
    row("dcOut", "txtVehicleNo", Enter, "txtTransFrom");
    row("dcOut", "txtTransFrom", Enter, "txtTransTo");
    row("dcOut", "txtTransTo", Enter, "txtRem");
    row("dcOut", "cmbCust", Tab, "cmbStore");
    row("dcOut", "cmbStore", Tab, "txtDCNo");
    row("dcOut", "cmbPONo", Tab, "dtpPODate");
    row("dcOut", "cmbRefDCno", Tab, "dtpRefDcDate");
    row("dcOut", "txtTransport", Tab, "txtVehicleNo");
    row("dcOut", "txtTransTo", Tab, "txtRem");
    row("dcOut", "txtRem", Tab, "txtgirno");
    // The invoice: the number and date lead to the DCs, the DCs to the charges, the
    // charges down to the remarks, the remarks to the lines.
    row("invoice", "txtInvNo", Enter, "dtpInvDate");
    row("invoice", "dtpInvDate", Enter, "lstDcNo");
    row("invoice", "txtPackForwd", Enter, "txtPFRs");
    row("invoice", "txtPFRs", Enter, "txtVAT");
    row("invoice", "txtVAT", Enter, "txtServTax");
    row("invoice", "txtServTax", Enter, "txtCessOnServTax");
    row("invoice", "txtCessOnServTax", Enter, "txtHighCessOnServTax");
    row("invoice", "txtHighCessOnServTax", Enter, "txtOtherChrg");
    row("invoice", "txtOtherChrg", Enter, "txtPayTerm");
    row("invoice", "txtPayTerm", Enter, "txtTotVal");
    row("invoice", "txtTotVal", Enter, "txtInvRem");
    row("invoice", "cmbCust", Tab, "txtInvNo");
    row("invoice", "txtInvNo", Tab, "dtpInvDate");
    row("invoice", "lstDcNo", Tab, "txtPackForwd");
    row("invoice", "txtPackForwd", Tab, "txtPFRs");
    row("invoice", "txtPFRs", Tab, "txtVAT");
    row("invoice", "txtVAT", Tab, "txtServTax");
    row("invoice", "txtServTax", Tab, "txtCessOnServTax");
    row("invoice", "txtCessOnServTax", Tab, "txtHighCessOnServTax");
    row("invoice", "txtHighCessOnServTax", Tab, "txtOtherChrg");
    row("invoice", "txtOtherChrg", Tab, "txtPayTerm");
    row("invoice", "txtPayTerm", Tab, "txtTotVal");
    row("invoice", "txtTotVal", Tab, "txtInvRem");
    row("invoice", "txtInvRem", Tab, "msflex");
    row("invoice", "txtInvRem", Qt::Key_Backtab, "txtTotVal");
    // The invoice's lines (both DCs chosen): the rate and the discount edited, Down and
    // Up a line at a time, Enter from the discount to the next line's rate, and on
    // the last line's discount it stays.
    row("invoice lines", "msflex[1,5]", Qt::Key_Down, "msflex[2,5]");
    row("invoice lines", "msflex[2,6]", Qt::Key_Up, "msflex[1,6]");
    row("invoice lines", "msflex[3,5]", Qt::Key_Down, "msflex[3,5]");
    row("invoice lines", "msflex[1,5]", Qt::Key_Up, "msflex[1,5]");
    row("invoice lines", "msflex[1,6]", Enter, "msflex[2,5]");
    row("invoice lines", "msflex[3,6]", Enter, "msflex[3,6]");
    // The work order's lines (line 1 typed whole, line 2 begun by the due date's Enter):
    // Enter across the line, Down a line, Up from an empty last line removing it.
    row("order lines", "msflex[1,4]", Enter, "msflex[1,5]");
    row("order lines", "msflex[1,5]", Enter, "msflex[1,6]");
    row("order lines", "msflex[1,6]", Enter, "msflex[1,7]");
    row("order lines", "msflex[1,7]", Enter, "msflex[2,1]");
    row("order lines", "msflex[1,3]", Qt::Key_Down, "msflex[2,3]");
    row("order lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
    // The DC inwards' lines (line 1 typed whole, line 2 begun): Enter across a line and
    // from its remark to the next line's item IN, Down a line, Up from an empty last
    // line removing it.
    row("dcIn lines", "msflex[1,1]", Enter, "msflex[1,2]");
    row("dcIn lines", "msflex[1,3]", Enter, "msflex[1,4]");
    row("dcIn lines", "msflex[1,5]", Enter, "msflex[2,1]");
    row("dcIn lines", "msflex[1,2]", Qt::Key_Down, "msflex[2,2]");
    row("dcIn lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
    // The DC outwards' lines likewise.
    row("dcOut lines", "msflex[1,1]", Enter, "msflex[1,2]");
    row("dcOut lines", "msflex[1,3]", Enter, "msflex[1,4]");
    row("dcOut lines", "msflex[1,4]", Enter, "msflex[2,1]");
    row("dcOut lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
}

void TstKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    const bool lines = test::linesRow(screen);
    useWorld(screen == "invoice" ? "moves invoice" : "moves");
    std::unique_ptr<ScreenBase> w = opened(screen);
    if (!lines) {
        test::playMoveRow(*w);
        return;
    }
    // The invoice with both of Acme's DCs chosen; an order or a DC with line 1 typed
    // and line 2 begun; all by keys.
    static const QHash<QString, QString> prepare{
        {"invoice", "A{Tab}{Tab}{TabOut}{Space}{Ctrl+Down}{Ctrl+Space}"},
        {"order", "Acme Forge{Enter}WO-9{Enter}{Enter}{Enter}{Enter}Rush{Tab}{Tab}{Tab}{Tab}30 days{Enter}500{Enter}"
                  "P-100{Enter}{Enter}{Enter}50{Enter}10{Enter}{Enter}{Enter}"},
        {"dcIn", "Acme Forge{Enter}{Enter}C-77{Enter}{Enter}WO/1{Enter}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
                 "Plant{Enter}Ok{Enter}{Enter}S-200{Enter}10{Enter}P-100{Enter}25{Enter}first{Enter}"},
        {"dcOut", "Acme Forge{Enter}{Enter}{Enter}{Enter}WO/1{Enter}D-7{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
                  "Plant{Enter}Ok{Enter}{Enter}P-100{Enter}{Enter}20{Enter}none{Enter}"}};
    test::playMoveRowAfter(*w, prepare.value(screen));
}

void TstKeyboard::keyOnly_data()
{
    test::typedDocumentColumns();

    // The customer's work order: the header by Enter, the value's Enter into the
    // first line, a line typed through to its discount.
    QTest::newRow("labour work order")
        << "order"
        << test::labourOrderKeys("Acme Forge", "WO-9", "P-100")
        << QStringList{"cmbCust", "txtPOno", "dtpPODate", "dtpValidFrom", "dtpValidTo", "txtRem", "txtPayTerm", "txtVal"}
        << "SELECT c.CustName, p.PONo, p.PODateT, " + dmyToIso("p.ValidFrom") + ", " + dmyToIso("p.ValidTo")
               + ", p.Remark, p.payTerm, p.PurchVal FROM LabPO p JOIN Customer c ON c.CustId = p.CustId "
                 "WHERE p.POId = (SELECT MAX(POId) FROM LabPO)"
        << QList<int>{0, 1, 2, 3, 4, 5, 6}
        << "SELECT s.SlNo, i.ItemCode, i.ItemName, s.UOM, s.Qty, s.Rate, s.Discount FROM LabPOsub s JOIN Item i "
           "ON i.ItemId = s.ItemId WHERE s.POId = (SELECT MAX(POId) FROM LabPO) ORDER BY s.SlNo";
    QTest::newRow("labour DC inwards") << "dcIn" << dcInTyped();
    QTest::newRow("labour DC outwards") << "dcOut" << dcOutTyped("20");
    // DCs O-1 and O-2 chosen with Space, Ctrl+Down and Ctrl+Space.
    QTest::newRow("labour invoice")
        << "invoice"
        << invoiceTyped("{Space}{Ctrl+Down}{Ctrl+Space}", "12{Enter}5{Enter}8{Enter}{Enter}20{Enter}",
                        "TRIM(COALESCE(i.InvNo, '')) <> ''", QString());
}

void TstKeyboard::keyOnly()
{
    QFETCH(QString, screen);
    useWorld(QString());
    if (screen == "invoice")
        addDcsToInvoice(*f);
    std::unique_ptr<ScreenBase> w = opened(screen);
    test::typeSaveAndCompare(*f, *w);
}

void TstKeyboard::gridClosedToKeys_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash received against its invoice")
        << "paid" << int(frmDCOutgoing::ColQty)
        << "Modification not allowed with this DC, since some Cash Flow has been made in this Regard!!!";
    QTest::newRow("a customer with work orders, none chosen")
        << "customer" << int(frmDCOutgoing::ColCode) << "Select A Purchase Order from the List!!!";
    QTest::newRow("no customer") << "new" << int(frmDCOutgoing::ColCode) << "Please select a Customer Name ....!!!";
}

void TstKeyboard::gridClosedToKeys()
{
    QFETCH(QString, state);
    QFETCH(int, col);
    QFETCH(QString, message);
    useWorld(QString());
    addDcsToInvoice(*f);
    // DC O-2 invoiced, and a receipt of 6 against the invoice.
    f->exec("UPDATE DcOutgoingInv SET InvNo = 'L-1', TotVal = 10, Balance = 4 WHERE DcId = 2");
    frmDCOutgoing w;
    test::showLoaded(w);
    if (state == QLatin1String("paid")) {
        QCOMPARE(w.txtDCNo->text(), QString("O-2"));
        QCOMPARE(w.msflex->dataRowCount(), 2);
    } else {
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        QVERIFY(w.isNewState());
    }
    if (state == QLatin1String("customer")) {
        QVERIFY(test::focusNamed(w, QStringLiteral("cmbCust")));
        QVERIFY(test::playKeys(QStringLiteral("Acme Forge{Enter}")));
    }
    const QStringList tables{"DcOutgoingInv", "DcOutgoingSubInv", "DcIncomingsub", "LabPOsub"};
    const QString stored = test::tablesSnapshot(f->open(), tables);
    test::checkGridRefusedByKeys(f->messages, w.msflex, 1, col, message);
    QCOMPARE(test::tablesSnapshot(f->open(), tables), stored);
}

void TstKeyboard::newAfterLocked_data()
{
    test::lockedDocumentColumns();
    // DC D-7 has pins gone back against it: its customer, number, date and order are locked.
    QTest::newRow("labour DC inwards with returns")
        << "" << "" << "cmbCust,cmbPONo" << "txtRem" << "dcIn returned" << dcInTyped();
    // DC O-2's invoice has received money: its head is locked.
    QTest::newRow("labour DC outwards with cash received")
        << "" << "" << "cmbCust,cmbPONo,cmbRefDCno" << "txtRem" << "dcOut paid" << dcOutTyped("20");
    // A DC just saved keeps its customer, order, order date and customer's DC locked.
    QTest::newRow("labour DC outwards just saved")
        << "" << dcOutTyped("20").keys + "{Alt+S}" << "cmbCust,cmbPONo,dtpPODate,cmbRefDCno" << "txtRem" << "dcOut"
        << dcOutTyped("10");
    // Invoice LI-1 over DC O-1 is shown with its customer and DCs locked; the next is over O-2.
    QTest::newRow("labour invoice")
        << "" << "" << "cmbCust,lstDcNo" << "txtPayTerm" << "invoice"
        << invoiceTyped("{Space}", "12{Enter}5{Enter}8{Enter}", "i.DcId = 2", "s.DcId = 2");
}

void TstKeyboard::newAfterLocked()
{
    QFETCH(QString, screen);
    useWorld(QString());
    if (screen == "dcIn returned") {
        f->exec("UPDATE DcIncomingsub SET BalQty = 90 WHERE DcId = 7 AND ItemId = 1");
    } else if (screen == "dcOut paid") {
        addDcsToInvoice(*f);
        f->exec("UPDATE DcOutgoingInv SET InvNo = 'LI-1', TotVal = 500, Balance = 300 WHERE DcId = 2");
    } else if (screen == "invoice") {
        addDcsToInvoice(*f);
        QVERIFY(LabourInvoices(f->open()).save(test::invoiceOf(*f, {1}, "LI-1", {{1, "10"}})).ok());
    }
    std::unique_ptr<ScreenBase> w;
    if (screen.startsWith("dcIn"))
        w = std::make_unique<frmDCIncoming>();
    else if (screen.startsWith("dcOut"))
        w = std::make_unique<frmDCOutgoing>();
    else
        w = std::make_unique<frmInvoiceL>();
    test::showLoaded(*w);
    test::newOverLockedThenTypeAndSave(*f, *w);
}

void TstKeyboard::lineAmountsReadWhileTyped()
{
    std::unique_ptr<mdiKVT> main;
    frmInvoiceL* w = nullptr;
    QVERIFY(invoiceOfTwoLinesByKeys(main, w));
    FlexGrid* grid = w->msflex;
    QCOMPARE(grid->dataRowCount(), 2);
    QStringList faults;
    const std::pair<const char*, const char*> lines[] = {{"12", "5"}, {"8", "20"}};
    for (int line = 1; line <= 2; ++line) {
        QVERIFY(grid->isEditorVisible());
        QCOMPARE(grid->Row(), line);
        QCOMPARE(grid->Col(), int(frmInvoiceL::ColRate));
        QVERIFY(test::playKeys(QString::fromLatin1(lines[line - 1].first) + "{Enter}" + lines[line - 1].second));
        QCOMPARE(grid->Col(), int(frmInvoiceL::ColDisc));
        QApplication::processEvents();
        QApplication::processEvents();  // the working area follows the open cell
        QVERIFY(!grid->TextMatrix(line, frmInvoiceL::ColAmount).isEmpty());
        if (const QString fault = test::cellReadFault(grid, line, frmInvoiceL::ColAmount); !fault.isEmpty())
            faults << fault;
        test::pictureIfAsked(w, QStringLiteral("labour_invoice_line_%1").arg(line));
        QVERIFY(test::playKeys("{Enter}"));
    }
    f->messages.clear();  // what the screen said as it opened on no invoice
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstKeyboard::doubleClickAtWorkingAreaEdge()
{
    std::unique_ptr<mdiKVT> main;
    frmInvoiceL* w = nullptr;
    QVERIFY(invoiceOfTwoLinesByKeys(main, w, QSize(700, 700)));
    FlexGrid* grid = w->msflex;
    QCOMPARE(grid->dataRowCount(), 2);
    QApplication::processEvents();
    QWidget* area = main->mdiArea()->viewport();
    auto discInArea = [&] {
        const QRect cell = grid->cellRect(2, frmInvoiceL::ColDisc);
        return QRect(grid->table()->viewport()->mapTo(area, cell.topLeft()), cell.size());
    };
    // The clerk scrolls the working area back until line 2's discount stands cut by its
    // right edge.
    QScrollBar* bar = main->mdiArea()->horizontalScrollBar();
    bar->setValue(bar->value() + discInArea().right() - area->width() - discInArea().width() / 2);
    QApplication::processEvents();
    QVERIFY(discInArea().left() < area->width() && discInArea().right() >= area->width());

    // Two clicks at one place on the screen, the events of the first handled before the
    // second comes, well within a double-click's time.
    const QPoint at = area->mapTo(main.get(), (discInArea() & area->rect()).center());
    QWindow* window = main->windowHandle();
    const int t = QTest::lastMouseTimestamp + 1000;
    for (int click : {0, 1}) {
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            {}, t + 100 * click);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            {}, t + 100 * click + 20);
        QTest::qWait(60);
    }
    QTest::lastMouseTimestamp = t + 1000;
    QVERIFY(grid->isEditorVisible());
    QCOMPARE(grid->Row(), 2);
    QCOMPARE(grid->Col(), int(frmInvoiceL::ColDisc));
    QCOMPARE(grid->editor()->selectedText(), grid->editor()->text());
    // The clerk looks at what he clicked: nothing moves under the pointer meanwhile.
    const QRect seen = discInArea();
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    QCOMPARE(discInArea(), seen);
    // His first key brings the whole cell into sight before it lands in it.
    bool wholeWhenTyped = false;
    struct KeySeen : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                seen();
            return false;
        }
    } watch;
    watch.seen = [&] { wholeWhenTyped = area->rect().contains(discInArea()); };
    grid->editor()->installEventFilter(&watch);
    QTest::keyClicks(grid->editor(), QStringLiteral("7"));
    grid->editor()->removeEventFilter(&watch);
    QVERIFY(wholeWhenTyped);
    QCOMPARE(grid->TextMatrix(2, frmInvoiceL::ColDisc), QString("7"));
    f->messages.clear();  // what the screen said as it opened on no invoice
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
