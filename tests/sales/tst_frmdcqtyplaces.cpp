// A quantity typed on the challan's grid with more than three places shows as it is
// stored (rounded half up to three) as soon as its cell is left, whichever way it
// is left, and the stored line agrees with what the grid shows.
#include "dcsupport.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "sales/screens/frmdc.h"
#include "screendriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using C = frmDC;

void choose(QComboBox* box, const QString& text) { test::pickEntry(box, text); }

} // namespace

class TstFrmDcQtyPlaces : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        f = std::make_unique<Fixture>();
        test::seedChallanWorld(*f);
        test::addCompanyRow(*f, "VELTO FORGINGS");
        test::addCustomerOrder(*f, 1, 1, "PO-1", {{1, 10}, {2, 7}});
    }
    void cleanup() { f.reset(); }

    void longQuantityShowsAsStored()
    {
        frmDC w;
        w.resize(1150, 720);
        w.show();
        QVERIFY(w.load());
        choose(w.cmbCust, "Acme Forge");
        choose(w.cmbPONo, "PO-1");
        w.msflex->clickCell(0, C::ColCode);
        QLineEdit* ed = w.msflex->editor();
        QTest::keyClicks(ed, "P-100");
        w.lines().placeEditor(1, C::ColQty);
        QTest::keyClicks(ed, "1.2345");
        QCOMPARE(w.msflex->TextMatrix(1, C::ColQty), QStringLiteral("1.2345"));  // as typed while in the cell
        QTest::keyClick(ed, Qt::Key_Return);  // Enter leaves it
        QCOMPARE(w.msflex->TextMatrix(1, C::ColQty), QStringLiteral("1.235"));
        QTest::keyClick(ed, Qt::Key_Return);  // a complete line: line 2
        QTest::keyClicks(ed, "S-200");
        w.lines().placeEditor(2, C::ColQty);
        QTest::keyClicks(ed, "2.0004");
        w.msflex->hideEditor();  // the focus went to a button
        QCOMPARE(w.msflex->TextMatrix(2, C::ColQty), QStringLiteral("2"));
        w.lines().placeEditor(2, C::ColQty);
        ed->selectAll();
        QTest::keyClicks(ed, "3.25");  // three places or fewer stay as typed
        w.lines().placeEditor(1, C::ColQty);
        QCOMPARE(w.msflex->TextMatrix(2, C::ColQty), QStringLiteral("3.25"));
        w.txtTransport->setText("Road");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w.cmdSave_Click());
        QCOMPARE(f->scalar("SELECT group_concat(Qty, ' ') FROM (SELECT Qty FROM DcInvSub ORDER BY SlNo)").toString(),
                 QStringLiteral("1.235 3.25"));
    }
};

QTEST_MAIN(TstFrmDcQtyPlaces)
#include "tst_frmdcqtyplaces.moc"
