#include "accounts/screens/cashpanel.h"

#include "accounts/cashbankposition.h"
#include "core/ui/flexgrid.h"

#include <QTableWidget>

namespace velto {

void Setup_Cash_Grid(FlexGrid* grid)
{
    grid->setFixedRows(1);
    // The position is read, not typed: Tab passes it by; a click still reaches it.
    grid->table()->setFocusPolicy(Qt::ClickFocus);
    grid->table()->setTabKeyNavigation(false);
    grid->setFormatString(QStringLiteral("Bank Name    |Balance       |Credit Limit      "));
    grid->setCols(3);
    // Room for a bank's name and account number beside the two amounts.
    grid->setColWidth(0, 150);
    grid->setColWidth(1, 105);
    grid->setColWidth(2, 90);
    // A bank's balance with its side ("2500.50 Dr"), and the cash balance under the
    // credit limits ("300.00 Cr.").
    grid->setColFigures({1, 2}, FlexGrid::Figure::Balance);
    grid->keepColumnsInView();  // the amounts stand at the right edge
    grid->setEditable(false);
    grid->setClickAppendsFirstRow(false);
    grid->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    grid->clearData();
}

bool Refresh_Cash_Bank_Panel(FlexGrid* grid, const QSqlDatabase& db, QString* error)
{
    Setup_Cash_Grid(grid);
    const std::optional<accounts::CashBankPosition> p = accounts::cashBankPosition(db, error);
    if (!p)
        return false;
    for (const accounts::BankPosition& b : p->banks)
        grid->addRow({b.name, accounts::sideText(b.balance, false), b.creditLimit.toString(2)});
    // The cash row: its caption merged over the first two columns on light grey.
    const QString caption = QStringLiteral("Cash Balance");
    const int row = grid->addRow({caption, caption, accounts::sideText(p->cash, true)});
    grid->setRowMergeable(row, true);
    for (int c : {0, 1})
        grid->setCellBackColor(row, c, QColor(0xE0, 0xE0, 0xE0));
    grid->refreshMerges();
    return true;
}

} // namespace velto
