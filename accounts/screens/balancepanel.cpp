/*
 * Shows balances in a read-only grid of names and amounts under a caption that follows the
 * voucher's kind and head. Filling it resets the panel, reads the rows through partyBalances and
 * then shades them. The grid's cells are the only store of the figures: a later lookup by name
 * reads them back from there.
 */
#include "accounts/screens/balancepanel.h"

#include "accounts/settlement.h"
#include "core/ui/flexgrid.h"

#include <QEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace accounts;

namespace {

// Twips at 15 a pixel: the columns 2050 and 1500, the heights 3805 and 1665.
constexpr int NameWidth = 137;
constexpr int AmountWidth = 100;
// 3805 / 15 is 253.67, taken up to 254; 1665 / 15 is exactly 111.
constexpr int FullHeight = 254;
constexpr int ShortHeight = 111;

} // namespace

BalancePanel::BalancePanel(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    lblBal = new QLabel(QStringLiteral("Balance Details"), this);
    lblBal->setObjectName(QStringLiteral("lblBal"));
    msfBal = new FlexGrid(this);
    msfBal->setObjectName(QStringLiteral("msfBal"));
    msfBal->setFixedRows(0);
    msfBal->setCols(2);
    msfBal->setColWidth(0, NameWidth);
    msfBal->setColWidth(1, AmountWidth);
    msfBal->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    msfBal->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    msfBal->setColFigure(1, FlexGrid::Figure::Amount);
    msfBal->setEditable(false);
    msfBal->setClickAppendsFirstRow(false);
    msfBal->setMinimumHeight(ShortHeight);
    msfBal->setMaximumHeight(FullHeight);
    // Focus lands on the inner table, not on the FlexGrid around it, so the filter has to watch
    // the table.
    msfBal->table()->installEventFilter(this);
    // The balances are read, not typed: Tab passes them by; a click still reaches them.
    msfBal->table()->setFocusPolicy(Qt::ClickFocus);
    msfBal->table()->setTabKeyNavigation(false);
    lblBal->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    l->addWidget(lblBal);
    l->addWidget(msfBal, 1);
    l->addStretch(0);  // room the grid may not take stays below it
}

// An empty result means "leave the label alone", not "blank it"; it is given for expense heads 1
// and 2. Head 4 is the only one whose wording depends on the kind, and a head of 0 or below gets
// the neutral text.
QString BalancePanel::caption(Kind kind, bool isExpense, int head)
{
    if (head <= 0)
        return QStringLiteral("Balance Details");
    if (isExpense) {
        if (head <= 2)
            return {};
        if (head == 3)
            return QStringLiteral("Vendor Balance Details");
        if (head == 4)
            return kind == Kind::Adjustment ? QStringLiteral("Supplier Balance Details")
                                            : QStringLiteral("Sub Contract Balance Details");
        return QStringLiteral("Expense Balance Details");
    }
    return head <= 2 ? QStringLiteral("Customer Balance Details") : QStringLiteral("Income Balance Details");
}

void BalancePanel::Reset_Balance_Panel(Kind kind, bool isExpense, int head)
{
    msfBal->clearData();
    const QString text = caption(kind, isExpense, head);
    // For expense heads 1 and 2 the caption of the previous head therefore stays, while the rows
    // are cleared all the same.
    if (!text.isEmpty())
        lblBal->setText(text);
}

bool BalancePanel::Show_Party_Balances(const QSqlDatabase& db, Kind kind, bool isExpense, int head, const QString& party,
                                       QString* error)
{
    // Resetting before the read means a failed read leaves an empty grid, never the previous
    // party's figures under a new caption.
    Reset_Balance_Panel(kind, isExpense, head);
    const std::optional<QList<BalanceRow>> rows = partyBalances(db, isExpense, head, party, error);
    if (!rows)
        return false;
    // Total rows are fixed to two decimals; the others keep the plain form of their amount.
    for (const BalanceRow& r : *rows)
        msfBal->addRow({r.name, r.total ? r.amount.toString(2) : r.amount.toPlainString()});
    Colour_Balance_Panel();
    return true;
}

// Shades the first two rows darker than the rest: of four rows, 0 and 1 are dark, 2 and 3 light.
// Counting from 0 is right only because the grid is set up without fixed rows.
void BalancePanel::Colour_Balance_Panel()
{
    const int n = msfBal->dataRowCount();
    if (n <= 1)
        return;  // the firm's own heads: one row, not shaded
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 2; ++c)
            msfBal->setCellBackColor(r, c, r < 2 ? QColor(0xC0, 0xC0, 0xC0) : QColor(0xE0, 0xE0, 0xE0));
}

// Matches names trimmed and without regard to case, and the first match wins. A blank or unknown
// name gives "0", which a caller can't tell from a true zero balance.
QString BalancePanel::Get_Panel_Balance(const QString& rowName) const
{
    const QString sought = rowName.trimmed();
    if (sought.isEmpty())
        return QStringLiteral("0");
    for (int r = msfBal->firstDataRow(); r <= msfBal->lastRow(); ++r)
        if (msfBal->TextMatrix(r, 0).trimmed().compare(sought, Qt::CaseInsensitive) == 0)
            return msfBal->decimalAt(r, 1).toPlainString();
    return QStringLiteral("0");
}

// The minimum height stays at ShortHeight, so the shortened grid is held at exactly 111 pixels,
// while the full one may vary from 111 to 254.
void BalancePanel::Size_Balance_Panel(bool shortened)
{
    m_short = shortened;
    // At most the height asked for: a small window may give it less.
    msfBal->setMaximumHeight(shortened ? ShortHeight : FullHeight);
}

bool BalancePanel::eventFilter(QObject* watched, QEvent* e)
{
    // The event is only observed: it still goes on to the base class, so the table takes the focus
    // as usual after the signal.
    if (watched == msfBal->table() && e->type() == QEvent::FocusIn)
        emit gridFocused();
    return QWidget::eventFilter(watched, e);
}

} // namespace velto
