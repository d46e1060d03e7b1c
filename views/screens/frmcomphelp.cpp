/*
 * Shows the open balances of one party's documents in a read-only grid inside a modal dialog.
 * showModal creates the dialog, lets load take the connection and fill the grid, and runs it only
 * when load returns true. Closing passes through done, which gives the connection back.
 */
#include "views/screens/frmcomphelp.h"

#include "core/ui/flexgrid.h"
#include "views/componentbalances.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

frmCompHelp::frmCompHelp(const QString& callerTable, int partyId, QWidget* parent)
    : QDialog(parent), m_callerTable(callerTable), m_partyId(partyId)
{
    setObjectName(QStringLiteral("frmCompHelp"));
    setWindowTitle(QStringLiteral("Master - Component"));
    fraComp = new QGroupBox(QStringLiteral("Master - Component"), this);
    fraComp->setObjectName(QStringLiteral("fraComp"));
    msflex = new FlexGrid(fraComp);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setFixedRows(1);
    msflex->setFixedCols(0);
    auto* fl = new QVBoxLayout(fraComp);
    fl->addWidget(msflex);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addWidget(fraComp, 1);
    root->addLayout(buttons);
    resize(640, 380);
    // reject ends in the virtual done, as Esc does, so both ways of closing release the
    // connection.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmCompHelp::load()
{
    // Override cursors stack up, so each way out of this method must restore the cursor once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!m_prod.Get_Connection()) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    const views::ComponentBalances b = views::componentBalances(m_prod.dbconnection, m_callerTable, m_partyId);
    msflex->setFormatString(b.heading);
    // Columns count from 0, so this is the fourth.
    msflex->setColFigure(3, FlexGrid::Figure::StoredQuantity);  // the balance
    msflex->clearData();
    // A failed read is reported, yet load goes on and returns true, so the dialog still opens.
    if (!b.ok())
        m_prod.reportFailure(QStringLiteral("frmCompHelp: ") + b.error);
    for (const QStringList& row : b.rows)
        msflex->addRow(row);
    QApplication::restoreOverrideCursor();
    return true;
}

void frmCompHelp::done(int result)
{
    m_prod.Leave_Connection();
    QDialog::done(result);
}

// The offsets are the twips divided by 15 and rounded: 2950 gives 197, 2800 gives 187.
void frmCompHelp::showModal(const QString& callerTable, int partyId, QWidget* caller)
{
    frmCompHelp dlg(callerTable, partyId, caller);
    if (!dlg.load())
        return;
    // 2950 and 2800 twips from the main window's corner.
    if (caller)
        placeAt(&dlg, caller->window(), QPoint(197, 187));
    dlg.exec();
}

} // namespace velto
