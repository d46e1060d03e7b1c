#pragma once
// The print preview window: the print document painted page by page in Qt's print
// preview, from which the user prints, saves a PDF (one PDF page per page) or saves
// the document as an .xlsx workbook for a spreadsheet program.
#include "core/print/printdoc.h"

#include <QPrintPreviewDialog>

class QAction;
class QPrinter;

namespace velto {

class frmPrintPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit frmPrintPreview(const print::Workbook& wb, QWidget* parent = nullptr);

    QAction* cmdSavePdf = nullptr;
    QAction* cmdSaveXlsx = nullptr;

    // Used by the two buttons after the file dialog; false after telling the user.
    bool savePdf(const QString& path);
    bool saveXlsx(const QString& path);

private slots:
    void paintPages(QPrinter* printer);
    void onSavePdf();
    void onSaveXlsx();

private:
    QString suggestedName(const QString& extension) const;
    print::Workbook m_wb;
};

} // namespace velto
