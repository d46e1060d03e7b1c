// The search report driven as a user drives it: opened from a document screen
// inside the main window, its stored choice restored, ticks and options, the date
// range by computer, and View with its messages.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/print/printrender.h"
#include "core/print/workbookreader.h"
#include "core/print/xlsxexport.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"
#include "gridfigures.h"
#include "screendriving.h"
#include "testsupport.h"
#include "views/screens/frmviewsearch.h"
#include "printcheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QDir>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace velto;

class TstFrmViewSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openedFromAScreenTakesItsTopicOnce();
    void storedChoiceComesBackInOrder();
    void sixthSearchFieldIsRefused();
    void searchTicksRebuildTheRows();
    void selectAllAndNone();
    void dateByComputer();
    void viewAndItsMessages();
    void escapeStopsTheReading();
    void closedWhileReading();
    void resultsSortSearchAndPrint();
    void namesOfNumberFieldsReadAsText();
    void closeLeavesNoEmptyFrame();
    void figureColumnsStandRightTheirTotalsWhole();
    void screenshot();

private:
    std::unique_ptr<frmViewSearch> report(const QString& activeForm);
    static int rowOf(QListWidget* list, const QString& text);
    static void tick(QListWidget* list, const QString& text, bool on = true);
    void addChallans();

    std::unique_ptr<test::Fixture> m_f;
};

void TstFrmViewSearch::init()
{
    m_f = std::make_unique<test::Fixture>();
    test::grantAllRights(*m_f);
    registerAllScreens();
    session().Is_Srch_Scr_Allowed = true;
}

void TstFrmViewSearch::cleanup()
{
    m_f.reset();
    session().Is_Srch_Scr_Allowed = false;
}

std::unique_ptr<frmViewSearch> TstFrmViewSearch::report(const QString& activeForm)
{
    auto r = std::make_unique<frmViewSearch>(activeForm);
    r->resize(1100, 700);
    if (!r->load())
        return nullptr;
    r->show();
    return r;
}

int TstFrmViewSearch::rowOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

void TstFrmViewSearch::tick(QListWidget* list, const QString& text, bool on)
{
    const int row = rowOf(list, text);
    QVERIFY2(row >= 0, qPrintable(text));
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TstFrmViewSearch::addChallans()
{
    m_f->exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme'), (2, 'O''Brien Tools')");
    const QDate today = Clock::today();
    m_f->exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, NoOfItems) VALUES (1, 1, 'A-1', ?, 2), (2, 2, 'A-2', ?, 5)",
              {today.addDays(-3).toString("yyyy-MM-dd 10:15:00"), today.toString("yyyy-MM-dd 00:00:00")});
}

void TstFrmViewSearch::openedFromAScreenTakesItsTopicOnce()
{
    auto w = test::shownMainWindow(QSize(1280, 800));
    QVERIFY(w);
    QVERIFY(w->runCommand("mnuStoreInterTrans"));
    QWidget* screen = w->openedScreen("mnuStoreInterTrans");
    QVERIFY(screen);
    auto* label = screen->findChild<ClickableLabel*>("lblAdvSrch");
    QVERIFY(label);
    emit label->clicked();
    frmViewSearch* r = frmViewSearch::current();
    QVERIFY(r);
    QCOMPARE(r->topic(), QString("Store Credit Note (General)"));
    QVERIFY(!r->lstTopics->isEnabled());
    QVERIFY(r->frameDate->isVisibleTo(r));
    QCOMPARE(r->lblDays->text(), QString("31 Day(s) data."));
    auto* sub = qobject_cast<QMdiSubWindow*>(r->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->pos(), QPoint(0, 0));
    QCOMPARE(w->mdiArea()->activeSubWindow(), sub);

    // Opened again from the same screen: the open report comes forward unchanged.
    tick(r->lstFields, "SCN No.");
    w->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    emit label->clicked();
    QCOMPARE(frmViewSearch::current(), r);
    QCOMPARE(w->mdiArea()->activeSubWindow(), sub);
    QCOMPARE(r->displayChoice(), QStringList{"SCN No."});

    // Closed and opened from a screen that names no topic: the list is free, no topic chosen.
    sub->close();
    QTRY_VERIFY(!frmViewSearch::current());
    QVERIFY(w->runCommand("mnuStock"));
    frmViewSearch::open(w->openedScreen("mnuStock"));
    r = frmViewSearch::current();
    QVERIFY(r);
    QVERIFY(r->lstTopics->isEnabled());
    QVERIFY(r->topic().isEmpty());
    QCOMPARE(r->lstTopics->item(0)->text(), QString("Attendance"));  // dated topics first, by name
    qobject_cast<QMdiSubWindow*>(r->parentWidget())->close();
    QTRY_VERIFY(!frmViewSearch::current());

    // Without the search right the opener opens nothing, whatever the label shows.
    session().Is_Srch_Scr_Allowed = false;
    emit label->clicked();
    QVERIFY(!frmViewSearch::current());
}

void TstFrmViewSearch::storedChoiceComesBackInOrder()
{
    QString error;
    QVERIFY(views::saveFieldChoice(m_f->open(), "DC-Manufacturing", {{"Qty", "DC No."}, {"Customer", "DC Date"}}, &error));
    auto r = report("FRMDC");
    QVERIFY(r);
    QCOMPARE(r->topic(), QString("DC-Manufacturing"));
    QCOMPARE(r->displayChoice(), (QStringList{"Qty", "DC No."}));
    QCOMPARE(r->searchChoice(), (QStringList{"Customer", "DC Date"}));
    QCOMPARE(r->lstFields->item(rowOf(r->lstFields, "Qty"))->checkState(), Qt::Checked);
    QCOMPARE(r->lstFields->item(rowOf(r->lstFields, "Customer"))->checkState(), Qt::Unchecked);
    QCOMPARE(r->msflex->TextMatrix(0, 0), QString("Qty"));
    QCOMPARE(r->msflex->TextMatrix(0, 1), QString("DC No."));
    QCOMPARE(r->msflex->Cols(), 3);
    QVERIFY(r->msflex->isColHidden(2) || r->msflex->ColWidth(2) == 0);
    QCOMPARE(r->lblSrchTopic[0]->text(), QString("Customer"));
    QCOMPARE(r->optSrchTypeONE[1]->text(), QString("Equals"));
    QVERIFY(r->rowSrch[1]->isVisibleTo(r.get()) && !r->rowSrch[2]->isVisibleTo(r.get()));
    QVERIFY(r->FrameANDOR->isVisibleTo(r.get()) && r->optAND->isChecked());
    QVERIFY(r->cmdView->isVisibleTo(r.get()));
    QVERIFY(!r->cmdPrint->isEnabled() && !r->FrameSrchAgain->isVisibleTo(r.get()));
    // The customers' names in use fill the first box of the name condition.
    QCOMPARE(r->cmbSrchKeyONE[0]->count(), 0);

    // A topic with no stored choice: nothing ticked, no rows, no View.
    auto e = report("frmEnquiry");
    QVERIFY(e);
    QCOMPARE(e->topic(), QString("Enquiry"));
    QVERIFY(e->displayChoice().isEmpty() && e->searchChoice().isEmpty());
    QVERIFY(!e->cmdView->isVisibleTo(e.get()));
    QVERIFY(!e->FrameSrch->isVisibleTo(e.get()));
}

void TstFrmViewSearch::sixthSearchFieldIsRefused()
{
    auto r = report("frmDC");
    QVERIFY(r);
    const QStringList six = {"DC No.", "DC Date", "Customer", "PO No.", "Transport", "Vehicle No."};
    for (const QString& h : six)
        tick(r->lstFieldsSrch, h);
    QCOMPARE(m_f->messages.lastText(), QString("You are allowed only to select a maximum of FIVE fields to Search!!!"));
    QCOMPARE(m_f->messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(r->lstFieldsSrch->item(rowOf(r->lstFieldsSrch, "Vehicle No."))->checkState(), Qt::Unchecked);
    QCOMPARE(r->searchChoice(), six.mid(0, 5));
    QVERIFY(r->FrameSrch->isVisibleTo(r.get()) && r->cmdView->isVisibleTo(r.get()));
    QVERIFY(r->rowSrch[4]->isVisibleTo(r.get()));
}

void TstFrmViewSearch::searchTicksRebuildTheRows()
{
    addChallans();
    auto r = report("frmDC");
    QVERIFY(r);
    tick(r->lstFieldsSrch, "No. of Items");
    QVERIFY(!r->FrameANDOR->isVisibleTo(r.get()));
    r->cmbSrchKeyONE[0]->setEditText("5");
    // "between" opens the second box; "Equals" covers it again.
    QVERIFY(!r->cmbSrchKeyTWO[0]->isVisibleTo(r.get()));
    r->optSrchTypeFOUR[0]->click();
    QCOMPARE(r->optSrchTypeFOUR[0]->text(), QString("between"));
    QVERIFY(r->cmbSrchKeyTWO[0]->isVisibleTo(r.get()) && r->cmbSrchKeyTWO[0]->isEnabled());
    r->optSrchTypeONE[0]->click();
    QVERIFY(!r->cmbSrchKeyTWO[0]->isVisibleTo(r.get()));
    QCOMPARE(r->cmbSrchKeyONE[0]->currentText(), QString("5"));

    // A second search field empties what was typed in the first row.
    tick(r->lstFieldsSrch, "Customer");
    QVERIFY(r->cmbSrchKeyONE[0]->currentText().isEmpty());
    QVERIFY(r->optSrchTypeONE[0]->isChecked());
    QVERIFY(r->FrameANDOR->isVisibleTo(r.get()) && r->optAND->isChecked());
    QCOMPARE(r->optSrchTypeTWO[1]->text(), QString("Contains (like)"));
    QVERIFY(!r->optSrchTypeTHREE[1]->isVisibleTo(r.get()));
    QCOMPARE(r->cmbSrchKeyONE[1]->count(), 2);
    QCOMPARE(r->cmbSrchKeyONE[1]->itemText(1), QString("O'Brien Tools"));

    // Unticking all hides the rows, the grid and View.
    tick(r->lstFieldsSrch, "No. of Items", false);
    tick(r->lstFieldsSrch, "Customer", false);
    QVERIFY(!r->FrameSrch->isVisibleTo(r.get()) && !r->cmdView->isVisibleTo(r.get()) && !r->msflex->isVisibleTo(r.get()));
}

void TstFrmViewSearch::selectAllAndNone()
{
    auto w = test::shownMainWindow(QSize(1280, 800));
    QVERIFY(w);
    QVERIFY(w->runCommand("mnuSCNGen"));
    frmViewSearch::open(w->openedScreen("mnuSCNGen"));
    frmViewSearch* r = frmViewSearch::current();
    QVERIFY(r);
    tick(r->lstFields, "Qty");
    w->popupSel(r, QPoint(10, 10));
    w->mnuSel->hide();
    w->command("mnuSelAll")->trigger();
    QStringList all;
    for (int i = 0; i < r->lstFields->count(); ++i)
        all << r->lstFields->item(i)->text();
    all.removeOne("Qty");
    QCOMPARE(r->displayChoice(), QStringList{"Qty"} + all);
    QCOMPARE(r->msflex->Cols(), r->lstFields->count() + 1);
    w->command("mnuSelNone")->trigger();
    QVERIFY(r->displayChoice().isEmpty());
    QCOMPARE(r->msflex->Cols(), 1);
    qobject_cast<QMdiSubWindow*>(r->parentWidget())->close();
}

void TstFrmViewSearch::dateByComputer()
{
    const QDate today = Clock::today();
    // No work orders: ticked, both pickers are pinned to today.
    auto r = report("frmProdnWOIssue");
    QVERIFY(r);
    r->chkDateAuto->click();
    QCOMPARE(r->dtpFrom->date(), today);
    QCOMPARE(r->dtpTo->date(), today);
    QCOMPARE(r->dtpFrom->minimumDate(), today);
    QCOMPARE(r->dtpTo->maximumDate(), today);
    QCOMPARE(r->lblDays->text(), QString("1 Day(s) data."));
    // Unticked again: the pickers allow 01/01/1990 to today.
    r->chkDateAuto->click();
    QCOMPARE(r->dtpFrom->minimumDate(), QDate(1990, 1, 1));
    QCOMPARE(r->dtpTo->maximumDate(), today);

    // Attendance from November 2008 to February 2009: the months and the years apart.
    m_f->exec("INSERT INTO Attendance (Year, StaffId, MonthId) VALUES (2008, 1, 11), (2008, 1, 12), (2009, 1, 1), (2009, 1, 2)");
    auto a = report(QString());
    QVERIFY(a);
    a->lstTopics->setCurrentRow(rowOf(a->lstTopics, "Attendance"));
    QCOMPARE(a->topic(), QString("Attendance"));
    a->chkDateAuto->click();
    QCOMPARE(a->dtpFrom->date(), QDate(2008, 1, 1));
    QCOMPARE(a->dtpTo->date(), QDate(2009, 12, 1));
    QCOMPARE(a->lblDays->text(), QString("701 Day(s) data."));
}

void TstFrmViewSearch::viewAndItsMessages()
{
    addChallans();
    auto r = report("frmDC");
    QVERIFY(r);
    tick(r->lstFieldsSrch, "No. of Items");
    r->cmdView->click();
    QCOMPARE(m_f->messages.lastText(), QString("You must select atleast One item to View !!!"));
    QCOMPARE(m_f->messages.shown().last().icon, MsgIcon::Exclamation);

    tick(r->lstFields, "Customer");
    tick(r->lstFields, "DC No.");
    tick(r->lstFields, "DC Date");
    r->cmbSrchKeyONE[0]->setEditText("five");
    r->cmdView->click();
    QCOMPARE(m_f->messages.lastText(), QString("You have not entered Valid number in the 'No. of Items' search box!!!"));
    QCOMPARE(m_f->messages.shown().last().icon, MsgIcon::None);
    // The choice was stored before the check.
    QCOMPARE(m_f->scalar("SELECT DispOrder FROM ViewFieldsSrch WHERE DispTName = 'DC-Manufacturing' AND DispFName = 'DC No.'")
                 .toInt(),
             2);

    r->optSrchTypeTHREE[0]->click();
    r->cmbSrchKeyONE[0]->setEditText("1");
    const int shown = m_f->messages.shown().size();
    r->cmdView->click();
    QCOMPARE(m_f->messages.shown().size(), shown);
    QCOMPARE(r->msflex->dataRowCount(), 2);
    QCOMPARE(r->msflex->TextMatrix(1, 0), QString("Acme"));
    QCOMPARE(r->msflex->TextMatrix(1, 1), QString("A-1"));
    QCOMPARE(r->msflex->TextMatrix(1, 2), Clock::today().addDays(-3).toString("dd/MM/yyyy") + " 10:15:00");
    QCOMPARE(r->msflex->TextMatrix(2, 2), Clock::today().toString("dd/MM/yyyy"));
    QVERIFY(r->FrameSrchAgain->isVisibleTo(r.get()));
    QVERIFY(r->cmdPrint->isEnabled());

    // A tick disables Print again; nothing found is told, Print enabled all the same.
    tick(r->lstFields, "DC Date", false);
    QVERIFY(!r->cmdPrint->isEnabled());
    r->cmbSrchKeyONE[0]->setEditText("99");
    r->cmdView->click();
    QCOMPARE(m_f->messages.lastText(), QString("No Records to Display..."));
    QCOMPARE(m_f->messages.shown().last().icon, MsgIcon::Information);
    QCOMPARE(r->msflex->dataRowCount(), 0);
    QVERIFY(!r->FrameSrchAgain->isVisibleTo(r.get()));
    QVERIFY(r->cmdPrint->isEnabled());
}

void TstFrmViewSearch::escapeStopsTheReading()
{
    addChallans();
    auto r = report("frmDC");
    QVERIFY(r);
    tick(r->lstFields, "DC No.");
    tick(r->lstFieldsSrch, "No. of Items");
    r->optSrchTypeTHREE[0]->click();
    r->cmbSrchKeyONE[0]->setEditText("0");
    // No: the reading goes on.
    QCoreApplication::postEvent(r->msflex->table(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    m_f->messages.answer(MsgAnswer::No);
    r->cmdView->click();
    QCOMPARE(m_f->messages.lastText(), QString("Are You sure to terminate the display?"));
    QCOMPARE(r->msflex->dataRowCount(), 2);
    // Yes: the grid is emptied to its heading.
    QCoreApplication::postEvent(r->msflex->table(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    m_f->messages.answer(MsgAnswer::Yes);
    r->cmdView->click();
    QCOMPARE(m_f->messages.unanswered(), 0);
    QCOMPARE(r->msflex->dataRowCount(), 0);
    QCOMPARE(r->msflex->TextMatrix(0, 0), QString("DC No."));
}

// Closed while its rows are read: the read is cancelled first, the window goes
// once it has ended, and nothing fails under it. View and the field lists wait
// for the read meanwhile, so the grid keeps one column layout.
void TstFrmViewSearch::closedWhileReading()
{
    addChallans();
    auto w = test::shownMainWindow(QSize(1280, 800));
    QVERIFY(w);
    QVERIFY(w->runCommand("mnuMfgDc"));
    frmViewSearch::open(w->openedScreen("mnuMfgDc"));
    QPointer<frmViewSearch> r = frmViewSearch::current();
    QVERIFY(r);
    auto* sub = qobject_cast<QMdiSubWindow*>(r->parentWidget());
    QVERIFY(sub);
    tick(r->lstFields, "DC No.");
    const int cols = r->msflex->Cols();
    bool viewWaits = false, fieldsWait = false, stillOpen = false;
    int colsMidRead = 0;
    QTimer::singleShot(0, r, [&] {
        viewWaits = !r->cmdView->isEnabled();
        fieldsWait = !r->lstFields->isEnabled() && !r->lstFieldsSrch->isEnabled() && !r->lstTopics->isEnabled();
        r->cmdView->click();
        colsMidRead = r->msflex->Cols();
        sub->close();
        stillOpen = r && r->isVisible();
    });
    m_f->messages.clear();
    r->cmdView->click();
    QVERIFY(viewWaits);
    QVERIFY(fieldsWait);
    QCOMPARE(colsMidRead, cols);
    QVERIFY(stillOpen);
    QVERIFY2(m_f->messages.shown().isEmpty(), qPrintable(m_f->messages.lastText()));
    QTRY_VERIFY(!r);
    QVERIFY(!frmViewSearch::current());
}

void TstFrmViewSearch::resultsSortSearchAndPrint()
{
    addChallans();
    m_f->exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, NoOfItems) VALUES (3, 9, 'B-3', ?, 4)",
              {Clock::today().toString("yyyy-MM-dd 00:00:00")});
    m_f->exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 2), (2, 1, 1, 5), (3, 1, 1, 4)");
    auto r = report("frmDC");
    QVERIFY(r);
    for (const char* h : {"DC No.", "Customer", "Qty"})
        tick(r->lstFields, h);
    tick(r->lstFieldsSrch, "No. of Items");
    r->optSrchTypeTHREE[0]->click();
    r->cmbSrchKeyONE[0]->setEditText("0");
    r->cmdView->click();
    auto column = [&](int c) {
        QStringList out;
        for (int row = 1; row <= r->msflex->lastRow(); ++row)
            out << r->msflex->TextMatrix(row, c);
        return out;
    };
    // Names for ids (an unknown customer empty), then the totals row in bold.
    QCOMPARE(column(1), (QStringList{"Acme", "O'Brien Tools", "", ""}));
    QCOMPARE(column(2), (QStringList{"2", "5", "4", "11"}));
    QVERIFY(r->msflex->cellBold(4, 2));
    QCOMPARE(r->msflex->cellFontSize(4, 2), 12);

    // A double-click sorts; the same column again turns the order round.
    emit r->msflex->table()->cellDoubleClicked(0, 2);
    QCOMPARE(column(2), (QStringList{"2", "4", "5", "11"}));
    emit r->msflex->table()->cellDoubleClicked(0, 2);
    QCOMPARE(column(2), (QStringList{"11", "5", "4", "2"}));

    // The search within the results narrows them; matching cells are painted.
    r->cmdSrch->click();
    QCOMPARE(m_f->messages.lastText(), QString("No Search Text !!!"));
    r->txtsrch->setText("a-");
    r->cmdSrch->click();
    QCOMPARE(column(0), (QStringList{"A-2", "A-1"}));
    QCOMPARE(r->msflex->cellBackColor(1, 0), QColor(192, 255, 223));
    r->txtsrch->setText("o'brien");
    r->chkExact->setChecked(false);
    r->cmdSrch->click();
    QCOMPARE(column(0), QStringList{"A-2"});
    QCOMPARE(r->msflex->cellBackColor(1, 0), QColor(192, 255, 223));

    // Print: the company row first, then the grid without its hidden column.
    r->cmdPrint->click();
    QVERIFY(m_f->messages.lastText().startsWith("You have to enter your Company Details First"));
    m_f->exec("INSERT INTO Misc (PrintHead) VALUES ('ACME')");
    r->cmdView->click();  // the whole result again, with its totals row
    PreviewRecorder previews;
    r->cmdPrint->click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Workbook& wb = previews.shown.first();
    const print::Sheet* sheet = wb.sheet(0);
    QVERIFY(sheet);
    QCOMPARE(sheet->lastColumn(), 3);  // the hidden sort column is left out
    QVERIFY2(sheet->page().headerLeft.endsWith("Manufacturing - Delivery Challan Statement\nBetween the Period : "
                                               + Clock::today().addDays(-30).toString("dd-MMM-yyyy") + " To "
                                               + Clock::today().toString("dd-MMM-yyyy")),
             qPrintable(sheet->page().headerLeft));
    QTemporaryDir dir;
    SheetData data;
    const QString failed = test::xlsxRoundTrip(wb, dir.filePath("search.xlsx"), &data);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QCOMPARE(data.rows.value(0), (QStringList{"DC No.", "Customer", "Qty"}));
    QCOMPARE(data.rows.value(1), (QStringList{"A-1", "Acme", "2"}));
    QCOMPARE(data.rows.value(3), (QStringList{"B-3", "", "4"}));
    QCOMPARE(data.cell(5, 3), QString("11"));
    QVERIFY(sheet->cell(1, 1) && sheet->cell(1, 1)->format.font.bold);
    QVERIFY(sheet->autoFilter().isValid());
    // A picture of the first page, to be looked at.
    test::savePrintPage(print::PageRenderer(wb), 0, 96, "frmviewsearch_print.png");
}

// Inside the main window at both sizes, with a search shown: the date boxes show
// their whole date and "Date by Computer" its whole text.
// A store and a cost centre are number fields shown by their names: a name that begins
// with a figure and is wider than its column (a column is never wider than the grid's
// view) reads as text, its start shown, never the mark; the count beside them stays a
// figure column.
void TstFrmViewSearch::namesOfNumberFieldsReadAsText()
{
    addChallans();
    const QString store = "3 Bay Store beside the Heat Treatment Shop, Plot 14, Phase II, Hosur Road, next to the "
                          "Tool Room and the Second Gate of the Forging Division, opposite the Weighbridge";
    const QString centre = "20 Microns Line for the Second Shift of the Forging and Machining Section, with the "
                           "Heat Treatment and Inspection Cells of the Crankshaft and Connecting Rod Lines";
    m_f->exec("INSERT INTO CostCenter (Id, CostCntr, Descr, IsClosed) VALUES (5, ?, ' ', 0)", {centre});
    m_f->exec("INSERT INTO Stores (StoreId, StoreName) VALUES (7, ?)", {store});
    m_f->exec("UPDATE DcInv SET CostCntrId = 5, StoreId = 7");
    auto r = report("frmDC");
    QVERIFY(r);
    for (const char* h : {"DC No.", "Issued from Store", "Cost Center", "No. of Items"})
        tick(r->lstFields, h);
    r->cmdView->click();
    FlexGrid* g = r->msflex;
    QCOMPARE(g->dataRowCount(), 2);
    QCOMPARE(g->TextMatrix(1, 1), store);
    QCOMPARE(g->TextMatrix(1, 2), centre);
    for (int c : {1, 2}) {
        // Each as wide as the grid's view: scrolled to as the clerk scrolls to it.
        QCOMPARE(g->ColWidth(c), g->table()->viewport()->width());
        g->table()->horizontalScrollBar()->setValue(g->table()->horizontalHeader()->sectionPosition(c));
        QApplication::processEvents();
        const test::CellPlace p = test::placeOf(g, 1, c);
        QVERIFY2(!test::textPlace(g, 1, c, p.cell).isValid(), "the name fits its column: the case is not shown");
        QVERIFY2(test::inkIn(g->table()->grab().toImage(), p), qPrintable(g->TextMatrix(0, c) + " is blank"));
        QVERIFY2(!test::drawnAsMark(g, 1, c), qPrintable(g->TextMatrix(0, c) + " shows the mark"));
    }
    QCOMPARE(g->colFigure(3), FlexGrid::Figure::Amount);
}

// Opened from the tax invoice by a click on its label, viewed and closed by its own
// Close: its frame goes with it, as by the title bar's close mark, and the next click
// opens a report that works.
void TstFrmViewSearch::closeLeavesNoEmptyFrame()
{
    m_f->exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')");
    const QString day = Clock::today().toString("yyyy-MM-dd 00:00:00");
    m_f->exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, InvNo, InvDateT, DcDateT, TotVal, Balance) "
              "VALUES (1, 1, 'A-1', '1 /26-27', ?, ?, 700, 700), (2, 1, 'A-2', '2 /26-27', ?, ?, 1250.5, 0)",
              {day, day, day, day});
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QWidget* invoice = test::openedByCommand(*w, "mnuMfgInvoice");
    QVERIFY(invoice);
    auto* label = invoice->findChild<ClickableLabel*>("lblAdvSrch");
    QVERIFY(label && label->isVisible());
    for (int round = 1; round <= 3; ++round) {
        const QString when = QString("round %1").arg(round);
        test::drive::clickOn(label);
        QPointer<frmViewSearch> r = frmViewSearch::current();
        QVERIFY2(r && r->isVisible(), qPrintable(when));
        auto* sub = qobject_cast<QMdiSubWindow*>(r->parentWidget());
        QVERIFY(sub && sub->isVisible());
        QCOMPARE(w->mdiArea()->activeSubWindow(), sub);
        QCOMPARE(r->topic(), QString("Invoice-Manufacturing"));
        if (round == 1) {
            for (const char* h : {"Invoice No.", "Invoice Amount", "Balance"})
                tick(r->lstFields, h);
            tick(r->lstFieldsSrch, "Invoice Amount");
        }
        r->optSrchTypeTHREE[0]->click();
        r->cmbSrchKeyONE[0]->setEditText("0");
        test::drive::clickOn(r->cmdView);
        QCOMPARE(r->msflex->dataRowCount(), 3);  // two invoices and their totals
        QCOMPARE(r->msflex->TextMatrix(3, 1), QString("1950.5"));
        // Closed by the title bar's mark once, by Close otherwise: the same end.
        if (round == 2)
            sub->close();
        else
            test::drive::clickOn(r->cmdExit);
        QVERIFY2(!frmViewSearch::current(), qPrintable(when));
        QTRY_VERIFY2(!r, qPrintable(when));
        const QList<QMdiSubWindow*> left = w->mdiArea()->subWindowList();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first()->widget(), invoice);
    }
}

// The figure columns stand to the right as in every other grid, the text columns to
// the left; the totals row, bold and larger, reads whole under quantities of 99999.99,
// in the main window at 1024 x 700 with a dozen columns ticked.
void TstFrmViewSearch::figureColumnsStandRightTheirTotalsWhole()
{
    addChallans();
    m_f->exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty) VALUES (1, 1, 1, 99999.99, 0), "
              "(2, 1, 1, 11297.067, 1.5)");
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QWidget* dc = test::openedByCommand(*w, "mnuMfgDc");
    QVERIFY(dc);
    test::drive::clickOn(dc->findChild<ClickableLabel*>("lblAdvSrch"));
    frmViewSearch* r = frmViewSearch::current();
    QVERIFY(r);
    const QStringList shown = {"DC No.", "Customer", "Qty", "Reject Qty", "DC Date", "PO No.", "Transport",
                               "Vehicle No.", "No. of Items", "Issued from Store", "Remarks", "Rework Qty"};
    const QStringList figures = {"Qty", "Reject Qty", "No. of Items", "Rework Qty"};
    for (const QString& h : shown)
        tick(r->lstFields, h);
    tick(r->lstFieldsSrch, "No. of Items");
    r->optSrchTypeTHREE[0]->click();
    r->cmbSrchKeyONE[0]->setEditText("0");
    test::drive::clickOn(r->cmdView);
    QApplication::processEvents();
    FlexGrid* g = r->msflex;
    QCOMPARE(g->dataRowCount(), 3);
    const int totals = g->lastRow(), qty = shown.indexOf("Qty");
    QCOMPARE(g->TextMatrix(totals, qty), QString("111297.057"));
    QVERIFY(g->cellBold(totals, qty));

    for (int c = 0; c < shown.size(); ++c) {
        const bool figure = figures.contains(shown[c]);
        const Qt::Alignment side = figure ? Qt::AlignRight : Qt::AlignLeft;
        for (int row = g->firstDataRow(); row <= g->lastRow(); ++row) {
            const QVariant a = g->table()->model()->index(row - g->FixedRows(), c).data(Qt::TextAlignmentRole);
            QVERIFY2(Qt::Alignment(a.toInt()) & side, qPrintable(QString("%1, row %2").arg(shown[c]).arg(row)));
        }
        QCOMPARE(g->colFigure(c) != FlexGrid::Figure::None, figure);
    }
    // The digits line up: the two quantities end at the same place.
    const test::CellPlace first = test::placeOf(g, 1, qty), second = test::placeOf(g, 2, qty);
    QCOMPARE(test::textPlace(g, 1, qty, first.cell).right(), test::textPlace(g, 2, qty, second.cell).right());

    // The totals read whole, in sight: neither the mark nor a part of them.
    const test::CellPlace total = test::placeOf(g, totals, qty);
    QVERIFY2(test::textPlace(g, totals, qty, total.cell).isValid(), "the totals are wider than their column");
    QVERIFY(total.seen.contains(total.cell));
    QVERIFY(test::inkIn(g->table()->grab().toImage(), total));
    QVERIFY(!test::drawnAsMark(g, totals, qty));
    const QStringList faults = test::gridFigureFaults(g);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QVERIFY(test::savedPicture(w.get(), "frmviewsearch_totals_1024.png"));
}

void TstFrmViewSearch::screenshot()
{
    addChallans();
    m_f->exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 2.5), (2, 1, 1, 5)");
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)}) {
        QStringList cut;
        QVERIFY(test::screenshotInMainWindow(
            *m_f, "mnuMfgDc", QString("frmviewsearch_%1.png").arg(size.width()),
            [&](QWidget* dc) {
                frmViewSearch::open(dc);
                frmViewSearch* r = frmViewSearch::current();
                QVERIFY(r);
                for (const char* h : {"DC No.", "DC Date", "Customer", "No. of Items", "Qty"})
                    tick(r->lstFields, h, true);
                tick(r->lstFieldsSrch, "No. of Items");
                tick(r->lstFieldsSrch, "DC Date");
                r->optSrchTypeTHREE[0]->click();
                r->cmbSrchKeyONE[0]->setEditText("0");
                r->optSrchTypeFOUR[1]->click();
                r->cmbSrchKeyONE[1]->setEditText(Clock::today().addDays(-10).toString("dd/MM/yyyy"));
                r->cmbSrchKeyTWO[1]->setEditText(Clock::today().toString("dd/MM/yyyy"));
                r->cmdView->click();
                r->txtsrch->setText("5");
                r->cmdSrch->click();
                QApplication::processEvents();
                for (QWidget* w : {static_cast<QWidget*>(r->dtpFrom), static_cast<QWidget*>(r->dtpTo),
                                   static_cast<QWidget*>(r->chkDateAuto)})
                    if (w->width() < w->sizeHint().width())
                        cut << QString("%1 %2 < %3").arg(w->objectName()).arg(w->width()).arg(w->sizeHint().width());
            },
            size));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }
}

QTEST_MAIN(TstFrmViewSearch)
#include "tst_frmviewsearch.moc"
