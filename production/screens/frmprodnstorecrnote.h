#pragma once
// The production store credit note screen: the clerk picks a return note of produced
// material that has no note yet, enters per line the accepted and the rejected
// quantity, checks the quantity going into stock and picks the destination store.
// The goods are issued from the return note's provisional lots, so the source store
// is the note's receiving store (documents/screens/sourcecreditnotescreen.h). No
// print, no function keys.
#include "documents/screens/sourcecreditnotescreen.h"

namespace velto {

class frmProdnStoreCrNote : public SourceCreditNoteScreen {
    Q_OBJECT
public:
    explicit frmProdnStoreCrNote(QWidget* parent = nullptr);

    QComboBox* cmbProdGRNId = nullptr;
    QDateTimeEdit* dtpSCNProdDate = nullptr;

    // Loads the return note typed or picked in the list (as Enter there does).
    void LoadReturnIntoScn() { loadSource(); }
    QString searchTopic() const override { return QStringLiteral("Production-Matl. Return"); }

protected:
    QString sourceDetail(int sourceId) override;
};

} // namespace velto
