// The item masters typed from the keyboard: where Enter and Tab send the focus from
// each box, as a table over the screens; and the masters with line grids (a part's
// process flow, an item's party rates, a bill of materials) typed with keys alone,
// saved, and read back as the screen showed them.
#include "itemsfixture.h"
#include "keyboardmoves.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "masters/items/screens/frmcategory.h"
#include "masters/items/screens/frmcompmaster.h"
#include "masters/items/screens/frmitem.h"
#include "masters/items/screens/frmitemassign.h"
#include "masters/items/screens/frmmachine.h"
#include "masters/items/screens/frmmeasure.h"
#include "masters/items/screens/frmprocessid.h"
#include "masters/items/screens/frmstkreddefine.h"
#include "masters/items/screens/frmstores.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::Fixture;
using velto::test::KeyMove;
using velto::test::addMove;
using velto::test::gridRows;

namespace {

// Opens the item screens by a short name, sends them simulated keys, and checks where the focus
// lands or what was stored. The enterMoves rows each play one move from one box. The keyOnly rows
// type a whole record and save it, after which shownRecord() and storedRecord() describe it as
// lists of texts joined with bars. Those two must keep the same fields, order and number format,
// since the lists are compared as plain text. A screen added to keyOnly therefore needs a branch
// in both, besides one here.
std::unique_ptr<ScreenBase> openNamed(const QString& name)
{
    // The component and assignment screens are opened for item 2, the same id that storedRecord()
    // reads back.
    std::unique_ptr<ScreenBase> w;
    if (name == QLatin1String("item"))
        w = std::make_unique<frmItem>();
    else if (name == QLatin1String("category"))
        w = std::make_unique<frmCategory>();
    else if (name == QLatin1String("measure"))
        w = std::make_unique<frmMeasure>();
    else if (name == QLatin1String("machine"))
        w = std::make_unique<frmMachine>();
    else if (name == QLatin1String("process"))
        w = std::make_unique<frmProcessID>();
    else if (name == QLatin1String("stores"))
        w = std::make_unique<frmStores>();
    else if (name == QLatin1String("component"))
        w = std::make_unique<frmCompMaster>(2);
    else if (name == QLatin1String("assign"))
        w = std::make_unique<frmItemAssign>(2);
    else if (name == QLatin1String("bom"))
        w = std::make_unique<frmStkRedDefine>();
    // A misspelt name in a data row ends the run here, with the name in the message, instead of
    // going on with a null pointer.
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    test::showLoaded(*w);
    // The last item is an inactive one, whose boxes are closed: a new one is typed.
    if (name == QLatin1String("item"))
        test::playKeys(QStringLiteral("{Alt+N}"));
    // The caller owns the screen. It is destroyed when the test function returns, before cleanup()
    // drops the fixture under it.
    return w;
}

// Brings a typed number to the form SQLite's printf('%g') gives, with six significant digits:
// "12.50" becomes "12.5". A blank or unreadable text becomes "0".
QString num(const QString& text) { return QString::number(text.trimmed().toDouble()); }

// What the screen shows of its record, and the same read back from the stored rows.
QStringList shownRecord(ScreenBase& screen)
{
    // One line for the whole item. The conversion box is hidden when both units are the same, and
    // the factor is then taken as 1, whatever the box holds.
    if (auto* w = qobject_cast<frmItem*>(&screen))
        return {QStringList{w->txtItemCode->text().trimmed(), w->txtItemName->text().trimmed(), w->cmbMeasurement->currentText(),
                            w->cmbPurchMeasure->currentText(), num(w->txtEquate->isVisible() ? w->txtEquate->text() : QStringLiteral("1")),
                            num(w->txtRate->text()), num(w->txtROL->text()), w->txtRackNo->text().trimmed(),
                            w->cmbTariffSubHead->currentText().trimmed(), num(w->txtCycleTime->text())}
                    .join(QLatin1Char('|'))};
    if (auto* w = qobject_cast<frmCompMaster*>(&screen)) {
        QStringList out{QStringList{w->cmbRM->currentText(), num(w->txtWeight->text()), w->txtSize->text().trimmed(),
                                    w->txtOtherDet->text().trimmed(), w->cmbCust->currentText()}
                            .join(QLatin1Char('|'))};
        // Columns 1 to 5 of the flow are process, tool, fixture, cycle time and remarks.
        QStringList rows = gridRows(w->msflex, 1, 5);
        for (QString& r : rows) {
            QStringList c = r.split(QLatin1Char('|'));
            // Field 3 is the cycle time, as the fields count from 0. It is the one number in the
            // line, so the one that needs the common form.
            c[3] = num(c[3]);
            r = c.join(QLatin1Char('|'));
        }
        return out + rows;
    }
    // The class number is put before each line: "Acme Forge|12.50" in the first grid becomes
    // "1|Acme Forge|12.5". The same party name in another grid thus stays a different line.
    if (auto* w = qobject_cast<frmItemAssign*>(&screen)) {
        QStringList out;
        for (int c = 1; c <= 3; ++c)
            for (const QString& r : gridRows(w->msflex[c], 1, 2))
                out << QString::number(c) + QLatin1Char('|') + r.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|')
                           + num(r.section(QLatin1Char('|'), 1));
        return QStringList{w->txtItemCode->text().trimmed()} + out;
    }
    if (auto* w = qobject_cast<frmStkRedDefine*>(&screen)) {
        QStringList rows;
        // Keeps the serial number and the item code, skips field 2, and puts the quantity from
        // field 3 into the common form.
        for (const QString& r : gridRows(w->msflex, frmStkRedDefine::ColSl, frmStkRedDefine::ColQty))
            rows << r.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + num(r.section(QLatin1Char('|'), 3));
        return QStringList{w->cmbAssem->currentText()} + rows;
    }
    return {};
}

QStringList storedRecord(Fixture& f, const QString& screen)
{
    // The fixture starts with nine items, so the one typed in the test is stored as 10.
    if (screen == QLatin1String("item"))
        return f.rows("SELECT ItemCode || '|' || ItemName || '|' || MeasureUnit || '|' || PurchaseUnit || '|' || "
                      "printf('%g', UnitConvert) || '|' || printf('%g', Rate) || '|' || printf('%g', ROL) || '|' || trim(RackNo) "
                      "|| '|' || trim(TariffSubHead) || '|' || printf('%g', CycleTime) FROM Item WHERE ItemId = 10");
    // The record comes first and then the flow by SlNo, as on the screen. In SQLite a null joined
    // with || makes the whole text null, hence the ifnull around a tool or fixture that is not
    // set.
    if (screen == QLatin1String("component"))
        return f.rows("SELECT (SELECT ItemCode FROM Item WHERE ItemId = RMId) || '|' || printf('%g', Weight) || '|' || "
                      "trim(Size) || '|' || trim(OtherDet) || '|' || (SELECT CustName FROM Customer c WHERE c.CustId = m.CustId) "
                      "FROM CompMaster m WHERE ItemId = 2")
               + f.rows("SELECT (SELECT ProcName FROM ProcessId WHERE ProcID = p.ProcId) || '|' || "
                        "ifnull((SELECT ItemCode FROM Item WHERE ItemId = ToolId), '') || '|' || "
                        "ifnull((SELECT ItemCode FROM Item WHERE ItemId = FixtId), '') || '|' || printf('%g', CycleTime) || '|' "
                        "|| trim(Remarks) FROM ProcessFlowChart p WHERE ItemId = 2 ORDER BY SlNo");
    // No assembly is named in either query: they rely on the typed bill being the only one in the
    // table. A second bill would add a heading line and mix in its parts.
    if (screen == QLatin1String("bom"))
        return f.rows("SELECT DISTINCT (SELECT ItemCode FROM Item WHERE ItemId = AssmblyID) FROM AssmblyDef")
               + f.rows("SELECT printf('%g', SlNo) || '|' || (SELECT ItemCode FROM Item i WHERE i.ItemId = a.ItemId) || '|' || "
                        "printf('%g', UtilQty) FROM AssmblyDef a ORDER BY SlNo");
    // ClassId decides which party table NameId points into. Class 4 is left out because no grid
    // shows it, and rowid keeps the order in which the lines were stored.
    if (screen == QLatin1String("assign"))
        return f.rows("SELECT ItemCode FROM Item WHERE ItemId = 2")
               + f.rows("SELECT ClassId || '|' || CASE ClassId WHEN 1 THEN (SELECT CustName FROM Customer WHERE CustId = NameId) "
                        "WHEN 2 THEN (SELECT SuppName FROM Supplier WHERE SuppId = NameId) "
                        "ELSE (SELECT VendorName FROM Vendor WHERE VendorCode = NameId) END || '|' || printf('%g', Rate) "
                        "FROM Itemsub WHERE ItemId = 2 AND ClassId < 4 ORDER BY ClassId, rowid");
    return {};
}

} // namespace

class TestItemsKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
        // The first letters tell the two customers apart, so the typed "Ac" and "Bh" each pick
        // one. A further name with such a start could change what the keys choose.
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Bharat Gears', 0)");
        f->exec("INSERT INTO Vendor (VendorCode, VendorName) VALUES (1, 'Steel Traders')");
        // Set before a screen is opened. The units screen has no column in this list because it
        // goes by mnuItem.
        f->exec("UPDATE UserRights SET mnuItem = 12, mnuCategory = 12, mnuMachine = 12, mnuProcID = 12, mnuStores = 12, "
                "ItemMoreDet = 12, ItemAssign = 12, mnuBOM = 12 WHERE UserId = 1");
    }
    void cleanup() { f.reset(); }

    // The item screen is on a new item (so its last box leads to Save); the others
    // show a stored row (so to Modify).
    void enterMoves_data()
    {
        // Declares the data columns, so it has to come before the first addMove().
        test::typedMoveColumns();
        // The Return key of the main block; Qt has a separate code, Key_Enter, for the keypad.
        const int Enter = Qt::Key_Return;
        // The arguments are the screen, the box to start from, the keys typed there first, the key
        // under test and the widget that must then have the focus.
        addMove("item", "lstCategoryCode", "", Enter, "txtItemCode");
        addMove("item", "txtItemCode", "", Enter, "txtItemName");
        addMove("item", "txtItemName", "", Enter, "txtRate");
        addMove("item", "txtRate", "", Enter, "txtROL");
        addMove("item", "txtROL", "", Enter, "txtRackNo");
        addMove("item", "txtRackNo", "", Enter, "cmbTariffSubHead");
        addMove("item", "cmbTariffSubHead", "", Enter, "txtCycleTime");
        addMove("item", "txtCycleTime", "", Enter, "cmdSave");
        // The unit boxes are off the main path: Enter in the item name goes straight to the rate,
        // and Tab is what leads here.
        addMove("item", "cmbMeasurement", "", Enter, "cmbPurchMeasure");
        addMove("item", "cmbPurchMeasure", "", Enter, "txtRate");  // the same unit: no conversion
        addMove("item", "cmbPurchMeasure", "T", Enter, "txtEquate");  // tonnes of a stock kept in numbers

        addMove("category", "txtCategoryName", "", Enter, "txtCategoryDesc");
        // This box takes several lines. Enter after text starts a new line and stays; a second
        // Enter, on the empty line, leaves the box, as the next row shows.
        addMove("category", "txtCategoryDesc", "x", Enter, "txtCategoryDesc");
        addMove("category", "txtCategoryDesc", "x{Enter}", Enter, "cmdModify");
        // Tab leaves from the middle of the text and goes by the tab order, so it lands on a
        // different button than Enter does.
        addMove("category", "txtCategoryDesc", "x", Qt::Key_Tab, "cmdMoveFirst");

        addMove("measure", "txtMeasureCode", "", Enter, "txtMeasureName");
        addMove("measure", "txtMeasureName", "", Enter, "cmdModify");

        addMove("machine", "txtName", "", Enter, "txtMachineHrRate");
        addMove("machine", "txtMachineHrRate", "", Enter, "txtCapa");
        addMove("machine", "txtCapa", "", Enter, "txtAccu");
        addMove("machine", "txtAccu", "", Enter, "txtModel");
        addMove("machine", "txtModel", "", Enter, "txtOtherDet");
        addMove("machine", "txtOtherDet", "x{Enter}", Enter, "cmdModify");

        addMove("process", "txtName", "", Enter, "txtHrlyrate");
        addMove("process", "txtHrlyrate", "", Enter, "cmdModify");

        addMove("stores", "txtStoreDesc", "x{Enter}", Enter, "cmdModify");

        addMove("component", "cmbRM", "", Enter, "txtWeight");
        addMove("component", "txtWeight", "", Enter, "txtSize");
        addMove("component", "txtSize", "", Enter, "txtOtherDet");
        addMove("component", "txtOtherDet", "", Enter, "cmbCust");
        // Enter passes over the flow grid to the save button. The grid is reached with Tab, as the
        // component row of keyOnly does.
        addMove("component", "cmbCust", "", Enter, "cmdSave");

        // The grids' keys: Enter on a grid reached by Tab without lines starts line 1;
        // Enter moves on only from a cell that holds something to take.
        addMove("component", "msflex", "", Enter, "msflex[1,1]");
        addMove("component", "msflex", "{Enter}", Enter, "msflex[1,1]");  // no process: no move
        addMove("component", "msflex", "{Enter}Turn", Enter, "msflex[1,2]");
        addMove("component", "msflex", "{Enter}Turn{Enter}", Enter, "msflex[1,2]");  // no tool: no move
        addMove("component", "msflex", "{Enter}Turn{Enter}T-DR", Enter, "msflex[1,3]");
        addMove("assign", "msflex1", "", Enter, "msflex1[1,1]");
        // A blank party cell takes the party the list highlights (as Return on the list does).
        addMove("assign", "msflex1", "{Enter}", Enter, "msflex1[1,2]");
        addMove("assign", "msflex1", "{Enter}Ac", Enter, "msflex1[1,2]");
        addMove("assign", "msflex1", "{Enter}Ac{Enter}12", Enter, "msflex1[2,1]");
    }
    void enterMoves()
    {
        // Only the screen's name is needed here; playTypedMove() takes the rest of the row itself.
        QFETCH(QString, screen);
        auto w = openNamed(screen);
        test::playTypedMove(*w);
    }

    // A master with a line grid typed with keys alone from the screen's first focus, the
    // save key last and its question answered; the stored rows read as shown.
    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("rows");
        // Tab after the name leads to the units. K and T choose two different ones, so the
        // conversion box opens and takes 1000; the rate, reorder level, rack, tariff head and
        // cycle time follow. The last Enter reaches the save button and Space presses it.
        QTest::newRow("item")
            << QStringLiteral("item")
            << QStringLiteral("C-PIN-04{Enter}Dowel pin{Tab}K{Tab}T{Enter}1000{Enter}0.75{Enter}200{Enter}B7{Enter}7318"
                              "{Enter}1.5{Enter}{Space}")
            << 1;
        QTest::newRow("component process flow")
            << QStringLiteral("component")
            << QStringLiteral("R{Enter}0.25{Enter}40 dia{Enter}ground{Enter}A{Tab}{Enter}Turn{Enter}T-DR{Enter}F-DR"
                              "{Enter}4.5{Enter}rough{Enter}Grind{Enter}{Right*2}2{Alt+S}")
            << 3;
        // From the Customer option, the window's first box, by Tab to the customers' grid.
        QTest::newRow("party rates")
            << QStringLiteral("assign")
            << QStringLiteral("{Tab*2}{Enter}Ac{Enter}12.5{Enter}Bh{Enter}9{Alt+S}")
            << 3;
        // After each code two Enters are needed to get to the quantity, past the column between.
        // The count is one line for the assembly and two for its parts.
        QTest::newRow("bill of materials")
            << QStringLiteral("bom")
            << QStringLiteral("A-PUMP-01{Enter}SA-VALVE-01{Enter*2}2{Enter}SF-BL{Enter*2}4.5{Alt+S}")
            << 3;
    }
    void keyOnly()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        QFETCH(int, rows);
        auto w = openNamed(screen);
        // The keys go to whatever has the focus, so without one the test would fail later with a
        // less clear message.
        QVERIFY2(QApplication::focusWidget(), "nothing has the focus when the screen opens");
        QStringList shown;
        // The reading is passed as a function, so that typeAndSave() can take it at the right
        // moment, with the typed lines on the screen.
        test::typeAndSave(*f, *w, keys, rows, [&] { return shownRecord(*w); }, &shown);
        // A failed check inside a helper returns only from the helper. Without this test the
        // comparison would go on with an unsaved record.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedRecord(*f, screen), shown);
    }
};

QTEST_MAIN(TestItemsKeyboard)
#include "tst_keyboard.moc"
