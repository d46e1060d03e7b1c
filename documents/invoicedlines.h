#pragma once
// A challan and its invoice share rows: the invoice's rates and discounts sit on the
// challan's lines, its charges, taxes, total and balance on every challan row it
// covers. A challan's Modify deletes its lines and writes them again, so it must say
// what becomes of the invoice:
//
// - lines billed as they were (the same customer, and the same items and quantities
//   in the same lines, none made or unmade a line without value): the lines keep
//   their rates and discounts, and the invoice stands as it was. Particulars and
//   remarks do not change what is billed.
// - anything billed changed: the rates and discounts of every line the invoice
//   covers are cleared and its charges, taxes, total and balance made zero on each
//   of its rows (the clerk was cautioned so before the Modify). The stored total
//   then agrees with its lines, and the invoice is priced again on its screen; the
//   invoice keeps its number and date, so it is found there as before.
//
// The caution follows the challan as stored when Modify is pressed. An invoice made
// on another workstation while the question is open was never cautioned about: the
// save refuses to make it zero, writing nothing, and the next press cautions.
//
// Both steps run inside the challan's save transaction: read before the challan
// is rewritten, settle after its lines are written again.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/billrows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace velto {

// A challan line as the invoice bills it.
struct BilledLine {
    double slNo = 0;
    qint64 itemId = 0;
    Quantity qty;
    bool noValue = false;  // remarked "NV": the invoice leaves it out
};

// The Modify question of a challan: it cautions that the invoice's values are made
// zero when the challan carries an invoice as stored at the press (another workstation
// may have billed it since it was shown).
QString challanModifyQuestion(bool carriesInvoice);
// The refusal of a Modify that would make zero an invoice its clerk was not cautioned
// about: the challan was invoiced elsewhere after Modify was pressed.
QString invoicedMeanwhileText();

class InvoicedLines {
public:
    // rows: the challans' table; lineTable: their lines (keyed by the same column);
    // zeroed: the invoice's value columns and what each becomes when it is made zero;
    // cashFlowText: the refusal when money was received on another row of the invoice.
    InvoicedLines(const BillRows& rows, const char* lineTable, QList<BillColumn> zeroed, QString cashFlowText);

    // The challan as stored, before anything of it is rewritten: its customer, its
    // lines with their rates and the rows of the invoice it carries ("Nil" is none).
    DocOutcome read(const QSqlDatabase& db, int key);
    // After the lines are written again as `lines` for customer custId. cautioned:
    // whether the clerk was cautioned that the invoice is made zero (the challan's
    // entry says; a caller that asks no question counts as cautioned). A Modify not
    // cautioned that would make an invoice zero is refused (invoicedMeanwhileText)
    // before anything is settled, and the save's transaction undoes the rest.
    DocOutcome settle(const QSqlDatabase& db, int key, qint64 custId, const QList<BilledLine>& lines, bool cautioned);

private:
    struct Stored {
        BilledLine line;
        QVariant rate, discount;
    };
    bool billedAsBefore(qint64 custId, const QList<BilledLine>& lines) const;
    // Whether settling `lines` for customer custId would make an invoice zero: the
    // challan carries a real invoice and what it bills changed.
    bool makesZero(qint64 custId, const QList<BilledLine>& lines) const;

    BillRows m_rows;
    const char* m_lineTable;
    QList<BillColumn> m_zeroed;
    QString m_cashFlowText;
    qint64 m_custId = 0;
    QList<Stored> m_lines;
    QList<int> m_invoiceRows;  // empty: no invoice
};

} // namespace velto
