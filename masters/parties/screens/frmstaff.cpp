/*
 * Builds the employee entry form on MasterScreen and supplies the steps special to employees. The
 * constructor creates the boxes and binds most of them to columns; the overrides then load the
 * pick lists, show and clear what is not bound, check the entry and add values to the save. The
 * Delete button has two roles, and its caption is the shared state between them: showLeaving sets
 * it from the leaving date and cmdDelete_Click reads it to choose between removal and revoke.
 * Database rules are left to the employees functions, whose outcomes are turned here into messages
 * and a refreshed screen.
 */
#include "masters/parties/screens/frmstaff.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "masters/parties/employees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace velto {

namespace {
// These captions are more than display text: cmdDelete_Click compares the button's text with
// RevokeCaption to decide what a click does, so the button must get its text from these constants.
const QString DeleteCaption = QStringLiteral("&Delete");
const QString RevokeCaption = QStringLiteral("&Revoke");
} // namespace

frmStaff::frmStaff(QWidget* parent) : MasterScreen(formName(), QStringLiteral("mnuStaff"), parent)
{
    setDeclaration(employees::declaration());
    setCaptions(QStringLiteral("Master - Employee details"), QStringLiteral("Staff Details"),
                QStringLiteral(" List of Employees:"));
    setHelpPage(QStringLiteral("MasHRStaff.htm"));

    auto text = [this](const QString& column, const char* name, const QString& caption, int limit) {
        QLineEdit* box = addText(column, QString::fromLatin1(name), caption, limit, Stored::BlankForEmpty);
        watchTyping(box);
        return box;
    };
    // The box is editable so that a new designation or department can simply be typed. NoInsert
    // keeps Qt from adding typed text to the list on Enter; the list changes only when
    // fillPickLists reads it again.
    auto combo = [this](const QString& column, const char* name, const QString& caption, Stored stored) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        detailLayout()->addRow(caption, box);
        bind({column, box, stored, {}, nullptr, QString()});
        watchTyping(box);
        return box;
    };

    txtStaffId = addIdBox(QStringLiteral("txtStaffId"), QStringLiteral("Employee Id"));
    txtStaffId->setMaxLength(9);
    // The filter restricts the keys of this box; see eventFilter.
    txtStaffId->installEventFilter(this);
    txtStaffName = addNameBox(QStringLiteral("txtStaffName"), QStringLiteral("Employee Name"), 39);
    dtpDOJ = new QDateEdit(this);
    dtpDOJ->setObjectName(QStringLiteral("dtpDOJ"));
    dtpDOJ->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDOJ->setCalendarPopup(true);
    dtpDOJ->setMaximumDate(Clock::today());  // never after the day it is entered
    detailLayout()->addRow(QStringLiteral("Date of Joining"), dtpDOJ);
    bind({QStringLiteral("DOJ"), dtpDOJ, Stored::Date, {}, nullptr, QVariant()});
    watchTyping(dtpDOJ);
    // Sex has no bind call: showExtra reads it and extraValues writes it. The order of the items
    // matters, because showExtra selects Male as index 0 and Female as index 1.
    cmbSex = new QComboBox(this);
    cmbSex->setObjectName(QStringLiteral("cmbSex"));
    cmbSex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    cmbSex->setCurrentIndex(-1);
    cmbSex->installEventFilter(this);  // Enter moves on
    detailLayout()->addRow(QStringLiteral("Sex "), cmbSex);
    cmbDesig = combo(QStringLiteral("Desig"), "cmbDesig", QStringLiteral("Designation"), Stored::Trimmed);
    txtFatherHusbName = text(QStringLiteral("FatherHusbName"), "txtFatherHusbName", QStringLiteral("* Father/Husband Name"), 39);
    cmbDept = combo(QStringLiteral("Dept"), "cmbDept", QStringLiteral("* Department"), Stored::BlankForEmpty);

    addDetailColumn();
    txtPFcodeNo = text(QStringLiteral("pfcodeNo"), "txtPFcodeNo", QStringLiteral("* PF Code No"), 50);
    txtESIcodeNo = text(QStringLiteral("ESIcodeNo"), "txtESIcodeNo", QStringLiteral("* ESI Code No"), 50);
    txtAddr = addMultiLine(QStringLiteral("Addr"), QStringLiteral("txtAddr"), QStringLiteral("* Comunication  Address"), 149,
                           Stored::BlankForEmpty);
    txtCity = text(QStringLiteral("city"), "txtCity", QStringLiteral("* City"), 29);
    txtphmail = text(QStringLiteral("phmail"), "txtphmail", QStringLiteral("* Phone/ Email"), 39);
    txtOtherDet = addDescription(QStringLiteral("OtherDet"), QStringLiteral("txtOtherDet"), QStringLiteral("* Other Details"),
                                 32767, Stored::BlankForEmpty);

    lblDOL = new QLabel(this);
    lblDOL->setObjectName(QStringLiteral("lblDOL"));
    lblDOL->setStyleSheet(QStringLiteral("color: #a00000;"));
    detailLayout()->addRow(lblDOL);
    lblLeaveAllocate = ClickableLabel::link(this, "lblLeaveAllocate", QStringLiteral("Staff Leave Allocation"));
    keepPlaceWhenHidden({lblLeaveAllocate});  // shown with a saved employee only
    lblLeaveAllocate->hide();
    detailLayout()->addRow(lblLeaveAllocate);
    // The opener is a function held elsewhere and may be empty, so it is tested before it is
    // called.
    connect(lblLeaveAllocate, &ClickableLabel::clicked, this, [this] {
        if (auto& open = handover::leaveAllotmentOpener())
            open(shownKey(), this);
    });

    chkEmpCurr = new QCheckBox(QStringLiteral("Show Only Current Employees"), this);
    chkEmpCurr->setObjectName(QStringLiteral("chkEmpCurr"));
    // Set before the signal is connected, so the initial tick does not trigger a refill of the
    // name list.
    chkEmpCurr->setChecked(true);
    addUnderList(chkEmpCurr);
    connect(chkEmpCurr, &QCheckBox::toggled, this, [this] {
        if (isLoaded())
            FillNameList();
    });
}

// Refills both lists from the database. The text in each box is taken first and put back last, so
// a refill after a save or a removal does not change the employee on show.
void frmStaff::fillPickLists()
{
    const QString desig = cmbDesig->currentText();
    const QString dept = cmbDept->currentText();
    load_combo1(prod(), cmbDesig, employees::designationListSql());
    load_combo1(prod(), cmbDept, employees::departmentListSql());
    cmbDesig->setEditText(desig);
    cmbDept->setEditText(dept);
}

void frmStaff::onLoad()
{
    fillPickLists();
    MasterScreen::onLoad();
}

QString frmStaff::nameListSql() const
{
    return employees::nameListSql(chkEmpCurr->isChecked());
}

// Shows whether the employee has left. An invalid date means a current employee. The label and the
// button caption are changed together, so a visible leaving date goes with Revoke and an empty
// label with Delete.
void frmStaff::showLeaving(const QDate& left)
{
    if (left.isValid()) {
        lblDOL->setText(QStringLiteral("Date of Leaving : ") + left.toString(QStringLiteral("dd/MM/yyyy")));
        cmdDelete->setText(RevokeCaption);
    } else {
        lblDOL->clear();
        cmdDelete->setText(DeleteCaption);
    }
}

void frmStaff::showExtra(const Recordset& row)
{
    lblLeaveAllocate->show();
    // A stored non-zero value selects Male (index 0) and zero selects Female (index 1), the
    // reverse of the index numbers.
    cmbSex->setCurrentIndex(row.value(QStringLiteral("Sex")).toInt() != 0 ? 0 : 1);
    showLeaving(storedDate(row.value(QStringLiteral("DOL"))));
}

// Index -1 leaves the sex unchosen, so checkFields makes the user pick one for a new employee
// instead of saving a default.
void frmStaff::clearExtra()
{
    lblLeaveAllocate->hide();
    cmbSex->setCurrentIndex(-1);
    showLeaving(QDate());
}

// Stops at the first field that fails, with its message and the focus on that field. For the id,
// "12", "12." and "12.00" pass, while an empty box, ".5" and "12.5" are refused with the same
// message.
bool frmStaff::checkFields()
{
    // Ids are whole numbers; the box takes a point as typed.
    static const QRegularExpression whole(QStringLiteral("^\\d+(\\.0*)?$"));
    if (!whole.match(txtStaffId->text().trimmed()).hasMatch()) {
        msgStop(declaration().messages.keyEmpty, messageBoxTitle());
        txtStaffId->setFocus();
        return false;
    }
    if (cmbSex->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select the Sex as Male/Female..."), messageBoxTitle());
        cmbSex->setFocus();
        return false;
    }
    if (cmbDesig->currentText().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the designation....."), messageBoxTitle());
        cmbDesig->setFocus();
        return false;
    }
    return true;
}

// Adds the columns that no bound box supplies. A disabled Modify button is taken as the sign that
// a new employee is being entered.
void frmStaff::extraValues(ColumnValues& values)
{
    // Any text but Female is stored as 1, even no choice at all, so this relies on checkFields
    // having refused an empty box.
    values << qMakePair(QStringLiteral("Sex"), QVariant(cmbSex->currentText() == QLatin1String("Female") ? 0 : 1));
    // A new employee is current. A modification keeps the stored status: an employee
    // who has left comes back only through Revoke.
    if (!cmdModify->isEnabled())
        values << qMakePair(QStringLiteral("StatusC"), QVariant(1));
}

// Asks before writing when another employee has the same name; that question then replaces the
// base class's confirmation. The failure flag is separate from the id because a failed lookup must
// stop the save, not pass as "no such name".
bool frmStaff::confirmWrite(bool saveWords, const QString& name)
{
    bool failed = false;
    const int other = employees::sameNameId(prod(), name, shownKey(), &failed);
    if (failed) {
        failWrite(saveWords ? declaration().messages.notSaved : declaration().messages.notModified,
                  QStringLiteral("the name could not be checked"));
        return false;
    }
    if (other > 0)
        return msgYesNo(QStringLiteral("The same Employee Name Exists in EmployeeId : %1\n\nAnyhow You want to Save the Data?")
                            .arg(other),
                        messageBoxTitle());
    return MasterScreen::confirmWrite(saveWords, name);
}

// Carries a rename into the ledger ahead of the employee's own write, since the ledger entries are
// found by the old name. A new employee has no earlier name to carry. A failure is returned with
// its reason.
MasterOutcome frmStaff::writeBefore(clsProd& p, int key, bool adding, ColumnValues&)
{
    QString why;
    if (!adding && !employees::renameInLedger(p, key, txtStaffName->text(), &why))
        return MasterOutcome::failed(why);
    return MasterOutcome::ok();
}

void frmStaff::afterSave(int, bool adding)
{
    lblLeaveAllocate->show();
    // A new employee is current, so the button goes back to Delete. After a modification the
    // caption stays, and an employee who has left still offers Revoke.
    if (adding)
        showLeaving(QDate());
    fillPickLists();
}

// Returns true only when the employee was removed, marked as left or revoked. The button state and
// the user's rights are tested here as well, because the method is public and can be called
// without a click.
bool frmStaff::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All)
        return false;
    if (lockRefuses())
        return false;
    const int key = shownKey();
    if (txtStaffId->text().trimmed().isEmpty())
        return false;
    if (cmdDelete->text() == RevokeCaption)
        return revoke(key);
    if (!msgYesNo(QStringLiteral("BEFORE deleting this Record, ensure all the accounts to this Employee is settled.\n"
                                 "Since after deleting the record, You can't revert back!!!\n\n Are You sure to Delete?"),
                  messageBoxTitle()))
        return false;
    QString why;
    // Today's date is passed as the leaving date for an employee who can only be marked. Gone is
    // handled apart from Failed: the record is no longer there, so the lists and the screen are
    // refreshed instead of reporting a failed delete.
    const employees::Removal removal = employees::deleteOrMarkLeft(prod(), key, Clock::today(), &why, txtStaffName->text());
    if (removal == employees::Removal::Gone) {
        msgStop(why, messageBoxTitle());
        fillPickLists();
        showAfterGone();
        return false;
    }
    if (removal == employees::Removal::Failed) {
        failWrite(declaration().messages.notDeleted, why);
        return false;
    }
    // Whether deleted or marked as having left, the employee leaves the current list.
    ApplyRights();
    msgInfo(declaration().messages.deleted, messageBoxTitle());
    fillPickLists();
    cmdExit->setFocus();
    showAfterDelete();
    return true;
}

// Takes an employee who has left back into the current list. As with deletion, a record that has
// gone refreshes the screen, while another failure leaves it as it is.
bool frmStaff::revoke(int key)
{
    if (!msgYesNo(QStringLiteral("Are you sure to Revoke this Employee to the Current List...!!!"), messageBoxTitle()))
        return false;
    const MasterOutcome o = employees::revoke(prod(), key, txtStaffName->text());
    if (o.reason == MasterOutcome::Reason::Gone) {
        msgStop(o.text, messageBoxTitle());
        fillPickLists();
        showAfterGone();
        return false;
    }
    if (!o.done()) {
        failWrite(declaration().messages.notModified, o.text);
        return false;
    }
    ApplyRights();
    // Clears the leaving date and turns the button back to Delete, so the next click no longer
    // revokes.
    showLeaving(QDate());
    FillNameList();
    fillPickLists();
    msgInfo(QStringLiteral("Record is now Revoked to the Current List of Employees"), messageBoxTitle());
    prod().dbrec.Requery();  // the boxes keep showing the revoked employee
    return true;
}

bool frmStaff::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtStaffId && e->type() == QEvent::KeyPress) {
        // The id box takes digits and a point; Enter moves to the name; every other
        // typed key, Backspace too, is swallowed.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtStaffName->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Backspace)
            return true;
        // Only printable characters are blocked. Keys with no text or a control character, such as
        // the arrows and Tab, go on to the base class, so checkFields still has to test the whole
        // text.
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0).isDigit() || t.at(0) == QLatin1Char('.')))
            return true;
    }
    return MasterScreen::eventFilter(watched, e);
}

} // namespace velto
