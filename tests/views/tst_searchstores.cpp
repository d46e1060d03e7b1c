// The search report's store columns name the store a document's goods went into
// ("Added To Store") or came from ("Issued from Store"), on screen, in the print and
// in the workbook saved from it, and a search by such a column finds the documents of
// that store. Every topic of the catalogue with either heading is taken, each over a
// document whose stock receipt or issue bears a number another store has: the year's
// first receipt (lot group 1) booked into store 9, while store 1 is MAIN.
#include "catalog/screens.h"
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"
#include "core/print/workbookreader.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "printcheck.h"
#include "stock/stockledger.h"
#include "stocksupport.h"
#include "testsupport.h"
#include "views/screens/frmviewsearch.h"
#include "views/searchcatalogue.h"
#include "views/searchtables.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace velto;
using namespace velto::stock;

namespace {

const QString StoreName = QStringLiteral("Rejection Store");
constexpr int StoreNo = 9;

bool isStoreHeading(const QString& heading)
{
    return heading == QLatin1String("Added To Store") || heading == QLatin1String("Issued from Store");
}

// The posting the topic's documents make: for a store they issue from, their issue;
// for a link to a receipt, the receipt that link names.
std::optional<StockDoc> postingOf(const QString& mainTable, const QString& column, bool issue)
{
    for (int i = 0; i <= int(StockDoc::ProductionCreditNoteReceipt); ++i) {
        const StockDocInfo& d = stockDocInfo(StockDoc(i));
        if (mainTable.compare(QLatin1String(d.table), Qt::CaseInsensitive) != 0 || d.isIssue != issue)
            continue;
        if (issue || column.compare(QLatin1String(d.linkColumn), Qt::CaseInsensitive) == 0)
            return StockDoc(i);
    }
    return std::nullopt;
}

int rowOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

} // namespace

class TstSearchStores : public QObject {
    Q_OBJECT
private slots:
    void namedAndFound_data();
    void namedAndFound();
};

void TstSearchStores::namedAndFound_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("mainTable");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("firstHeading");
    QString firstOfTopic;
    for (const views::CatalogueRow& r : views::searchCatalogue()) {
        if (r.id == 1)
            firstOfTopic = r.field.heading;
        if (isStoreHeading(r.field.heading))
            QTest::addRow("%s: %s", qPrintable(r.topic), qPrintable(r.field.heading))
                << r.topic << r.mainTable << r.field.fName << r.field.heading << firstOfTopic;
    }
}

void TstSearchStores::namedAndFound()
{
    QFETCH(QString, topic);
    QFETCH(QString, mainTable);
    QFETCH(QString, column);
    QFETCH(QString, heading);
    QFETCH(QString, firstHeading);
    test::Fixture f;
    test::grantAllRights(f);
    registerAllScreens();
    session().Is_Srch_Scr_Allowed = true;
    QSqlDatabase db = f.open();
    test::seedInventory(db);
    test::addStore(db, StoreNo, StoreName);
    f.exec("INSERT INTO Misc (PrintHead) VALUES ('ACME')");

    // The document, dated today, its goods booked into the store or drawn from it.
    const bool issue = heading == QLatin1String("Issued from Store");
    const std::optional<StockDoc> doc = postingOf(mainTable, column, issue);
    QVERIFY2(doc, "no posting of the topic's documents names this column");
    const StockDocInfo& info = stockDocInfo(*doc);
    const QString link = QLatin1String(info.linkColumn);
    if (issue)
        test::receiveStock(db, StoreNo, {test::lineOf(1, "BOLT", "8")});
    const qint64 key = test::addDocRow(db, *doc);
    const views::DateRule date = views::queryDateRule(mainTable, topic);
    QCOMPARE(date.kind, views::DateRule::Column);
    f.exec(QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(date.table, date.column, QLatin1String(info.keyColumn)),
           {Clock::today().toString("yyyy-MM-dd 00:00:00"), key});
    if (issue)  // the document's own store: a store's number, as the clerk chose it
        f.exec(QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(mainTable, column, QLatin1String(info.keyColumn)),
               {StoreNo, key});
    {
        Tx tx(db);
        StockLedger ledger(db);
        const StockHeader header{StoreNo, 0, QStringLiteral("Stores"), QString()};
        const QList<StockLine> lines{{1, 1, QString(), parseNumber("5"), std::nullopt}};
        const PostResult posted = issue ? ledger.ConsumeLotsFifo({*doc, key}, true, IssueSource::store(StoreNo), header, lines)
                                        : ledger.PostStockReceipt({*doc, key}, true, header, lines);
        QVERIFY2(posted.ok(), qPrintable(posted.error));
        QVERIFY(tx.commit());
    }
    // The lot group's number is another store's.
    const int lot = f.scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(link, mainTable, QLatin1String(info.keyColumn)),
                             {key}).toInt();
    QCOMPARE(lot, 1);
    QCOMPARE(f.scalar("SELECT StoreName FROM Stores WHERE StoreId = ?", {lot}).toString(), QString("MAIN"));

    frmViewSearch r{QString()};
    r.resize(1100, 700);
    QVERIFY(r.load());
    r.show();
    r.lstTopics->setCurrentRow(rowOf(r.lstTopics, topic));
    QCOMPARE(r.topic(), topic);
    for (const QString& h : {firstHeading, heading})
        r.lstFields->item(rowOf(r.lstFields, h))->setCheckState(Qt::Checked);
    r.lstFieldsSrch->item(rowOf(r.lstFieldsSrch, heading))->setCheckState(Qt::Checked);
    const int col = r.displayChoice().indexOf(heading);

    // Searched by the store's number: the document, with the store's name.
    r.optSrchTypeONE[0]->click();
    r.cmbSrchKeyONE[0]->setEditText(QString::number(StoreNo));
    f.messages.clear();
    r.cmdView->click();
    QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(r.msflex->dataRowCount(), 1);
    QCOMPARE(r.msflex->TextMatrix(1, col), StoreName);

    PreviewRecorder previews;
    r.cmdPrint->click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet* sheet = previews.shown.first().sheet(0);
    QVERIFY(sheet);
    QCOMPARE(sheet->text(1, col + 1), heading);
    QCOMPARE(sheet->text(2, col + 1), StoreName);
    QTemporaryDir dir;
    SheetData data;
    const QString failed = test::xlsxRoundTrip(previews.shown.first(), dir.filePath("stores.xlsx"), &data);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(data.cell(2, col + 1), StoreName);

    // By the lot group's number, MAIN's: not this document.
    r.cmbSrchKeyONE[0]->setEditText(QString::number(lot));
    r.cmdView->click();
    QCOMPARE(f.messages.lastText(), QString("No Records to Display..."));
    QCOMPARE(r.msflex->dataRowCount(), 0);
    session().Is_Srch_Scr_Allowed = false;
}

QTEST_MAIN(TstSearchStores)
#include "tst_searchstores.moc"
