#include "masters/items/screens/uploadsupport.h"

#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/windowplace.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>

namespace velto::upload {

std::function<QString(QWidget*)>& chooseWorkbook()
{
    static std::function<QString(QWidget*)> choose = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            QStringLiteral("Excel workbooks (*.xls *.xlsx)"));
    };
    return choose;
}

std::function<void(QWidget&)>& modalRunner()
{
    static std::function<void(QWidget&)> run = [](QWidget& dialog) {
        dialog.setWindowFlag(Qt::Dialog, true);
        dialog.setWindowModality(Qt::ApplicationModal);
        centreOverOwner(&dialog);
        dialog.show();
        QEventLoop loop;
        while (dialog.isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    };
    return run;
}

bool listSheets(const QString& path, QComboBox* sheets, const QString& title)
{
    WorkbookReader reader;
    if (!reader.open(path)) {
        msgStop(reader.error(), title);
        return false;
    }
    sheets->addItems(reader.sheetNames());
    sheets->setCurrentIndex(-1);
    return true;
}

bool readChosenSheet(const QString& path, const QComboBox* sheets, SheetData* out, const QString& title)
{
    const int index = sheets->currentIndex();
    const QString name = sheets->currentText();
    WorkbookReader reader;
    if (!reader.open(path)) {
        msgStop(reader.error(), title);
        return false;
    }
    // The sheet is found by its name: the workbook may have changed since it was listed.
    const int at = reader.sheetNames().indexOf(name);
    if (index < 0 || at < 0) {
        msgStop(QStringLiteral("The workbook has no sheet named \"%1\" any more. Choose the workbook again.").arg(name),
                title);
        return false;
    }
    if (!reader.readSheet(at, out)) {
        msgStop(reader.error(), title);
        return false;
    }
    return true;
}

int rowsToRead(const QString& text)
{
    const Decimal d = parseNumber(text);
    return d.isValid() && d.isWhole() && !d.isNegative() ? int(qMin<qint64>(d.wholePart(), 1000000)) : 0;
}

} // namespace velto::upload
