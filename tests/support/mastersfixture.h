#pragma once
// The shared fixture of the masters: a year database (Fixture) holding a few rows of
// every master of parties, employees and accounts, with known keys and names, for
// the screens and documents that pick them. Later subsystems add their masters here.
//
// The clock is pinned to 15/06/2026 (Fixture).
#include "testsupport.h"

#include "core/ui/masterscreen.h"

#include <QListWidget>
#include <QTest>
#include <QVariantMap>
#include <memory>

namespace velto::test {

namespace masters {
// Customers. Acme has consignees 1 and 2 and an opening balance of 5000 not yet
// touched; Bharat one consignee and 5000 of which 3000 are still pending; Deccan is
// inactive.
struct Customers {
    static constexpr int Acme = 1, Bharat = 2, Deccan = 3;
};
inline const QString AcmeName = QStringLiteral("Acme Engineering");
inline const QString BharatName = QStringLiteral("Bharat Forge & Co");
inline const QString DeccanName = QStringLiteral("Deccan Castings");

// Sub-contractors.
struct Suppliers {
    static constexpr int Precision = 1, HeatTreat = 2;
};
inline const QString PrecisionName = QStringLiteral("Precision Platers");
inline const QString HeatTreatName = QStringLiteral("Heat Treaters");

// Vendors. Steel Traders has consignee 1; the second vendor carries a customer's name.
struct Vendors {
    static constexpr int Steel = 1, AcmeVendor = 2;
};
inline const QString SteelName = QStringLiteral("Steel Traders");

// Employees: two current, one who left on 31/05/2026.
struct Staff {
    static constexpr int Ravi = 1, Suresh = 2, Meena = 3;
};
inline const QString RaviName = QStringLiteral("Ravi Kumar");
inline const QString SureshName = QStringLiteral("Suresh Babu");
inline const QString MeenaName = QStringLiteral("Meena Iyer");

// Heads beside the built-in ones (expense 1-4, income 1-2).
struct Expenses {
    static constexpr int Rent = 5, Power = 6;
};
struct Incomes {
    static constexpr int Scrap = 3;
};

struct Banks {
    static constexpr int StateBank = 1, Canara = 2;
};

// Currency 1 (Rupees) is built in. Rates: dollar 83.10 on 10/06 (Id 1) and 83.25 on
// 14/06 (Id 2), euro 90.40 on 14/06 (Id 3).
struct Currencies {
    static constexpr int Rupees = 1, Dollar = 2, Euro = 3;
};

// Cost centres: General is open, Project Alpha closed.
struct CostCentres {
    static constexpr int General = 1, Alpha = 2;
};
} // namespace masters

class MastersFixture : public Fixture {
public:
    explicit MastersFixture(int minYear = 2026);

    // Inserts one row (column -> value); fails the test on error.
    void insert(const QString& table, const QVariantMap& values);
    // One cash-flow ledger line naming a party or an employee; returns its Id.
    int addLedgerLine(bool isExpense, int head, const QString& partyName, int bankId = 0);

    // The screen shown and loaded after the user is given `rightsValue` on its menu
    // column (12: every right); the test fails when it did not open.
    template <class Screen>
    std::unique_ptr<Screen> openScreen(const QString& rightsColumn, int rightsValue = 12)
    {
        exec(QStringLiteral("UPDATE UserRights SET %1 = ? WHERE UserId = 1").arg(rightsColumn), {rightsValue});
        auto w = std::make_unique<Screen>();
        w->show();
        if (!w->load())
            QTest::qFail("the screen did not open", __FILE__, __LINE__);
        return w;
    }
};

// Shows the record of this key through the name list, as a double-click does; the
// test fails with `failure` when the list does not hold it.
inline void showListed(MasterScreen& w, int key, const char* failure)
{
    for (int i = 0; i < w.lstNames->count(); ++i)
        if (w.lstNames->item(i)->data(Qt::UserRole).toInt() == key)
            return w.lstNames_DblClick(i);
    QTest::qFail(failure, __FILE__, __LINE__);
}

} // namespace velto::test
