#pragma once
// The common machine of the master screens, on top of the screen life cycle: one
// table browsed with wrapping first/previous/next/last buttons, a name list with
// search as you type and double-click, New with the next key proposed, one Save
// that adds or rewrites depending on the enabled buttons, Modify and Delete guarded
// by the screen lock, built-in rows and in-use checks.
//
// Save and Delete ask their question first; then one write transaction checks the
// name (and a typed key) is free or that no row uses the record, takes the new key
// and writes; its messages come after it has ended.
//
// A screen declares its table and fields in its constructor and overrides the
// hooks for what it does differently:
//
//   frmExpense::frmExpense(QWidget* parent) : MasterScreen("frmExpense", "mnuExpense", parent)
//   {
//       MasterDecl d;
//       d.table = "Expense"; d.keyColumn = "ExpenseCode"; d.nameColumn = "ExpenseName";
//       d.rowFilter = "ExpenseCode > 4";
//       d.builtInKeys = {1, 2, 3, 4};
//       d.inUse = {{"FundTrans", "ExpIncId", "IsExpense = 1",
//                   "This record cannot be deleted, Since this Expense Head is being used in 'Payments Screen' !!!"}};
//       d.messages.nameEmpty = "Please Enter the Expense Name.....";
//       setDeclaration(d);
//       setCaptions("MASTER - Accounts - Expense Heads", "Expense Details", "List of Available Expense Heads :");
//       txtExpenseCode = addIdBox("txtExpenseCode", "Expense Code");
//       txtExpenseName = addNameBox("txtExpenseName", "Expense Name", 24);
//       txtExpenseDesc = addDescription("ExpenseDesc", "txtExpenseDesc", "* Description", 149, Stored::BlankForEmpty);
//       addOptions("IsDirect", "Expense Type", "optDirect", "Direct", "optIndirect", "InDirect", true);
//       setHelpPage("MasCHExpen.htm");
//   }
//   ... then the main window calls load().
#include "core/platform/browselist.h"
#include "core/platform/decimal.h"
#include "core/platform/mastertable.h"
#include "core/ui/screenbase.h"

#include <QList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace velto {

class Recordset;

// How a field's value is stored.
enum class Stored {
    Trimmed,           // text, trimmed (an empty text stays empty)
    BlankForEmpty,     // text, trimmed; a single blank " " when empty
    TrimmedPlusBlank,  // text, trimmed and followed by one blank
    // Numbers: the whole text is read by parseNumber (a blank box is 0); a text
    // that is not a number, or is too large, refuses the save with a message
    // naming the field (before the question, so nothing is written).
    Integer,           // a whole number
    Number,            // a decimal number, rounded half up to the binding's places
    Bool,              // check box or option pair, 0/1
    DatePair,          // date text "dd/MM/yyyy" and its ISO twin column
    Date,              // a day in a date-time column ("yyyy-MM-dd 00:00:00")
    ComboId,           // the item data (key) of the entry chosen in a QComboBox; 0 when none
};

struct FieldBinding {
    QString column;
    QWidget* control = nullptr;  // QLineEdit, QPlainTextEdit, QCheckBox, QRadioButton, QDateEdit or QComboBox
    Stored stored = Stored::Trimmed;
    QString isoColumn;                      // DatePair: the "...T" column
    QAbstractButton* falseOption = nullptr; // Bool on option buttons: the one for false
    QVariant newValue;                      // what New puts in the control (ComboId: the key chosen)
    QString caption;                        // names the field in a refusal (the row's caption)
    int places = Decimal::Places;           // Number: decimal places written (half up)
    QString listSql;                        // ComboId: (key, text) rows filling the box at load
    QVariantList listParams;
};

class MasterScreen : public ScreenBase {
    Q_OBJECT
public:
    MasterScreen(const QString& formName, const QString& rightsColumn, QWidget* parent = nullptr);
    ~MasterScreen() override;

    // ---- declaration (constructor of the screen) ----------------------------------
    void setDeclaration(const MasterDecl& decl);
    const MasterDecl& declaration() const { return m_decl; }
    void setCaptions(const QString& outerFrame, const QString& detailFrame, const QString& listLabel);
    // "|<<" and ">>|" by default; "<<|" and "|>>" on some screens.
    void setFirstLastCaptions(const QString& first, const QString& last);
    // Where the screen's own rows go (label, control): the current column.
    QFormLayout* detailLayout() const { return m_form; }
    // Fields added from now on go into a new column beside the ones before (screens
    // with many fields).
    void addDetailColumn();
    // A frame of the screen's own across the screen's width, below the details and
    // the list (a grid of sub-rows).
    void addBelow(QWidget* widget);
    // A control of the screen's own under the name list (a list filter).
    void addUnderList(QWidget* widget);

    QLineEdit* addIdBox(const QString& objectName, const QString& caption);
    QLineEdit* addNameBox(const QString& objectName, const QString& caption, int maxLength);
    // Number and Integer boxes take only digits (and one point for Number).
    QLineEdit* addText(const QString& column, const QString& objectName, const QString& caption, int maxLength,
                       Stored stored = Stored::Trimmed);
    // The multi-line description box (Enter rules of the master screens: Enter adds a
    // line; Enter on an empty last line goes to Save, or Modify).
    QPlainTextEdit* addDescription(const QString& column, const QString& objectName, const QString& caption,
                                   int maxLength, Stored stored = Stored::BlankForEmpty);
    // A multi-line box in the middle of the fields (an address): as the description,
    // but Enter on an empty last line moves on to the next field.
    QPlainTextEdit* addMultiLine(const QString& column, const QString& objectName, const QString& caption,
                                 int maxLength, Stored stored = Stored::BlankForEmpty);
    QCheckBox* addCheck(const QString& column, const QString& objectName, const QString& caption, bool newValue);
    // Two option buttons for one Boolean column; returns the one for true.
    QRadioButton* addOptions(const QString& column, const QString& caption, const QString& trueName,
                             const QString& trueCaption, const QString& falseName, const QString& falseCaption,
                             bool newValue);
    QDateEdit* addDate(const QString& column, const QString& isoColumn, const QString& objectName,
                       const QString& caption);
    // Number boxes (Stored::Number) keeping `places` decimals, rounded half up when
    // written: money 2, quantities 3. The key filter takes digits and one point
    // (and a leading minus sign when allowed).
    QLineEdit* addNumber(const QString& column, const QString& objectName, const QString& caption, int maxLength,
                         int places, bool allowMinus = false);
    // Money and quantity boxes show their longest figure whole (keepFigureWhole).
    QLineEdit* addMoney(const QString& column, const QString& objectName, const QString& caption, int maxLength,
                        bool allowMinus = false);
    QLineEdit* addQuantity(const QString& column, const QString& objectName, const QString& caption, int maxLength);
    // A foreign key chosen from a list (nothing can be typed): the box is filled at
    // load from `sql`, whose rows are (key, text) as load_combo takes them; the
    // chosen entry's key is stored, 0 when none is chosen, and a stored key shows
    // its entry (none for 0 or a key not in the list).
    QComboBox* addCombo(const QString& column, const QString& objectName, const QString& caption,
                        const QString& sql, const QVariantList& params = {});
    // Fills the combo boxes of the bindings again (their choices stay where they can).
    void refillCombos();
    // Any other control the screen places itself.
    void bind(const FieldBinding& binding);
    // A key typed into this control disables New and Delete until the buttons are
    // set by the rights again (the name and description boxes do so already).
    void watchTyping(QWidget* control);
    // Enter in this control moves the focus on to Save when it is enabled, else to
    // Modify (the last field of the screen); in the other bound boxes it moves to
    // the next field.
    void setLastField(QWidget* control) { m_lastField = control; }

    // ---- state --------------------------------------------------------------------
    // The number at the start of the id box's text (0 when empty).
    int shownKey() const;
    QLineEdit* idBox() const { return m_idBox; }
    QLineEdit* nameBox() const { return m_nameBox; }
    // The name box when it takes the focus (a master is typed from its name), else
    // the first box in the screen's tab order.
    QWidget* firstBox() const override;
    MasterTable& table() { return *m_table; }

    // ---- commands (each handler checks the rights and its button itself) ------------
    bool cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    // Virtual for the one screen whose Delete is not a delete (employees who leave).
    virtual bool cmdDelete_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void lstNames_DblClick(int row);
    void ApplyRights();
    // Fills lstNames (and lblNos) from the declaration's list; a screen whose list
    // follows a choice of its own (the items of the chosen category) fills its own.
    virtual void FillNameList();
    void SearchNameList();

    // Controls common to every master screen (member and object names).
    QListWidget* lstNames = nullptr;
    QLabel* lblNos = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;

    QString correspondenceKey() const override;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // ---- hooks for what a screen does differently -----------------------------------
    // Shows the screen's own controls from a row (after the bound fields).
    virtual void showExtra(const Recordset& row) {}
    // New: the screen's own controls to their defaults (after the bound fields).
    virtual void clearExtra() {}
    // The screen's own checks of the typed values, before the question; false stops
    // the save (the hook tells the user). No database work here: whatever another
    // workstation could change belongs in writeBefore.
    virtual bool checkFields() { return true; }
    // Values of columns the bindings do not cover.
    virtual void extraValues(ColumnValues& values) {}
    // Work inside the save's transaction just before the row is written, while the
    // row is still as stored: the screen's own checks against the database (another
    // code that must be unique; a refusal's message is shown after the transaction),
    // a rename carried into the ledger by the old name, values decided from the
    // stored row (added to `values`). Anything but Done rolls the save back.
    virtual MasterOutcome writeBefore(clsProd& p, int key, bool adding, ColumnValues& values)
    {
        return MasterOutcome::ok();
    }
    // The question before the write; false ends the save. The default asks the
    // declaration's confirmation; a screen whose names may repeat asks its own.
    virtual bool confirmWrite(bool saveWords, const QString& name);
    // The name list's query (key, name in ascending name); the declaration's rows by default.
    virtual QString nameListSql() const;
    // Further rows written in the save's transaction (sub-rows, renamed names);
    // false rolls the whole save back.
    virtual bool writeRelated(clsProd& p, int key, bool adding) { return true; }
    // The screen's own refusals of a delete, inside the delete's transaction before
    // the in-use checks (its message is shown after the transaction).
    virtual MasterOutcome checkDelete(clsProd& p, int key) { return MasterOutcome::ok(); }
    // Rows deleted in the delete's transaction before the row itself.
    virtual bool deleteRelated(clsProd& p, int key) { return true; }
    // After a delete has been written and told; `empty` when no row is left to show.
    virtual void afterDelete(bool empty) {}
    // Nothing stored in the browse set (at the opening, or at a browse press once
    // every record was deleted elsewhere): the message and New the declaration gives.
    virtual void showNothingStored();
    // After a save or modify refused inside its transaction has been told: the screen
    // puts back on screen what the refusal keeps (nothing was written).
    virtual void afterRefusal(const MasterOutcome& refusal) {}
    // After a save or modify has been written and told (the browse set stands on the
    // row): the screen's own controls, such as fields enabled by the saved state.
    virtual void afterSave(int key, bool adding) {}
    virtual bool isBuiltIn(int key) const { return m_decl.builtInKeys.contains(key); }
    // Whether a key typed in the name box is taken (a built-in row's name is fixed).
    virtual bool nameKeyAllowed(int key) const { return true; }

    // A screen whose browse set follows a choice of its own (the chosen category):
    // replaces the fixed row condition (an SQL condition written by the screen,
    // whose values are numbers the screen formats itself) and reads the browse set
    // again; false when it could not be read.
    bool reopenBrowse(const QString& rowFilter);
    // The shown row: copies a row into the controls, then ApplyRights.
    void ShowRecord(const Recordset& row);
    // New without the button check (also run at opening on an empty table).
    void newRecord();
    // The save routine of Save and Modify: adds when Modify is disabled, else rewrites.
    bool saveRecord();
    bool deleteRecord();
    // A write that did not happen: one errlog row, and the user is told.
    void failWrite(const QString& userText, const QString& reason);
    // After a delete: the name list refilled, the browse set read again and its first
    // row shown; an empty set leaves the screen in New.
    void showAfterDelete();
    // After a Modify or Delete refused because another workstation deleted the row
    // shown (Reason::Gone): the screen as after a Delete.
    void showAfterGone();

private:
    QLabel* addRowLabel(const QString& caption);
    ColumnValues collectValues();
    // The bound number boxes read: false (after telling the user and focusing the
    // box) when one does not.
    bool checkNumbers();
    void clearFields();
    void moveAndShow(int where);
    void browseAndShow(BrowseMove move);
    void tellRefusal(const MasterOutcome& refusal);
    void trimDescriptionOnFocus(QPlainTextEdit* box);
    QPlainTextEdit* makeMultiLine(const QString& column, const QString& objectName, const QString& caption,
                                  int maxLength, Stored stored);
    void focusCommand();

    MasterDecl m_decl;
    std::unique_ptr<MasterTable> m_table;
    QList<FieldBinding> m_fields;
    QLineEdit* m_idBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    int m_proposedKey = 0;  // the key New showed (a key typed over it is the user's own)
    QString m_shownName;    // the shown row's name as stored (a refusal names it)
    QList<QPlainTextEdit*> m_descriptions;
    QList<QPlainTextEdit*> m_multiLines;  // Enter on an empty last line moves on
    QList<QWidget*> m_typingWatched;
    QWidget* m_lastField = nullptr;
    QGroupBox* m_outer = nullptr;
    QGroupBox* m_detail = nullptr;
    QLabel* m_listLabel = nullptr;
    QLabel* m_optionalNote = nullptr;
    QFormLayout* m_form = nullptr;
    QHBoxLayout* m_detailColumns = nullptr;
    QHBoxLayout* m_linkRow = nullptr;
    QVBoxLayout* m_root = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
};

} // namespace velto
