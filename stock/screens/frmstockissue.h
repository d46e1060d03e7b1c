#pragma once
// The material issue note screen: material handed out from a store to a person or
// a department, drawn from the store's lots first-in first-out. Its lines show the
// stock the line may draw; F9 fills lines from a bill of materials; the note prints
// from the template stkIssue.
#include "core/ui/documentscreen.h"
#include "core/ui/handover.h"

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace velto {

class frmStockIssue : public DocumentScreen, public handover::BomFillTarget {
    Q_OBJECT
public:
    explicit frmStockIssue(QWidget* parent = nullptr);

    QLineEdit* txtID = nullptr;
    QLineEdit* txtIssueNo = nullptr;
    QDateTimeEdit* dtpIssueDate = nullptr;
    QComboBox* cmbStore = nullptr;
    QComboBox* cmbToWhom = nullptr;
    QComboBox* cmbCostCntr = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QLabel* lblAddAssmbly = nullptr;

    // BomFillTarget (F9)
    QString bomFillCaller() const override { return QStringLiteral("FRMSTOCKISSUE"); }
    int bomStoreId() const override;
    QString bomStoreName() const override;
    int gridRowCount() const override;
    QString gridText(int row, int column) const override;
    int appendGridRow() override;
    void setGridText(int row, int column, const QString& text) override;

protected:
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    bool functionKey(int key) override;

private:
    void warnReorderLevel(int row);
};

} // namespace velto
