#pragma once
// The prints of the export-unit papers of orders: the CT-3 of a purchase order and
// the proforma invoice of a customer's order. They take the order's lines, party
// name, number and date as the order screen shows them and the papers as the popup
// shows them; the party's address and registration details, the firm's heading and
// the currency are read by key.
#include "core/platform/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::print {
class Workbook;
}

namespace velto::excise {

struct EouPrintLine {
    QString slNo, code, name, qty, rate, discount, unit;
};

// The lines a paper's template holds above its fixed cells; more are refused.
inline constexpr int Ct3FirstRow = 33, Ct3ShownLines = 10, Ct3MaxLines = 110;
inline constexpr int ProfFirstRow = 18, ProfShownLines = 15, ProfMaxLines = 65;
// The refusal of a paper with more lines than its template takes.
QString eouTooManyLines(int most);

struct Ct3PrintInput {
    int poId = 0;
    QString vendorName;  // as the order shows it
    QString ct3No, profInvNo, signatory;
    QDate ct3Date, ct3ExpDate, profInvDate;
    QList<EouPrintLine> lines;
};

struct Ct3PrintData {
    Ct3PrintInput in;
    QString vendorAddr;
    QString printHead;
    bool licence = false;  // the vendor's licence number is stored
    QString licNo, formType, bondNo, notificationNo;
    QDate licDate, licUpto, formDate, notificationDate;
    Decimal bondAmt;
    bool bondNoStored = false, notificationStored = false;
};
bool readCt3PrintData(const QSqlDatabase& db, const Ct3PrintInput& in, Ct3PrintData* out, QString* error);
// Fills the active sheet of a workbook made from CT3.tpl. Throws print::PrintError.
void fillCt3(print::Workbook& wb, const Ct3PrintData& d);

struct ProformaPrintInput {
    int poId = 0;
    QString custName, orderNo, profInvNo;
    QDate orderDate, profInvDate;
    int currId = 0;
    QList<EouPrintLine> lines;
};

struct ProformaPrintData {
    ProformaPrintInput in;
    QString printHead, printShortAddr, ceRegNo, kst, cst, vat, rng, divi, commission;
    QString custAddr;
    QString tariffSubHead;
    QString currName, currSub;
};
// False with *error when a read failed; a value not found stays empty.
bool readProformaPrintData(const QSqlDatabase& db, const ProformaPrintInput& in, ProformaPrintData* out, QString* error);
// The line amount: quantity times rate less the discount per cent of it.
Decimal eouLineAmount(const QString& qty, const QString& rate, const QString& discount);
// The total in words in the currency, the total taken to hundredths halves to even.
QString proformaAmountWords(const Decimal& total, const QString& currName, const QString& currSub);
// Fills the sheets "template" and "Annexure" of a workbook made from ProfInvMfg.tpl.
void fillProforma(print::Workbook& wb, const ProformaPrintData& d);

} // namespace velto::excise
