// The cost estimation screen driven as a user drives it: a new estimate typed and
// saved, the field keys of a few boxes, Hrs. typed into the grid, the customer and
// drawing-number picks, Modify and Delete, the refusals, process lines that cannot
// be read, the print with 21 and with 23 process lines and the main window.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "cellread.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "itemsfixture.h"
#include "keyboardmoves.h"
#include "planscreens.h"
#include "planning/estimate.h"
#include "planning/screens/frmestimation.h"
#include "printcheck.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace velto;
using velto::test::Fixture;

namespace {

void masters(Fixture& f)
{
    test::addItemMasters(f);
    f.exec("UPDATE UserRights SET mnuEsti = 12 WHERE UserId = 1");
    f.exec("INSERT INTO Customer (CustId, CustName, contact, Inactive) VALUES (1, 'Acme Forge', 'Mr. Rao', 0), "
           "(2, 'Old Works', 'Mr. Das', 1)");
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {QStringLiteral("Sri Tools Pvt Ltd\r\nPeenya\r\nBangalore 560058")});
}

struct Screen : test::PlanScreen<frmEstimation> {
    explicit Screen(Fixture&) : PlanScreen(1200, 760) {}
};

// The grid row of a process by name.
int procRow(const FlexGrid& g, const QString& name)
{
    for (int r = g.firstDataRow(); r <= g.lastRow(); ++r)
        if (g.TextMatrix(r, 1) == name)
            return r;
    return -1;
}

void typeHours(frmEstimation& w, const QString& process, const QString& keys)
{
    const int row = procRow(*w.grid, process);
    w.grid->setRow(row);
    w.grid->setCol(3);
    w.grid->table()->setFocus();
    QTest::keyClicks(w.grid->table(), keys);
}

// Picks an entry as the user does, from the box's whole list; its index.
int pick(QComboBox* box, const QString& text)
{
    ensure_combo(box);
    box->setCurrentIndex(box->findText(text));
    return box->currentIndex();
}

// The boxes of the worked example: both bars, 2.5 h turning and 1 h grinding.
void fillExample(frmEstimation& w)
{
    w.cmbDwgno_Click(pick(w.cmbDwgno, "C-SHAFT-01"));
    w.cmbCust_Click(pick(w.cmbCust, "Acme Forge"));
    w.txtSno->setText("E-7");
    w.txtQty->setText("10");
    w.txtTypeofWork->setText("Manufacturing");
    w.txtMtlsqr->setText("EN8");
    for (auto [box, text] : {std::pair{w.txtRmth, "25"}, {w.txtRmwd, "40"}, {w.txtRmlen, "120"}, {w.txtDen, "7.85"},
                             {w.txtRmrate, "60"}, {w.txtRmdia, "40"}, {w.txtRm_len, "100"}, {w.txtDensity, "7.85"},
                             {w.txtRm_rate, "50"}, {w.txtOverp, "10"}, {w.txtMarp, "15"}, {w.txtRiskp, "5"}}) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    // Turning at 400 an hour and grinding at 500: priced to the example's 300 each.
    w.grid->setTextMatrix(procRow(*w.grid, "Turning"), 2, "120");
    w.grid->setTextMatrix(procRow(*w.grid, "Grinding"), 2, "300");
    typeHours(w, "Turning", "2.5");
    typeHours(w, "Grinding", "1");
}

} // namespace

class TstFrmEstimation : public QObject {
    Q_OBJECT
private slots:
    void newEstimateTypedAndSaved();
    void fieldKeys();
    void typedByKeysAlone();
    void percentagesTypedBeforeTheDrawing();
    void otherWindowsFieldsKeepTheirKeys();
    void drawingCodesListedTrimmed();
    void gridTakesOnlyHours();
    void hoursTypedOverAFigure_data();
    void hoursTypedOverAFigure();
    void percentageTakenWhole_data();
    void percentageTakenWhole();
    void customerTypedButNotPicked();
    void customerSearchedByTyping_data();
    void customerSearchedByTyping();
    void figureThatIsNoNumber_data();
    void figureThatIsNoNumber();
    void drawingPickShowsItsEstimate();
    void modifyAndDelete();
    void unreadableLinesKeepModifyOff();
    void viewOnlyCannotPrint();
    void prints_data();
    void prints();
    void screenshotInMainWindow();
};

// A code stored with white space around it (an uploaded sheet's tab, a no-break
// space) is listed as the code alone and still picks its item.
void TstFrmEstimation::drawingCodesListedTrimmed()
{
    Fixture f;
    masters(f);
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, Hide) VALUES (999, ?, 'Spacer', 0)",
           {QStringLiteral(" \tC-99\u00a0\r\n")});
    Screen s(f);
    QVERIFY(s.ok);
    ensure_combo(s.w.cmbDwgno);  // the list the user drops down
    const int i = s.w.cmbDwgno->findText("C-99");
    QVERIFY(i >= 0);
    QCOMPARE(s.w.cmbDwgno->itemData(i).toInt(), 999);
    QCOMPARE(s.w.cmbDwgno->currentIndex(), -1);
}

void TstFrmEstimation::newEstimateTypedAndSaved()
{
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Records to display!"));
    QVERIFY(s.w.cmdSave->isEnabled() && !s.w.cmdNew->isEnabled());
    QCOMPARE(s.w.txtId->text(), QStringLiteral("1"));
    QCOMPARE(s.w.txtDate->text(), QStringLiteral("15/06/2026"));
    QVERIFY(s.w.optItem->isChecked());

    fillExample(s.w);
    QCOMPARE(s.w.txtRef->text(), QStringLiteral("Mr. Rao"));
    QCOMPARE(s.w.txtPartname->text(), QStringLiteral("Pump shaft"));
    QCOMPARE(s.w.txtRmkg->text(), QStringLiteral("0.94"));
    QCOMPARE(s.w.txtRm_kg->text(), QStringLiteral("0.98596"));
    QCOMPARE(s.w.txtRMTotal->text(), QStringLiteral("105.7"));
    QCOMPARE(s.w.txtConv->text(), QStringLiteral("600"));
    QCOMPARE(s.w.txtOver->text(), QStringLiteral("70.57"));
    QCOMPARE(s.w.txtMar->text(), QStringLiteral("105.855"));
    QCOMPARE(s.w.txtGrand->text(), QStringLiteral("917.41"));

    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored"));
    QCOMPARE(f.rows("SELECT Id, Sno, ItemId, CustId, Contact, TypeofWork, RmkgSQR, RmkgRND, grand FROM Estimate"),
             QStringList{"1|E-7 |2|1|Mr. Rao |Manufacturing |0.94|0.98596|917.41"});
    QCOMPARE(f.rows("SELECT ProcId, HrlyRate, Hrs FROM EstimateSub ORDER BY ProcId"),
             (QStringList{"1|120|2.5", "3|300|1"}));
    QVERIFY(!s.w.cmdSave->isEnabled() && s.w.cmdModify->isEnabled() && s.w.cmdDelete->isEnabled());
    QCOMPARE(s.w.shownId(), 1);

    // New takes the percentages of the newest estimate and today's hourly rates, and
    // starts with the customer as the screen did when it opened, wherever the last
    // estimate left the focus.
    s.w.grid->table()->setFocus();
    QTest::mouseClick(s.w.cmdNew, Qt::LeftButton);
    QCOMPARE(s.w.focusWidget(), s.w.cmbCust);
    QCOMPARE(s.w.txtId->text(), QStringLiteral("2"));
    QCOMPARE(s.w.txtRiskp->text(), QStringLiteral("5"));
    QCOMPARE(s.w.grid->TextMatrix(procRow(*s.w.grid, "Turning"), 2), QStringLiteral("400"));
    QCOMPARE(s.w.grid->TextMatrix(procRow(*s.w.grid, "Turning"), 3), QString());
}

void TstFrmEstimation::fieldKeys()
{
    Fixture f;
    masters(f);
    Screen s(f);
    frmEstimation& w = s.w;
    // A refused key and a second point in a dimension.
    w.txtRmth->setFocus();
    QTest::keyClicks(w.txtRmth, "2a.5.");
    QCOMPARE(w.txtRmth->text(), QStringLiteral("2.5"));
    // Enter moves on, Up moves back.
    QTest::keyClick(w.txtRmth, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtRmwd);
    QTest::keyClick(w.txtRmwd, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), w.txtRmth);
    // An empty box gets its text when the focus leaves it.
    w.txtRmwd->setFocus();
    QTest::keyClick(w.txtRmwd, Qt::Key_Return);
    QCOMPARE(w.txtRmwd->text(), QStringLiteral("0"));
    w.txtQty->setFocus();
    QTest::keyClicks(w.txtQty, "0");
    QTest::keyClick(w.txtQty, Qt::Key_Return);
    QCOMPARE(w.txtQty->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), w.txtRef);
    QTest::keyClick(w.txtRef, Qt::Key_Return);
    QCOMPARE(w.txtRef->text(), QStringLiteral("Nil"));
    // A date moves on to the type of work, written either way; a text that is no
    // date keeps the focus.
    for (const auto& [typed, valid] : {std::pair{"1/6/2026", true}, std::pair{"01/06/2026", true},
                                       std::pair{"31/02/2026", false}, std::pair{"6/31/2026", false},
                                       std::pair{"1/6", false}, std::pair{"soon", false}}) {
        f.messages.clear();
        w.txtDate->setText(QString::fromLatin1(typed));
        w.txtDate->setFocus();
        QTest::keyClick(w.txtDate, Qt::Key_Return);
        QCOMPARE(f.messages.lastText(), valid ? QString() : QStringLiteral("Enter Valid Date"));
        QCOMPARE(QApplication::focusWidget(), valid ? w.txtTypeofWork : static_cast<QWidget*>(w.txtDate));
        QCOMPARE(w.txtDate->text(), QString::fromLatin1(typed));
    }
    // The last raw-material box hands over to the grid's Hrs.
    w.txtRm_rate->setFocus();
    QTest::keyClick(w.txtRm_rate, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.grid->table());
    // The drawing number's keys, sent where the user's keys go (the box itself): typing
    // clears the part name and a known code shows its name; a text over 100 characters
    // takes no more; Up goes back to the serial number; opening the box's own list is no
    // leaving it; Enter moves on to the part name, an emptied box reading "Nil" once left.
    using namespace test::drive;
    w.txtPartname->setText("Something");
    if (!focusOn(w.cmbDwgno))
        return;
    typeHere("q");
    QCOMPARE(w.txtPartname->text(), QString());
    w.cmbDwgno->setEditText(QString());
    typeHere("c-shaft-01");
    QCOMPARE(w.txtPartname->text(), QStringLiteral("Pump shaft"));
    w.cmbDwgno->setEditText(QString(101, QLatin1Char('a')));
    typeHere("b");
    QCOMPARE(w.cmbDwgno->currentText(), QString(101, QLatin1Char('a')));
    pressHere(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), w.txtSno);
    if (!focusOn(w.cmbDwgno))
        return;
    w.cmbDwgno->setEditText(QString());
    QTest::mouseClick(w.cmbDwgno, Qt::LeftButton, {}, QPoint(w.cmbDwgno->width() - 6, w.cmbDwgno->height() / 2));
    QVERIFY(w.cmbDwgno->view()->isVisible());
    w.cmbDwgno->hidePopup();
    QCOMPARE(w.cmbDwgno->currentText(), QString());
    QCOMPARE(QApplication::focusWidget(), w.cmbDwgno);
    pressHere(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtPartname);
    QCOMPARE(w.cmbDwgno->currentText(), QStringLiteral("Nil"));
}

// An estimate typed with keys alone from the screen's first focus (the customer):
// Enter through the boxes, from the round bar's rate into the first process's Hrs.,
// Enter down the processes; Alt+S saves what the screen shows.
void TstFrmEstimation::typedByKeysAlone()
{
    using namespace test::drive;
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    frmEstimation& w = s.w;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.cmbCust);
    auto type = [](const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    auto enter = [](int times = 1) {
        for (int i = 0; i < times; ++i)
            pressHere(Qt::Key_Return);
    };
    type("Ac");  // the customer by its first letters, picked by Enter: on to the serial number
    QCOMPARE(QApplication::focusWidget(), w.cmbCust);
    enter();
    QCOMPARE(QApplication::focusWidget(), w.txtSno);
    type("E-7");
    enter();
    type("C-SHAFT-01");
    enter(2);  // the drawing, then the part name as the drawing gives it
    // The quantity shows its "1" selected: what is typed replaces it.
    QCOMPARE(QApplication::focusWidget(), w.txtQty);
    QCOMPARE(w.txtQty->selectedText(), QStringLiteral("1"));
    type("10");
    QCOMPARE(w.txtQty->text(), QStringLiteral("10"));
    enter(3);  // the quantity, then contact and date as proposed
    QCOMPARE(QApplication::focusWidget(), w.txtTypeofWork);
    type("Manufacturing");
    enter();
    type("EN8");
    enter(2);
    for (const char* t : {"25", "40", "120", "7.85"}) {
        type(QString::fromLatin1(t));
        enter();
    }
    enter();  // past the bar's weight
    type("60");
    enter(3);  // past the round bar's sizes as proposed
    for (const char* t : {"40", "100", "7.85"}) {
        type(QString::fromLatin1(t));
        enter();
    }
    enter();
    QCOMPARE(QApplication::focusWidget(), w.txtRm_rate);
    type("50");
    enter();
    QCOMPARE(QApplication::focusWidget(), w.grid->table());
    QCOMPARE(w.grid->Row(), 1);
    QCOMPARE(w.grid->Col(), 3);
    QCOMPARE(w.grid->table()->currentRow(), 0);
    QCOMPARE(w.grid->table()->currentColumn(), 3);
    for (const char* hours : {"0.5", "1", "2.5"}) {
        type(QString::fromLatin1(hours));
        enter();
    }
    QCOMPARE(w.grid->Row(), 3);  // the last row stays
    QCOMPARE((QStringList{w.grid->TextMatrix(1, 1), w.grid->TextMatrix(1, 3), w.grid->TextMatrix(1, 4)}),
             (QStringList{"Drilling", "0.5", "75"}));
    QCOMPARE(w.grid->TextMatrix(3, 4), QStringLiteral("1000"));
    QCOMPARE(w.txtConv->text(), QStringLiteral("1575"));
    // Tab leaves the grid for the totals, and types nothing.
    f.messages.clear();
    pressHere(Qt::Key_Tab);
    QVERIFY(!w.grid->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(f.messages.shown().isEmpty());

    const QString shown = QStringList{"1", w.txtSno->text() + ' ', "2", "1", w.txtRef->text() + ' ', w.txtQty->text(),
                                      w.txtRmkg->text(), w.txtRm_kg->text(), w.txtGrand->text()}
                              .join('|');
    QStringList lines;
    for (int r = w.grid->firstDataRow(); r <= w.grid->lastRow(); ++r)
        lines << w.grid->TextMatrix(r, 0) + '|' + w.grid->TextMatrix(r, 2) + '|' + w.grid->TextMatrix(r, 3);
    lines.sort();
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);  // clicked a moment later
    QTRY_COMPARE(f.messages.lastText(), QStringLiteral("Records Stored"));
    QCOMPARE(f.rows("SELECT Id, Sno, ItemId, CustId, Contact, Qty, RmkgSQR, RmkgRND, grand FROM Estimate").join(';'), shown);
    QCOMPARE(f.rows("SELECT ProcId, HrlyRate, Hrs FROM EstimateSub ORDER BY ProcId"), lines);
}

// On a year without an estimate the clerk may type the percentages before picking
// the drawing; the pick begins the new estimate with nothing to take them from, so
// they stay and the estimate is stored with its overheads, margin and risk.
void TstFrmEstimation::percentagesTypedBeforeTheDrawing()
{
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    frmEstimation& w = s.w;
    auto typeInto = [](QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    test::clickEntry(w.cmbCust, "Acme Forge");
    typeInto(w.txtOverp, "10");
    typeInto(w.txtMarp, "5");
    typeInto(w.txtRiskp, "2");
    typeInto(w.txtSno, "E-1");
    ensure_combo(w.cmbDwgno);  // the list its arrow opens
    test::clickEntry(w.cmbDwgno, "C-SHAFT-01");
    QCOMPARE(w.txtPartname->text(), QStringLiteral("Pump shaft"));
    QCOMPARE((QStringList{w.txtOverp->text(), w.txtMarp->text(), w.txtRiskp->text()}), (QStringList{"10", "5", "2"}));

    typeInto(w.txtQty, "10");
    typeInto(w.txtTypeofWork, "Manufacturing");
    for (auto [box, text] : {std::pair{w.txtRmth, "25"}, {w.txtRmwd, "40"}, {w.txtRmlen, "120"}, {w.txtDen, "7.85"},
                             {w.txtRmrate, "60"}, {w.txtRmdia, "40"}, {w.txtRm_len, "100"}, {w.txtDensity, "7.85"},
                             {w.txtRm_rate, "50"}})
        typeInto(box, QString::fromLatin1(text));
    w.grid->setTextMatrix(procRow(*w.grid, "Turning"), 2, "120");
    w.grid->setTextMatrix(procRow(*w.grid, "Grinding"), 2, "300");
    typeHours(w, "Turning", "2.5");
    typeHours(w, "Grinding", "1");
    // 105.70 of bars and 600 of processes: 705.70, and 10 + 5 + 2 % of it.
    QCOMPARE(w.txtTotalcost->text(), QStringLiteral("705.7"));
    QCOMPARE(w.txtGrand->text(), QStringLiteral("825.67"));

    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored"));
    QCOMPARE(f.rows("SELECT Overp, Marp, Riskp, Over, Mar, Risk, totalcost, grand FROM Estimate"),
             QStringList{"10|5|2|70.57|35.285|14.114|705.7|825.67"});
}

// A field of the same name in another window (another screen's reference) keeps its
// own keys: Enter reaches it, and leaving it empty writes nothing into the estimate.
void TstFrmEstimation::otherWindowsFieldsKeepTheirKeys()
{
    using namespace test::drive;
    Fixture f;
    masters(f);
    Screen s(f);
    frmEstimation& w = s.w;
    QWidget other;
    auto* ref = new QLineEdit(&other);
    ref->setObjectName("txtRef");
    auto* next = new QLineEdit(&other);
    auto* l = new QVBoxLayout(&other);
    l->addWidget(ref);
    l->addWidget(next);
    other.show();
    w.txtRef->clear();
    QSignalSpy entered(ref, &QLineEdit::returnPressed);
    if (!focusOn(ref))
        return;
    pressHere(Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    if (!focusOn(next))
        return;
    QCOMPARE(w.txtRef->text(), QString());
    QCOMPARE(ref->text(), QString());
}

void TstFrmEstimation::gridTakesOnlyHours()
{
    Fixture f;
    masters(f);
    Screen s(f);
    frmEstimation& w = s.w;
    typeHours(w, "Drilling", "1.2.5");
    const int row = procRow(*w.grid, "Drilling");
    QCOMPARE(w.grid->TextMatrix(row, 3), QStringLiteral("1.25"));
    QCOMPARE(w.grid->TextMatrix(row, 4), QStringLiteral("187.5"));
    QCOMPARE(w.txtConv->text(), QStringLiteral("187.5"));
    QTest::keyClick(w.grid->table(), Qt::Key_Backspace);
    QCOMPARE(w.grid->TextMatrix(row, 3), QStringLiteral("1.2"));
    QTest::keyClick(w.grid->table(), Qt::Key_Return);
    QCOMPARE(w.grid->Row(), row + 1);
    w.grid->setCol(2);
    QTest::keyClicks(w.grid->table(), "7");
    QCOMPARE(f.messages.lastText(), QStringLiteral(" Only Hrs. is allowed to edit!!!"));
}

void TstFrmEstimation::hoursTypedOverAFigure_data()
{
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reads");
    QTest::newRow("clicked") << "click" << "3.5" << "3.5";
    QTest::newRow("double-clicked") << "double-click" << "3.5" << "3.5";
    QTest::newRow("by the keys") << "keys" << "3.5" << "3.5";
    QTest::newRow("stored and shown for a Modify") << "shown" << "3.5" << "3.5";
    QTest::newRow("Backspace corrects the last digit") << "click" << "\b3" << "100.53";
    QTest::newRow("a point first") << "keys" << ".5" << ".5";
}

// A figure already in Hrs. (typed earlier, or stored and shown) is replaced by the
// first digit typed into the cell reached anew, as a selected figure is: appended to,
// 3.5 over 100.50 built 100.5035, which showed as a mark and was stored. The figure
// typed shows whole in its cell and is what Save or Modify stores.
void TstFrmEstimation::hoursTypedOverAFigure()
{
    QFETCH(QString, reached);
    QFETCH(QString, keys);
    QFETCH(QString, reads);
    Fixture f;
    masters(f);
    Screen s(f);
    frmEstimation& w = s.w;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    fillExample(w);
    const int row = procRow(*w.grid, "Drilling");
    typeHours(w, "Drilling", "100.50");
    QCOMPARE(w.grid->TextMatrix(row, 3), QStringLiteral("100.50"));
    if (reached == QLatin1String("shown")) {
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(f.scalar("SELECT Hrs FROM EstimateSub WHERE ProcId = 2").toDouble(), 100.5);
        w.cmdFirst_Click();
    }
    QWidget* view = w.grid->table()->viewport();
    const QPoint cell = view->mapTo(&w, w.grid->cellRect(row, 3).center());
    if (reached == QLatin1String("keys")) {
        QTest::keyClick(w.grid->table(), Qt::Key_Return);  // on to the next process
        QTest::keyClick(w.grid->table(), Qt::Key_Up);
    } else if (reached == QLatin1String("double-click")) {
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, cell);
    } else {
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, cell);
    }
    QCOMPARE(w.grid->Row(), row);
    QCOMPARE(w.grid->Col(), 3);
    QTest::keyClicks(w.grid->table(), keys);
    QCOMPARE(w.grid->TextMatrix(row, 3), reads);
    QCOMPARE(w.grid->decimalAt(row, 4), w.grid->decimalAt(row, 3) * parseNumber("150"));
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(reached == QLatin1String("shown") ? w.cmdModify : w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored"));
    QCOMPARE(f.scalar("SELECT Hrs FROM EstimateSub WHERE ProcId = 2").toDouble(), parseNumber(reads).toDouble());

    // Hrs. holds a figure of six whole digits.
    typeHours(w, "Drilling", "123456.78");
    QCOMPARE(test::cellReadFault(w.grid, row, 3), QString());
}

void TstFrmEstimation::percentageTakenWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("click");  // a double-click and keys, or a middle click pasting
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    QTest::newRow("Overheads % double-clicked, 3.5 typed") << "txtOverp" << "Overp" << "double" << "3.5" << 3.5;
    QTest::newRow("Margin % double-clicked on its decimals") << "txtMarp" << "Marp" << "double decimals" << "3.5" << 3.5;
    QTest::newRow("Risk Factor % double-clicked, 3.5 typed") << "txtRiskp" << "Riskp" << "double" << "3.5" << 3.5;
    QTest::newRow("Overheads % middle-clicked with 1") << "txtOverp" << "Overp" << "middle" << "1" << 1.0;
    QTest::newRow("Risk Factor % middle-clicked with 1,000") << "txtRiskp" << "Riskp" << "middle" << " 1,000 " << 1000.0;
    QTest::newRow("Margin % middle-clicked with a name") << "txtMarp" << "Marp" << "middle" << "Peenya" << 40.0;
}

// The percentages take their keys freely, and the mouse takes their figure whole:
// 40.00 double-clicked at its whole part once read 3.5.00 with 3.5 typed, and a middle
// click pasting 1 stored 410. Save stores what the box then shows.
void TstFrmEstimation::percentageTakenWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, click);
    QFETCH(QString, text);
    QFETCH(double, stored);
    Fixture f;
    masters(f);
    Screen s(f);
    frmEstimation& w = s.w;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    fillExample(w);
    auto* b = w.findChild<QLineEdit*>(box);
    QVERIFY(b);
    b->clear();
    QTest::keyClicks(b, QStringLiteral("40.00"));
    if (click == QLatin1String("middle")) {
        setMiddleClickText(text);
        test::middleClickOnCharacter(b, 1);
        setMiddleClickText(std::nullopt);
    } else {
        test::doubleClickOnCharacter(b, click.endsWith(QLatin1String("decimals")) ? 4 : 0);
        QCOMPARE(b->selectedText(), QStringLiteral("40.00"));
        QTest::keyClicks(b, text);
    }
    QCOMPARE(parseNumber(b->text()).toDouble(), stored);
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT %1 FROM Estimate").arg(column)).toDouble(), stored);
    // The screen heard the new percentage: its figures were worked out from it.
    QVERIFY(f.scalar("SELECT ABS(Over - totalcost * Overp / 100) + ABS(Mar - totalcost * Marp / 100) "
                     "+ ABS(Risk - totalcost * Riskp / 100) FROM Estimate").toDouble() < 0.01);
}

void TstFrmEstimation::customerTypedButNotPicked()
{
    Fixture f;
    masters(f);
    Screen s(f);
    fillExample(s.w);
    s.w.cmbCust->setCurrentIndex(-1);
    s.w.txtCust->setText("Someone Else");
    f.messages.clear();
    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("Estimate"), 0);
    s.w.txtCust->clear();
    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Please select the Customer Name"));
    QCOMPARE(f.count("Estimate"), 0);
}

// Letters typed in the customer box select the first customer whose name begins with
// them and keep the focus there; Enter picks the customer and moves on to the serial
// number, as a click on an entry does. No letter reaches another box; Tab leaves the
// selected customer as the estimate's.
void TstFrmEstimation::customerSearchedByTyping_data()
{
    QTest::addColumn<QString>("keys");      // typed in the customer box, reached as Tab reaches it
    QTest::addColumn<QString>("selected");  // the customer box's entry then
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("picked");    // txtCust and txtRef
    QTest::newRow("a name") << "Bharat" << "Bharat Motors" << "cmbCust" << "|";
    QTest::newRow("letters add up") << "bo" << "Bolt Co" << "cmbCust" << "|";
    QTest::newRow("a letter no name goes on") << "Bhz" << "Bharat Motors" << "cmbCust" << "|";
    QTest::newRow("taken back") << "Bo{Backspace}" << "Bharat Motors" << "cmbCust" << "|";
    QTest::newRow("arrows") << "B{Down}" << "Bolt Co" << "cmbCust" << "|";
    QTest::newRow("Enter picks") << "Bharat{Enter}" << "Bharat Motors" << "txtSno" << "Bharat Motors|Mr. Shah";
    QTest::newRow("Tab leaves it chosen") << "Bolt{Tab}" << "Bolt Co" << "txtCust" << "Bolt Co|Ms. Iyer";
}

void TstFrmEstimation::customerSearchedByTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, selected);
    QFETCH(QString, focus);
    QFETCH(QString, picked);
    Fixture f;
    masters(f);
    f.exec("INSERT INTO Customer (CustId, CustName, contact, Inactive) VALUES (3, 'Bolt Co', 'Ms. Iyer', 0), "
           "(4, 'Bharat Motors', 'Mr. Shah', 0)");
    Screen s(f);
    frmEstimation& w = s.w;
    QVERIFY(test::activated(&w));
    QVERIFY(test::focusNamed(w, QStringLiteral("cmbCust")));
    QVERIFY(test::playKeys(keys));
    QCOMPARE(w.cmbCust->currentText(), selected);
    QCOMPARE(test::focusedName(), focus);
    QCOMPARE(w.txtSno->text(), QString());
    QCOMPARE(w.txtCust->text() + '|' + w.txtRef->text(), picked);
}

// A typed figure that does not read as a number, or is too large to keep, refuses
// the save at its box: it is never taken as 0.
void TstFrmEstimation::figureThatIsNoNumber_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("overheads with a percent sign") << "txtOverp" << "10%" << "Overheads %: \"10%\" is not a number.";
    QTest::newRow("rate beyond the range") << "txtRmrate" << "99999999999999"
                                           << "R/M Rate: \"99999999999999\" is too large.";
}

void TstFrmEstimation::figureThatIsNoNumber()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    masters(f);
    Screen s(f);
    fillExample(s.w);
    auto* b = s.w.findChild<QLineEdit*>(box);
    QVERIFY(b);
    b->setText(typed);
    f.messages.clear();
    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(QApplication::focusWidget(), b);
    QCOMPARE(f.count("Estimate"), 0);
}

void TstFrmEstimation::drawingPickShowsItsEstimate()
{
    Fixture f;
    masters(f);
    planning::EstimateRecord a;
    a.itemId = test::ShaftComponent, a.custId = 1, a.sno = "A", a.qty = Decimal(1), a.grand = Decimal(5);
    a.processes = {{1, Decimal(400), Decimal(1)}};
    planning::EstimateRecord b = a;
    b.itemId = test::PumpAssembly, b.sno = "B";
    {
        clsProd p;
        QVERIFY(p.Get_Connection());
        QVERIFY(planning::saveEstimate(p, a, false).ok);
        QVERIFY(planning::saveEstimate(p, b, false).ok);
    }
    Screen s(f);
    QCOMPARE(s.w.shownId(), 2);  // the last
    s.w.cmbDwgno_Click(pick(s.w.cmbDwgno, "C-SHAFT-01"));
    QCOMPARE(s.w.shownId(), 1);
    QCOMPARE(s.w.txtSno->text(), QStringLiteral("A"));
    // The browse did not move: Next from the last wraps to the first.
    s.w.cmdNext_Click();
    QCOMPARE(s.w.shownId(), 1);
    s.w.cmdPrev_Click();
    QCOMPARE(s.w.shownId(), 2);
}

void TstFrmEstimation::modifyAndDelete()
{
    Fixture f;
    masters(f);
    Screen s(f);
    fillExample(s.w);
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
    // An unchanged Modify leaves every stored column as it was.
    const QStringList before = f.rows("SELECT * FROM Estimate");
    const QStringList linesBefore = f.rows("SELECT * FROM EstimateSub");
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdModify, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored"));
    QCOMPARE(f.rows("SELECT * FROM Estimate"), before);
    QCOMPARE(f.rows("SELECT * FROM EstimateSub"), linesBefore);

    typeHours(s.w, "Drilling", "2");
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdModify, Qt::LeftButton);
    QCOMPARE(f.count("EstimateSub"), 3);

    // Deleted on another workstation meanwhile: the Modify says so and writes nothing.
    f.exec("DELETE FROM EstimateSub");
    f.exec("DELETE FROM Estimate");
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdModify, Qt::LeftButton);
    QVERIFY(f.messages.lastText().contains(QStringLiteral("no longer exists")));
    QCOMPARE(f.count("Estimate"), 0);
    QCOMPARE(f.count("EstimateSub"), 0);

    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);  // Save is off while an estimate is shown
    QCOMPARE(f.count("Estimate"), 0);
    s.w.cmdNew_Click();
    fillExample(s.w);
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
    QCOMPARE(s.w.shownId(), 2);
    f.messages.answer(MsgAnswer::No);
    QTest::mouseClick(s.w.cmdDelete, Qt::LeftButton);
    QCOMPARE(f.count("Estimate"), 1);
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(s.w.cmdDelete, Qt::LeftButton);
    QVERIFY(f.messages.contains(QStringLiteral("Records Deleted")));
    QCOMPARE(f.count("Estimate"), 0);
    QCOMPARE(f.count("EstimateSub"), 0);
    QVERIFY(s.w.cmdSave->isEnabled());  // none left: a new one begins
    QCOMPARE(s.w.txtId->text(), QStringLiteral("3"));
    // With no estimate to take them from, the percentages stay as they were.
    QCOMPARE((QStringList{s.w.txtOverp->text(), s.w.txtMarp->text(), s.w.txtRiskp->text()}), (QStringList{"10", "15", "5"}));
}

void TstFrmEstimation::unreadableLinesKeepModifyOff()
{
    Fixture f;
    masters(f);
    planning::EstimateRecord a;
    a.itemId = test::ShaftComponent, a.custId = 1, a.sno = "A", a.qty = Decimal(1), a.grand = Decimal(5);
    a.processes = {{1, Decimal(400), Decimal(1)}};
    {
        clsProd p;
        QVERIFY(p.Get_Connection());
        QVERIFY(planning::saveEstimate(p, a, false).ok);
        a.processes.clear();
        QVERIFY(planning::saveEstimate(p, a, false).ok);
    }
    Screen s(f);
    // The last estimate has no process lines: told, and it may still be modified.
    QVERIFY(f.messages.contains(QStringLiteral("Some Details Missing in this Record!!!")));
    QVERIFY(s.w.cmdModify->isEnabled());
    f.exec("ALTER TABLE EstimateSub RENAME TO EstimateSubGone");
    f.messages.clear();
    s.w.cmdFirst_Click();
    QVERIFY(f.messages.contains(QStringLiteral("could not be read")));
    QVERIFY(!s.w.cmdModify->isEnabled() && !s.w.cmdDelete->isEnabled());
    QTest::mouseClick(s.w.cmdModify, Qt::LeftButton);
    f.exec("ALTER TABLE EstimateSubGone RENAME TO EstimateSub");
    QCOMPARE(f.count("EstimateSub"), 1);
}

void TstFrmEstimation::prints_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("21 lines fill the sheet") << 21;
    QTest::newRow("23 lines move the totals down") << 23;
}

// The print button is off for a view-only user, and its handler refuses too.
void TstFrmEstimation::viewOnlyCannotPrint()
{
    Fixture f;
    masters(f);
    f.exec("UPDATE UserRights SET mnuEsti = 1 WHERE UserId = 1");
    Screen s(f);
    QVERIFY(s.ok);
    fillExample(s.w);
    QVERIFY(!s.w.cmdPrint->isEnabled());
    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 0);
}

void TstFrmEstimation::prints()
{
    QFETCH(int, lines);
    Fixture f;
    masters(f);
    for (int i = 4; i <= lines; ++i)
        f.exec("INSERT INTO ProcessId (ProcID, ProcName, HrlyRate) VALUES (?, ?, 100)",
               {i, QStringLiteral("Process %1").arg(i, 2, 10, QLatin1Char('0'))});
    Screen s(f);
    fillExample(s.w);
    for (int i = 4; i <= lines; ++i)
        typeHours(s.w, QStringLiteral("Process %1").arg(i, 2, 10, QLatin1Char('0')), "1");
    typeHours(s.w, "Drilling", "1");
    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    const print::Sheet& sh = *rec.shown[0].sheet(0);
    auto text = [&](const QString& a1) {
        int r = 0, c = 0;
        print::parseCell(a1, &r, &c);
        const print::Cell* cell = sh.cell(r, c);
        return !cell ? QString() : cell->kind == print::ValueKind::Number ? QString::number(cell->number) : cell->text;
    };
    QCOMPARE(text("A2"), QStringLiteral("Sri Tools Pvt Ltd"));
    QCOMPARE(text("A3"), QStringLiteral("Peenya"));
    QCOMPARE(text("C10"), QStringLiteral("E-7"));
    QCOMPARE(text("C11"), QStringLiteral("C-SHAFT-01"));
    QCOMPARE(text("E13"), QStringLiteral("Acme Forge"));
    QCOMPARE(text("C21"), QStringLiteral("0.94"));
    QCOMPARE(text("E20"), QStringLiteral("0.98596"));
    QCOMPARE(text("E22"), QString());
    QCOMPARE(text("B25"), QStringLiteral("Drilling"));
    QCOMPARE(text("C25"), QStringLiteral("150"));
    const int extra = std::max(0, lines - 21);
    QCOMPARE(text(QStringLiteral("B%1").arg(25 + lines - 1)), QStringLiteral("Turning"));
    QCOMPARE(text(QStringLiteral("E%1").arg(25 + lines - 1)), QStringLiteral("300"));
    QCOMPARE(text(QStringLiteral("C%1").arg(52 + extra)), s.w.txtGrand->text());
    QCOMPARE(text(QStringLiteral("B%1").arg(52 + extra)), QStringLiteral("Grand Total (Rs.)"));
    QCOMPARE(text(QStringLiteral("D%1").arg(48 + extra)), QStringLiteral("For Sri Tools Pvt Ltd"));
    if (lines == 23) {
        print::PageRenderer pages(rec.shown[0]);
        test::savePrintPage(pages, 0, 96, QStringLiteral("estimation_print.png"));
        test::savePrintPdf(pages, QStringLiteral("estimation_print.pdf"));
    }

    // The "Assembly" option fills its list once, telling on the first click that
    // there is none, and prints nothing.
    f.messages.clear();
    QTest::mouseClick(s.w.OptAssembly, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Bill of Materials Defined so Far..."));
    QTest::mouseClick(s.w.optItem, Qt::LeftButton);
    QTest::mouseClick(s.w.OptAssembly, Qt::LeftButton);
    QCOMPARE(f.messages.shown().size(), 1);
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Bill of Materials Defined so Far to Print..."));
    QCOMPARE(rec.shown.size(), 1);
}

void TstFrmEstimation::screenshotInMainWindow()
{
    Fixture f;
    masters(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuEsti", "frmestimation.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmEstimation*>(screen);
        QVERIFY(w);
        // Opened from the menu, the screen's first focus is its customer.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->cmbCust));
        fillExample(*w);
    }));
}

QTEST_MAIN(TstFrmEstimation)
#include "tst_frmestimation.moc"
