// A charge or tax rate stored below 0 by an earlier release or another program, on
// the labour invoice, the sub-contractor's bill, the supplier's invoice and the tax
// invoice: the screen shows it with its minus and opens showing the total its boxes give, not the
// one stored; Modify, unchanged, refuses it by the name of its box with the focus
// there, wholly in sight (a line's tax in its cell), before its question, with every
// table and every other box as it was. Typed right again, Modify stores the total the
// boxes give; Delete takes such an invoice off as any other. A line's discount stored
// outside 0 to 100 % the same way, in its cell. The prints of the labour invoice and
// of the tax invoice, and the excise and export invoices they open, refuse the same
// bill as Save does, printing nothing. And every charge
// of each kind's one list of charges is refused by its own name with the focus in the
// box the list names. One invoice N-1 on one document of one line worth 2,100.00.
#include "browseinvoices.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "core/ui/windowplace.h"
#include "documents/screens/chargeboxes.h"
#include "labour/labinvoice.h"
#include "mastersfixture.h"
#include "purchase/purchinvoice.h"
#include "sales/invoice.h"
#include "screendriving.h"
#include "screenstate.h"
#include "subcontract/subconinvoice.h"
#include "tablesnapshot.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::browseinvoices;

namespace {

enum Kind { Labour, SubCon, Supplier, Tax };  // screens() in order, then the tax invoice

const InvoiceScreen& screenOf(int kind) { return kind == Tax ? taxInvoice() : screens().at(kind); }

QString linesTable(const InvoiceScreen& s)
{
    const QString t = QLatin1String(s.table);
    return t == QLatin1String("DcOutgoingInv") ? QStringLiteral("DcOutgoingSubInv")
         : t == QLatin1String("Purchase")      ? QStringLiteral("PurchaseSub")
         : t == QLatin1String("DcInv")         ? QStringLiteral("DcInvSub")
                                               : QStringLiteral("DcSubConIncomingSub");
}

// The grid column of a line's stored column: the discount of every kind
// (jobinvoice::ColDisc, frmInvoicePurch::ColDisc, frmInvoice::ColDiscount), the
// supplier's duties and tax.
int gridColumn(const QString& column)
{
    return column == QLatin1String("Discount") ? 6 : column == QLatin1String("Excise") ? 7
         : column == QLatin1String("cessOnED") ? 8 : column == QLatin1String("HighCessOnED") ? 9 : 10;
}

// Invoice N-1 of the kind over its document 1: one line of 5 at 420 (2,100.00), its
// TotVal and Balance 2,100, then the columns given as an earlier release stored them
// ("PackForwd=-2" on the invoice's row, "line Excise=-10" on its line); the company's
// row, which every print asks for, printing on plain paper. The last column's name
// and figure.
QPair<QString, QString> storeInvoice(MastersFixture& f, const InvoiceScreen& s, QSqlQuery& q, const QStringList& stored)
{
    f.exec("INSERT INTO Misc (PrintHead, LbrPreFormat) VALUES ('ACME WORKS', 0)");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (1, 'P-100', 'Pin', 'Nos', 5, 0)");
    s.document(q, 1);
    invoice(s, q, 1, {1});
    const QString table = QLatin1String(s.table);
    exec(q, QStringLiteral("UPDATE %1 SET Rate = 420 WHERE %2 = 1").arg(linesTable(s), QLatin1String(s.key)));
    exec(q, QStringLiteral("UPDATE %1 SET TotVal = 2100, Balance = 2100 WHERE %2 = 1").arg(table, QLatin1String(s.key)));
    QPair<QString, QString> last;
    for (const QString& st : stored) {
        const bool line = st.startsWith(QLatin1String("line "));
        const QString set = line ? st.mid(5) : st;
        last = {set.section(QLatin1Char('='), 0, 0), set.section(QLatin1Char('='), 1)};
        exec(q, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 1").arg(line ? linesTable(s) : table, set, QLatin1String(s.key)));
    }
    return last;
}

// What a refusal changed on the screen since `before`, besides where it sent the
// focus: the focus itself, the text selected there, and for a refusal in a line
// the cell it opened (scrolled into sight) with its unit in the guide.
QStringList changedOnScreen(const ScreenState& before, QWidget* screen)
{
    QStringList out;
    for (const QString& d : stateDifferences(screenState(screen), before))
        if (!d.startsWith(QLatin1String("focus:")) && !d.contains(QLatin1String(" selected:"))
            && !d.startsWith(QLatin1String("msflex open cell")) && !d.startsWith(QLatin1String("msflex scrolled sideways"))
            && !d.startsWith(QLatin1String("lblUnitGuide ")))
            out << d;
    return out;
}

// The excise invoices of the labour and the tax invoice and the tax invoice's export
// papers, each opened in place of its popup: how often, all told.
struct PrintPopups {
    handover::LabourInvoicePopupOpener keptLabour = handover::labourExciseInvoiceOpener();
    handover::InvoicePopupOpener keptExcise = handover::exciseInvoicePrintOpener();
    handover::ExportPapersOpener keptExport = handover::exportPapersOpener();
    int count = 0;
    PrintPopups()
    {
        handover::labourExciseInvoiceOpener() = [this](handover::LabourInvoiceSource&, QWidget*) { ++count; };
        handover::exciseInvoicePrintOpener() = [this](handover::ExportInvoiceSource&, int, QWidget*) { ++count; };
        handover::exportPapersOpener() = [this](handover::ExportInvoiceSource&, QWidget*) { ++count; };
    }
    ~PrintPopups()
    {
        handover::labourExciseInvoiceOpener() = keptLabour;
        handover::exciseInvoicePrintOpener() = keptExcise;
        handover::exportPapersOpener() = keptExport;
    }
};

// The box of an invoice row's stored charge column, on all four kinds.
QString headerBox(const QString& column)
{
    static const QMap<QString, QString> boxes{
        {"PackForwd", "txtPackForwd"},       {"PFRs", "txtPFRs"},
        {"VAT", "txtVAT"},                   {"ServTax", "txtServTax"},
        {"CessOnServTax", "txtCessOnServTax"}, {"HighCessOnServTax", "txtHighCessOnServTax"},
        {"AnyOtherChrg", "txtOtherChrg"},    {"Insurance", "txtInsurance"},
        // the tax invoice's
        {"PackForwdAmt", "txtPackForwardInRs"}, {"Excise", "txtExcise"},
        {"CessOnED", "txtCessED"},           {"HighCessOnED", "txtHighCessED"},
        {"CST", "txtCST"},                   {"KST", "txtKST"},
        {"CessOnKST", "txtCess"},            {"Surcharge", "txtSurchrg"},
    };
    return boxes.value(column);
}

void closeAll(mdiKVT& w)
{
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class tst_chargesbelowzero : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void storedBelowZero_data()
    {
        QTest::addColumn<int>("kind");
        // Columns of the invoice's row ("PackForwd=-2") or of its line ("line Excise=-10");
        // the last is the one refused.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("box");      // the box refused; empty: the line's cell of the last column stored
        QTest::addColumn<QString>("shown");    // the total shown from the boxes as stored
        QTest::addColumn<QString>("typed");    // typed where the refusal left the focus; empty: Delete instead
        QTest::addColumn<double>("total");     // stored once typed right

        QTest::newRow("labour: P & F %") << int(Labour) << QStringList{"PackForwd=-2"} << "P & F cannot be below 0."
                                         << "txtPackForwd" << "2058.00" << "2" << 2142.0;
        // The amount of 30 stands beside the percent the total counts: the refusal leaves
        // it, and the percent typed right drops it as typing in the P & F always does.
        QTest::newRow("labour: P & F -5 % beside P & F Rs 30") << int(Labour) << QStringList{"PFRs=30", "PackForwd=-5"}
                                                                << "P & F cannot be below 0." << "txtPackForwd" << "1995.00"
                                                                << "5" << 2205.0;
        QTest::newRow("labour: P & F in rupees") << int(Labour) << QStringList{"PFRs=-15"}
                                                 << "P & F (In Rs) cannot be below 0." << "txtPFRs" << "2085.00" << "15"
                                                 << 2115.0;
        QTest::newRow("labour: KVAT") << int(Labour) << QStringList{"VAT=-4"} << "KVAT cannot be below 0." << "txtVAT"
                                      << "2016.00" << "4" << 2184.0;
        QTest::newRow("labour: service tax") << int(Labour) << QStringList{"ServTax=-10"} << "Service Tax cannot be below 0."
                                             << "txtServTax" << "1890.00" << "10" << 2310.0;
        QTest::newRow("labour: cess") << int(Labour) << QStringList{"ServTax=10", "CessOnServTax=-2"}
                                      << "CESS on ST cannot be below 0." << "txtCessOnServTax" << "2305.80" << "2"
                                      << 2314.2;
        QTest::newRow("labour: higher cess") << int(Labour) << QStringList{"ServTax=10", "HighCessOnServTax=-1"}
                                             << "Higher Ed. cannot be below 0." << "txtHighCessOnServTax" << "2307.90"
                                             << "1" << 2312.1;
        QTest::newRow("labour: other charges") << int(Labour) << QStringList{"AnyOtherChrg=-15"}
                                               << "Other Charges cannot be below 0." << "txtOtherChrg" << "2085.00" << "15"
                                               << 2115.0;
        // A discount outside 0 to 100 % is named before the total it brings below 0.
        const QString discount = QStringLiteral("The discount must lie between 0 and 100 %.");
        QTest::newRow("labour: discount of 150 %") << int(Labour) << QStringList{"line Discount=150"} << discount << QString()
                                                   << "-1050.00" << "10" << 1890.0;
        QTest::newRow("sub-contractor: discount of 150 %") << int(SubCon) << QStringList{"line Discount=150"} << discount
                                                           << QString() << "-1050.00" << "10" << 1890.0;
        QTest::newRow("sub-contractor: discount of -5 %") << int(SubCon) << QStringList{"line Discount=-5"} << discount
                                                          << QString() << "2205.00" << "5" << 1995.0;
        QTest::newRow("supplier: discount of 150 %") << int(Supplier) << QStringList{"line Discount=150"} << discount
                                                     << QString() << "-1050.00" << "10" << 1890.0;
        QTest::newRow("labour: other charges, deleted") << int(Labour) << QStringList{"AnyOtherChrg=-15"}
                                                        << "Other Charges cannot be below 0." << "txtOtherChrg"
                                                        << "2085.00" << QString() << 0.0;

        // SR-1: the P & F of -2 % and other charges of -20 give 2,100 - 42 - 20.
        QTest::newRow("sub-contractor: P & F and other charges (SR-1)")
            << int(SubCon) << QStringList{"AnyOtherChrg=-20", "PackForwd=-2"} << "P & F cannot be below 0."
            << "txtPackForwd" << "2038.00" << "2" << 2162.0;  // and other charges 20: 2,100 + 42 + 20
        QTest::newRow("sub-contractor: VAT") << int(SubCon) << QStringList{"VAT=-5"} << "VAT cannot be below 0." << "txtVAT"
                                             << "1995.00" << "5" << 2205.0;
        QTest::newRow("sub-contractor: service tax") << int(SubCon) << QStringList{"ServTax=-10"}
                                                     << "Serv. Tax cannot be below 0." << "txtServTax" << "1890.00" << "10"
                                                     << 2310.0;
        QTest::newRow("sub-contractor: cess") << int(SubCon) << QStringList{"ServTax=10", "CessOnServTax=-2"}
                                              << "Cess on ST cannot be below 0." << "txtCessOnServTax" << "2305.80" << "2"
                                              << 2314.2;
        QTest::newRow("sub-contractor: higher cess") << int(SubCon) << QStringList{"ServTax=10", "HighCessOnServTax=-1"}
                                                     << "Higher Ed. cannot be below 0." << "txtHighCessOnServTax"
                                                     << "2307.90" << "1" << 2312.1;
        QTest::newRow("sub-contractor: other charges") << int(SubCon) << QStringList{"AnyOtherChrg=-20"}
                                                       << "Other Charges cannot be below 0." << "txtOtherChrg" << "2080.00"
                                                       << "20" << 2120.0;
        QTest::newRow("sub-contractor: other charges, deleted") << int(SubCon) << QStringList{"AnyOtherChrg=-20"}
                                                                << "Other Charges cannot be below 0." << "txtOtherChrg"
                                                                << "2080.00" << QString() << 0.0;

        QTest::newRow("supplier: P & F") << int(Supplier) << QStringList{"PackForwd=-2"}
                                         << "Packing & Forwarding cannot be below 0." << "txtPackForwd" << "2058.00" << "2"
                                         << 2142.0;
        QTest::newRow("supplier: insurance") << int(Supplier) << QStringList{"Insurance=-1"} << "Insurance cannot be below 0."
                                             << "txtInsurance" << "2079.00" << "1" << 2121.0;
        QTest::newRow("supplier: other charges") << int(Supplier) << QStringList{"AnyOtherChrg=-30"}
                                                 << "Any Other Charges cannot be below 0." << "txtOtherChrg" << "2070.00"
                                                 << "30" << 2130.0;
        QTest::newRow("supplier: excise") << int(Supplier) << QStringList{"line Excise=-10"}
                                          << "In Row: 1 , Excise% cannot be below 0." << QString() << "1890.00" << "10"
                                          << 2310.0;
        QTest::newRow("supplier: cess on the duty") << int(Supplier) << QStringList{"line Excise=10", "line cessOnED=-2"}
                                                    << "In Row: 1 , ED.Cess% cannot be below 0." << QString() << "2305.80"
                                                    << "2" << 2314.2;
        QTest::newRow("supplier: higher cess") << int(Supplier) << QStringList{"line Excise=10", "line HighCessOnED=-1"}
                                               << "In Row: 1 , H.ED.Cess% cannot be below 0." << QString() << "2307.90"
                                               << "1" << 2312.1;
        QTest::newRow("supplier: tax") << int(Supplier) << QStringList{"line Taxes=-4"}
                                       << "In Row: 1 , Tax% cannot be below 0." << QString() << "2016.00" << "4" << 2184.0;
        QTest::newRow("supplier: tax, deleted") << int(Supplier) << QStringList{"line Taxes=-4"}
                                                << "In Row: 1 , Tax% cannot be below 0." << QString() << "2016.00"
                                                << QString() << 0.0;

        // The tax invoice: its P & F percent counts only above 0 (the amount counts
        // otherwise), and with an excise duty every figure is rounded to whole rupees.
        QTest::newRow("tax: P & F %") << int(Tax) << QStringList{"PackForwd=-2"} << "P & F cannot be below 0."
                                      << "txtPackForwd" << "2100.00" << "2" << 2142.0;
        // The amount of 30 counts while the percent is not above 0; the refusal leaves it,
        // and the percent typed right drops it as typing in the P & F always does.
        QTest::newRow("tax: P & F -5 % beside P & F Rs 30") << int(Tax) << QStringList{"PackForwdAmt=30", "PackForwd=-5"}
                                                             << "P & F cannot be below 0." << "txtPackForwd" << "2130.00"
                                                             << "5" << 2205.0;
        QTest::newRow("tax: P & F in rupees") << int(Tax) << QStringList{"PackForwdAmt=-15"}
                                              << "P & F (In Rs) cannot be below 0." << "txtPackForwardInRs" << "2085.00"
                                              << "15" << 2115.0;
        QTest::newRow("tax: excise") << int(Tax) << QStringList{"Excise=-10"} << "Exc Duty cannot be below 0."
                                     << "txtExcise" << "1890.00" << "10" << 2310.0;
        // 210 of duty, its cess of -4.20 rounded to -4.
        QTest::newRow("tax: cess on the duty") << int(Tax) << QStringList{"Excise=10", "CessOnED=-2"}
                                               << "Cess On ED cannot be below 0." << "txtCessED" << "2306.00" << "2"
                                               << 2314.0;
        QTest::newRow("tax: higher cess") << int(Tax) << QStringList{"Excise=10", "HighCessOnED=-1"}
                                          << "Higher Ed. cannot be below 0." << "txtHighCessED" << "2308.00" << "1"
                                          << 2312.0;
        QTest::newRow("tax: CST") << int(Tax) << QStringList{"CST=-2"} << "CST cannot be below 0." << "txtCST" << "2058.00"
                                  << "2" << 2142.0;
        QTest::newRow("tax: LST") << int(Tax) << QStringList{"KST=-4"} << "LST cannot be below 0." << "txtKST" << "2016.00"
                                  << "4" << 2184.0;
        // 84 of LST, its cess of -8.40.
        QTest::newRow("tax: cess on LST") << int(Tax) << QStringList{"KST=4", "CessOnKST=-10"} << "Cess cannot be below 0."
                                          << "txtCess" << "2175.60" << "10" << 2192.4;
        QTest::newRow("tax: surcharge") << int(Tax) << QStringList{"Surcharge=-5"} << "SurCharge cannot be below 0."
                                        << "txtSurchrg" << "2095.00" << "5" << 2105.0;
        QTest::newRow("tax: VAT") << int(Tax) << QStringList{"VAT=-5"} << "VAT cannot be below 0." << "txtVAT" << "1995.00"
                                  << "5" << 2205.0;
        QTest::newRow("tax: other charges") << int(Tax) << QStringList{"AnyOtherChrg=-15"}
                                            << "Other Charges cannot be below 0." << "txtOtherChrg" << "2085.00" << "15"
                                            << 2115.0;
        // Named before the total of -1,050 it gives, which alone would be refused as no total.
        QTest::newRow("tax: discount of 150 %") << int(Tax) << QStringList{"line Discount=150"} << discount << QString()
                                                << "-1050.00" << "10" << 1890.0;
        QTest::newRow("tax: discount of -5 %") << int(Tax) << QStringList{"line Discount=-5"} << discount << QString()
                                               << "2205.00" << "5" << 1995.0;
        QTest::newRow("tax: surcharge, deleted") << int(Tax) << QStringList{"Surcharge=-5"} << "SurCharge cannot be below 0."
                                                 << "txtSurchrg" << "2095.00" << QString() << 0.0;
    }

    void storedBelowZero()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, stored);
        QFETCH(QString, refusal);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(double, total);
        const InvoiceScreen& s = screenOf(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();  // the earlier release
        QSqlQuery q(other);
        const QString table = QLatin1String(s.table);
        // The last column stored is the one refused.
        const auto [column, storedFigure] = storeInvoice(f, s, q, stored);

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            using namespace velto::test::drive;
            auto* number = screen->findChild<QLineEdit*>(QStringLiteral("txtInvNo"));
            auto* totalBox = screen->findChild<QLineEdit*>(QStringLiteral("txtTotVal"));
            auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
            auto* save = screen->findChild<QPushButton*>(QStringLiteral("cmdSave"));
            QVERIFY(number && totalBox && grid && save);
            QCOMPARE(number->text().trimmed(), s.number(1));
            QLineEdit* charge = box.isEmpty() ? nullptr : screen->findChild<QLineEdit*>(box);
            QVERIFY(box.isEmpty() || charge);
            // Shown with its minus, as stored, and every other charge stored beside it
            // as stored (the P & F amount beside a percent too).
            if (charge)
                QCOMPARE(charge->text(), storedFigure);
            else
                QCOMPARE(grid->TextMatrix(grid->firstDataRow(), gridColumn(column)), storedFigure);
            for (const QString& st : stored)
                if (!st.startsWith(QLatin1String("line "))) {
                    auto* b = screen->findChild<QLineEdit*>(headerBox(st.section(QLatin1Char('='), 0, 0)));
                    QVERIFY2(b, qPrintable(st));
                    QCOMPARE(b->text(), st.section(QLatin1Char('='), 1));
                }
            // Opened, the total is what the boxes give, not the 2,100 stored; browsed to
            // again, the same.
            QCOMPARE(totalBox->text(), shown);
            click(screen->findChild<QPushButton*>(QStringLiteral("cmdMoveFirst")));
            QCOMPARE(number->text().trimmed(), s.number(1));
            QCOMPARE(totalBox->text(), shown);

            const QString before = everyTableSnapshot(other);
            const ScreenState screenBefore = screenState(screen);
            f.messages.clear();
            click(save);
            // Refused before the question, by the box's name, the focus in it.
            QCOMPARE(f.messages.shown().size(), 1);
            QCOMPARE(f.messages.lastText(), refusal);
            if (charge) {
                QCOMPARE(QApplication::focusWidget(), charge);
            } else {
                QCOMPARE(QApplication::focusWidget(), grid->editor());
                QCOMPARE(grid->Row(), grid->firstDataRow());
                QCOMPARE(grid->Col(), gridColumn(column));
            }
            // ... and the box the clerk is sent to lies wholly in sight to type in.
            QCoreApplication::processEvents();
            QWidget* sentTo = QApplication::focusWidget();
            QCOMPARE(unclippedPart(sentTo), sentTo->rect());
            QCOMPARE(totalBox->text(), shown);
            QCOMPARE(everyTableSnapshot(other), before);
            // Nothing else on the screen changed: every box keeps what it showed.
            QCOMPARE(changedOnScreen(screenBefore, screen), QStringList());

            if (typed.isEmpty()) {
                clickAnsweringYes(f, screen->findChild<QPushButton*>(QStringLiteral("cmdDelete")));
                QCOMPARE(f.messages.lastText().trimmed(), QStringLiteral("Records Deleted"));
                QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvNo IS NULL AND TotVal = 0").arg(table))
                             .toInt(),
                         1);
                return;
            }
            // Typed right where the refusal left the focus; SR-1's other charges of -20
            // in their box too.
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                field->selectAll();
            typeHere(typed);
            if (stored.contains(QStringLiteral("AnyOtherChrg=-20")) && column != QLatin1String("AnyOtherChrg")) {
                auto* otherCharges = screen->findChild<QLineEdit*>(QStringLiteral("txtOtherChrg"));
                QVERIFY(focusOn(otherCharges));
                otherCharges->selectAll();
                typeHere(QStringLiteral("20"));
            }
            // What the boxes give as typed is what is stored.
            const double typedTotal = totalBox->text().toDouble();
            clickAnsweringYes(f, save);
            QCOMPARE(f.messages.lastText().trimmed(), QStringLiteral("Record Stored successfully ."));
            QCOMPARE(f.scalar(QStringLiteral("SELECT TotVal FROM %1 WHERE %2 = 1").arg(table, QLatin1String(s.key))).toDouble(),
                     total);
            QCOMPARE(typedTotal, total);
            QCOMPARE(f.scalar(QStringLiteral("SELECT Balance FROM %1 WHERE %2 = 1").arg(table, QLatin1String(s.key))).toDouble(),
                     total);
            QCOMPARE(f.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                                  .arg(column, charge ? table : linesTable(s), QLatin1String(s.key)))
                         .toDouble(),
                     typed.toDouble());
        }));
        closeAll(*w);
    }

    // The prints of the labour and the tax invoice, of a bill stored with a charge
    // below 0 (or a line's discount outside 0 to 100 %): refused by name as Save
    // refuses it, with the focus there, no preview and no excise or export invoice
    // opened, every table and the whole screen as they were. Typed right, the same
    // command prints the total the screen shows (or opens its popup).
    void printRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("box");    // empty: the line's discount
        QTest::addColumn<QString>("typed");  // where the refusal left the focus
        const QString print = QStringLiteral("cmdPrint"), excise = QStringLiteral("lblExciseInv"),
                      exportInvoice = QStringLiteral("lblExportInv");
        const QString discount = QStringLiteral("The discount must lie between 0 and 100 %.");
        QTest::newRow("labour: P & F -2 %, print") << int(Labour) << print << QStringList{"PackForwd=-2"}
                                                   << "P & F cannot be below 0." << "txtPackForwd" << "2";
        QTest::newRow("labour: P & F -5 % beside Rs 30, print") << int(Labour) << print << QStringList{"PFRs=30", "PackForwd=-5"}
                                                                << "P & F cannot be below 0." << "txtPackForwd" << "5";
        QTest::newRow("labour: other charges, print") << int(Labour) << print << QStringList{"AnyOtherChrg=-15"}
                                                      << "Other Charges cannot be below 0." << "txtOtherChrg" << "15";
        QTest::newRow("labour: discount of 150 %, print") << int(Labour) << print << QStringList{"line Discount=150"}
                                                          << discount << QString() << "10";
        QTest::newRow("labour: P & F -2 %, excise invoice") << int(Labour) << excise << QStringList{"PackForwd=-2"}
                                                            << "P & F cannot be below 0." << "txtPackForwd" << "2";
        QTest::newRow("labour: service tax, excise invoice") << int(Labour) << excise << QStringList{"ServTax=-10"}
                                                             << "Service Tax cannot be below 0." << "txtServTax" << "10";

        QTest::newRow("tax: P & F -2 %, print") << int(Tax) << print << QStringList{"PackForwd=-2"}
                                                << "P & F cannot be below 0." << "txtPackForwd" << "2";
        QTest::newRow("tax: P & F -5 % beside Rs 30, print") << int(Tax) << print
                                                             << QStringList{"PackForwdAmt=30", "PackForwd=-5"}
                                                             << "P & F cannot be below 0." << "txtPackForwd" << "5";
        QTest::newRow("tax: other charges, print") << int(Tax) << print << QStringList{"AnyOtherChrg=-15"}
                                                   << "Other Charges cannot be below 0." << "txtOtherChrg" << "15";
        QTest::newRow("tax: VAT, print") << int(Tax) << print << QStringList{"VAT=-5"} << "VAT cannot be below 0."
                                         << "txtVAT" << "5";
        QTest::newRow("tax: discount of 150 %, print") << int(Tax) << print << QStringList{"line Discount=150"} << discount
                                                       << QString() << "10";
        QTest::newRow("tax: excise, excise invoice") << int(Tax) << excise << QStringList{"Excise=-10"}
                                                     << "Exc Duty cannot be below 0." << "txtExcise" << "10";
        QTest::newRow("tax: discount of -5 %, excise invoice") << int(Tax) << excise << QStringList{"line Discount=-5"}
                                                               << discount << QString() << "5";
        QTest::newRow("tax: CST, export invoice") << int(Tax) << exportInvoice << QStringList{"CST=-2"}
                                                  << "CST cannot be below 0." << "txtCST" << "2";
    }

    void printRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, command);
        QFETCH(QStringList, stored);
        QFETCH(QString, refusal);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        const InvoiceScreen& s = screenOf(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();
        QSqlQuery q(other);
        storeInvoice(f, s, q, stored);

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        PreviewRecorder previews;
        PrintPopups popups;
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            using namespace velto::test::drive;
            auto* totalBox = screen->findChild<QLineEdit*>(QStringLiteral("txtTotVal"));
            auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
            auto* pressed = screen->findChild<QWidget*>(command);
            QVERIFY(totalBox && grid && pressed);
            QLineEdit* charge = box.isEmpty() ? nullptr : screen->findChild<QLineEdit*>(box);
            QVERIFY(box.isEmpty() || charge);
            const QString before = everyTableSnapshot(other);
            const ScreenState screenBefore = screenState(screen);
            f.messages.clear();
            QTest::mouseClick(pressed, Qt::LeftButton);
            QCOMPARE(f.messages.shown().size(), 1);
            QCOMPARE(f.messages.lastText(), refusal);
            if (charge) {
                QCOMPARE(QApplication::focusWidget(), charge);
            } else {
                QCOMPARE(QApplication::focusWidget(), grid->editor());
                QCOMPARE(grid->Col(), gridColumn(QStringLiteral("Discount")));
            }
            QCOMPARE(previews.shown.size(), 0);
            QCOMPARE(popups.count, 0);
            QCOMPARE(everyTableSnapshot(other), before);
            QCOMPARE(changedOnScreen(screenBefore, screen), QStringList());

            // Typed right, the same command prints (or opens the excise or export invoice).
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                field->selectAll();
            typeHere(typed);
            f.messages.clear();
            QTest::mouseClick(pressed, Qt::LeftButton);
            QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.lastText()));
            if (command == QLatin1String("cmdPrint")) {
                QCOMPARE(previews.shown.size(), 1);
                // The printed total: G47 of the labour invoice, H48 of the tax invoice.
                const QString cell = kind == Tax ? QStringLiteral("H48") : QStringLiteral("G47");
                QCOMPARE(previews.shown.first().sheet(0)->value(cell).toDouble(), totalBox->text().toDouble());
            } else {
                QCOMPARE(popups.count, 1);
            }
            QCOMPARE(everyTableSnapshot(other), before);
        }));
        closeAll(*w);
    }

    // Every charge of each kind's list (LabourInvoiceEntry::chargeFields,
    // SubConInvoiceEntry::chargeFields, the supplier's charges and line taxes, the tax
    // invoice's sales::chargeFields), shown
    // below 0 in the box (or line cell) the list names, as a bill an earlier release
    // stored would show it (the keys let no minus in): each command that writes or
    // prints the bill refuses it by the list's label, with the focus in that box,
    // nothing written, nothing printed and nothing else on the screen changed. A
    // charge added to a list is refused so with no other list to keep.
    void everyChargeOfTheList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("command");
        auto rows = [](Kind kind, const auto& fields, bool line, const QStringList& commands) {
            QVERIFY(!fields.isEmpty());
            for (const auto& c : fields)
                for (const QString& command : commands)
                    QTest::addRow("%s: %s, %s", screenOf(kind).name, c.field, qPrintable(command))
                        << int(kind) << QString::fromLatin1(c.label) << QString::fromLatin1(c.box) << line << command;
        };
        rows(Labour, LabourInvoiceEntry::chargeFields(), false, {"cmdSave", "cmdPrint", "lblExciseInv"});
        rows(SubCon, SubConInvoiceEntry::chargeFields(), false, {"cmdSave"});
        rows(Supplier, purchaseInvoiceCharges(), false, {"cmdSave"});
        rows(Supplier, purchaseLineTaxes(), true, {"cmdSave"});
        rows(Tax, sales::chargeFields(), false, {"cmdSave", "cmdPrint", "lblExciseInv", "lblExportInv"});
    }

    void everyChargeOfTheList()
    {
        QFETCH(int, kind);
        QFETCH(QString, label);
        QFETCH(QString, box);
        QFETCH(bool, line);
        QFETCH(QString, command);
        const InvoiceScreen& s = screenOf(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();
        QSqlQuery q(other);
        storeInvoice(f, s, q, {});

        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        PreviewRecorder previews;
        PrintPopups popups;
        QVERIFY(lookAtScreenOf(*w, s.command, [&](QWidget* screen) {
            auto* totalBox = screen->findChild<QLineEdit*>(QStringLiteral("txtTotVal"));
            auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
            auto* pressed = screen->findChild<QWidget*>(command);
            QVERIFY(totalBox && grid && pressed);
            QLineEdit* charge = line ? nullptr : screen->findChild<QLineEdit*>(box);
            const int column = line ? chargeboxes::column(*grid, box) : -1;
            QVERIFY2(line ? column >= 0 : charge != nullptr, qPrintable(QStringLiteral("no box %1 on the screen").arg(box)));
            if (charge)
                charge->setText(QStringLiteral("-1"));
            else
                grid->setTextMatrix(grid->firstDataRow(), column, QStringLiteral("-1"));
            // The total the boxes give, as the screen opens with it.
            QTest::mouseDClick(totalBox, Qt::LeftButton);
            const QString before = everyTableSnapshot(other);
            const ScreenState screenBefore = screenState(screen);
            f.messages.clear();
            QTest::mouseClick(pressed, Qt::LeftButton);
            QCOMPARE(f.messages.shown().size(), 1);
            QCOMPARE(f.messages.lastText(), (line ? QStringLiteral("In Row: 1 , ") : QString()) + chargeBelowZeroText(label));
            if (charge) {
                QCOMPARE(QApplication::focusWidget(), charge);
            } else {
                QCOMPARE(QApplication::focusWidget(), grid->editor());
                QCOMPARE(grid->Row(), grid->firstDataRow());
                QCOMPARE(grid->Col(), column);
            }
            QCOMPARE(previews.shown.size(), 0);
            QCOMPARE(popups.count, 0);
            QCOMPARE(everyTableSnapshot(other), before);
            QCOMPARE(changedOnScreen(screenBefore, screen), QStringList());
        }));
        closeAll(*w);
    }
};

QTEST_MAIN(tst_chargesbelowzero)
#include "tst_chargesbelowzero.moc"
