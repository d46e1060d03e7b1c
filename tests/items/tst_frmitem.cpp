// The item master driven as a user drives it: the category list and browse, new
// items with their units, the refusals of Save and Modify, the category lock, F6,
// delete with its checks, the links under their privileges, and F5 from a caller;
// inside the main window, boxes clicked at a clerk's pace after a category choice.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "itemsfixture.h"
#include "keyboardmoves.h"
#include "masters/items/itemrules.h"
#include "masters/items/screens/frmitem.h"
#include "masters/items/screens/frmitemassign.h"
#include "masters/items/screens/frmmeasure.h"
#include "screendriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// A screen that picks items, as the document screens do.
class FakeCaller : public QWidget, public handover::ItemListOwner {
public:
    void reloadItemListsOnNextActivation() override { ++reloads; }
    int reloads = 0;
};

void chooseCombo(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchFixedString);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

} // namespace

class TstFrmItem : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    std::unique_ptr<frmItem> open(int rights = 12, int assign = 12, int moreDet = 12)
    {
        f->exec("UPDATE UserRights SET mnuItem = ?, ItemAssign = ?, ItemMoreDet = ? WHERE UserId = 1",
                {rights, assign, moreDet});
        auto w = std::make_unique<frmItem>();
        w->resize(900, 640);
        return test::shownAndLoaded(std::move(w), "the item master did not open");
    }
    void selectCategory(frmItem& w, int code)
    {
        for (int i = 0; i < w.lstCategoryCode->count(); ++i)
            if (w.lstCategoryCode->item(i)->data(Qt::UserRole).toInt() == code
                || w.lstCategoryCode->item(i)->text() == f->scalar("SELECT CategoryName FROM Category WHERE "
                                                                     "CategoryCode = ?",
                                                                     {code})
                                                             .toString()) {
                w.lstCategoryCode->setCurrentRow(i);
                return;
            }
        QFAIL("no such category");
    }
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        if (text.isEmpty())
            box->clear();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
    }
    void cleanup() { f.reset(); }

    void opensOnTheLastItemsCategory()
    {
        auto w = open();
        // Item 9 (the largest id) is an inactive component: its category is chosen and
        // its last item shown, while the name list holds the active items only.
        QCOMPARE(w->selectedCategory(), int(items::Component));
        QCOMPARE(w->txtItemId->text(), QStringLiteral("9"));
        QVERIFY(w->chkHide->isChecked());
        QVERIFY(!w->txtItemName->isEnabled());
        QCOMPARE(w->lstNames->count(), 1);
        QCOMPARE(w->lstNames->item(0)->text(), QStringLiteral("C-SHAFT-01"));
        w->chkShowHidden->setChecked(true);
        QCOMPARE(w->lstNames->item(0)->text(), QStringLiteral("C-OLD-01"));
        // The raw material shows its conversion row; equal units hide it.
        selectCategory(*w, items::RawMaterial);
        QCOMPARE(w->txtItemCode->text(), QStringLiteral("RM-EN8-40"));
        QVERIFY(w->txtEquate->isVisible());
        QCOMPARE(w->lblPurchMeasure->text(), QStringLiteral("1 Ton  ="));
        QCOMPARE(w->txtEquate->text(), QStringLiteral("1000"));
        selectCategory(*w, items::Tools);
        QVERIFY(!w->txtEquate->isVisible());
        QVERIFY(w->lblItemAssign->isVisible());
        QVERIFY(!w->lblMoreDet->isVisible());
        selectCategory(*w, items::Semifinished);
        QVERIFY(w->lblMoreDet->isVisible());
    }

    void emptyCategoryStartsNew()
    {
        f->exec("INSERT INTO Category VALUES (9, 'Consumables', ' ')");
        auto w = open();
        f->messages.clear();
        selectCategory(*w, 9);
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records in this CATEGORY to Display!"));
        QCOMPARE(w->txtItemId->text(), QStringLiteral("10"));
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(!w->chkHide->isChecked());  // New starts an active item
        QVERIFY(w->txtItemCode->isEnabled());
    }

    void newItemIsSaved()
    {
        auto w = open();
        selectCategory(*w, items::Tools);
        w->cmdNew_Click();
        type(w->txtItemCode, " T-TAP-M8 ");
        type(w->txtItemName, "Tap M8");
        w->cmbMeasurement->setCurrentIndex(-1);
        w->cmbPurchMeasure->setCurrentIndex(-1);
        // The ordering unit cannot come first.
        w->cmbPurchMeasure->setCurrentIndex(0);
        w->cmbPurchMeasure_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("You have to select the 'Unit of Measurement (for Stock Purpose)'..."));
        QCOMPARE(w->cmbPurchMeasure->currentIndex(), -1);
        // The stock unit is copied into the ordering unit.
        chooseCombo(w->cmbMeasurement, "Nos");
        QCOMPARE(w->cmbPurchMeasure->currentText(), QStringLiteral("Nos"));
        QVERIFY(!w->txtEquate->isVisible());
        type(w->txtRate, "85.505");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Saved!"));
        QCOMPARE(f->scalar("SELECT ItemCode || '|' || CategoryCode || '|' || MeasureUnit || '|' || PurchaseUnit || '|' || "
                           "UnitConvert || '|' || Rate || '|' || RackNo || '|' || TariffSubHead || '|' || Hide FROM Item "
                           "WHERE ItemId = 10")
                     .toString(),
                 QStringLiteral("T-TAP-M8|4|Nos|Nos|1.0|85.51| | |0"));
        QCOMPARE(w->txtItemId->text(), QStringLiteral("10"));
        QVERIFY(w->cmdModify->isEnabled());
    }

    // The stock unit deleted at another workstation while Save asks: the item is not
    // stored naming it.
    void unitDeletedWhileAsking()
    {
        f->exec("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES ('Pair', 'Pairs')");
        auto w = open();
        selectCategory(*w, items::Tools);
        w->cmdNew_Click();
        type(w->txtItemCode, "T-GLOVE");
        type(w->txtItemName, "Gloves");
        chooseCombo(w->cmbMeasurement, "Pair");
        test::WhileAsking elsewhere(f->messages, [&] { f->exec("DELETE FROM Measurement WHERE MeasureCode = 'Pair'"); });
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(elsewhere.acted());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The unit Pair no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f->count("Item", "ItemCode = 'T-GLOVE'"), 0);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "  " << "x" << "Nos" << "Nos" << "" << "Enter the Item Code/Part No. / Drg. No.....";
        QTest::newRow("no name") << "N-1" << " " << "Nos" << "Nos" << "" << "Enter the Item Name.....";
        QTest::newRow("no stock unit") << "N-1" << "x" << "" << "" << "" << "Enter the Unit of Measurement (for Stock Purpose).....";
        QTest::newRow("conversion 0") << "N-1" << "x" << "Kgs" << "Ton" << "0"
                                      << "Enter the Conversion factor between 'Unit of Measurement (for Stock Purpose)' and "
                                         "'Ordering Unit (for Purchase)'.....";
        QTest::newRow("code taken, other case") << "t-drill-8" << "x" << "Nos" << "Nos" << ""
                                                << "An Entry Already Exists...Try Another!";
    }
    void saveRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, stock);
        QFETCH(QString, purchase);
        QFETCH(QString, conversion);
        QFETCH(QString, message);
        auto w = open();
        selectCategory(*w, items::Tools);
        w->cmdNew_Click();
        type(w->txtItemCode, code);
        type(w->txtItemName, name);
        w->cmbMeasurement->setCurrentIndex(-1);
        w->cmbPurchMeasure->setCurrentIndex(-1);
        if (!stock.isEmpty()) {
            chooseCombo(w->cmbMeasurement, stock);
            chooseCombo(w->cmbPurchMeasure, purchase);
        }
        if (!conversion.isEmpty())
            type(w->txtEquate, conversion);
        if (message.startsWith("An Entry"))
            f->messages.answer(MsgAnswer::Yes);  // the code is tested under the write lock
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count("Item"), 9);
    }

    void categoryLockOnModify()
    {
        f->exec("INSERT INTO CompMaster (ItemId, RMId) VALUES (2, 1)");
        auto w = open();
        selectCategory(*w, items::RawMaterial);
        QCOMPARE(w->txtItemId->text(), QStringLiteral("1"));
        // Choosing another category shows that one's item; the lock is tried by
        // changing the category of item 1 through the list while it is shown.
        {
            QSignalBlocker b(w->lstCategoryCode);
            w->lstCategoryCode->setCurrentRow(w->lstCategoryCode->row(
                w->lstCategoryCode->findItems("Tools", Qt::MatchExactly).first()));
        }
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QVERIFY(f->messages.lastText().startsWith("You should not change the Category... It should be 'Raw Material' Only,\n"));
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 1").toInt(), 1);
    }

    void f6ChangesTheShownItem()
    {
        auto w = open();
        selectCategory(*w, items::Tools);
        QCOMPARE(w->txtItemId->text(), QStringLiteral("4"));
        // Editing the code box does not redirect the change to another item.
        type(w->txtItemCode, "G-VERN-150");
        QTest::keyClick(w->txtItemName, Qt::Key_F6);
        QVERIFY(w->categoryChangeArmed());
        QVERIFY(w->fraCategoryChng->isVisible());
        QVERIFY(!w->lstCategoryCode->isEnabled());
        QCOMPARE(f->messages.lastText(), QStringLiteral("After changing the Category Press F6 Key to Confirm"));
        w->lstCategoryCodeChng->setCurrentRow(
            w->lstCategoryCodeChng->row(w->lstCategoryCodeChng->findItems("FIXTURES", Qt::MatchExactly).first()));
        w->changeCategoryKey();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Category successfully Changed"));
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 4").toInt(), 6);
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 5").toInt(), 5);
        QCOMPARE(w->selectedCategory(), 6);
        QCOMPARE(w->txtItemId->text(), QStringLiteral("6"));  // the last item of the new category
        QVERIFY(!w->fraCategoryChng->isVisible());
        QVERIFY(w->lstCategoryCode->isEnabled());
    }

    // The lock is checked inside the write: a bill saved on another workstation
    // while Modify's question is open refuses the change, and F6 is refused alike.
    void categoryLockHoldsInsideTheWrite()
    {
        auto w = open();
        selectCategory(*w, items::Assembly);
        QCOMPARE(w->txtItemId->text(), QStringLiteral("3"));
        {
            QSignalBlocker b(w->lstCategoryCode);
            w->lstCategoryCode->setCurrentRow(
                w->lstCategoryCode->row(w->lstCategoryCode->findItems("Tools", Qt::MatchExactly).first()));
        }
        const QString lock = QStringLiteral("You should not change the Category... It should be 'Assembly' Only,\n"
                                            "Since 'Bill of Material' screen uses this Item as a 'Assembly'");
        {
            test::WhileAsking race(f->messages,
                                   [&] { f->exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo) VALUES (3, 2, 1, 1)"); });
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!w->cmdModify_Click());
            QVERIFY(race.acted());
            QCOMPARE(race.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), lock);
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 3").toInt(), 3);

        selectCategory(*w, items::Assembly);
        QTest::keyClick(w->txtItemName, Qt::Key_F6);
        QVERIFY(w->categoryChangeArmed());
        w->lstCategoryCodeChng->setCurrentRow(
            w->lstCategoryCodeChng->row(w->lstCategoryCodeChng->findItems("Tools", Qt::MatchExactly).first()));
        const int log = f->count("errlog");
        w->changeCategoryKey();
        QCOMPARE(f->messages.lastText(), lock);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 3").toInt(), 3);
        QCOMPARE(f->count("errlog"), log);  // a refusal, not a failure
    }

    void viewUserChangesNothing()
    {
        auto w = open(1, 1, 1);
        selectCategory(*w, items::Tools);
        QVERIFY(!w->cmdModify->isEnabled() && !w->cmdNew->isEnabled() && !w->cmdDelete->isEnabled());
        // F6
        w->lstCategoryCodeChng->setCurrentRow(0);
        w->changeCategoryKey();
        w->changeCategoryKey();
        QCOMPARE(f->messages.lastText(), QStringLiteral("You should be in Modify mode to change the Category!!!"));
        QVERIFY(!w->categoryChangeArmed());
        // Handlers called directly
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
        QVERIFY(!w->cmdModify_Click());
        QVERIFY(!w->cmdDelete_Click());
        // The assignment link opens the popup, whose save stays off for a view user.
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
        bool ran = false;
        frmItem::modalRunner() = [&](ScreenBase& popup) {
            auto* a = qobject_cast<frmItemAssign*>(&popup);
            QVERIFY(a);
            ran = true;
            QVERIFY(!a->cmdSave->isEnabled());
            a->msflex[1]->addRow({"1", "Acme Forge", "5"});
            a->cmdSave->setEnabled(true);
            QVERIFY(!a->cmdSave_Click());
        };
        w->lblItemAssign_Click();
        QVERIFY(ran);
        // The units popup under the item master's view right.
        ran = false;
        frmItem::modalRunner() = [&](ScreenBase& popup) {
            auto* m = qobject_cast<frmMeasure*>(&popup);
            QVERIFY(m);
            ran = true;
            QVERIFY(!m->cmdNew->isEnabled() && !m->cmdModify->isEnabled() && !m->cmdDelete->isEnabled());
            m->cmdNew->setEnabled(true);
            QVERIFY(!m->cmdNew_Click());
            m->cmdDelete->setEnabled(true);
            QVERIFY(!m->cmdDelete_Click());
        };
        w->cmdMeasureAdd_Click();
        QVERIFY(ran);
        frmItem::modalRunner() = nullptr;
        // F5 from a caller
        FakeCaller caller;
        int opened = 0;
        handover::itemMasterOpener() = [&](handover::ItemListOwner&, QWidget*) { ++opened; };
        QVERIFY(!openItemMasterForF5(f->open(), caller, &caller));
        QCOMPARE(f->messages.lastText(), QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"));
        QCOMPARE(opened + caller.reloads, 0);
        handover::itemMasterOpener() = nullptr;
        QCOMPARE(f->count("Itemsub"), 0);
        QCOMPARE(f->count("Item", "CategoryCode = 4"), 1);
    }

    void linksNeedTheirPrivilege()
    {
        auto w = open(12, 0, 0);
        selectCategory(*w, items::Component);
        w->lblItemAssign_Click();
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("You don't have rights to enter into this Screen!!! Contact your administrator!!!"));
        f->messages.clear();
        int details = 0;
        frmItem::links().moreDetails = [&](int, QWidget*) { ++details; };
        w->lblMoreDet_Click();
        QCOMPARE(details, 0);
        QCOMPARE(f->messages.shown().size(), 1);
        frmItem::links().moreDetails = nullptr;
    }

    void f5OpensTheItemMasterForAnAdder()
    {
        f->exec("UPDATE UserRights SET mnuItem = 3 WHERE UserId = 1");
        FakeCaller caller;
        QWidget* openedFor = nullptr;
        handover::itemMasterOpener() = [&](handover::ItemListOwner& owner, QWidget* w) {
            openedFor = w;
            QCOMPARE(&owner, static_cast<handover::ItemListOwner*>(&caller));
        };
        QVERIFY(openItemMasterForF5(f->open(), caller, &caller));
        QCOMPARE(openedFor, static_cast<QWidget*>(&caller));
        QCOMPARE(caller.reloads, 1);
        QVERIFY(f->messages.shown().isEmpty());
        handover::itemMasterOpener() = nullptr;
    }

    void deleteRefusedThenDone()
    {
        f->exec("INSERT INTO StoreAddSub (ItemId) VALUES (4)");
        f->exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (8, 0, 0, 4)");
        auto w = open();
        selectCategory(*w, items::Tools);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("This record cannot be deleted, Since this item is being used in 'Store Transfer Note' Screen!!!"));
        QCOMPARE(f->count("Item", "ItemId = 4"), 1);
        selectCategory(*w, items::Semifinished);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count("Item", "ItemId = 8") + f->count("Itemsub", "ItemId = 8"), 0);
        // The category is empty now: the screen stands in its New state, with a fresh key proposed.
        QVERIFY(w->txtItemId->text() != QStringLiteral("8"));
        QVERIFY(w->txtItemName->text().isEmpty());
    }

    // A document made on a screen the item's own list does not name (an enquiry line)
    // holds the item too: the click on Delete is answered with the stop icon and the
    // screen, and the item stays shown.
    void deleteRefusedByAnyDocument()
    {
        f->exec("INSERT INTO EnquirySub (EnqId, SlNo, ItemId, UOM) VALUES (1, 1, 4, 'Nos')");
        auto w = open();
        selectCategory(*w, items::Tools);
        QCOMPARE(w->txtItemId->text(), QStringLiteral("4"));
        f->messages.answer(MsgAnswer::Yes);
        test::drive::clickOn(w->cmdDelete);
        const Message refusal = f->messages.shown().last();
        QCOMPARE(refusal.text, QStringLiteral("This record cannot be deleted, Since this item is being used in 'Enquiry' Screen!!!"));
        QCOMPARE(refusal.icon, MsgIcon::Critical);
        QCOMPARE(f->count("Item", "ItemId = 4"), 1);
        QCOMPARE(w->txtItemId->text(), QStringLiteral("4"));
    }

    void assignmentThroughTheLink()
    {
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Old Works', 1)");
        f->exec("INSERT INTO Vendor (VendorCode, VendorName, Inactive) VALUES (1, 'Steel House', 0)");
        auto w = open();
        selectCategory(*w, items::Component);
        w->cmdMoveFirst_Click();
        QCOMPARE(w->txtItemId->text(), QStringLiteral("2"));
        frmItem::modalRunner() = [&](ScreenBase& popup) {
            auto* a = qobject_cast<frmItemAssign*>(&popup);
            QVERIFY(a);
            QCOMPARE(a->txtItemCode->text(), QStringLiteral("C-SHAFT-01"));
            QCOMPARE(a->cmdSave->text(), QStringLiteral("&Save"));
            QCOMPARE(a->lstName->count(), 1);  // active customers only
            a->msflex[1]->addRow({"1", "acme forge ", "12.5"});
            a->msflex[1]->addRow({"2", "Acme Forge", ""});
            QVERIFY(!a->cmdSave_Click());
            QCOMPARE(f->messages.lastText(),
                     QStringLiteral("Duplication of Name is not allowed. SEE ROWS: 1 and  2 in Customer Data"));
            a->msflex[1]->removeRow(2);
            a->chooseClass(3);
            a->msflex[3]->addRow({"1", "Steel House", "7"});
            a->chkIntProd->setChecked(true);
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(a->cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record saved successfully..."));
            QCOMPARE(a->cmdSave->text(), QStringLiteral("&Modify"));
        };
        w->lblItemAssign_Click();
        frmItem::modalRunner() = nullptr;
        QCOMPARE(f->count("Itemsub", "ItemId = 2"), 3);
        QCOMPARE(f->scalar("SELECT Rate FROM Itemsub WHERE ItemId = 2 AND ClassId = 1").toDouble(), 12.5);
        QCOMPARE(f->count("Itemsub", "ItemId = 2 AND ClassId = 4 AND NameId = 0"), 1);
    }

    // The customer list opens on a click in the Customer Name cell with the first
    // customer highlighted; Return picks it and moves on to the rate, where the digits
    // typed next land, and Save stores the row.
    void returnPicksTheHighlightedCustomer()
    {
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Bharat Gears', 0), (2, 'Acme Forge', 0)");
        auto w = open();
        selectCategory(*w, items::Component);
        w->cmdMoveFirst_Click();
        QCOMPARE(w->txtItemId->text(), QStringLiteral("2"));
        bool ran = false;
        frmItem::modalRunner() = [&](ScreenBase& popup) {
            auto* a = qobject_cast<frmItemAssign*>(&popup);
            QVERIFY(a);
            ran = true;
            a->show();
            FlexGrid* g = a->msflex[1];
            QTableWidget* t = g->table();
            // Where the user sees the Customer Name cell of the first line.
            const QPoint cell(t->columnViewportPosition(1) + t->columnWidth(1) / 2, 8);
            test::drive::clickOn(t->viewport(), cell);
            QVERIFY(g->isEditorVisible());
            QCOMPARE(g->Col(), 1);
            QVERIFY(a->lstName->isVisible());
            QCOMPARE(a->lstName->currentItem()->text(), QStringLiteral("Acme Forge"));
            QCOMPARE(QApplication::focusWidget(), g->editor());
            test::drive::pressHere(Qt::Key_Return);
            QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Acme Forge"));
            QCOMPARE(g->Col(), 2);
            QCOMPARE(QApplication::focusWidget(), g->editor());
            QVERIFY(!a->lstName->isVisible());
            test::drive::typeHere("12.5");
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("12.5"));
            f->messages.clear();
            f->messages.answer(MsgAnswer::Yes);
            test::drive::click(a->cmdSave);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record saved successfully..."));
            a->close();
        };
        test::drive::clickOn(w->lblItemAssign);
        frmItem::modalRunner() = nullptr;
        QVERIFY(ran);
        QCOMPARE(f->scalar("SELECT NameId || '|' || Rate FROM Itemsub WHERE ItemId = 2 AND ClassId = 1").toString(),
                 QStringLiteral("2|12.5"));
    }

    void unitsPopup()
    {
        auto w = open();
        frmItem::modalRunner() = [&](ScreenBase& popup) {
            auto* m = qobject_cast<frmMeasure*>(&popup);
            QVERIFY(m);
            QCOMPARE(m->shownCode(), QStringLiteral("Mtr"));  // the last unit
            QVERIFY(m->txtMeasureCode->isEnabled());
            // Punctuation cannot be typed.
            m->cmdNew_Click();
            m->txtMeasureCode->setFocus();
            QTest::keyClicks(m->txtMeasureCode, "Sq.Mtr");
            QCOMPARE(m->txtMeasureCode->text(), QStringLiteral("SqMtr"));
            m->txtMeasureName->setText("Square metres");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(m->cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Added."));
            // Modify acts on the unit shown (the new one).
            m->txtMeasureName->setText("Square metre");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(m->cmdModify_Click());
            QCOMPARE(f->scalar("SELECT MeasureName FROM Measurement WHERE MeasureCode = 'SqMtr'").toString(),
                     QStringLiteral("Square metre"));
            // A code that differs only in case is taken.
            m->cmdNew->setEnabled(true);
            m->cmdNew_Click();
            m->txtMeasureCode->setText("KGS");
            m->txtMeasureName->setText("Kilos");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!m->cmdSave_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
            // A stock unit keeps its code and cannot be deleted; an item's ordering unit
            // cannot be deleted either, while a unit no row names can.
            m->move(0);
            QCOMPARE(m->shownCode(), QStringLiteral("Nos"));
            QVERIFY(!m->txtMeasureCode->isEnabled());
            QVERIFY(!m->cmdDelete_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("This record cannot be deleted, Since this Measurement Unit "
                                                            "is being used in 'Item' Screen!!!"));
            m->move(2);
            m->move(2);
            QCOMPARE(m->shownCode(), QStringLiteral("Ton"));
            QVERIFY(!m->cmdDelete_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("This record cannot be deleted, Since this Measurement Unit "
                                                            "is being used in 'Item' Screen!!!"));
            f->exec("UPDATE Item SET PurchaseUnit = NULL WHERE PurchaseUnit = 'Ton'");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(m->cmdDelete_Click());
        };
        w->cmdMeasureAdd_Click();
        frmItem::modalRunner() = nullptr;
        QCOMPARE(f->count("Measurement", "MeasureCode = 'Ton'"), 0);
        QVERIFY(w->cmbMeasurement->findText("SqMtr") >= 0);  // the unit lists were read again
    }

    // Enter moves on from the boxes the screen places itself as from the others: the
    // category list to the code, the stock unit to the ordering unit, the conversion to
    // the rate, the tariff sub-heading to the cycle time.
    void enterMovesFromTheScreensOwnBoxes()
    {
        using namespace velto::test::drive;
        auto w = open();
        selectCategory(*w, items::RawMaterial);
        QVERIFY(w->txtEquate->isVisible());
        const QList<QPair<QWidget*, QWidget*>> moves{{w->lstCategoryCode, w->txtItemCode},
                                                     {w->cmbMeasurement, w->cmbPurchMeasure},
                                                     {w->txtEquate, w->txtRate},
                                                     {w->cmbTariffSubHead, w->txtCycleTime}};
        for (const auto& [from, to] : moves) {
            QVERIFY(focusOn(from));
            pressHere(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), to);
        }
    }

    // A category clicked in the main window at a small office screen's size, then Item
    // Code and Item Name each clicked where the clerk saw them before the first click
    // and typed into, a quarter of a second between the actions: each click gives its
    // box the keys, whatever the category's choice set going (another item shown, the
    // lists filled again, a new item after the message of an empty category).
    // A clerk looks at the screen, then clicks where he saw the box: the category, Item
    // Code, the code typed, Item Name, the name typed. Each look is taken as he clicks
    // the box before (he types without looking), and each click comes a clerk's moment
    // after it. In a main window narrower than the screen (its size when not maximised)
    // the working area stands scrolled sideways to the focused Item Code, the category
    // list partly behind its left edge: nothing the category's choice sets going may
    // move a box from under the pointer or take the focus the click gave.
    void clickedBoxesTakeTheKeysAfterACategoryChoice_data()
    {
        QTest::addColumn<QSize>("mainSize");
        QTest::addColumn<int>("pause");  // from one click to the next, in ms
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("code");  // the code box's text before the keys
        QTest::addColumn<QString>("name");  // the name box's
        const QSize wide(1024, 700), narrow(682, 495);
        QTest::newRow("units that differ") << wide << 250 << "Raw Material" << "RM-EN8-40" << "EN8 bar 40 dia";
        QTest::newRow("equal units") << wide << 250 << "Tools" << "T-DRILL-8" << "Drill 8 mm";
        QTest::newRow("no item yet") << wide << 250 << "Castings" << "" << "";
        QTest::newRow("narrow, units that differ") << narrow << 450 << "Raw Material" << "RM-EN8-40" << "EN8 bar 40 dia";
        QTest::newRow("narrow, equal units") << narrow << 450 << "Tools" << "T-DRILL-8" << "Drill 8 mm";
        QTest::newRow("narrow, no item yet") << narrow << 450 << "Castings" << "" << "";
    }
    void clickedBoxesTakeTheKeysAfterACategoryChoice()
    {
        QFETCH(QSize, mainSize);
        QFETCH(int, pause);
        QFETCH(QString, category);
        QFETCH(QString, code);
        QFETCH(QString, name);
        f->exec("INSERT INTO Category VALUES (9, 'Castings', ' ')");
        // The screen opens on an active item, its code box taking the focus.
        f->exec("UPDATE Item SET Hide = 0 WHERE ItemId = 9");
        test::grantAllRights(*f);
        registerAllScreens();
        auto main = test::activeMainWindow(mainSize);
        QVERIFY(main);
        auto* w = qobject_cast<frmItem*>(test::openedByCommand(*main, QStringLiteral("mnuItem")));
        QVERIFY(w);
        QListWidget* list = w->lstCategoryCode;
        const QList<QListWidgetItem*> found = list->findItems(category, Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        list->scrollToItem(found.first());
        QApplication::processEvents();
        QWidget* area = main->mdiArea()->viewport();
        // Where the clerk sees a box in the main window: the middle of its part in sight.
        auto seen = [&](QWidget* box, QRect part) {
            const QRect inArea(box->mapTo(area, part.topLeft()), part.size());
            return area->mapTo(main.get(), (inArea & area->rect()).center());
        };
        const QRect entry = list->visualItemRect(found.first());
        if (mainSize.width() < 1024) {
            // The size that shows it: the entry cut by the area's left edge, the boxes whole.
            QVERIFY(list->viewport()->mapTo(area, entry.topLeft()).x() < 0);
            for (QWidget* box : {static_cast<QWidget*>(w->txtItemCode), static_cast<QWidget*>(w->txtItemName)})
                QVERIFY(area->rect().contains(QRect(box->mapTo(area, QPoint(0, 0)), box->size())));
        }
        const QPoint categoryAt = seen(list->viewport(), entry);
        const QPoint codeAt = seen(w->txtItemCode, w->txtItemCode->rect());
        QPoint nameAt = seen(w->txtItemName, w->txtItemName->rect());
        // Each box stands where the clerk saw it when he clicks it.
        const QPoint codeStood = w->txtItemCode->mapTo(main.get(), QPoint(0, 0));
        QPoint nameStood = w->txtItemName->mapTo(main.get(), QPoint(0, 0));
        QWindow* window = main->windowHandle();
        f->messages.clear();
        QTest::mouseClick(window, Qt::LeftButton, {}, categoryAt);
        QTest::qWait(pause);
        QCOMPARE(w->txtItemCode->mapTo(main.get(), QPoint(0, 0)), codeStood);
        QTest::mouseClick(window, Qt::LeftButton, {}, codeAt);
        nameAt = seen(w->txtItemName, w->txtItemName->rect());
        nameStood = w->txtItemName->mapTo(main.get(), QPoint(0, 0));
        QTest::qWait(pause);
        QVERIFY(test::playKeys(QStringLiteral("HX-2045-B")));
        QTest::qWait(pause);
        QCOMPARE(w->txtItemName->mapTo(main.get(), QPoint(0, 0)), nameStood);
        QTest::mouseClick(window, Qt::LeftButton, {}, nameAt);
        QTest::qWait(pause);
        QVERIFY(test::playKeys(QStringLiteral("Hex Bolt")));
        QTest::qWait(pause);
        QCOMPARE(w->txtItemCode->text(), code + QStringLiteral("HX-2045-B"));
        QCOMPARE(w->txtItemName->text(), name + QStringLiteral("Hex Bolt"));
        QStringList told;
        for (const auto& m : f->messages.shown())
            told << m.text;
        QCOMPARE(told, code.isEmpty() ? QStringList{"No Records in this CATEGORY to Display!"} : QStringList());
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }

    void pictureInTheMainWindow()
    {
        QVERIFY(test::screenshotInMainWindow(*f, "mnuItem", "frmItem.png"));
    }
};

QTEST_MAIN(TstFrmItem)
#include "tst_frmitem.moc"
