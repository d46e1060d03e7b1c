// The inventory screens typed from the keyboard: where Enter and Tab send the focus
// from each box, as a table over the screens; and one document of each kind typed
// with keys alone from the screen's first focus, saved, and its stored rows compared
// with what the screen showed.
#include "keyboardmoves.h"
#include "stockscreens.h"
#include "tablesnapshot.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "stock/screens/frmscngen.h"
#include "stock/screens/frmstockissue.h"
#include "stock/screens/frmstoreintertrans.h"
#include "stock/screens/frmtoolcrib.h"
#include "stock/transfer.h"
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
using velto::test::addMove;

namespace {

std::unique_ptr<ScreenBase> openNamed(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == QLatin1String("issue"))
        w = std::make_unique<frmStockIssue>();
    else if (name == QLatin1String("transfer"))
        w = std::make_unique<frmStoreInterTrans>();
    else if (name.startsWith(QLatin1String("creditnote")))
        w = std::make_unique<frmSCNGen>();
    else if (name == QLatin1String("toolcrib"))
        w = std::make_unique<frmToolCrib>();
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    test::showLoaded(*w);
    // The credit note opens on the note the stock came in by; a new one is typed, unless
    // the one shown is asked for.
    if (name == QLatin1String("creditnote"))
        test::playKeys(QStringLiteral("{Alt+N}"));
    return w;
}

// A number as the stored rows show it.
QString num(const QString& text) { return QString::number(text.trimmed().toDouble()); }

// The lines of an item grid as "code|name|qty[|remark]" (the last, blank line left out).
QStringList gridLines(FlexGrid* g, int remarkCol)
{
    QStringList out;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r) {
        if (g->TextMatrix(r, 1).trimmed().isEmpty())
            continue;
        QString line = g->TextMatrix(r, 1).trimmed() + QLatin1Char('|') + g->TextMatrix(r, 2).trimmed() + QLatin1Char('|')
                       + num(g->TextMatrix(r, 3));
        if (remarkCol >= 0)
            line += QLatin1Char('|') + g->TextMatrix(r, remarkCol).trimmed();
        out << line;
    }
    return out;
}

// What the screen shows of its document, and the same read back from the stored rows.
QStringList shownDocument(ScreenBase& screen)
{
    if (auto* w = qobject_cast<frmStockIssue*>(&screen))
        return QStringList{w->txtIssueNo->text().trimmed() + QLatin1Char('|') + w->dtpIssueDate->date().toString(Qt::ISODate)
                           + QLatin1Char('|') + w->cmbStore->currentText() + QLatin1Char('|') + w->cmbToWhom->currentText().trimmed()
                           + QLatin1Char('|') + w->cmbCostCntr->currentText().trimmed() + QLatin1Char('|')
                           + w->txtRemark->toPlainText().trimmed()}
               + gridLines(w->msflex, 4);
    if (auto* w = qobject_cast<frmStoreInterTrans*>(&screen))
        return QStringList{w->txtISTno->text().trimmed() + QLatin1Char('|') + w->dtpISTDate->date().toString(Qt::ISODate)
                           + QLatin1Char('|') + w->cmbSourceStore->currentText() + QLatin1Char('|') + w->cmbDestStore->currentText()
                           + QLatin1Char('|') + w->txtPrepared->text().trimmed() + QLatin1Char('|') + w->txtRemAny->text().trimmed()}
               + gridLines(w->msflex, -1);
    if (auto* w = qobject_cast<frmToolCrib*>(&screen))
        return {QStringList{w->cmbStore->currentText(), w->cmbItem->currentText(), num(w->txtIssQty->text()),
                            w->txtIssuedpers->text().trimmed(), w->txtDesc->toPlainText().trimmed()}
                    .join(QLatin1Char('|'))};
    if (auto* w = qobject_cast<frmSCNGen*>(&screen))
        // The number shows with its year ("91 /26-27"); the year is not stored.
        return QStringList{w->txtSCNGenNo->text().section(QLatin1Char(' '), 0, 0) + QLatin1Char('|') + w->dtpSCNGenDate->date().toString(Qt::ISODate)
                           + QLatin1Char('|') + w->cmbStore->currentText() + QLatin1Char('|') + w->txtPrepared->text().trimmed()
                           + QLatin1Char('|') + w->txtRemAny->text().trimmed()}
               + gridLines(w->msflex, 4);
    return {};
}

QStringList storedDocument(test::Fixture& f, const QString& screen)
{
    const QString item = QStringLiteral("(SELECT ItemCode FROM Item i WHERE i.ItemId = s.ItemId) || '|' || "
                                        "(SELECT ItemName FROM Item i WHERE i.ItemId = s.ItemId) || '|' || printf('%g', s.Qty)");
    const auto store = [](const char* col) {
        return QStringLiteral("(SELECT StoreName FROM Stores WHERE StoreId = %1)").arg(QLatin1String(col));
    };
    if (screen == QLatin1String("issue"))
        return f.rows(QStringLiteral("SELECT IssueNo || '|' || substr(IssueDateT, 1, 10) || '|' || %1 || '|' || trim(ToWhom) || '|' || "
                                     "(SELECT CostCntr FROM CostCenter WHERE Id = CostCntrId) || '|' || trim(Remark) FROM MatlIssNote WHERE Id = (SELECT MAX(Id) FROM MatlIssNote)")
                           .arg(store("StoreId")))
               + f.rows(QStringLiteral("SELECT %1 || '|' || trim(s.DcRowRem) FROM MatlIssNoteSub s WHERE s.Id = (SELECT MAX(Id) FROM MatlIssNote) ORDER BY SlNo").arg(item));
    if (screen == QLatin1String("transfer"))
        return f.rows(QStringLiteral("SELECT ISTNo || '|' || substr(ISTDate, 1, 10) || '|' || %1 || '|' || %2 || '|' || trim(PrepBy) "
                                     "|| '|' || trim(RemAny) FROM StoreInterTrans WHERE Id = (SELECT MAX(Id) FROM StoreInterTrans)")
                           .arg(store("StoreSourId"), store("StoreDestId")))
               + f.rows(QStringLiteral("SELECT %1 FROM StoreInterTransSub s WHERE s.Id = (SELECT MAX(Id) FROM StoreInterTrans) ORDER BY SlNo").arg(item));
    if (screen == QLatin1String("toolcrib"))
        return f.rows("SELECT (SELECT StoreName FROM Stores s WHERE s.StoreId = t.StoreId) || '|' || "
                      "(SELECT ItemCode FROM Item i WHERE i.ItemId = t.ItemId) || '|' || printf('%g', QtyIssued) || '|' || "
                      "trim(IssuedTo) || '|' || trim(Descr) FROM toolcrib t");
    if (screen.startsWith(QLatin1String("creditnote")))
        return f.rows(QStringLiteral("SELECT SCNGenNo || '|' || substr(SCNGenDate, 1, 10) || '|' || %1 || '|' || trim(PrepBy) "
                                     "|| '|' || trim(RemAny) FROM SCNGen WHERE Id = (SELECT MAX(Id) FROM SCNGen)")
                           .arg(store("StoreId")))
               + f.rows(QStringLiteral("SELECT %1 || '|' || trim(s.DcRowRem) FROM SCNGenSub s WHERE s.Id = (SELECT MAX(Id) FROM SCNGen) ORDER BY SlNo").arg(item));
    return {};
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
        test::typedMoveColumns();
        const int Enter = Qt::Key_Return;
        const int Tab = Qt::Key_Tab;
        // Material issue note.
        addMove("issue", "txtIssueNo", "", Enter, "dtpIssueDate");
        addMove("issue", "dtpIssueDate", "", Enter, "cmbStore");
        addMove("issue", "cmbStore", "", Enter, "cmbToWhom");
        addMove("issue", "cmbToWhom", "", Enter, "cmbCostCntr");
        addMove("issue", "cmbCostCntr", "", Enter, "txtRemark");
        addMove("issue", "txtRemark", "spare", Enter, "txtRemark");  // a second line
        addMove("issue", "txtRemark", "spare{Enter}", Enter, "msflex[1,1]");
        addMove("issue", "txtRemark", "spare", Tab, "msflex");
        // The grid: Enter on a grid without lines starts line 1 at its code.
        addMove("issue", "msflex", "", Enter, "msflex[1,1]");
        addMove("issue", "msflex", "{Enter}", Enter, "msflex[1,1]");  // no code: no move
        addMove("issue", "msflex", "{Enter}BOLT", Enter, "msflex[1,2]");
        addMove("issue", "msflex", "{Enter}BOLT{Enter}", Enter, "msflex[1,3]");
        addMove("issue", "msflex", "{Enter}BOLT{Enter}{Enter}", Enter, "msflex[1,3]");  // no quantity: no move
        addMove("issue", "msflex", "{Enter}NUT{Enter}{Enter}3", Enter, "msflex[1,4]");
        addMove("issue", "msflex", "{Enter}NUT{Enter}{Enter}3{Enter}r", Enter, "msflex[2,1]");
        // Inter-store transfer.
        addMove("transfer", "txtISTno", "", Enter, "cmbSourceStore");
        addMove("transfer", "cmbSourceStore", "", Enter, "txtPrepared");
        addMove("transfer", "dtpISTDate", "", Enter, "cmbDestStore");
        addMove("transfer", "cmbDestStore", "", Enter, "cmbDestStore");  // no store chosen yet
        addMove("transfer", "cmbDestStore", "S", Enter, "txtPrepared");
        addMove("transfer", "txtPrepared", "", Enter, "txtRemAny");
        addMove("transfer", "txtRemAny", "", Enter, "msflex[1,1]");
        addMove("transfer", "msflex", "{Enter}BOLT", Enter, "msflex[1,2]");
        addMove("transfer", "msflex", "{Enter}BOLT{Enter}", Enter, "msflex[1,3]");
        addMove("transfer", "msflex", "{Enter}BOLT{Enter}{Enter}", Enter, "msflex[1,3]");  // no quantity: no move
        addMove("transfer", "msflex", "{Enter}BOLT{Enter}{Enter}5", Enter, "msflex[2,1]");
        // General store credit note.
        addMove("creditnote", "txtSCNGenNo", "", Enter, "txtPrepared");
        addMove("creditnote", "dtpSCNGenDate", "", Enter, "cmbStore");
        addMove("creditnote", "cmbStore", "", Enter, "txtPrepared");
        addMove("creditnote", "txtPrepared", "", Enter, "txtRemAny");
        addMove("creditnote", "txtRemAny", "", Enter, "msflex[1,1]");
        addMove("creditnote", "msflex", "{Enter}BOLT", Enter, "msflex[1,2]");
        addMove("creditnote", "msflex", "{Enter}BOLT{Enter}", Enter, "msflex[1,3]");
        addMove("creditnote", "msflex", "{Enter}BOLT{Enter}{Enter}", Enter, "msflex[1,3]");  // no quantity: no move
        addMove("creditnote", "msflex", "{Enter}BOLT{Enter}{Enter}5", Enter, "msflex[1,4]");
        addMove("creditnote", "msflex", "{Enter}BOLT{Enter}{Enter}5{Enter}bin", Enter, "msflex[2,1]");
        // A shown note's grid reached by Tab: Enter opens its first line's code.
        addMove("creditnote shown", "msflex", "", Enter, "msflex[1,1]");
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
        auto w = openNamed(screen);
        test::playTypedMove(*w);
    }

    // One document of each kind typed from the first focus with keys alone; the save
    // key last, its question answered; the stored rows read as the screen showed them.
    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        QTest::newRow("issue note") << QStringLiteral("issue")
                                    << QStringLiteral("{Enter*3}Press shop{Enter}PLANT{Enter}urgent{Enter*2}BOLT{Enter*2}3{Enter}rack 1{Enter}NUT"
                                                      "{Enter*2}4.5{Alt+S}");
        QTest::newRow("transfer") << QStringLiteral("transfer")
                                  << QStringLiteral("{Enter}{Tab}S{Enter}Ravi{Enter}shift 2{Enter}BOLT{Enter*2}5{Enter}DRILL{Enter*2}2{Alt+S}");
        QTest::newRow("general credit note")
            << QStringLiteral("creditnote shown")
            << QStringLiteral("{Alt+N}{Enter}Stores{Enter}opening{Enter}WASHER{Enter*2}2.125{Enter}bin 4{Enter}BOLT"
                              "{Enter*2}10{Alt+S}");
        // The lines typed by Tab: Tab from the code brings its name, as Enter does.
        QTest::newRow("general credit note by Tab")
            << QStringLiteral("creditnote shown")
            << QStringLiteral("{Alt+N}{Enter}Stores{Enter}opening{Enter}WASHER{Tab*2}2.125{Tab}bin 4{Enter}BOLT{Tab*2}10{Alt+S}");
    }
    // An issue at the tool crib: the item chosen by its lists, the quantity, the person
    // and the description typed, Issue pressed by its key.
    void toolIssuedByKeys()
    {
        auto w = openNamed(QStringLiteral("toolcrib"));
        f->messages.clear();
        QCOMPARE(test::focusedName(), QStringLiteral("dtpStkIssue"));
        // Tab passes the date's day, month and year to the store.
        QVERIFY(test::playKeys(QStringLiteral("{Tab*3}M{Enter}TD2{Enter}Ravi{Enter}worn bit{Enter}{Enter}")));
        QCOMPARE(test::focusedName(), QStringLiteral("cmdSave"));
        const QStringList shown = shownDocument(*w);
        test::pictureIfAsked(w.get(), QStringLiteral("tool crib issue"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(test::playKeys(QStringLiteral("{Space}")));
        QCOMPARE(storedDocument(*f, QStringLiteral("toolcrib")), shown);
    }

    // A credit note or transfer whose stock has been issued since: the click on a line
    // refused, then the grid reached by keys refused with the same message, nothing stored.
    void gridClosedToKeys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("message");
        QTest::newRow("general credit note")
            << "creditnote shown" << "You cannot Modify this Store Credit Note , since some transactions has been made from this SCN...";
        QTest::newRow("transfer")
            << "transfer" << "Modification/Deletion is not Allowed, Since Some material has been issued  after Transfer of Stock";
    }
    void gridClosedToKeys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, message);
        const QDateTime later(QDate(2026, 6, 3), QTime(9, 0));
        if (screen == QLatin1String("transfer")) {
            // 8 nuts moved from MAIN to SECOND, one of them issued there since.
            stock::TransferData t;
            t.istNo = 4;
            t.date = QDateTime(QDate(2026, 6, 2), QTime(9, 0));
            t.sourceStoreId = 1;
            t.destStoreId = 2;
            t.lines = {test::lineOf(1, "NUT", "8")};
            stock::TransferWrite write(t);
            QVERIFY(saveDocument(db, write, true, 0).ok());
            QVERIFY(test::issueStock(db, 2, {test::lineOf(1, "NUT", "1")}, QStringLiteral("1"), later));
        } else {
            QVERIFY(test::issueStock(db, 1, {test::lineOf(1, "BOLT", "1")}, QStringLiteral("1"), later));
        }
        auto w = openNamed(screen);
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
        QVERIFY(grid->hasDataRows());
        const QStringList tables{"SCNGen", "SCNGenSub", "StoreInterTrans", "StoreInterTransSub", "StoreAddSub"};
        const QString stored = test::tablesSnapshot(db, tables);
        test::checkGridRefusedByKeys(f->messages, grid, 1, 3, message);  // line 1's Qty
        QCOMPARE(test::tablesSnapshot(db, tables), stored);
    }

    void keyOnly()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        auto w = openNamed(screen);
        QVERIFY2(QApplication::focusWidget(), "nothing has the focus when the screen opens");
        QStringList shown;
        // The header and two lines.
        test::typeAndSave(*f, *w, keys, 3, [&] { return shownDocument(*w); }, &shown);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved"));
        QCOMPARE(storedDocument(*f, screen), shown);
    }
};

QTEST_MAIN(TestStockKeyboard)
#include "tst_keyboard.moc"
