#pragma once
// OrderScreen: what the order screens share (customer orders, work orders and
// purchase orders). One order at a time with its lines on a grid edited through
// the floating box with the item and unit pick lists: Sl.No, code, name, unit,
// quantity, rate, discount, due date (and whatever columns a screen adds after
// them). Browsing in id order with wrapping buttons, New, Save, Modify and Delete
// by rights under the screen lock, the order value (and its rupee value where the
// screen keeps a currency), the open and scheduled kinds that exclude each other,
// the draws mark (deliveries or receipts) that locks the header and the saved
// lines' columns left of Qty, F5 item master, F10 cancel or revert, F11 order
// history and F12 order-number change.
//
// A screen builds its header and lays out the shared controls, and overrides the
// hooks: showing a stored order, the checks and the write of the domain, the
// draws read, deleting, and the search by number. The questions come before a
// write and the messages after it, never while its transaction is open.
#include "core/platform/browselist.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "documents/mfgpo.h"

#include <QSet>
#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;
namespace print {
class Workbook;
}

struct OrderScreenConfig {
    QString formName;      // "frmMfgPO"
    QString rightsColumn;  // "mnuMfgPOIn"
    QString helpPage;      // "TransMFgPO.htm"
    QString caption;       // the frame caption
    OrderKind kind = OrderKind::Customer;
    QString topic;         // "MFG", "LAB", "PURCH": F11 and F12 hand it over
    QString orderWord;     // "Purchase Order", "Work Order": the cancel questions and the delete refusal
    // Left empty, these two follow from the kind: orders placed draw "receipts" (goods
    // received against them), orders taken "deliveries" (goods sent).
    QString drawsWord;     // "deliveries", "receipts": a read failure of the draws
    QString staleText;     // the order was drawn elsewhere since it was shown
    QString savedText = QStringLiteral("Record Saved .");
    QString deletedText = QStringLiteral("Record Deleted Successfully.");
};

class OrderScreen : public ScreenBase, public handover::ItemListOwner, public handover::OrderNumberChangeCaller {
    Q_OBJECT
public:
    // The grid's columns every order screen has, in this order.
    enum Column { ColSlNo = 0, ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc, ColDue };

    OrderScreen(const OrderScreenConfig& config, QWidget* parent = nullptr);
    ~OrderScreen() override;

    // ---- the shared controls (member and object names as the system names them) ----
    QLineEdit* txtId = nullptr;
    QLineEdit* txtPOno = nullptr;
    QDateEdit* dtpPODate = nullptr;
    QDateEdit* dtpValidFrom = nullptr;
    QDateEdit* dtpValidTo = nullptr;
    QCheckBox* chkIsOpenPO = nullptr;
    QCheckBox* chkIsSchPO = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QPlainTextEdit* txtRem = nullptr;
    QLineEdit* txtVal = nullptr;
    // The currency and its rupee value; null on a screen without a currency.
    QComboBox* cmbCurrName = nullptr;
    QLabel* lblTodayVal = nullptr;
    QLabel* lblRupees = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemCode = nullptr;
    QListWidget* lstMeasure = nullptr;
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
    QLabel* imgCancel = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    // The grid's floating edit box.
    QLineEdit* txtEdit() const;

    // ---- state --------------------------------------------------------------------------
    bool newOrderMode() const { return m_newOrder; }
    bool shownPoCancelled() const { return m_cancelled; }
    // The id of the order on screen (0 when none).
    int shownId() const;

    // ---- hand-over interfaces --------------------------------------------------------------
    void reloadItemListsOnNextActivation() override { m_reloadItems = true; }
    QString orderTopic() const override { return m_config.topic; }
    int orderId() const override { return shownId(); }
    QDate orderDate() const override;
    void setOrderNumberAndDate(const QString& orderNo, const QDate& date) override;
    QString correspondenceKey() const override;
    int correspondenceNameId() const override;

public slots:
    virtual void cmdNew_Click() = 0;
    void cmdSave_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    virtual void cmdPrint_Click() = 0;
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    virtual void lblGO_Click() = 0;
    void txtVal_DblClick();
    // F10: cancels the shown order, or reverts a cancelled one.
    void cancelOrRevert();

protected:
    const OrderScreenConfig& config() const { return m_config; }

    // ---- building ---------------------------------------------------------------------------
    // The party box (cmbCust, cmbVendor): the screen makes it with makeCombo.
    void setPartyBox(QComboBox* box) { m_party = box; }
    QComboBox* partyBox() const { return m_party; }
    // The rejection re-tracking tick, where the screen has one (its refusals focus it).
    void setReTrkRejBox(QCheckBox* box) { m_reTrkRej = box; }
    // Creates the currency box and its two labels.
    void addCurrency(QWidget* parent);
    // The grid: headings (one per column from Sl.No), widths, and the columns
    // after Due Date that are only shown.
    void setupOrderGrid(const QStringList& headings, const QList<int>& widths);
    // Browse buttons, the search box and the command buttons, in one row.
    QHBoxLayout* commandRow(const QString& searchLabel);
    // The function-key reminders with the given links and the optional-fields note.
    QGridLayout* noteRow(const QList<QWidget*>& links);
    // Wires the shared controls; run once the screen's own controls exist.
    void connectOrderHandlers();

    // ---- hooks --------------------------------------------------------------------------------
    // Shows the stored order (fields, lines and m_savedSlNos); false when it could not be read.
    virtual bool showOrder(int poId) = 0;
    virtual void clearOrderScreen() = 0;
    // Reads the lists that a save may have extended (parties, items, units).
    virtual void reloadLists() = 0;
    // The item list of the chosen party (F5 and activation read it again).
    virtual void loadPartyItems() = 0;
    // The checks of Save or Modify on what the screen holds, then the write.
    virtual PoRefusal validateShown(PoWrite mode, bool knownDraws) = 0;
    virtual CustomerOrders::SaveResult saveShown(PoWrite mode, bool knownDraws) = 0;
    // Deliveries or receipts against the order.
    virtual bool readHasDraws(int poId, bool* ok) = 0;
    enum class DeleteOutcome { Deleted, Refused, Gone, Failed };
    virtual DeleteOutcome removeOrder(int poId, QString* why) = 0;
    // The checks before the delete question beyond the draws (a work order named by a DC inwards).
    virtual bool deleteRefusedBeyondDraws(int poId, bool* ok);
    // The order exists (F11 opens its history).
    virtual bool orderExists(int poId);
    virtual Decimal taxPercent(bool cst) const;
    // The rupee rate of the chosen currency; nullopt when none is known.
    virtual std::optional<Decimal> currencyRate();
    // A grid cell is about to open / was typed in.
    virtual void cellOpening(int row, int col);
    virtual void cellTyped(int row, int col) = 0;
    // The buttons are set (the screen adjusts its own controls).
    virtual void afterButtons() {}

    // ---- shared work ------------------------------------------------------------------------------
    void reloadBrowse();
    void moveTo(int index);
    // The first opening: the last order, or New with a message when there is none.
    void openBrowse();
    void showNothingStored();
    void showPo(int poId);
    void setPoButtons();
    void enablePoHeaderFields(bool enabled);
    void lockSavedLines();
    void refreshDraws();
    void hidePoGridEditors();
    void loadCostCentres(bool openOnly);
    void loadMeasures();
    void computeValue();
    void showPoCurrencyValue();
    void showRupeeValue();
    void showStoredCurrencyValue(const Money& value, const Decimal& todayVal);
    void clearSharedFields();
    // Enters New mode: buttons, header unlocked, screen cleared. False for a user
    // without rights to add.
    bool beginNewOrder();
    void showSearchResult(int poId);
    bool saveOrModify(PoWrite mode);
    void showRefusal(const PoRefusal& r);
    void showWriteFailure(const QString& what, const QString& why);
    // The order shown was deleted on another workstation: said so, the browse read again.
    void refuseDeleteGone();
    // The print's first steps: changes on screen are saved first when the user
    // wants (the print waits for the next click); a grid without lines has nothing
    // to print. True when the print may go on.
    bool readyToPrint();
    // Fills a workbook made from the template and shows its preview, with the wait
    // cursor meanwhile; a print error is told and nothing is shown.
    void runPrint(const QString& templateFile, const std::function<void(print::Workbook&)>& fill);
    // Deletes through the kind's records: refused while anything was drawn.
    static DeleteOutcome removeFrom(OrderFamily&& orders, int poId, QString* why);
    // The cost centre as typed: whether it is in the list and its id.
    void costCentreOf(bool* valid, int* id) const;
    // The grid's lines as typed.
    QList<MfgPoEntryLine> entryLines() const;
    // The id of a combo box's entry named as typed; an entry no longer listed is
    // looked up with the statement (one bound name).
    int comboId(QComboBox* box, const QString& lookupSql) const;
    int resolvedCurrId() const;
    QString title() const;

    bool isSavedLine(int row) const;
    bool rowComplete(int row) const;
    bool gridKey(QKeyEvent* e, int row, int col);
    void onGridClicked(int row, int col);

    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Header controls whose focus hides the grid editor.
    void watchHeader(const QList<QWidget*>& controls);

    void browse(BrowseMove move);
    // The orders in key order.
    bool readOrderIds(QList<int>* out, QString* error);
    BrowseList<int> m_browse{[this](QList<int>* out, QString* error) { return readOrderIds(out, error); }};
    bool m_newOrder = false;
    bool m_hasDraws = false;
    bool m_cancelled = false;
    // The shown order could not be read: nothing may be written over what the screen
    // never saw (its buttons stay off until another order is shown or New).
    bool m_unread = false;
    bool m_reloadItems = true;
    bool m_loading = false;  // controls being filled: their change handlers stay quiet
    QSet<int> m_savedSlNos;  // line numbers stored for the shown order

private:
    OrderScreenConfig m_config;
    QComboBox* m_party = nullptr;
    QCheckBox* m_reTrkRej = nullptr;
    QSet<QObject*> m_header;
};

// Control makers the order screens share.
namespace orderui {
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0);
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr);
QDateEdit* dateBox(QWidget* parent, const char* name);
QComboBox* combo(QWidget* parent, const char* name);
QCheckBox* tick(QWidget* parent, const char* name, const QString& caption);
ClickableLabel* link(QWidget* parent, const QString& text, const char* name);
// A stored date into a date box whose latest allowed date is today: an order
// dated later (the clock was set back) keeps its own date.
void setBoundedDate(QDateEdit* d, const QDate& date);
QString dmy(const QDate& d);
// An Enter (or Return) key press.
bool enterPressed(const QEvent* e);
// Enter's move in a header: to the control only when it is enabled; the key is
// taken either way (true).
bool enterInto(QWidget* next);
// The control Enter moves to from the watched one along a screen's walk of its
// header (pairs of from and to); null when the walk does not name it.
QWidget* nextOnEnter(const QObject* watched, std::initializer_list<std::pair<const QObject*, QWidget*>> walk);
} // namespace orderui

} // namespace velto
