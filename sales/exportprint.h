#pragma once
// The three prints of an export invoice: the export invoice, the shipping bill and
// the packing slip. They take the party, the lines and the total as the invoice
// screen shows them and the particulars as the papers dialog shows them; the rest
// (addresses, consignee, order references, units, currency) is read by key.
#include "sales/exportpapers.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::print {
class Workbook;
}

namespace velto::sales {

// A line of the invoice as its screen shows it.
struct ExportLineIn {
    int dcInvId = 0;
    QString slNo, particulars, qty, rate, amount;
};

// What the prints are given.
struct ExportPrintInput {
    QList<int> rowIds;  // the challan rows of the invoice
    int custId = 0;
    QString custName;
    int altCustId = 0;  // 0: no consignee chosen
    QString total;      // as shown
    QList<ExportLineIn> lines;
    QString invNoDt;
    ExportParticulars p;
};

struct Currency {
    bool found = false;
    QString name, sub, symbol;
};

// A line with what the prints read for it.
struct ExportPrintLine {
    ExportLineIn in;
    QString poNo;    // the order number of the line's challan
    QString unit;    // the item's unit
    QString rowRem;  // the challan line's remark
};

struct ExportPrintData {
    ExportPrintInput in;
    QString custAddr;
    QString consignee[4];  // name, address 1, address 2, "City  Country"
    QString areNo;
    QString orderRefs;     // "PO Dt. date,..." each order once
    Currency currency;
    QList<ExportPrintLine> lines;
};

// Reads what the prints need; false with *error when a read fails.
bool readExportPrintData(QSqlDatabase db, const ExportPrintInput& in, ExportPrintData* out, QString* error);

// The total in words in the currency: its name, the whole amount (Indian grouping
// for rupees, international for others), " AND ", the hundredth unit's name and
// the hundredths when there are any, and " ONLY"; in capitals. The total is taken to
// hundredths first, so .995 reads as the next whole unit. Without a currency the
// text begins with a blank and uses the international grouping.
QString exportAmountInWords(const QString& total, const Currency& c);

// Adds a reference to a comma-joined list unless it is already one of its entries.
void addOrderReference(QStringList& refs, const QString& ref);

// The template row ranges and item room of the prints.
inline constexpr int ExportInvFirstRow = 30, ExportInvRoom = 7;
inline constexpr int ShipBillFirstRow = 28, ShipBillRoom = 5;
inline constexpr int PackListFirstRow = 26, PackListDetailsRow = 129;

// Fill the active sheet of a workbook made from the print's template. A bad cell or
// a missing sheet throws print::PrintError.
void fillExportInvoice(print::Workbook& wb, const ExportPrintData& d);
void fillShippingBill(print::Workbook& wb, const ExportPrintData& d);
void fillPackingList(print::Workbook& wb, const ExportPrintData& d);

inline constexpr const char* ExportInvTemplate = "\\XL\\ExportInv.xlt";
inline constexpr const char* ShippingBillTemplate = "\\Xl\\ShippingBill.xlt";
inline constexpr const char* PackingListTemplate = "\\XL\\PackingList.xlt";

} // namespace velto::sales
