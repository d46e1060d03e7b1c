#pragma once
// The common machine of the document screens, on top of the screen life cycle: a
// header (id, number, date, store, party or recipient, cost centre, remarks), a
// line grid of items (ItemLineEditor), browsing with wrapping first/previous/next/
// last buttons, search by number, and New, Save, Modify, Delete and Print under the
// rights and the screen lock.
//
// Save and Modify run the screen's checks of what was typed (validateDocument,
// numberTaken) and ask their question; then one transaction writes the header,
// undoes the document's old postings (Modify), writes the lines and posts them
// (saveDocument of core/platform/docsave.h, with the DocumentWrite the screen
// makes from its controls). Whatever another workstation could have changed is
// checked again inside it. Refusals and failures are told after the transaction
// has ended; a failure is logged and rolls everything back.
//
// Limits of the lines: on a saved document, a line's limit adds back the
// document's own saved quantity of the item when the store is the one it was saved
// with (rememberSavedLines), so an unchanged document can always be saved again
// and a quantity may be raised up to what the store holds plus what the document
// took.
//
// A screen declares its table, builds its header with the add* functions, its grid
// with setLines, and overrides the hooks:
//
//   frmStockIssue::frmStockIssue(QWidget* parent) : DocumentScreen("frmStockIssue", "mnuStkIssueBill", parent)
//   {
//       DocDecl d;
//       d.table = "MatlIssNote"; d.keyColumn = "Id";
//       d.messages.notFound = " NO DC exists with this No.";
//       setDeclaration(d);
//       setCaptions("INVENTORY - Material Issue Note", "Search  Issue  No.");
//       txtID = addIdBox("txtID", "DcId");
//       txtIssueNo = addNumberBox("txtIssueNo", "Issue No.", NumberKeys::Any);
//       dtpIssueDate = addDateBox("dtpIssueDate", "Date", true);
//       cmbStore = addStoreBox("cmbStore", "Issue From Store", StoreKind::CanIssue, true, true);
//       ...
//       ItemLineColumns c;            // Sl.No 0, code 1, name 2, quantity 3
//       c.remarks = 4;
//       c.limit = 5;                  // the stock the line may draw
//       setLines(" Sl.No | Item Code ... | Stk.Qty ", c);
//       lines().setStockSource([this](qint64 item) { return storeStock(prod().dbconnection, item, linesStoreId()); });
//   }
//   // hooks: onNewDocument (number proposal), showDocument (fields, then the lines with
//   // rememberSavedLines), validateDocument, numberTaken, refuseModify/refuseDelete,
//   // makeWrite (the domain's DocumentWrite from the controls), printDocument,
//   // findDocument, linesEditable.
//   ... then the main window calls load().
//
// A screen whose grid is no list of items (a measurement sheet) calls no setLines:
// it drives msflex itself and overrides clearOwnGrid, hideOwnGridEditor and
// enterOwnGrid, which the base calls where it would clear, close or enter the lines.
#include "core/platform/browselist.h"
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/ui/itemguide.h"
#include "core/ui/itemlines.h"
#include "core/ui/screenbase.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;
class Recordset;

struct DocMessages {
    QString noRecords = QStringLiteral("No records to Display");
    QString saveQuestion = QStringLiteral("Are You Sure To Save?");
    QString modifyQuestion = QStringLiteral("Are You Sure To Modify?");
    QString deleteQuestion = QStringLiteral("Are You Sure To Delete");
    QString saved = QStringLiteral("Record Saved");
    QString modified = QStringLiteral("Record Modified.");
    QString deleted = QStringLiteral("Record Deleted Successfully.");
    QString notFound;  // search by number found nothing
    QString detailsNotFound = QStringLiteral("Details Not found..");
    QString notSaved = QStringLiteral("The record was not saved.");
    QString notModified = QStringLiteral("The record was not modified.");
    QString notDeleted = QStringLiteral("The record was not deleted.");
};

struct DocDecl {
    QString table;       // the header table; the browse set is its rows in key order
    QString keyColumn;
    bool printable = true;  // false: the Printer button is not shown
    bool correspondence = false;  // the records take correspondence files (the label is shown)
    // A fixed condition on the browse set, for documents written on another
    // document's row ("SCNPurchId <> 0"); empty: every row of the table.
    QString browseWhere;
    // Deleting the last document says there is none left and starts a new one.
    bool newWhenEmptied = false;
    // An empty table at opening starts a new document without telling it.
    bool quietWhenEmptyAtLoad = false;
    // After Modify the browse set shows the document it stands on (after a search,
    // that is not the one found and modified), not the one modified.
    bool modifyShowsBrowsePosition = false;
    // Save leaves the number and the date disabled until New. A screen whose saved
    // document is shown as browsing shows it (its own rules enable or lock its boxes)
    // turns this off.
    bool saveLocksNumberAndDate = true;
    DocMessages messages;
};

enum class StoreKind { CanIssue, CanAdd, Any };  // the stores a box lists
enum class NumberKeys { Any, Digits };

class DocumentScreen : public ScreenBase {
    Q_OBJECT
public:
    DocumentScreen(const QString& formName, const QString& rightsColumn, QWidget* parent = nullptr);
    ~DocumentScreen() override;

    // ---- declaration (constructor of the screen) ----------------------------------
    void setDeclaration(const DocDecl& decl);
    const DocDecl& declaration() const { return m_decl; }
    // The question of Modify, for screens that word it by what the document holds.
    // The outer frame's caption (also the window title) and the search label's.
    void setCaptions(const QString& frame, const QString& searchCaption);
    // The header fields inside a titled frame of their own.
    QGroupBox* frameHeader(const QString& caption);
    // The search label and box inside a titled frame, where they stood; a screen adds
    // what its search also reads (an item box) to the frame's row.
    QGroupBox* frameSearch(const QString& caption);

    // Header controls, laid out in two columns in the order added (column 0 or 1).
    QLineEdit* addIdBox(const QString& objectName, const QString& caption, int column = 1);
    // The document number; NumberKeys::Digits takes digits and Backspace only.
    QLineEdit* addNumberBox(const QString& objectName, const QString& caption, NumberKeys keys, int column = 0);
    // The document date; its latest allowed value is the current moment (set at
    // opening, on New and whenever it gets the focus).
    QDateTimeEdit* addDateBox(const QString& objectName, const QString& caption, bool withTime, int column = 1);
    // Stores that may issue or receive. linesStore: the store the lines' limits read
    // and issues draw from; changing it empties the grid. defaultFromMap: New puts the
    // screen's store of StoreMAP into it.
    QComboBox* addStoreBox(const QString& objectName, const QString& caption, StoreKind kind, bool linesStore,
                           bool defaultFromMap, int column = 0);
    // Cost centres by name: the open ones on New, all of them while a document is shown.
    QComboBox* addCostCentreBox(const QString& objectName, const QString& caption, int column = 1);
    // Free text with earlier entries as choices (filled by the sql's first column).
    QComboBox* addChoiceBox(const QString& objectName, const QString& caption, const QString& sql, int column = 0);
    QLineEdit* addTextBox(const QString& objectName, const QString& caption, int maxLength, int column = 0);
    // Multi-line remarks: Enter at the end of a text ending in a line break enters the grid.
    QPlainTextEdit* addRemarksBox(const QString& objectName, const QString& caption, int column = 0);
    // A field of the screen's own kind (a party box, a second date, a check box),
    // laid out and moved through by Enter like the others.
    void addField(const QString& caption, QWidget* field, int column = 0);
    // A hint line under the grid ("Press F9 Key to ...").
    QLabel* addHint(const QString& objectName, const QString& text);

    // The line grid: its format string (headings and widths) and its columns. The
    // quantity and limit columns are sized for a quantity in two decimals (a screen
    // showing one as stored tells the grid so), and the line's text (item codes, name,
    // remarks) gives up width for them and for the columns to lie in the grid's view;
    // a wider view widens the name, or the remarks of a line without one. A screen
    // with more text columns names them all again (FlexGrid::setGivingCols).
    void setLines(const QString& formatString, const ItemLineColumns& columns);
    // Column widths in pixels, from column 0 (the format string's are its text's).
    void setLineWidths(const QList<int>& widths);
    ItemLineEditor& lines() { return *m_lines; }

    // ---- state ---------------------------------------------------------------------
    bool isNewState() const { return m_new; }
    // The key of the document shown (0 when none).
    int shownKey() const;
    // The id of the store chosen in the lines' store box (0 when none).
    qint64 linesStoreId() const;
    qint64 storeIdOf(const QComboBox* box) const;
    qint64 costCentreIdOf(const QComboBox* box) const;
    void selectStore(QComboBox* box, qint64 storeId);
    void selectCostCentre(QComboBox* box, qint64 id);
    // On showing a saved document: its store and its quantity per item.
    void rememberSavedLines(qint64 storeId, const QHash<qint64, Decimal>& quantities);
    // The document's own saved quantity of an item that a limit adds back: for a
    // saved document (not New) whose store is still the one it was saved with.
    Decimal ownQuantity(qint64 itemId) const;
    void setNumberAndDateEnabled(bool on);

    // ---- commands (each handler checks the rights and its button itself) ------------
    bool cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    // Search by the number in txtGO.
    void lblGO_Click();
    // The buttons by the rights value; screens add their own freezes after it.
    virtual void SetButtonsByRights();

    // Controls common to every document screen (member and object names).
    QLineEdit* idBox = nullptr;
    QLineEdit* numberBox = nullptr;
    QDateTimeEdit* dateBox = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstItemName = nullptr;  // the codes (as the screens have always named it)
    QListWidget* lstItemCode = nullptr;  // the names
    ItemGuide* lblUnitGuide = nullptr;  // the open line's item and unit
    QLabel* lblWaiting = nullptr;  // "Waiting for another workstation ..." while a save waits
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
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

    QString correspondenceKey() const override;
    QSize sizeHint() const override { return QSize(1000, 640); }
    // The first header field that takes the focus now, in the order Enter moves through.
    QWidget* firstBox() const override;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // ---- hooks --------------------------------------------------------------------------
    // New, after the base has cleared the header and the grid and proposed the id:
    // the number and the screen's own defaults.
    virtual void onNewDocument() {}
    // Shows a saved document from its header row: the fields, then its lines
    // (loadLines helps); rememberSavedLines for the limits.
    virtual void showDocument(const Recordset& row) = 0;
    // The checks of what was typed, in the screen's order; each failure is told and
    // the focus put on its field. No database writes.
    virtual bool validateDocument() = 0;
    // Before the question: the number is taken (tell it, focus the number).
    virtual bool numberTaken(bool adding) { return false; }
    // Before Modify / Delete: the screen's refusals (lots drawn); told by the screen.
    virtual bool refuseModify() { return false; }
    virtual bool refuseDelete() { return false; }
    // The document's write from the controls (save, modify and delete).
    virtual std::unique_ptr<DocumentWrite> makeWrite() = 0;
    // The save and the delete themselves: saveDocument / deleteDocument of makeWrite().
    // A document whose number is not its table's key (one written on another
    // document's row) takes its number and runs its write here.
    virtual DocOutcome writeDocument(bool adding, int key);
    virtual DocOutcome removeDocument(int key);
    // A refusal from inside the transaction: told (stop icon) and the focus put on
    // the field or line it names.
    virtual void tellRefusal(const DocOutcome& refusal);
    // The print of the shown document (after the base's "save first?" question).
    virtual void printDocument() {}
    // The key of the document a search text finds, 0 for none; -1 when the search
    // failed and the screen has told it.
    virtual int findDocument(const QString& text) { return 0; }
    // Whether the lines of the shown document may be edited now: asked at every opening
    // of a line's cell from outside the editor (a click, a key on the grid, Enter into it).
    virtual bool linesEditable() { return true; }
    // The grid was emptied because the lines' store changed.
    virtual void linesStoreChanged() {}
    // After the buttons were set by the rights: the screen's own limits (a
    // cancelled document cannot be modified ...).
    virtual void onButtonsSet() {}
    // After a save, modify or delete has been committed and the screen shows the
    // result, before the success message: what the screen tells or locks then.
    enum class Written { Saved, Modified, Deleted };
    virtual void afterWrite(Written what) { Q_UNUSED(what); }
    // A screen's own grid (no setLines): emptied with the document, its editor
    // closed when a header field or a command takes over, entered by Enter from the
    // last header field.
    virtual void clearOwnGrid() {}
    virtual void hideOwnGridEditor() {}
    virtual void enterOwnGrid() {}
    // The messages may depend on the document shown (a question with a caution).
    DocMessages& messages() { return m_decl.messages; }

    // ---- a header field's own Enter and arrival --------------------------------------
    // Enter in a header field moves on to the next one. A field whose Enter means more
    // (an order box's Enter picks the order the typed text begins) gets its action
    // here: it runs in place of the move, wherever the key reaches the field, and says
    // where the focus goes then: on to the next field, or left where the action put it
    // (a notice that sends the user back to the box, a jump past the fields between).
    enum class AfterEnter { Next, Stay };
    void onFieldEnter(QWidget* field, std::function<AfterEnter()> action);
    // For such an action: the focus to a field further on, past those between, when
    // that field takes it; otherwise on to the next field.
    AfterEnter moveTo(QWidget* field);
    // What a header field does when the user moves into it (by Tab, Enter or a click),
    // not when the focus only comes back to it from a message box or its own list.
    void onFieldEntered(QWidget* field, std::function<void()> action);

    // Shows the document of a key (browse position unchanged); false when none.
    bool showKey(int key);
    // The header's form layout and the row under the grid (for a screen's extras).
    QGridLayout* headerLayout() const { return m_header; }
    QHBoxLayout* extraRow() const { return m_extraRow; }
    QString title() const;
    // Clears every header field and the grid (the number and id too).
    void clearDocument();
    // After a change of the shown document failed: when another workstation deleted it
    // meanwhile, tells so as Modify and Delete do and shows the list as it now stands
    // (true); false when it is still there, or could not be read (a real failure).
    bool refusedAsDeletedElsewhere(int key);
    // Loads the cost centres: open ones only, or all.
    void loadCostCentres(bool openOnly);

private:
    void addHeaderRow(const QString& caption, QWidget* field, int column);
    void gridClear();
    void gridHide();
    void moveAndShow(int where);
    void browseAndShow(BrowseMove move);
    void showNothingStored();
    void showCurrent();
    bool saveNow(bool adding);
    void newDocument();
    void resetDateMaximum();
    void enterNext(QWidget* from);
    void showListAfterDeletionElsewhere(const DocOutcome& o);

    DocDecl m_decl;
    bool m_new = false;
    bool m_proposalOnArrival = false;  // opened on a new document: the number selected as it arrives
    QGroupBox* m_frame = nullptr;
    QGridLayout* m_header = nullptr;
    int m_headerRows[2] = {0, 0};
    QLabel* m_optional = nullptr;
    QHBoxLayout* m_extraRow = nullptr;
    QHBoxLayout* m_hintRow = nullptr;
    QHBoxLayout* m_linkRow = nullptr;
    QHBoxLayout* m_commandRow = nullptr;
    std::unique_ptr<ItemLineEditor> m_lines;
    QComboBox* m_linesStore = nullptr;
    QComboBox* m_mapStore = nullptr;
    QList<QComboBox*> m_costCentres;
    QList<QComboBox*> m_stores;
    QList<QComboBox*> m_choices;
    QList<QString> m_choiceSql;
    QList<QWidget*> m_fields;  // every header field, in the order Enter moves through
    QHash<QWidget*, std::function<AfterEnter()>> m_enterActions;
    QHash<QWidget*, std::function<void()>> m_entryActions;
    qint64 m_savedStoreId = 0;
    QHash<qint64, Decimal> m_savedQty;
};

} // namespace velto
