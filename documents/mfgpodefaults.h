#pragma once
// What the customer-order screen proposes: the rate and discount of an item, the
// currency and tax of a customer's new order, the currency's rate of the day, and
// the order value computed from the lines.
#include "core/platform/decimal.h"
#include "documents/orderdraw.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

class PoDefaults {
public:
    // The rates come from the orders of the kind given (customer or work orders).
    explicit PoDefaults(QSqlDatabase db, OrderKind kind = OrderKind::Customer) : m_db(std::move(db)), m_kind(kind) {}

    struct Rate {
        Money rate;
        Decimal discount;
    };
    // The rate and discount proposed for an item: the customer's last ordered rate
    // and discount (its most recent order by id that has the item), then the
    // customer's assigned rate when not 0, then any customer's last ordered rate and
    // discount, then the item master's rate. custId 0: no customer chosen.
    Rate defaultRate(int itemId, int custId);
    // The rate and discount of the item's latest order line in any order (the
    // highest order id; its first line of the item); none when no order has it.
    std::optional<Rate> latestLineRate(int itemId);

    struct CustomerDefaults {
        int currId = 0;      // the currency of the customer's latest order, else rupees
        QString tinText;     // what the VAT box shows ("" when empty)
        QString cstText;     // what the CST box shows
    };
    // The currency of the customer's latest order by id ("RUPEES" without one) and
    // the taxes of the order with the latest date: its VAT percent when not 0, else
    // its CST percent; "0" in the CST box for a customer without orders.
    CustomerDefaults customerDefaults(int custId);

    // The latest rate entered for a currency (rupees per unit); none for a currency
    // without rates.
    std::optional<Decimal> latestRate(int currId);
    // The home currency's id (named "RUPEES" in any letter case); 0 when none.
    int rupeesId();
    static bool isRupees(const QString& currName);

    struct Item {
        int id = 0;
        QString name;
        QString unit;
    };
    // The item master's row of an item code (trimmed, letter case ignored).
    std::optional<Item> itemByCode(const QString& code);

private:
    QSqlDatabase m_db;
    OrderKind m_kind = OrderKind::Customer;
};

// One line as the order value reads it.
struct PoValueLine {
    Quantity qty;
    Money rate;
    Decimal discount;
};

// The order value: the sum of Qty x Rate less the discount, plus the VAT percent of
// it, or the CST percent when the VAT percent is 0. None when the value is beyond
// the range of the decimal type.
std::optional<Money> poValue(const QList<PoValueLine>& lines, Decimal tinPerc, Decimal cstPerc);
// The value as the value box shows it: two decimals ("0.00", "5.50", "1125.00").
QString poValueText(Money value);

} // namespace velto
