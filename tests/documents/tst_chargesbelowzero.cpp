// A charge or tax rate stored below 0 by an earlier release or another program, on
// the labour invoice, the sub-contractor's bill and the supplier's invoice: the
// screen shows it with its minus and counts it in the total it shows; Modify,
// unchanged, refuses it by the name of its box with the focus there, wholly in
// sight (a line's tax in its cell), before its question and with every table as it
// was. Typed right again, Modify stores the total the boxes give; Delete takes such
// an invoice off as any other. A line's discount stored outside 0 to 100 % the same way, in its
// cell. One invoice N-1 on one document of one line worth 2,100.00.
#include "browseinvoices.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "core/ui/windowplace.h"
#include "mastersfixture.h"
#include "screendriving.h"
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

enum Kind { Labour, SubCon, Supplier };  // screens() in order

QString linesTable(const InvoiceScreen& s)
{
    const QString t = QLatin1String(s.table);
    return t == QLatin1String("DcOutgoingInv") ? QStringLiteral("DcOutgoingSubInv")
         : t == QLatin1String("Purchase")      ? QStringLiteral("PurchaseSub")
                                               : QStringLiteral("DcSubConIncomingSub");
}

// The grid column of a line's stored column: the discount of every kind
// (jobinvoice::ColDisc, frmInvoicePurch::ColDisc), the supplier's duties and tax.
int gridColumn(const QString& column)
{
    return column == QLatin1String("Discount") ? 6 : column == QLatin1String("Excise") ? 7
         : column == QLatin1String("cessOnED") ? 8 : column == QLatin1String("HighCessOnED") ? 9 : 10;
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
        const InvoiceScreen& s = screens().at(kind);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        QSqlDatabase other = f.open();  // the earlier release
        QSqlQuery q(other);
        f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (1, 'P-100', 'Pin', 'Nos', 5, 0)");
        s.document(q, 1);
        invoice(s, q, 1, {1});
        const QString table = QLatin1String(s.table);
        exec(q, QStringLiteral("UPDATE %1 SET Rate = 420 WHERE %2 = 1").arg(linesTable(s), QLatin1String(s.key)));
        exec(q, QStringLiteral("UPDATE %1 SET TotVal = 2100, Balance = 2100 WHERE %2 = 1").arg(table, QLatin1String(s.key)));
        // The last column stored is the one refused.
        QString column, storedFigure;
        for (const QString& st : stored) {
            const bool line = st.startsWith(QLatin1String("line "));
            const QString set = line ? st.mid(5) : st;
            column = set.section(QLatin1Char('='), 0, 0);
            storedFigure = set.section(QLatin1Char('='), 1);
            exec(q, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = 1")
                        .arg(line ? linesTable(s) : table, set, QLatin1String(s.key)));
        }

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
            // Shown with its minus, as stored.
            if (charge)
                QCOMPARE(charge->text(), storedFigure);
            else
                QCOMPARE(grid->TextMatrix(grid->firstDataRow(), gridColumn(column)), storedFigure);

            const QString before = everyTableSnapshot(other);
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
            clickAnsweringYes(f, save);
            QCOMPARE(f.messages.lastText().trimmed(), QStringLiteral("Record Stored successfully ."));
            QCOMPARE(f.scalar(QStringLiteral("SELECT TotVal FROM %1 WHERE %2 = 1").arg(table, QLatin1String(s.key))).toDouble(),
                     total);
            QCOMPARE(f.scalar(QStringLiteral("SELECT Balance FROM %1 WHERE %2 = 1").arg(table, QLatin1String(s.key))).toDouble(),
                     total);
            QCOMPARE(f.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                                  .arg(column, charge ? table : linesTable(s), QLatin1String(s.key)))
                         .toDouble(),
                     typed.toDouble());
        }));
        closeAll(*w);
    }
};

QTEST_MAIN(tst_chargesbelowzero)
#include "tst_chargesbelowzero.moc"
