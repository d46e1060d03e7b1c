/*
 * Gives the upload dialogs their common part: choosing a workbook, listing its sheets, reading the
 * picked one and limiting the number of rows. SheetChooser owns the logic for these controls, and
 * UploadDialog builds it into its frame and holds a connection object of its own. The workbook is
 * opened anew for the listing and for each read, so a read sees the file as it is then. A derived
 * dialog creates its Load and Save buttons and then calls connectCommands.
 */
#include "masters/items/screens/uploadsupport.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/keyfilter.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velto::upload {

// Returns a reference to one static function, so a caller can put another in its place; an empty
// path means that nothing was chosen.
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
        // Sleeps until events arrive and then looks again, so the call returns once the dialog is
        // closed or hidden. The dialog object must outlive the loop, which asks it for its
        // visibility after closing.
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
    // No sheet is preselected, so confirmLoad refuses until the user picks one. The names are
    // appended, which is why the caller clears the box first.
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
    // Reads at the position found now: a sheet listed first and since moved to third place is read
    // at 2, not 0.
    if (!reader.readSheet(at, out)) {
        msgStop(reader.error(), title);
        return false;
    }
    return true;
}

// Gives 0 for text that is not a whole, non-negative number: "250" gives 250, "2.5" and "-3" give
// 0. The cap is applied before the cast to int, so "99999999" gives 1000000 and larger figures
// cannot overflow.
int rowsToRead(const QString& text)
{
    const Decimal d = parseNumber(text);
    return d.isValid() && d.isWhole() && !d.isNegative() ? int(qMin<qint64>(d.wholePart(), 1000000)) : 0;
}

SheetChooser::SheetChooser(QWidget* frame)
{
    m_open = new QPushButton(QStringLiteral("Choose Excel File"), frame);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_path = new QLabel(frame);
    m_path->setObjectName(QStringLiteral("lblWorkBook"));
    m_path->setFrameShape(QFrame::StyledPanel);
    m_sheets = new QComboBox(frame);
    m_sheets->setObjectName(QStringLiteral("cmbSheet"));
    m_sheets->setEnabled(false);
    m_rows = new QLineEdit(QStringLiteral("1000"), frame);
    m_rows->setObjectName(QStringLiteral("txtRows"));
    m_rows->setMaxLength(8);
    m_rows->setValidator(new QIntValidator(0, 99999999, m_rows));
    m_rows->setMaximumWidth(90);
    WholeFigureClick::install(m_rows);  // the keys stay the validator's digits
}

bool SheetChooser::chooseWorkbook(QWidget* parent, const QString& noneChosen)
{
    // The earlier choice is dropped first and m_file is set only after the sheets were listed, so
    // a path in m_file means its workbook could be opened.
    m_path->clear();
    m_sheets->clear();
    m_file.clear();
    const QString path = upload::chooseWorkbook()(parent);
    if (path.isEmpty()) {
        m_path->setText(noneChosen);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = listSheets(path, m_sheets, appTitle());
    QApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    m_file = path;
    m_path->setText(path);
    m_sheets->setEnabled(true);
    return true;
}

// Reads the whole sheet just to propose its row count; if that fails, the box returns to its
// starting figure of 1000.
void SheetChooser::sheetPicked()
{
    SheetData sheet;
    if (m_sheets->currentText().trimmed().isEmpty() || m_file.isEmpty())
        return;
    if (readChosenSheet(m_file, m_sheets, &sheet, appTitle()))
        m_rows->setText(QString::number(uploadRowCount(sheet)));
    else
        m_rows->setText(QStringLiteral("1000"));
}

bool SheetChooser::confirmLoad()
{
    if (msgBox(QStringLiteral("Are Sure ?"), MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Upload Assempblies."))
        != MsgAnswer::Yes)
        return false;
    if (m_sheets->currentText().trimmed().isEmpty()) {
        msgBox(QStringLiteral("select uploading sheet"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        m_sheets->setFocus();
        return false;
    }
    return true;
}

bool SheetChooser::read(SheetData* out) const { return readChosenSheet(m_file, m_sheets, out, appTitle()); }

int SheetChooser::rowsWanted() const { return rowsToRead(m_rows->text()); }

QString SheetChooser::sheetName() const { return m_sheets->currentText(); }

UploadDialog::UploadDialog(ScreenBase& owner, const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_prod(std::make_unique<clsProd>())
{
    setObjectName(name);
    setWindowTitle(caption);
    auto* top = new QVBoxLayout(this);
    m_frame = new QGroupBox(caption, this);
    top->addWidget(m_frame);
    m_body = new QVBoxLayout(m_frame);
    m_sheet = std::make_unique<SheetChooser>(m_frame);
    // The pointers are copies for the derived dialogs; the widgets themselves belong to the frame.
    std::tie(cmdOpen, lblWorkBook, cmbSheet, txtRows) = m_sheet->controls();
    // The activated signal comes from a user's choice only, so filling or clearing the list in
    // code does not start a read.
    connect(cmbSheet, &QComboBox::activated, this, [this] { cmbSheet_Click(); });
}

// Leaves the connection that a derived load() opened, however the dialog ends.
UploadDialog::~UploadDialog() { m_prod->Leave_Connection(); }

void UploadDialog::cmbSheet_Click() { m_sheet->sheetPicked(); }

// To be called at the end of the derived constructor, since cmdLoad and cmdSave are created there.
// The lambdas call the virtual handlers, so a click reaches the derived versions, and their
// results are dropped.
void UploadDialog::connectCommands()
{
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
}

} // namespace velto::upload
