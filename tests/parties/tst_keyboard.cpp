// The party, employee and accounts masters typed from the keyboard: where Enter and
// Tab send the focus from each box, as a table over the screens; and a customer with
// its consignee addresses typed with keys alone, saved, and read back as the screen
// showed it.
#include "keyboardmoves.h"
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

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::KeyMove;
using velto::test::addMove;

namespace {

// Turns the screen word of a test row into a screen that is shown, loaded and ready for keys. The
// caller owns it. A new screen needs its own branch here before a row can name it.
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
    // A word that matches no branch leaves the pointer null. qFatal ends the whole run and prints
    // the word, so the dereference below is not reached.
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    test::showLoaded(*w);
    // The last customer is an inactive one, whose boxes are closed: a new one is typed.
    if (name == QLatin1String("customer"))
        test::playKeys(QStringLiteral("{Alt+N}"));
    return w;
}

// A customer as its screen shows it: the party's boxes, then one line per consignee.
QStringList shownCustomer(frmParty& w)
{
    // The expression strips white space from both ends of each box, as the query in storedCustomer
    // trims its columns, while a line break inside the address stays. The boxes must keep the
    // order of that query's columns, because the two results are compared as joined text.
    QStringList out{QStringList{w.txtName->text(), w.rtbAddr->toPlainText(), w.txtKST->text(), w.txtCST->text(),
                                w.txtVATRegNo->text(), w.txtCode->text(), w.txtPhMail->text(), w.txtEmail->text(),
                                w.cmbBusiType->currentText(), w.txtContact->text(), w.txtRng->text(), w.txtCERegNo->text()}
                        .replaceInStrings(QRegularExpression(QStringLiteral("^\\s+|\\s+$")), QString())
                        .join(QLatin1Char('|'))};
    // Both ends of the range are included, so a blank row left in the grid would add a line of
    // bare bars and the comparison with the stored consignees would fail.
    for (int r = w.msflex->firstDataRow(); r <= w.msflex->lastRow(); ++r) {
        QStringList cells;
        // Column 0 is compared with AltCustId and columns 1 to 8 with the fields from the name to
        // the CE number. A second consignee with only a name and a first address gives "2|Talegaon
        // Works|MIDC||||||".
        for (int c = 0; c <= 8; ++c)
            cells << w.msflex->TextMatrix(r, c).trimmed();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Reads a customer back in the layout of shownCustomer: one line for the party, then one per
// consignee in AltCustId order. The name must find a row, since its CustId is written into both
// queries.
QStringList storedCustomer(test::Fixture& f, const QString& name)
{
    const QString key = f.scalar(QStringLiteral("SELECT CustId FROM Customer WHERE CustName = ?"), {name}).toString();
    // In SQL a NULL joined with || makes the whole line NULL. A box left empty must therefore be
    // stored as empty text, and the business type must have its row in businesstype, or the line
    // will not match the screen's.
    return f.rows(QStringLiteral("SELECT trim(CustName) || '|' || trim(CustAddr) || '|' || trim(KSTNo) || '|' || trim(CSTNo) "
                                 "|| '|' || trim(VATRegNo) || '|' || trim(vendcode) || '|' || trim(phmail) || '|' || trim(email) "
                                 "|| '|' || (SELECT BusiTypeName FROM businesstype b WHERE b.BusiType = c.BusiType) || '|' || "
                                 "trim(contact) || '|' || trim(RNG) || '|' || trim(CERegNo) FROM Customer c WHERE CustId = %1")
                      .arg(key))
           + f.rows(QStringLiteral("SELECT AltCustId || '|' || trim(AltCustName) || '|' || trim(AltCustAddr1) || '|' || "
                                   "trim(AltCustAddr2) || '|' || trim(City) || '|' || trim(Country) || '|' || trim(Phmail) || '|' "
                                   "|| trim(VATRegNo) || '|' || trim(CERegNo) FROM CustomerIndirect WHERE CustId = %1 "
                                   "ORDER BY AltCustId")
                        .arg(key));
}

} // namespace

// Qt Test calls init and cleanup around each data row, so every row of the tables below works on a
// fixture of its own. The screens are locals of the test functions and are destroyed before
// cleanup releases the fixture.
class TestPartiesKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MastersFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<test::MastersFixture>();
        // The rights column differs between customers and vendors, and a column name cannot be a
        // bound parameter, so it is put into the statement as text. This runs before a test opens
        // its screen.
        for (PartyKind k : {PartyKind::Customer, PartyKind::Vendor})
            f->exec(QStringLiteral("UPDATE UserRights SET %1 = 12 WHERE UserId = 1").arg(partyDef(k).rightsColumn));
    }
    void cleanup() { f.reset(); }

    // Each screen opens on a stored row, so the last box leads to Modify; the customer
    // screen is on a new party, so to Save.
    void enterMoves_data()
    {
        // The columns must exist before the first row is added. Each row then gives the screen,
        // the box to start in, the keys typed first, the key under test and the place where the
        // focus must end.
        test::typedMoveColumns();
        const int Enter = Qt::Key_Return;
        const int Tab = Qt::Key_Tab;
        addMove("customer", "txtName", "", Enter, "rtbAddr");
        addMove("customer", "rtbAddr", "", Enter, "rtbAddr");  // a new line
        // The first Enter only opens an empty line, and the Enter under test, pressed on that
        // empty line, leaves the box. The rows with "x{Enter}" for other multi-line boxes work the
        // same way.
        addMove("customer", "rtbAddr", "{Enter}", Enter, "txtKST");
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
        addMove("customer", "txtScope", "x{Enter}", Enter, "txtRng");
        addMove("customer", "txtScope", "", Tab, "txtRng");
        addMove("customer", "txtRng", "", Enter, "txtDivi");
        addMove("customer", "txtDivi", "", Enter, "txtcommission");
        addMove("customer", "txtcommission", "", Enter, "txtCERegNo");
        addMove("customer", "txtCERegNo", "", Enter, "cmdSave");
        // The consignee grid of a new customer: Enter on it starts consignee 1 at its name;
        // the name must be there to move on; the last column leads to the next row.
        addMove("customer", "msflex", "", Enter, "msflex[1,1]");
        // The name cell is open but empty, so Enter stays on it.
        addMove("customer", "msflex", "{Enter}", Enter, "msflex[1,1]");
        addMove("customer", "msflex", "{Enter}Chakan Plant", Enter, "msflex[1,2]");
        addMove("customer", "msflex", "{Enter}Chakan Plant{Enter}{Enter}", Enter, "msflex[1,4]");  // empty addresses move on
        // The seven Enters after the name go from column 1 to column 8, and the one under test
        // wraps to the name of row 2.
        addMove("customer", "msflex", "{Enter}Chakan Plant{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", Enter, "msflex[2,1]");
        // The code box has a different name on the vendor screen, but it stands between the same
        // neighbours as on the customer screen.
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
        addMove("staff", "txtAddr", "x{Enter}", Enter, "txtCity");
        addMove("staff", "txtAddr", "", Tab, "txtCity");
        addMove("staff", "txtCity", "", Enter, "txtphmail");
        addMove("staff", "txtphmail", "", Enter, "txtOtherDet");
        // With text on the current line Enter adds a line and keeps the focus. The next row shows
        // the second Enter going on to the button.
        addMove("staff", "txtOtherDet", "x", Enter, "txtOtherDet");
        addMove("staff", "txtOtherDet", "x{Enter}", Enter, "cmdModify");

        addMove("expense", "txtExpenseName", "", Enter, "txtExpenseDesc");
        addMove("expense", "txtExpenseDesc", "x{Enter}", Enter, "cmdModify");
        addMove("income", "txtInName", "", Enter, "txtInDesc");
        addMove("income", "txtInDesc", "x{Enter}", Enter, "cmdModify");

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
        auto w = openNamed(screen);
        test::playTypedMove(*w);
    }

    // A new customer typed with keys alone, from New to Save: its boxes by Enter, the
    // consignee grid reached by Tab and opened by Enter, each address's cells by Enter.
    void keyOnly_data()
    {
        QTest::addColumn<QString>("keys");
        // The double Enter after the address opens an empty line and then leaves the box. The
        // Enter after CE-8 wraps to row 2, where only the name and first address are typed. Alt+S
        // follows MIDC with no Enter between, so the save starts from the middle of the grid row.
        QTest::newRow("customer with two consignees")
            << QStringLiteral("{Alt+N}Kirloskar Pumps{Enter}Plot 9{Enter}Chakan{Enter*2}LST-1{Enter}CST-2{Enter}TIN-3"
                              "{Enter}KP-9{Enter}020 5555{Enter}kp@example.in{Enter}M{Enter}Mr Joshi{Enter*3}Pune I"
                              "{Enter*3}CE-77{Tab*3}{Enter}Chakan Plant{Enter}Chakan Road{Enter}Gate 2{Enter}Chakan"
                              "{Enter}India{Enter}020 1111{Enter}TIN-8{Enter}CE-8{Enter}Talegaon Works{Enter}MIDC{Alt+S}");
    }
    void keyOnly()
    {
        QFETCH(QString, keys);
        // The screen is made here and not by openNamed, which would press Alt+N itself, while the
        // typed keys already begin with it.
        std::unique_ptr<ScreenBase> screen = std::make_unique<frmCustomer>();
        screen->resize(1024, 700);
        screen->show();
        QVERIFY(screen->load());
        // Typed keys go to the widget with the focus, so the window has to be active before the
        // first one.
        QVERIFY(test::activated(screen.get()));
        auto& party = static_cast<frmParty&>(*screen);
        QStringList shown;
        // The party and its two consignees.
        test::typeAndSave(*f, *screen, keys, 3, [&] { return shownCustomer(party); }, &shown);
        // A failed check inside a helper returns only from the helper. Without this test the
        // comparison below would still run, perhaps on an empty list.
        if (QTest::currentTestFailed())
            return;
        // The name is read from the box after the save, so the screen must still be showing the
        // customer just saved.
        QCOMPARE(storedCustomer(*f, party.txtName->text().trimmed()), shown);
    }

    // An employee added with keys alone, from New to Save pressed by Space.
    void employeeAddedByKeys()
    {
        auto w = openNamed(QStringLiteral("staff"));
        auto* staff = static_cast<frmStaff*>(w.get());
        f->messages.clear();
        QVERIFY(test::playKeys(QStringLiteral("{Alt+N}")));
        QCOMPARE(test::focusedName(), QStringLiteral("txtStaffName"));  // the id is proposed
        // The second Enter accepts the proposed date of joining, and M picks Male. The address
        // takes two Enters, one for an empty line and one to leave. Of the last three, the first
        // reaches txtOtherDet, the second opens a line there and the third goes to the button.
        QVERIFY(test::playKeys(QStringLiteral("Anil Rao{Enter}{Enter}M{Enter}Fitter{Enter}R. Rao{Enter}Tool Room{Enter}PF-7{Enter}"
                                              "ESI-7{Enter}4 Hill Road{Enter}{Enter}Mysuru{Enter}98450 00007{Enter}{Enter}{Enter}")));
        // Space presses whichever button has the focus, so this must hold before it is sent.
        QCOMPARE(test::focusedName(), QStringLiteral("cmdSave"));
        // Taken before the save, so the row is compared with what was typed and not with what the
        // screen shows afterwards. The ISO date matches the first ten characters of DOJ, as
        // 2026-06-15 does for "2026-06-15 00:00:00".
        const QString shown =
            QStringList{staff->txtStaffId->text().trimmed(), staff->txtStaffName->text().trimmed(), staff->cmbSex->currentText(),
                        staff->cmbDesig->currentText().trimmed(), staff->txtFatherHusbName->text().trimmed(),
                        staff->cmbDept->currentText().trimmed(), staff->txtPFcodeNo->text().trimmed(),
                        staff->txtESIcodeNo->text().trimmed(), staff->txtAddr->toPlainText().trimmed(),
                        staff->txtCity->text().trimmed(), staff->txtphmail->text().trimmed(),
                        staff->dtpDOJ->date().toString(Qt::ISODate)}
                .join(QLatin1Char('|'));
        // The answer has to be waiting before Space, because the save asks its question while the
        // key is still being handled.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(test::playKeys(QStringLiteral("{Space}")));
        // The expected list has exactly one entry, so a missing row fails and so does a second
        // employee saved under the same name.
        QCOMPARE(f->rows(QStringLiteral("SELECT StaffId || '|' || trim(StaffName) || '|' || CASE Sex WHEN 1 THEN 'Male' ELSE "
                                        "'Female' END || '|' || trim(Desig) || '|' || trim(FatherHusbName) || '|' || trim(Dept) || "
                                        "'|' || trim(pfcodeNo) || '|' || trim(ESIcodeNo) || '|' || trim(Addr) || '|' || trim(city) "
                                        "|| '|' || trim(phmail) || '|' || substr(DOJ, 1, 10) FROM staff WHERE StaffName = 'Anil Rao'")),
                 QStringList{shown});
    }
};

QTEST_MAIN(TestPartiesKeyboard)
#include "tst_keyboard.moc"
