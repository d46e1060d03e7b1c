/*
 * Works out the figures of an invoice, such as discounted amounts, invoiced quantities and rupee
 * values, and spells totals in words. Amounts are computed with exact decimals and rounded to two
 * places at the end, and an invalid operand passes through the arithmetic to the result.
 */
#include "core/platform/invoicemath.h"
#include "core/platform/clsprod.h"

namespace velto {

namespace {
const Decimal Hundred(100);
const Decimal Half = Decimal::fromRaw(Decimal::Scale / 2);
} // namespace

Decimal RupeeRound(Decimal x)
{
    const Decimal up = x + Half;
    if (!up.isValid())
        return up;
    // truncated() goes toward zero; below zero a fraction left means one less.
    const Decimal whole = up.truncated();
    // Halves go up, also below zero: -2.5 gives up = -2 and stays -2, while -2.6 gives up = -2.1,
    // truncated to -2 and lowered to -3.
    return up.isNegative() && !(whole == up) ? whole - Decimal(1) : whole;
}

Decimal percentOf(Decimal base, Decimal percent) { return base * percent / Hundred; }

Money discountedAmount(Quantity qty, Money rate, Decimal discountPercent)
{
    const Decimal gross = qty * rate;
    // Only the final amount is rounded: 3 at 33.335 less 10 % is 100.005 - 10.0005 = 90.0045, so
    // 90.00.
    return (gross - percentOf(gross, discountPercent)).money();
}

const QString DiscountRangeText = QStringLiteral("The discount must lie between 0 and 100 %.");

// Validity is tested first because an invalid decimal compares false with everything and would
// pass the upper limit. Both 0 and 100 are accepted.
bool discountInRange(Decimal percent) { return percent.isValid() && !percent.isNegative() && !(percent > Hundred); }

QString chargeBelowZeroText(const QString& label) { return QStringLiteral("%1 cannot be below 0.").arg(label); }

Quantity invoicedQty(Quantity qty, Quantity rejected, Quantity reworked, bool asPerRejections)
{
    return (asPerRejections ? qty - rejected - reworked : qty).rounded(2);
}

RupeeValue rupeeValue(Money total, Decimal rateOfTheDay)
{
    // The rate is rounded before it is used, so the returned rate times the total reproduces the
    // value: 83.456 becomes 83.46, and 100 gives 8346.00.
    const Money rate = rateOfTheDay.money();
    return {rate, (total * rate).money()};
}

QString invoiceAmountWords(Decimal printedTotal)
{
    const Money total = printedTotal.money();
    if (!total.isValid())
        return QString();
    const Decimal rupees = total.truncated();
    // 12.50 leaves 0.50, which becomes 50 paise; abs() keeps them positive for a total below zero.
    const Decimal paise = (total - rupees).abs() * Hundred;
    QString words = clsProd::MoneyToWords(rupees.wholePart());
    if (!paise.isZero())
        words += QStringLiteral(" AND PAISE ") + clsProd::MoneyToWords(paise.wholePart());
    return (words + QStringLiteral(" ONLY")).toUpper();
}

QString currencyAmountWords(const Money& value, const QString& currName, const QString& currSub)
{
    const Money v = value.money();
    const qint64 whole = v.wholePart();
    // The hundredths come from the exact decimal: 0.82 gives 82.
    const qint64 cents = (v - Decimal(whole)).raw() * 100 / Decimal::Scale;
    const bool rupees = currName.trimmed().toUpper() == QLatin1String("RUPEES");
    QString text = currName + QLatin1Char(' ') + (rupees ? clsProd::MoneyToWords(whole) : clsProd::MoneyToWords_Others(whole));
    if (cents != 0)
        text += QStringLiteral(" AND ") + currSub + QLatin1Char(' ') + clsProd::MoneyToWords(cents);
    // A zero or negative value gets no closing ONLY.
    if (v > Decimal())
        text += QStringLiteral(" ONLY");
    return text.toUpper();
}

} // namespace velto
