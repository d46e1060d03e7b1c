/*
 * Edits the professional tax slabs, each an amount with a lower and an upper salary, as one table.
 * fillGrid loads the slabs and adds an empty row, and keepEmptyLastRow adds another whenever the
 * last row is opened, so there is always room for a new slab. cmdSave_Click passes all rows as
 * text to the check and then to the save. After a failed read, saving stays barred for the life of
 * the dialog.
 */
#include "hr/screens/frmptdetails.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

frmPTDetails::frmPTDetails(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPTDetails"));
    setWindowTitle(QStringLiteral("Proffessional Tax Details"));
    auto* v = new QVBoxLayout(this);
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(4);
    msflex->setHeaders({QString(), QStringLiteral("PT. Amt"), QStringLiteral("Min. Sal"), QStringLiteral("Max. Sal")});
    msflex->setHeaderBold(true);
    msflex->setColWidth(ColHidden, 0);
    // The three figure columns are set up alike; the loop relies on ColAmount to ColUpper
    // following one another in the enum.
    for (int c = ColAmount; c <= ColUpper; ++c) {
        msflex->setColWidth(c, 100);
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        msflex->setColMaxLength(c, 12);
        msflex->setColFigure(c, FlexGrid::Figure::Amount);
    }
    msflex->editor()->setAlignment(Qt::AlignRight);
    // Rows are added by fillGrid and keepEmptyLastRow, not by a click.
    msflex->setClickAppendsFirstRow(false);
    // The grid always ends with an empty row for a new slab: the keys neither
    // append nor remove rows themselves.
    msflex->keyRules().canAppend = [](int) { return false; };
    // No row is reported as blank, so the grid's own key handling does not treat the spare last
    // row as one to drop.
    msflex->keyRules().isBlankRow = [](int) { return false; };
    msflex->keyRules().upRemovesOnlyRow = false;
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) {
        // Down only from a filled cell.
        return e->key() == Qt::Key_Down && msflex->TextMatrix(row, col).isEmpty();
    });
    // Opening a cell by mouse or by key raises the same signal, so the spare row appears either
    // way.
    connect(msflex, &FlexGrid::cellOpened, this, [this](int row, int) { keepEmptyLastRow(row); });
    v->addWidget(msflex, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    foot->addWidget(cmdSave);
    foot->addWidget(cmdClose);
    v->addLayout(foot);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 320);
    if (m_prod.Get_Connection())
        fillGrid();
}

void frmPTDetails::fillGrid()
{
    msflex->clearData();
    QList<hr::PtSlab> slabs;
    QString error;
    // The flag is set from the result of each read and is checked again by cmdSave_Click.
    m_readFailed = !hr::readPtSlabs(m_prod.dbconnection, &slabs, &error);
    if (m_readFailed) {
        // Save replaces the whole table: never over slabs that were not read.
        m_prod.reportFailure(error);
        cmdSave->setEnabled(false);
        return;
    }
    for (const hr::PtSlab& s : slabs)
        msflex->addRow({QString(), s.amount.toPlainString(), s.lower.toPlainString(), s.upper.toPlainString()});
    // This first spare row is the one keepEmptyLastRow watches; an empty table starts with it
    // alone.
    msflex->addRow({});
}

// With three slabs the fourth data row is empty, and opening a cell there adds a fifth. Opening
// any earlier row adds nothing.
void frmPTDetails::keepEmptyLastRow(int row)
{
    if (row == msflex->lastRow())
        msflex->addRow({});
}

// Hands over every data row as typed, the empty spare rows included, so the check and the save
// both receive blank rows.
QList<hr::PtSlabText> frmPTDetails::gridRows() const
{
    QList<hr::PtSlabText> rows;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        rows << hr::PtSlabText{msflex->TextMatrix(r, ColAmount), msflex->TextMatrix(r, ColLower), msflex->TextMatrix(r, ColUpper)};
    return rows;
}

bool frmPTDetails::cmdSave_Click()
{
    if (m_readFailed || !cmdSave->isEnabled())
        return false;
    // The open editor is closed before the rows are collected.
    msflex->hideEditor();
    const QString title = session().msgtxt;
    const QList<hr::PtSlabText> rows = gridRows();
    int row = 0;
    // The check reports the offending row counted from 1, hence the minus 1 when the cell is
    // opened: row 1 is the first data row.
    const QString refusal = hr::ptSlabRefusal(rows, &row);
    if (!refusal.isEmpty()) {
        msgStop(refusal, title);
        msflex->openCell(msflex->firstDataRow() + row - 1, ColAmount);
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Save?"), title))
        return false;
    // Stores the same rows that were checked, taken before the question was asked. An empty answer
    // means success; otherwise the text goes to er_hnd and to the user, and the grid keeps what
    // was typed.
    const QString why = hr::savePtSlabs(m_prod.dbconnection, rows);
    if (!why.isEmpty()) {
        m_prod.er_hnd(why, Clock::now());
        msgStop(QStringLiteral("The slabs were not stored.\n") + why, title);
        return false;
    }
    msgInfo(QStringLiteral("Record Saved ."), title);
    return true;
}

} // namespace velto
