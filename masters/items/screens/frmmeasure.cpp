/*
 * Edits the units one record at a time: m_units holds the rows and the browse position,
 * m_shownCode the stored key of the unit on screen. An empty m_shownCode means a new unit is being
 * typed, and Modify and Delete then do nothing. Save, Modify and Delete check the right and the
 * lock, check the input or the use of the unit, ask, write, and on success read the units again so
 * that the screen shows what is stored. showRow and newRecord set the buttons for the two states.
 */
#include "masters/items/screens/frmmeasure.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/transaction.h"
#include "masters/items/inventorymasters.h"
#include "masters/items/itemrules.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
// Gives a text even when the transaction has none, because cmdSave_Click takes an empty reason to
// mean that nothing failed.
QString commitError(const Tx& tx) { return tx.error().isEmpty() ? QStringLiteral("the commit failed") : tx.error(); }

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QHBoxLayout* row)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}
} // namespace

frmMeasure::frmMeasure(QWidget* parent) : ScreenBase(QStringLiteral("frmMeasure"), QStringLiteral("mnuItem"), parent)
{
    setWindowTitle(QStringLiteral("Units of Measure"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Units of Measure"), this);
    top->addWidget(box);
    auto* v = new QVBoxLayout(box);
    auto* form = new QFormLayout;
    txtMeasureCode = new QLineEdit(box);
    txtMeasureCode->setObjectName(QStringLiteral("txtMeasureCode"));
    txtMeasureCode->setMaxLength(10);
    txtMeasureName = new QLineEdit(box);
    txtMeasureName->setObjectName(QStringLiteral("txtMeasureName"));
    txtMeasureName->setMaxLength(30);
    form->addRow(QStringLiteral("Measure Code"), txtMeasureCode);
    form->addRow(QStringLiteral("Measure Name"), txtMeasureName);
    v->addLayout(form);
    auto* browse = new QHBoxLayout;
    cmdMoveFirst = button(box, "cmdMoveFirst", QStringLiteral("|<<"), browse);
    cmdMovePrevious = button(box, "cmdMovePrevious", QStringLiteral("&<<"), browse);
    cmdMoveNext = button(box, "cmdMoveNext", QStringLiteral(">&>"), browse);
    cmdMoveLast = button(box, "cmdMoveLast", QStringLiteral(">>|"), browse);
    v->addLayout(browse);
    auto* cmds = new QHBoxLayout;
    cmdNew = button(box, "cmdNew", QStringLiteral("&New"), cmds);
    cmdSave = button(box, "cmdSave", QStringLiteral("&Save"), cmds);
    cmdModify = button(box, "cmdModify", QStringLiteral("&Modify"), cmds);
    cmdDelete = button(box, "cmdDelete", QStringLiteral("&Delete"), cmds);
    cmdExit = button(box, "cmdExit", QStringLiteral("&Close"), cmds);
    v->addLayout(cmds);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { move(0); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { move(1); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { move(2); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { move(3); });
    // Both boxes pass their keys to eventFilter, which moves on Enter and turns away characters a
    // unit may not hold.
    txtMeasureCode->installEventFilter(this);
    txtMeasureName->installEventFilter(this);
    resize(420, 200);
}

// Appends the rows to `out` and returns false only when the query cannot be opened, with the
// reason in `error`. An empty table is a success with nothing appended. m_units calls this for its
// reads, so the order here is the order of browsing.
bool frmMeasure::readUnits(QList<Unit>* out, QString* error)
{
    Recordset rs;
    if (!rs.open(prod().dbconnection, QStringLiteral("SELECT MeasureCode, MeasureName FROM Measurement ORDER BY rowid"),
                 {}, error))
        return false;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        out->append(Unit{rs.value(0).toString(), rs.value(1).toString()});
    return true;
}

// A failed read is only logged here and the caller is not told, so callers go on with what m_units
// then holds and test it for being empty.
void frmMeasure::reopen()
{
    QString error;
    if (!m_units.read(&error))
        errorTail(QStringLiteral("The units could not be read: ") + error, -1);
}

void frmMeasure::onLoad()
{
    cmdSave->setEnabled(false);
    reopen();
    if (m_units.isEmpty()) {
        showNothingStored();
        return;
    }
    // Opens on the unit added last; positions count from 0, so with three units this stands at 2.
    m_units.standAt(m_units.size() - 1);
    showRow();
}

// No unit stored: said, then a new one (which a user without the right cannot save).
void frmMeasure::showNothingStored()
{
    msgInfo(QStringLiteral("No records to Display!!!"), messageBoxTitle());
    newRecord();
}

void frmMeasure::showRow()
{
    const int pos = m_units.position();
    // No current unit: the boxes, m_shownCode and the buttons stay as they are.
    if (pos < 0)
        return;
    const Unit& u = m_units.at(pos);
    // The code is kept exactly as stored, because Modify and Delete find the row by it; only the
    // boxes show it trimmed.
    m_shownCode = u.code;
    txtMeasureCode->setText(u.code.trimmed());
    txtMeasureName->setText(u.name.trimmed());
    ApplyRights();
}

void frmMeasure::ApplyRights()
{
    // The rights are applied first and the lines below only take away from them. In the other
    // order the rights could enable Modify and Delete again with no stored unit to act on.
    applyRightsToButtons(cmdNew, cmdSave, cmdModify, cmdDelete);
    if (m_shownCode.isEmpty()) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    // A unit that any stored row names keeps its code (the rows keep the code); its
    // name can still be changed.
    txtMeasureCode->setEnabled(m_shownCode.isEmpty()
                               || items::unitInUseRefusal(prod(), m_shownCode, items::UnitChange::Code).isEmpty());
}

// The browse buttons read the units again when pressed: another workstation may have
// added, renamed or deleted units since. A read that fails is told and logged, and
// the unit shown stays.
void frmMeasure::move(int where)
{
    static constexpr BrowseMove moves[] = {BrowseMove::First, BrowseMove::Previous, BrowseMove::Next, BrowseMove::Last};
    // An index outside 0 to 3 is brought to the nearest end: -1 browses to the first unit and 7 to
    // the last.
    const auto step = m_units.move(moves[qBound(0, where, 3)]);
    if (step.failed)
        prod().reportReadFailure(QStringLiteral("The units could not be read: ") + step.error);
    else if (step.index < 0)
        showNothingStored();
    else
        showRow();
}

bool frmMeasure::cmdNew_Click()
{
    // The right is tested here as well as by the button, since this method is public and can be
    // called without a click.
    if (!cmdNew->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    newRecord();
    return true;
}

void frmMeasure::newRecord()
{
    // Emptied before the buttons are set, because ApplyRights below reads it to tell a new unit
    // from a stored one.
    m_shownCode.clear();
    txtMeasureCode->setEnabled(true);
    txtMeasureCode->clear();
    txtMeasureName->clear();
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdModify->setEnabled(false);
    // Without the right to add, the rights replace the New state just set, so Save does not stay
    // enabled by the lines above.
    if (rightsValue() < rights::ViewNew)
        ApplyRights();
    txtMeasureCode->setFocus();
}

// Shared by Save and Modify, and stops at the first fault: no code, no name, then a character that
// is not allowed. The texts must come in trimmed, since a code of blanks alone would pass the
// empty test.
bool frmMeasure::typedOk(const QString& code, const QString& name, const QString& dots)
{
    if (code.isEmpty()) {
        msgInfo(QStringLiteral("Please Enter the Measurement Code") + dots, messageBoxTitle());
        txtMeasureCode->setFocus();
        return false;
    }
    if (name.isEmpty()) {
        msgInfo(QStringLiteral("Please Enter the Measurement Name") + dots, messageBoxTitle());
        txtMeasureName->setFocus();
        return false;
    }
    // One message covers both boxes, so neither is given the focus.
    if (!items::isUnitText(code) || !items::isUnitText(name)) {
        msgStop(QStringLiteral("Only letters, digits and blanks can be used in a unit."), messageBoxTitle());
        return false;
    }
    return true;
}

void frmMeasure::writeFailed(const QString& notDone, const QString& why)
{
    errorTail(why, -1);
    msgStop(notDone + QLatin1Char('\n') + why, messageBoxTitle());
}

void frmMeasure::showCode(const QString& code)
{
    reopen();
    // Units are compared by code alone, so the empty name in the probe does not matter. If the
    // code is not in the list, perhaps because another workstation deleted it, the first unit is
    // shown.
    if (!m_units.standOn(Unit{code, {}}))
        m_units.standAt(0);
    showRow();
}

bool frmMeasure::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    if (lockRefuses())
        return false;
    const QString code = txtMeasureCode->text().trimmed();
    const QString name = txtMeasureName->text().trimmed();
    if (!typedOk(code, name, QStringLiteral(".....")))
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To Save"), messageBoxTitle()))
        return false;
    clsProd& p = prod();
    // The transaction leaves one of three results: a reason in `why` for a failure, `duplicate`
    // for a code already stored, or neither when the insert was committed.
    bool duplicate = false;
    QString why;
    {
        // Checked under the write lock, so two workstations cannot add the same code.
        Tx tx(p);
        if (!tx.ok())
            return false;
        // False from this call can mean no such code or a query that failed, so lastFailed() is
        // asked before the answer is used. Without that a failed check would go on to the insert.
        duplicate = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {code});
        if (p.lastFailed())
            why = p.lastError();
        else if (!duplicate
                 && !p.update_rec(QStringLiteral("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES (?, ?)"),
                                  {code, name}))
            why = p.lastError();
        else if (!duplicate && !tx.commit())
            why = commitError(tx);
    }
    // The messages wait until the block above has ended the transaction; shown inside it, they
    // would hold the write lock for as long as the user leaves the box open.
    if (!why.isEmpty()) {
        writeFailed(QStringLiteral("The record was not saved."), why);
        return false;
    }
    if (duplicate) {
        msgStop(QStringLiteral("An Entry Already Exists...Try Another!"), messageBoxTitle());
        txtMeasureName->setFocus();
        return false;
    }
    msgInfo(QStringLiteral("Records Added."), messageBoxTitle());
    // The new unit stays shown, and Modify and Delete act on it.
    showCode(code);
    return true;
}

bool frmMeasure::cmdModify_Click()
{
    // With no stored unit on screen there is no key to modify, whatever state the button is in.
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify || m_shownCode.isEmpty())
        return false;
    if (lockRefuses())
        return false;
    const QString code = txtMeasureCode->text().trimmed();
    const QString name = txtMeasureName->text().trimmed();
    if (!typedOk(code, name, QString()))
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To Modify?"), messageBoxTitle()))
        return false;
    // The stored code finds the row and the typed one becomes its new code, so a rename from KG to
    // KGS passes KG first and KGS second.
    const MasterOutcome o = items::modifyUnit(prod(), m_shownCode, code, name);
    if (o.status == MasterOutcome::Status::Refused) {
        msgBox(o.text, MsgButtons::Ok, o.icon, messageBoxTitle());
        if (o.reason == MasterOutcome::Reason::InUse)
            showCode(m_shownCode);  // the stored code again, its box disabled
        else if (o.reason == MasterOutcome::Reason::Gone)
            showFirstAfterDelete();  // deleted elsewhere meanwhile: the units read again
        return false;
    }
    // A failure without a text is not reported here; only one with a text is logged and shown.
    if (!o.done()) {
        if (!o.text.isEmpty())
            writeFailed(QStringLiteral("The record was not modified."), o.text);
        return false;
    }
    msgInfo(QStringLiteral("Records Modified..."), messageBoxTitle());
    showCode(code);
    return true;
}

bool frmMeasure::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All || m_shownCode.isEmpty())
        return false;
    if (lockRefuses())
        return false;
    clsProd& p = prod();
    // Asked before the question, so the user does not confirm a deletion that cannot happen. An
    // empty text means the unit is not in use. removeUnit can still refuse afterwards, because
    // another workstation may act while the question is open.
    if (const QString refusal = items::unitInUseRefusal(p, m_shownCode); !refusal.isEmpty()) {
        msgStop(refusal, messageBoxTitle());
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), messageBoxTitle()))
        return false;
    const MasterOutcome o = items::removeUnit(p, m_shownCode);
    if (o.status == MasterOutcome::Status::Refused) {
        msgStop(o.text, messageBoxTitle());
        if (o.reason == MasterOutcome::Reason::Gone)
            showFirstAfterDelete();  // deleted elsewhere a moment before: the units read again
        return false;
    }
    if (!o.done()) {
        if (!o.text.isEmpty())
            writeFailed(QStringLiteral("The record was not deleted."), o.text);
        return false;
    }
    msgInfo(QStringLiteral("Records Deleted ."), messageBoxTitle());
    showFirstAfterDelete();
    return true;
}

// With no unit left it goes straight to New, without the notice showNothingStored gives.
void frmMeasure::showFirstAfterDelete()
{
    reopen();
    if (m_units.isEmpty()) {
        newRecord();
        return;
    }
    m_units.standAt(0);
    showRow();
}

bool frmMeasure::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == txtMeasureCode || watched == txtMeasureName) && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        // Enter goes from the code to the name, then to Save or else to Modify, whichever is
        // enabled. It is swallowed even when both are disabled.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (watched == txtMeasureCode)
                txtMeasureName->setFocus();
            else if (cmdSave->isEnabled())
                cmdSave->setFocus();
            else if (cmdModify->isEnabled())
                cmdModify->setFocus();
            return true;
        }
        const QString t = ke->text();
        // Backspace and other control keys carry no printable text and pass untouched. Text that
        // arrives in other ways, such as by pasting from the menu, is not seen here, which is why
        // typedOk checks the whole of both boxes again.
        if (!t.isEmpty() && t.at(0).isPrint()) {
            if (!items::isUnitText(t))
                return true;  // only letters, digits and blanks
            // Once a character is typed the boxes may no longer match the stored unit, so New and
            // Delete are off until the buttons are next set.
            cmdNew->setEnabled(false);
            cmdDelete->setEnabled(false);
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
