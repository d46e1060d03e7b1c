#pragma once
// The sub-contract store credit note screen: the clerk picks a goods received note
// that has neither a note nor an invoice, enters per line the accepted and the
// rejected quantity, checks the quantity going into stock and picks the destination
// store. The goods are issued from the note's provisional lots in its receiving
// store (documents/screens/sourcecreditnotescreen.h). No function keys; the printer
// button prints nothing.
#include "documents/screens/sourcecreditnotescreen.h"

namespace velto {

class frmDcSubConStoreCrNote : public SourceCreditNoteScreen {
    Q_OBJECT
public:
    explicit frmDcSubConStoreCrNote(QWidget* parent = nullptr);

    QComboBox* cmbSubConGRNId = nullptr;
    QDateTimeEdit* dtpSCNSubConDate = nullptr;

    // Loads the goods received note typed or picked in the list (as Enter there does).
    void LoadGrnIntoScn() { loadSource(); }
    QString searchTopic() const override { return QStringLiteral("GRN / SCN (SubContract)"); }

protected:
    QString sourceDetail(int sourceId) override;
};

} // namespace velto
