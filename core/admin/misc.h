#pragma once
// The company settings: the one row of Misc, read in one place.
// The row has no key and exists only after the settings screen's first save; every
// reader takes the first row. A missing row, a missing column or a failed read gives
// the settings of an empty installation: every switch off, every text empty, every
// number 0, every date null. Texts are stored with trailing (or lone) blanks and are
// trimmed here, so callers can test them for empty directly.
#include "core/platform/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto {

struct CompanySettings {
    bool exists = false;  // the settings row was found and read

    // Identity and tax numbers (frmMisc).
    QString printHead;       // heading lines, separated by line breaks
    QString printShortAddr;  // address lines for statutory forms
    QString myKST;
    QString myCST;
    QString myVATRegNo;
    QString myServRegNo;
    QString myPANNo;
    QString rng;
    QString divi;
    QString commission;
    QString myCERegNo;
    QString acctCircle;

    // Stock posting switches.
    bool redStkM = false;
    bool redStkL = false;
    bool redStkSC = false;
    bool redStkIWO = false;

    // Number books (1..3 and 1..2 when set; 0 when there is no row).
    int bookType = 0;
    int bookTypeINV = 0;

    // Rounding of bill totals to whole rupees.
    bool roffPurch = false;
    bool roffSales = false;
    bool roffLabour = false;
    bool roffSubCon = false;

    bool reTrkRejPurch = false;
    bool reTrkRejMfgSale = false;

    // Document number prefixes.
    QString prefixQuote;
    QString prefixPO;
    QString prefixWO;
    QString prefixEnq;

    // More settings (frmMiscMore).
    bool sales1to1 = false;
    bool labour1to1 = false;
    bool subCon1to1 = false;
    bool mfgPreFormat = false;
    bool lbrPreFormat = false;
    bool mfgPreFormatDC = false;
    bool lbrPreFormatDC = false;
    Decimal pf;       // percent
    Decimal esi;      // percent
    Money openBal;    // petty cash opening balance, may be negative
    QDate dateOpenBal;
    QString invoicePrintHeader;  // copy codes, each followed by "|"
    int editType = 0;            // 0 "Method 1", 1 "Method 2"

    // Written by other parts of the program.
    QDate lastCompactDB;
    QDate shiftPrepDate;
    int alarmDays = 0;

    // Export-unit details of the firm.
    QString eouLicNo;
    QDate eouLicDate;
    QDate eouLicUpto;
    QString eouFormType;
    QString eouBondNo;
    QDate eouFormDate;
    Money eouBondAmt;
    QString notificationNo;
    QDate notificationDate;
    QString authorisedSign;
    QString authorisedContact;
    QString remarks;

    static CompanySettings read(const QSqlDatabase& db);
};

} // namespace velto
