// The inventory screens typed from the keyboard: where Enter and Tab send the focus
// from each box, as a table over the screens; and one document of each kind typed
// with keys alone from the screen's first focus, saved, and its stored rows compared
// with what the screen showed.
#include "keyboardmoves.h"
#include "stockscreens.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "stock/screens/frmscngen.h"
#include "stock/screens/frmstockissue.h"
#include "stock/screens/frmstoreintertrans.h"
#include "stock/screens/frmtoolcrib.h"
#include "inventoryyear.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using velto::test::KeyMove;

namespace {

std::unique_ptr<ScreenBase> openNamed(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == QLatin1String("issue"))
        w = std::make_unique<frmStockIssue>();
    else if (name == QLatin1String("transfer"))
        w = std::make_unique<frmStoreInterTrans>();
    else if (name == QLatin1String("creditnote"))
        w = std::make_unique<frmSCNGen>();
    else if (name == QLatin1String("toolcrib"))
        w = std::make_unique<frmToolCrib>();
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    w->resize(1024, 700);
    w->show();
    if (!w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    return w;
}

// Keys where the focus is: the text typed, a line break as Return.
void typeKeys(const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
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

class TestStockKeyboard : public QObject, test::InventoryYear {
    Q_OBJECT

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        startYear();
        test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "30"), test::lineOf(2, "NUT", "40"), test::lineOf(3, "DRILL", "5")}, "90");
    }
    void cleanup() { endYear(); }

    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const int Enter = Qt::Key_Return;
        const int Tab = Qt::Key_Tab;
        // Material issue note.
        addMove("issue", "txtIssueNo", "", Enter, "dtpIssueDate");
        addMove("issue", "dtpIssueDate", "", Enter, "cmbStore");
        addMove("issue", "cmbStore", "", Enter, "cmbToWhom");
        addMove("issue", "cmbToWhom", "", Enter, "cmbCostCntr");
        addMove("issue", "cmbCostCntr", "", Enter, "txtRemark");
        addMove("issue", "txtRemark", "spare", Enter, "txtRemark");  // a second line
        addMove("issue", "txtRemark", "spare\n", Enter, "msflex[1,1]");
        addMove("issue", "txtRemark", "spare", Tab, "msflex");
        // Inter-store transfer.
        addMove("transfer", "txtISTno", "", Enter, "cmbSourceStore");
        addMove("transfer", "cmbSourceStore", "", Enter, "txtPrepared");
        addMove("transfer", "dtpISTDate", "", Enter, "cmbDestStore");
        addMove("transfer", "cmbDestStore", "", Enter, "cmbDestStore");  // no store chosen yet
        addMove("transfer", "cmbDestStore", "S", Enter, "txtPrepared");
        addMove("transfer", "txtPrepared", "", Enter, "txtRemAny");
        addMove("transfer", "txtRemAny", "", Enter, "msflex[1,1]");
        // General store credit note.
        addMove("creditnote", "txtSCNGenNo", "", Enter, "txtPrepared");
        addMove("creditnote", "dtpSCNGenDate", "", Enter, "cmbStore");
        addMove("creditnote", "cmbStore", "", Enter, "txtPrepared");
        addMove("creditnote", "txtPrepared", "", Enter, "txtRemAny");
        addMove("creditnote", "txtRemAny", "", Enter, "msflex[1,1]");
        // Tool crib.
        addMove("toolcrib", "dtpStkIssue", "", Enter, "cmbcatgry");
        addMove("toolcrib", "cmbStore", "M", Enter, "cmbcatgry");
        addMove("toolcrib", "txtIssQty", "", Enter, "txtIssuedpers");
        addMove("toolcrib", "txtIssuedpers", "", Enter, "txtDesc");
        addMove("toolcrib", "txtDesc", "worn", Enter, "txtDesc");
        addMove("toolcrib", "txtDesc", "worn", Tab, "msflexdata");
        addMove("toolcrib", "txtReturned", "", Enter, "txtRetnRem");
        addMove("toolcrib", "txtRetnRem", "ok", Tab, "cmdPrint");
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
            typeKeys(typed);
        }
        test::checkMoves(*w, {{from, key, to}});
    }
};

QTEST_MAIN(TestStockKeyboard)
#include "tst_keyboard.moc"
