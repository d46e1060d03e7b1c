#pragma once
// Invoice cases written as words, so that a table row reads like the case it tests:
//   "line=10x100-10 line=250 pf=2 ex=10 vat=12.5 roff"
// Every word is KEY=VALUE, or a bare KEY meaning "yes". A line is QTYxRATE-DISCOUNT,
// QTYxRATE or an amount alone (one unit at that rate).
#include "core/platform/textnumber.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTest>

namespace velto::test {

struct CaseLine {
    Decimal qty;
    Decimal rate;
    Decimal discount;
};

class InvoiceCase {
public:
    explicit InvoiceCase(const QString& text)
    {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& w : words) {
            const int eq = w.indexOf(QLatin1Char('='));
            const QString key = eq < 0 ? w : w.left(eq);
            const QString value = eq < 0 ? QStringLiteral("1") : w.mid(eq + 1);
            if (key == QLatin1String("line"))
                m_lines.append(lineOf(value));
            else
                m_fields.insert(key, value);
        }
    }

    const QList<CaseLine>& lines() const { return m_lines; }
    bool has(const QString& key) const { return m_fields.contains(key); }
    // The number of a key; 0 when the case does not name it.
    Decimal operator[](const QString& key) const { return has(key) ? parseNumber(m_fields.value(key)) : Decimal(); }
    QString text(const QString& key) const { return m_fields.value(key); }
    QStringList keys() const { return m_fields.keys(); }

private:
    static CaseLine lineOf(QString v)
    {
        CaseLine l{Decimal(1), Decimal(), Decimal()};
        const int x = v.indexOf(QLatin1Char('x'));
        if (x < 0) {
            l.rate = parseNumber(v);
            return l;
        }
        l.qty = parseNumber(v.left(x));
        v = v.mid(x + 1);
        const int dash = v.indexOf(QLatin1Char('-'));
        l.rate = parseNumber(dash < 0 ? v : v.left(dash));
        if (dash >= 0)
            l.discount = parseNumber(v.mid(dash + 1));
        return l;
    }

    QList<CaseLine> m_lines;
    QHash<QString, QString> m_fields;
};

// Compares every figure the expected case names with the figure of that name; a
// name the test does not know fails, so a typing slip cannot pass unchecked.
inline bool compareFigures(const InvoiceCase& expected, const QHash<QString, Decimal>& figures)
{
    for (const QString& key : expected.keys()) {
        if (!figures.contains(key)) {
            QTest::qFail(qPrintable(QStringLiteral("no figure named ") + key), __FILE__, __LINE__);
            return false;
        }
        const Decimal got = figures.value(key);
        const Decimal want = expected[key];
        if (!(got == want)) {
            const QString msg = QStringLiteral("%1: got %2, expected %3")
                                    .arg(key, got.isValid() ? got.toPlainString() : got.refusal(),
                                         want.toPlainString());
            QTest::qFail(qPrintable(msg), __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

} // namespace velto::test
