// Two desks on one workstation id: this one shows an invoice in its main window while
// the other deletes it, or deletes it and invoices its documents again, under another
// number, under the same number a day later, the same day at another rate or at the
// same total with other line rates (a supplier's corrected bill), or on one more
// document. Modify (a remark typed) and Delete, each answered Yes, then say that
// the invoice was changed or deleted elsewhere and write nothing; unchanged, or after
// this desk's own Modify, the same clicks store and delete. One row per invoice kind
// (the tax invoice, the labour invoice, the sub-contractor's bill, the supplier's
// invoice), the invoice shown by browsing or found by its number. The other desk's
// Modify may also change a single column of what the screen shows and its Modify
// writes (a charge, a tax, the terms, a line's rate, the moment a sub-contractor's
// bill was received): each one alone refuses this desk's Modify with nothing
// written anywhere.
//
// The popups over the invoice shown (the removal details, the export papers, the
// export-unit papers) take the invoice as the screen read it: opened after the other
// desk made it again at the same total, their Save is refused with the invoice
// screen's text and stores nothing more; unchanged, they store, and the screen's
// Modify still stores after them. The debit and credit notes over the four invoices
// take the invoice as they read it on opening, and refuse the same way.
#include "accounts/invoicenote.h"
#include "browseinvoices.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "documents/showninvoice.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "tablesnapshot.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <iterator>
#include <memory>

using namespace velto;
using namespace velto::test;
using namespace velto::test::browseinvoices;

namespace {

enum class Elsewhere {
    Nothing,
    ModifiedHereFirst,  // not elsewhere: this desk's own Modify (other charges 5) comes first
    Deleted,
    MadeAgainAsAnother,
    MadeAgainAsItself,
    MadeAgainTheSameDay,
    MadeAgainAtTheSameTotal,  // the same day: lines at 8, 10 and 12, 150.00 as shown
    JoinedByAnother,
};

// The four invoice screens, each over documents of one line (5 at Rs. 10).
const QList<InvoiceScreen>& kinds()
{
    static const QList<InvoiceScreen> all = QList<InvoiceScreen>{taxInvoice()} + screens();
    return all;
}

QString linesTable(const InvoiceScreen& s)
{
    const QString t = QLatin1String(s.table);
    return t == QLatin1String("DcInv") ? QStringLiteral("DcInvSub")
         : t == QLatin1String("DcOutgoingInv") ? QStringLiteral("DcOutgoingSubInv")
         : t == QLatin1String("Purchase") ? QStringLiteral("PurchaseSub")
                                          : QStringLiteral("DcSubConIncomingSub");
}

// Invoice `number` on the documents (4 to 6 unless named), dated the given day of
// June, its lines of 5 at `rate` and its total of three such lines still to be paid.
void invoiceLast(const InvoiceScreen& s, QSqlQuery& q, const QString& number, int day, int rate = 10,
                 const QString& docs = QStringLiteral("4, 5, 6"))
{
    exec(q, QStringLiteral("UPDATE %1 SET InvNo = '%2', InvDateT = '%3 10:00:00', InvDate = '%3', TotVal = %4, "
                           "Balance = %4 WHERE %5 IN (%6)")
                .arg(QLatin1String(s.table), number, browseinvoices::day(day))
                .arg(15 * rate)
                .arg(QLatin1String(s.key), docs));
    exec(q, QStringLiteral("UPDATE %1 SET Rate = %2 WHERE %3 IN (%4)")
                .arg(linesTable(s))
                .arg(rate)
                .arg(QLatin1String(s.key), docs));
}

// Six documents of item P-100, stored by the other desk: invoices 1 to 3 on one
// document each and N-4 on the last three.
void fourInvoices(const InvoiceScreen& s, MastersFixture& f, QSqlQuery& q)
{
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (1, 'P-100', 'Pin', 'Nos', 5, 0)");
    for (int d = 1; d <= 6; ++d)
        s.document(q, d);
    for (int n = 1; n <= 3; ++n)
        invoice(s, q, n, {n});
    invoiceLast(s, q, s.number(4), 4);
}

// Invoice N-4 deleted and made again the same day on documents 4 to 6, its lines at
// 8, 10 and 12: 150.00, the total shown.
void madeAgainAtTheSameTotal(const InvoiceScreen& s, QSqlQuery& q)
{
    uninvoice(s, q, 4);
    invoiceLast(s, q, s.number(4), 4);
    exec(q, QStringLiteral("UPDATE %1 SET Rate = 8 WHERE %2 = 4").arg(linesTable(s), QLatin1String(s.key)));
    exec(q, QStringLiteral("UPDATE %1 SET Rate = 12 WHERE %2 = 6").arg(linesTable(s), QLatin1String(s.key)));
}

// What each invoice screen shows of N-4 and its Modify writes, as columns of the
// documents (on every row of the invoice) and of their lines; kinds() in order. What
// other screens write on the same rows (the balance, the debit and credit notes, the
// popups' papers) is no part of it.
struct ShownAndWritten {
    const char* header;
    const char* lines;
};
const ShownAndWritten shownAndWritten[] = {
    {"AltCustId, InvNo, InvDateT, PackForwd, PackForwdAmt, AnyOtherChrg, Excise, CessOnED, HighCessOnED, CST, IsFormC, "
     "KST, IsForm37, CessOnKST, Surcharge, VAT, IsFormH, PayTerm, InvRem, TotVal, CurrId, TodayVal",
     "Rate, Discount"},
    {"InvNo, InvDateT, PackForwd, PFRs, VAT, ServTax, CessOnServTax, HighCessOnServTax, AnyOtherChrg, PayTerm, InvRem, "
     "TotVal",
     "Rate, Discount"},
    {"InvNo, InvDateT, recdate, PackForwd, VAT, ServTax, CessOnServTax, HighCessOnServTax, AnyOtherChrg, PayTerm, InvRem, "
     "TotVal",
     "Rate, Discount"},
    {"AltVendorCode, InvNo, InvDateT, PackForwd, Insurance, AnyOtherChrg, VATrCST, PayTerm, Remark, TotVal, CurrId, "
     "TodayVal",
     "Rate, Discount, Excise, cessOnED, HighCessOnED, Taxes"},
};

// The other desk's value of a column: another number, term, remark or day; a total
// changes with its balance, as a Modify writes them.
QString changedValue(const QString& column)
{
    static const QHash<QString, QString> set{
        {"InvNo", "InvNo = 'N-49'"},
        {"InvDateT", "InvDateT = '2026-06-05 10:00:00'"},
        {"recdate", "recdate = '2026-06-19 16:45:00'"},
        {"PayTerm", "PayTerm = '30 days'"},
        {"InvRem", "InvRem = 'Gate 3'"},
        {"Remark", "Remark = 'Gate 3'"},
        {"TotVal", "TotVal = TotVal + 1, Balance = Balance + 1"},
    };
    return set.value(column, QStringLiteral("%1 = COALESCE(%1, 0) + 1").arg(column));
}

// Runs `work` on the modal popup that `open` shows, then closes the popup; false when
// no popup showed.
struct PopupRun {
    std::function<void(QDialog*)> work;
    bool shown = false;
    bool over = false;
    int tries = 0;
};

void pollPopup(const std::shared_ptr<PopupRun>& run)
{
    if (run->over)
        return;
    auto* popup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!popup || !popup->isVisible()) {
        if (++run->tries < 200)
            QTimer::singleShot(20, [run] { pollPopup(run); });
        return;
    }
    run->shown = true;
    if (QTest::qWaitForWindowExposed(popup))
        run->work(popup);
    popup->reject();
}

bool onPopup(const std::function<void()>& open, const std::function<void(QDialog*)>& work)
{
    auto run = std::make_shared<PopupRun>();
    run->work = work;
    QTimer::singleShot(0, [run] { pollPopup(run); });
    open();
    run->over = true;
    return run->shown;
}

void closeAll(mdiKVT& w)
{
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <class W>
W* child(QWidget* screen, const char* name)
{
    W* w = screen->findChild<W*>(QLatin1String(name));
    if (!w)
        QTest::qFail(qPrintable(QStringLiteral("no %1").arg(QLatin1String(name))), __FILE__, __LINE__);
    return w;
}

} // namespace

class tst_invoiceselsewhere : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void modifyAndDeleteOfTheInvoiceShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<int>("elsewhere");
        QTest::addColumn<bool>("found");  // by its number, after browsing to another
        QTest::addColumn<bool>("asked");  // the Yes/No question comes before the refusal
        for (int k = 0; k < kinds().size(); ++k)
            for (bool deleting : {false, true}) {
                const QByteArray name = QByteArray(kinds().at(k).name) + (deleting ? ", Delete: " : ", Modify: ");
                auto row = [&](const char* what, Elsewhere e, bool found, bool asked = true) {
                    QTest::newRow(name + what) << k << deleting << int(e) << found << asked;
                };
                // The tax and the labour invoice check the number before they ask: they
                // find it on the other document and refuse there.
                const QByteArray table = kinds().at(k).table;
                const bool numberFirst = !deleting && (table == "DcInv" || table == "DcOutgoingInv");
                row("unchanged", Elsewhere::Nothing, false);
                row("after its own Modify", Elsewhere::ModifiedHereFirst, false);
                row("deleted", Elsewhere::Deleted, false);
                row("made again as N-49", Elsewhere::MadeAgainAsAnother, false);
                row("made again as N-4 a day later", Elsewhere::MadeAgainAsItself, false);
                row("found by number, made again as N-4 a day later", Elsewhere::MadeAgainAsItself, true);
                row("made again as N-4 the same day at 12 (180.00)", Elsewhere::MadeAgainTheSameDay, false);
                row("found by number, made again as N-4 the same day at 12", Elsewhere::MadeAgainTheSameDay, true);
                row("made again as N-4 the same day at 150.00 with other line rates", Elsewhere::MadeAgainAtTheSameTotal,
                    false);
                row("found by number, made again as N-4 the same day at 150.00 with other line rates",
                    Elsewhere::MadeAgainAtTheSameTotal, true);
                // A Modify of the tax invoice may add a challan; the others' Modify keeps
                // their documents, but they may be made again on more.
                row("document 7 joined it, the rows shown as they were", Elsewhere::JoinedByAnother, false, !numberFirst);
            }
    }

    void modifyAndDeleteOfTheInvoiceShown()
    {
        QFETCH(int, kind);
        QFETCH(bool, deleting);
        QFETCH(int, elsewhere);
        QFETCH(bool, found);
        QFETCH(bool, asked);
        const InvoiceScreen& s = kinds().at(kind);
        const auto what = Elsewhere(elsewhere);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();  // the other desk
        QSqlQuery q(other);
        fourInvoices(s, f, q);
        const QStringList tables{QLatin1String(s.table), linesTable(s)};

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            using namespace velto::test::drive;
            auto* number = child<QLineEdit>(screen, "txtInvNo");
            QVERIFY(number);
            QCOMPARE(number->text().trimmed(), s.number(4));
            if (found) {
                click(child<QPushButton>(screen, "cmdMoveFirst"));
                QCOMPARE(number->text().trimmed(), s.number(1));
                QVERIFY(focusOn(child<QLineEdit>(screen, "txtGO")));
                typeHere(s.number(4));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(number->text().trimmed(), s.number(4));
            }

            switch (what) {
            case Elsewhere::Nothing: break;
            case Elsewhere::ModifiedHereFirst:
                QVERIFY(focusOn(child<QLineEdit>(screen, "txtOtherChrg")));
                typeHere(QStringLiteral("5"));
                clickAnsweringYes(f, child<QPushButton>(screen, "cmdSave"));
                QCOMPARE(f.messages.shown().last().text.trimmed(), QStringLiteral("Record Stored successfully ."));
                QCOMPARE(number->text().trimmed(), s.number(4));
                QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TotVal = 155").arg(QLatin1String(s.table)))
                             .toInt(),
                         3);
                break;
            case Elsewhere::Deleted: uninvoice(s, q, 4); break;
            case Elsewhere::MadeAgainAsAnother:
                uninvoice(s, q, 4);
                invoiceLast(s, q, QStringLiteral("N-49"), 4);
                break;
            case Elsewhere::MadeAgainAsItself:
                uninvoice(s, q, 4);
                invoiceLast(s, q, s.number(4), 5);
                break;
            case Elsewhere::MadeAgainTheSameDay:
                uninvoice(s, q, 4);
                invoiceLast(s, q, s.number(4), 4, 12);
                break;
            case Elsewhere::MadeAgainAtTheSameTotal: madeAgainAtTheSameTotal(s, q); break;
            case Elsewhere::JoinedByAnother:
                s.document(q, 7);
                invoiceLast(s, q, s.number(4), 4, 10, QStringLiteral("7"));
                break;
            }
            const QString before = tablesSnapshot(other, tables);

            if (deleting) {
                clickAnsweringYes(f, child<QPushButton>(screen, "cmdDelete"));
            } else {
                QVERIFY(focusOn(child<QPlainTextEdit>(screen, "txtInvRem")));
                typeHere(QStringLiteral("Gate 2"));
                clickAnsweringYes(f, child<QPushButton>(screen, "cmdSave"));
            }
            QCOMPARE(f.messages.unanswered(), asked ? 0 : 1);
            const QList<Message> said = f.messages.shown();
            QCOMPARE(said.size(), asked ? 2 : 1);
            QCOMPARE(said.first().buttons, asked ? MsgButtons::YesNo : MsgButtons::Ok);
            if (what == Elsewhere::Nothing || what == Elsewhere::ModifiedHereFirst) {
                QCOMPARE(said.last().text.trimmed(), deleting ? QStringLiteral("Records Deleted")
                                                               : QStringLiteral("Record Stored successfully ."));
                QVERIFY(tablesSnapshot(other, tables) != before);
                return;
            }
            QCOMPARE(said.last().text, deleting ? ChangedElsewhereDeleteText : ChangedElsewhereModifyText);
            QCOMPARE(tablesSnapshot(other, tables), before);
        }));
        closeAll(*w);
    }

    void modifyAfterOneColumnChangedElsewhere_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");  // the other desk's statement; none: nothing changed
        QCOMPARE(kinds().size(), qsizetype(std::size(shownAndWritten)));
        for (int k = 0; k < kinds().size(); ++k) {
            const InvoiceScreen& s = kinds().at(k);
            const QByteArray name = QByteArray(s.name) + ": ";
            QTest::newRow(name + "nothing changed") << k << QString();
            static const QRegularExpression comma(QStringLiteral(",\\s*"));
            for (const QString& c : QString::fromLatin1(shownAndWritten[k].header).split(comma))
                QTest::newRow(name + c.toLatin1())
                    << k << QStringLiteral("UPDATE %1 SET %2 WHERE InvNo = 'N-4'").arg(QLatin1String(s.table), changedValue(c));
            // On the line of the second of the invoice's three documents.
            for (const QString& c : QString::fromLatin1(shownAndWritten[k].lines).split(comma))
                QTest::newRow(name + "line " + c.toLatin1())
                    << k << QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 5").arg(linesTable(s), changedValue(c), QLatin1String(s.key));
        }
    }

    void modifyAfterOneColumnChangedElsewhere()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        const InvoiceScreen& s = kinds().at(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();  // the other desk
        QSqlQuery q(other);
        fourInvoices(s, f, q);
        // The sub-contractor's bill N-4 was received on the 19th at 10:00.
        const bool received = QLatin1String(s.table) == QLatin1String("DcSubConIncoming");
        if (received)
            exec(q, QStringLiteral("UPDATE DcSubConIncoming SET recdate = '2026-06-19 10:00:00' WHERE InvNo = 'N-4'"));

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            using namespace velto::test::drive;
            QCOMPARE(child<QLineEdit>(screen, "txtInvNo")->text().trimmed(), s.number(4));
            if (!change.isEmpty()) {
                exec(q, change);
                QVERIFY(q.numRowsAffected() > 0);
            }
            const QString before = everyTableSnapshot(other);

            QVERIFY(focusOn(child<QPlainTextEdit>(screen, "txtInvRem")));
            typeHere(QStringLiteral("Gate 2"));
            clickAnsweringYes(f, child<QPushButton>(screen, "cmdSave"));
            QCOMPARE(f.messages.unanswered(), 0);
            QCOMPARE(f.messages.shown().size(), 2);
            if (change.isEmpty()) {
                QCOMPARE(f.messages.lastText().trimmed(), QStringLiteral("Record Stored successfully ."));
                const bool supplier = QLatin1String(s.table) == QLatin1String("Purchase");
                QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvNo = 'N-4' AND TRIM(%2) = 'Gate 2'")
                                      .arg(QLatin1String(s.table), QLatin1String(supplier ? "Remark" : "InvRem")))
                             .toInt(),
                         3);
                // The receipt moment shown is stored again as it was.
                if (received)
                    QCOMPARE(f.scalar("SELECT COUNT(*) FROM DcSubConIncoming WHERE recdate = '2026-06-19 10:00:00'").toInt(), 3);
                return;
            }
            QCOMPARE(f.messages.lastText(), ChangedElsewhereModifyText);
            QCOMPARE(everyTableSnapshot(other), before);
        }));
        closeAll(*w);
    }

    void papersOfAPopupOverTheInvoiceShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("stored");  // the rows of N-4 holding the papers
        QTest::addColumn<int>("rows");         // how many hold them once stored
        QTest::addColumn<bool>("stale");
        QTest::addColumn<bool>("note");        // a debit or credit note: money on the invoice
        const struct {
            const char* name;
            int kind;
            const char* label;
            const char* stored;
            int rows;
        } popups[] = {
            {"tax invoice, Exc. Invoice Printer", 0, "lblExciseInv", "InvoiceRemovalDate IS NOT NULL", 3},
            {"tax invoice, export papers", 0, "lblExportInv", "Dest = 'Germany '", 3},
            {"tax invoice, EOU", 0, "lblEOU", "ARENo = '7'", 1},  // on its first row
            {"labour invoice, Exc. Invoice Printer", 1, "lblExciseInv", "InvoiceRemovalDate IS NOT NULL", 3},
            {"tax invoice, debit note", 0, "lblDebitNote", "DebitAmt = 5", 3},
            {"labour invoice, debit note", 1, "lblDebitNote", "DebitAmt = 5", 3},
            {"sub-contractor's bill, credit note", 2, "lblCreditNote", "CreditAmt = 5", 3},
            {"supplier's invoice, credit note", 3, "lblCreditNote", "CreditAmt = 5", 3},
        };
        for (const auto& p : popups) {
            const bool note = QByteArray(p.name).endsWith(" note");
            QTest::newRow(QByteArray(p.name) + ", unchanged") << p.kind << p.label << p.stored << p.rows << false << note;
            QTest::newRow(QByteArray(p.name) + ", made again elsewhere at the same total")
                << p.kind << p.label << p.stored << p.rows << true << note;
        }
    }

    void papersOfAPopupOverTheInvoiceShown()
    {
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QString, stored);
        QFETCH(int, rows);
        QFETCH(bool, stale);
        QFETCH(bool, note);
        const InvoiceScreen& s = kinds().at(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();  // the other desk
        QSqlQuery q(other);
        fourInvoices(s, f, q);
        const QStringList tables{QLatin1String(s.table), linesTable(s)};
        const QString papersOnN4 = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvNo = 'N-4' AND %2")
                                       .arg(QLatin1String(s.table), stored);

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            using namespace velto::test::drive;
            QCOMPARE(child<QLineEdit>(screen, "txtInvNo")->text().trimmed(), s.number(4));
            // A note reads the invoice as it opens: it is made again while the note is open.
            if (stale && !note)
                madeAgainAtTheSameTotal(s, q);
            QString before = tablesSnapshot(other, tables);

            const bool opened = onPopup([&] {
                // Scrolled into sight first, as the clerk scrolls the working area to it.
                auto* link = child<QLabel>(screen, qPrintable(label));
                for (QWidget* p = link->parentWidget(); p; p = p->parentWidget())
                    if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
                        const QRect at(link->mapTo(area->viewport(), QPoint(0, 0)), link->size());
                        const QRect view = area->viewport()->rect();
                        if (at.right() > view.right())
                            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + at.right() - view.right());
                        if (at.bottom() > view.bottom())
                            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + at.bottom() - view.bottom());
                    }
                QCoreApplication::processEvents();
                clickOn(link);
            }, [&](QDialog* popup) {
                // What each popup needs typed; the removal times are proposed.
                if (auto* dest = popup->findChild<QComboBox*>(QStringLiteral("cmbDest"))) {
                    QVERIFY(focusOn(dest));
                    typeHere(QStringLiteral("Germany"));
                }
                if (auto* amount = popup->findChild<QLineEdit*>(QStringLiteral("txtCredDebAmt"))) {
                    QVERIFY(focusOn(amount));
                    QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
                    typeHere(QStringLiteral("5"));
                }
                if (auto* are = popup->findChild<QLineEdit*>(QStringLiteral("txtARE"))) {
                    QVERIFY(focusOn(are));
                    typeHere(QStringLiteral("7"));
                    QVERIFY(focusOn(popup->findChild<QComboBox*>(QStringLiteral("cmbAREAuthorisedSign"))));
                    typeHere(QStringLiteral("Meena"));
                }
                auto* save = popup->findChild<QPushButton*>(QStringLiteral("cmdModify"));
                QVERIFY(save && save->isEnabled());
                if (stale && note) {
                    madeAgainAtTheSameTotal(s, q);
                    before = tablesSnapshot(other, tables);
                }
                clickAnsweringYes(f, save);
                QCOMPARE(f.messages.shown().size(), 2);
                if (!stale)
                    return;
                if (note) {
                    // The note popup shows the invoice as it now stands, for the clerk to decide on.
                    QCOMPARE(f.messages.lastText(), accounts::NoteInvoiceChangedText);
                    return;
                }
                QCOMPARE(f.messages.lastText(), ChangedElsewhereModifyText);
                // Nothing more is stored from it: its Save is off, a click asks nothing.
                QVERIFY(!save->isEnabled());
                f.messages.clear();
                clickOn(save);
                QCOMPARE(f.messages.shown().size(), 0);
            });
            QVERIFY(opened);
            if (stale) {
                QCOMPARE(tablesSnapshot(other, tables), before);
                return;
            }
            QCOMPARE(f.scalar(papersOnN4).toInt(), rows);
            // A note is money on the invoice: the invoice is no longer modified.
            if (note)
                return;

            // The papers stored from the popup leave the invoice the one the screen shows.
            QVERIFY(focusOn(child<QPlainTextEdit>(screen, "txtInvRem")));
            typeHere(QStringLiteral("Gate 2"));
            clickAnsweringYes(f, child<QPushButton>(screen, "cmdSave"));
            QCOMPARE(f.messages.lastText().trimmed(), QStringLiteral("Record Stored successfully ."));
            QCOMPARE(f.scalar(papersOnN4).toInt(), rows);
        }));
        closeAll(*w);
    }
};

QTEST_MAIN(tst_invoiceselsewhere)
#include "tst_invoiceselsewhere.moc"
