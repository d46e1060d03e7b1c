#pragma once
// The goods received note screen: goods from a vendor entered against one of the
// vendor's live orders (or without one when the vendor has none), booked as a
// provisional lot in the receiving store. The last column shows the order's open
// quantity of each row's item; on a saved GRN it includes what the GRN itself drew
// and is then red and bold. A received quantity never exceeds it. A GRN that a
// store credit note accepted, that is invoiced, drawn from or paid cannot change;
// one whose order was cancelled neither.
#include "core/platform/decimal.h"
#include "documents/screens/dcscreen.h"
#include "core/ui/handover.h"

#include <QDate>
#include <QSet>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace velto {

class frmPurchaseGRN : public DcScreen, public handover::ItemListOwner {
    Q_OBJECT
public:
    enum Col { ColSl = 0, ColCode, ColName, ColDn, ColRecd, ColRej, ColToStock, ColPoBal };

    explicit frmPurchaseGRN(QWidget* parent = nullptr);
    ~frmPurchaseGRN() override;

    QLineEdit* PurchId = nullptr;
    QDateTimeEdit* dtpGRNdate = nullptr;
    QComboBox* cmbVendor = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QComboBox* cmbGRNType = nullptr;
    QLineEdit* txtRem = nullptr;

    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }

    // Picking an order from the list (as a click on an entry does); true when the user
    // was told to pick one instead (the focus is then in the order box).
    bool pickOrder(const QString& poNo);
    // The vendor chosen: taken when its name was typed or picked, or with the GRN shown.
    int vendorCode() const { return m_vendor; }
    // The order taken: picked from the list, named by the order box or its date when
    // the clerk left them, or shown with the GRN; 0 when none. Save hands this one to
    // the save and never looks it up again.
    int orderId() const { return m_order.id; }
    // The order is drawn: an order is taken and it is not an open order.
    bool orderDrawn() const { return m_order.id > 0 && !m_order.open; }

protected:
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    bool refuseModify() override;
    bool refuseDelete() override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void tellRefusal(const DocOutcome& refusal) override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    bool linesEditable() override;
    void linesStoreChanged() override;
    void onButtonsSet() override;
    bool functionKey(int key) override;
    bool event(QEvent* e) override;

private:
    void vendorChosen();
    // The vendor list read again, the name typed kept (after a vendor deleted meanwhile).
    void reloadVendorList();
    void loadOrderList();
    // The vendor's order of that number as the pick takes it: its live one, else the latest.
    int orderOfNumber(const QString& poNo);
    // Takes the order of id po (none when 0 or no longer there) as the one named by
    // poNo, with what the screen keeps of it; without an order, shownDate is its date.
    // (By value: callers pass what the order taken before holds.)
    void takeOrder(int po, QString poNo, QDate shownDate = QDate());
    // The order box or the order date left after the clerk edited it: the order they
    // name is taken as the pick takes it (quietly: the grid asks for one when needed).
    void orderBoxLeft();
    void orderDateLeft();
    // Reads which items the lists offer for the vendor and order on screen. A new GRN
    // of a vendor with live orders offers none until an order is picked; read again
    // where an order was to be chosen (an order picked, Enter in the order box, back
    // from the item master), it tells the user to pick one: true when told.
    enum class ItemListLoad { Quietly, TellMissingOrder };
    bool loadItemList(ItemListLoad how);
    bool vendorHasOrdersNow() const;
    // The GRN's own draw of an item (shown GRN, same order): what its limit adds back.
    Quantity ownDraw(qint64 itemId) const;
    void refreshBalance(int row);
    void onCellChanged(int row, int col);
    bool ValidateGrn();
    bool CheckGrnRows();
    // Another GRN of the vendor with the DC number and date: told, true.
    bool CheckDuplicateGrnDc(bool adding);
    void ShowGrn(const Recordset& row);
    // The GRN's lines, with the order's plain balance (black) while the GRN draws on it.
    void FillGrnGrid(int key);
    // The vendor, DC number, DC date and order number together: off while the shown
    // GRN is paid or its lines are closed to a change; New has them on again.
    void EnableGrnHeader(bool on);
    bool orderCancelled() const;

    bool m_reloadItems = false;
    bool m_filling = false;
    int m_vendor = 0;
    // The order taken, while the order box and date still show it: the save names it
    // as taken, so that one deleted or cancelled meanwhile is refused by the save (with
    // its text) and not stored as a mere number. Its items as they were when it was
    // taken are what the rows are checked against before Save.
    struct TakenOrder {
        int id = 0;
        QString no;  // the number it was taken by ("" none)
        QDate date;
        bool open = false;
        QSet<qint64> items;
    };
    TakenOrder m_order;
};

} // namespace velto
