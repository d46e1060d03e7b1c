#pragma once
// Daily rupee rates of the currencies (table CurrencyToday). A currency has at most
// one rate per day; the documents convert with the rate entered last (the row with
// the highest Id).
#include "core/platform/decimal.h"
#include "core/platform/mastertable.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velto {

class clsProd;

namespace currencyrates {

struct Rate {
    int id = 0;
    QDate day;
    Decimal value;
};

// The rate entered last among the currency's rates dated before `day`; false
// when it has none. *failed when the query failed.
bool previousRate(clsProd& p, int currId, const QDate& day, Rate* out, bool* failed);
// The currency's rate dated `day`; false when it has none.
bool rateOn(clsProd& p, int currId, const QDate& day, Rate* out, bool* failed);
// Every rate of the currency, in the order they were entered. False when the read failed.
bool history(clsProd& p, int currId, QList<Rate>* out);

// Replaces the currency's rates dated `day` by one new row (Id one above the
// largest), in one transaction. Returns the new Id; -1 (nothing written, *why the
// message for the user) when the currency no longer exists, named by currName as the
// screen shows it; 0 when the write failed.
int saveRate(clsProd& p, int currId, const QDate& day, Decimal value, QString* why, const QString& currName = QString());
// Deletes one rate; refused (Reason::Gone, naming `shown`, the id when empty) when
// another workstation deleted it first.
MasterOutcome deleteRate(clsProd& p, int rateId, const QString& shown = QString());

} // namespace currencyrates
} // namespace velto
