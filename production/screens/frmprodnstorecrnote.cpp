/*
 * Adapts the shared source credit note screen to produced material. One declaration carries the
 * control names, texts and switches to the base class, and sourceDetail turns a return note's row
 * in ProdnIWORet into descriptive text.
 */
#include "production/screens/frmprodnstorecrnote.h"

#include "core/platform/clsprod.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

namespace velto {

namespace {

SourceCreditNoteScreenDecl prodnScnDeclaration()
{
    SourceCreditNoteScreenDecl d(productionCreditNote(), QStringLiteral("Store Credit Note - Production"),
                                 QStringLiteral("Search SCN(Production)  No."));
    d.sourceBoxName = QStringLiteral("cmbProdGRNId");
    d.sourceCaption = QStringLiteral("Produced Material - Return No");
    d.sourceFrameCaption = QStringLiteral("Select a No.");
    d.dateBoxName = QStringLiteral("dtpSCNProdDate");
    d.chooseSourceText = QStringLiteral("Select the Produced Material- Return No. from the list!!!");
    d.invalidSourceText = QStringLiteral("Not a Valid Produced Matl. Return  Number...");
    d.gridAction = QStringLiteral("Modification/Deletion");
    d.gridDrawnText = QStringLiteral("Modification/Deletion is not Allowed, Since Some material has been issued  after this Store Credit Note");
    d.dnQty = false;
    d.checkDuplicates = false;
    d.gridFormat = returnedGoodsScnFormat();
    d.printerButton = true;
    return d;
}

} // namespace

// The base class is constructed before the members, so its sourceBox and noteDate can be copied
// here. Both names of a pair then point at one widget, not at two controls.
frmProdnStoreCrNote::frmProdnStoreCrNote(QWidget* parent)
    : SourceCreditNoteScreen(QStringLiteral("frmProdnStoreCrNote"), QStringLiteral("mnuProdnStoreCrNote"), prodnScnDeclaration(), parent),
      cmbProdGRNId(sourceBox), dtpSCNProdDate(noteDate)
{
}

QString frmProdnStoreCrNote::sourceDetail(int id)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT DcDateT, RefDcNo, RefDcDate FROM ProdnIWORet WHERE DcId = ?"));
    q.addBindValue(id);
    // A failed query and an unknown id both give an empty text; a caller cannot tell them apart.
    if (!q.exec() || !q.next())
        return QString();
    // Only the return date is reformatted, on a 12-hour clock: 14:05 reads 02:05 PM. The issue
    // number and date appear as stored, trimmed.
    return QStringLiteral("Prod.Matl.Return Date: ") + stock::storedDateTime(q.value(0)).toString(QStringLiteral("dd/MM/yyyy hh:mm AP"))
           + QStringLiteral("\n\n IWO Issue No.: ") + q.value(1).toString().trimmed() + QStringLiteral("\n IWO Issue Date: ")
           + q.value(2).toString().trimmed();
}

} // namespace velto
