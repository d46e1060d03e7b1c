// The search report typed as a clerk types it: where Enter sends the focus and what
// it does there, as a table.
#include "core/platform/appstate.h"
#include "keyboardmoves.h"
#include "testsupport.h"
#include "views/screens/frmviewsearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;

Q_DECLARE_METATYPE(QList<velto::test::KeyMove>)

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QList<KeyMove>>("moves");
        QTest::addColumn<QString>("told");
        // Enter in the search box searches the results and stays for the next search.
        QTest::newRow("frmViewSearch txtsrch Enter")
            << "frmViewSearch" << QList<KeyMove>{{"txtsrch", Qt::Key_Return, "txtsrch"}} << "No Search Text !!!";
    }

    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QList<KeyMove>, moves);
        QFETCH(QString, told);
        QCOMPARE(screen, QStringLiteral("frmViewSearch"));
        Fixture f;
        grantAllRights(f);
        session().Is_Srch_Scr_Allowed = true;
        f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')");
        f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, NoOfItems) VALUES (1, 1, 'A-1', ?, 2)",
               {Clock::today().toString("yyyy-MM-dd 00:00:00")});
        frmViewSearch w(QStringLiteral("frmDC"));
        w.resize(1024, 700);
        QVERIFY(w.load());
        w.show();
        // The results of a search by the number of items, for the search within them.
        const auto tick = [](QListWidget* list, const QString& text) {
            const auto found = list->findItems(text, Qt::MatchExactly);
            QVERIFY2(found.size() == 1, qPrintable(text));
            found.first()->setCheckState(Qt::Checked);
        };
        tick(w.lstFields, "DC No.");
        tick(w.lstFieldsSrch, "No. of Items");
        w.optSrchTypeTHREE[0]->click();
        w.cmbSrchKeyONE[0]->setEditText("0");
        w.cmdView->click();
        checkMoves(w, moves);
        QCOMPARE(f.messages.lastText(), told);
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
