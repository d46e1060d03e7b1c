// A Delete of a master or an order that another workstation deleted a moment before
// (before the click, or while the question is asked), driven through its screen:
// refused as gone with a text naming it, no fault logged, and the screen showing the
// records as they are now.
#include "../labour/labourdata.h"
#include "../purchase/purchdata.h"
#include "../subcontract/subcondata.h"
#include "core/platform/rights.h"
#include "labour/screens/frmlabourpo.h"
#include "masters/items/screens/frmmeasure.h"
#include "masters/parties/screens/frmparty.h"
#include "mastersfixture.h"
#include "orderscreentests.h"
#include "purchase/screens/frmpurchasepo.h"
#include "sales/screens/frmmfgpo.h"
#include "subcontract/screens/frmsubconpo.h"
#include "fixtureend.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// One screen and the record it shows, which the other workstation deletes.
struct Case {
    std::function<std::unique_ptr<Fixture>()> fixture;
    std::function<void(Fixture&)> seed;
    std::function<std::unique_ptr<ScreenBase>()> screen;
    std::function<void(Fixture&)> deleteElsewhere;
    bool asksFirst = true;   // the question comes before the refusal when deleted before the click
    QString refusal;
    // What the screen shows afterwards, and what it should be: the record left.
    std::function<QString(ScreenBase&)> shown;
    QString shownAfter;
};

template <class Screen>
std::unique_ptr<ScreenBase> loaded()
{
    auto w = std::make_unique<Screen>();
    w->show();
    if (!w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    return w;
}

template <class Screen>
QString shownOrder(ScreenBase& w)
{
    return static_cast<Screen&>(w).txtId->text();
}

// Two orders of a kind, the second shown on opening; the second goes.
template <class Orders, class Entry>
void twoOrders(Fixture& f, Entry e, const QString& secondNo)
{
    QVERIFY(savedOrder<Orders>(f, e) == 1);
    e.poNo = secondNo;
    QVERIFY(savedOrder<Orders>(f, e) == 2);
}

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
    c.shown = [](ScreenBase& w) {
        auto& m = static_cast<MasterScreen&>(w);
        const bool listed = !m.lstNames->findItems(masters::BharatName, Qt::MatchExactly).isEmpty();
        return QString::number(m.shownKey()) + (listed ? " listed" : "");
    };
    c.shownAfter = QString::number(masters::Customers::Acme);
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

QList<std::pair<const char*, std::function<Case()>>> cases()
{
    return {{"customer", customerCase},
            {"unit", unitCase},
            {"customer order", customerOrderCase},
            {"labour work order", labourOrderCase},
            {"purchase order", purchaseOrderCase},
            {"sub-contract work order", subContractOrderCase}};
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
        QTest::addRow("%s, deleted before the click", all[i].first) << i << false;
        QTest::addRow("%s, deleted while Delete asks", all[i].first) << i << true;
    }
}

void TstDeleteGone::refusedAsGone()
{
    QFETCH(int, index);
    QFETCH(bool, whileAsking);
    const Case c = cases().at(index).second();
    std::unique_ptr<Fixture> f = c.fixture();
    for (const QString& column : rights::menuColumns())
        f->exec(QStringLiteral("UPDATE UserRights SET \"%1\" = 12 WHERE UserId = 1").arg(column));
    c.seed(*f);
    if (QTest::currentTestFailed())
        return;
    std::unique_ptr<ScreenBase> w = c.screen();
    if (QTest::currentTestFailed())
        return;
    const int logged = f->count("errlog");
    auto* del = w->findChild<QPushButton*>("cmdDelete");
    QVERIFY(del && del->isEnabled());
    f->messages.clear();
    if (whileAsking) {
        WhileAsking other(f->messages, [&] { c.deleteElsewhere(*f); });
        f->messages.answer(MsgAnswer::Yes);
        drive::click(del);
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    } else {
        c.deleteElsewhere(*f);
        if (c.asksFirst)
            f->messages.answer(MsgAnswer::Yes);
        drive::click(del);
    }
    const QString refusal = c.refusal.isEmpty() ? f->messages.lastText() : c.refusal;
    QCOMPARE(f->messages.lastText(), refusal);
    QVERIFY2(refusal.contains("no longer exists: another workstation has deleted it already."), qPrintable(refusal));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f->messages.shown().size(), whileAsking || c.asksFirst ? 2 : 1);
    QCOMPARE(f->count("errlog"), logged);
    QCOMPARE(c.shown(*w), c.shownAfter);
    w.reset();
    endFixture(f);
}

QTEST_MAIN(TstDeleteGone)
#include "tst_deletegone.moc"
