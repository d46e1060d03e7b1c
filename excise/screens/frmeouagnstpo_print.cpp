// The two prints of frmEOUAgnstPO: the CT-3 of a purchase order and the proforma
// invoice of a customer's order.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/handover.h"
#include "excise/eouorderprint.h"
#include "excise/screens/frmeouagnstpo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

namespace {

// Asks the order source for its lines at the moment of printing, so the print shows what the
// source gives then. The values are matched by position with the fields of EouPrintLine and must
// keep this order.
QList<excise::EouPrintLine> printLines(const handover::EouOrderSource& order)
{
    QList<excise::EouPrintLine> lines;
    for (const handover::EouOrderSource::Line& l : order.orderLines())
        lines.append({l.slNo, l.code, l.name, l.qty, l.rate, l.discount, l.unit});
    return lines;
}

} // namespace

void frmEOUAgnstPO::cmdPrintCT3_Click()
{
    if (m_kind != excise::EouOrder::Purchase)
        return;
    if (!printAllowed(txtCT3No->text(), QStringLiteral("CT3 Number is not available to Print...")))
        return;
    // The numbers, dates and signatory are taken from the boxes, the vendor and the lines from the
    // order source.
    excise::Ct3PrintInput in;
    in.poId = m_poId;
    in.vendorName = m_order.partyName();
    in.ct3No = txtCT3No->text();
    in.ct3Date = dtpCT3Date->date();
    in.ct3ExpDate = dtpCT3ExpDate->date();
    in.profInvNo = txtProfInvno->text();
    in.profInvDate = dtpProfInvDate->date();
    in.signatory = cmbCT3AuthorisedSign->currentText();
    in.lines = printLines(m_order);
    // Exactly Ct3MaxLines lines still pass. The test comes before the database read, so an order
    // that is too long costs no query.
    if (in.lines.size() > excise::Ct3MaxLines) {
        msgStop(excise::eouTooManyLines(excise::Ct3MaxLines), messageBoxTitle());
        return;
    }
    excise::Ct3PrintData d;
    QString error;
    if (!excise::readCt3PrintData(m_prod.dbconnection, in, &d, &error)) {
        printerError(error);
        return;
    }
    // Missing licence details bring up a message but do not stop the print.
    if (!d.licence)
        msgInfo(QStringLiteral("Fill up the details in Master -->General--> Vendor -->EOU in order to automate the printing!!!"),
                messageBoxTitle());
    printWorkbook(QStringLiteral("\\Xl\\CT3.xlt"), [&](clsExcelPrint& xl) { excise::fillCt3(*xl.ActiveWorkbook(), d); });
}

void frmEOUAgnstPO::cmdPrintProfInv_Click()
{
    if (m_kind != excise::EouOrder::Customer)
        return;
    if (!requireCompanyRow(m_prod.dbconnection))
        return;
    // The caption serves as the flag for stored papers: loadPapers and showOrderAgain set &Save
    // when they find none. Rewording it there without changing this test would let unsaved papers
    // be printed.
    if (cmdModify->text() == QLatin1String("&Save")) {
        msgStop(QStringLiteral("You must save the record first in order to take a print!!!"), messageBoxTitle());
        return;
    }
    excise::ProformaPrintInput in;
    in.poId = m_poId;
    in.custName = m_order.partyName();
    in.orderNo = m_order.orderNo();
    in.orderDate = m_order.orderDate();
    in.profInvNo = txtProfInvno->text();
    in.profInvDate = dtpProfInvDate->date();
    in.currId = m_order.currencyId();
    in.lines = printLines(m_order);
    // An order without a currency stops here, before the line count and the read.
    if (in.currId == 0) {
        msgWarn(QStringLiteral("Currency Name Not Found..."), messageBoxTitle());
        return;
    }
    if (in.lines.size() > excise::ProfMaxLines) {
        msgStop(excise::eouTooManyLines(excise::ProfMaxLines), messageBoxTitle());
        return;
    }
    excise::ProformaPrintData d;
    QString error;
    if (!excise::readProformaPrintData(m_prod.dbconnection, in, &d, &error)) {
        printerError(error);
        return;
    }
    // The second way to lack a currency: the order has an id, but the read brought back no name
    // for it. The user sees the same message.
    if (d.currName.isEmpty()) {
        msgWarn(QStringLiteral("Currency Name Not Found..."), messageBoxTitle());
        return;
    }
    // The callback refers to d, which lives until this method returns.
    printWorkbook(QStringLiteral("\\Xl\\ProfInvMfg.xlt"), [&](clsExcelPrint& xl) { excise::fillProforma(*xl.ActiveWorkbook(), d); });
}

} // namespace velto
