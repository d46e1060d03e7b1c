#pragma once
// The arithmetic every invoice shares (sales, supplier's and labour invoices): the
// whole-rupee rounding, percentages, a line's discounted value, the quantity billed
// net of rejections, the value in rupees and the amount in words; and the rule that
// keeps every charge and tax rate at 0 or above.
//
// All of it is exact Decimal arithmetic: intermediate results keep the type's six
// places and nothing is rounded except where a function says so. An invalid operand
// (or an overflow on the way) gives an invalid result, checked once by the caller.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/textnumber.h"

#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

namespace velto {

// Whole rupees, a fraction of one half or more going up, for negative values too:
// 2.5 -> 3, 2.49 -> 2, -10.5 -> -10, -10.6 -> -11 (the largest whole number not above
// x + 0.5). Unlike Decimal::wholeRupees, whose halves move away from zero.
Decimal RupeeRound(Decimal x);

// base x percent / 100, unrounded.
Decimal percentOf(Decimal base, Decimal percent);

// quantity x rate less the discount percent of it, rounded to paise: the amount of
// an invoice line as its grid shows it, and the goods value of a supplier's line.
Money discountedAmount(Quantity qty, Money rate, Decimal discountPercent);

// A line's discount lies from 0 to 100 percent: above, the line would bill less than
// nothing and take its excess off the other lines' total; below, more than its rate.
// An invalid figure is out of range. Every invoice's save refuses a line outside it
// with DiscountRangeText.
bool discountInRange(Decimal percent);
extern const QString DiscountRangeText;

// A charge or tax rate of an invoice (P & F, other charges, a duty, VAT, ...): the
// field that names it in a refusal (its member's name), the label of its box, the
// member of Doc that holds it (a figure or a box's text) and where its screen shows
// it: the object name of its box, or for a line's charge the heading of its column
// in the lines grid. Each invoice kind lists its charges once; its save refuses from
// the list, and its screen reads the boxes and finds the box of a refusal through it,
// so a charge added to the list is read, refused and focused alike.
template <class Doc, class Value = Decimal>
struct InvoiceChargeField {
    const char* field;
    const char* label;
    Value Doc::*value;
    const char* box = nullptr;  // none: the screen keeps a lookup of its own
};

// A charge's figure read whole with its sign: a text as parseNumber reads it, so
// "-20" is -20, never 20 or 0.
inline Decimal chargeFigure(const Decimal& figure) { return figure; }
inline Decimal chargeFigure(const QString& text) { return parseNumber(text); }

// The name of the box (or column heading) of `field` in `fields`; empty for a field
// the list does not hold.
template <class Doc, class Value>
QString chargeBoxName(const QList<InvoiceChargeField<Doc, Value>>& fields, const QString& field)
{
    for (const InvoiceChargeField<Doc, Value>& c : fields)
        if (field == QLatin1String(c.field))
            return QLatin1String(c.box);
    return QString();
}

// Every charge of `fields` into doc from its box: textOf(box name) gives the box's
// text, kept as typed for a text member and read whole with its sign for a figure.
template <class Doc, class Value, class TextOf>
void readCharges(Doc& doc, const QList<InvoiceChargeField<Doc, Value>>& fields, const TextOf& textOf)
{
    for (const InvoiceChargeField<Doc, Value>& c : fields) {
        const QString text = textOf(QLatin1String(c.box));
        if constexpr (std::is_same_v<Value, QString>)
            doc.*c.value = text;
        else
            doc.*c.value = parseNumber(text);
    }
}

// "<label> cannot be below 0.": a charge or tax rate below 0 (stored by an earlier
// release or another program) would lower the bill below what its lines and
// charges give, so every invoice refuses it, the screen before its question and the
// save itself, with its field and, for a line's tax, the line's index.
QString chargeBelowZeroText(const QString& label);

// The first charge of `fields` below 0, in the order given (the screen's order),
// refused with chargeBelowZeroText, `line` and the field's name; nullopt when every
// one is 0 or above. A figure that is no number is not this rule's to refuse.
template <class Doc, class Value>
std::optional<DocOutcome> chargeBelowZero(const Doc& doc, const QList<InvoiceChargeField<Doc, Value>>& fields, int line = -1)
{
    for (const InvoiceChargeField<Doc, Value>& c : fields)
        if (chargeFigure(doc.*c.value).isNegative())
            return DocOutcome::refused(chargeBelowZeroText(QLatin1String(c.label)), line, QLatin1String(c.field));
    return std::nullopt;
}

// The quantity an invoice bills for a delivered line: net of the rejected and
// reworked quantities when the document bills as per rejections, rounded to two
// decimals as the invoice grids show it.
Quantity invoicedQty(Quantity qty, Quantity rejected, Quantity reworked, bool asPerRejections);

// What a total is worth in rupees at a currency's rate of the day. The rate is
// taken to two decimals (the invoice stores it so, as TodayVal), the value to paise.
// For rupees the rate is 1.
struct RupeeValue {
    Money todayVal;
    Money rupees;
};
RupeeValue rupeeValue(Money total, Decimal rateOfTheDay);

// The printed total in words, in capitals, as the invoice prints compose it: the
// rupees' words (clsProd::MoneyToWords), " AND PAISE " and the paise' words when the
// total has paise, then " ONLY". The total is taken to paise first, so a fraction of
// .995 reads as the next rupee, never as a hundred paise. Empty for an invalid total.
QString invoiceAmountWords(Decimal printedTotal);

// An amount in words in its currency, in capitals: the currency's name, the words of
// the whole units (Indian grouping for rupees, thousands and millions otherwise),
// " AND " with the sub-unit's name and the words of the hundredths when there are
// any, then " ONLY" for an amount above 0.
QString currencyAmountWords(const Money& value, const QString& currName, const QString& currSub);

} // namespace velto
