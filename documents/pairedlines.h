#pragma once
// The checks that every document with paired rows (documents/pairedrows.h) makes
// of its typed grid, in the order the user meets them. Each line has two sides:
// the material that moves now (stored at SlNo n: sent out, issued or received) and
// the goods owed back for it (its balance row). A document names its sides as its
// screen captions them ("OUT", "IN"), says how it reads a quantity cell, and turns
// a fault into its own refusal (the cell, its focus, the message's icon), so its
// screen keeps its own messages and focus.
#include "core/platform/decimal.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace velto::pairedrows {

// A grid line as typed, by its sides.
struct TypedSides {
    QString codeNow, qtyNow;    // the material that moves now
    QString codeBack, qtyBack;  // the goods owed back
    QString remark;
};

// The typed lines by their sides, each side's code and quantity where the document's
// line keeps them.
template <class Line>
QList<TypedSides> sidesOf(const QList<Line>& lines, QString Line::*codeNow, QString Line::*qtyNow, QString Line::*codeBack,
                          QString Line::*qtyBack)
{
    QList<TypedSides> sides;
    for (const Line& l : lines)
        sides.append({l.*codeNow, l.*qtyNow, l.*codeBack, l.*qtyBack, l.remark});
    return sides;
}

// The ItemId of each item code the checks found, by the code as typed (trimmed): a
// save that checks under its write lock writes its rows with them instead of
// looking every item up again.
using ItemIds = QHash<QString, QVariant>;

// The last line (1-based) whose code on one side is filled; 0 for none.
inline int lastFilled(const QList<TypedSides>& lines, bool now)
{
    int last = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (!(now ? lines[i].codeNow : lines[i].codeBack).trimmed().isEmpty())
            last = i + 1;
    return last;
}

template <class Refusal>
struct LineChecks {
    QString nowSide;   // the sides' names in the messages
    QString backSide;
    // Reads a quantity cell (a blank cell is 0); false: not a quantity the document takes.
    std::function<bool(const QString& text, Quantity* q)> quantity;
    // The refusal on one cell: the line (0-based), the side, the code or the quantity cell.
    std::function<Refusal(int line, bool now, bool quantityCell, const QString& text)> cell;
    // A read that failed: nothing may be saved.
    std::function<Refusal(const QString& why)> unreadable;
    // The document's further checks of a side whose item and quantity are good; unset: none.
    std::function<Refusal(int line, bool now, const QString& code, const Quantity& q)> more;
    // An item twice on one side: the two lines (0-based), the side and the message.
    std::function<Refusal(int first, int second, bool now, const QString& text)> duplicate;
    // How two item codes on one side compare.
    Qt::CaseSensitivity codeCase = Qt::CaseSensitive;
    Refusal noLines;    // the grid holds no line
    Refusal firstLine;  // the first line lacks an item or a quantity on either side
    ItemIds* itemIds = nullptr;  // set: takes the ItemId of every item found

    bool zero(const QString& text) const
    {
        Quantity q;
        return quantity(text, &q) && q.isZero();
    }
};

// A line left wholly blank in the middle of the grid.
template <class Refusal>
Refusal emptyLineRefusal(const QList<TypedSides>& lines, const LineChecks<Refusal>& c)
{
    for (int i = 0; i < lines.size(); ++i) {
        const TypedSides& l = lines[i];
        if (l.codeNow.trimmed().isEmpty() && l.codeBack.trimmed().isEmpty() && c.zero(l.qtyNow) && c.zero(l.qtyBack))
            return c.cell(i, true, false, QStringLiteral("Empty rows not allowed !!! (see SlNo. %1 )").arg(i + 1));
    }
    return {};
}

// Each side filled without gaps up to its last item; each item known and its
// quantity above 0 (then the document's own checks of it); no quantity on a side
// without an item. The grid is not empty (the document tells that in its own way).
template <class Refusal>
Refusal sidesRefusal(const QSqlDatabase& db, const QList<TypedSides>& lines, const LineChecks<Refusal>& c)
{
    const int a = lastFilled(lines, true);
    const int b = lastFilled(lines, false);
    auto incomplete = [&](bool now, int i) {
        return c.cell(i, now, false,
                      QStringLiteral("Enter Incomplete 'Item Code/Part No. - %1' for the SlNo.%2").arg(now ? c.nowSide : c.backSide).arg(i + 1));
    };
    for (int i = 0; i < a; ++i)
        if (lines[i].codeNow.trimmed().isEmpty())
            return incomplete(true, i);
    for (int i = 0; i < b; ++i)
        if (lines[i].codeBack.trimmed().isEmpty())
            return incomplete(false, i);
    Sql sql(db, true);  // one statement for every item looked up
    for (bool now : {true, false}) {
        const QString side = now ? c.nowSide : c.backSide;
        for (int i = 0; i < (now ? a : b); ++i) {
            const QString code = (now ? lines[i].codeNow : lines[i].codeBack).trimmed();
            const QVariant itemId = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code});
            if (sql.failed())
                return c.unreadable(sql.error());
            if (itemId.isNull())
                return c.cell(i, now, false, QStringLiteral("Enter valid 'Item Code/Part No. - %1' for the SlNo.%2").arg(side).arg(i + 1));
            if (c.itemIds)
                c.itemIds->insert(code, itemId);
            Quantity q;
            if (!c.quantity(now ? lines[i].qtyNow : lines[i].qtyBack, &q) || q.isZero())
                return c.cell(i, now, true,
                              QStringLiteral("Enter valid 'Item Code/Part No. - %1' Quantity for the SlNo.%2").arg(side).arg(i + 1));
            if (c.more)
                if (Refusal r = c.more(i, now, code, q); !r.ok())
                    return r;
        }
    }
    for (int i = 0; i < lines.size(); ++i) {
        const TypedSides& l = lines[i];
        if (l.codeNow.trimmed().isEmpty() && !c.zero(l.qtyNow))
            return incomplete(true, i);
        if (l.codeBack.trimmed().isEmpty() && !c.zero(l.qtyBack))
            return c.cell(i, false, false,
                          QStringLiteral("Enter valid 'Item Code/Part No. - %1' for the SlNo.%2").arg(c.backSide).arg(i + 1));
    }
    return {};
}

// Each side holds an item once: the first pair of lines i < j with the same code,
// the side that moves now first.
template <class Refusal>
Refusal duplicateRefusal(const QList<TypedSides>& lines, const LineChecks<Refusal>& c)
{
    for (bool now : {true, false}) {
        QStringList codes;
        for (const TypedSides& l : lines)
            codes.append((now ? l.codeNow : l.codeBack).trimmed());
        for (int i = 0; i < codes.size(); ++i) {
            const QString& a = codes[i];
            for (int j = i + 1; !a.isEmpty() && j < codes.size(); ++j)
                if (a.compare(codes[j], c.codeCase) == 0)
                    return c.duplicate(i, j, now,
                                       QStringLiteral("Duplication of  Part No./ Items is not allowed. ( Item - %1 ) SEE ROWS: %2 and  %3")
                                           .arg(now ? c.nowSide : c.backSide)
                                           .arg(i + 1)
                                           .arg(j + 1));
        }
    }
    return {};
}

// The grid's checks in the order the user meets them: no blank line in the middle,
// some line, both sides complete and known, no item twice on a side, and a first
// line that carries both sides.
template <class Refusal>
Refusal gridRefusal(const QSqlDatabase& db, const QList<TypedSides>& lines, const LineChecks<Refusal>& c)
{
    if (Refusal r = emptyLineRefusal(lines, c); !r.ok())
        return r;
    if (lines.isEmpty())
        return c.noLines;
    if (Refusal r = sidesRefusal(db, lines, c); !r.ok())
        return r;
    if (Refusal r = duplicateRefusal(lines, c); !r.ok())
        return r;
    const TypedSides& first = lines.first();
    Quantity now, back;
    if (first.codeNow.trimmed().isEmpty() || first.codeBack.trimmed().isEmpty() || !c.quantity(first.qtyNow, &now) || now.isZero()
        || !c.quantity(first.qtyBack, &back) || back.isZero())
        return c.firstLine;
    return {};
}

} // namespace velto::pairedrows
