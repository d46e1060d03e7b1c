// The payment voucher and the cheque leaf, printed from the payment screen: the
// filled cells and text boxes, the same cells in the .xlsx read back, the refusals,
// and one of each rendered to PDF.
#include "accounts/screens/frmpayments.h"
#include "accounts/voucher.h"
#include "mastersfixture.h"

#include "core/platform/textnumber.h"
#include "core/print/printrender.h"
#include "core/print/workbookreader.h"
#include "core/print/xlsxexport.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/optionaldateedit.h"
#include "printcheck.h"
#include "fixtureend.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;
using accounts::Kind;
using accounts::Voucher;

namespace {

// The three lines are split by CRLF as stored in Misc.PrintHead, and the voucher is expected to
// put them in A2, A3 and A4, one line to a cell.
const QString Heading = QStringLiteral("VELTO FORGINGS\r\nPlot 12, MIDC\r\nPune 411019");

// A saved payment; bills (number, amount) give a voucher of one line per bill, as a
// payment against bills is stored.
int seed(MastersFixture& f, int head, const QString& party, int type, const char* amount, bool bank = false,
         const QString& chequeNo = {}, const QDate& chequeDate = {}, const QList<QPair<QString, QString>>& bills = {})
{
    // Returns the new voucher's Id, or 0 when the save is refused, so a caller can wrap the call
    // in QVERIFY. Without bills the amount stays on a single line.
    Voucher v;
    v.kind = Kind::Payment;
    v.date = QDateTime(QDate(2026, 6, 12), QTime(0, 0));
    v.head = head;
    v.party = party;
    // With bills, the voucher is first saved as a plain advance of the whole amount, and the
    // caller's type is written straight to the table further down.
    v.type = bills.isEmpty() ? type : accounts::type::PayAdvance;
    // The outer spaces and the apostrophe are deliberate test data: the printed cell must read
    // "June's bill" with the spaces gone and the apostrophe intact.
    v.desc = QStringLiteral("  June's bill ");
    v.lines = {{parseNumber(QString::fromLatin1(amount)), {}, {}}};
    if (bank) {
        v.way = accounts::Way::Bank;
        v.bankId = Banks::StateBank;
        v.chequeNo = chequeNo;
        v.chequeDate = chequeDate;
    }
    if (!accounts::saveVoucher(f.open(), &v).ok())
        return 0;
    if (!bills.isEmpty()) {
        // The lines a payment against bills carries.
        f.exec("UPDATE FundTrans SET P_R_A_Type = ?, AmtBal = NULL, Amt = ?, TrackBill = ? WHERE Id = ?",
               {type, parseNumber(bills[0].second).toDouble(), bills[0].first + " ", v.id});
        for (int i = 1; i < bills.size(); ++i)
            f.exec("INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, DateT, IsExpense, ExpIncId, PartyName, P_R_A_SRC_DST, "
                   "BankId, CHNo, CHDate, P_R_A_Type, TransDesc, Amt, TrackBill) SELECT Id, ?, FundTransId, P_R_A, DateT, "
                   "IsExpense, ExpIncId, PartyName, P_R_A_SRC_DST, BankId, CHNo, CHDate, P_R_A_Type, TransDesc, ?, ? "
                   "FROM FundTrans WHERE Id = ? AND SlNo = 1",
                   {i + 1, parseNumber(bills[i].second).toDouble(), bills[i].first + " ", v.id});
    }
    return v.id;
}

using Cells = QMap<QString, QString>;

} // namespace

// Each test seeds vouchers in the database, opens the real payment screen on them and calls its
// print handlers directly. A PreviewRecorder collects the workbooks that would be previewed, so
// cells can be checked without a window.
class TstPaymentPrints : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    // The default of 12 lets both prints through; refusals() passes 3 to get a screen that prints
    // nothing.
    std::unique_ptr<frmPayments> open(int rights = 12) { return f->openScreen<frmPayments>(QStringLiteral("mnuPayments"), rights); }

private slots:
    // Qt Test calls this before each test function and again for each data row, so a voucher saved
    // by one row is never seen by the next.
    void init()
    {
        f = std::make_unique<MastersFixture>();
        f->exec("INSERT INTO Misc (PrintHead) VALUES (?)", {Heading});
        // Head code 7 is what the "others" row pays against, so it must exist before that voucher
        // is seeded.
        f->exec("INSERT INTO Expense (ExpenseCode, ExpenseName) VALUES (7, 'OTHERS')");
    }
    void cleanup() { test::endFixture(f); }

    void voucher_data()
    {
        // The name selects the seeding branch in voucher(), and cells maps a cell address to its
        // exact text. An empty value asserts that the cell is blank.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Cells>("cells");
        // Rupees and paise are converted separately and then joined, so 1650.50 is the words for
        // 1650, "And", the words for 50, "Paise". The trailing space belongs to the expected text,
        // because the first comparison is exact.
        const QString words1650 = (clsProd::MoneyToWords(1650) + " And " + clsProd::MoneyToWords(50) + " Paise ").toUpper();
        // Bill lines start at row 17 and push the rest down. Three bills fill 17 to 19, row 20
        // stays blank, the words land in row 21 and the description in row 22. With two bills the
        // same block sits one row higher.
        QTest::newRow("vendor against three bills")
            << "bills" << Cells{{"C13", "Vendors"}, {"C14", SteelName}, {"C15", "Rs. 1,650.50/-"}, {"B17", "Agst Ref : B-101"},
                                {"C17", "Rs. 1,000.00"}, {"B18", "Agst Ref : B-102"}, {"C18", "Rs. 250.50"},
                                {"B19", "Agst Ref : B-103"}, {"C19", "Rs. 400.00"}, {"B20", ""}, {"B21", words1650},
                                {"C22", "June's bill"}, {"E15", ""}};
        QTest::newRow("sub-contractor against two bills")
            << "subcon" << Cells{{"C13", "Sub-Contractors"}, {"C14", PrecisionName}, {"C15", "Rs. 900.00/-"},
                                 {"B17", "Agst Ref : PP/1"}, {"C17", "Rs. 600.00"}, {"B18", "Agst Ref : PP/2"},
                                 {"C18", "Rs. 300.00"}, {"B19", ""}, {"B20", clsProd::MoneyToWords(900).toUpper()},
                                 {"C21", "June's bill"}};
        // An opening balance has no bill number, so the reference cell carries the fixed text
        // "Opening Balance" instead.
        QTest::newRow("sub-contractor's opening balance")
            << "subconopening" << Cells{{"C13", "Sub-Contractors"}, {"B17", "Agst Ref : Opening Balance"},
                                        {"C17", "Rs. 250.00"}, {"C15", "Rs. 250.00/-"}};
        // With a single line there is no blank row: the words follow directly in row 18 and the
        // description in row 19. The head seeded as OTHERS is expected to print as "Expense".
        QTest::newRow("head Others") << "others" << Cells{{"C13", "Expense"}, {"C14", "Courier"}, {"C15", "Rs. 75.00/-"},
                                                          {"B17", "Agst Ref : N/A "}, {"C17", "Rs. 75.00"},
                                                          {"B18", clsProd::MoneyToWords(75).toUpper()}, {"C19", "June's bill"}};
        QTest::newRow("advance") << "advance" << Cells{{"C13", "Vendors"}, {"B17", "Advance Payment"}, {"C17", "Rs. 5,000.00"},
                                                       {"C15", "Rs. 5,000.00/-"}, {"E15", ""}, {"E16", ""}};
        // Bank details go in column E, with the account in E15 and the cheque number and date in
        // E16. The next two rows check that E16 alone is blank without a cheque, and that both are
        // blank for cash.
        QTest::newRow("bank with cheque") << "cheque" << Cells{{"E15", "Bank A/c  : State Bank A/c 1234"},
                                                               {"E16", "Cheque No : 881 Dt. 16/06/2026"},
                                                               {"C10", "1"}, {"C13", "Rent"}};
        QTest::newRow("bank without cheque") << "bank" << Cells{{"E15", "Bank A/c  : State Bank A/c 1234"}, {"E16", ""}};
        QTest::newRow("cash") << "cash" << Cells{{"E15", ""}, {"E16", ""}, {"C13", "Staff"}, {"C14", RaviName}};
    }
    void voucher()
    {
        QFETCH(QString, name);
        QFETCH(Cells, cells);
        if (name == "bills")
            seed(*f, 3, SteelName, accounts::type::Manual, "1650.50", false, {}, {},
                 {{"B-101", "1000"}, {"B-102", "250.50"}, {"B-103", "400"}});
        else if (name == "subcon")
            seed(*f, 4, PrecisionName, accounts::type::Automatic, "900", false, {}, {}, {{"PP/1", "600"}, {"PP/2", "300"}});
        else if (name == "subconopening") {
            // The supplier is given 250 pending before a payment of the same 250 is saved against
            // it. QVERIFY stops the test here if the save is refused, rather than failing later on
            // a missing voucher.
            f->exec("UPDATE Supplier SET OpenBalPndg = 250 WHERE SuppId = ?", {Suppliers::Precision});
            QVERIFY(seed(*f, 4, PrecisionName, accounts::type::OpeningBalance, "250"));
        } else if (name == "others")
            seed(*f, 7, "Courier", accounts::type::Automatic, "75");
        else if (name == "advance")
            seed(*f, 3, SteelName, accounts::type::PayAdvance, "5000");
        else if (name == "cheque")
            seed(*f, Expenses::Rent, "Landlord", accounts::type::Automatic, "900", true, "881", QDate(2026, 6, 16));
        else if (name == "bank")
            seed(*f, Expenses::Rent, "Landlord", accounts::type::Automatic, "900", true);
        else
            seed(*f, 1, RaviName, accounts::type::Automatic, "300");
        // The screen is opened only after seeding, because the test prints whatever record it
        // shows on opening and never navigates to one.
        auto w = open();
        // The recorder has to exist before the print call, and it must outlive wb and s, which are
        // references into its list.
        PreviewRecorder previews;
        QVERIFY(w->cmdPrint_Click());
        QCOMPARE(previews.shown.size(), 1);
        const print::Workbook& wb = previews.shown.first();
        const print::Sheet& s = wb.activeSheet();
        QCOMPARE(s.text("A2"), QStringLiteral("VELTO FORGINGS"));
        QCOMPARE(s.text("A3"), QStringLiteral("Plot 12, MIDC"));
        QCOMPARE(s.text("A4"), QStringLiteral("Pune 411019"));
        // A three-line heading must not spill into a fourth row.
        QCOMPARE(s.text("A5"), QString());
        // This pass compares exactly, spaces included, as in "Agst Ref : N/A ". The message names
        // the failing cell and what it held.
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            QVERIFY2(s.text(it.key()) == it.value(), qPrintable(it.key() + ": " + s.text(it.key())));

        // The same cells in the workbook the preview saves.
        const QString path = QDir(f->root()).filePath(QStringLiteral("voucher.xlsx"));
        SheetData data;
        // An empty string means the workbook was written and read back; otherwise it holds the
        // reason, which becomes the failure message.
        const QString failed = xlsxRoundTrip(wb, path, &data);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            // Turns an address into 1-based numbers: "C17" gives column 3 and row 17. Only
            // single-letter columns work, so an expected cell must lie within A to Z.
            const int col = it.key().at(0).unicode() - 'A' + 1;
            const int row = it.key().mid(1).toInt();
            // Both sides are trimmed here, so this pass checks the saved text but not its outer
            // spaces.
            QCOMPARE(data.cell(row, col).trimmed(), it.value().trimmed());
        }
        QCOMPARE(data.cell(2, 1), QStringLiteral("VELTO FORGINGS"));
        if (name == "bills" || name == "subcon") {
            test::savePrintPdf(wb, name == "bills" ? QStringLiteral("payment_voucher.pdf") : QStringLiteral("payment_voucher_subcon.pdf"));
        }
    }

    void chequeLeaf()
    {
        seed(*f, Expenses::Rent, "Landlord", accounts::type::Automatic, "1500.50", true, "881", QDate(2026, 6, 16));
        auto w = open();
        PreviewRecorder previews;
        QVERIFY(w->cmdChequePrint_Click());
        QCOMPARE(previews.shown.size(), 1);
        // wb and s point into previews.shown, so everything read through them comes before the
        // second print adds to that list.
        const print::Workbook& wb = previews.shown.first();
        const print::Sheet& s = wb.activeSheet();
        QCOMPARE(s.textBoxText("txtDate"), QStringLiteral("16/06/2026"));
        QCOMPARE(s.textBoxText("txtPayableTo"), QStringLiteral("Landlord"));
        QCOMPARE(s.textBoxText("txtAmount"), QStringLiteral("1,500.50"));
        // The words box starts with ten spaces and has doubled spaces inside, all of which must
        // match. Unlike on the voucher, the words are not in capitals.
        QCOMPARE(s.textBoxText("txtAmountinWords"), QString(10, u' ') + "One Thousand, Five  Hundred And Fifty  Paise  Only.");
        const QString path = QDir(f->root()).filePath(QStringLiteral("cheque.xlsx"));
        SheetData data;
        const QString failed = xlsxRoundTrip(wb, path, &data);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(data.cell(8, 7), QStringLiteral("1,500.50"));  // txtAmount's top-left cell G8
        QCOMPARE(data.cell(5, 2), QStringLiteral("Landlord"));
        test::savePrintPdf(wb, "cheque_leaf.pdf");
        // No cheque date prints an empty date.
        f->exec("UPDATE FundTrans SET CHDate = NULL, CHNo = ' '");
        // The row was changed behind the screen's back, so moving to the last record makes it load
        // the voucher again before printing.
        w->cmdLast_Click();
        QVERIFY(w->cmdChequePrint_Click());
        QCOMPARE(previews.shown.last().activeSheet().textBoxText("txtDate"), QString());
    }

    void refusals()
    {
        // One saved voucher gives the later screens a record to print and makes the count after
        // the next save 2.
        seed(*f, Expenses::Rent, "Landlord", accounts::type::Automatic, "100");
        // Shared by all three blocks, so the final size check covers every print attempt in the
        // test.
        PreviewRecorder previews;
        {
            // A new voucher: Yes saves and prints nothing.
            auto w = open();
            w->cmdNew_Click();
            w->optCash->setChecked(true);
            w->txtExpType->setText("Rent");
            w->txtToWhom->setText("Agent");
            w->txtPayType->setText("Automatic Selection");
            w->txtAmount->setText("40");
            // Emptying the log makes index 0 the save question raised by the print.
            f->messages.clear();
            f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
            // The print reports false even though the record was saved, so the user has to print
            // again.
            QVERIFY(!w->cmdPrint_Click());
            QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("Do you want to save changes?"));
            QCOMPARE(f->messages.shown().at(0).icon, MsgIcon::None);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved Successfully..."));
            QCOMPARE(f->count("FundTrans"), 2);
            // No: "First save your record".
            w->cmdNew_Click();
            f->messages.answer(MsgAnswer::No);
            QVERIFY(!w->cmdPrint_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("First save your record"));
            // The cheque leaf of a new voucher.
            QVERIFY(!w->cmdChequePrint_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("You have to save the Record First in order to take a Print!!!"));
            // A refused print must not leave an override cursor, such as a wait cursor, on the
            // application.
            QVERIFY(!QApplication::overrideCursor());
        }
        {
            // Rights 3: the Printer is enabled but prints nothing; so does the cheque leaf.
            auto w = open(3);
            QVERIFY(w->cmdPrint->isEnabled());
            QVERIFY(w->cmdChequePrint->isEnabled());
            f->messages.clear();
            QVERIFY(!w->cmdPrint_Click());
            QVERIFY(!w->cmdChequePrint_Click());
            // The refusal for lack of rights is silent, with no message from either button.
            QCOMPARE(f->messages.shown().size(), 0);
        }
        {
            // The cheque leaf needs the company row; the voucher does not.
            f->exec("DELETE FROM Misc");
            auto w = open();
            QVERIFY(!w->cmdChequePrint_Click());
            QCOMPARE(f->messages.lastText(), CompanyRowMissingText);
            QVERIFY(w->cmdPrint_Click());
            // Without the company row the voucher still prints, with its heading left blank.
            QCOMPARE(previews.shown.last().activeSheet().text("A2"), QString());
        }
        // The voucher printed without a company row is the single preview; all the refused prints
        // above added none.
        QCOMPARE(previews.shown.size(), 1);
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Supplies a main() with a QApplication, which the widgets on the payment screen need.
QTEST_MAIN(TstPaymentPrints)
#include "tst_paymentprints.moc"
