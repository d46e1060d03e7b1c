// The sub-contract screens typed as a clerk types them: where Enter and Tab send the
// focus from each box, as a table over the screens.
#include "grndata.h"
#include "invoicedata.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "screendriving.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "subcontract/screens/frmdcsubconin.h"
#include "subcontract/screens/frmdcsubconout.h"
#include "subcontract/screens/frmdcsubconstorecrnote.h"
#include "subcontract/screens/frminvoicesc.h"
#include "subcontract/screens/frmsubconpo.h"
#include "subcontract/subcongrn.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// The world each screen opens on: the sub-contractors, items and stores, DCs outwards
// expecting gears back, one GRN waiting for its store credit note, and GRNs accepted
// and waiting for the sub-contractor's invoice.
void setUpWorld(MastersFixture& f, const QString& screen)
{
    if (screen == "invoice") {
        test::addInvoiceGrns(f);
        return;
    }
    test::addGrnDcs(f, true);
    for (const char* form : {"frmDCSubConOut", "frmDCSubConIn", "frmDcSubConStoreCrNote"}) {
        f.exec("DELETE FROM StoreMAP WHERE frmname = ?", {QString::fromLatin1(form)});
        f.exec("INSERT INTO StoreMAP (frmname, StoreId) VALUES (?, 1)", {QString::fromLatin1(form)});
    }
    if (screen == "scn") {
        SubConGrns grns(f.open());
        QVERIFY(grns.save(test::grnEntry("15"), true).ok());
    }
}

std::unique_ptr<ScreenBase> opened(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == "order")
        w = std::make_unique<frmSubConPO>();
    else if (name == "dcOut")
        w = std::make_unique<frmDCSubConOut>();
    else if (name == "grn")
        w = std::make_unique<frmDCSubConIn>();
    else if (name == "scn")
        w = std::make_unique<frmDcSubConStoreCrNote>();
    else if (name == "invoice")
        w = std::make_unique<frmInvoiceSC>();
    w->resize(1200, 760);
    w->show();
    if (!w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    // A screen showing its last document is given a new one, as New does.
    if (auto* cmdNew = w->findChild<QPushButton*>(QStringLiteral("cmdNew")); cmdNew && cmdNew->isEnabled())
        QTest::mouseClick(cmdNew, Qt::LeftButton);
    QCoreApplication::processEvents();
    return w;
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
    }
    void cleanup()
    {
        f.reset();
        Clock::reset();
    }

    // Enter (and Tab, through the same boxes) on a new document of each screen.
    void enterMoves_data();
    void enterMoves();
};

void TstKeyboard::enterMoves_data()
{
    test::moveColumns();
    const int Enter = Qt::Key_Return;
    const int Tab = Qt::Key_Tab;
    auto row = test::moveRow;
    // The work order.
    row("order", "cmbSupp", Enter, "txtPOno");
    row("order", "txtPOno", Enter, "dtpPODate");
    row("order", "dtpPODate", Enter, "txtRefQuoteNo");
    row("order", "txtRefQuoteNo", Enter, "dtpRefQuoteDate");
    row("order", "dtpRefQuoteDate", Enter, "dtpValidFrom");
    row("order", "dtpValidFrom", Enter, "dtpValidTo");
    row("order", "dtpValidTo", Enter, "txtRem");
    row("order", "cmbSupp", Tab, "txtPOno");
    row("order", "txtPOno", Tab, "dtpPODate");
    row("order", "txtRefQuoteNo", Tab, "dtpRefQuoteDate");
    row("order", "txtRem", Tab, "chkIsOpenPO");
    row("order", "cmbKindAttn", Tab, "txtVal");
    row("order", "txtVal", Tab, "msflex");
    row("order", "rtbTerms", Tab, "cmdSave");
    // The DC outwards.
    row("dcOut", "cmbSupp", Enter, "cmbStore");
    row("dcOut", "cmbStore", Enter, "txtDCNo");
    row("dcOut", "txtDCNo", Enter, "dtpDCDate");
    row("dcOut", "dtpDCDate", Enter, "cmbPONo");
    row("dcOut", "dtpPODate", Enter, "txtTransport");
    row("dcOut", "txtTransport", Enter, "txtVehicleNo");
    row("dcOut", "txtVehicleNo", Enter, "txtTransFrom");
    row("dcOut", "txtTransFrom", Enter, "txtTransTo");
    row("dcOut", "txtTransTo", Enter, "txtRem");
    row("dcOut", "cmbSupp", Tab, "cmbStore");
    row("dcOut", "cmbStore", Tab, "txtDCNo");
    row("dcOut", "txtDCNo", Tab, "dtpDCDate");
    row("dcOut", "txtTransTo", Tab, "txtRem");
    row("dcOut", "txtRem", Tab, "msflex");
    // The goods received note.
    row("grn", "cmbSupp", Enter, "cmbStore");
    row("grn", "cmbStore", Enter, "txtDCNo");
    row("grn", "txtDCNo", Enter, "dtpDCDate");
    row("grn", "dtpDCDate", Enter, "cmbPONo");
    row("grn", "cmbPONo", Enter, "cmbRefDCno");
    row("grn", "cmbRefDCno", Enter, "txtTransport");
    row("grn", "txtTransport", Enter, "txtVehicleNo");
    row("grn", "txtVehicleNo", Enter, "txtTransFrom");
    row("grn", "txtTransFrom", Enter, "txtTransTo");
    row("grn", "txtTransTo", Enter, "txtRem");
    row("grn", "cmbSupp", Tab, "cmbStore");
    row("grn", "cmbStore", Tab, "txtDCNo");
    row("grn", "txtDCNo", Tab, "dtpDCDate");
    row("grn", "cmbPONo", Tab, "dtpPODate");
    row("grn", "cmbRefDCno", Tab, "dtpRefDcDate");
    row("grn", "txtTransTo", Tab, "txtRem");
    row("grn", "txtRem", Tab, "chkDCSigned");
    // The store credit note.
    row("scn", "dtpSCNSubConDate", Enter, "cmbDestStore");
    row("scn", "cmbDestStore", Enter, "txtPrepared");
    row("scn", "txtPrepared", Enter, "txtRemAny");
    row("scn", "cmbDestStore", Tab, "txtPrepared");
    row("scn", "txtPrepared", Tab, "txtRemAny");
    // The sub-contractor's invoice: the number and date lead to the notes, the notes
    // to the charges, the charges down to the total, the remarks to the lines.
    row("invoice", "txtInvNo", Enter, "dtpInvDate");
    row("invoice", "dtpInvDate", Enter, "lstDcNo");
    row("invoice", "txtPackForwd", Enter, "txtVAT");
    row("invoice", "txtVAT", Enter, "txtServTax");
    row("invoice", "txtServTax", Enter, "txtCessOnServTax");
    row("invoice", "txtCessOnServTax", Enter, "txtHighCessOnServTax");
    row("invoice", "txtHighCessOnServTax", Enter, "txtOtherChrg");
    row("invoice", "txtOtherChrg", Enter, "txtPayTerm");
    row("invoice", "txtPayTerm", Enter, "txtTotVal");
    row("invoice", "cmbSupp", Tab, "txtInvNo");
    row("invoice", "txtInvNo", Tab, "dtpInvDate");
    row("invoice", "lstDcNo", Tab, "txtPackForwd");
    row("invoice", "txtPackForwd", Tab, "txtVAT");
    row("invoice", "txtVAT", Tab, "txtServTax");
    row("invoice", "txtServTax", Tab, "txtCessOnServTax");
    row("invoice", "txtCessOnServTax", Tab, "txtHighCessOnServTax");
    row("invoice", "txtHighCessOnServTax", Tab, "txtOtherChrg");
    row("invoice", "txtOtherChrg", Tab, "txtPayTerm");
    row("invoice", "txtPayTerm", Tab, "txtTotVal");
    row("invoice", "txtTotVal", Tab, "dtpRecDate");
    row("invoice", "txtInvRem", Tab, "msflex");
    row("invoice", "txtInvRem", Qt::Key_Backtab, "dtpRecDate");
}

void TstKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    f = std::make_unique<MastersFixture>();
    Clock::set(QDateTime(QDate(2026, 6, 25), QTime(11, 0)));
    setUpWorld(*f, screen);
    std::unique_ptr<ScreenBase> w = opened(screen);
    test::playMoveRow(*w);
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
