#include "subcontract/screens/frmdcsubconstorecrnote.h"

#include "core/ui/flexgrid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableWidget>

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

frmDcSubConStoreCrNote::frmDcSubConStoreCrNote(QWidget* parent)
    : SourceCreditNoteScreen(QStringLiteral("frmDcSubConStoreCrNote"), QStringLiteral("mnuDcSubConStoreCrNote"), subConScnDeclaration(), parent),
      cmbSubConGRNId(sourceBox), dtpSCNSubConDate(noteDate)
{
    // Enter moves from the date to the destination store, from either store (with one
    // chosen) to Prepared By and from there to the remarks; Tab runs the same way.
    onFieldEnter(noteDate, [this] { return txtPrepared->isEnabled() ? moveTo(cmbDestStore) : AfterEnter::Stay; });
    for (QComboBox* store : {cmbSourceStore, cmbDestStore})
        onFieldEnter(store, [this, store] { return store->currentIndex() >= 0 ? moveTo(txtPrepared) : AfterEnter::Stay; });
    onFieldEnter(txtPrepared, [this] { return moveTo(txtRemAny); });
    const QList<QWidget*> tabs{sourceBox, cmbCostCntr, noteDate, cmbSourceStore, cmbDestStore, txtPrepared, txtRemAny, msflex->table()};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
}

QString frmDcSubConStoreCrNote::sourceDetail(int id)
{
    return grnDetail(QStringLiteral("SELECT g.GRNDate, s.SuppName, g.DcNo, g.DcDateT FROM DcSubConIncoming g LEFT JOIN Supplier s "
                                    "ON s.SuppId = g.SuppId WHERE g.DcId = ?"),
                     id, QStringLiteral("SubContractor"), QStringLiteral("dd/MM/yyyy hh:mm AP"));
}

} // namespace velto
