// frmDCSubConIn: the print of the note as the screen shows it, saved or not.
#include "subcontract/screens/frmdcsubconin.h"

#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "documents/screens/grnprintrun.h"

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
    const std::optional<int> perPage = grnPrintRows(*this, GrnSupplierTopic);
    if (!perPage)
        return;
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
        GrnPrintData::Line l = grnPrintLine(*this, r, item, ColDn, ColRecd);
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
    previewGrnPrint(*this, GrnSupplierTemplate, d, *perPage);
}

} // namespace velto
