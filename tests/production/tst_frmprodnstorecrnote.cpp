// The production store credit note screen driven as a user drives it: the return
// notes it offers, a return note loaded with its details and lines, the texts of
// its refusals, and the screen inside the main window.
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "production/returnnotes.h"
#include "production/screens/frmprodnstorecrnote.h"
#include "productiondata.h"
#include "returnnotedata.h"
#include "notesource.h"
#include "screendriving.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using C = frmProdnStoreCrNote::Col;

void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
void settle() { QCoreApplication::processEvents(); }

// Work order 5 expects back 40 NUT (12.5 a piece); return note 1 receives 40
// into SECOND, the credit note's default destination is MAIN.
int returnNote(Fixture& f)
{
    test::addProductionMasters(f, true);
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmProdnStoreCrNote'");
    test::addNutWorkOrders(f, {{5, "IW-5", "2026-06-05 00:00:00", 1, 40}});
    return test::saveReturn(f, test::nutReturn("40"));
}

} // namespace

class TstFrmProdnStoreCrNote : public QObject {
    Q_OBJECT
private slots:
    void returnNoteOfferedAndLoaded();
    void typedQuantitiesAreSaved();
    void printerAndHeadings();
    void screenshotInMainWindow();
};

void TstFrmProdnStoreCrNote::returnNoteOfferedAndLoaded()
{
    Fixture f;
    const int dc = returnNote(f);
    QVERIFY(dc > 0);
    frmProdnStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtId->text(), QString("1"));
    QCOMPARE(w.cmbProdGRNId->count(), 1);
    QCOMPARE(w.cmbProdGRNId->itemText(0), QString::number(dc));

    // The grid waits for a return note.
    f.messages.clear();
    w.msflex->clickCell(0, C::ColAccp);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Select the Produced Material- Return No. from the list!!!"));

    w.cmbProdGRNId->setEditText(QString::number(dc));
    w.LoadReturnIntoScn();
    QCOMPARE(w.cmbSourceStore->currentText(), QString("SECOND"));
    QCOMPARE(w.lblPurchGRNDetail->text(),
             QString("Prod.Matl.Return Date: 12/06/2026 09:00 AM\n\n IWO Issue No.: IW-5\n IWO Issue Date: 05/06/2026 12:00 AM"));
    QCOMPARE(w.msflex->dataRowCount(), 1);
    QCOMPARE(w.msflex->ColWidth(C::ColDn), 0);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRecd), QString("40.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStk), QString("40.00"));
}

// The quantities go in as a clerk types them: a click on the accepted cell (after a
// click the empty grid refused), the digits, Enter to the rejected cell, and so on.
// The click takes the focus from the return number's list box, which then reports
// the number as chosen: that must not load the note again over the grid.
void TstFrmProdnStoreCrNote::typedQuantitiesAreSaved()
{
    Fixture f;
    const int dc = returnNote(f);
    frmProdnStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.load());
    settle();
    f.messages.clear();
    w.msflex->clickCell(1, C::ColAccp);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Select the Produced Material- Return No. from the list!!!"));
    w.cmbProdGRNId->setEditText(QString::number(dc));
    w.LoadReturnIntoScn();
    QCOMPARE(w.msflex->dataRowCount(), 1);

    w.msflex->clickCell(1, C::ColAccp);
    settle();
    QLineEdit* ed = w.msflex->editor();
    QVERIFY(ed->isVisible());
    QTest::keyClicks(ed, "36");
    QTest::keyClick(ed, Qt::Key_Return);
    settle();
    QCOMPARE(w.msflex->Col(), int(C::ColRej));
    QVERIFY(ed->isVisible());
    QTest::keyClicks(ed, "4");
    QTest::keyClick(ed, Qt::Key_Return);
    settle();
    QTest::keyClicks(ed, "burr");
    QTest::keyClick(ed, Qt::Key_Return);
    settle();
    QCOMPARE(w.msflex->TextMatrix(1, C::ColAccp), QString("36"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRej), QString("4"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColToStock), QString("36"));
    w.txtPrepared->setText("QC");

    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.rows("SELECT AccpQty || '|' || RejQty || '|' || TRIM(RejRowRem) FROM ProdnIWOretSub WHERE DcId = " + QString::number(dc)),
             QStringList{"36.0|4.0|burr"});
    QCOMPARE(w.msflex->TextMatrix(1, C::ColAccp), QString("36.00"));
}

// The note has no printed form: its printer button is there and does nothing, a
// note being entered is neither asked about nor saved. The grid is headed as the
// sub-contract note's is.
void TstFrmProdnStoreCrNote::printerAndHeadings()
{
    Fixture f;
    const int dc = returnNote(f);
    frmProdnStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(test::drive::headings(w), QStringList({"Sl.No", "Item Code / Part No.", "Item Name", "Qty D.N", "Qty Recd.", "Qty Accp.", "Qty Rej.",
                                    "Remarks", "Qty.To Stock", "Stk. Qty"}));
    w.cmbProdGRNId->setEditText(QString::number(dc));
    w.LoadReturnIntoScn();
    test::drive::printerDoesNothing(f, w);
    QCOMPARE(f.count("ProdnIWORet", "SCNProdId <> 0"), 0);
}

void TstFrmProdnStoreCrNote::screenshotInMainWindow()
{
    Fixture f;
    const int dc = returnNote(f);
    SourceCreditNoteData d;
    d.sourceId = dc;
    d.date = QDateTime(QDate(2026, 6, 13), QTime(10, 0));
    d.destStoreId = 1;
    d.prepBy = "QC";
    d.lines = {{1, Quantity(36), Quantity(4), "burr", Quantity(36)}};
    QVERIFY(SourceCreditNotes(f.open(), productionCreditNote()).save(test::asShown(f.open(), productionCreditNote(), d), true, 0).ok());
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)})
        QVERIFY(test::screenshotInMainWindow(
            f, "mnuProdnStoreCrNote", QString("frmprodnstorecrnote_%1.png").arg(size.width()),
            [](QWidget* screen) {
                auto* w = qobject_cast<frmProdnStoreCrNote*>(screen);
                QVERIFY(w);
                QCOMPARE(w->msflex->dataRowCount(), 1);
                auto* frame = qobject_cast<QGroupBox*>(w->cmbProdGRNId->parentWidget());
                QVERIFY(frame && frame->isVisible());
                QCOMPARE(frame->title(), QString("Select a No."));
            },
            size));
}

QTEST_MAIN(TstFrmProdnStoreCrNote)
#include "tst_frmprodnstorecrnote.moc"
