/*
 * Fits the shared SourceCreditNoteScreen to credit notes made against a purchase GRN. The
 * declaration passed to the base constructor gives it the captions and names, and the overrides
 * supply the GRN's details, the writes and the proposed quantity to stock. A note to be saved
 * arrives as SourceCreditNoteData, is recast as ScnData and goes to saveScn, whose outcome is
 * returned unchanged.
 */
#include "purchase/screens/frmpurchstorecrnote.h"

#include "core/platform/clsprod.h"
#include "core/ui/flexgrid.h"
#include "purchase/purchscn.h"

#include <QLabel>

namespace velto {

namespace {

// A free function, because it is called for the base constructor's arguments, before the object
// can be used.
SourceCreditNoteScreenDecl purchScnDeclaration()
{
    SourceCreditNoteScreenDecl d(purchaseCreditNote(), QStringLiteral("Store Credit Note -Purchase"),
                                 QStringLiteral("Search SCN Purchase  No."));
    d.sourceBoxName = QStringLiteral("cmbPurchGRNId");
    d.sourceCaption = QStringLiteral("Select a Purchase GRN No.");
    d.dateBoxName = QStringLiteral("dtpSCNPurchDate");
    d.chooseSourceText = QStringLiteral("Select the Purchase - GRN No. from the list !!!");
    d.sourceStoreTip = QStringLiteral("Automatically selected based on Purchase GRN No.");
    d.savedToStockColumn = QStringLiteral("QtyConv");
    return d;
}

} // namespace

// Bases are initialised before members, so sourceBox and noteDate can be used here to set this
// class's own names for them.
frmPurchStoreCrNote::frmPurchStoreCrNote(QWidget* parent)
    : SourceCreditNoteScreen(QStringLiteral("frmPurchStoreCrNote"), QStringLiteral("mnuPurchStoreCrNote"), purchScnDeclaration(), parent),
      cmbPurchGRNId(sourceBox), dtpSCNPurchDate(noteDate)
{
}

// The LEFT JOIN still finds a GRN whose vendor is no longer in the Vendor table.
QString frmPurchStoreCrNote::sourceDetail(int grn)
{
    return grnDetail(QStringLiteral("SELECT p.GRNDate, v.VendorName, p.DcNo, p.dcDateT FROM Purchase p LEFT JOIN Vendor v "
                                    "ON v.VendorCode = p.VendorCode WHERE p.PurchId = ?"),
                     grn, QStringLiteral("Vendor"), QStringLiteral("dd/MM/yyyy"));
}

DocOutcome frmPurchStoreCrNote::saveNote(const SourceCreditNoteData& data, bool adding, int key)
{
    // Filled by position, so the order must match ScnData. The party arrives as text, and
    // toLongLong gives 0 if it is not a number.
    ScnData d{data.sourceId, data.date, data.destStoreId, data.costCentreId, data.prepBy, data.remark, {}, data.party.toLongLong(),
              data.destStoreName, data.costCentreName};
    for (const SourceCreditNoteLine& l : data.lines)
        d.lines.append({l.slNo, QString(), l.accepted, l.rejected, l.remark, l.toStock, l.itemId, l.received});
    return saveScn(prod().dbconnection, d, adding, key);
}

DocOutcome frmPurchStoreCrNote::removeNote(int key) { return deleteScn(prod().dbconnection, key); }

// The GRN's lines are counted in purchase units: the quantity to stock is the accepted
// quantity in stock units, and the unit guide says which is which.
void frmPurchStoreCrNote::proposeToStock(int row)
{
    clsProd& p = prod();
    const qint64 item = lines().itemIdOf(row);
    if (item <= 0) {
        // Hidden so that the units of an earlier row's item do not stay on view; the quantity to
        // stock is left untouched.
        lblUnitGuide->hide();
        return;
    }
    lblUnitGuide->setItem(msflex->TextMatrix(row, ColCode),
                          QStringLiteral("Qty Recd. in ")
                              + p.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {item}).trimmed()
                              + QStringLiteral(" --- Qty Measured in  ")
                              + p.Retrieve_Name(QStringLiteral("SELECT PurchaseUnit FROM Item WHERE ItemId = ?"), {item}).trimmed());
    lblUnitGuide->show();
    const Decimal conv = Decimal::fromVariant(p.Retrieve_Id(QStringLiteral("SELECT UnitConvert FROM Item WHERE ItemId = ?"), {item}));
    // With 5 accepted and a UnitConvert of 12, the cell gets 60, replacing what it held.
    msflex->setTextMatrix(row, ColToStock, (msflex->decimalAt(row, ColAccp) * conv).qty().toPlainString());
}

} // namespace velto
