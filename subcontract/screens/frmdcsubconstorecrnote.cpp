#include "subcontract/screens/frmdcsubconstorecrnote.h"

namespace velto {

namespace {

SourceCreditNoteScreenDecl subConScnDeclaration()
{
    SourceCreditNoteScreenDecl d;
    d.kind = &subContractCreditNote();
    d.caption = QStringLiteral("DC SUbcontract - Credit Note");
    d.searchCaption = QStringLiteral("Search SCN  SubContract No.");
    d.notFound = QStringLiteral(" NO 'Store Credit Note - SubContract' exists with this No.");
    d.sourceBoxName = QStringLiteral("cmbSubConGRNId");
    d.sourceCaption = QStringLiteral("SubContract GRN No.");
    d.sourceListSql = QStringLiteral("SELECT DcId FROM DcSubConIncoming WHERE COALESCE(SCNSubConId, 0) = 0 AND InvNo IS NULL "
                                     "ORDER BY DcId DESC");
    d.dateBoxName = QStringLiteral("dtpSCNSubConDate");
    d.chooseSourceText = QStringLiteral("Select the SubContract - GRN No. from the list !!!");
    d.invalidSourceText = QStringLiteral("Not a Valid GRN Number...");
    d.gridAction = QStringLiteral("Modification / Deletion ");
    d.dnQty = true;
    d.printable = true;
    d.sourceStoreFixed = false;
    d.checkDuplicates = true;
    return d;
}

} // namespace

frmDcSubConStoreCrNote::frmDcSubConStoreCrNote(QWidget* parent)
    : SourceCreditNoteScreen(QStringLiteral("frmDcSubConStoreCrNote"), QStringLiteral("mnuDcSubConStoreCrNote"), subConScnDeclaration(), parent)
{
    cmbSubConGRNId = sourceBox;
    dtpSCNSubConDate = noteDate;
}

QString frmDcSubConStoreCrNote::sourceDetail(int id)
{
    return grnDetail(QStringLiteral("SELECT g.GRNDate, s.SuppName, g.DcNo, g.DcDateT FROM DcSubConIncoming g LEFT JOIN Supplier s "
                                    "ON s.SuppId = g.SuppId WHERE g.DcId = ?"),
                     id, QStringLiteral("SubContractor"), QStringLiteral("dd/MM/yyyy hh:mm AP"));
}

} // namespace velto
