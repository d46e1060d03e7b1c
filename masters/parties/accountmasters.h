#pragma once
// The account masters as declarations: expense and income heads, bank accounts,
// currencies and cost centres — their tables, built-in rows, the tables that must
// not use a row before it may be deleted (in order), and their words.
#include "core/platform/mastertable.h"

namespace velto {

class clsProd;

namespace accountmasters {

// Expense heads 1 to 4 and income heads 1 and 2 are the heads the cash-flow screens
// post to by themselves: they are neither listed nor changed.
MasterDecl expenseDecl();
MasterDecl incomeDecl();
MasterDecl bankDecl();
MasterDecl currencyDecl();
MasterDecl costCentreDecl();

// The expense table's last row (built-in rows counted) is never deleted: the
// refusal, or empty when the head may go. Fails closed.
QString lastExpenseRefusal(clsProd& p);

} // namespace accountmasters
} // namespace velto
