#include "subcontract/screens/frmdcsubconstorecrnote.h"

#include "core/platform/clsprod.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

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

// "GRN Date: ", "SubContractor: ", " DC No.: ", " DC Date: " on four lines.
QString frmDcSubConStoreCrNote::sourceDetail(int id)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT g.GRNDate, s.SuppName, g.DcNo, g.DcDateT FROM DcSubConIncoming g LEFT JOIN Supplier s "
                             "ON s.SuppId = g.SuppId WHERE g.DcId = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QString();
    const QString form = QStringLiteral("dd/MM/yyyy hh:mm AP");
    return QStringLiteral("GRN Date: ") + stock::storedDateTime(q.value(0)).toString(form) + QStringLiteral("\nSubContractor: ")
           + q.value(1).toString().trimmed() + QStringLiteral("\n DC No.: ") + q.value(2).toString().trimmed()
           + QStringLiteral("\n DC Date: ") + stock::storedDateTime(q.value(3)).toString(form);
}

} // namespace velto
