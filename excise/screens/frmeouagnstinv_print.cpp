// The prints of frmEOUAgnstInv: the D-3 of a supplier's invoice and the ARE of a
// sales invoice.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "excise/eouinvoiceprint.h"
#include "excise/eouorderprint.h"
#include "excise/screens/frmeouagnstinv.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

namespace {

QString title() { return session().msgtxt; }

QList<excise::EouInvoiceLine> printLines(const EouInvoiceView& v)
{
    QList<excise::EouInvoiceLine> lines;
    for (const EouInvoiceView::Line& l : v.lines)
        lines.append({l.docId, l.slNo, l.particulars, l.qty, l.rate, l.discount});
    return lines;
}

void printerError(clsProd& prod, const QString& why, const QString& form)
{
    prod.errorTail(why, 0, form, QString());
    msgWarn(QStringLiteral("Printer Error !!!"), appTitle());
}

} // namespace

void frmEOUAgnstInv::cmdPrintD3_Click()
{
    if (m_kind != excise::EouInvoice::Purchase)
        return;
    if (!printAllowed(txtD3No->text(), QStringLiteral("D-3 Number is not available to Print...")))
        return;
    excise::D3PrintInput in;
    in.purchId = m_rowId;
    in.vendorName = m_invoice.partyName;
    in.invoiceNo = m_invoice.invoiceNo;
    in.invoiceDate = m_invoice.invoiceDate;
    in.d3No = txtD3No->text();
    in.d3Date = dtpD3Date->date();
    in.areKind = excise::areKindName(m_areType);
    in.areNo = txtARE->text();
    in.areDate = dtpAREDate->date();
    in.lines = printLines(m_invoice);
    if (in.lines.size() > excise::D3MaxLines) {
        msgStop(excise::eouTooManyLines(excise::D3MaxLines), title());
        return;
    }
    excise::D3PrintData d;
    QString error;
    if (!excise::readD3PrintData(m_prod.dbconnection, in, &d, &error)) {
        printerError(m_prod, error, objectName());
        return;
    }
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\FormD3.xlt")))
        return;
    try {
        excise::fillD3(*xl.ActiveWorkbook(), d);
    } catch (const print::PrintError& e) {
        printerError(m_prod, e.message(), objectName());
        return;
    }
    xl.PrintPreview(this);
}

void frmEOUAgnstInv::cmdPrintARE_Click()
{
    if (m_kind != excise::EouInvoice::Sales)
        return;
    if (!printAllowed(txtARE->text(), excise::areKindName(m_areType) + QStringLiteral(" Number is not available to Print...")))
        return;
    if (m_areType == 1 || m_areType == 4) {
        msgBox(QStringLiteral("Printing Models Not Available for 'A.R.E. 3'  and 'A.R 1-A'"), MsgButtons::Ok, MsgIcon::None,
               appTitle());
        return;
    }
    // The A.R. 3-A and A.R.E. 1 forms print the invoice lines' amounts after their
    // discounts, which the sales invoice does not hand over yet.
    msgBox(QStringLiteral("Printing Models Not Available for '") + excise::areKindName(m_areType) + QStringLiteral("'"),
           MsgButtons::Ok, MsgIcon::None, appTitle());
}

} // namespace velto
