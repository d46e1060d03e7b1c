// The purchase screens worked from the keyboard alone: where Enter and Tab move the
// focus on every screen, as a table; and one document of each kind typed from the
// screen's first focus with keys only, saved, and its stored rows compared field by
// field with what the screen showed before Save.
#include "typedkeys.h"
#include "grndata.h"
#include "invoicedata.h"
#include "keyboardmoves.h"
#include "screendriving.h"
#include "screenfixture.h"
#include "notesource.h"
#include "stockscreens.h"
#include "tablesnapshot.h"
#include "testsupport.h"

#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "purchase/screens/frmenquiry.h"
#include "purchase/screens/frminvoicepurch.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "purchase/screens/frmpurchasepo.h"
#include "purchase/screens/frmpurchstorecrnote.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

using namespace velto;
using namespace velto::test;

namespace {

// The purchase world: masters, order 1 of Steel Mart, and for the credit note and the
// invoice the GRNs they work on (GRN 1 uncredited for the note; GRNs 1 and 2 credited
// for the invoice).
std::unique_ptr<Fixture> worldFor(const QString& screen)
{
    return screenFixture<Fixture>([&](Fixture& f) {
        if (screen.startsWith(QLatin1String("invoice"))) {
            addInvoiceWorld(f);
            return;
        }
        addGrnWorld(f);
        if (screen.startsWith(QLatin1String("scn")))
            QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "5"), grnLine(2, "T-2", "4")})).ok());
    });
}

template <class S>
std::unique_ptr<QWidget> shown()
{
    auto w = std::make_unique<S>();
    w->resize(1024, 700);
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get()) || !w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    return w;
}

// The screen of a row ("scn/grn": the credit note with GRN 1 loaded), opened on a
// new document, with what the row starts from done by keys.
std::unique_ptr<QWidget> openScreen(const QString& screen)
{
    const QString kind = screen.section(QLatin1Char('/'), 0, 0);
    const QString state = screen.section(QLatin1Char('/'), 1);
    std::unique_ptr<QWidget> w;
    if (kind == QLatin1String("po"))
        w = shown<frmPurchasePO>();
    else if (kind == QLatin1String("grn"))
        w = shown<frmPurchaseGRN>();
    else if (kind == QLatin1String("scn"))
        w = shown<frmPurchStoreCrNote>();
    else if (kind == QLatin1String("invoice"))
        w = shown<frmInvoicePurch>();
    else if (kind == QLatin1String("enquiry"))
        w = shown<frmEnquiry>();
    if (!w)
        return w;
    if (state == QLatin1String("grn")) {  // the credit note's GRN 1 loaded
        focusNamed(*w, QStringLiteral("cmbPurchGRNId"));
        playKeys(QStringLiteral("1|{Enter}"));
    } else if (state == QLatin1String("grns")) {  // the invoice's DC-77 chosen
        focusNamed(*w, QStringLiteral("cmbVendor"));
        playKeys(QStringLiteral("Steel Mart|{Enter}|{Tab}"));
        focusNamed(*w, QStringLiteral("lstDcNo"));
        playKeys(QStringLiteral("{End}|{Space}"));
    } else if (state == QLatin1String("order")) {  // the GRN's vendor, store and order chosen
        focusNamed(*w, QStringLiteral("cmbVendor"));
        playKeys(QStringLiteral("Steel Mart|{Enter}|{Enter}|DC-9|{Enter}|{Enter}|1|{Enter}"));
    }
    return w;
}

// The focus given to the row's box, or the grid's cell opened as a click opens it.
bool reach(QWidget& w, const QString& from)
{
    if (!from.contains(QLatin1Char('[')))
        return focusNamed(w, from);
    const QString name = from.section(QLatin1Char('['), 0, 0);
    const QStringList rc = from.section(QLatin1Char('['), 1).chopped(1).split(QLatin1Char(','));
    auto* grid = w.findChild<FlexGrid*>(name);
    if (!grid) {
        QTest::qFail(qPrintable(QStringLiteral("no grid %1").arg(name)), __FILE__, __LINE__);
        return false;
    }
    w.activateWindow();
    QWidget* port = grid->table()->viewport();
    const QRect cell = grid->hasDataRows() ? grid->cellRect(rc[0].toInt(), rc[1].toInt()) : QRect(QPoint(2, 2), QSize(6, 6));
    QTest::mouseClick(port, Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class TestPurchaseKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void initTestCase() { registerAllScreens(); }  // F12's order number change
    void cleanup() { f.reset(); }

    void enterMoves_data();
    void enterMoves();
    void grnsChosenByKeys_data();
    void grnsChosenByKeys();
    void keyOnly_data();
    void keyOnly();
    void orderNumberChangedByKeys();
    void gridClosedToKeys_data();
    void gridClosedToKeys();
    // New by its key over a document whose boxes the screen locked (a paid GRN, an
    // invoiced GRN whose grid refused a click, a store credit note, an invoice): the
    // boxes open again and a new document typed by keys alone is stored as shown.
    void newAfterLocked_data();
    void newAfterLocked();
    // New over an order whose value box a click on its lines opened shows no figure of
    // that order, nor its grid scrolled sideways; picking the vendor brings none back.
    void newAfterOrderShowsNothingOfIt();
    void savedDocumentTakesKeys_data();
    void savedDocumentTakesKeys();
};

void TestPurchaseKeyboard::enterMoves_data()
{
    scriptMoveColumns();
    auto row = scriptMoveRow;
    // Purchase order: the header in the order a vendor's quotation is read off.
    row("po", "cmbVendor", "Steel Mart", "{Enter}", "txtPOno");
    row("po", "txtPOno", "", "{Enter}", "dtpPODate");
    row("po", "dtpPODate", "", "{Enter}", "txtRefQuoteNo");
    row("po", "txtRefQuoteNo", "", "{Enter}", "dtpRefQuoteDate");
    row("po", "dtpRefQuoteDate", "", "{Enter}", "txtPRNO");
    row("po", "txtPRNO", "", "{Enter}", "dtpPRDate");
    row("po", "dtpPRDate", "", "{Enter}", "dtpValidFrom");
    row("po", "dtpValidFrom", "", "{Enter}", "dtpValidTo");
    row("po", "dtpValidTo", "", "{Enter}", "txtRem");
    row("po", "cmbKindAttn", "", "{Enter}", "cmbCostCntr");
    row("po", "cmbCostCntr", "", "{Enter}", "txtRem");
    row("po", "txtRem", "Urgent|{Enter}", "{Enter}", "txtVal");
    row("po", "txtRem", "Urgent", "{Tab}", "txtVal");
    row("po", "txtVal", "", "{Enter}", "msflex[1,1]");
    row("po", "cmbVendor", "", "{Tab}", "cmbKindAttn");
    row("po", "cmbKindAttn", "", "{Tab}", "txtPOno");
    row("po", "dtpValidTo", "{Tab}|{Tab}", "{Tab}", "chkIsOpenPO");  // a date takes a Tab for each part
    row("po", "chkReTrkRej", "", "{Tab}", "cmbCostCntr");
    row("po", "cmbCostCntr", "", "{Tab}", "txtRem");
    row("po", "txtVal", "", "{Tab}", "msflex");
    row("po", "cmbCurrName", "", "{Tab}", "rtbTerms");
    row("po", "msflex[1,1]", "RM-1", "{Enter}", "msflex[1,2]");
    row("po", "msflex[1,1]", "RM-1|{Enter}", "{Enter}", "msflex[1,3]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}", "{Enter}", "msflex[1,4]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5", "{Enter}", "msflex[1,5]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5|{Enter}", "{Enter}", "msflex[1,6]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5|{Enter}|{Enter}", "{Enter}", "msflex[1,7]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5|{Enter}|{Enter}|{Enter}", "{Enter}", "msflex[2,1]");

    // The order's grid keys: Down on a complete last line adds one, Up on an empty
    // last line takes it away, Right at the end of a cell and Left at its start move
    // across, Left from Item Code to the Due Date of the line above.
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5|{Enter}|80", "{Down}", "msflex[2,5]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5|{Enter}|80|{Enter}|{Enter}|{Enter}", "{Up}", "msflex[1,1]");
    row("po", "msflex[1,1]", "RM-1|{End}", "{Right}", "msflex[1,2]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Home}", "{Left}", "msflex[1,1]");
    row("po", "msflex[1,1]", "RM-1|{Enter}|{Enter}|{Enter}|5|{Enter}|80|{Enter}|{Enter}|{Enter}|T-2|{Home}", "{Left}", "msflex[1,7]");

    // Goods received note.
    row("grn", "cmbVendor", "Steel Mart", "{Enter}", "cmbStore");
    row("grn", "cmbStore", "", "{Enter}", "txtDCNo");
    row("grn", "txtDCNo", "DC-9", "{Enter}", "dtpDCDate");
    row("grn", "txtTransport", "", "{Enter}", "txtVehicleNo");
    row("grn", "txtVehicleNo", "", "{Enter}", "txtTransFrom");
    row("grn", "txtTransFrom", "", "{Enter}", "txtTransTo");
    row("grn", "txtTransTo", "", "{Enter}", "cmbGRNType");
    row("grn", "cmbGRNType", "", "{Enter}", "txtRem");
    row("grn", "cmbGRNType", "", "{Tab}", "cmbCostCntr");
    row("grn", "cmbCostCntr", "", "{Tab}", "txtRem");
    row("grn", "txtRem", "", "{Tab}", "msflex");
    row("grn/order", "txtRem", "", "{Enter}", "msflex[1,1]");
    row("grn/order", "msflex[1,1]", "RM-1", "{Enter}", "msflex[1,2]");
    row("grn/order", "msflex[1,1]", "RM-1|{Enter}", "{Enter}", "msflex[1,3]");
    row("grn/order", "msflex[1,1]", "RM-1|{Enter}|{Enter}|5", "{Enter}", "msflex[1,4]");
    row("grn/order", "msflex[1,1]", "RM-1|{Enter}|{Enter}|5|{Enter}|5", "{Enter}", "msflex[2,1]");

    // Store credit note: date, destination store, prepared-by, remarks, the lines.
    row("scn", "dtpSCNPurchDate", "", "{Enter}", "cmbDestStore");
    row("scn", "cmbDestStore", "", "{Enter}", "txtPrepared");
    row("scn", "txtPrepared", "Ravi", "{Enter}", "txtRemAny");
    row("scn", "cmbPurchGRNId", "", "{Tab}", "cmbCostCntr");
    row("scn", "cmbCostCntr", "", "{Tab}", "dtpSCNPurchDate");
    row("scn", "cmbDestStore", "", "{Tab}", "txtPrepared");
    row("scn", "txtPrepared", "", "{Tab}", "txtRemAny");
    row("scn", "txtRemAny", "", "{Tab}", "msflex");
    row("scn/grn", "txtRemAny", "", "{Enter}", "msflex[1,5]");
    row("scn/grn", "msflex[1,5]", "5", "{Enter}", "msflex[1,6]");
    row("scn/grn", "msflex[1,6]", "1", "{Enter}", "msflex[1,7]");
    row("scn/grn", "msflex[1,7]", "ok", "{Enter}", "msflex[2,5]");
    row("scn/grn", "msflex[1,5]", "", "{Down}", "msflex[2,5]");
    row("scn/grn", "msflex[2,5]", "", "{Up}", "msflex[1,5]");
    row("scn/grn", "msflex[1,8]", "{End}", "{Right}", "msflex[2,5]");
    row("scn/grn", "msflex[2,5]", "{Home}", "{Left}", "msflex[1,8]");

    // Supplier's invoice.
    row("invoice", "txtInvNo", "SM/9", "{Enter}", "dtpInvDate");
    row("invoice", "cmbAltVendor", "", "{Tab}", "txtInvNo");
    row("invoice/grns", "lstDcNo", "", "{Tab}", "txtPackForwd");
    row("invoice/grns", "txtOtherChrg", "", "{Tab}", "optVAT");
    row("invoice/grns", "cmbCurrName", "", "{Tab}", "txtPayTerm");
    row("invoice/grns", "txtPayTerm", "", "{Tab}", "txtTotVal");
    row("invoice/grns", "txtTotVal", "", "{Tab}", "txtInvRem");
    row("invoice/grns", "dtpInvDate", "", "{Enter}", "lstDcNo");
    row("invoice/grns", "txtPackForwd", "", "{Enter}", "txtInsurance");
    row("invoice/grns", "txtInsurance", "", "{Enter}", "txtOtherChrg");
    row("invoice/grns", "txtOtherChrg", "", "{Enter}", "txtPayTerm");
    row("invoice/grns", "txtPayTerm", "", "{Enter}", "txtTotVal");
    row("invoice/grns", "txtTotVal", "", "{Enter}", "txtInvRem");
    row("invoice/grns", "txtInvRem", "Checked|{Enter}", "{Enter}", "msflex[1,5]");
    row("invoice/grns", "txtInvRem", "Checked", "{Tab}", "msflex");
    row("invoice/grns", "msflex[1,5]", "80", "{Enter}", "msflex[1,6]");
    row("invoice/grns", "msflex[1,10]", "5", "{Enter}", "msflex[2,5]");
    row("invoice/grns", "msflex[1,5]", "", "{Down}", "msflex[2,5]");
    row("invoice/grns", "msflex[2,6]", "", "{Up}", "msflex[1,6]");
    row("invoice/grns", "msflex[2,5]", "{Home}", "{Left}", "msflex[1,10]");
    row("invoice/grns", "msflex[1,10]", "{End}", "{Right}", "msflex[2,5]");

    // Enquiry.
    // The vendor list is picked by its first letters (a blank would open the list).
    row("enquiry", "cmbCust", "Steel", "{Enter}", "txtQuoteNo");
    row("enquiry", "txtQuoteNo", "", "{Enter}", "dtpQuoteDate");
    row("enquiry", "dtpQuoteDate", "", "{Enter}", "txtRefEnqNo");
    row("enquiry", "txtRefEnqNo", "", "{Enter}", "dtpRefEnqDate");
    row("enquiry", "dtpRefEnqDate", "", "{Enter}", "txtRem");
    row("enquiry", "txtTotVal", "", "{Enter}", "txtRem");
    row("enquiry", "txtRem", "", "{Enter}", "msflex[1,1]");
    row("enquiry", "rtbTerms", "Kindly quote", "{Tab}", "txtTotVal");
    row("enquiry", "txtRem", "", "{Tab}", "chkTestCert");
}

void TestPurchaseKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, to);
    f = worldFor(screen);
    std::unique_ptr<QWidget> w = openScreen(screen);
    QVERIFY(w);
    QVERIFY(reach(*w, from));
    QVERIFY(playKeys(typed));
    if (!from.contains(QLatin1Char('['))) {
        checkScriptMove(*w, from, key, to);
        return;
    }
    QVERIFY(playKeys(key));
    QCOMPARE(focusedName(), to);
}

// The supplier's invoice draws the GRNs chosen in its list by keys as a click draws
// them: one by the arrows or Space, several by Shift+arrows or Ctrl+Space, and none
// once Ctrl+Space takes the last one back.
void TestPurchaseKeyboard::grnsChosenByKeys_data()
{
    QTest::addColumn<QString>("keys");  // in the GRN list (DC-78, DC-77), reached by Tab
    QTest::addColumn<QString>("drawn");  // the DC of each line of the grid
    QTest::newRow("Space") << "{Space}" << "DC-78";
    QTest::newRow("Down") << "{Down}" << "DC-77,DC-77";
    QTest::newRow("Shift+Down") << "{Space}|{Shift+Down}" << "DC-78,DC-77,DC-77";
    QTest::newRow("Ctrl+Space") << "{Space}|{Ctrl+Down}|{Ctrl+Space}" << "DC-78,DC-77,DC-77";
    QTest::newRow("Ctrl+Space back") << "{Space}|{Ctrl+Space}" << "";
}

void TestPurchaseKeyboard::grnsChosenByKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, drawn);
    f = worldFor(QStringLiteral("invoice"));
    std::unique_ptr<QWidget> w = openScreen(QStringLiteral("invoice"));
    QVERIFY(focusNamed(*w, QStringLiteral("cmbVendor")));
    QVERIFY(playKeys(QStringLiteral("Steel Mart|{Enter}")));
    QVERIFY(focusNamed(*w, QStringLiteral("lstDcNo")));
    QVERIFY(playKeys(keys));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QStringList dcs;
    for (int r = grid->firstDataRow(); r <= grid->lastRow() && grid->hasDataRows(); ++r)
        dcs << grid->TextMatrix(r, frmInvoicePurch::ColDcNo);
    QCOMPARE(dcs.join(QLatin1Char(',')), drawn);
}

// ---- documents typed by keys alone ----------------------------------------------------------

namespace {

QString cell(QWidget& w, int row, int col) { return w.findChild<FlexGrid*>(QStringLiteral("msflex"))->TextMatrix(row, col).trimmed(); }
QString text(QWidget& w, const char* name)
{
    QWidget* c = w.findChild<QWidget*>(QLatin1String(name));
    if (auto* b = qobject_cast<QComboBox*>(c))
        return b->currentText().trimmed();
    if (auto* b = qobject_cast<QLineEdit*>(c))
        return b->text().trimmed();
    if (auto* b = qobject_cast<QDateTimeEdit*>(c))
        return b->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (auto* b = qobject_cast<QPlainTextEdit*>(c))
        return b->toPlainText().trimmed();
    if (auto* b = qobject_cast<QTextEdit*>(c))
        return b->toPlainText().trimmed();
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}
QString number(const QVariant& v) { return Decimal::fromVariant(v).toString(2); }
QString shownNumber(const QString& s) { return parseNumber(s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed()).toString(2); }
QString dmy(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The fields of a query's first row, a line each, and the rows of a query, a line
// each with its fields joined by '|': numbers (the columns in `numeric`) to two
// places, dates (those in `dates`) as dd/MM/yyyy, texts trimmed.
QString field(const QSqlQuery& q, int i, const QList<int>& numeric, const QList<int>& dates)
{
    if (numeric.contains(i))
        return number(q.value(i));
    if (dates.contains(i))
        return dmy(q.value(i));
    return q.value(i).toString().trimmed();
}
QStringList rows(Fixture& f, const QString& sql, const QList<int>& numeric = {}, const QList<int>& dates = {})
{
    QSqlQuery q(f.open());
    QStringList out;
    if (!q.exec(sql))
        return {QStringLiteral("<query failed: %1>").arg(sql)};
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.record().count(); ++i)
            l << field(q, i, numeric, dates);
        out << l.join(QLatin1Char('|'));
    }
    return out;
}
QStringList fields(Fixture& f, const QString& sql, const QList<int>& numeric = {}, const QList<int>& dates = {})
{
    const QStringList r = rows(f, sql, numeric, dates);
    return r.isEmpty() ? QStringList{QStringLiteral("<no row: %1>").arg(sql)} : r.first().split(QLatin1Char('|'));
}

// What each kind's screen shows before Save, and what its stored rows hold, in the
// same lines: header fields first, then a line per grid line.
struct Kind {
    std::function<QStringList(QWidget&)> shown;
    std::function<QStringList(Fixture&)> stored;
};

QStringList gridLines(QWidget& w, const QList<int>& cols, const QList<int>& numeric)
{
    auto* grid = w.findChild<FlexGrid*>(QStringLiteral("msflex"));
    QStringList out;
    for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r) {
        if (grid->TextMatrix(r, cols.first()).trimmed().isEmpty())
            continue;
        QStringList cells;
        for (int c : cols)
            cells << (numeric.contains(c) ? shownNumber(grid->TextMatrix(r, c)) : grid->TextMatrix(r, c).trimmed());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

Kind kindOf(const QString& name)
{
    using PO = frmPurchasePO;
    using GRN = frmPurchaseGRN;
    using SCN = frmPurchStoreCrNote;
    using INV = frmInvoicePurch;
    if (name == QLatin1String("purchase order"))
        return {[](QWidget& w) {
                    return QStringList{text(w, "cmbVendor"),     text(w, "txtPOno"), text(w, "dtpPODate"),
                                       text(w, "txtRefQuoteNo"), text(w, "txtRem"),  text(w, "cmbCurrName"),
                                       shownNumber(text(w, "txtVal"))}
                           + gridLines(w, {PO::ColCode, PO::ColUnit, PO::ColQty, PO::ColRate, PO::ColDisc},
                                       {PO::ColQty, PO::ColRate, PO::ColDisc});
                },
                [](Fixture& f) {
                    return fields(f, "SELECT v.VendorName, p.PONo, p.PODateT, p.RefQuoteNo, p.Remark, c.CurrName, p.PurchVal FROM PurchPO p "
                                     "JOIN Vendor v ON v.VendorCode = p.VendorCode LEFT JOIN CurrencyType c ON c.CurrId = p.CurrId "
                                     "ORDER BY p.POId DESC",
                                  {6}, {2})
                           + rows(f, "SELECT i.ItemCode, s.UOM, s.Qty, s.Rate, s.Discount FROM PurchPOsub s JOIN Item i "
                                     "ON i.ItemId = s.ItemId WHERE s.POId = (SELECT MAX(POId) FROM PurchPO) ORDER BY s.SlNo",
                                  {2, 3, 4});
                }};
    if (name == QLatin1String("GRN"))
        return {[](QWidget& w) {
                    return QStringList{text(w, "cmbVendor"),    text(w, "cmbStore"),     text(w, "txtDCNo"),
                                       text(w, "cmbPONo"),      text(w, "txtTransport"), text(w, "txtVehicleNo"),
                                       text(w, "txtTransFrom"), text(w, "txtTransTo"),   text(w, "cmbGRNType"),
                                       text(w, "txtRem")}
                           + gridLines(w, {GRN::ColCode, GRN::ColName, GRN::ColDn, GRN::ColRecd}, {GRN::ColDn, GRN::ColRecd});
                },
                [](Fixture& f) {
                    return fields(f, "SELECT v.VendorName, s.StoreName, p.DcNo, p.PONo, p.Transport, p.VehicleNo, p.transfrom, p.transto, p.GRNType, "
                                     "p.Remark FROM Purchase p "
                                     "JOIN Vendor v ON v.VendorCode = p.VendorCode JOIN Stores s ON s.StoreId = p.tmpStoreId "
                                     "ORDER BY p.PurchId DESC")
                           + rows(f, "SELECT i.ItemCode, i.ItemName, s.DNQty, s.Qty FROM PurchaseSub s JOIN Item i ON i.ItemId = s.ItemId "
                                     "WHERE s.PurchId = (SELECT MAX(PurchId) FROM Purchase) ORDER BY s.SlNo",
                                  {2, 3});
                }};
    if (name == QLatin1String("store credit note"))
        return {[](QWidget& w) {
                    return QStringList{text(w, "cmbPurchGRNId"), text(w, "txtId"), text(w, "dtpSCNPurchDate"), text(w, "cmbDestStore"),
                                       text(w, "txtPrepared"), text(w, "txtRemAny")}
                           + gridLines(w, {SCN::ColCode, SCN::ColAccp, SCN::ColRej, SCN::ColRem, SCN::ColToStock},
                                       {SCN::ColAccp, SCN::ColRej, SCN::ColToStock});
                },
                [](Fixture& f) {
                    // The latest note.
                    return fields(f, "SELECT p.PurchId, p.SCNPurchId, p.SCNPurchDate, s.StoreName, p.PrepBy, p.RemAny FROM Purchase p "
                                     "LEFT JOIN Stores s ON s.StoreId = p.StoreId WHERE p.SCNPurchId <> 0 ORDER BY p.SCNPurchId DESC",
                                  {}, {2})
                           + rows(f, "SELECT i.ItemCode, s.AccpQty, s.RejQty, s.RejRowRem, s.QtyConv FROM PurchaseSub s "
                                     "JOIN Item i ON i.ItemId = s.ItemId JOIN Purchase p ON p.PurchId = s.PurchId "
                                     "WHERE p.SCNPurchId = (SELECT MAX(SCNPurchId) FROM Purchase) ORDER BY s.SlNo",
                                  {1, 2, 4});
                }};
    if (name == QLatin1String("supplier's invoice"))
        return {[](QWidget& w) {
                    return QStringList{text(w, "cmbVendor"), text(w, "txtInvNo"), text(w, "dtpInvDate"), shownNumber(text(w, "txtPackForwd")),
                                       shownNumber(text(w, "txtInsurance")), shownNumber(text(w, "txtOtherChrg")),
                                       text(w, "txtPayTerm"), shownNumber(text(w, "txtTotVal"))}
                           + gridLines(w, {INV::ColDcNo, INV::ColParticulars, INV::ColQty, INV::ColRate, INV::ColDisc, INV::ColTax},
                                       {INV::ColQty, INV::ColRate, INV::ColDisc, INV::ColTax});
                },
                [](Fixture& f) {
                    // The invoice of the last GRN invoiced.
                    const QString invoiced = "(SELECT InvNo FROM Purchase WHERE PurchId = (SELECT MAX(PurchId) FROM Purchase "
                                             "WHERE InvNo IS NOT NULL))";
                    return fields(f, "SELECT v.VendorName, p.InvNo, p.InvDateT, p.PackForwd, p.Insurance, p.AnyOtherChrg, p.PayTerm, "
                                     "p.TotVal FROM Purchase p JOIN Vendor v ON v.VendorCode = p.VendorCode WHERE p.InvNo = " + invoiced
                                     + " ORDER BY p.PurchId",
                                  {3, 4, 5, 7}, {2})
                           + rows(f, "SELECT p.DcNo, TRIM(i.ItemCode) || ' ' || TRIM(i.ItemName), s.AccpQty, s.Rate, s.Discount, s.Taxes FROM PurchaseSub s "
                                     "JOIN Purchase p ON p.PurchId = s.PurchId JOIN Item i ON i.ItemId = s.ItemId "
                                     "WHERE p.InvNo = " + invoiced + " AND s.AccpQty > 0 ORDER BY p.DcNo DESC, s.SlNo",
                                  {2, 3, 4, 5});
                }};
    // the enquiry
    return {[](QWidget& w) {
                return QStringList{text(w, "cmbCust"), text(w, "txtQuoteNo"), text(w, "dtpQuoteDate"), text(w, "txtRem"),
                                   shownNumber(text(w, "txtTotVal"))}
                       + gridLines(w, {1, 3, 4, 5}, {4, 5});
            },
            [](Fixture& f) {
                return fields(f, "SELECT v.VendorName, e.EnqNo, e.EnqDate, e.Remark, e.TotVal FROM Enquiry e "
                                 "JOIN Vendor v ON v.VendorCode = e.VendorCode",
                              {4}, {2})
                       + rows(f, "SELECT i.ItemCode, s.UOM, s.MOQ, s.Rate FROM EnquirySub s JOIN Item i ON i.ItemId = s.ItemId "
                                 "ORDER BY s.SlNo",
                              {2, 3});
            }};
}

// The documents typed by keys alone from where the screen puts the focus, for the table
// of new documents and the table of new ones after a locked one.

// The order: the vendor's quotation read off the header, the currency chosen past the
// grid, two lines.
const QString OrderKeys = purchaseOrderKeys(QStringLiteral("Steel Mart"), QStringLiteral("RM-1"), QStringLiteral("T-2"));

// The GRN against order 1: the header by Enter, a line of `qty` RM-1 noted and received,
// typed with `key` from box to box.
QString grnKeys(const QString& qty, const QString& key = QStringLiteral("{Enter}"))
{
    return purchaseGrnKeys(QStringLiteral("Steel Mart"), QStringLiteral("1"), QStringLiteral("RM-1"), qty, key);
}

// The credit note of GRN 1.
const QString CreditNoteOfGrn1 = purchaseCreditNoteKeys(QStringLiteral("1"));

// Invoice SM/9: the GRNs chosen in the list by `choose`, the charges, and a line at
// each rate of `rates`, its tax typed.
QString invoiceKeys(const QString& choose, const QStringList& rates)
{
    return supplierInvoiceKeys(QStringLiteral("Steel Mart"), choose, rates);
}

} // namespace

void TestPurchaseKeyboard::keyOnly_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("keys");  // from the screen's first focus up to Save
    QTest::addColumn<QString>("save");  // the key that saves
    QTest::newRow("purchase order") << "po" << "{Alt+N}|" + OrderKeys << "{Alt+S}";
    QTest::newRow("GRN") << "grn" << grnKeys("5") << "{Alt+S}";
    // The same with the line typed by Tab: Tab from the code brings its name, as Enter does.
    QTest::newRow("GRN by Tab") << "grn" << grnKeys("5", "{Tab}") << "{Alt+S}";
    QTest::newRow("store credit note") << "scn" << CreditNoteOfGrn1 << "{Alt+S}";
    // Both GRNs chosen from the list by keys: Space on the first, Ctrl+Down and
    // Ctrl+Space for the second.
    QTest::newRow("supplier's invoice") << "invoice" << invoiceKeys("{Space}|{Ctrl+Down}|{Ctrl+Space}", {"82", "81", "245"})
                                        << "{Alt+S}";
    QTest::newRow("enquiry") << "enquiry"
                             << "Steel|{Enter}|{Enter}|{Enter}|R-3|{Enter}|{Enter}|Soon|{Enter}|RM-1|{Enter}|20|{Enter}|75|{Enter}"
                             << "{Alt+S}";
}

void TestPurchaseKeyboard::keyOnly()
{
    QFETCH(QString, screen);
    QFETCH(QString, keys);
    QFETCH(QString, save);
    f = worldFor(screen);
    std::unique_ptr<QWidget> w = openScreen(screen);
    QVERIFY(w);
    f->messages.clear();
    QVERIFY(playKeys(keys));
    // The document as typed, with the focus where the last key left it, for a look.
    QVERIFY(savedPicture(w.get(), QStringLiteral("keys-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'))));
    // What the screen shows when the clerk is asked to confirm the save is what must be stored.
    const Kind kind = kindOf(QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(" by "), 0, 0));
    QStringList before;
    {
        WhileAsking asking(f->messages, [&] { before = kind.shown(*w); });
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
        QVERIFY(playKeys(save));
        QVERIFY2(asking.acted(), qPrintable(QStringLiteral("no question before the save; last message: ") + f->messages.lastText()));
    }
    if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
        qInfo() << before;
    QCOMPARE(kind.stored(*f), before);
}

// The order's number changed from the order screen by keys: F12 opens the change, the
// new number typed and Alt+M, the question answered; the order and its GRN carry what
// the change showed, and so does the order screen.
void TestPurchaseKeyboard::orderNumberChangedByKeys()
{
    f = worldFor(QStringLiteral("scn"));  // order 1 with GRN 1 drawn from it
    std::unique_ptr<QWidget> w = openScreen(QStringLiteral("po"));
    QVERIFY(focusNamed(*w, QStringLiteral("txtGO")));
    QStringList shown;
    bool typed = false;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activeModalWidget();
        // The keys go where the popup put the focus once it is up.
        if (!popup || !QTest::qWaitFor([popup] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == popup; }))
            return;
        WhileAsking asking(f->messages, [&] {
            shown = {popup->findChild<QLineEdit*>(QStringLiteral("txtPOChange"))->text().trimmed(),
                     popup->findChild<QDateTimeEdit*>(QStringLiteral("dtpPoDateChange"))->date().toString(QStringLiteral("dd/MM/yyyy"))};
        });
        f->messages.answer(MsgAnswer::Yes);
        typed = playKeys(QStringLiteral("PO-101|{Alt+M}|{Alt+C}"));
    });
    QVERIFY(playKeys(QStringLiteral("{F12}")));
    QVERIFY2(typed && !shown.isEmpty(), qPrintable(f->messages.lastText()));
    QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified..."));
    QCOMPARE(fields(*f, "SELECT PONo, PODateT FROM PurchPO WHERE POId = 1", {}, {1}), shown);
    QCOMPARE(fields(*f, "SELECT PONo, PODateT FROM Purchase WHERE PurchId = 1", {}, {1}), shown);
    QCOMPARE(QStringList({text(*w, "txtPOno"), text(*w, "dtpPODate")}), shown);
}

// The GRN and the store credit note whose lines the screen keeps closed: the click on a
// line refused, then the grid reached by keys refused with the same message, and
// nothing stored.
void TestPurchaseKeyboard::gridClosedToKeys_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("message");
    QTest::newRow("GRN, no vendor") << "grn" << "new" << int(frmPurchaseGRN::ColCode) << "Please select a Vendor Name ....!!!";
    QTest::newRow("GRN, a vendor with orders, none chosen")
        << "grn" << "vendor" << int(frmPurchaseGRN::ColCode) << "Select A Purchase Order from the List!!!";
    QTest::newRow("GRN, invoiced") << "grn" << "invoiced" << int(frmPurchaseGRN::ColRecd)
                                   << "Modification not allowed with this GRN, since Invoice is made against this GRN!!!";
    QTest::newRow("store credit note, no GRN")
        << "scn" << "new" << int(frmPurchStoreCrNote::ColAccp) << "Select the Purchase - GRN No. from the list !!!";
    QTest::newRow("store credit note, its stock issued since")
        << "scn" << "issued" << int(frmPurchStoreCrNote::ColAccp)
        << "Modification / Deletion  is not Allowed, Since Some material has been issued  from this Store Credit Note";
}

void TestPurchaseKeyboard::gridClosedToKeys()
{
    QFETCH(QString, screen);
    QFETCH(QString, state);
    QFETCH(int, col);
    QFETCH(QString, message);
    f = screenFixture<Fixture>([](Fixture& x) { addGrnWorld(x); });
    if (state != QLatin1String("new"))
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5"), grnLine(2, "T-2", "4")})).ok());
    if (state == QLatin1String("invoiced"))
        f->exec("UPDATE Purchase SET InvNo = 'V-1'");
    if (state == QLatin1String("issued")) {
        // Credited into the main store, and 3 of its RM-1 issued from there since.
        QVERIFY(saveScn(f->open(), asShown(f->open(), ScnData{1, QDateTime(QDate(2026, 6, 21), QTime()), 2, 0, "", "",
                                                                  {{1, "", parseNumber("5"), {}, "", parseNumber("5")},
                                                                   {2, "", parseNumber("4"), {}, "", parseNumber("4")}}}),
                        true, 0)
                    .ok());
        QVERIFY(issueStock(f->open(), 2, {lineOf(1, "RM-1", "3")}, "1", QDateTime(QDate(2026, 6, 22), QTime(9, 0))));
    }
    std::unique_ptr<QWidget> w = openScreen(screen);
    QVERIFY(w);
    auto* cmdNew = w->findChild<QPushButton*>(QStringLiteral("cmdNew"));
    if (state == QLatin1String("new") || state == QLatin1String("vendor")) {
        if (cmdNew->isEnabled())
            QTest::mouseClick(cmdNew, Qt::LeftButton);
    }
    if (state == QLatin1String("vendor")) {
        QVERIFY(focusNamed(*w, QStringLiteral("cmbVendor")));
        QVERIFY(playKeys(QStringLiteral("Steel Mart|{Enter}")));
    }
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QCOMPARE(grid->dataRowCount(), state == QLatin1String("new") || state == QLatin1String("vendor") ? 0 : 2);
    const QStringList tables{"Purchase", "PurchaseSub", "PurchPOsub", "StoreIss", "StoreIssSub"};
    const QString stored = tablesSnapshot(f->open(), tables);
    checkGridRefusedByKeys(f->messages, grid, 1, col, message);
    QCOMPARE(tablesSnapshot(f->open(), tables), stored);
}

void TestPurchaseKeyboard::newAfterLocked_data()
{
    QTest::addColumn<QString>("world");   // the locked document's
    QTest::addColumn<QString>("from");    // a box focused or a cell clicked as the screen opens
    QTest::addColumn<QString>("before");  // the keys that show the locked document (questions answered Yes)
    QTest::addColumn<QString>("locked");  // the boxes it locks
    QTest::addColumn<QString>("focus");   // an open box New is pressed from
    QTest::addColumn<QString>("keys");    // the new document's, from where New puts the focus
    const QString grnHead = "cmbVendor,txtDCNo,dtpDCDate,cmbPONo";
    // GRN 1 paid (an advance adjusted against its invoice): shown with its head locked.
    QTest::newRow("GRN paid") << "paid GRN" << "" << "" << grnHead << "txtRem" << grnKeys("3");
    // GRN 1 invoiced but unpaid: a click on its lines is refused and switches its head off.
    QTest::newRow("GRN invoiced") << "invoiced GRN" << "msflex[1,4]" << "" << grnHead << "txtRem" << grnKeys("3");
    // The credit note of GRN 1 saved by keys, shown with its GRN locked; the next is of GRN 2.
    QTest::newRow("store credit note")
        << "scn" << "" << CreditNoteOfGrn1 + "|{Alt+S}" << "cmbPurchGRNId" << "txtRemAny"
        << "2|{Enter}|{Tab}|{Tab}|{Enter}|{Enter}|Mohan|{Enter}|Seen|{Enter}|3|{Enter}|1|{Enter}|bent|{Enter}";
    // Order 1, goods received against it, shown with its vendor and number locked.
    QTest::newRow("purchase order") << "received order" << "" << "" << "cmbVendor,txtPOno" << "txtRefQuoteNo" << OrderKeys;
    // Invoice SM/101 over GRN 1 shown with its vendor, number, date and GRNs locked; the
    // next is over GRN 2.
    QTest::newRow("supplier's invoice")
        << "invoiced GRN 1" << "" << "" << "cmbVendor,txtInvNo,lstDcNo" << "txtInvRem" << invoiceKeys("{Space}", {"82"});
}

void TestPurchaseKeyboard::newAfterLocked()
{
    QFETCH(QString, world);
    QFETCH(QString, from);
    QFETCH(QString, before);
    QFETCH(QString, locked);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    f = worldFor(world.contains("invoiced GRN 1") ? "invoice" : world.startsWith("scn") ? "scn" : "grn");
    std::unique_ptr<QWidget> w;
    if (world == "received order") {
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5")})).ok());
        w = shown<frmPurchasePO>();
    } else if (world.endsWith("GRN")) {
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5"), grnLine(2, "T-2", "4")})).ok());
        f->exec(world == "paid GRN" ? "UPDATE Purchase SET InvNo = 'SI-101', TotVal = 1000, Balance = 500 WHERE PurchId = 1"
                                    : "UPDATE Purchase SET InvNo = 'SI-101', TotVal = 1000, Balance = 1000 WHERE PurchId = 1");
        w = shown<frmPurchaseGRN>();
    } else if (world == "scn") {
        GrnData second = grnOnOrder({grnLine(1, "RM-1", "4")});
        second.dcNo = "DC-78";
        QVERIFY(saveGrn(*f, second).ok());
        w = shown<frmPurchStoreCrNote>();
    } else {
        PurchInvoiceData d = invoiceOverBoth();
        d.lines = {invLine(1, 1, "80", "10"), invLine(1, 2, "250")};
        QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
        w = shown<frmInvoicePurch>();
    }
    if (!from.isEmpty())
        QVERIFY(reach(*w, from));
    f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    QVERIFY(playKeys(before));
    if (from.contains('['))
        QCOMPARE(f->messages.lastText(), QString("Modification not allowed with this GRN, since Invoice is made against this GRN!!!"));
    QList<QWidget*> boxes;
    for (const QString& name : locked.split(',')) {
        boxes << w->findChild<QWidget*>(name);
        QVERIFY2(boxes.last() && !boxes.last()->isEnabled(), qPrintable(name + " is not locked"));
    }
    QVERIFY(focusNamed(*w, focus));
    f->messages.clear();
    QVERIFY(playKeys("{Alt+N}"));
    for (QWidget* box : std::as_const(boxes))
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName() + " is still locked after New"));
    QVERIFY(playKeys(keys));
    const Kind kind = kindOf(tag.startsWith("GRN") ? QStringLiteral("GRN") : tag);
    QStringList shownBefore;
    {
        WhileAsking asking(f->messages, [&] { shownBefore = kind.shown(*w); });
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
        QVERIFY(playKeys("{Alt+S}"));
        QVERIFY2(asking.acted(), qPrintable("no question before the save; last message: " + f->messages.lastText()));
    }
    QCOMPARE(kind.stored(*f), shownBefore);
}

void TestPurchaseKeyboard::newAfterOrderShowsNothingOfIt()
{
    f = worldFor("grn");
    QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5")})).ok());
    f->exec("UPDATE PurchPO SET PurchVal = 1100 WHERE POId = 1");
    auto w = shown<frmPurchasePO>();
    auto* po = static_cast<frmPurchasePO*>(w.get());
    QCOMPARE(po->txtVal->text(), QString("1100.00"));
    po->msflex->setFixedWidth(300);  // a narrow grid: its columns scroll sideways
    QCoreApplication::processEvents();
    // A click on the lines of the order goods were received against opens its value
    // box; a rate typed over, and New pressed from the cell.
    QVERIFY(reach(*w, QStringLiteral("msflex[1,%1]").arg(int(frmPurchasePO::ColRate))));
    QVERIFY(po->txtVal->isEnabled());
    QVERIFY(playKeys("{Ctrl+A}95"));
    QVERIFY(po->msflex->table()->horizontalScrollBar()->value() > 0);
    QVERIFY(playKeys("{Alt+N}"));
    QCOMPARE(po->txtVal->text(), QString("0.00"));
    QCOMPARE(po->msflex->table()->horizontalScrollBar()->value(), 0);
    QVERIFY(focusNamed(*w, "cmbVendor"));
    QVERIFY(playKeys("Steel Mart|{Enter}"));
    QCOMPARE(po->txtVal->text(), QString("0.00"));
}

// A screen opened from the menu on a saved document has a box of its own focused, so
// that its access keys work at once: Alt+N starts a new document. And a search by
// number shows the document with a box still focused.
void TestPurchaseKeyboard::savedDocumentTakesKeys_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("search");  // a number the screen's search finds
    QTest::newRow("GRN") << "mnuPurchBills" << "1";
    QTest::newRow("store credit note") << "mnuPurchStoreCrNote" << "1";
    QTest::newRow("invoice inwards") << "mnuInvPurchIn" << "SM/101";
}

void TestPurchaseKeyboard::savedDocumentTakesKeys()
{
    QFETCH(QString, command);
    QFETCH(QString, search);
    f = worldFor(QStringLiteral("invoice"));  // GRNs 1 and 2, both credited
    QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth(), true).ok());
    grantAllRights(*f);
    mainWindowHooks() = MainWindowHooks{};
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY2(main, "the main window did not become active");
    QWidget* screen = openedByCommand(*main, command);
    QVERIFY2(screen, "the command opened no screen");
    auto* id = screen->findChild<QPushButton*>(QStringLiteral("cmdNew"));
    QVERIFY(id && id->isEnabled());  // a saved document is shown
    auto inScreen = [screen] {
        QWidget* at = QApplication::focusWidget();
        return at && screen->isAncestorOf(at) && !qobject_cast<QAbstractButton*>(at);
    };
    QVERIFY2(inScreen(), qPrintable(QStringLiteral("the focus is on '%1'").arg(focusedName())));

    QVERIFY(focusNamed(*screen, QStringLiteral("txtGO")));
    QVERIFY(playKeys(search + QStringLiteral("|{Enter}")));
    QVERIFY2(inScreen(), qPrintable(QStringLiteral("after the search the focus is on '%1'").arg(focusedName())));
    QVERIFY(playKeys(QStringLiteral("{Alt+N}")));
    QVERIFY(screen->findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->close();
}

QTEST_MAIN(TestPurchaseKeyboard)
#include "tst_keyboard.moc"
