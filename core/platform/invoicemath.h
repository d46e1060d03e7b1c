#pragma once
// The arithmetic every invoice shares (sales, supplier's and labour invoices): the
// whole-rupee rounding, percentages, a line's discounted value, the quantity billed
// net of rejections, the value in rupees and the amount in words.
//
// All of it is exact Decimal arithmetic: intermediate results keep the type's six
// places and nothing is rounded except where a function says so. An invalid operand
// (or an overflow on the way) gives an invalid result, checked once by the caller.
#include "core/platform/decimal.h"

#include <QString>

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
