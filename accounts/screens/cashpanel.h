#pragma once
// The cash and bank position grid (msfCash) that the voucher screens and the bank
// screen show in their frame "Cash && Bank Balance Details": one row per bank with
// its balance and credit limit, and last the cash row.
#include <QSqlDatabase>
#include <QString>

namespace velto {

class FlexGrid;

// Setup_Cash_Grid: the heading row alone, three columns.
void Setup_Cash_Grid(FlexGrid* grid);
// Refresh_Cash_Bank_Panel: set up and filled afresh. False (and *error) when the
// position could not be read; the grid then holds the heading alone.
bool Refresh_Cash_Bank_Panel(FlexGrid* grid, const QSqlDatabase& db, QString* error = nullptr);

} // namespace velto
