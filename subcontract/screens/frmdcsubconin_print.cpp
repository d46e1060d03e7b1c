// frmDCSubConIn: the print of the note as the screen shows it, saved or not.
#include "subcontract/screens/frmdcsubconin.h"

#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "documents/grnprint.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velto {

namespace {

const QString GrnSupplierTemplate = QStringLiteral("\\Xl\\GRNSupplier.xlt");
const QString GrnSupplierTopic = QStringLiteral("GRNsupplier");

bool given(const QString& t) { return !t.trimmed().isEmpty() && t.trimmed() != QLatin1String("-"); }

} // namespace

void frmDCSubConIn::printDocument()
{
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    const std::optional<int> perPage = requireRowsPerPage(prod(), GrnSupplierTopic);
    if (!perPage)
        return;
    if (*perPage > GrnPrintMaxRows) {
        msgStop(QStringLiteral("The rows per page (CurrRows) of the print %1 are %2; the goods received note's sheet takes at most %3. "
                               "Enter a smaller number in Print Info Details (Master -->My Company Details, PrintInfo).")
                    .arg(GrnSupplierTopic)
                    .arg(*perPage)
                    .arg(GrnPrintMaxRows),
                title());
        return;
    }
    clsProd& p = prod();
    GrnPrintData d;
    d.datesAsText = true;
    d.exactAmounts = true;
    d.printHead = p.Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    d.vendorName = cmbSupp->currentText().trimmed();
    d.vendorAddr = p.Retrieve_Name(QStringLiteral("SELECT SuppAddr FROM Supplier WHERE SuppId = ?"), {suppId()});
    d.grnNo = txtDcID->text().trimmed();
    d.grnDate = dtpGRNdate->date();
    d.costCentre = lblCostCntr->text().trimmed();
    d.poNo = cmbPONo->currentText().trimmed();
    d.poDate = dtpPODate->date();
    d.dcNo = txtDCNo->text().trimmed();
    d.dcDate = dtpDCDate->date();
    d.refDcNo = cmbRefDCno->currentText().trimmed();
    d.refDcDate = dtpRefDcDate->date();
    d.transport = txtTransport->text();
    d.vehicleNo = txtVehicleNo->text();
    d.remark = txtRem->toPlainText();
    // The rates are the chosen order's (by its id: another year's order of the same
    // number is another order); an order named but not found prices the lines at 0.
    const int po = given(d.poNo) ? workOrderId() : 0;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const qint64 item = itemIdOfRow(r);
        GrnPrintData::Line l;
        l.slNo = msflex->TextMatrix(r, ColSlNo).trimmed();
        l.code = msflex->TextMatrix(r, ColCode).trimmed();
        l.name = msflex->TextMatrix(r, ColName).trimmed();
        l.unit = p.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {item}).trimmed();
        l.dnQty = msflex->decimalAt(r, ColDn);
        l.qty = msflex->decimalAt(r, ColRecd);
        l.qtyText = msflex->TextMatrix(r, ColRecd).trimmed();
        l.rate = Decimal::invalid();
        if (given(d.poNo)) {
            // The net rate of the order's first line of the item, exact.
            l.rate = Decimal();
            if (po > 0) {
                const QString sql = QStringLiteral("SELECT %1 FROM SubConPOsub WHERE POId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1");
                const QVariant rate = p.Retrieve_Id(sql.arg(QStringLiteral("Rate")), {po, item});
                if (rate.isValid()) {
                    const Decimal disc = Decimal::fromVariant(p.Retrieve_Id(sql.arg(QStringLiteral("Discount")), {po, item}));
                    l.rate = Decimal::fromVariant(rate) * (Decimal(1) - (disc.isValid() ? disc : Decimal()) / Decimal(100));
                }
            }
        }
        d.lines.append(l);
    }
    clsExcelPrint xl;
    if (!xl.open_workbook(GrnSupplierTemplate))
        return;
    try {
        fillGrnPrint(*xl.ActiveWorkbook(), d, *perPage);
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(this);
}

} // namespace velto
