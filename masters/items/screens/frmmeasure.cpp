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
    txtMeasureCode->installEventFilter(this);
    txtMeasureName->installEventFilter(this);
    resize(420, 200);
}

void frmMeasure::reopen()
{
    Recordset rs;
    m_codes.clear();
    m_names.clear();
    if (!rs.open(prod().dbconnection, QStringLiteral("SELECT MeasureCode, MeasureName FROM Measurement ORDER BY rowid"))) {
        errorTail(QStringLiteral("The units could not be read"), -1);
        return;
    }
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
        m_codes << rs.value(0).toString();
        m_names << rs.value(1).toString();
    }
}

void frmMeasure::onLoad()
{
    cmdSave->setEnabled(false);
    reopen();
    if (m_codes.isEmpty()) {
        msgInfo(QStringLiteral("No records to Display!!!"), messageBoxTitle());
        newRecord();
        return;
    }
    m_pos = m_codes.size() - 1;
    showRow();
}

void frmMeasure::showRow()
{
    if (m_pos < 0 || m_pos >= m_codes.size())
        return;
    m_shownCode = m_codes[m_pos];
    txtMeasureCode->setText(m_codes[m_pos].trimmed());
    txtMeasureName->setText(m_names[m_pos].trimmed());
    ApplyRights();
}

void frmMeasure::ApplyRights()
{
    applyRightsToButtons(cmdNew, cmdSave, cmdModify, cmdDelete);
    if (m_shownCode.isEmpty()) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    // A unit that some item keeps as its stock unit keeps its code.
    txtMeasureCode->setEnabled(m_shownCode.isEmpty() || !items::unitIsStockUnit(prod(), m_shownCode));
}

void frmMeasure::move(int where)
{
    if (m_codes.isEmpty())
        return;
    const int n = m_codes.size();
    switch (where) {
    case 0: m_pos = 0; break;
    case 1: m_pos = m_pos <= 0 ? n - 1 : m_pos - 1; break;
    case 2: m_pos = m_pos >= n - 1 ? 0 : m_pos + 1; break;
    default: m_pos = n - 1; break;
    }
    showRow();
}

bool frmMeasure::cmdNew_Click()
{
    if (!cmdNew->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    newRecord();
    return true;
}

void frmMeasure::newRecord()
{
    m_shownCode.clear();
    txtMeasureCode->setEnabled(true);
    txtMeasureCode->clear();
    txtMeasureName->clear();
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdModify->setEnabled(false);
    if (rightsValue() < rights::ViewNew)
        ApplyRights();
    txtMeasureCode->setFocus();
}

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
    m_pos = std::max(0, int(m_codes.indexOf(code)));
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
    bool duplicate = false;
    QString why;
    {
        // Checked under the write lock, so two workstations cannot add the same code.
        Tx tx(p);
        if (!tx.ok())
            return false;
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
    clsProd& p = prod();
    QString why;
    bool duplicate = false;
    {
        Tx tx(p);
        if (!tx.ok())
            return false;
        duplicate = p.chk_rec_exst(
            QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ? AND MeasureCode <> ?"), {code, m_shownCode});
        bool stockUnitFailed = false;
        // A stock unit's code is fixed (the box is disabled; checked again here).
        const bool codeChanges = code.compare(m_shownCode.trimmed(), Qt::CaseSensitive) != 0;
        if (p.lastFailed())
            why = p.lastError();
        else if (!duplicate && codeChanges && items::unitIsStockUnit(p, m_shownCode, &stockUnitFailed))
            why = QStringLiteral("This unit is the stock unit of an item; its code cannot change.");
        else if (!duplicate
                 && !p.updateOne(QStringLiteral("UPDATE Measurement SET MeasureCode = ?, MeasureName = ? WHERE "
                                                "MeasureCode = ?"),
                                 {code, name, m_shownCode}))
            why = p.lastError().isEmpty() ? QStringLiteral("the unit is no longer there") : p.lastError();
        else if (!duplicate && !tx.commit())
            why = commitError(tx);
    }
    if (duplicate) {
        msgInfo(QStringLiteral("An Entry Already Exists... Try Another."), messageBoxTitle());
        return false;
    }
    if (!why.isEmpty()) {
        writeFailed(QStringLiteral("The record was not modified."), why);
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
    if (const QString refusal = items::unitInUseRefusal(p, m_shownCode); !refusal.isEmpty()) {
        msgStop(refusal, messageBoxTitle());
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), messageBoxTitle()))
        return false;
    QString why;
    QString refusal;
    bool gone = false;
    {
        Tx tx(p);
        if (!tx.ok())
            return false;
        gone = !p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {m_shownCode});
        if (p.lastFailed())
            return false;  // told and logged by the read
        // Checked again under the write lock: a row may have taken the unit meanwhile.
        if (!gone)
            refusal = items::unitInUseRefusal(p, m_shownCode);
        if (!gone && refusal.isEmpty()
            && !p.updateOne(QStringLiteral("DELETE FROM Measurement WHERE MeasureCode = ?"), {m_shownCode}))
            why = p.lastError().isEmpty() ? QStringLiteral("the unit is no longer there") : p.lastError();
        else if (!gone && refusal.isEmpty() && !tx.commit())
            why = commitError(tx);
    }
    if (gone) {
        // Deleted on another workstation a moment before: the units are read again.
        const MasterDef* unit = MasterReferences::master(QStringLiteral("Measurement"));
        msgStop(masterDeleteGoneText(unit ? *unit : MasterDef{{}, {}, {}, QStringLiteral("unit")}, m_shownCode),
                messageBoxTitle());
        showFirstAfterDelete();
        return false;
    }
    if (!refusal.isEmpty()) {
        msgStop(refusal, messageBoxTitle());
        return false;
    }
    if (!why.isEmpty()) {
        writeFailed(QStringLiteral("The record was not deleted."), why);
        return false;
    }
    msgInfo(QStringLiteral("Records Deleted ."), messageBoxTitle());
    showFirstAfterDelete();
    return true;
}

void frmMeasure::showFirstAfterDelete()
{
    reopen();
    if (m_codes.isEmpty()) {
        newRecord();
        return;
    }
    m_pos = 0;
    showRow();
}

bool frmMeasure::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == txtMeasureCode || watched == txtMeasureName) && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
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
        if (!t.isEmpty() && t.at(0).isPrint()) {
            if (!items::isUnitText(t))
                return true;  // only letters, digits and blanks
            cmdNew->setEnabled(false);
            cmdDelete->setEnabled(false);
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
