// A Delete (or a Modify, an employee's Revoke, an order's cancel) of a master or an order that
// another workstation deleted a moment before (before the click, or while the
// question is asked), driven through its screen: refused as gone with a text naming
// it, no fault logged, and the screen showing the records as they are now.
#include "../labour/labourdata.h"
#include "../purchase/purchdata.h"
#include "../subcontract/subcondata.h"
#include "core/ui/flexgrid.h"
#include "labour/screens/frmlabourpo.h"
#include "masters/items/screens/frmmeasure.h"
#include "masters/parties/screens/frmcurrtoday.h"
#include "masters/parties/screens/frmparty.h"
#include "masters/parties/screens/frmstaff.h"
#include "mastersfixture.h"
#include "orderscreentests.h"
#include "purchase/screens/frmpurchasepo.h"
#include "sales/screens/frmmfgpo.h"
#include "subcontract/screens/frmsubconpo.h"
#include "fixtureend.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// One screen and the record it shows, which the other workstation deletes.
struct Case {
    // refusedAsGone runs these members in a fixed order: fixture, seed, screen, then
    // deleteElsewhere either just before the click or during the question, and last shown. The
    // seed needs the fixture's database, and the screen must load after the seed to have the
    // record to show.
    std::function<std::unique_ptr<Fixture>()> fixture;
    std::function<void(Fixture&)> seed;
    std::function<std::unique_ptr<ScreenBase>()> screen;
    std::function<void(Fixture&)> deleteElsewhere;
    QString command = QStringLiteral("cmdDelete");  // the button clicked
    bool f10 = false;        // F10 (cancel) pressed in place of the button
    bool asksFirst = true;   // the question comes before the refusal when deleted before the click
    // Left empty where a case does not spell out its text. The refusal is then held only to the
    // wording that all cases share, not to the record's name.
    QString refusal;
    // What the screen shows afterwards, and what it should be: the record left.
    std::function<QString(ScreenBase&)> shown;
    // Compared as plain text with what shown returns, so the two must be written in the same form,
    // such as "1" for an order's id.
    QString shownAfter;
};

// A failed load is recorded with qFail, because QVERIFY's bare return does not compile in a
// function that returns a value. The screen is returned all the same, and refusedAsGone stops at
// its currentTestFailed check.
template <class Screen>
std::unique_ptr<ScreenBase> loaded()
{
    auto w = std::make_unique<Screen>();
    w->show();
    if (!w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    return w;
}

// The cast is unchecked: a case must name the same Screen here as in its loaded<Screen>.
template <class Screen>
QString shownOrder(ScreenBase& w)
{
    return static_cast<Screen&>(w).txtId->text();
}

// Two orders of a kind, the second shown on opening; the second goes.
template <class Orders, class Entry>
void twoOrders(Fixture& f, Entry e, const QString& secondNo)
{
    // The keys 1 and 2 are checked because the rest leans on them: orderDeleted removes key 2, and
    // the order cases expect "1" to be shown afterwards. The entry is taken by value, so the
    // second number stays out of the caller's copy.
    QVERIFY(savedOrder<Orders>(f, e) == 1);
    e.poNo = secondNo;
    QVERIFY(savedOrder<Orders>(f, e) == 2);
}

// Goes through the order family's own remove, where the masters' cases delete their row by plain
// SQL. Any outcome but Deleted fails the row, as the screen would then have nothing gone to
// refuse.
template <class Orders>
void orderDeleted(Fixture& f)
{
    QCOMPARE(int(Orders(f.open()).remove(2)), int(OrderFamily::DeleteOutcome::Deleted));
}

std::unique_ptr<Fixture> plainFixture() { return std::make_unique<Fixture>(); }
std::unique_ptr<Fixture> mastersFixture() { return std::make_unique<MastersFixture>(); }

Case customerCase()
{
    Case c;
    c.fixture = mastersFixture;
    // Nothing to add for this case, but the function must still be set: refusedAsGone calls seed
    // unconditionally, and calling an empty std::function throws.
    c.seed = [](Fixture&) {};
    c.screen = [] {
        auto w = loaded<frmCustomer>();
        auto* m = static_cast<MasterScreen*>(w.get());
        showListed(*m, masters::Customers::Bharat, "Bharat is not listed");
        return w;
    };
    c.deleteElsewhere = [](Fixture& f) {
        QSqlDatabase other = f.open();
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Customer WHERE CustId = %1").arg(masters::Customers::Bharat)));
    };
    c.refusal = "The customer " + masters::BharatName + " no longer exists: another workstation has deleted it already.";
    // Puts two checks in one text: the key now shown, and whether the deleted name is still in the
    // list. A screen that moved to Acme but kept a stale list would give Acme's key followed by "
    // listed", which differs from shownAfter.
    c.shown = [](ScreenBase& w) {
        auto& m = static_cast<MasterScreen&>(w);
        const bool listed = !m.lstNames->findItems(masters::BharatName, Qt::MatchExactly).isEmpty();
        return QString::number(m.shownKey()) + (listed ? " listed" : "");
    };
    c.shownAfter = QString::number(masters::Customers::Acme);
    return c;
}

// The save's text of a master gone, for a Modify (or a Revoke) where a Delete has its own.
QString saveWords(const QString& deleteRefusal)
{
    // Works on a copy, as replace changes the string in place. "The unit Box no longer exists:
    // another workstation has deleted it already." would become "The unit Box no longer exists:
    // another workstation may have deleted it. Nothing was saved." A text without the Delete
    // wording comes back unchanged.
    QString s = deleteRefusal;
    return s.replace("has deleted it already.", "may have deleted it. Nothing was saved.");
}

// The same case through another button of the screen, which saves.
Case through(Case c, const char* command)
{
    // Takes the finished case by value and changes only the button, the question and the wording;
    // the record, its deletion and the screen expected afterwards stay those of the Delete case.
    c.command = QLatin1String(command);
    c.asksFirst = true;
    c.refusal = saveWords(c.refusal);
    return c;
}

// Employees: Suresh shown (the last current one), or Meena, who has left, shown
// among all employees for her Revoke; the one shown goes.
Case employeeCase(int key, const QString& name)
{
    Case c;
    c.fixture = mastersFixture;
    c.seed = [](Fixture&) {};
    c.screen = [key] {
        auto w = loaded<frmStaff>();
        auto* s = static_cast<frmStaff*>(w.get());
        // Must come before showListed, which looks for her in the list as it then stands.
        if (key == masters::Staff::Meena)
            QTest::mouseClick(s->chkEmpCurr, Qt::LeftButton);
        showListed(*s, key, "the employee is not listed");
        // Checks both directions at once: the caption must read Revoke for Meena and must not for
        // anyone else. Revoke is the cmdDelete button under another caption, so her case keeps the
        // default command.
        if ((s->cmdDelete->text() == QLatin1String("&Revoke")) != (key == masters::Staff::Meena))
            QTest::qFail("Revoke is not offered for the one employee who left", __FILE__, __LINE__);
        return w;
    };
    c.deleteElsewhere = [key](Fixture& f) {
        QSqlQuery q(f.open());
        QVERIFY(q.exec(QStringLiteral("DELETE FROM staff WHERE StaffId = %1").arg(key)));
    };
    c.refusal = "The employee " + name + " no longer exists: another workstation has deleted it already.";
    if (key == masters::Staff::Meena)
        c.refusal = saveWords(c.refusal);  // Revoke takes her back: a save
    c.shown = [name](ScreenBase& w) {
        auto& m = static_cast<MasterScreen&>(w);
        const bool listed = !m.lstNames->findItems(name, Qt::MatchExactly).isEmpty();
        return QString::number(m.shownKey()) + (listed ? " listed" : "");
    };
    // The same employee is expected whether Suresh or Meena went, and without " listed", so the
    // deleted name must also have left the list.
    c.shownAfter = QString::number(masters::Staff::Ravi);
    return c;
}

// The US dollar's rate of 10/06/2026 picked in its history; that rate goes.
Case currencyRateCase()
{
    Case c;
    c.fixture = mastersFixture;
    c.seed = [](Fixture&) {};
    c.screen = [] {
        auto w = loaded<frmCurrToday>();
        auto* s = static_cast<frmCurrToday*>(w.get());
        // value(0) gives null when nothing matches, so a missing dollar is reported instead of
        // dereferenced.
        QListWidgetItem* dollar = s->lstCurrency->findItems("US Dollar", Qt::MatchExactly).value(0);
        if (!dollar)
            QTest::qFail("the dollar is not listed", __FILE__, __LINE__);
        else
            QTest::mouseClick(s->lstCurrency->viewport(), Qt::LeftButton, {}, s->lstCurrency->visualItemRect(dollar).center());
        s->msflex->clickCell(1, 1);
        // Ties the picked row to the date that the refusal must name, and so to the row with Id 1
        // deleted below.
        if (s->msflex->TextMatrix(1, 1) != QLatin1String("10/06/2026"))
            QTest::qFail("the rate of 10/06/2026 is not picked", __FILE__, __LINE__);
        return w;
    };
    c.deleteElsewhere = [](Fixture& f) {
        QSqlQuery q(f.open());
        QVERIFY(q.exec("DELETE FROM CurrencyToday WHERE Id = 1"));
    };
    c.refusal = "The rate US Dollar 10/06/2026 no longer exists: another workstation has deleted it already.";
    c.shown = [](ScreenBase& w) {
        auto& s = static_cast<frmCurrToday&>(w);
        // Every rate left in the history is read, not just the picked one. A grid that was not
        // read again would still hold 10/06/2026 beside 14/06/2026 and fail the comparison.
        QStringList days;
        for (int r = s.msflex->firstDataRow(); r <= s.msflex->lastRow(); ++r)
            days << s.msflex->TextMatrix(r, 1);
        return days.join(u' ');
    };
    c.shownAfter = "14/06/2026";
    return c;
}

Case unitCase()
{
    Case c;
    c.fixture = plainFixture;
    c.seed = [](Fixture& f) { f.exec("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES ('Box', 'Boxes')"); };
    c.screen = [] {
        auto w = loaded<frmMeasure>();
        auto* m = static_cast<frmMeasure*>(w.get());
        // Three ways out: Box is reached, Next is disabled, or a click leaves the same unit
        // showing. The last one keeps the loop from running for ever if Next stays enabled at the
        // end; the check after the loop then reports that Box was not found.
        while (m->shownCode() != "Box" && m->cmdMoveNext->isEnabled()) {
            const QString before = m->shownCode();
            drive::click(m->cmdMoveNext);
            if (m->shownCode() == before)
                break;
        }
        if (m->shownCode() != QLatin1String("Box"))
            QTest::qFail("the unit Box is not shown", __FILE__, __LINE__);
        return w;
    };
    c.deleteElsewhere = [](Fixture& f) {
        QSqlQuery q(f.open());
        QVERIFY(q.exec("DELETE FROM Measurement WHERE MeasureCode = 'Box'"));
    };
    c.refusal = "The unit Box no longer exists: another workstation has deleted it already.";
    // Only the absence of Box is tested; which unit takes its place is left open.
    c.shown = [](ScreenBase& w) { return static_cast<frmMeasure&>(w).shownCode() == "Box" ? "Box" : "another unit"; };
    c.shownAfter = "another unit";
    return c;
}

Case customerOrderCase()
{
    Case c;
    c.fixture = plainFixture;
    c.seed = [](Fixture& f) {
        addSalesMasters(f);
        twoOrders<CustomerOrders>(f, validEntry(), "PO/26/002");
    };
    c.screen = loaded<frmMfgPO>;
    c.deleteElsewhere = orderDeleted<CustomerOrders>;
    // Delete on an order already gone is refused before any question, so one message is expected.
    // When the order goes during the question there are two, whatever this flag says.
    c.asksFirst = false;
    c.refusal = "Customer order PO/26/002 no longer exists: another workstation has deleted it already.";
    c.shown = shownOrder<frmMfgPO>;
    c.shownAfter = "1";
    return c;
}

Case labourOrderCase()
{
    Case c;
    c.fixture = plainFixture;
    c.seed = [](Fixture& f) {
        addLabourMasters(f, false);
        twoOrders<WorkOrders>(f, workOrder(), "WO/2");
    };
    c.screen = loaded<frmLabourPO>;
    c.deleteElsewhere = orderDeleted<WorkOrders>;
    c.asksFirst = false;
    c.refusal = "Work order WO/2 no longer exists: another workstation has deleted it already.";
    c.shown = shownOrder<frmLabourPO>;
    c.shownAfter = "1";
    return c;
}

Case purchaseOrderCase()
{
    // No refusal is set here, so the text is checked only for the shared wording.
    Case c;
    c.fixture = plainFixture;
    c.seed = [](Fixture& f) {
        addPurchaseMasters(f);
        twoOrders<PurchaseOrders>(f, validPurchEntry(), "2 /26-27");
    };
    c.screen = loaded<frmPurchasePO>;
    c.deleteElsewhere = orderDeleted<PurchaseOrders>;
    c.asksFirst = false;
    c.shown = shownOrder<frmPurchasePO>;
    c.shownAfter = "1";
    return c;
}

Case subContractOrderCase()
{
    Case c;
    c.fixture = mastersFixture;
    c.seed = [](Fixture& f) {
        addSubConMasters(f);
        twoOrders<SubConWorkOrders>(f, validWorkOrder(), "2 /26-27");
    };
    c.screen = loaded<frmSubConPO>;
    c.deleteElsewhere = orderDeleted<SubConWorkOrders>;
    c.asksFirst = false;
    c.shown = shownOrder<frmSubConPO>;
    c.shownAfter = "1";
    return c;
}

// The order cancelled by F10 in place of Delete: asked first, then refused as gone
// as Delete refuses it.
Case cancelled(Case c)
{
    // The command stays cmdDelete: the button is not clicked, but refusedAsGone still requires it
    // to be found and enabled.
    c.f10 = true;
    c.asksFirst = true;
    return c;
}

// Holds functions that build a case, so that a test row makes only its own. The list is built
// afresh on each call and rows refer to it by position, so its order must not vary between calls.
QList<std::pair<const char*, std::function<Case()>>> cases()
{
    return {{"customer", customerCase},
            {"customer, Modify", [] { return through(customerCase(), "cmdModify"); }},
            {"employee", [] { return employeeCase(masters::Staff::Suresh, masters::SureshName); }},
            {"employee, Modify", [] { return through(employeeCase(masters::Staff::Suresh, masters::SureshName), "cmdModify"); }},
            {"employee who left, Revoke", [] { return employeeCase(masters::Staff::Meena, masters::MeenaName); }},
            {"currency rate", currencyRateCase},
            {"unit", unitCase},
            {"customer order", customerOrderCase},
            {"labour work order", labourOrderCase},
            {"purchase order", purchaseOrderCase},
            {"sub-contract work order", subContractOrderCase},
            {"customer order, F10", [] { return cancelled(customerOrderCase()); }},
            {"labour work order, F10", [] { return cancelled(labourOrderCase()); }},
            {"purchase order, F10", [] { return cancelled(purchaseOrderCase()); }},
            {"sub-contract work order, F10", [] { return cancelled(subContractOrderCase()); }}};
}

} // namespace

class TstDeleteGone : public QObject {
    Q_OBJECT
private slots:
    void refusedAsGone_data();
    void refusedAsGone();
};

void TstDeleteGone::refusedAsGone_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("whileAsking");
    const auto all = cases();
    QVERIFY(!all.isEmpty());
    for (int i = 0; i < all.size(); ++i) {
        // Each case gives two rows: 15 cases make 30.
        QTest::addRow("%s, deleted before the click", all[i].first) << i << false;
        QTest::addRow("%s, deleted while it asks", all[i].first) << i << true;
    }
}

void TstDeleteGone::refusedAsGone()
{
    QFETCH(int, index);
    QFETCH(bool, whileAsking);
    const Case c = cases().at(index).second();
    // Declared before the screen, so that on an early return the screen is destroyed first.
    std::unique_ptr<Fixture> f = c.fixture();
    grantAllRights(*f);
    c.seed(*f);
    // A QVERIFY that fails inside a seed returns from the seed alone, so the failure has to be
    // looked for here. The same goes for the qFail calls made while the screen is built.
    if (QTest::currentTestFailed())
        return;
    std::unique_ptr<ScreenBase> w = c.screen();
    if (QTest::currentTestFailed())
        return;
    // Taken once the screen is open, so that only the refused action can raise the count.
    const int logged = f->count("errlog");
    auto* del = w->findChild<QPushButton*>(c.command);
    QVERIFY(del && del->isEnabled());
    const auto act = [&] {
        if (c.f10)
            QTest::keyClick(w.get(), Qt::Key_F10);
        else
            drive::click(del);
    };
    // Messages shown during loading must not enter the count checked at the end.
    f->messages.clear();
    if (whileAsking) {
        WhileAsking other(f->messages, [&] { c.deleteElsewhere(*f); });
        f->messages.answer(MsgAnswer::Yes);
        act();
        // Proves that the question came and the deletion ran during it; otherwise the record would
        // still be there when Yes was taken.
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    } else {
        c.deleteElsewhere(*f);
        // An answer is queued only where a question is expected.
        if (c.asksFirst)
            f->messages.answer(MsgAnswer::Yes);
        act();
    }
    // With no text given, the comparison below holds by itself and the check for the shared
    // wording does the work. That wording stops before "has" or "may have", so it fits both the
    // Delete and the save refusals.
    const QString refusal = c.refusal.isEmpty() ? f->messages.lastText() : c.refusal;
    QCOMPARE(f->messages.lastText(), refusal);
    QVERIFY2(refusal.contains(" no longer exists: another workstation "), qPrintable(refusal));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
    // The question and the refusal make 2; a refusal alone makes 1. A customer order deleted
    // before the click gives 1 by Delete and 2 by F10.
    QCOMPARE(f->messages.shown().size(), whileAsking || c.asksFirst ? 2 : 1);
    QCOMPARE(f->count("errlog"), logged);
    QCOMPARE(c.shown(*w), c.shownAfter);
    // The screen goes before the fixture whose database it was opened on.
    w.reset();
    endFixture(f);
}

QTEST_MAIN(TstDeleteGone)
#include "tst_deletegone.moc"
