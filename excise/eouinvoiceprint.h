#pragma once
// The prints of the export-unit papers of invoices. They take the invoice's lines,
// party, number and date as the invoice screen shows them and the papers as the
// popup shows them; addresses and units are read by key.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::print {
class Workbook;
}

namespace velto::excise {

struct EouInvoiceLine {
    int docId = 0;  // the line's goods received note (PurchId) or challan (DcInvId)
    QString slNo, particulars, qty, rate, discount;
};

// The D-3 of a supplier's invoice: seven lines on the form, more on its annexure.
inline constexpr int D3FormLines = 7, D3MaxLines = 100;

struct D3PrintInput {
    int purchId = 0;  // the invoice's first row
    QString vendorName, invoiceNo, d3No, areKind, areNo;
    QDate invoiceDate, d3Date, areDate;
    QList<EouInvoiceLine> lines;
};

struct D3PrintData {
    D3PrintInput in;
    QString vendorAddr;
    QStringList units;  // by line
};
bool readD3PrintData(const QSqlDatabase& db, const D3PrintInput& in, D3PrintData* out, QString* error);
// Fills FormD3.tpl's sheets "template" and "Annexure" (deleted for seven lines or
// fewer). Throws print::PrintError.
void fillD3(print::Workbook& wb, const D3PrintData& d);

} // namespace velto::excise
