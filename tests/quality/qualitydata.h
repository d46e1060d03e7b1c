#pragma once
// The masters the inspection tests pick: two customers (one with a quote in its
// name), three items (BUSH has no name, SHAFT is hidden) and the company's short
// address for the print; and the desk a screen test opens its screen on.
#include "planscreens.h"
#include "testsupport.h"

#include <optional>

namespace velto::test {

namespace quality_data {
inline constexpr int Acme = 1, Bharat = 2;
inline constexpr int Pin = 1, Bush = 2, Shaft = 3;
} // namespace quality_data

inline void addQualityMasters(Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName, vendcode) VALUES (1, 'Acme Engineering', 'V-ACME')");
    f.exec("INSERT INTO Customer (CustId, CustName, vendcode) VALUES (2, 'O''Brien & Sons', 'V-OB')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, Hide) VALUES (1, 'PIN-10', 'Guide pin', 0)");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, Hide) VALUES (2, 'BUSH', ' ', 0)");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, Hide) VALUES (3, 'SHAFT', 'Shaft', 1)");
    const QString addr = QStringLiteral("Velto Works\r\nPlot 4, MIDC\r\nPune 411 019\r\nPh. 020 2711");
    if (f.count("Misc") == 0)
        f.exec("INSERT INTO Misc (PrintShortAddr) VALUES (?)", {addr});
    else
        f.exec("UPDATE Misc SET PrintShortAddr = ?", {addr});
}

// A stored grid of n rows: row i has dimension 10 with -0.1 / 0.1 and the value
// "10.2" (out of tolerance) in its first sample, "10" in its second.
inline QString gridOf(int n)
{
    QStringList rows;
    for (int i = 1; i <= n; ++i) {
        QStringList cells{QString::number(i), QStringLiteral("Dia %1").arg(i), "10", "-0.1", "0.1", "10.2", "10"};
        while (cells.size() < 15)
            cells << QString();
        rows << cells.join('\t');
    }
    return rows.join('\r');
}

// Row 1 typed as the user types it, typeAt(w, row, col, text) being the screen's
// way into a cell: Dia 10 (-0.1 / 0.1) with samples 10.2 (out of tolerance) and 10;
// the editor closed after.
template <class W, class TypeAt>
void typeMeasuredRow(W& w, TypeAt typeAt)
{
    const QStringList cells{"Dia", "10", "-0.1", "0.1", "10.2", "10"};
    for (int c = 0; c < cells.size(); ++c)
        typeAt(w, 1, c + 1, cells[c]);
    w.msflex->hideEditor();
}

// A test's desk: the fixture with the masters and the test's documents (data), the
// screen opened on them when the test has added what it needs.
template <class W>
struct Desk {
    explicit Desk(void (*data)(Fixture&) = nullptr)
    {
        addQualityMasters(f);
        if (data)
            data(f);
    }
    W& open()
    {
        s.emplace(1200, 760);
        return s->w;
    }
    // Opened for a user whose right to the screen (its menu's column) is value.
    W& openWithRights(const char* menu, int value)
    {
        f.exec(QStringLiteral("UPDATE UserRights SET %1 = ?").arg(QLatin1String(menu)), {value});
        return open();
    }
    Fixture f;
    std::optional<PlanScreen<W>> s;
};

} // namespace velto::test
