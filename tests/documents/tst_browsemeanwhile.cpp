// Two workstations on one year: this one has a screen open in its main window and
// browses with its buttons while the other stores and deletes documents (or masters)
// on its own connection. First and Last reach what the other stored after the screen
// opened, Next and Previous step from the document shown past what the other deleted
// (the shown one too), and a list that cannot be read at a press is told and logged,
// the document shown staying. One row per kind of browse list. The invoice screens
// whose lists hold a row per covered document show each invoice once a round; a
// screen whose list the other emptied does what it does when it opens on none.
#include "browseinvoices.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "core/platform/dates.h"
#include "core/platform/platform.h"
#include "mastersfixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

using namespace velto;
using namespace velto::test;

namespace {

// A kind of browse list: the menu command of its screen, how the other workstation
// stores document n and deletes it, the box of the screen that tells which document it
// shows and what it reads for document n.
struct Kind {
    const char* name;
    const char* command;
    QString table;  // the table of the browse list (renamed away to make its read fail)
    std::function<void(QSqlQuery&, int)> store;
    std::function<void(QSqlQuery&, int)> remove;
    const char* box;
    std::function<QString(int)> shows;
    QStringList buttons = {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast"};
    QString clearFirst;  // the fixture's own rows of the table, taken away before
    int opensOn = 2;     // the document the screen shows when it opens
    // A button of the screen that opens the browsed window (modal) over it.
    const char* opener = nullptr;
    // What a press says once the other deleted every document (as the screen says
    // when it opens on none; empty: nothing), and the answer to a question New asks.
    QStringList noneStored;
    std::optional<MsgAnswer> newAsks;
};

void run(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    QVERIFY2(q.exec(), qPrintable(sql + ": " + q.lastError().text()));
}

QString date(int n) { return QStringLiteral("2026-06-%1 09:00:00").arg(n, 2, 10, QLatin1Char('0')); }

// A row of a table by its key column, stored and deleted.
Kind byKey(const char* name, const char* command, const QString& table, const QString& key, const QString& columns,
           std::function<QVariantList(int)> values, const char* box, std::function<QString(int)> shows,
           const QString& noneStored = {})
{
    Kind k{name, command, table, {}, {}, box, std::move(shows)};
    if (!noneStored.isEmpty())
        k.noneStored = QStringList{noneStored};
    k.store = [=](QSqlQuery& q, int n) {
        const QVariantList v = values(n);
        run(q, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, QStringList(v.size(), "?").join(',')), v);
    };
    k.remove = [=](QSqlQuery& q, int n) {
        run(q, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {values(n).first()});
    };
    return k;
}

QString number(int n) { return QString::number(n); }

// A browse button of the screen clicked; false when it is not there or disabled.
bool press(QWidget* screen, const char* button)
{
    auto* b = screen->findChild<QPushButton*>(QLatin1String(button));
    if (!b || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

QString textOf(QWidget* screen, const char* box)
{
    auto* e = screen->findChild<QLineEdit*>(QLatin1String(box));
    return e ? e->text().trimmed() : QStringLiteral("no box %1").arg(QLatin1String(box));
}

void closeAll(mdiKVT& w)
{
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

const QList<Kind>& kinds()
{
    static const QList<Kind> all = [] {
        QList<Kind> k;
        k << byKey("material issue note", "mnuStkIssueBill", "MatlIssNote", "Id", "Id, IssueNo, IssueDateT",
                   [](int n) { return QVariantList{n, QStringLiteral("IS-%1").arg(n), date(n)}; }, "txtID", number,
                   "No records to Display");
        k << byKey("purchase order inwards", "mnuMfgPOIn", "MfgPO", "POId", "POId, PONo, PODateT, CustId",
                   [](int n) { return QVariantList{n, QStringLiteral("KA/PO/%1").arg(n), date(n), masters::Customers::Acme}; },
                   "txtId", number, "No records to Display !");
        k << byKey("quotation", "mnuQuote", "Quote", "QuoteId", "QuoteId, QuoteNo, QuoteDate, CustId",
                   [](int n) { return QVariantList{n, QStringLiteral("Q-%1").arg(n), date(n), masters::Customers::Acme}; },
                   "txtId", number, "No records to Display .");
        Kind payment = byKey("payment", "mnuPayments", "FundTrans", "FundTransId",
                             "Id, SlNo, P_R_A, FundTransId, DateT, P_R_A_SRC_DST, P_R_A_Type, PartyName, Amt, AmtBal",
                             [](int n) {
                                 return QVariantList{n, 1, 1, n, date(n), 2, 1, QStringLiteral("Paid %1").arg(n), 100 * n, 0};
                             },
                             "lblPayId", number, "No Records to Display...");
        payment.buttons = QStringList{"cmdFirst", "cmdPrev", "cmdNext", "cmdLast"};
        k << payment;
        // A sales invoice lives on its challan rows: one challan each here.
        k << byKey("sales invoice", "mnuMfgInvoice", "DcInv", "DcInvId", "DcInvId, CustId, DcNo, DcDateT, InvNo, InvDateT",
                   [](int n) {
                       return QVariantList{n, masters::Customers::Acme, QStringLiteral("DC-%1").arg(n), date(n),
                                           QStringLiteral("INV-%1").arg(n), date(n)};
                   },
                   "txtInvNo", [](int n) { return QStringLiteral("INV-%1").arg(n); },
                   "You cannot Create INVOICE without a DC!!!");
        Kind estimate = byKey("cost estimate", "mnuEsti", "Estimate", "Id", "Id, CustId, Sno, Dat",
                              [](int n) { return QVariantList{n, masters::Customers::Acme, QStringLiteral("S-%1").arg(n), date(n)}; },
                              "txtId", number, "No Records to display!");
        estimate.buttons = QStringList{"cmdFirst", "cmdPrev", "cmdNext", "cmdLast"};
        k << estimate;
        k << byKey("bank transaction", "mnuBankTrans", "BankTrans", "TransId",
                   "TransId, IsHiddenTrans, Id, BankId, DateT, DeptAmt, DrawAmt, Descr",
                   [](int n) { return QVariantList{n, 0, 0, masters::Banks::StateBank, date(n), 100 * n, 0, QStringLiteral("Deposit %1").arg(n)}; },
                   "txtDesc", [](int n) { return QStringLiteral("Deposit %1").arg(n); }, "No Records to Display...");
        Kind file = byKey("filed correspondence", "mnuFileCorres", "FileCorres", "FileId",
                   "FileId, FileName, FileCat, FileKey, FileSubject, FileType",
                   [](int n) {
                       return QVariantList{n, QStringLiteral("letter%1.doc").arg(n), QStringLiteral("General"), QString(),
                                           QStringLiteral("Letter %1").arg(n), 1};
                   },
                   "txtFileName", [](int n) { return QStringLiteral("letter%1.doc").arg(n); });
        // A new file: created here, not attached.
        file.noneStored = QStringList{QStringLiteral("No Records to Display..."),
                                      QStringLiteral("Are you going to create a New File or Use Existing File?\n\n"
                                                     "Yes :  Create a new file\nNo  :  Attach(Use) an Existing File")};
        file.newAsks = MsgAnswer::Yes;
        k << file;
        // Customers after the fixture's three, in key order.
        Kind customer = byKey("customer master", "mnuCustomer", "Customer", "CustId", "CustId, CustName",
                              [](int n) { return QVariantList{100 + n, QStringLiteral("Party %1").arg(n)}; }, "txtId",
                              [](int n) { return QString::number(100 + n); }, "No Records to Display!");
        customer.clearFirst = QStringLiteral("DELETE FROM Customer");
        k << customer;
        // The users, first shown first; the administrator is one of them.
        Kind user = byKey("users master", "mnuUser", "user1", "UserId", "UserId, UserName",
                          [](int n) { return QVariantList{n, QStringLiteral("USER %1").arg(n)}; }, "txtUserId", number,
                          "No Records to Display!");
        user.clearFirst = QStringLiteral("DELETE FROM user1");
        user.opensOn = 1;
        k << user;
        // The units of measure, opened from the item master, in the order they were added.
        Kind unit = byKey("units of measure", "mnuItem", "Measurement", "MeasureCode", "MeasureCode, MeasureName",
                          [](int n) { return QVariantList{QStringLiteral("U%1").arg(n), QStringLiteral("Unit %1").arg(n)}; },
                          "txtMeasureCode", [](int n) { return QStringLiteral("U%1").arg(n); }, "No records to Display!!!");
        unit.clearFirst = QStringLiteral("DELETE FROM Measurement");
        unit.opener = "cmdMeasureAdd";
        k << unit;
        // The runs of today's production log, first shown first.
        Kind run = byKey("production log", "mnuProductionLog", "DailyProd", "SlNo", "SlNo, ProdDateT, FromHr, ToHr, Qty, RejQty",
                         [](int n) {
                             const QDate today = Clock::today();
                             return QVariantList{n, storedDayText(today), QDateTime(today, QTime(n, 0)).toString("yyyy-MM-dd HH:mm:ss"),
                                                 QDateTime(today, QTime(n, 30)).toString("yyyy-MM-dd HH:mm:ss"), 10 * n, 0};
                         },
                         "txtQty", [](int n) { return QStringLiteral("%1.0").arg(10 * n); });
        run.opensOn = 1;
        k << run;
        return k;
    }();
    return all;
}

} // namespace

class tst_browsemeanwhile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void browseWhileAnotherWorkstationWrites_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < kinds().size(); ++i)
            QTest::newRow(kinds().at(i).name) << i;
    }

    void browseWhileAnotherWorkstationWrites()
    {
        QFETCH(int, kind);
        const Kind& k = kinds().at(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();  // the other workstation
        QSqlQuery q(other);
        if (!k.clearFirst.isEmpty())
            QVERIFY(q.exec(k.clearFirst));
        for (int n : {1, 2})
            k.store(q, n);

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        // The correspondence window is modal: the browsing runs while it is up.
        QVERIFY(lookAtScreenOf(*w, k.command, [&](QWidget* screen) {
            if (!k.opener)
                return browse(k, f, q, screen);
            auto* opener = screen->findChild<QPushButton*>(k.opener);
            QVERIFY(opener && opener->isEnabled());
            // The window it opens is modal: the browsing runs while it is up.
            bool looked = false;
            QTimer::singleShot(0, screen, [&] {
                QWidget* popup = QApplication::activeModalWidget();
                QVERIFY(popup);
                looked = true;
                browse(k, f, q, popup);
                popup->close();
            });
            QTest::mouseClick(opener, Qt::LeftButton);
            QVERIFY(looked);
        }));
        closeAll(*w);
    }

    // Four invoices, the second over one document, the first over two whose rows lie
    // apart where the list runs by document (another invoice's between them), the
    // third over two in the middle, the last over three: every press shows another
    // invoice, each once a round, from the last as the screen opens and after the
    // other workstation deleted the one shown or stored one more. With every invoice
    // deleted a press starts a new one, as the screen opens on documents without one.
    void invoicesOverSeveralDocuments_data()
    {
        QTest::addColumn<int>("screen");
        for (int i = 0; i < browseinvoices::screens().size(); ++i)
            QTest::newRow(browseinvoices::screens().at(i).name) << i;
    }

    void invoicesOverSeveralDocuments()
    {
        QFETCH(int, screen);
        using namespace browseinvoices;
        const InvoiceScreen& s = screens().at(screen);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (1, 'P-100', 'Pin', 'Nos', 5, 0)");
        QSqlDatabase other = f.open();
        QSqlQuery q(other);
        for (int d = 1; d <= 10; ++d)
            s.document(q, d);
        invoice(s, q, 1, {1, 3});
        invoice(s, q, 2, {2});
        invoice(s, q, 3, {4, 5});
        invoice(s, q, 4, {6, 7, 8});

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            QStringList seen{textOf(screen, "txtInvNo")};
            auto go = [&](const QList<const char*>& buttons) {
                for (const char* b : buttons) {
                    QVERIFY2(press(screen, b), b);
                    seen << textOf(screen, "txtInvNo");
                }
            };
            const char *first = "cmdMoveFirst", *previous = "cmdMovePrevious", *next = "cmdMoveNext", *last = "cmdMoveLast";
            go({previous, previous, previous, previous, next, next, next, next, last, previous});
            QCOMPARE(seen.join(' '), QStringLiteral("N-4 N-3 N-2 N-1 N-4 N-1 N-2 N-3 N-4 N-4 N-3"));

            seen.clear();
            uninvoice(s, q, 3);  // the one shown
            go({previous, previous, next});
            uninvoice(s, q, 2);  // the one shown, over one document
            go({next});
            invoice(s, q, 5, {9, 10});
            go({next, next, previous, first, next});
            QCOMPARE(seen.join(' '), QStringLiteral("N-2 N-1 N-2 N-4 N-5 N-1 N-5 N-1 N-4"));
            QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.lastText()));

            for (int n : {1, 4, 5})
                uninvoice(s, q, n);
            QVERIFY(press(screen, previous));
            auto* save = screen->findChild<QPushButton*>(QStringLiteral("cmdSave"));
            QVERIFY(save && save->isEnabled());
            QCOMPARE(save->text(), QStringLiteral("&Save"));
            auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
            QVERIFY(grid);
            QCOMPARE(grid->dataRowCount(), 0);
            QVERIFY(!textOf(screen, "txtInvNo").startsWith(QLatin1String("N-4")));
        }));
        closeAll(*w);
    }

    // A second desk opens the tax invoice on challans before the first invoice is
    // stored: the invoices the first desk stores are reached without opening it again.
    void taxInvoiceOpenedBeforeItsFirst()
    {
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();
        QSqlQuery q(other);
        for (int n : {1, 2})
            run(q, QStringLiteral("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT) VALUES (?, ?, ?, ?)"),
                {n, masters::Customers::Acme, QStringLiteral("DC-%1").arg(n), date(n)});
        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, "mnuMfgInvoice", [&](QWidget* screen) {
            auto invoice = [&](int n) {
                run(q, QStringLiteral("UPDATE DcInv SET InvNo = ?, InvDateT = ? WHERE DcInvId = ?"),
                    {QStringLiteral("INV-%1").arg(n), date(n), n});
            };
            invoice(1);
            QVERIFY(press(screen, "cmdMoveLast"));
            QCOMPARE(textOf(screen, "txtInvNo"), QStringLiteral("INV-1"));
            invoice(2);
            QVERIFY(press(screen, "cmdMoveNext"));
            QCOMPARE(textOf(screen, "txtInvNo"), QStringLiteral("INV-2"));
            QVERIFY(press(screen, "cmdMoveNext"));
            QCOMPARE(textOf(screen, "txtInvNo"), QStringLiteral("INV-1"));
        }));
        closeAll(*w);
    }

    // Another workstation deletes every quotation: a press says so as the screen does
    // when it opens on none, and starts a new quotation; nothing of the deleted stays.
    void everyQuotationDeleted()
    {
        const Kind& quote = kinds().at(2);
        QCOMPARE(QLatin1String(quote.name), QLatin1String("quotation"));
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();
        QSqlQuery q(other);
        for (int n : {1, 2})
            quote.store(q, n);
        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, quote.command, [&](QWidget* screen) {
            QCOMPARE(textOf(screen, "txtQuoteNo"), QStringLiteral("Q-2"));
            for (int n : {1, 2})
                quote.remove(q, n);
            f.messages.clear();
            QVERIFY(press(screen, "cmdMovePrevious"));
            QCOMPARE(f.messages.shown().size(), 1);
            QCOMPARE(f.messages.lastText(), QStringLiteral("No records to Display ."));
            QVERIFY(textOf(screen, "txtQuoteNo") != QLatin1String("Q-2"));
            auto* save = screen->findChild<QPushButton*>(QStringLiteral("cmdSave"));
            QVERIFY(save && save->isEnabled());
            QCOMPARE(screen->findChild<FlexGrid*>(QStringLiteral("msflex"))->dataRowCount(), 0);
        }));
        closeAll(*w);
    }

private:
    void browse(const Kind& k, Fixture& f, QSqlQuery& q, QWidget* screen)
    {
        auto shown = [&] {
            if (auto* e = screen->findChild<QLineEdit*>(k.box))
                return e->text().trimmed();
            if (auto* l = screen->findChild<QLabel*>(k.box))
                return l->text().trimmed();
            return QStringLiteral("no box %1").arg(k.box);
        };
        auto press = [&](int button) {
            auto* b = screen->findChild<QPushButton*>(k.buttons.at(button));
            if (!b || !b->isEnabled())
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            return true;
        };
        enum { First, Previous, Next, Last };
        QCOMPARE(shown(), k.shows(k.opensOn));

        k.store(q, 3);
        QVERIFY(press(Last));
        QCOMPARE(shown(), k.shows(3));
        QVERIFY(press(First));
        QCOMPARE(shown(), k.shows(1));
        k.remove(q, 2);
        QVERIFY(press(Next));
        QCOMPARE(shown(), k.shows(3));  // 2 passed over
        k.store(q, 4);
        QVERIFY(press(Next));
        QCOMPARE(shown(), k.shows(4));
        QVERIFY(press(Next));
        QCOMPARE(shown(), k.shows(1));  // past the last: the first
        QVERIFY(press(Previous));
        QCOMPARE(shown(), k.shows(4));
        // The document shown deleted: Previous goes to the one before it, Next to the
        // one after it, also one stored meanwhile.
        k.remove(q, 4);
        QVERIFY(press(Previous));
        QCOMPARE(shown(), k.shows(3));
        k.remove(q, 3);
        k.store(q, 5);
        QVERIFY(press(Next));
        QCOMPARE(shown(), k.shows(5));

        // A list that cannot be read at the press: told and logged, the document stays.
        f.messages.clear();
        const int logged = f.count("errlog");
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE %1 RENAME TO BrowseGone").arg(k.table)));
        QVERIFY(press(First));
        QVERIFY2(!f.messages.shown().isEmpty(), "the failed read was not told");
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(shown(), k.shows(5));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE BrowseGone RENAME TO %1").arg(k.table)));
        QVERIFY(f.count("errlog") > logged);
        QVERIFY(press(First));
        QCOMPARE(shown(), k.shows(1));

        // Every document deleted: the press says what the screen says when it opens on
        // none, and nothing of the document shown stays.
        QVERIFY(press(Last));
        QCOMPARE(shown(), k.shows(5));
        k.remove(q, 1);
        k.remove(q, 5);
        f.messages.clear();
        if (k.newAsks)
            f.messages.answer(*k.newAsks);
        QVERIFY(press(Previous));
        QStringList said;
        for (const Message& m : f.messages.shown())
            said << m.text;
        QCOMPARE(said, k.noneStored);
        QCOMPARE(f.messages.unanswered(), 0);
        QVERIFY2(shown() != k.shows(5), qPrintable(shown()));
    }
};

QTEST_MAIN(tst_browsemeanwhile)
#include "tst_browsemeanwhile.moc"
