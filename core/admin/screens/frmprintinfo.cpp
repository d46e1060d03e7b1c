/*
 * Shows the print topics with three figures each in a grid and saves the whole list at once. The
 * constructor sets up the grid, opens the connection and loads the rows; showModal() runs the
 * dialog only when that connection is there. Keys typed in the grid's edit box pass through
 * gridKey() first. Saving goes from gridRows() through PrintInfo::validate and a question to
 * PrintInfo::save.
 */
#include "core/admin/screens/frmprintinfo.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/platform/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {
// Indexed with the numeric value of a refusal's field, so the order here must match the order of
// that enum.
const int fieldColumn[] = {frmPrintInfo::ColTopic, frmPrintInfo::ColCurrRows, frmPrintInfo::ColTotRoHeight,
                           frmPrintInfo::ColIndiviRoHt};
}

frmPrintInfo::frmPrintInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintInfo"));
    setWindowTitle(QStringLiteral("Print Info Details"));
    setModal(true);

    auto* lay = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Print Info Details"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLay = new QVBoxLayout(Frame1);
    msflex = new FlexGrid(Frame1);
    msflex->setObjectName(QStringLiteral("msflex"));
    frameLay->addWidget(msflex);
    lay->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdclose = new QPushButton(QStringLiteral("&Close"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    for (QPushButton* b : {cmdSave, cmdclose}) {
        b->setAutoDefault(false); // Enter belongs to the grid's edit box
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &frmPrintInfo::cmdSave_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmPrintInfo::cmdclose_Click);

    setupGrid();
    resize(510, 472);
    if (!m_prod.Get_Connection())
        return; // the program is ending, or showModal shows nothing
    fillGrid();
}

frmPrintInfo::~frmPrintInfo() { m_prod.Leave_Connection(); }

// The form lives on the stack: the call returns after the dialog has ended, and the destructor
// runs even when nothing was shown.
void frmPrintInfo::showModal(QWidget* parent)
{
    frmPrintInfo form(parent);
    if (form.connected())
        form.exec();
}

QLineEdit* frmPrintInfo::txtEdit() const { return msflex->editor(); }

void frmPrintInfo::setupGrid()
{
    msflex->setCols(5);
    msflex->setFixedCols(0);
    msflex->setNumberColumn(-1);
    msflex->setClickAppendsFirstRow(false);
    msflex->setFormatString(QStringLiteral(" |          PrintTopic          |CurrRows   | TotRoHeight   | IndiviRoHt"));
    msflex->setColHidden(ColHidden, true);
    // The topics are the keys the document prints look up: they are shown, never edited.
    msflex->setColDisplayOnly(ColTopic, true);
    for (int c : {ColCurrRows, ColTotRoHeight, ColIndiviRoHt}) {
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColMaxLength(c, 9);
        msflex->setColFigure(c, QStringLiteral("999999999"));  // the nine characters a cell takes
    }
    msflex->setColEnterMove(ColCurrRows, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColTotRoHeight, FlexGrid::EnterMove::NextColumn);
    // Enter in the last column goes on to the next topic's rows per sheet.
    msflex->setColEnterMove(ColIndiviRoHt, FlexGrid::EnterMove::NextRow);
    // The topics are fixed: the keys never add or remove rows.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    msflex->keyRules().upRemovesOnlyRow = false;
    // The hook's result decides who acts: true means gridKey() has dealt with the key, false
    // leaves it to the grid and its edit box.
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
    msflex->table()->horizontalHeader()->setStretchLastSection(true);
    txtEdit()->setFont(msflex->table()->font());
    msflex->hideEditor();
}

void frmPrintInfo::fillGrid()
{
    msflex->clearData();
    // The empty first string fills the hidden column, so the four stored values fall under their
    // own headings.
    for (const PrintInfo::Row& r : PrintInfo::load(m_prod))
        msflex->addRow({QString(), r.topic, r.currRows, r.totRoHeight, r.indiviRoHt});
}

// Keeps the grid's order, so refusal.row, an index in this list, plus firstDataRow() is the row in
// the grid.
QList<PrintInfo::Row> frmPrintInfo::gridRows() const
{
    QList<PrintInfo::Row> rows;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        rows.append({msflex->TextMatrix(r, ColTopic), msflex->TextMatrix(r, ColCurrRows),
                     msflex->TextMatrix(r, ColTotRoHeight), msflex->TextMatrix(r, ColIndiviRoHt)});
    return rows;
}

// The screen's own moves of Down, Left and Right; Up and Enter keep the grid's.
bool frmPrintInfo::gridKey(QKeyEvent* e, int row, int col)
{
    QLineEdit* box = txtEdit();
    switch (e->key()) {
    case Qt::Key_Down:
        // Only from a filled cell; the last row stays where it is.
        if (box->text().trimmed().isEmpty() || row >= msflex->lastRow())
            return true;
        msflex->openCell(row + 1, col);
        return true;
    case Qt::Key_Left: {
        if (e->modifiers() & Qt::ShiftModifier)
            return false;
        // The key leaves the cell only when the cursor has nowhere to go. With text selected the
        // edit box gets the key, so the first press just drops the selection.
        const bool atStart = box->text().isEmpty() || (!box->hasSelectedText() && box->cursorPosition() == 0);
        if (!atStart)
            return false;
        // From the last column the move goes one cell left; from the other columns it goes to the
        // last column of the row above. On the first row the key is consumed without a move.
        if (col > ColTotRoHeight)
            msflex->openCell(row, col - 1);
        else if (row > msflex->firstDataRow())
            msflex->openCell(row - 1, ColIndiviRoHt);
        return true;
    }
    case Qt::Key_Right: {
        if (e->modifiers() & Qt::ShiftModifier)
            return false;
        const QString t = box->text();
        const bool atEnd = t.isEmpty() || (!box->hasSelectedText() && box->cursorPosition() == t.size());
        if (!atEnd)
            return false;
        // Mirrors Left: past the last column it goes on in ColTotRoHeight of the next row, and in
        // the last cell of the last row nothing moves.
        if (col < ColIndiviRoHt)
            msflex->openCell(row, col + 1);
        else if (row < msflex->lastRow())
            msflex->openCell(row + 1, ColTotRoHeight);
        return true;
    }
    default:
        return false;
    }
}

void frmPrintInfo::cmdSave_Click()
{
    const QString title = session().msgtxt;
    const QList<PrintInfo::Row> rows = gridRows();
    // Every cell is checked before anything is asked or written.
    const PrintInfo::Refusal refusal = PrintInfo::validate(rows);
    if (!refusal.ok()) {
        msgBox(refusal.message, MsgButtons::Ok, MsgIcon::Exclamation, title);
        // The field can be the topic, whose column is display-only, so the cell is opened only if
        // it can be edited.
        const int col = fieldColumn[static_cast<int>(refusal.field)];
        if (msflex->isCellEditable(msflex->firstDataRow() + refusal.row, col))
            msflex->openCell(msflex->firstDataRow() + refusal.row, col);
        return;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Save?"), title))
        return;
    // Reached only after a Yes. What is written is the list that was checked above, not a second
    // reading of the grid.
    msflex->hideEditor();
    if (!PrintInfo::save(m_prod, rows)) {
        // The data-access error has been shown and logged; the old rows are kept.
        msgStop(QStringLiteral("Record Not Saved ."), title);
        return;
    }
    msgInfo(QStringLiteral("Record Saved ."), title);
}

void frmPrintInfo::cmdclose_Click() { close(); }

// Closing the dialog by button, Escape or title bar ends here, so the connection is left as soon
// as the dialog is finished. The destructor leaves it as well, which covers a form that was never
// run; Leave_Connection() must therefore bear a second call.
void frmPrintInfo::done(int result)
{
    m_prod.Leave_Connection();
    QDialog::done(result);
}

} // namespace velto
