// The export-unit details popup over a vendor, a customer and the firm: the save
// rules on one customer as a table, read-backs for each kind of party, the rights the
// callers hand over, a missing party row, and the keys of its boxes.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "catalog/catalog.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/yearsetup.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"
#include "core/ui/handover.h"
#include "eoufixture.h"
#include "excise/screens/frmeoumaster.h"
#include "masters/parties/screens/frmparty.h"
#include "mastersfixture.h"
#include "screendriving.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantMap>

using namespace velto;
using velto::test::Fixture;
namespace eou = velto::test::eou;

namespace {

// Plays the master screen that opens the popup. The dialog takes it through the EouPartyContext
// interface, so the tests declare it before the dialog and set its flags before the dialog is
// built.
class FakeParty : public handover::EouPartyContext {
public:
    FakeParty(int kind, int key) : kind(kind), key(key) {}
    int eouPartyKind() const override { return kind; }
    int eouPartyKey() const override { return key; }
    // mayChange gates everything, and modify counts only once details exist. With mayChange true
    // and modify false the answer is true for hasDetails false and false for hasDetails true,
    // which is the right to add details once.
    bool eouMayChange(bool hasDetails) const override { return mayChange && (modify || !hasDetails); }
    // 1 is a vendor, 2 a customer and 3 the firm, as the rows of readBackForEachParty_data pair
    // them with their tables.
    int kind;
    // The VendorCode or CustId of the party's row; the firm passes 0, since its details are read
    // from Misc without a key.
    int key;
    bool mayChange = true;
    bool modify = true;  // false: a right to add details only
};

// The column order here fixes the order of the expected texts in the tests: the third value is the
// valid-upto date, the seventh the bond amount, the last the remarks. The text ends in "FROM " so
// that a table name with its WHERE can be appended.
const char* const DetailsSql = "SELECT EOULicNo, EOULicDate, EOULicUpto, EOUFormType, EOUBondNo, EOUFormDate, EOUBondAmt, "
                               "NotificationNo, NotificationDate, AuthorisedSign, AuthorisedContact, Remarks FROM ";

// Gives the first matching row as one text with its values parted by "|" and nulls spelled NULL.
// "no row" keeps a party that does not exist apart from one whose twelve columns are all null.
QString stored(Fixture& f, const QString& tableAndWhere)
{
    const QStringList r = f.rows(QLatin1String(DetailsSql) + tableAndWhere);
    return r.isEmpty() ? QStringLiteral("no row") : r.first();
}

// The 7 is written out and has to stay equal to eou::Customer, the key with which the tests open
// the popup.
QString customerRow(Fixture& f) { return stored(f, QStringLiteral("Customer WHERE CustId = 7")); }

// What the user types into the popup; a field left out stays as the popup shows it.
struct Typed {
    // Left alone, these are empty strings and the dates below are invalid ones; type() treats the
    // two differently.
    QString licNo, formType, bondNo, bondAmt, notificationNo, person, contact, remarks;
    QDate licDate, licUpto, formDate, notificationDate;
};

// Text boxes are overwritten even by an empty string, while a date that was not given leaves its
// picker alone. setText sends no key events, so the filter on the bond amount is not exercised
// here but in keys().
void type(frmEOUMaster& dlg, const Typed& t)
{
    dlg.txtEOULicNo->setText(t.licNo);
    dlg.txtEOUFormType->setText(t.formType);
    dlg.txtEOUBondNo->setText(t.bondNo);
    dlg.txtEOUBondAmt->setText(t.bondAmt);
    dlg.txtNotificationNo->setText(t.notificationNo);
    dlg.txtAuthorisedSign->setText(t.person);
    dlg.txtAuthorisedContact->setText(t.contact);
    dlg.txtRemarks->setPlainText(t.remarks);
    // A default QDate is invalid and stands for "not typed". The picker then keeps the date the
    // popup gave it, which is today for a party without details (see dateLimits).
    if (t.licDate.isValid())
        dlg.dtpEOULicDate->setDate(t.licDate);
    // The picker has to accept a date before the licence date, because the row "valid up to the
    // day before" expects the refusal to come from the save and not from the box.
    if (t.licUpto.isValid())
        dlg.dtpEOULicUpto->setDate(t.licUpto);
    if (t.formDate.isValid())
        dlg.dtpEOUFormDate->setDate(t.formDate);
    if (t.notificationDate.isValid())
        dlg.dtpNotificationDate->setDate(t.notificationDate);
}

// The typed fields as a table column carries them.
QVariantMap asMap(const Typed& t)
{
    // QVariantMap is a type Qt Test can carry in a column without registering Typed. The keys must
    // match those in fromMap letter for letter: a key spelled differently there would just read as
    // an empty value.
    return {{"licNo", t.licNo},     {"formType", t.formType}, {"bondNo", t.bondNo},
            {"bondAmt", t.bondAmt}, {"notificationNo", t.notificationNo},
            {"person", t.person},   {"contact", t.contact},   {"remarks", t.remarks},
            {"licDate", t.licDate}, {"licUpto", t.licUpto},   {"formDate", t.formDate},
            {"notificationDate", t.notificationDate}};
}

// The way back from asMap. An absent key yields an empty string or an invalid date, so the field
// counts as not typed, and an invalid date put in by asMap comes out invalid again.
Typed fromMap(const QVariantMap& m)
{
    Typed t;
    t.licNo = m.value("licNo").toString();
    t.formType = m.value("formType").toString();
    t.bondNo = m.value("bondNo").toString();
    t.bondAmt = m.value("bondAmt").toString();
    t.notificationNo = m.value("notificationNo").toString();
    t.person = m.value("person").toString();
    t.contact = m.value("contact").toString();
    t.remarks = m.value("remarks").toString();
    t.licDate = m.value("licDate").toDate();
    t.licUpto = m.value("licUpto").toDate();
    t.formDate = m.value("formDate").toDate();
    t.notificationDate = m.value("notificationDate").toDate();
    return t;
}

} // namespace

// Qt Test runs the private slots one by one and feeds a slot from its namesake ending in _data,
// once per row. The test functions build their own fixture and connection, so no stored details
// pass from one to the next.
class TestEouDetails : public QObject {
    Q_OBJECT
private slots:
    void saveRulesOnOneCustomer_data();
    void saveRulesOnOneCustomer();
    void formTypeClearedLater();
    void emptyingKeepsTheRemarks();
    void dateLimits();
    void readBackForEachParty_data();
    void readBackForEachParty();
    void callerRights_data();
    void callerRights();
    void viewOnlyCallerCannotSave();
    void missingPartyRowIsTold();
    void unreadableDetailsDisableSave();
    void keys();
    void upgradeAddsTheColumnsAndTheSignatories();
};

// One Typed is carried from row to row, so a field set for one row stays set in those after it
// until it is cleared. The order of the rows therefore matters: licNo stays "CBW/12" from the
// second row to the last, and moving a row changes what it types.
void TestEouDetails::saveRulesOnOneCustomer_data()
{
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("row");
    const QDate apr1(2026, 4, 1);
    // The twelve columns of a customer without details; a refused save has to leave the row
    // exactly so.
    const QString nothing = QStringLiteral("NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
    Typed t;
    // Any detail needs the licence number first, so a form type alone is enough to be refused.
    t.formType = QStringLiteral("B-17");
    QTest::newRow("no licence") << asMap(t) << QStringLiteral("Without the License No. you cannot store this EOU details..... ")
                                << nothing;
    // Drops the form type of the row before; otherwise B-17 would be saved with the licence.
    t = {};
    // The blanks around the number are deliberate: the expected row holds "CBW/12" without them.
    t.licNo = QStringLiteral(" CBW/12 ");
    t.licDate = apr1;
    t.licUpto = apr1;
    // The lower limit itself is allowed: both dates are 1 April 2026. The form and notification
    // pickers show a date too, yet their columns stay NULL because the form type and the
    // notification number are empty, and the bond amount becomes 0 instead of NULL.
    QTest::newRow("valid up to the licence date")
        << asMap(t) << QStringLiteral("Records Saved...")
        << QStringLiteral("CBW/12|2026-04-01 00:00:00|2026-04-01 00:00:00|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL");
    // 31 March 2026, one day under the limit tested in the row before.
    t.licUpto = apr1.addDays(-1);
    QTest::newRow("valid up to the day before")
        << asMap(t) << QStringLiteral("License 'Valid Upto' date should not be lesser than License 'dated' ..... ") << nothing;
    t.licUpto = QDate(2029, 3, 31);
    t.contact = QStringLiteral("98450 12345");
    QTest::newRow("contact without a person")
        << asMap(t) << QStringLiteral("'Authorised Person' should not be empty in order to enter the 'Contact No.'") << nothing;
    // The reverse of the row before: a person without a contact number is accepted, a contact
    // number without a person is not.
    t.contact.clear();
    t.person = QStringLiteral("R. Rao");
    t.remarks = QStringLiteral("Renewal due");
    QTest::newRow("person without a contact")
        << asMap(t) << QStringLiteral("Records Saved...")
        << QStringLiteral("CBW/12|2026-04-01 00:00:00|2029-03-31 00:00:00|NULL|NULL|NULL|0|NULL|NULL|R. Rao|NULL|Renewal due");
    // Cleared so that the bond rows below can expect NULL in the last three columns.
    t.person.clear();
    t.remarks.clear();
    t.formType = QStringLiteral("B-17");
    t.bondAmt = QStringLiteral("250000.5");
    t.formDate = QDate(2026, 5, 2);
    t.notificationNo = QStringLiteral("22/2003-CE");
    t.notificationDate = QDate(2003, 3, 31);
    // The form type alone decides whether the form date and the bond amount are stored; the bond
    // number may be missing.
    QTest::newRow("bond without a number")
        << asMap(t) << QStringLiteral("Records Saved...")
        << QStringLiteral("CBW/12|2026-04-01 00:00:00|2029-03-31 00:00:00|B-17|NULL|2026-05-02 00:00:00|250000.5|"
                          "22/2003-CE|2003-03-31 00:00:00|NULL|NULL|NULL");
    t.bondNo = QStringLiteral("BN-9");
    QTest::newRow("bond with a number")
        << asMap(t) << QStringLiteral("Records Saved...")
        << QStringLiteral("CBW/12|2026-04-01 00:00:00|2029-03-31 00:00:00|B-17|BN-9|2026-05-02 00:00:00|250000.5|"
                          "22/2003-CE|2003-03-31 00:00:00|NULL|NULL|NULL");
    // BN-9, 2 May 2026 and 250000.5 are still typed, but without a form type they are stored as
    // NULL, NULL and 0. The notification does not depend on the form type and stays.
    t.formType.clear();
    QTest::newRow("bond number without a form type")
        << asMap(t) << QStringLiteral("Records Saved...")
        << QStringLiteral("CBW/12|2026-04-01 00:00:00|2029-03-31 00:00:00|NULL|NULL|NULL|0|"
                          "22/2003-CE|2003-03-31 00:00:00|NULL|NULL|NULL");
}

void TestEouDetails::saveRulesOnOneCustomer()
{
    QFETCH(QVariantMap, typed);
    QFETCH(QString, message);
    QFETCH(QString, row);
    eou::PartiesFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty customer(2, eou::Customer);
    frmEOUMaster dlg(p, customer);
    QCOMPARE(dlg.lblId->text(), QStringLiteral("7"));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    type(dlg, fromMap(typed));
    // A message starting with "Records" marks a row that gets as far as the question. The answer
    // has to be queued before cmdModify_Click, because the question is put inside that call; the
    // refused rows are turned down without being asked.
    const bool asks = message.startsWith(QStringLiteral("Records"));
    if (asks)
        f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), message);
    if (asks) {
        // The last message is the result and the one before it the question. After the save the
        // button turns to Modify, since the customer now has details.
        QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, QStringLiteral("Are You Sure To Save?"));
        QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    } else {
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    }
    // Checked after refusals as well, where the row must still be twelve NULLs.
    QCOMPARE(customerRow(f), row);
}

void TestEouDetails::formTypeClearedLater()
{
    eou::PartiesFixture f;
    // Stored by SQL, so the popup opens on existing details and the button starts as Modify.
    f.exec("UPDATE Customer SET EOULicNo = 'CBW/12', EOULicDate = '2026-04-01 00:00:00', EOULicUpto = '2029-03-31 00:00:00', "
           "EOUFormType = 'B-17', EOUBondNo = 'BN-9', EOUFormDate = '2026-05-02 00:00:00', EOUBondAmt = 1000 WHERE CustId = 7");
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty customer(2, eou::Customer);
    frmEOUMaster dlg(p, customer);
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(dlg.txtEOUBondNo->text(), QStringLiteral("BN-9"));
    QCOMPARE(dlg.txtEOUBondAmt->text(), QStringLiteral("1000"));
    QCOMPARE(dlg.dtpEOUFormDate->date(), QDate(2026, 5, 2));
    dlg.txtEOUFormType->clear();  // the bond number and amount boxes still show theirs
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    // With details already stored the question says Modify; for a first save it says Save.
    QCOMPARE(f.messages.shown().at(0).text, QStringLiteral("Are You Sure To Modify?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified..."));
    // Clearing the form type takes its dependants along: BN-9, 2 May 2026 and 1000 become NULL,
    // NULL and 0, while the licence columns keep their values.
    QCOMPARE(customerRow(f),
             QStringLiteral("CBW/12|2026-04-01 00:00:00|2029-03-31 00:00:00|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL"));
}

void TestEouDetails::emptyingKeepsTheRemarks()
{
    eou::PartiesFixture f;
    // Remarks are stored along with the licence so that the test can tell them apart from the
    // details that deleting clears.
    f.exec("UPDATE Customer SET EOULicNo = 'CBW/12', EOULicDate = '2026-04-01 00:00:00', EOULicUpto = '2029-03-31 00:00:00', "
           "AuthorisedSign = 'R. Rao', Remarks = 'Closed unit' WHERE CustId = 7");
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty customer(2, eou::Customer);
    {
        frmEOUMaster dlg(p, customer);
        // With the licence number and the person gone, the popup takes the save as a request to
        // delete and puts a different question.
        dlg.txtEOULicNo->clear();
        dlg.txtAuthorisedSign->clear();
        // No keeps everything.
        f.messages.answer(MsgAnswer::No);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Are you sure to Delete / Empty the EOU Details !!!"));
        // The box is already empty, so the stored value is what shows that No wrote nothing.
        QCOMPARE(f.scalar("SELECT EOULicNo FROM Customer WHERE CustId = 7").toString(), QStringLiteral("CBW/12"));
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("EOU Details Deleted...."));
        // The open popup keeps its Modify caption after the deletion; only the popup opened
        // afterwards says Save again.
        QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    }
    QCOMPARE(customerRow(f), QStringLiteral("NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|Closed unit"));
    frmEOUMaster again(p, customer);
    // Without a licence number the party counts as having no details. The remark is still in the
    // row, but the new popup shows an empty box.
    QCOMPARE(again.cmdModify->text(), QStringLiteral("&Save"));
    QCOMPARE(again.txtRemarks->toPlainText(), QString());
}

void TestEouDetails::dateLimits()
{
    eou::PartiesFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty firm(3, 0);
    frmEOUMaster dlg(p, firm);
    // Taken from the application's Clock, against which the popup's starting dates and upper
    // limits are compared.
    const QDate today = Clock::today();
    for (QDateEdit* d : {dlg.dtpEOULicDate, dlg.dtpEOULicUpto, dlg.dtpEOUFormDate, dlg.dtpNotificationDate})
        QCOMPARE(d->date(), today);
    // These three dates cannot lie in the future: setting tomorrow leaves the picker at today. The
    // valid-upto date is left out because a licence runs ahead, as the three years below show.
    for (QDateEdit* d : {dlg.dtpEOULicDate, dlg.dtpEOUFormDate, dlg.dtpNotificationDate}) {
        d->setDate(today.addDays(1));
        QCOMPARE(d->date(), today);
    }
    dlg.dtpEOULicUpto->setDate(today.addYears(3));
    QCOMPARE(dlg.dtpEOULicUpto->date(), today.addYears(3));

    // The domain holds other callers to the same limits.
    excise::EouDetails d;
    d.licNo = QStringLiteral("CBW/12");
    d.licDate = today;
    d.licUpto = today.addYears(3);
    d.formType = QStringLiteral("B-17");
    // The one value out of range; the licence, its dates and the form type are in order, so the
    // failed outcome can only come from this date.
    d.formDate = today.addDays(1);
    const excise::EouWriteResult r = excise::SaveEouDetails(p.dbconnection, excise::EouParty::Firm, 0, d);
    QCOMPARE(r.outcome, excise::EouWrite::Failed);
    QCOMPARE(f.count("Misc", "EOULicNo IS NOT NULL"), 0);
}

void TestEouDetails::readBackForEachParty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("table");
    QTest::newRow("vendor") << 1 << eou::Vendor << QStringLiteral("Vendor WHERE VendorCode = 4");
    QTest::newRow("customer") << 2 << eou::Customer << QStringLiteral("Customer WHERE CustId = 7");
    QTest::newRow("firm") << 3 << 0 << QStringLiteral("Misc");
}

// Saves through one popup and reads through a second, so the values compared at the end come from
// the database and not from boxes that still hold what was typed.
void TestEouDetails::readBackForEachParty()
{
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(QString, table);
    eou::PartiesFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty party(kind, key);
    Typed t;
    t.licNo = QStringLiteral("CBW/12");
    t.licDate = QDate(2026, 4, 1);
    t.licUpto = QDate(2031, 3, 31);
    t.formType = QStringLiteral("B-17");
    t.bondNo = QStringLiteral("BN-9");
    t.bondAmt = QStringLiteral("1500000");
    t.formDate = QDate(2026, 4, 3);
    t.notificationNo = QStringLiteral("52/2003-Cus");
    t.notificationDate = QDate(2003, 3, 31);
    t.person = QStringLiteral("R. Rao");
    t.contact = QStringLiteral("080-2839");
    t.remarks = QStringLiteral("Unit at EPZ");
    {
        frmEOUMaster dlg(p, party);
        QCOMPARE(dlg.lblId->text(), QString::number(key));
        QCOMPARE(dlg.txtEOULicNo->text(), QString());
        type(dlg, t);
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Saved..."));
    }
    QCOMPARE(stored(f, table), QStringLiteral("CBW/12|2026-04-01 00:00:00|2031-03-31 00:00:00|B-17|BN-9|2026-04-03 00:00:00|"
                                              "1500000|52/2003-Cus|2003-03-31 00:00:00|R. Rao|080-2839|Unit at EPZ"));
    // Only that party's row was written.
    QCOMPARE(f.count("Customer", "EOULicNo IS NOT NULL") + f.count("Vendor", "EOULicNo IS NOT NULL")
                 + f.count("Misc", "EOULicNo IS NOT NULL"),
             1);
    frmEOUMaster again(p, party);
    QCOMPARE(again.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(again.txtEOULicNo->text(), t.licNo);
    QCOMPARE(again.dtpEOULicDate->date(), t.licDate);
    QCOMPARE(again.dtpEOULicUpto->date(), t.licUpto);
    // The amount has to come back as the text typed, "1500000", with no exponent, grouping or
    // added decimals.
    QCOMPARE(again.txtEOUBondAmt->text(), t.bondAmt);
    QCOMPARE(again.dtpEOUFormDate->date(), t.formDate);
    QCOMPARE(again.dtpNotificationDate->date(), t.notificationDate);
    QCOMPARE(again.txtAuthorisedContact->text(), t.contact);
    QCOMPARE(again.txtRemarks->toPlainText(), t.remarks);
}

// The callers' own rights decide: the party masters by their rights value (3 adds
// details once), the company settings by the right to save them.
void TestEouDetails::callerRights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("withoutDetails");
    QTest::addColumn<bool>("withDetails");
    QTest::addColumn<bool>("firm");
    QTest::newRow("view") << 1 << false << false << false;
    // Right 3 is where the callers differ: the party masters allow details while there are none,
    // the company settings refuse in both cases.
    QTest::newRow("add") << 3 << true << false << false;
    QTest::newRow("modify") << 7 << true << true << true;
    QTest::newRow("all") << 12 << true << true << true;
}

// Asks the real screens, not FakeParty, so the rule that the fake imitates is held to what the
// callers answer.
void TestEouDetails::callerRights()
{
    QFETCH(int, rights);
    QFETCH(bool, withoutDetails);
    QFETCH(bool, withDetails);
    QFETCH(bool, firm);
    test::MastersFixture f;
    auto customer = f.openScreen<frmCustomer>(partyDef(PartyKind::Customer).rightsColumn, rights);
    QCOMPARE(customer->eouMayChange(false), withoutDetails);
    QCOMPARE(customer->eouMayChange(true), withDetails);
    auto vendor = f.openScreen<frmVendor>(partyDef(PartyKind::Vendor).rightsColumn, rights);
    QCOMPARE(vendor->eouMayChange(false), withoutDetails);
    auto misc = f.openScreen<frmMisc>(QStringLiteral("mnuMisc"), rights);
    QCOMPARE(misc->eouPartyKind(), 3);
    QCOMPARE(misc->eouMayChange(false), firm);
    QCOMPARE(misc->eouMayChange(true), firm);
}

void TestEouDetails::viewOnlyCallerCannotSave()
{
    eou::PartiesFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty vendor(1, eou::Vendor);
    vendor.mayChange = false;
    frmEOUMaster dlg(p, vendor);
    QVERIFY(!dlg.cmdModify->isEnabled());
    // Gives the handler something it could store, so that the empty table below means it stopped
    // and not that there was nothing to save.
    dlg.txtEOULicNo->setText(QStringLiteral("CBW/12"));
    dlg.cmdModify_Click();  // the handler checks too
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("Vendor", "EOULicNo IS NOT NULL"), 0);

    // A right to add only: one save, then no more changes.
    FakeParty addOnly(1, eou::Vendor);
    addOnly.modify = false;
    frmEOUMaster first(p, addOnly);
    QVERIFY(first.cmdModify->isEnabled());
    first.txtEOULicNo->setText(QStringLiteral("CBW/12"));
    f.messages.answer(MsgAnswer::Yes);
    first.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Saved..."));
    // The popup weighs the right again after the save: details exist now, so the same right that
    // allowed the save turns the button off.
    QVERIFY(!first.cmdModify->isEnabled());
    // Opened anew, the popup finds the details, hence the Modify caption, and is off from the
    // start.
    frmEOUMaster second(p, addOnly);
    QCOMPARE(second.cmdModify->text(), QStringLiteral("&Modify"));
    QVERIFY(!second.cmdModify->isEnabled());
}

void TestEouDetails::missingPartyRowIsTold()
{
    eou::PartiesFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    // No customer has the key 99. The popup opens as for a party without details, and the loss
    // shows only when the save finds no row to write.
    FakeParty gone(2, 99);
    frmEOUMaster dlg(p, gone);
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    dlg.txtEOULicNo->setText(QStringLiteral("CBW/12"));
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The record is no longer there")));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    QCOMPARE(f.count("Customer", "EOULicNo IS NOT NULL"), 0);
}

void TestEouDetails::unreadableDetailsDisableSave()
{
    eou::PartiesFixture f;
    // The text 'lots' cannot be read as an amount, which makes the whole set of details
    // unreadable.
    f.exec("UPDATE Vendor SET EOULicNo = 'CBW/12', EOUBondAmt = 'lots' WHERE VendorCode = 4");
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty vendor(1, eou::Vendor);
    frmEOUMaster dlg(p, vendor);
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The EOU details could not be read")));
    // With Save on, boxes that were never filled could be written over the stored details.
    QVERIFY(!dlg.cmdModify->isEnabled());
}

void TestEouDetails::keys()
{
    eou::PartiesFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    FakeParty firm(3, 0);
    frmEOUMaster dlg(p, firm);
    dlg.show();
    // Focus moves only in an active window; without this wait focusWidget() could be null when the
    // first key is sent.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const QList<QWidget*> chain{dlg.txtEOULicNo,      dlg.dtpEOULicDate,        dlg.dtpEOULicUpto,     dlg.txtEOUFormType,
                                dlg.txtEOUBondNo,     dlg.dtpEOUFormDate,       dlg.txtEOUBondAmt,     dlg.txtNotificationNo,
                                dlg.dtpNotificationDate, dlg.txtAuthorisedSign, dlg.txtAuthorisedContact, dlg.txtRemarks};
    dlg.txtEOULicNo->setFocus();
    // Twelve boxes take eleven presses. The loop ends before the last box because Enter in the
    // remarks makes a new line instead of moving on.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), chain[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), dlg.txtRemarks);

    // The bond amount takes digits and one point.
    dlg.txtEOUBondAmt->setFocus();
    // The letter, the second point, the minus and the x are dropped as they are typed: 1, 2,
    // point, 5 and 0 remain, giving "12.50".
    QTest::keyClicks(dlg.txtEOUBondAmt, QStringLiteral("12a.5.0-x"));
    QCOMPARE(dlg.txtEOUBondAmt->text(), QStringLiteral("12.50"));
    // Editing keys have to pass the same filter, or a wrong digit could not be removed.
    QTest::keyClick(dlg.txtEOUBondAmt, Qt::Key_Backspace);
    QCOMPARE(dlg.txtEOUBondAmt->text(), QStringLiteral("12.5"));
    // The mouse takes the amount whole.
    QCOMPARE(test::wholeFigureFaults(dlg.txtEOUBondAmt), QStringList());

    // Remarks: an Enter makes a new line, a second one leaves for the button; the
    // line breaks at the end are cut when the box is left.
    dlg.txtRemarks->setFocus();
    QTest::keyClicks(dlg.txtRemarks, QStringLiteral("Line one"));
    QTest::keyClick(dlg.txtRemarks, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.txtRemarks);
    QTest::keyClick(dlg.txtRemarks, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdModify);
    QCOMPARE(dlg.txtRemarks->toPlainText(), QStringLiteral("Line one"));
}

// A year database made before the export-unit details and papers.
void TestEouDetails::upgradeAddsTheColumnsAndTheSignatories()
{
    // The fixture's tables have the present layout, so an older year is made by taking the later
    // columns and the signatory table away again.
    eou::PartiesFixture f;
    const QStringList columns{"EOULicNo", "EOULicDate", "EOULicUpto", "EOUFormType", "EOUBondNo", "EOUFormDate", "EOUBondAmt",
                              "NotificationNo", "NotificationDate", "AuthorisedSign", "AuthorisedContact", "Remarks"};
    for (const QString& table : {QStringLiteral("Customer"), QStringLiteral("Vendor")})
        for (const QString& c : columns)
            f.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, c));
    f.exec("DROP TABLE StaffEOUPermit");
    // The recorded versions are set back together with the tables: 1 for the parties and no record
    // for the excise module. Both have to read 2 after the upgrade.
    f.exec("UPDATE SchemaVersion SET Version = 1 WHERE Module = 'parties'");
    f.exec("DELETE FROM SchemaVersion WHERE Module = 'excise'");

    QStringList report;
    QString error;
    QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
    QSqlDatabase db = f.open();
    for (const QString& table : {QStringLiteral("Customer"), QStringLiteral("Vendor")})
        for (const QString& c : columns)
            QVERIFY2(Database::columns(db, table).contains(c), qPrintable(table + QLatin1Char('.') + c));
    QVERIFY(Database::tableExists(db, QStringLiteral("StaffEOUPermit")));
    QCOMPARE(Schema::recordedVersion(db, QStringLiteral("parties")), 2);
    QCOMPARE(Schema::recordedVersion(db, QStringLiteral("excise")), 2);
    // The upgrade adds columns to tables in use, so a customer stored before it must still be
    // there.
    QCOMPARE(f.scalar("SELECT CustName FROM Customer WHERE CustId = 7").toString(), eou::CustomerName);
}

// Creates the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestEouDetails)
#include "tst_eoudetails.moc"
