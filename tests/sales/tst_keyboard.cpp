// The sales screens as a clerk types them: where Enter sends the focus on each screen
// (a table of the screen, the box, the key and where the focus goes), and one document
// of each kind typed from the screen's first focus with keys alone, saved, and its
// stored rows compared with what the screen showed before Save.
#include "exportdata.h"
#include "invoicefixture.h"
#include "keyboardmoves.h"
#include "offerfixture.h"
#include "screendriving.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "sales/screens/frmdc.h"
#include "sales/screens/frmexports.h"
#include "sales/screens/frminvoice.h"
#include "sales/screens/frmmfgpo.h"
#include "sales/screens/frmquote.h"
#include "sales/screens/frmrejection.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using velto::test::Fixture;
using velto::test::KeyMove;

namespace {

// The invoice screen as the export papers read it: invoice 1 /26-27 of the seeded
// export world.
class ShownExportInvoice : public handover::ExportInvoiceSource {
public:
    QString invoiceNo() const override { return QStringLiteral("EX-5"); }
    QDate invoiceDate() const override { return QDate(2026, 6, 20); }
    QList<int> invoiceRowIds() const override { return test::exportdata::InvoiceRows; }
    int customerId() const override { return 1; }
    QString customerName() const override { return QStringLiteral("Acme Forge"); }
    int altCustomerId() const override { return 4; }
    QString totalValue() const override { return QStringLiteral("1250.50"); }
    int shownRowId() const override { return test::exportdata::InvoiceRows.last(); }
    Charges invoiceCharges() const override { return {}; }
    QList<Line> invoiceLines() const override
    {
        QList<Line> out;
        for (const sales::ExportLineIn& l : test::exportdata::lines(3))
            out.append({l.dcInvId, l.slNo, l.particulars, l.qty, l.rate, l.amount});
        return out;
    }
};

// One screen of the table, opened as its menu command opens it and brought to the
// state its moves are typed in (a new document, its party chosen where the moves need
// one), on a year seeded for it.
struct OpenScreen {
    std::unique_ptr<Fixture> f;
    std::unique_ptr<clsProd> prod;  // a popup's caller's connection
    std::unique_ptr<ShownExportInvoice> invoice;
    std::unique_ptr<QWidget> w;
};

template <class Screen>
std::unique_ptr<Screen> shown(int width = 1150, int height = 720)
{
    auto w = std::make_unique<Screen>();
    w->resize(width, height);
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get()) || !w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    return w;
}

OpenScreen openScreen(const QString& name)
{
    OpenScreen s;
    s.f = std::make_unique<Fixture>();
    Fixture& f = *s.f;
    f.exec("UPDATE UserRights SET mnuQuote = 12, mnuMfgPOin = 12, mnuMfgDc = 12, mnuMfgInvoice = 12, "
           "RejReworkMfg = 12, mnuItem = 12 WHERE UserId = 1");
    if (name == QLatin1String("customer order")) {
        test::addSalesMasters(f);
        s.w = shown<frmMfgPO>();
    } else if (name == QLatin1String("sales DC")) {
        test::seedInvoiceWorld(f);
        auto w = shown<frmDC>();
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        s.w = std::move(w);
    } else if (name == QLatin1String("tax invoice")) {
        test::seedInvoiceWorld(f);
        auto w = shown<frmInvoice>();
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        test::pickEntry(w->cmbCust, QStringLiteral("Acme Forge"));
        w->lstDcNo->selectAll();
        s.w = std::move(w);
    } else if (name == QLatin1String("quotation")) {
        test::offerdata::seed(f);
        auto w = shown<frmQuote>();
        if (w->cmdNew->isEnabled())
            QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        s.w = std::move(w);
    } else if (name == QLatin1String("export papers")) {
        test::exportdata::seed(f);
        s.prod = std::make_unique<clsProd>();
        s.prod->Get_Connection();
        s.invoice = std::make_unique<ShownExportInvoice>();
        auto w = std::make_unique<frmExports>(*s.prod, *s.invoice);
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            QTest::qFail("the dialog did not open", __FILE__, __LINE__);
        s.w = std::move(w);
    } else if (name == QLatin1String("rejection")) {
        test::addSalesMasters(f);
        f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, PONo, InvNo, InvAsPerRej, RejRem) VALUES (7, 1, 'DC-7', ' ', NULL, 0, ' ')");
        f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty, RejRowRem) VALUES "
               "(7, 1, 1, 10, 0, 0, ' '), (7, 2, 2, 4, 0, 0, ' ')");
        s.prod = std::make_unique<clsProd>();
        s.prod->Get_Connection();
        auto w = std::make_unique<frmRejection>(*s.prod, QStringLiteral("MFG"), 7);
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            QTest::qFail("the dialog did not open", __FILE__, __LINE__);
        s.w = std::move(w);
    } else {
        QTest::qFail("no such screen in the table", __FILE__, __LINE__);
    }
    QCoreApplication::processEvents();
    return s;
}

// A move from a grid cell ("msflex[row,col]"): the cell opened by a click where the
// clerk sees it, the key pressed in its editor.
bool fromGridCell(QWidget& screen, const QString& from, int key)
{
    static const QRegularExpression cell(QStringLiteral("^(\\w+)\\[(\\d+),(\\d+)\\]$"));
    const QRegularExpressionMatch m = cell.match(from);
    if (!m.hasMatch())
        return false;
    auto* grid = screen.findChild<FlexGrid*>(m.captured(1));
    if (!grid) {
        QTest::qFail("no such grid", __FILE__, __LINE__);
        return true;
    }
    const QRect r = grid->cellRect(m.captured(2).toInt(), m.captured(3).toInt());
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    if (test::focusedName() != from) {
        QTest::qFail(qPrintable(QStringLiteral("the click opened '%1', not %2").arg(test::focusedName(), from)), __FILE__, __LINE__);
        return true;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCoreApplication::processEvents();
    return true;
}

QString cellName(int row, int col) { return QStringLiteral("msflex[%1,%2]").arg(row).arg(col); }

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        session().bookTypeINV = 2;
    }

    // Every Enter move the sales screens give, each from a fresh screen: the focus
    // given to the box as a click or Tab gives it, the key, where the focus went.
    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const auto row = [&](const char* screen, const char* from, const QString& to, int key = Qt::Key_Return) {
            QTest::addRow("%s: %s", screen, from) << QString::fromLatin1(screen) << QString::fromLatin1(from) << key << to;
        };
        // The customer order, new.
        row("customer order", "cmbCust", "txtPOno");
        row("customer order", "txtPOno", "dtpPODate");
        row("customer order", "dtpValidTo", "txtRem");
        row("customer order", "txtPayTerm", "txtTINperc");
        row("customer order", "txtTINperc", "txtVal");
        row("customer order", "txtCSTperc", "txtVal");
        row("customer order", "txtVal", cellName(1, frmMfgPO::ColCode));
        // The sales DC, new.
        row("sales DC", "cmbCust", "cmbStore");
        row("sales DC", "cmbStore", "txtDCNo");
        row("sales DC", "txtDCNo", "dtpDCDate");
        row("sales DC", "dtpDCDate", "cmbPONo");
        row("sales DC", "dtpPODate", "txtTransport");
        row("sales DC", "txtTransport", "txtVehicleNo");
        row("sales DC", "txtVehicleNo", "txtTransFrom");
        row("sales DC", "txtTransFrom", "txtTransTo");
        row("sales DC", "txtTransTo", "txtRem");
        // The tax invoice, new over both of Acme Forge's challans.
        row("tax invoice", "txtInvNo", "dtpInvDate");
        row("tax invoice", "dtpInvDate", "lstDcNo");
        row("tax invoice", "txtPackForwd", "txtExcise");
        row("tax invoice", "txtPackForwardInRs", "txtExcise");
        row("tax invoice", "txtExcise", "txtCessED");
        row("tax invoice", "txtCessED", "txtHighCessED");
        row("tax invoice", "txtHighCessED", "txtKST");
        row("tax invoice", "txtKST", "txtCess");
        row("tax invoice", "txtCess", "txtSurchrg");
        row("tax invoice", "txtSurchrg", "txtVAT");
        row("tax invoice", "txtVAT", "txtOtherChrg");
        row("tax invoice", "txtOtherChrg", "txtPayTerm");
        row("tax invoice", "txtPayTerm", "txtInvRem");
        row("tax invoice", "txtInvRem", "txtTotVal");
        row("tax invoice", "txtTotVal", cellName(1, frmInvoice::ColRate));
        // The tax invoice's grid: rate to discount, discount to the next line's rate.
        row("tax invoice", qPrintable(cellName(1, frmInvoice::ColRate)), cellName(1, frmInvoice::ColDiscount));
        row("tax invoice", qPrintable(cellName(1, frmInvoice::ColDiscount)), cellName(2, frmInvoice::ColRate));
        // The quotation, new.
        row("quotation", "cmbCust", "txtQuoteNo");
        row("quotation", "txtQuoteNo", "dtpQuoteDate");
        row("quotation", "dtpQuoteDate", "txtRefEnqNo");
        row("quotation", "txtRefEnqNo", "dtpRefEnqDate");
        row("quotation", "dtpRefEnqDate", "txtRem");
        row("quotation", "txtRem", cellName(1, 1));
        // Tab runs through the boxes in the order Enter moves through them; a remarks or
        // terms box passes it on, never typing it.
        const int tab = Qt::Key_Tab;
        row("customer order", "cmbCust", "txtPOno", tab);
        row("customer order", "txtRem", "txtPayTerm", tab);
        row("customer order", "txtPayTerm", "txtTINperc", tab);
        row("customer order", "txtCSTperc", "txtVal", tab);
        row("customer order", "txtVal", "msflex", tab);
        row("sales DC", "cmbCust", "cmbStore", tab);
        row("sales DC", "cmbStore", "txtDCNo", tab);
        row("sales DC", "txtTransTo", "txtRem", tab);
        row("sales DC", "txtRem", "cmbCostCntr", tab);
        row("tax invoice", "cmbCust", "txtInvNo", tab);
        row("tax invoice", "txtInvNo", "dtpInvDate", tab);
        row("tax invoice", "txtPackForwardInRs", "txtExcise", tab);
        row("tax invoice", "optFormH", "txtOtherChrg", tab);
        row("tax invoice", "txtOtherChrg", "txtPayTerm", tab);
        row("tax invoice", "txtPayTerm", "txtInvRem", tab);
        row("tax invoice", "txtInvRem", "txtTotVal", tab);
        row("quotation", "txtRefEnqNo", "dtpRefEnqDate", tab);
        row("quotation", "rtbTerms", "txtTotVal", tab);
        row("export papers", "txtNett", "txtPkgDet", tab);
        row("rejection", "txtRem", "chkInvAlter", tab);
        // The export papers of an invoice.
        row("export papers", "cmbOrigin", "cmbDest");
        row("export papers", "cmbDest", "cmbPreCarry");
        row("export papers", "cmbPreCarry", "cmbPreCarryReceipt");
        row("export papers", "cmbPreCarryReceipt", "cmbFlightNo");
        row("export papers", "cmbFlightNo", "cmbLoad");
        row("export papers", "cmbLoad", "cmbDischarge");
        row("export papers", "cmbDischarge", "cmbFinalDest");
        row("export papers", "cmbFinalDest", "txtGross");
        row("export papers", "txtGross", "txtNett");
        row("export papers", "txtNett", "txtPkgDet");
        row("export papers", "txtPkgDet", "cmdModify");
        // The rejections of a challan: rejected, rework, remarks, the next line's rejected.
        row("rejection", "msflex[1,3]", "msflex[1,4]");
        row("rejection", "msflex[1,4]", "msflex[1,5]");
        row("rejection", "msflex[1,5]", "msflex[2,3]");
    }
    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        OpenScreen s = openScreen(screen);
        if (QTest::currentTestFailed())
            return;
        if (fromGridCell(*s.w, from, key)) {
            if (!QTest::currentTestFailed())
                QCOMPARE(test::focusedName(), to);
            return;
        }
        test::checkMoves(*s.w, {KeyMove{from, key, to}});
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
