/*
 * Gives the paper popups their common widgets, key handling, checks and messages. A derived popup
 * builds its frames first and hands them to finishLayout, which creates cmdModify and cmdExit, so
 * code that reads or enables cmdModify has to run after that. The caption of cmdModify is also the
 * state: "&Save" stands for papers not stored yet, and the rights rule, the confirmation and the
 * print check all read it. A save passes through numberFree and confirmed, then the derived class
 * writes, and written and markStored report the outcome. Database failures are logged with
 * errorTail and shown in a message box.
 */
#include "excise/screens/eoupopup.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "core/ui/windowplace.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

// NoInsert keeps a typed name out of the drop-down list when Enter is pressed; the list changes
// only when fillEouSignatoryBox refills it.
QComboBox* eouSignatoryBox(QWidget* parent, const char* name)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMinimumWidth(200);
    return b;
}

// Adds the entries in list order with the Id as item data, so an index into the list is also an
// index into the box. showEouSignatory depends on that.
void fillEouSignatoryBox(QComboBox* box, const excise::EouSignatoryList& list)
{
    box->clear();
    for (const excise::EouSignatory& e : list.entries)
        box->addItem(e.name, e.id);
    // Qt selects the first item added to an empty box, so the selection is removed again;
    // otherwise the first name would look like a chosen signatory.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// The box must have been filled from this same list beforehand, since the position found in the
// list is used directly as the box's index.
void showEouSignatory(QComboBox* box, const excise::EouSignatoryList& list, int id)
{
    const int at = excise::eouSignatoryIndex(list, id);
    box->setCurrentIndex(at);
    if (at < 0)
        box->setEditText(QString());
}

QDateEdit* eouDateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// With ViewNew the first save passes because papersStored is false; after markStored the same call
// returns false and the button goes off. Rights values not named here store nothing.
bool eouPaperSaveAllowed(int rightsValue, bool papersStored)
{
    switch (rightsValue) {
    case rights::ViewNew:
        return !papersStored;
    case rights::ViewNewModify:
    case rights::All:
        return true;
    default:
        return false;
    }
}

namespace {
QString popupTitle() { return session().msgtxt; }
} // namespace

// Creates only the heading, the note and lblId. They stay outside any layout, and cmdModify and
// cmdExit stay null, until finishLayout runs.
EouPopup::EouPopup(clsProd& prod, const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prod(prod)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_heading = new QLabel(caption, this);
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    m_note = new QLabel(QStringLiteral("All data are Optional in this Screen"), this);
    lblId = new QLabel(this);
    lblId->setObjectName(QStringLiteral("lblId"));
}

QPushButton* EouPopup::button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box could
    // then click one instead of moving on.
    b->setAutoDefault(false);
    return b;
}

// The limit of 30 characters also cuts a text set by code, such as a generated number.
QLineEdit* EouPopup::numberBox(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(30);
    return b;
}

// Returns the date box because its name differs by popup and the caller keeps it; the frame and
// cmbSentBy go into the members. The frame must still be passed to finishLayout to get a place in
// the popup.
QDateEdit* EouPopup::addConfirmFrame(const QString& title, const char* dateName)
{
    FrameConfirm = new QGroupBox(title, this);
    FrameConfirm->setObjectName(QStringLiteral("FrameConfirm"));
    cmbSentBy = eouSignatoryBox(FrameConfirm, "cmbSentBy");
    QDateEdit* sent = eouDateBox(FrameConfirm, dateName);
    auto* fg = new QGridLayout(FrameConfirm);
    fg->addWidget(new QLabel(QStringLiteral("Sent by"), FrameConfirm), 0, 0);
    fg->addWidget(cmbSentBy, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Date Sent"), FrameConfirm), 1, 0);
    fg->addWidget(sent, 1, 1);
    return sent;
}

// Call once, after all frames exist: it installs the popup's only top-level layout and stacks the
// frames in the order given.
void EouPopup::finishLayout(const QString& idCaption, const QList<QGroupBox*>& frames)
{
    cmdModify = button(this, "cmdModify", QStringLiteral("&Save"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_heading);
    top->addStretch();
    top->addWidget(new QLabel(idCaption, this));
    top->addWidget(lblId);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_note);
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    for (QGroupBox* f : frames)
        v->addWidget(f);
    v->addLayout(buttons);
    setStyleSheet(objectName() + QStringLiteral(" { border: 1px solid gray; }"));
    // Close ends the modal loop through reject and saves nothing.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);
}

// The order is kept for eventFilter, which looks up the box that received Enter; a widget missing
// from the list keeps Qt's own handling.
void EouPopup::watchEnter(const QList<QWidget*>& order)
{
    m_enterOrder = order;
    watchFields(this, order);
}

void EouPopup::execOver(QDialog& dlg, QWidget* caller)
{
    // At 15 twips to the pixel, 3500 / 15 gives 233 and 1800 / 15 gives 120.
    placeAt(&dlg, caller, QPoint(233, 120));
    dlg.exec();
}

// Any caption other than "&Save" counts as stored, so the text has to match the one set in
// finishLayout letter for letter.
bool EouPopup::papersStored() const { return cmdModify->text() != QLatin1String("&Save"); }

// Nothing triggers this by itself: call it again after a change of m_readOk, m_rights or the
// caption.
void EouPopup::applyRights() { cmdModify->setEnabled(m_readOk && eouPaperSaveAllowed(m_rights, papersStored())); }

// Does not clear m_readOk itself; the caller must have left it false for the button to go off
// here.
void EouPopup::readFailed(const QString& what, const QString& error)
{
    // Saving over papers that could not be read would replace them with the defaults.
    m_prod.errorTail(error, 0, objectName(), QString());
    applyRights();
    msgStop(QStringLiteral("The papers of this %1 could not be read: ").arg(what) + error, popupTitle());
}

void EouPopup::generate(const excise::EouSeries& series, QLineEdit* box)
{
    QString error;
    const QString number = excise::EouPaperNumber(m_prod.dbconnection, series, Clock::today(), &error);
    // An empty number is the sign of failure. The box then keeps its text; on success the new
    // number replaces whatever was typed.
    if (number.isEmpty()) {
        m_prod.errorTail(error, 0, objectName(), QString());
        msgStop(QStringLiteral("The next number could not be read: ") + error, popupTitle());
        return;
    }
    box->setText(number);
}

bool EouPopup::numberFree(const excise::EouSeries& series, int rowId, const QString& number, const QDate& day,
                          const QString& duplicate)
{
    // The papers are optional, so an empty number passes without a query.
    if (number.isEmpty())
        return true;
    QString error;
    const std::optional<bool> taken = excise::eouNumberTaken(m_prod.dbconnection, series, rowId, number, day, &error);
    // No value means the check itself failed, which is logged; a number that is taken is an
    // ordinary answer and is only told.
    if (!taken) {
        m_prod.errorTail(error, 0, objectName(), QString());
        msgStop(error, popupTitle());
        return false;
    }
    if (*taken) {
        msgStop(duplicate, popupTitle());
        return false;
    }
    return true;
}

bool EouPopup::confirmed()
{
    // mid(1) drops the ampersand of the caption, so "&Modify" gives "Are you sure to Modify?".
    return msgYesNo(QStringLiteral("Are you sure to ") + cmdModify->text().mid(1) + QStringLiteral("?"), popupTitle());
}

// Returns true only for Written. Refused and Changed bring their own text from the save, Missing
// is worded here, and Failed alone is logged.
bool EouPopup::written(const excise::EouWriteOutcome& out, const QString& what)
{
    using excise::EouWriteOutcome;
    switch (out.kind) {
    case EouWriteOutcome::Written:
        return true;
    case EouWriteOutcome::Refused:
    case EouWriteOutcome::Changed:
        msgStop(out.text, popupTitle());
        return false;
    case EouWriteOutcome::Missing:
        msgStop(QStringLiteral("The %1 is no longer there (it may have been deleted at another workstation). "
                               "Nothing was saved.")
                    .arg(what),
                popupTitle());
        return false;
    case EouWriteOutcome::Failed:
        m_prod.errorTail(out.text, 0, objectName(), QString());
        msgStop(QStringLiteral("The papers were not saved: ") + out.text, popupTitle());
        return false;
    }
    return false;
}

void EouPopup::markStored()
{
    // The caption has to change before applyRights, which reads it through papersStored; for a
    // ViewNew user this is the moment the button goes off.
    cmdModify->setText(QStringLiteral("&Modify"));
    applyRights();
    msgInfo(QStringLiteral("Records Modified"), popupTitle());
}

void EouPopup::showDate(QDateEdit* box, const QDate& day)
{
    // An invalid day leaves the box as it was, for example on the default the popup set before.
    if (day.isValid())
        box->setDate(day);
}

bool EouPopup::printAllowed(const QString& number, const QString& missing)
{
    if (cmdModify->text() != QLatin1String("&Modify")) {
        msgWarn(QStringLiteral("You have to save the record first in order to take the Print..."), popupTitle());
        return false;
    }
    // A number made only of blanks counts as missing.
    if (number.trimmed().isEmpty()) {
        msgWarn(missing, popupTitle());
        return false;
    }
    return true;
}

void EouPopup::printerError(const QString& why)
{
    m_prod.errorTail(why, 0, objectName(), QString());
    msgWarn(QStringLiteral("Printer Error !!!"), appTitle());
}

void EouPopup::printWorkbook(const QString& xlt, const std::function<void(clsExcelPrint&)>& fill)
{
    clsExcelPrint xl;
    if (!xl.open_workbook(xlt))
        return;
    // Only a PrintError from fill is turned into a message, and the preview is then skipped; other
    // exceptions pass through to the caller.
    try {
        fill(xl);
    } catch (const print::PrintError& e) {
        printerError(e.message());
        return;
    }
    xl.PrintPreview(this);
}

void EouPopup::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        show_help(QStringLiteral("NotAvailable.htm"));
        return;
    }
    // Other keys keep the dialog's handling, including Escape, which closes the popup.
    QDialog::keyPressEvent(e);
}

// Handles only Enter presses from boxes in m_enterOrder and consumes them, so the dialog does not
// see them as well.
bool EouPopup::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, e);
    const int i = m_enterOrder.indexOf(static_cast<QWidget*>(watched));
    if (i < 0)
        return QDialog::eventFilter(watched, e);
    for (int next = i + 1; next < m_enterOrder.size(); ++next) {
        // Boxes inside a hidden frame count as hidden too: with A, B and C in order and B hidden,
        // Enter in A goes to C.
        if (m_enterOrder[next]->isVisibleTo(this)) {
            m_enterOrder[next]->setFocus();
            return true;
        }
    }
    // With Save disabled the focus stays in the last box, but the key is still consumed.
    if (cmdModify->isEnabled())
        cmdModify->setFocus();
    return true;
}

} // namespace velto
