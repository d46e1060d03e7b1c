/*
 * Sets up the lines grid of a job-work invoice, keeps its amounts in step with what is typed, and
 * guards the writes made from it. A typed rate or discount raises cellChanged, which runs the
 * screen's callbacks; these can use showLineAmount to fill the amount column. Before a save,
 * checkEntry goes through the controls and stops at the first refusal, and tellRefusal later maps
 * a refused write back to a box or cell. Grid rows and the screen's own list of rows run in
 * parallel, so a data row's index is its grid row less firstDataRow().
 */
#include "documents/screens/jobinvoicegrid.h"

#include "core/platform/invoicemath.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/screenbase.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace velto::jobinvoice {

FlexGrid* buildGrid(QWidget* parent, const QString& formatString)
{
    auto* grid = new FlexGrid(parent);
    grid->setObjectName(QStringLiteral("msflex"));
    grid->setFormatString(formatString);
    // Hidden from the user, but still a merge column below along with the DC number and the line
    // number.
    grid->setColHidden(ColDcId, true);
    for (int c : {ColDcNo, ColSl, ColPart, ColQty, ColAmount})
        grid->setColDisplayOnly(c, true);
    for (int c : {ColQty, ColRate, ColDisc, ColAmount})
        grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {ColRate, ColDisc}) {
        grid->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        grid->setColMaxLength(c, 10);
    }
    // The challans' quantities as stored; the particulars and DC numbers give up width.
    grid->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);
    grid->setColFigure(ColRate, FlexGrid::Figure::Rate);
    grid->setColFigure(ColDisc, FlexGrid::Figure::Percent);
    grid->setColFigure(ColAmount, FlexGrid::Figure::Amount);
    grid->setGivingCols({ColPart, ColDcNo});
    grid->setColEnterMove(ColRate, FlexGrid::EnterMove::NextColumnIfFilled);
    grid->setMergeCols({ColDcId, ColDcNo, ColSl});
    // This and the key rules below stop the user from adding lines: they come from the chosen
    // notes, and a row typed by hand would have no entry in the screen's list.
    grid->setClickAppendsFirstRow(false);
    FlexGrid::KeyRules rules;
    rules.rightNeedsText = true;
    rules.upRemovesOnlyRow = false;
    rules.canAppend = [](int) { return false; };
    rules.isBlankRow = [](int) { return false; };
    grid->setKeyRules(rules);
    // Returning true takes the key from the grid, false leaves it to the grid's own rules. Only
    // Enter in the discount column is taken.
    grid->setKeyHook([grid](QKeyEvent* e, int row, int col) {
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || col != ColDisc)
            return false;
        // Enter on a discount moves to the next line's rate; the last line keeps the editor.
        if (row < grid->lastRow()) {
            // A skipped discount is written as 0 before the editor moves on.
            if (grid->editor()->text().isEmpty())
                grid->editor()->setText(QStringLiteral("0"));
            grid->openCell(row + 1, ColRate);
        }
        return true;
    });
    // Clicks on the header rows are left out, and so are the two typed columns, which need no
    // redirecting.
    QObject::connect(grid, &FlexGrid::clicked, grid, [grid](int row, int col) {
        if (row >= grid->firstDataRow() && col != ColRate && col != ColDisc)
            grid->openCell(row, ColRate);
    });
    return grid;
}

void onLineTyped(FlexGrid* grid, QObject* context, const std::function<void(int row)>& typed)
{
    QObject::connect(grid, &FlexGrid::cellChanged, context, [typed](int row, int col) {
        // Because of this filter, writing the amount column from within `typed` cannot start the
        // callback again.
        if (col == ColRate || col == ColDisc)
            typed(row);
    });
}

FlexGrid* buildScreenGrid(QWidget* screen, const QString& formatString, const std::function<void(int row)>& lineAmount,
                          const std::function<void(int row)>& unitGuide)
{
    FlexGrid* grid = buildGrid(screen, formatString);
    onLineTyped(grid, screen, [lineAmount, unitGuide](int row) {
        // The amount comes first, so the unit guide runs on a line that is already worked out.
        lineAmount(row);
        unitGuide(row);
    });
    QObject::connect(grid, &FlexGrid::cellOpened, screen, [unitGuide](int row, int) { unitGuide(row); });
    grid->installEventFilter(screen);
    return grid;
}

void showLineAmount(FlexGrid& grid, int row, const Quantity& qty)
{
    const QString rate = grid.TextMatrix(row, ColRate);
    const Money amount = discountedAmount(qty, parseNumber(rate), parseNumber(grid.TextMatrix(row, ColDisc)));
    // An empty rate blanks the amount, while a typed 0 still counts as a rate. For example, a
    // quantity of 10 at a rate of 5 with 10 % discount shows 50 less 5, which is 45.00.
    grid.setTextMatrix(row, ColAmount, rate.isEmpty() || !amount.isValid() ? QString() : amount.toString(2));
}

bool remarkEnter(QPlainTextEdit& remark, FlexGrid& grid)
{
    const QString text = remark.toPlainText();
    // Looks at the text already in the box: Enter is taken only when the remark ends in a line
    // break and there is a line to go to. Otherwise false leaves the key to the box.
    if (!grid.hasDataRows() || !text.endsWith(QLatin1Char('\n')))
        return false;
    remark.setPlainText(QString(text).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    grid.setFocus();
    // Goes back to the grid's current line, or to the first data row when the current row is still
    // a header.
    grid.openCell(grid.Row() >= grid.firstDataRow() ? grid.Row() : grid.firstDataRow(), ColRate);
    return true;
}

void remarkOneLine(QPlainTextEdit& remark)
{
    // Line breaks are removed without a space in their place. setPlainText replaces the whole
    // document, which also clears the undo history.
    remark.setPlainText(remark.toPlainText().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
}

bool checkEntry(const EntryControls& c)
{
    // Always returns false, so that a check can show its message, set the focus and leave in one
    // statement. A disabled control is not given the focus.
    auto refuse = [&c](const QString& text, QWidget* focus) {
        msgBox(text, MsgButtons::Ok, MsgIcon::Critical, c.title);
        if (focus && focus->isEnabled())
            focus->setFocus();
        return false;
    };
    if (!c.partyChosen)
        return refuse(c.noPartyText, c.party);
    if (c.number->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter the Invoice Number ....."), c.number);
    if (!c.modify && c.notes->selectedItems().isEmpty())
        return refuse(QStringLiteral("Select atleast a DC..... "), c.notes);
    // Before the total: a charge below 0, or a discount above 100 %, may be what
    // brings it to 0.
    if (!checkFigures(c.title, c.charge, c.chargeBox, *c.grid))
        return false;
    FlexGrid& grid = *c.grid;
    // Zero is refused as well as a negative value.
    if (!(parseNumber(c.total->text()) > Decimal()))
        return refuse(QStringLiteral("Enter a Valid  Invoice Value ....."), c.total);
    if (!grid.hasDataRows())
        return refuse(QStringLiteral("Select a DcNo to have the invoice particulars....."), c.notes);
    // Stops at the first line without a rate above 0 and opens that cell, so several bad lines are
    // reported one save at a time.
    for (int r = grid.firstDataRow(); r < grid.Rows(); ++r)
        if (!(parseNumber(grid.TextMatrix(r, ColRate)) > Decimal())) {
            msgBox(QStringLiteral("Enter the Valid Rate ....."), MsgButtons::Ok, MsgIcon::Critical, c.title);
            grid.openCell(r, ColRate);
            return false;
        }
    return true;
}

bool checkFigures(const QString& title, const std::optional<DocOutcome>& charge, QWidget* chargeBox, FlexGrid& grid)
{
    // The caller has already looked for a negative charge and passes the finding in; it is told
    // before any discount is checked.
    if (charge) {
        msgBox(charge->text, MsgButtons::Ok, MsgIcon::Critical, title);
        if (chargeBox && chargeBox->isEnabled())
            chargeBox->setFocus();
        return false;
    }
    for (int r = grid.firstDataRow(); r < grid.Rows(); ++r)
        if (!discountInRange(parseNumber(grid.TextMatrix(r, ColDisc)))) {
            msgBox(DiscountRangeText, MsgButtons::Ok, MsgIcon::Critical, title);
            grid.openCell(r, ColDisc);
            return false;
        }
    return true;
}

// When the lock holds and also sets an error, the error is logged and the user sees the same
// message as for money received.
bool cashFlowRefuses(ScreenBase& screen, const BillRows& rows, const QList<int>& ids, const QString& message,
                     const QString& title)
{
    QString error;
    if (!CashFlowLock(screen.prod().dbconnection, rows, ids, &error))
        return false;
    if (!error.isEmpty())
        screen.errorTail(error);
    msgBox(message, MsgButtons::Ok, MsgIcon::Critical, title);
    return true;
}

void tellRefusal(ScreenBase& screen, const DocOutcome& o, const QString& notDone, const QString& title,
                 QWidget& numberBox, FlexGrid& grid, const std::function<QWidget*(const QString& field)>& chargeBox)
{
    if (o.refusedToUser()) {
        msgBox(o.text, MsgButtons::Ok, MsgIcon::Critical, title);
        // Stays null when no lookup was given, when the outcome names no field, or when the lookup
        // finds no box for it; the line is tried next.
        QWidget* charge = chargeBox && !o.field.isEmpty() ? chargeBox(o.field) : nullptr;
        if (o.field == QLatin1String("number"))
            numberBox.setFocus();
        else if (charge)
            charge->setFocus();
        else if (o.line >= 0)
            grid.openCell(grid.firstDataRow() + o.line, o.field == QLatin1String("discount") ? ColDisc : ColRate);
        return;
    }
    // A failure rather than a refusal: its text goes only to the log, and the user is told
    // notDone.
    screen.errorTail(o.text);
    msgStop(notDone, title);
}

} // namespace velto::jobinvoice
