// The inspection screens typed as a clerk types them: where Enter and Tab send the
// focus from each box, as a table over the screens, and one report of each kind keyed
// from the screen's first focus with keys alone, saved and compared with what the
// screen showed.
#include "keyboardmoves.h"
#include "qualitydata.h"
#include "screendriving.h"
#include "quality/screens/frminspection.h"
#include "quality/screens/frminspectionin.h"
#include "quality/screens/frminspectioninde.h"
#include "quality/screens/frminspectionsc.h"
#include "quality/screens/inspectionsheet.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace velto;
using namespace velto::test;
using velto::test::Fixture;

namespace {

// Sales challans D-1 and D-2 of Acme with the pin (40, 25) and a labour challan D-1
// of the second customer with the pin (12).
void addChallans(Fixture& f)
{
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo) "
           "VALUES (1, 1, 'D-1', '10/06/2026', '2026-06-10 00:00:00', 'PO-77')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 40)");
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo) "
           "VALUES (2, 1, 'D-2', '11/06/2026', '2026-06-11 00:00:00', 'PO-78')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (2, 1, 1, 25)");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo) "
           "VALUES (7, 2, 'D-1', '12/06/2026', '2026-06-12 00:00:00', 'WO-3')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (7, 1, 1, 12)");
}

// A sub-contractor's receipt R-9 with the pin (20).
void addReceipts(Fixture& f)
{
    f.exec("INSERT INTO Supplier (SuppId, SuppName, custcode) VALUES (1, 'Sharp Platers', 'SP-01')");
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, DcDateT, PONo) VALUES (1, 1, 'R-9', "
           "'2026-06-01 00:00:00', 'WO-1')");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 20)");
}

template <class W>
void playMoves(void (*data)(Fixture&), const QList<KeyMove>& moves)
{
    Desk<W> d(data);
    W& w = d.open();
    QVERIFY(d.s->ok);
    checkMoves(w, moves);
    QVERIFY(d.f.messages.violations().isEmpty());
}

void playMoves(const QString& screen, const QList<KeyMove>& moves)
{
    if (screen == QLatin1String("frmInspection"))
        playMoves<frmInspection>(addChallans, moves);
    else if (screen == QLatin1String("frmInspectionInde"))
        playMoves<frmInspectionInde>(nullptr, moves);
    else if (screen == QLatin1String("frmInspectionIn"))
        playMoves<frmInspectionIn>(nullptr, moves);
    else if (screen == QLatin1String("frmInspectionSC"))
        playMoves<frmInspectionSC>(addReceipts, moves);
    else
        QFAIL(qPrintable(screen));
}

void moveRow(const char* screen, const char* from, int key, const char* to)
{
    QTest::addRow("%s %s %s", screen, from, key == Qt::Key_Tab ? "Tab" : "Enter")
        << QString::fromLatin1(screen) << QList<KeyMove>{KeyMove{from, key, to}};
}

// Moves that need a key before them (an entry chosen by Down).
void movesRow(const char* screen, const char* name, const QList<KeyMove>& moves)
{
    QTest::addRow("%s %s", screen, name) << QString::fromLatin1(screen) << moves;
}

// The sheet as the screen shows it, in the stored form: cells of a row joined by TAB,
// rows by a carriage return.
QString sheetText(const FlexGrid& grid)
{
    QStringList rows;
    for (int r = grid.firstDataRow(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells.join('\t');
    }
    return rows.join('\r');
}

// A report saved before the one compared: its keys from the screen's first focus
// (Alt+S among them) and the boxes it locks (names joined by ','); New by Alt+N
// comes between.
struct SavedFirst {
    QString keys;
    QString locked;
};

} // namespace

Q_DECLARE_METATYPE(QList<velto::test::KeyMove>)

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void enterMoves_data();
    void enterMoves();
    void keyOnly_data();
    void keyOnly();
    // A report saved by keys keeps its challan and item locked; New by its key opens
    // them again and a second report typed by keys alone is stored as shown.
    void newAfterSaved_data();
    void newAfterSaved();

private:
    void keyReport(const SavedFirst& first);
};

void TstKeyboard::enterMoves_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QList<KeyMove>>("moves");
    const int Enter = Qt::Key_Return;
    const int Tab = Qt::Key_Tab;

    // Random samples.
    moveRow("frmInspection", "dtpInsDate", Enter, "cmbDcNo");
    moveRow("frmInspection", "txtRem", Enter, "cmdSave");
    moveRow("frmInspection", "txtRem", Tab, "msflex[1,1]");

    // The sheet (the same keys on the other sheets): Tab stays in it; Enter and Right
    // go to the next column; Left on row 1's first cell and Down on a last row without
    // a dimension stay.
    const KeyMove intoSheet{"txtRem", Tab, "msflex[1,1]"};
    movesRow("frmInspection", "sheet Tab", {intoSheet, {"txtEdit", Tab, "msflex[1,1]"}, {"txtEdit", Qt::Key_Backtab, "msflex[1,1]"}});
    movesRow("frmInspection", "sheet Enter", {intoSheet, {"txtEdit", Enter, "msflex[1,2]"}});
    movesRow("frmInspection", "sheet Right", {intoSheet, {"txtEdit", Qt::Key_Right, "msflex[1,2]"}});
    movesRow("frmInspection", "sheet Left", {intoSheet, {"txtEdit", Qt::Key_Right, "msflex[1,2]"},
                                             {"txtEdit", Qt::Key_Left, "msflex[1,1]"}, {"txtEdit", Qt::Key_Left, "msflex[1,1]"}});
    movesRow("frmInspection", "sheet Down", {intoSheet, {"txtEdit", Qt::Key_Down, "msflex[1,1]"}});

    // Individual samples.
    moveRow("frmInspectionInde", "txtSheetno", Enter, "dtpSheetDate");
    moveRow("frmInspectionInde", "dtpSheetDate", Enter, "cmbCust");
    moveRow("frmInspectionInde", "txtSno", Enter, "txtBatchNo");
    moveRow("frmInspectionInde", "txtDCNo", Enter, "dtpDCDate");
    moveRow("frmInspectionInde", "dtpDCDate", Enter, "txtDCqty");
    moveRow("frmInspectionInde", "txtDCqty", Enter, "cmbCust");
    moveRow("frmInspectionInde", "txtDesc", Enter, "txtPOno");
    moveRow("frmInspectionInde", "txtPOno", Enter, "msflex[1,1]");
    moveRow("frmInspectionInde", "txtRem", Enter, "cmdSave");
    moveRow("frmInspectionInde", "txtRem", Tab, "msflex[1,1]");

    // Common report.
    moveRow("frmInspectionIn", "txtInsNo", Enter, "dtpInsDate");
    moveRow("frmInspectionIn", "dtpInsDate", Enter, "cmbComp");
    movesRow("frmInspectionIn", "cmbCustomer Enter",
             {{"cmbCustomer", Qt::Key_Down, "cmbCustomer"}, {"cmbCustomer", Enter, "txtDCqty"}});
    moveRow("frmInspectionIn", "txtDCqty", Enter, "cmbComp");
    moveRow("frmInspectionIn", "cmbInsBy", Enter, "txtRem");
    moveRow("frmInspectionIn", "txtRem", Enter, "cmdSave");
    moveRow("frmInspectionIn", "txtRem", Tab, "msflex[1,1]");

    // Sub-contract receipts.
    moveRow("frmInspectionSC", "dtpInsDate", Enter, "cmbDcNo");
    moveRow("frmInspectionSC", "txtRejQty", Enter, "txtRem");
    moveRow("frmInspectionSC", "txtRem", Enter, "cmdSave");
    moveRow("frmInspectionSC", "txtRem", Tab, "msflex[1,1]");
}

void TstKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    QFETCH(QList<KeyMove>, moves);
    playMoves(screen, moves);
}

void TstKeyboard::keyOnly_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("keys");
    // One measurement row typed into the sheet from its first cell: the description,
    // the dimension, the two tolerances and two samples (10.2 out of tolerance).
    const QString row = QStringLiteral("Dia{Enter}10{Enter}-0.1{Enter}0.1{Enter}10.2{Enter}10{Enter}");
    // The kind by Down (Manufacturing), the challan typed and chosen by Enter, the
    // pin by Down and Enter, past the number and the date to the inspector and the
    // remarks, Tab into the sheet; Alt+S saves.
    QTest::newRow("random samples") << "frmInspection"
                                    << "{Backtab}{Down}D-1{Enter}{Down}{Enter}{Tab}{Tab*3}{Tab}Ravi{Tab}Lot 4{Tab}{Left*4}" + row
                                           + "{Alt+S}";
    QTest::newRow("individual samples") << "frmInspectionInde" << "101{Enter}B-7{Enter}DC 9{Enter}{Enter}40{Enter}{Down}{End}Final lot{Enter}PO-1{Tab}Ravi{Tab}ok{Tab}{Left*4}" + row + "{Alt+S}";
    QTest::newRow("common report") << "frmInspectionIn" << "{Enter}{Tab*3}{Down}{Enter}25{Enter}{Down}{Enter}Ravi{Enter}ok{Tab}" + row + "{Alt+S}";
    QTest::newRow("sub-contract receipt") << "frmInspectionSC" << "R-9{Enter}{Down}{Enter}{Tab}2{Tab}{Tab}{Tab*3}Ravi{Tab}ok{Tab}{Left*4}" + row + "{Alt+S}";
}

// The screen opened on its data and keyed from its first focus; what it shows before
// Alt+S saves (shown) is what the query reads back (stored). With a report saved
// first, New by its key comes between, and the query's last row is the one compared.
template <class W>
void keyDocument(void (*data)(Fixture&), const QString& keys, const std::function<QStringList(W&)>& shown,
                 const char* stored, const char* savedText, const SavedFirst& first = {})
{
    Desk<W> d(data);
    W& w = d.open();
    QVERIFY(d.s->ok);
    const QString save = QStringLiteral("{Alt+S}");
    QList<QWidget*> locked;
    if (!first.keys.isEmpty()) {
        d.f.messages.answer(MsgAnswer::Yes);
        if (!typedUpTo(w, first.keys, QString()))
            return;
        QVERIFY2(d.f.messages.contains(savedText), qPrintable(d.f.messages.lastText()));
        for (const QString& name : first.locked.split(',')) {
            locked << w.template findChild<QWidget*>(name);
            QVERIFY2(locked.last() && !locked.last()->isEnabled(), qPrintable(name + " is not locked"));
        }
        QVERIFY(focusNamed(w, "txtRem"));
        QVERIFY(playKeys("{Alt+N}"));
        for (QWidget* box : std::as_const(locked))
            QVERIFY2(box->isEnabled(), qPrintable(box->objectName() + " is still locked after New"));
        d.f.messages.clear();
    }
    d.f.messages.answer(MsgAnswer::Yes);
    QVERIFY(keys.endsWith(save));
    if (!typedUpTo(w, keys, save))
        return;
    const QStringList before = shown(w);
    QVERIFY(playKeys(save));
    QVERIFY2(d.f.messages.contains(savedText), qPrintable(d.f.messages.lastText()));
    const QStringList rows = d.f.rows(QString::fromLatin1(stored) + " ORDER BY i.rowid");
    QCOMPARE(rows.size(), first.keys.isEmpty() ? 1 : 2);
    QCOMPARE(rows.last(), before.join('|'));
    // The sample row is what was typed, 10.2 marked out of tolerance.
    QCOMPARE(before.last().section('\t', 1, 6), QString("Dia\t10\t-0.1\t0.1\t10.2\t10"));
    QVERIFY(d.f.messages.violations().isEmpty());
}

void TstKeyboard::newAfterSaved_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("first");   // a report saved by keys from the screen's first focus
    QTest::addColumn<QString>("locked");  // the boxes the saved report locks
    QTest::addColumn<QString>("keys");    // the second report, from where New puts the focus
    const QString row = QStringLiteral("Dia{Enter}10{Enter}-0.1{Enter}0.1{Enter}10.2{Enter}10{Enter}");
    // A new sheet of the item starts from its last report's rows: only the samples are typed.
    const QString samples = QStringLiteral("{Enter*4}10.2{Enter}10{Enter}");
    QTest::newRow("random samples")
        << "frmInspection" << "{Backtab}{Down}D-1{Enter}{Down}{Enter}{Tab}{Tab*3}{Tab}Ravi{Tab}Lot 4{Tab}{Left*4}" + row + "{Alt+S}"
        << "cmbDcNo,cmbComp" << "D-2{Enter}{Down}{Enter}{Tab}{Tab*3}{Tab}Mohan{Tab}Lot 5{Tab}{Left*4}" + samples + "{Alt+S}";
    QTest::newRow("individual samples")
        << "frmInspectionInde" << "101{Enter}B-7{Enter}DC 9{Enter}{Enter}40{Enter}{Down}{End}Final lot{Enter}PO-1{Tab}Ravi{Tab}ok{Tab}{Left*4}" + row + "{Alt+S}"
        << "cmbCust,cmbComp" << "102{Enter}B-8{Enter}DC 10{Enter}{Enter}30{Enter}{Down}{End}Next lot{Enter}PO-2{Tab}Mohan{Tab}ok{Tab}{Left*4}" + samples + "{Alt+S}";
}

void TstKeyboard::newAfterSaved()
{
    QFETCH(QString, first);
    QFETCH(QString, locked);
    keyReport(SavedFirst{first, locked});
}

void TstKeyboard::keyOnly() { keyReport({}); }

void TstKeyboard::keyReport(const SavedFirst& first)
{
    QFETCH(QString, screen);
    QFETCH(QString, keys);
    if (screen == QLatin1String("frmInspection")) {
        keyDocument<frmInspection>(
            addChallans, keys,
            [](frmInspection& w) {
                return QStringList{w.txtInsNo->text(),    w.dtpInsDate->date().toString("yyyy-MM-dd"),
                                   QString::number(w.cmbDCtype->currentIndex()),
                                   w.cmbDcNo->currentText(), w.txtCust->text(), w.txtDCqty->text(),
                                   w.cmbComp->currentText(), w.cmbInsBy->currentText(), w.txtRem->text(),
                                   sheetText(*w.msflex)};
            },
            "SELECT i.InsNo, date(i.InsDate), i.dctype, i.DcNo, c.CustName, i.Qty, t.ItemCode, i.InsBy, i.Remarks, "
            "i.InsData FROM Inspection i JOIN Customer c ON c.CustId = i.CustId JOIN Item t ON t.ItemId = i.ItemId",
            "Record Stored successfully .", first);
    } else if (screen == QLatin1String("frmInspectionInde")) {
        keyDocument<frmInspectionInde>(
            nullptr, keys,
            [](frmInspectionInde& w) {
                return QStringList{w.txtSheetno->text(), w.dtpSheetDate->date().toString("yyyy-MM-dd"),
                                   w.cmbCust->currentText(), w.cmbComp->currentText(), w.txtSno->text(),
                                   w.txtBatchNo->text(), w.txtDCNo->text(), w.dtpDCDate->date().toString("yyyy-MM-dd"),
                                   w.txtDCqty->text(), w.txtDesc->text(), w.txtPOno->text(),
                                   w.cmbInsBy->currentText(), w.txtRem->text(), sheetText(*w.msflex)};
            },
            "SELECT i.SheetNo, date(i.SheetDate), c.CustName, t.ItemCode, i.slno, i.Batchno, i.DcNo, date(i.DcDate), "
            "i.Qty, i.\"desc\", i.pono, i.InsBy, i.Remarks, i.InsData FROM InspectionInde i "
            "JOIN Customer c ON c.CustId = i.CustId JOIN Item t ON t.ItemId = i.ItemId",
            "Record Stored successfully .", first);
    } else if (screen == QLatin1String("frmInspectionIn")) {
        keyDocument<frmInspectionIn>(
            nullptr, keys,
            [](frmInspectionIn& w) {
                return QStringList{w.txtInsNo->text(),         w.dtpInsDate->date().toString("yyyy-MM-dd"),
                                   w.cmbCustomer->currentText(), w.cmbComp->currentText(), w.txtDCqty->text(),
                                   w.cmbInsBy->currentText(),   w.txtRem->text(),           sheetText(*w.msflex)};
            },
            "SELECT i.InsNo, date(i.InsDate), c.CustName, t.ItemCode, i.Qty, i.InsBy, i.Remarks, i.InsData "
            "FROM InspectionIn i JOIN Customer c ON c.CustId = i.CustId JOIN Item t ON t.ItemId = i.ItemId",
            "Record Stored successfully .", first);
    } else if (screen == QLatin1String("frmInspectionSC")) {
        keyDocument<frmInspectionSC>(
            addReceipts, keys,
            [](frmInspectionSC& w) {
                return QStringList{w.txtInsNo->text(),      w.dtpInsDate->date().toString("yyyy-MM-dd"),
                                   w.cmbDcNo->currentText(), w.txtSupp->text(), w.txtDCqty->text(),
                                   w.cmbComp->currentText(), w.cmbInsBy->currentText(), w.txtRejQty->text(),
                                   w.txtRem->text(),         sheetText(*w.msflex)};
            },
            "SELECT i.InsNo, date(i.InsDate), i.DcNo, s.SuppName, i.Qty, t.ItemCode, i.InsBy, i.RejQty, i.Remarks, "
            "i.InsData FROM InspectionSC i JOIN Supplier s ON s.SuppId = i.SuppId JOIN Item t ON t.ItemId = i.ItemId",
            "Record Stored successfully .", first);
    } else {
        QFAIL(qPrintable(screen));
    }
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
