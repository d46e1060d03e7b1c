/*
 * Builds and runs a screen that stores one inspection report for an item of a challan, leaving the
 * queries and the write itself to the derived screen through virtual methods. The derived class
 * first calls the add... and place... methods to create the widgets, then connectControls and
 * openToday. Choosing a challan sets m_dcId and fills the item box; choosing an item goes through
 * showItem, which either shows the stored report or starts a sheet from the item's template.
 * m_new, m_dcId, the id box and the caption of Save together hold the state, so the methods that
 * show, store or start a report change them together.
 */
#include "quality/screens/challaninspection.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "quality/inspectionprint.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using namespace quality;

ChallanInspection::ChallanInspection(const QString& formName, const QString& menuName, const QString& table,
                                     QWidget* parent)
    : ScreenBase(formName, menuName, parent), m_table(table)
{
}

ChallanInspection::~ChallanInspection() = default;

// A new sheet has no Id yet, so the key stays empty until showStoredHeader or markStored clears
// m_new and fills the id box.
QString ChallanInspection::correspondenceKey() const { return m_new ? QString() : txtID->text().trimmed(); }

// Must run before addSheet, addRemarksRow and placeButtons: it creates m_root, to which they
// append. The order of those calls is the order from top to bottom on the screen.
QGridLayout* ChallanInspection::addFrame(const QString& title)
{
    setWindowTitle(title);
    m_root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(title, this);
    m_root->addWidget(frame);
    return new QGridLayout(frame);
}

QLineEdit* ChallanInspection::addChoosers(QWidget* frame, const QStringList& kinds, const char* partyName)
{
    cmbDCtype = new QComboBox(frame);
    cmbDCtype->setObjectName(QStringLiteral("cmbDCtype"));
    cmbDCtype->addItems(kinds);
    cmbDcNo = new QComboBox(frame);
    cmbDcNo->setObjectName(QStringLiteral("cmbDcNo"));
    cmbDcNo->setEditable(true);
    // Typed text never becomes an entry, so an index in this box stands for a loaded challan with
    // its id, not for something the user wrote.
    cmbDcNo->setInsertPolicy(QComboBox::NoInsert);
    cmbComp = new QComboBox(frame);
    cmbComp->setObjectName(QStringLiteral("cmbComp"));
    for (QComboBox* c : {cmbDCtype, cmbDcNo, cmbComp})
        c->setMinimumWidth(130);
    txtDCdate = shownBox(frame, "txtDCdate");
    txtDCqty = shownBox(frame, "txtDCqty");
    keepFigureWhole(txtDCqty, Figure::Quantity);
    txtPartNo = shownBox(frame, "txtPartNo");
    return shownBox(frame, partyName);
}

QGroupBox* ChallanInspection::addNumbers(QWidget* frame, const QString& title, const QString& dateCaption, int numberLength)
{
    auto* numbers = new QGroupBox(title, frame);
    auto* nl = new QGridLayout(numbers);
    txtInsNo = new QLineEdit(numbers);
    txtInsNo->setObjectName(QStringLiteral("txtInsNo"));
    txtInsNo->setMaxLength(numberLength);
    dtpInsDate = new QDateEdit(numbers);
    dtpInsDate->setObjectName(QStringLiteral("dtpInsDate"));
    dtpInsDate->setCalendarPopup(true);
    dtpInsDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtID = new QLineEdit(numbers);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setEnabled(false);
    txtID->setMaximumWidth(90);
    nl->addWidget(new QLabel(QStringLiteral("INSPECTION REPORT  NO."), numbers), 0, 0);
    nl->addWidget(txtInsNo, 0, 1);
    nl->addWidget(new QLabel(dateCaption, numbers), 1, 0);
    nl->addWidget(dtpInsDate, 1, 1);
    nl->addWidget(new QLabel(QStringLiteral("Id"), numbers), 2, 0);
    nl->addWidget(txtID, 2, 1, Qt::AlignLeft);
    return numbers;
}

void ChallanInspection::addInspector(QWidget* frame)
{
    cmbInsBy = new QComboBox(frame);
    cmbInsBy->setObjectName(QStringLiteral("cmbInsBy"));
    cmbInsBy->setEditable(true);
    cmbInsBy->setInsertPolicy(QComboBox::NoInsert);
    // The same 50 characters that writeSheetRow keeps of the name, so what the user sees is not
    // cut when it is stored.
    cmbInsBy->lineEdit()->setMaxLength(50);
    // Created here beside the inspector, but addRemarksRow places it below the sheet; Qt then
    // moves it from the frame to the screen.
    txtRem = new QLineEdit(frame);
    txtRem->setObjectName(QStringLiteral("txtRem"));
}

// Needs addChoosers and addInspector to have run, as it places their boxes, and eight captions,
// since they are read by index without a check. Row 2 on the right, for example, takes captions[4
// + 2], the item name, and captions[7] is left for the quantity in row 3.
void ChallanInspection::placeFields(QGridLayout* fl, const QStringList& captions, QWidget* party, QGroupBox* numbers)
{
    QWidget* frame = fl->parentWidget();
    const auto label = [frame](const QString& t) { return new QLabel(t, frame); };
    QWidget* const left[] = {cmbDCtype, cmbDcNo, txtDCdate, cmbInsBy};
    for (int row = 0; row < 4; ++row) {
        fl->addWidget(label(captions[row]), row, 0);
        fl->addWidget(left[row], row, 1);
    }
    QWidget* const right[] = {party, cmbComp, txtPartNo};
    for (int row = 0; row < 3; ++row) {
        fl->addWidget(label(captions[4 + row]), row, 2);
        fl->addWidget(right[row], row, 3);
    }
    fl->addWidget(label(captions[7]), 3, 2);
    // Four rows by two columns from column 4, so the group stands beside all the field rows.
    fl->addWidget(numbers, 0, 4, 4, 2);
    fl->setColumnStretch(1, 2);
    fl->setColumnStretch(3, 3);
}

void ChallanInspection::addSheet(const SheetConfig& config)
{
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    // The sheet works on the grid made just above, so the grid must exist first; the title is
    // passed as a function and is asked for when a message needs it.
    m_sheet = std::make_unique<InspectionSheet>(msflex, config, [] { return messageTitle(); });
    const QStringList headings = finalHeadings();
    m_sheet->setHeadings(headings);
    fitSheetColumns(msflex, headings);
    m_root->addWidget(msflex, 1);
}

void ChallanInspection::addRemarksRow(QWidget* beside)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("*  Remarks"), this));
    bottom->addWidget(txtRem, 1);
    bottom->addWidget(beside);
    bottom->addWidget(correspondenceLabel());
    m_root->addLayout(bottom);
}

void ChallanInspection::addButtons()
{
    cmdNew = sheetButton(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = sheetButton(this, "cmdSave", SaveCaption);
    cmdPrint = sheetButton(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdMoveFirst = sheetButton(this, "cmdMoveFirst", QStringLiteral("<<|"));
    cmdDelRow = sheetButton(this, "cmdDelRow", QStringLiteral("Delete Last Row"));
    cmdExit = sheetButton(this, "cmdExit", QStringLiteral("&Close"));
}

void ChallanInspection::placeButtons(const QList<QPushButton*>& order)
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : order)
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    m_root->addLayout(buttons);
}

void ChallanInspection::connectControls()
{
    // activated comes from the user's choice and not from setCurrentIndex, so loadItems and
    // chooseItem can move the item box without starting cmbComp_Click.
    connect(cmbDcNo, &QComboBox::activated, this, [this] { cmbDcNo_Click(); });
    connect(cmbComp, &QComboBox::activated, this, [this] { cmbComp_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { m_sheet->deleteLastRow(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    // The user's keys reach the challan box itself, which hands them to its line edit
    // without filters.
    for (QObject* o : {static_cast<QObject*>(dtpInsDate), static_cast<QObject*>(txtRem), static_cast<QObject*>(cmbComp),
                       static_cast<QObject*>(cmbDcNo)})
        o->installEventFilter(this);
}

void ChallanInspection::openToday()
{
    dtpInsDate->setMaximumDate(Clock::today());
    dtpInsDate->setDate(Clock::today());
    loadInspectors();
}

void ChallanInspection::loadInspectors()
{
    // Read before the list is refilled; the index of -1 set below empties the edit line, so the
    // text has to be put back last.
    const QString typed = cmbInsBy->currentText();
    load_combo1(prod(), cmbInsBy,
                QStringLiteral("SELECT DISTINCT InsBy FROM %1 WHERE trim(InsBy) <> '' ORDER BY InsBy").arg(m_table));
    cmbInsBy->setCurrentIndex(-1);
    cmbInsBy->setEditText(typed);
}

void ChallanInspection::clearChallanFields()
{
    txtDCdate->clear();
    txtDCqty->clear();
    txtPartNo->clear();
    cmbComp->clear();
    // Emptied before loadInspectors, which would otherwise keep the old name as typed text.
    cmbInsBy->setEditText(QString());
    loadInspectors();
    clearParty();
}

// Fields are cleared only after the choice is known to be valid, so a refusal leaves the screen
// and m_dcId as they were. The challan box itself is not cleared, which is why its index can still
// be read afterwards.
bool ChallanInspection::takeChallan()
{
    if (cmbDcNo->currentIndex() < 0) {
        msgStop(QStringLiteral("Select a DC!!!"), messageTitle());
        return false;
    }
    clearChallanFields();
    m_dcId = itemData(cmbDcNo, cmbDcNo->currentIndex());
    return true;
}

// Returning true ends the key here, even when the target is disabled: on a stored report
// lockChoice has disabled the challan box, so Enter in the date simply stays there.
bool ChallanInspection::eventFilter(QObject* watched, QEvent* e)
{
    if (enterPressed(e)) {
        if (watched == dtpInsDate) {
            if (cmbDcNo->isEnabled())
                cmbDcNo->setFocus();
            return true;
        }
        if (watched == txtRem) {
            if (cmdSave->isEnabled())
                cmdSave->setFocus();
            return true;
        }
        if (watched == cmbComp) {
            cmbComp_Click();
            return true;
        }
        // The match covers the whole text but ignores case, so " ab12 " chooses the entry AB12,
        // while "ab1" gives -1, the index takeChallan refuses.
        if (watched == cmbDcNo) {
            // A typed number that matches no entry (one two parties share) chooses nothing.
            cmbDcNo->setCurrentIndex(cmbDcNo->findText(cmbDcNo->currentText().trimmed(), Qt::MatchFixedString));
            cmbDcNo_Click();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

InspectionPrint ChallanInspection::printHeader()
{
    return printSheet(this, txtInsNo->text(), dtpInsDate->date());
}

void ChallanInspection::cmdPrint_Click()
{
    // The caption tells whether the shown report is stored. The print data is passed as a function
    // rather than a value, so it need not be gathered before a save has taken place.
    printReport(this, cmdSave->text() == ModifyCaption, [this] { cmdSave_Click(); }, [this] { return printData(); });
}

// Keeps a stored report on its challan, item and number. The number is made read-only rather than
// disabled, so it can still be selected and copied.
void ChallanInspection::lockChoice(bool locked)
{
    cmbDcNo->setEnabled(!locked);
    cmbComp->setEnabled(!locked);
    txtInsNo->setReadOnly(locked);
}

void ChallanInspection::startNewReport()
{
    restoreNewDocumentState();
    cmdSave->setText(SaveCaption);
    m_new = true;
    // clearChallanFields does not reset this id. While it is 0, showItem returns at once and
    // entryComplete refuses to add a report.
    m_dcId = 0;
    txtID->clear();
    setButtons();
    // Set after setButtons so that New stays disabled on a sheet that is already new, whatever
    // setButtons decided.
    cmdNew->setEnabled(false);
    // Today, as the number proposed for it: never the date of the report shown before.
    dtpInsDate->setMaximumDate(Clock::today());
    dtpInsDate->setDate(Clock::today());
    proposeNumber();
    {
        // Emptying the box is no choice by the user, so nothing listening to its changes may
        // react.
        const QSignalBlocker b(cmbDcNo);
        cmbDcNo->setCurrentIndex(-1);
        cmbDcNo->setEditText(QString());
    }
    txtRem->clear();
    m_sheet->reset();
    clearChallanFields();
    refreshCorrespondenceLabel(false);
    cmbDcNo->setFocus();
}

void ChallanInspection::proposeNumber()
{
    const std::optional<QString> no = proposedNo();
    if (!no)
        tellNoNumberProposed(this, messageTitle());
    // When no number could be read the box is emptied instead of keeping the last one;
    // entryComplete then refuses the save until a number is typed.
    txtInsNo->setText(no.value_or(QString()));
}

void ChallanInspection::showInsDate(const QDate& day)
{
    showStoredDay(dtpInsDate, day);
}

void ChallanInspection::showChallanDate(const QDate& day)
{
    // An invalid date gives an empty text here.
    txtDCdate->setText(day.toString(QStringLiteral("dd/MM/yyyy")));
    showInsDate(day);
}

void ChallanInspection::loadItems(const QString& sql)
{
    {
        const QSignalBlocker b(cmbComp);
        // The id bound here is the one takeChallan set, so that call must come first.
        load_combo(prod(), cmbComp, sql, {m_dcId});
        cmbComp->setCurrentIndex(-1);
    }
    cmdSave->setText(SaveCaption);
    txtInsNo->setReadOnly(false);
    proposeNumber();
    cmbComp->setFocus();
}

// Works in a fixed order: read the quantity and name, fill the boxes, prepare for a new report,
// then look for a stored one. A failed read of the quantity or name returns before any box
// changes. The new-report state is set first because showReport overwrites it when a report is
// found.
void ChallanInspection::showItem(const QString& qtySql, const QString& nameMissingText, const QString& what,
                                 bool refreshButtons, const std::function<int(int itemId)>& find)
{
    if (cmbComp->currentIndex() < 0 || m_dcId <= 0)
        return;
    const int itemId = itemData(cmbComp, cmbComp->currentIndex());
    bool ok = false;
    // The challan's id is bound first and the item's second, so qtySql must name them in that
    // order. ok separates a failed query from a missing quantity.
    const QVariant qty = docsql::scalar(prod().dbconnection, qtySql, {m_dcId, itemId}, &ok);
    QString name;
    if (!ok) {
        const QString text = QStringLiteral("The %1's item could not be read").arg(what);
        errorTail(text, -1);
        msgStop(text + QLatin1Char('.'), messageTitle());
        return;
    }
    if (!readItemName(this, itemId, &name))
        return;
    txtDCqty->setText(storedNumberText(qty));
    // A missing name is told but does not stop the choice; the search for a stored report goes on.
    if (name.isEmpty())
        msgStop(nameMissingText, messageTitle());
    else
        txtPartNo->setText(name);
    cmdSave->setText(SaveCaption);
    txtInsNo->setReadOnly(false);
    proposeNumber();
    if (refreshButtons)
        setButtons();
    const int id = find(itemId);
    if (id < 0) {
        // Never a second report for a pair whose report could not be looked for.
        const QString text = QStringLiteral("The reports of the %1 could not be read").arg(what);
        errorTail(text, -1);
        msgStop(text + QStringLiteral("; nothing can be stored now."), messageTitle());
        // Comes after setButtons, which could otherwise enable Save again.
        cmdSave->setEnabled(false);
        return;
    }
    if (id > 0) {
        showReport(id);
        return;
    }
    fillNewSheet(this, *m_sheet, itemId);
}

// The caller owns q and finds it on the report's row afterwards, so it can read the columns from
// index 4 on without a second query. A report deleted meanwhile is told like a failed read.
bool ChallanInspection::readStoredReport(QSqlQuery& q, const QString& sql, int id)
{
    q.prepare(sql);
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        errorTail(QStringLiteral("The report could not be read"), -1);
        msgStop(QStringLiteral("The report could not be read."), messageTitle());
        return false;
    }
    showStoredHeader(q.value(0), q.value(1), q.value(2), q.value(3));
    return true;
}

void ChallanInspection::showStoredHeader(const QVariant& id, const QVariant& insNo, const QVariant& insDate,
                                         const QVariant& insBy)
{
    cmdSave->setText(ModifyCaption);
    m_new = false;
    txtID->setText(id.toString());
    txtInsNo->setText(insNo.toString());
    showInsDate(storedDate(insDate));
    cmbInsBy->setEditText(insBy.toString());
}

void ChallanInspection::chooseItem(const QVariant& itemId, const QVariant& itemCode)
{
    // Searches by item id, not by text. If item 42 has left a list of three, findData gives -1,
    // the item is added as the fourth entry and index 3 is chosen.
    int itemIndex = cmbComp->findData(itemId.toInt());
    if (itemIndex < 0) {
        cmbComp->addItem(itemCode.toString(), itemId.toInt());
        itemIndex = cmbComp->count() - 1;
    }
    cmbComp->setCurrentIndex(itemIndex);
}

void ChallanInspection::showStoredSheet(const QVariant& totRows, const QVariant& insData)
{
    // The row count includes the heading row but the text starts at row 1: a heading and ten
    // measured rows are stored as 11 with ten rows of text.
    m_sheet->restore(totRows.toInt(), insData.toString());
    msflex->setRow(1);
    msflex->setCol(1);
    lockChoice(true);
    setButtons();
}

// Stops at the first failed check and, for a missing entry, puts the focus on the box to fill.
bool ChallanInspection::entryComplete(bool adding, const QString& noNumberText)
{
    // The buttons follow the rights; the handler checks them again.
    const int r = rightsValue();
    // Refuses without a message. The right ViewNew may add a report but not change a stored one,
    // hence the test of adding.
    if (r == rights::None || r == rights::View || (r == rights::ViewNew && !adding))
        return false;
    if (lockRefuses())
        return false;
    const QString t = messageTitle();
    if (txtInsNo->text().trimmed().isEmpty()) {
        msgBox(noNumberText, MsgButtons::Ok, MsgIcon::Exclamation, t);
        txtInsNo->setFocus();
        return false;
    }
    // Asked only when adding, as a stored report has its choice locked. Both parts count: an entry
    // must be selected and its id must have been taken.
    if (adding && (cmbDcNo->currentIndex() < 0 || m_dcId <= 0)) {
        msgBox(QStringLiteral("Please Select a DC Number....."), MsgButtons::Ok, MsgIcon::Question, t);
        cmbDcNo->setFocus();
        return false;
    }
    if (adding && cmbComp->currentIndex() < 0) {
        msgBox(QStringLiteral("Please Select a Item Code/Part No......"), MsgButtons::Ok, MsgIcon::Question, t);
        cmbComp->setFocus();
        return false;
    }
    if (cmbInsBy->currentText().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the Person who has made the Inspection"), MsgButtons::Ok, MsgIcon::Question, t);
        cmbInsBy->setFocus();
        return false;
    }
    return true;
}

bool ChallanInspection::numberFree(const std::optional<bool>& taken, const QString& takenText)
{
    if (!tellNumberTaken(this, taken, takenText, messageTitle()))
        return true;
    cmbDcNo->setFocus();
    return false;
}

// A failure is logged and told, a refusal only told. When reportedElsewhere finds report 57, for
// example, the key is 57 and that report is shown in place of the entry; a "pair" without a key
// falls through to focusRefused.
bool ChallanInspection::outcomeStored(const DocOutcome& o)
{
    const QString t = messageTitle();
    if (o.status == DocOutcome::Status::Failed) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The report was not stored.\n") + o.text, t);
        return false;
    }
    if (o.refusedToUser()) {
        msgStop(o.text, t);
        if (o.field == QStringLiteral("pair") && o.key > 0)
            showReport(o.key);
        else
            focusRefused(o.field);
        return false;
    }
    return true;
}

// Brings the screen to the state showStoredHeader and showStoredSheet leave, without reading the
// row again. setButtons runs last so that it sees m_new, the id and the caption already changed.
void ChallanInspection::markStored(int key)
{
    m_new = false;
    txtID->setText(QString::number(key));
    msgInfo(QStringLiteral("Record Stored successfully ."), messageTitle());
    cmdSave->setText(ModifyCaption);
    lockChoice(true);
    setButtons();
}

} // namespace velto
