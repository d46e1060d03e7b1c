/*
 * Shows a print workbook in Qt's preview dialog and saves it as PDF or Excel. The constructor
 * takes the printer's starting layout from the first page and adds two save actions to the
 * toolbar. Painting and PDF saving each build their own page renderer over the window's workbook,
 * while the Excel export takes the workbook directly.
 */
#include "core/ui/frmprintpreview.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/print/printrender.h"
#include "core/print/xlsxexport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

namespace velto {

frmPrintPreview::frmPrintPreview(const print::Workbook& wb, QWidget* parent)
    : QPrintPreviewDialog(parent), m_wb(wb) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview - %1").arg(m_wb.name.isEmpty() ? appTitle() : m_wb.name));
    print::PageRenderer pages(m_wb);
    if (QPrinter* p = printer(); p && pages.pageCount() > 0) {
        p->setFullPage(true);
        // Page 0's layout serves the whole preview, as paintPages turns pages without setting
        // another; a workbook with no pages leaves the printer as it is.
        p->setPageLayout(pages.pageLayout(0));
        p->setDocName(m_wb.name);
    }
    connect(this, &QPrintPreviewDialog::paintRequested, this, &frmPrintPreview::paintPages);

    cmdSavePdf = new QAction(QStringLiteral("Save &PDF..."), this);
    cmdSavePdf->setObjectName(QStringLiteral("cmdSavePdf"));
    cmdSaveXlsx = new QAction(QStringLiteral("Save E&xcel..."), this);
    cmdSaveXlsx->setObjectName(QStringLiteral("cmdSaveXlsx"));
    connect(cmdSavePdf, &QAction::triggered, this, &frmPrintPreview::onSavePdf);
    connect(cmdSaveXlsx, &QAction::triggered, this, &frmPrintPreview::onSaveXlsx);
    // Qt's dialog builds this toolbar itself, so it has to be searched for; the actions belong to
    // the dialog either way.
    if (QToolBar* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(cmdSavePdf);
        bar->addAction(cmdSaveXlsx);
    }
    resize(1000, 760);
}

// Qt asks for this when it builds the preview and again when the user prints, so both come from
// the same painting.
void frmPrintPreview::paintPages(QPrinter* printer) {
    print::PageRenderer pages(m_wb);
    QPainter painter;
    if (!painter.begin(printer)) return;
    for (int i = 0; i < pages.pageCount(); ++i) {
        // begin() already opens the first sheet, so three pages need two newPage() calls.
        if (i > 0) printer->newPage();
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        pages.paint(painter, i, QRectF(QPointF(0, 0), paper.size()));
    }
    painter.end();
}

QString frmPrintPreview::suggestedName(const QString& extension) const {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(dir).filePath((m_wb.name.isEmpty() ? QStringLiteral("Print") : m_wb.name) + extension);
}

// Works from the workbook alone, so page settings changed in the preview do not reach the PDF.
bool frmPrintPreview::savePdf(const QString& path) {
    QString error;
    if (!print::PageRenderer(m_wb).savePdf(path, &error)) {
        msgStop(error, session().msgtxt);
        return false;
    }
    return true;
}

bool frmPrintPreview::saveXlsx(const QString& path) {
    QString error;
    if (!print::saveXlsx(m_wb, path, &error)) {
        msgStop(error, session().msgtxt);
        return false;
    }
    return true;
}

void frmPrintPreview::onSavePdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save PDF"), suggestedName(QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF files (*.pdf)"));
    // The path is empty when the user cancels; a failed save has already been reported, so the
    // result is dropped.
    if (!path.isEmpty()) savePdf(path);
}

void frmPrintPreview::onSaveXlsx() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Excel workbook"), suggestedName(QStringLiteral(".xlsx")),
                                                      QStringLiteral("Excel workbooks (*.xlsx)"));
    if (!path.isEmpty()) saveXlsx(path);
}

} // namespace velto
