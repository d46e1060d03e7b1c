#pragma once
// The widget side of clsProd: filling combo boxes and lists from queries, finding
// entries by their data, the grid checks and block sum, rich-text printing and help.
// The data side (clsProd) has no widgets; screens call these with their clsProd.
#include "core/platform/clsprod.h"
#include "core/platform/decimal.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QComboBox;
class QDate;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPrinter;
class QTextEdit;
class QWidget;

namespace velto {

class FlexGrid;

// Text = second column, item data = first column (as a 32-bit integer).
void load_combo(clsProd& prod, QComboBox* box, const QString& sql, const QVariantList& params = {});
void load_list(clsProd& prod, QListWidget* list, const QString& sql, const QVariantList& params = {});
// Text = first column, no item data.
void load_combo1(clsProd& prod, QComboBox* box, const QString& sql, const QVariantList& params = {});
void load_list1(clsProd& prod, QListWidget* list, const QString& sql, const QVariantList& params = {});
// Appends rows already read (text, and with `withData` the item data) in one insert.
void add_list_rows(QListWidget* list, const QList<clsProd::ListRow>& rows, bool withData = true);

// A long pick list (every item of the master) read when it is first needed rather
// than when its screen opens: the list is emptied now and `fill` runs the first time
// the list is shown, a grid cell that offers it opens, or ensure_list is called.
// Filling or clearing the list by other means in between drops the pending fill.
void defer_list(QListWidget* list, std::function<void()> fill);
void ensure_list(QListWidget* list);

// A box that lists a whole master (a thousand customers, ten thousand items) filled
// by load_combo's query the first time the user reaches it (focuses, clicks, scrolls or
// types into it) or ensure_combo is called, rather than when its screen opens. Until
// then it holds only the entries code set by their data (Get_ListIndex_From_ItemData
// reads that one entry through the same query), so showing a stored document reads no
// whole master; the entry that is current stays current once the box is filled.
// Filling the box by other means in between drops the pending fill.
void defer_combo(clsProd& prod, QComboBox* box, const QString& sql, const QVariantList& params = {});
void ensure_combo(QComboBox* box);

// A box that lists a whole master (a thousand parties, ten thousand items) takes its
// width from its minimum width and the layout: measuring every entry when its screen
// first shows costs more than reading them.
void widthFromLayout(QComboBox* box);

// Fills an editable box anew with entries and keeps what the user had typed in it,
// with no entry chosen: a list read again must not replace the typed text.
void refill_keeping_text(QComboBox* box, const QStringList& entries);

// On a box whose fill is pending: the entry with that data, read alone and added.
int Get_ListIndex_From_ItemData(const QComboBox* box, int id);
int Get_ListIndex_From_ItemData(const QListWidget* list, int id);
int Get_cmbRlist_ListIndex(const QComboBox* box, int id);
int Get_cmbRlist_ListIndex(const QListWidget* list, int id);
// Fills a box whose fill is pending first.
int Get_ItemData_From_String(const QComboBox* box, const QString& text);
int Get_ItemData_From_String(const QListWidget* list, const QString& text);
bool isvalid_CostCenter(QComboBox* box);
// Item data of an entry (the first column of load_combo); 0 when none.
int itemData(const QComboBox* box, int index);
int itemData(const QListWidget* list, int index);

// Shows a stored text in a box whole: the box's typing limit never cuts it (a cut
// number would be saved back as another number). The limit the box was given
// still holds for shorter texts.
void setBoxText(QLineEdit* box, const QString& text);
// A box never squeezed below the width that shows that many figures whole.
void keepFiguresInView(QLineEdit* box, int figures);
// What a box that shows a figure holds at the longest a document holds it: an
// amount (a total, a balance, a charge, a rate) of 123456789.00, a quantity of
// 123456.789.
enum class Figure { Amount, Quantity };
// The box never narrower than that figure (as many digits as its typing limit
// takes, where that is shorter), so a clerk reads the whole of it, not its tail.
// The box carries the kind in its "veltoFigure" property ("amount", "quantity"),
// by which the layout tests find every such box. Cut by the working area's edge, the
// box shows its figure whole or not at all (showFigureWholeOrNone). The mouse takes
// the figure whole (WholeFigureClick), whatever keys the box takes.
void keepFigureWhole(QLineEdit* box, Figure figure);
// A list never squeezed below the width that shows its widest entry beside a
// vertical scroll bar, so it never needs a horizontal one: call after filling it.
void keepEntriesInView(QListWidget* list);

// A number box's text read whole before a save: false, after telling the user
// under `title` and focusing the box, when it is not a number (a whole one with
// `whole`) or is too large kept to `places` decimals. A blank box reads as 0.
bool typedNumberOk(QWidget* box, const QString& text, const QString& label, const QString& title,
                   bool whole = false, int places = Decimal::Places);

// A date box that may hold no date (an order's date before an order is picked):
// blank while it shows its minimum date. A click or a typed key in a blank box
// starts it at today, so the calendar never opens centuries away; typing starts on
// the day. Tab passes a blank box as any other (core/ui/dateboxes.cpp).
void makeDateBlankable(QDateTimeEdit* box);
// Shows the date, or blank for an invalid one.
void setDateOrBlank(QDateTimeEdit* box, const QDate& date);
// The box's date; an invalid QDate while it is blank.
QDate dateOrNull(const QDateTimeEdit* box);

QString get_total_for_user_req(const FlexGrid* grid, int row1, int row2, int col1, int col2);
bool msf_check_valid_itm(const FlexGrid* grid, int column, const QString& label);
bool msf_RowQty_OK_if_red(FlexGrid* grid, int qtyColumn, int limitColumn);
bool msf_RowQty_OK_with_StockPO(const FlexGrid* grid, int qtyColumn, int limitColumn);
void PSprinting(QWidget* parent, QTextEdit* box);
// What PSprinting prints once the dialog is answered: the box's text (or only its
// selection) in Courier New 11 on the printer given.
void printTextBox(QPrinter& printer, const QTextEdit* box, bool selectionOnly = false);
void show_help(const QString& page);

} // namespace velto
