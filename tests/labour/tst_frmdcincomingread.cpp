// A DC inwards whose lines cannot be read is told and left unchangeable: it is never
// shown as an empty DC with Modify and Delete open.
#include "core/ui/flexgrid.h"
#include "labour/screens/frmdcincoming.h"
#include "labourdata.h"
#include "screendriving.h"

#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

class TstFrmDCIncomingRead : public QObject {
    Q_OBJECT
private slots:
    void unreadableDcIsToldAndLocked();
};

void TstFrmDCIncomingRead::unreadableDcIsToldAndLocked()
{
    Fixture f;
    test::addLabourMasters(f, false);
    QVERIFY(WorkOrders(f.open()).save(test::workOrder(), PoWrite::New, false).ok());
    QVERIFY(InwardDcs(f.open()).save(test::inwardDc(), DcInWrite::New, false, false).ok());
    f.exec("ALTER TABLE DcIncomingsub RENAME TO DcIncomingsubGone");
    f.messages.clear();
    frmDCIncoming w;
    w.load();
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.lastText().startsWith("The DC could not be read.\n"), qPrintable(f.messages.lastText()));
    QVERIFY(f.count("errlog") > 0);
    QVERIFY(!w.msflex->hasDataRows());
    QVERIFY(!w.cmdModify->isEnabled());
    QVERIFY(!w.cmdDelete->isEnabled());
}

QTEST_MAIN(TstFrmDCIncomingRead)
#include "tst_frmdcincomingread.moc"
