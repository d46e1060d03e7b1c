#pragma once
// frmDbCrNote: the debit note of a sales ("MFG") or labour ("LAB") invoice and the
// credit note of a supplier's ("PURCH") or sub-contractor's ("SC") invoice, modal
// over the invoice screen. Each area is a screen of its own for rights and the
// screen lock; the note is accounts/invoicenote.h's.
#include "accounts/invoicenote.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;

class frmDbCrNote : public QDialog {
    Q_OBJECT
public:
    frmDbCrNote(clsProd& prod, const QString& area, int rowKey, QWidget* parent = nullptr);
    ~frmDbCrNote() override;

    // Opens the popup modally over the calling screen for the invoice row handed over.
    static void showModal(const QString& area, int rowKey, QWidget* caller);

    int rightsValue() const { return m_rights; }

    QLabel* lblHeadShd = nullptr;
    QLabel* lblId = nullptr;
    QLabel* lblFromToWhom = nullptr;
    QLabel* lblInvNo = nullptr;
    QLabel* lblMaxDbCrAmt = nullptr;
    QLineEdit* txtCredDebAmt = nullptr;
    QLineEdit* txtTDS = nullptr;
    QLineEdit* txtAmt = nullptr;
    QLineEdit* txtRem = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdModify_Click();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LoadNoteSource();
    void Apply_Note_Rights();
    void showTotal();
    void setCaption();
    Decimal typedAmount() const;
    Decimal typedTds() const;

    clsProd& m_prod;
    std::optional<accounts::NoteArea> m_area;
    int m_rowKey = 0;
    int m_rights = 0;
    int m_screenId = 0;
    bool m_loaded = false;
    accounts::InvoiceNote m_note;
};

} // namespace velto
