#pragma once
// The party's balance panel beside a voucher: its caption and a two-column grid
// of what is open for the party (opening balance, advances, bills and their total),
// worked out afresh from the ledger and the bill tables each time it is filled
// (accounts/settlement.h, partyBalances). The voucher screens place it; payments
// and receipts shorten it while the pick list above it is open.
#include "accounts/voucher.h"

#include <QWidget>

class QLabel;

namespace velto {

class FlexGrid;

class BalancePanel : public QWidget {
    Q_OBJECT
public:
    explicit BalancePanel(QWidget* parent = nullptr);

    QLabel* lblBal = nullptr;
    FlexGrid* msfBal = nullptr;

    // The caption for a screen, side and head; empty for the staff heads of payments,
    // which keep the caption they had.
    static QString caption(accounts::Kind kind, bool isExpense, int head);

    // Reset_Balance_Panel: no rows, the caption for the head.
    void Reset_Balance_Panel(accounts::Kind kind, bool isExpense, int head);
    // Show_Party_Balances: reset, then the party's rows, aligned and shaded. False
    // (and *error) when a read failed: the rows read before it stay empty.
    bool Show_Party_Balances(const QSqlDatabase& db, accounts::Kind kind, bool isExpense, int head, const QString& party,
                             QString* error = nullptr);
    // Get_Panel_Balance: the amount on the row of that name (trimmed, case ignored) as
    // plain decimal text; "0" when the name is empty or no row has it.
    QString Get_Panel_Balance(const QString& rowName) const;
    // Size_Balance_Panel: the short height while a pick list is open above it.
    void Size_Balance_Panel(bool shortened);
    bool isShort() const { return m_short; }

signals:
    // The grid took the focus (msfBal_GotFocus).
    void gridFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Colour_Balance_Panel();
    bool m_short = false;
};

} // namespace velto
