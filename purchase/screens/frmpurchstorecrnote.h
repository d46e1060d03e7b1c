#pragma once
// The purchase store credit note screen: the clerk picks a goods received note that
// has neither a note nor an invoice, enters per line the accepted and the rejected
// quantity, checks the quantity going into stock and picks the destination store.
// The goods are issued from the GRN's own provisional lots, so the source store is
// the GRN's receiving store and cannot be changed; a saved note stays with its GRN
// (documents/screens/sourcecreditnotescreen.h). The quantity to stock is proposed in
// stock units, and the purchase note's write (purchase/purchscn.h), which re-tracks
// the order, saves it.
// The note prints nothing and answers no function key.
#include "documents/screens/sourcecreditnotescreen.h"

namespace velto {

class frmPurchStoreCrNote : public SourceCreditNoteScreen {
    Q_OBJECT
public:
    explicit frmPurchStoreCrNote(QWidget* parent = nullptr);

    QComboBox* cmbPurchGRNId = nullptr;
    QDateTimeEdit* dtpSCNPurchDate = nullptr;

    // Loads the GRN typed or picked in the GRN list (as Enter there does).
    void LoadGrnForScn() { loadSource(); }

protected:
    QString sourceDetail(int grn) override;
    DocOutcome saveNote(const SourceCreditNoteData& data, bool adding, int key) override;
    DocOutcome removeNote(int key) override;
    void proposeToStock(int row) override;
};

} // namespace velto
