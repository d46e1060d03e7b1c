// The prints of frmEOUAgnstInv: the D-3 of a supplier's invoice and the ARE of a
// sales invoice.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "excise/eouinvoiceprint.h"
#include "excise/eouorderprint.h"
#include "excise/removal.h"
#include "excise/screens/frmeouagnstinv.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

namespace {

// Copies the invoice lines held by the screen into the print input, so both prints work on the
// same rows. The values in the braces are matched by position, so their order must stay that of
// the fields of EouInvoiceLine.
QList<excise::EouInvoiceLine> printLines(const EouInvoiceView& v)
{
    QList<excise::EouInvoiceLine> lines;
    for (const EouInvoiceView::Line& l : v.lines)
        lines.append({l.docId, l.slNo, l.particulars, l.qty, l.rate, l.discount});
    return lines;
}

} // namespace

void frmEOUAgnstInv::cmdPrintD3_Click()
{
    // A sales invoice leaves here without a message, before any box is read.
    if (m_kind != excise::EouInvoice::Purchase)
        return;
    if (!printAllowed(txtD3No->text(), QStringLiteral("D-3 Number is not available to Print...")))
        return;
    // The input has two sources: party, invoice number and invoice date come from m_invoice as it
    // was read, while the D-3 and ARE values come from the boxes as they stand now.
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
    // Checked before the database is read and the workbook is opened. Exactly D3MaxLines lines
    // still pass; one more stops the print.
    if (in.lines.size() > excise::D3MaxLines) {
        msgStop(excise::eouTooManyLines(excise::D3MaxLines), messageBoxTitle());
        return;
    }
    excise::D3PrintData d;
    QString error;
    if (!excise::readD3PrintData(m_prod.dbconnection, in, &d, &error)) {
        printerError(error);
        return;
    }
    // The callback holds d by reference, so it has to run before this method returns.
    printWorkbook(QStringLiteral("\\Xl\\FormD3.xlt"), [&](clsExcelPrint& xl) { excise::fillD3(*xl.ActiveWorkbook(), d); });
}

void frmEOUAgnstInv::cmdPrintARE_Click()
{
    if (m_kind != excise::EouInvoice::Sales)
        return;
    if (!printAllowed(txtARE->text(), excise::areKindName(m_areType) + QStringLiteral(" Number is not available to Print...")))
        return;
    // Types 1 and 4 have no workbook here. The number is tested first, so a refusal there comes
    // before this message.
    if (m_areType == 1 || m_areType == 4) {
        msgBox(QStringLiteral("Printing Models Not Available for 'A.R.E. 3'  and 'A.R 1-A'"), MsgButtons::Ok, MsgIcon::None,
               appTitle());
        return;
    }
    excise::Ar3aPrintInput in;
    in.dcInvId = m_rowId;
    in.custName = m_invoice.partyName;
    in.invoiceNo = m_invoice.invoiceNo;
    in.invoiceDate = m_invoice.invoiceDate;
    in.areNo = txtARE->text();
    in.areDate = dtpAREDate->date();
    in.lines = printLines(m_invoice);
    // Type 2 takes the AR3A workbook and its line limit. What is left once 1 and 4 are turned
    // away, type 3 for example, takes Are1MaxLines and FormARE1.
    const bool ar3a = m_areType == 2;
    const int most = ar3a ? excise::Ar3aMaxLines : excise::Are1MaxLines;
    if (in.lines.size() > most) {
        msgStop(excise::eouTooManyLines(most), messageBoxTitle());
        return;
    }
    QString error;
    if (ar3a) {
        excise::Ar3aPrintData d;
        if (!excise::readAr3aPrintData(m_prod.dbconnection, in, &d, &error)) {
            printerError(error);
            return;
        }
        printWorkbook(QStringLiteral("\\Xl\\FormAR3A.xlt"), [&](clsExcelPrint& xl) { excise::fillAr3a(*xl.ActiveWorkbook(), d); });
        return;
    }
    excise::Are1PrintData d;
    if (!excise::readAre1PrintData(m_prod.dbconnection, in, &d, &error)) {
        printerError(error);
        return;
    }
    // The removal time and date are the invoice's own, as its excise print stored them.
    const excise::RemovalDetails removal = excise::loadRemoval(m_prod.dbconnection, excise::ExciseSource::SalesInvoice, m_rowId);
    // A removal record that cannot be read stops the print, unlike a removal text that does not
    // parse, which goes on with blank boxes.
    if (!removal.ok) {
        printerError(removal.error);
        return;
    }
    // Holds no value when the stored text gives no date and time, and both text boxes are then
    // emptied. A removal at 14:30 on 5 March 2004 prints as 14:30 and 05/03/2004.
    const std::optional<QDateTime> removed = excise::parseRemovalDateTime(removal.invoiceRemoval.trimmed());
    printWorkbook(QStringLiteral("\\Xl\\FormARE1.xlt"), [&](clsExcelPrint& xl) {
        excise::fillAre1(*xl.ActiveWorkbook(), d);
        print::Sheet& sheet = xl.ActiveSheet();
        sheet.setTextBoxText(QStringLiteral("RemovalTime"), removed ? removed->toString(QStringLiteral("HH:mm")) : QString());
        sheet.setTextBoxText(QStringLiteral("RemovalDate"), removed ? removed->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    });
}

} // namespace velto
