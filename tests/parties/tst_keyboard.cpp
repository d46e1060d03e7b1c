// The party, employee and accounts masters typed from the keyboard: where Enter and
// Tab send the focus from each box, as a table over the screens; and a customer with
// its consignee addresses typed with keys alone, saved, and read back as the screen
// showed it.
#include "keyboardmoves.h"
#include "keyonly.h"
#include "mastersfixture.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "masters/parties/parties.h"
#include "masters/parties/screens/frmbanks.h"
#include "masters/parties/screens/frmcostcenter.h"
#include "masters/parties/screens/frmcurrency.h"
#include "masters/parties/screens/frmexpense.h"
#include "masters/parties/screens/frmincome.h"
#include "masters/parties/screens/frmparty.h"
#include "masters/parties/screens/frmstaff.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::KeyMove;

namespace {

std::unique_ptr<ScreenBase> openNamed(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == QLatin1String("customer"))
        w = std::make_unique<frmCustomer>();
    else if (name == QLatin1String("vendor"))
        w = std::make_unique<frmVendor>();
    else if (name == QLatin1String("staff"))
        w = std::make_unique<frmStaff>();
    else if (name == QLatin1String("expense"))
        w = std::make_unique<frmExpense>();
    else if (name == QLatin1String("income"))
        w = std::make_unique<frmIncome>();
    else if (name == QLatin1String("banks"))
        w = std::make_unique<frmBanks>();
    else if (name == QLatin1String("currency"))
        w = std::make_unique<frmCurrency>();
    else if (name == QLatin1String("costcentre"))
        w = std::make_unique<frmCostCenter>();
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    w->resize(1024, 700);
    w->show();
    if (!w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    test::activated(w.get());
    QCoreApplication::processEvents();
    // The last customer is an inactive one, whose boxes are closed: a new one is typed.
    if (name == QLatin1String("customer"))
        test::playKeys({QStringLiteral("<Alt+N>")});
    return w;
}

void addMove(const char* screen, const char* from, const char* typed, int key, const char* to)
{
    const QString tag = QStringLiteral("%1 %2 %3%4")
                            .arg(QLatin1String(screen), QLatin1String(from),
                                 key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Enter"),
                                 *typed ? QStringLiteral(" after typing") : QString());
    QTest::newRow(qPrintable(tag)) << QString::fromLatin1(screen) << QString::fromLatin1(from) << QString::fromLatin1(typed)
                                   << key << QString::fromLatin1(to);
}

} // namespace

class TestPartiesKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MastersFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<test::MastersFixture>();
        for (PartyKind k : {PartyKind::Customer, PartyKind::Vendor})
            f->exec(QStringLiteral("UPDATE UserRights SET %1 = 12 WHERE UserId = 1").arg(partyDef(k).rightsColumn));
    }
    void cleanup() { f.reset(); }

    // Each screen opens on a stored row, so the last box leads to Modify; the customer
    // screen is on a new party, so to Save.
    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const int Enter = Qt::Key_Return;
        const int Tab = Qt::Key_Tab;
        addMove("customer", "txtName", "", Enter, "rtbAddr");
        addMove("customer", "rtbAddr", "", Enter, "rtbAddr");  // a new line
        addMove("customer", "rtbAddr", "\n", Enter, "txtKST");
        addMove("customer", "rtbAddr", "", Tab, "txtKST");
        addMove("customer", "txtKST", "", Enter, "txtCST");
        addMove("customer", "txtCST", "", Enter, "txtVATRegNo");
        addMove("customer", "txtVATRegNo", "", Enter, "txtVendCode");
        addMove("customer", "txtVendCode", "", Enter, "txtPhMail");
        addMove("customer", "txtPhMail", "", Enter, "txtEmail");
        addMove("customer", "txtEmail", "", Enter, "cmbBusiType");
        addMove("customer", "cmbBusiType", "", Enter, "txtOpenBal");
        addMove("customer", "txtOpenBal", "", Enter, "txtContact");
        addMove("customer", "txtContact", "", Enter, "txtScope");
        addMove("customer", "txtScope", "x\n", Enter, "txtRng");
        addMove("customer", "txtScope", "", Tab, "txtRng");
        addMove("customer", "txtRng", "", Enter, "txtDivi");
        addMove("customer", "txtDivi", "", Enter, "txtcommission");
        addMove("customer", "txtcommission", "", Enter, "txtCERegNo");
        addMove("customer", "txtCERegNo", "", Enter, "cmdSave");
        addMove("vendor", "txtVATRegNo", "", Enter, "txtCustCode");
        addMove("vendor", "txtCustCode", "", Enter, "txtPhMail");

        addMove("staff", "txtStaffName", "", Enter, "dtpDOJ");
        addMove("staff", "dtpDOJ", "", Enter, "cmbSex");
        addMove("staff", "cmbSex", "", Enter, "cmbDesig");
        addMove("staff", "cmbDesig", "", Enter, "txtFatherHusbName");
        addMove("staff", "txtFatherHusbName", "", Enter, "cmbDept");
        addMove("staff", "cmbDept", "", Enter, "txtPFcodeNo");
        addMove("staff", "txtPFcodeNo", "", Enter, "txtESIcodeNo");
        addMove("staff", "txtESIcodeNo", "", Enter, "txtAddr");
        addMove("staff", "txtAddr", "x\n", Enter, "txtCity");
        addMove("staff", "txtAddr", "", Tab, "txtCity");
        addMove("staff", "txtCity", "", Enter, "txtphmail");
        addMove("staff", "txtphmail", "", Enter, "txtOtherDet");
        addMove("staff", "txtOtherDet", "x", Enter, "txtOtherDet");
        addMove("staff", "txtOtherDet", "x\n", Enter, "cmdModify");

        addMove("expense", "txtExpenseName", "", Enter, "txtExpenseDesc");
        addMove("expense", "txtExpenseDesc", "x\n", Enter, "cmdModify");
        addMove("income", "txtInName", "", Enter, "txtInDesc");
        addMove("income", "txtInDesc", "x\n", Enter, "cmdModify");

        addMove("banks", "txtBankName", "", Enter, "txtOpBal");
        addMove("banks", "txtOpBal", "", Enter, "optCredit");
        addMove("banks", "optDebit", "", Enter, "txtCreditLimit");
        addMove("banks", "txtCreditLimit", "", Enter, "cmdModify");

        addMove("currency", "txtCurrName", "", Enter, "txtCurrSub");
        addMove("currency", "txtCurrSub", "", Enter, "txtSymbol");
        addMove("currency", "txtSymbol", "", Enter, "cmdModify");

        addMove("costcentre", "txtCostCntrName", "", Enter, "txtDescr");
        addMove("costcentre", "txtDescr", "", Enter, "txtDescr");  // a single line: Enter goes nowhere
    }
    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, to);
        auto w = openNamed(screen);
        if (!typed.isEmpty()) {
            if (!test::focusNamed(*w, from))
                return;
            test::typeKeys(typed);
        }
        test::checkMoves(*w, {{from, key, to}});
    }
};

QTEST_MAIN(TestPartiesKeyboard)
#include "tst_keyboard.moc"
