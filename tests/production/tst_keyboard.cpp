// The production screens typed as a clerk types them: where Enter and Tab send the
// focus from each box, as a table over the screens.
#include "keytables.h"
#include "productiondata.h"
#include "returnnotedata.h"
#include "screendriving.h"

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
    for (const char* form : {"frmProdnWOIssue", "frmProdnWOReturn", "frmProdnStoreCrNote"}) {
        f.exec("DELETE FROM StoreMAP WHERE frmname = ?", {QString::fromLatin1(form)});
        f.exec("INSERT INTO StoreMAP (frmname, StoreId) VALUES (?, 1)", {QString::fromLatin1(form)});
    }
    test::addNutWorkOrders(f, {{5, "IW-5", "2026-06-05 00:00:00", 1, 40}});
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

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        f = std::make_unique<Fixture>();
        Clock::set(QDateTime(QDate(2026, 6, 25), QTime(11, 0)));
        setUpWorld(*f);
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
    std::unique_ptr<ScreenBase> w = opened(screen);
    test::playMoveRow(*w);
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
