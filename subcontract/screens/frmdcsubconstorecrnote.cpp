/*
 * Adapts the shared credit note screen to sub-contract goods: the base constructor receives a
 * declaration of texts, box names and store rules, and one query supplies the detail of a goods
 * received note.
 */
#include "subcontract/screens/frmdcsubconstorecrnote.h"

namespace velto {

namespace {

SourceCreditNoteScreenDecl subConScnDeclaration()
{
    SourceCreditNoteScreenDecl d(subContractCreditNote(), QStringLiteral("DC SUbcontract - Credit Note"),
                                 QStringLiteral("Search SCN  SubContract No."));
    d.sourceBoxName = QStringLiteral("cmbSubConGRNId");
    d.sourceCaption = QStringLiteral("SubContract GRN No.");
    d.dateBoxName = QStringLiteral("dtpSCNSubConDate");
    d.chooseSourceText = QStringLiteral("Select the SubContract - GRN No. from the list !!!");
    d.gridFormat = returnedGoodsScnFormat();
    d.printerButton = true;
    d.sourceStoreFixed = false;
    d.sourceStores = StoreKind::Any;  // the goods may be issued from any store
    return d;
}

} // namespace

// The base is constructed before the members, so both pointers copy what its constructor left in
// sourceBox and noteDate; they don't follow a later reassignment there.
frmDcSubConStoreCrNote::frmDcSubConStoreCrNote(QWidget* parent)
    : SourceCreditNoteScreen(QStringLiteral("frmDcSubConStoreCrNote"), QStringLiteral("mnuDcSubConStoreCrNote"), subConScnDeclaration(), parent),
      cmbSubConGRNId(sourceBox), dtpSCNSubConDate(noteDate)
{
}

QString frmDcSubConStoreCrNote::sourceDetail(int id)
{
    // The LEFT JOIN keeps a note whose SuppId matches no Supplier row: it still yields its row,
    // with SuppName null.
    return grnDetail(QStringLiteral("SELECT g.GRNDate, s.SuppName, g.DcNo, g.DcDateT FROM DcSubConIncoming g LEFT JOIN Supplier s "
                                    "ON s.SuppId = g.SuppId WHERE g.DcId = ?"),
                     id, QStringLiteral("SubContractor"), QStringLiteral("dd/MM/yyyy hh:mm AP"));
}

} // namespace velto
