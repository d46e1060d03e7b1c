#pragma once
// The unit converter's tables: twenty quantities, each with its units in the
// order the lists show them. A unit's factor is how many of it make one of the
// quantity's first unit. The factors are stored decimals of six to ten digits,
// some of them as the converter has always given them rather than the exact
// standard value, so the figures users have long read do not change.
// Temperature has no factors: it converts by its own relations.
#include <QList>
#include <QString>
#include <QStringList>

namespace velto::utilities {

struct ConversionUnit {
    QString name;
    double factor = 0;
};

struct ConversionQuantity {
    QString caption;  // "Distance": the quantity in use is known by it
    QString option;   // the option button that chooses it
    QList<ConversionUnit> units;
};

class UnitConverter {
public:
    static QString temperatureCaption() { return QStringLiteral("Temperature"); }

    // Every quantity, in the order of the option buttons.
    static const QList<ConversionQuantity>& quantities();
    // The quantity of that caption; nullptr for another text ("CUSTOM").
    static const ConversionQuantity* quantity(const QString& caption);
    static QStringList unitNames(const QString& caption);

    // `input` typed in unit `from` of the quantity, as text in unit `to` (rows of
    // the unit lists). Empty when there is no such quantity or unit. The input is
    // read as its leading number; "Celcius" to "Celcius" gives the text itself.
    static QString convert(const QString& caption, int from, int to, const QString& input);
    // The same for a number.
    static double convertValue(const QString& caption, int from, int to, double x);
};

} // namespace velto::utilities
