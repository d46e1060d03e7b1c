/*
 * Lets the user enter, change, delete and list machine breakdowns. The form is in one of two
 * states: a new entry, where Save may be enabled, or a stored breakdown, where Modify and Delete
 * may be; buttonsForNew and buttonsForShown switch between them according to the user's rights.
 * Save and Modify both run through save(), which checks the fields, asks, and hands a Breakdown to
 * saveBreakdown. The grid is filled by ShowBreakdownReport, and a click on a row reads that
 * breakdown again by id and puts it into the entry fields. After each successful change the grid
 * is read again.
 */
#include "maintenance/screens/frmbrkdnmaint.h"

#include "core/platform/appstate.h"
#include "core/platform/keymarks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/ui/entermoves.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "maintenance/breakdowns.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using namespace maintenance;

namespace {

// Read at each call, so a message carries the session's title as it is at that moment.
QString brkTitle() { return session().msgtxt; }
const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString MomentFormat = QStringLiteral("dd/MM/yyyy hh:mm AP");

QPushButton* brkButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button would be pressed by Enter in another field; here Enter is
    // used to move between the fields.
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    return b;
}

// Gives back the pointer in its own type, so a widget is created, named and assigned in one
// expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The seconds are dropped because the time fields show minutes only: 10:42:37 becomes 10:42:00,
// and no hidden seconds enter a stored moment.
QDateTime thisMinute()
{
    const QDateTime now = Clock::now();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

} // namespace

// Builds the widgets and connects them; the machines, dates and report are filled in later by
// onLoad.
frmBrkDnMaint::frmBrkDnMaint(QWidget* parent) : ScreenBase(formName(), QStringLiteral("mnuBreak"), parent)
{
    setWindowTitle(QStringLiteral("Break Dowm Maintenance"));
    setHelpPage(QStringLiteral("TransMaintBreakdown.htm"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Break Dowm Maintenance"), this);
    frame->setObjectName(QStringLiteral("fraMain"));
    root->addWidget(frame, 1);
    auto* body = new QVBoxLayout(frame);

    auto* entry = new QGridLayout;
    body->addLayout(entry);
    txtId = named(new QLineEdit(frame), "txtId");
    // Never typed into, because Modify and Delete take the key of the stored row from this field.
    txtId->setEnabled(false);
    txtId->setMaximumWidth(90);
    dtpBrkDn = named(new QDateEdit(frame), "dtpBrkDn");
    dtpBrkDn->setDisplayFormat(DateFormat);
    dtpBrkDn->setCalendarPopup(true);
    auto* fraMach = new QGroupBox(QStringLiteral("Select a Machine"), frame);
    auto* machBox = new QVBoxLayout(fraMach);
    lstMach = named(new QListWidget(fraMach), "lstMach");
    lstMach->setMinimumHeight(90);
    lstMach->setMaximumHeight(150);
    machBox->addWidget(lstMach);
    txtBrkDnDet = named(new QPlainTextEdit(frame), "txtBrkDnDet");
    txtCorAct = named(new QPlainTextEdit(frame), "txtCorAct");
    for (QPlainTextEdit* t : {txtBrkDnDet, txtCorAct}) {
        t->setTabChangesFocus(true);
        t->setMinimumHeight(60);
        t->setMaximumHeight(100);
        // Sends the events of both boxes through eventFilter below, which handles Enter and the
        // last empty line.
        t->installEventFilter(this);
    }
    txtAmt = named(new QLineEdit(frame), "txtAmt");
    txtAmt->setMaxLength(15);
    txtAmt->setMaximumWidth(140);
    keepFigureWhole(txtAmt, Figure::Amount);
    DecimalKeyFilter::install(txtAmt);
    dtpBrkFrom = named(new QDateTimeEdit(frame), "dtpBrkFrom");
    dtpBrkTo = named(new QDateTimeEdit(frame), "dtpBrkTo");
    for (QDateTimeEdit* d : {dtpBrkFrom, dtpBrkTo}) {
        d->setDisplayFormat(MomentFormat);
        d->setCalendarPopup(true);
    }

    entry->addWidget(new QLabel(QStringLiteral("ID"), frame), 0, 0);
    entry->addWidget(txtId, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Date"), frame), 1, 0);
    entry->addWidget(dtpBrkDn, 1, 1);
    entry->addWidget(fraMach, 2, 0, 3, 2);
    entry->addWidget(new QLabel(QStringLiteral("BreakDown Details"), frame), 0, 2);
    entry->addWidget(txtBrkDnDet, 1, 2, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("* Corrective Action Taken"), frame), 3, 2);
    entry->addWidget(txtCorAct, 4, 2);
    auto* times = new QFormLayout;
    times->addRow(QStringLiteral("BreakDown happened @"), dtpBrkFrom);
    times->addRow(QStringLiteral("BreakDown Recovered @"), dtpBrkTo);
    auto* amount = new QHBoxLayout;
    amount->addWidget(txtAmt);
    amount->addWidget(new QLabel(QStringLiteral("(in Rs.)"), frame));
    amount->addStretch();
    times->addRow(QStringLiteral("* Amount Spent for Maintenance"), amount);
    entry->addLayout(times, 0, 3, 3, 1);
    auto* commands = new QHBoxLayout;
    cmdNew = brkButton(frame, "cmdNew", QStringLiteral("&New"));
    cmdSave = brkButton(frame, "cmdSave", QStringLiteral("&Save"));
    cmdModify = brkButton(frame, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = brkButton(frame, "cmdDelete", QStringLiteral("&Delete"));
    cmdExit = brkButton(frame, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdExit})
        commands->addWidget(b);
    entry->addLayout(commands, 4, 3, Qt::AlignBottom);
    entry->setColumnStretch(2, 1);
    // Under the machine's frame and reaching under the details, so that its counts never
    // widen the narrow columns on the left.
    entry->addWidget(correspondenceLabel(), 5, 0, 1, 3);
    // Here the label only tells the counts: it opens nothing, so it does not look
    // like a link either.
    correspondenceLabel()->setCursor(Qt::ArrowCursor);
    correspondenceLabel()->setStyleSheet(QString());
    keepPlaceWhenHidden({correspondenceLabel()});

    auto* report = new QHBoxLayout;
    body->addLayout(report);
    auto* fraDates = new QGroupBox(QStringLiteral("Data between"), frame);
    auto* dates = new QHBoxLayout(fraDates);
    dtpFrom = named(new QDateEdit(fraDates), "dtpFrom");
    dtpTo = named(new QDateEdit(fraDates), "dtpTo");
    dates->addWidget(new QLabel(QStringLiteral("From"), fraDates));
    dates->addWidget(dtpFrom);
    dates->addWidget(new QLabel(QStringLiteral("To"), fraDates));
    dates->addWidget(dtpTo);
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        d->setDisplayFormat(DateFormat);
        d->setCalendarPopup(true);
    }
    report->addWidget(fraDates);
    auto* fraMachView = new QGroupBox(QStringLiteral("Select Machine to View Data"), frame);
    auto* machView = new QHBoxLayout(fraMachView);
    cmbMach = named(new QComboBox(fraMachView), "cmbMach");
    cmbMach->setMinimumWidth(200);
    machView->addWidget(cmbMach);
    report->addWidget(fraMachView);
    cmdView = brkButton(frame, "cmdView", QStringLiteral("&View"));
    report->addWidget(cmdView, 0, Qt::AlignBottom);
    report->addStretch();

    msflex = named(new FlexGrid(frame), "msflex");
    msflex->setFixedRows(1);
    // Defines columns 0 to 8. ShowBreakdownReport adds its cells in this order, msflex_Click takes
    // the id from column 0, and the two width settings below name columns 7 and 8, so a moved
    // column must be changed in all of them.
    msflex->setFormatString(QStringLiteral(
        "Id    |Date           |Machine                      |Breakdown  happened @  | BreakDown Details                        "
        "|Breakdown  Recovered @   |Corrective Action                     | Amt. Spent | Time Spent    "));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setColFigure(7, FlexGrid::Figure::Amount);  // the amount spent
    // The time spent reads whole, or as the mark when longer still: "12 Hrs. 3..." for
    // 12 Hrs. 30 Mins would read as three minutes. Up to five figures of hours (eleven
    // years), below zero where the recovery was typed before the breakdown.
    msflex->setColFigure(8, QStringLiteral("-99999 Hrs. 59 Mins"));
    msflex->setMinimumHeight(150);
    body->addWidget(msflex, 2);

    auto* enter = new EnterMoves(this);
    enter->add(dtpBrkDn, [this]() -> QWidget* { return txtBrkDnDet->isEnabled() ? txtBrkDnDet : nullptr; });
    enter->add(lstMach, txtBrkDnDet);
    // A function and not a fixed widget, because whether Save or Modify is enabled changes with
    // the state of the form.
    enter->add(txtAmt, [this] { return EnterMoves::firstEnabled({cmdSave, cmdModify}); });
    enter->add(dtpFrom, dtpTo);
    enter->add(dtpTo, cmbMach);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { ShowBreakdownReport(); });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) { msflex_Click(row); });
    // The separator of the stored text can never be typed or pasted.
    for (QPlainTextEdit* t : {txtBrkDnDet, txtCorAct})
        connect(t, &QPlainTextEdit::textChanged, this, [t] {
            const QString text = t->toPlainText();
            const QString clean = cleanBreakdownText(text);
            // The text is replaced only when something was removed, since setPlainText resets the
            // cursor and the undo history; ordinary typing must not pay for that.
            if (clean != text) {
                // Without the blocker, setPlainText would emit textChanged and enter this handler
                // again.
                const QSignalBlocker block(t);
                t->setPlainText(clean);
                // setPlainText leaves the cursor at the start, and typing would go on in front of
                // the text.
                t->moveCursor(QTextCursor::End);
            }
        });
}

// While Save is enabled the id shown is only a proposal and belongs to no stored breakdown, so
// there is no key to give.
QString frmBrkDnMaint::correspondenceKey() const { return cmdSave->isEnabled() ? QString() : txtId->text().trimmed(); }

// The order matters: the combo box copies its machines from lstMach, so the list is filled first;
// the report reads the dates and the combo box, so both are set before it runs. The last call
// leaves the form ready for a new entry.
void frmBrkDnMaint::onLoad()
{
    const QDate today = Clock::today();
    // Neither a breakdown nor a report period can be dated after today.
    for (QDateEdit* d : {dtpBrkDn, dtpFrom, dtpTo})
        d->setMaximumDate(today);
    fillMachines();
    {
        const QSignalBlocker block(cmbMach);
        cmbMach->clear();
        // The data value 0 stands for all machines and goes to breakdownReport as it is.
        cmbMach->addItem(QStringLiteral("ALL"), 0);
        for (int i = 0; i < lstMach->count(); ++i)
            cmbMach->addItem(lstMach->item(i)->text(), itemData(lstMach, i));
        cmbMach->setCurrentIndex(0);
    }
    // Both ends included, the first report covers 31 days: on 31 March it starts at 1 March.
    dtpFrom->setDate(today.addDays(-30));
    dtpTo->setDate(today);
    ShowBreakdownReport();
    cmdNew_Click();
}

// Leaves the list without a choice, so the user has to pick a machine before saving. Signals are
// held back while the list is refilled.
void frmBrkDnMaint::fillMachines()
{
    const QSignalBlocker block(lstMach);
    load_list(prod(), lstMach, QStringLiteral("SELECT MachId, MachName FROM Machine ORDER BY MachName, MachId"));
    lstMach->setCurrentRow(-1);
    lstMach->clearSelection();
}

// In Qt a row can be current without being selected, so both are asked. The result 0 means that no
// machine is chosen, and save() refuses it.
int frmBrkDnMaint::chosenMachine() const
{
    const int row = lstMach->currentRow();
    return row >= 0 && lstMach->item(row)->isSelected() ? itemData(lstMach, row) : 0;
}

void frmBrkDnMaint::clearEntry()
{
    // Taken once for both fields, so a new entry starts with equal moments and a time spent of
    // zero.
    const QDateTime now = thisMinute();
    dtpBrkDn->setDate(Clock::today());
    for (QDateTimeEdit* d : {dtpBrkFrom, dtpBrkTo}) {
        // The maximum goes first: with the form opened at 10:00 and New pressed at 10:30, the old
        // maximum would hold the value back at 10:00. This also lowers a maximum that msflex_Click
        // had raised.
        d->setMaximumDateTime(now);
        d->setDateTime(now);
    }
    txtId->clear();
    txtBrkDnDet->clear();
    txtCorAct->clear();
    txtAmt->clear();
    lstMach->setCurrentRow(-1);
    lstMach->clearSelection();
}

// For a new entry. Only Save can be enabled, and it needs rights of 2 or more; Modify and Delete
// have no stored row to work on.
void frmBrkDnMaint::buttonsForNew()
{
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(rightsValue() >= 2);
    refreshCorrespondenceLabel(false);
}

// For a stored breakdown. Save is off, so the same entry cannot be added twice. New needs rights
// of 3, Modify 7 and Delete 12: with 7, the first two are enabled and Delete is not.
void frmBrkDnMaint::buttonsForShown()
{
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    const int r = rightsValue();
    cmdNew->setEnabled(r >= 3);
    cmdModify->setEnabled(r >= 7);
    cmdDelete->setEnabled(r >= 12);
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

void frmBrkDnMaint::cmdNew_Click()
{
    // Must come before the id is set, because it also empties txtId.
    clearEntry();
    // A proposal: the id itself is taken when the breakdown is saved.
    const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("BrkDown"), QStringLiteral("id"));
    txtId->setText(k.ok() ? QString::number(k.key) : QString());
    buttonsForNew();
}

bool frmBrkDnMaint::cmdSave_Click()
{
    // The number is the one buttonsForNew uses; a change to one must be made in the other, or an
    // enabled button would do nothing.
    if (!cmdSave->isEnabled() || rightsValue() < 2)
        return false;
    return save(true);
}

bool frmBrkDnMaint::cmdModify_Click()
{
    // Uses the same threshold for Modify as buttonsForShown.
    if (!cmdModify->isEnabled() || rightsValue() < 7)
        return false;
    return save(false);
}

// Stores the entry as a new breakdown or over the one whose id is shown. It returns true only
// after the database has taken it; each refusal before that leaves what was typed in the fields.
bool frmBrkDnMaint::save(bool isNew)
{
    if (lockRefuses())
        return false;
    if (chosenMachine() <= 0) {
        msgStop(QStringLiteral("Please select a Machine....."), brkTitle());
        lstMach->setFocus();
        return false;
    }
    // Blanks and empty lines alone count as no details, but the text itself is stored untrimmed.
    if (txtBrkDnDet->toPlainText().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the Break Down Details....."), brkTitle());
        txtBrkDnDet->setFocus();
        return false;
    }
    Breakdown b;
    // A new breakdown goes in with 0 and not with the proposed id, which another workstation may
    // have taken since; the final id is read back from b after the save.
    b.id = isNew ? 0 : txtId->text().toInt();
    b.date = dtpBrkDn->date();
    b.machId = chosenMachine();
    // The current item exists here, because chosenMachine() has already returned a machine above.
    b.machName = lstMach->currentItem()->text().trimmed();
    b.details = txtBrkDnDet->toPlainText();
    b.action = txtCorAct->toPlainText();
    b.amount = parseNumber(txtAmt->text());
    b.from = dtpBrkFrom->dateTime();
    b.to = dtpBrkTo->dateTime();
    // An unreadable amount is refused before the question, so the user is not asked to confirm an
    // entry that cannot be stored.
    if (!b.amount.isValid()) {
        msgStop(b.amount.refusal(), brkTitle());
        txtAmt->setFocus();
        return false;
    }
    if (!msgYesNo(isNew ? QStringLiteral("Are You Sure To Save ?") : QStringLiteral("Are You Sure To Modify ?"), brkTitle()))
        return false;
    const DocOutcome o = saveBreakdown(prod().dbconnection, &b, isNew);
    // The outcomes are told apart from the special to the general: first a breakdown that is gone,
    // then a refusal the user can mend in a field, and last any other failure. Testing ok() first
    // would give all three the same message.
    if (o.gone) {
        refuseGone(o.text);
        return false;
    }
    if (o.refusedToUser()) {
        // The machine deleted on another workstation: the list shows the machines as
        // they are, for another to be chosen; what was typed stays.
        msgStop(o.text, brkTitle());
        // The field name decides where the cursor goes; any name other than machine or amount
        // leads to the details.
        if (o.field == QLatin1String("machine")) {
            fillMachines();
            lstMach->setFocus();
        } else {
            (o.field == QLatin1String("amount") ? static_cast<QWidget*>(txtAmt) : txtBrkDnDet)->setFocus();
        }
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop((isNew ? QStringLiteral("The breakdown was not saved.\n") : QStringLiteral("The breakdown was not modified.\n"))
                    + o.text,
                brkTitle());
        return false;
    }
    txtId->setText(QString::number(b.id));
    msgInfo(QStringLiteral("Records Updated ."), brkTitle());
    // The machine list is filled again: no machine is chosen afterwards.
    fillMachines();
    // The form now shows a stored breakdown, so the next press is a Modify and not a second Save.
    // As the refilled list has no choice, that Modify first asks for the machine again.
    buttonsForShown();
    ShowBreakdownReport();
    return true;
}

bool frmBrkDnMaint::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < 12)
        return false;
    if (lockRefuses())
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), brkTitle()))
        return false;
    // The id comes from txtId, which holds a stored key here because Delete is enabled only by
    // buttonsForShown.
    const DocOutcome o = deleteBreakdown(prod().dbconnection, txtId->text().toInt());
    if (o.gone) {
        refuseGone(o.text);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The breakdown was not deleted.\n") + o.text, brkTitle());
        return false;
    }
    // The report is read again before the form is cleared for a new entry, so the deleted row is
    // gone from the grid when the entry starts.
    ShowBreakdownReport();
    cmdNew_Click();
    return true;
}

void frmBrkDnMaint::refuseGone(const QString& text)
{
    // Deleted on another workstation meanwhile: said so, and the breakdowns shown
    // as they are now, as after a Delete.
    msgStop(text, brkTitle());
    ShowBreakdownReport();
    cmdNew_Click();
}

// Reads the breakdowns of the chosen period and machine into the grid. An empty result is told to
// the user but still counts as success; false means that the read failed.
bool frmBrkDnMaint::ShowBreakdownReport()
{
    // Emptied before the read, so after a failure the grid does not show rows of an earlier
    // period.
    msflex->clearData();
    QList<BreakdownRow> rows;
    QString why;
    if (!breakdownReport(prod().dbconnection, dtpFrom->date(), dtpTo->date(), cmbMach->currentData().toInt(), &rows, &why)) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The breakdowns could not be read.\n") + why, brkTitle());
        return false;
    }
    // The time spent is worked out from the two moments for each row and is not read from the
    // table.
    for (const BreakdownRow& r : rows)
        msflex->addRow({QString::number(r.b.id), r.b.date.toString(DateFormat), r.machineName, r.b.from.toString(MomentFormat),
                        r.b.details, r.b.to.toString(MomentFormat), r.b.action, r.b.amount.toPlainString(),
                        timeSpentText(minutesBetween(r.b.from, r.b.to))});
    if (rows.isEmpty())
        msgWarn(QStringLiteral("No Records to Display!!!"), brkTitle());
    return true;
}

void frmBrkDnMaint::msflex_Click(int row)
{
    // Clicks on the heading, or in a grid without data, have no breakdown behind them.
    if (!msflex->hasDataRows() || row < msflex->firstDataRow() || row > msflex->lastRow())
        return;
    Breakdown b;
    QString why;
    // Read again by its id: the grid shows display texts only.
    if (!readBreakdown(prod().dbconnection, msflex->TextMatrix(row, 0).toInt(), &b, &why)) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The breakdown could not be read.\n") + why, brkTitle());
        return;
    }
    // Only after the read has succeeded, so a failure leaves the current entry untouched. It also
    // removes the earlier machine choice, which would otherwise stay when the machine is not found
    // below.
    clearEntry();
    txtId->setText(QString::number(b.id));
    dtpBrkDn->setDate(b.date);
    // When the machine is no longer in the list, none is chosen, and a Modify then asks for one.
    const int at = Get_ListIndex_From_ItemData(lstMach, b.machId);
    if (at >= 0)
        lstMach->setCurrentRow(at);
    txtBrkDnDet->setPlainText(b.details);
    txtCorAct->setPlainText(b.action);
    // As stored, so that an unchanged Modify writes the same amount.
    txtAmt->setText(b.amount.toPlainString());
    // The stored wall-clock moments, as the workstation's own times.
    const QDateTime from(b.from.date(), b.from.time()), to(b.to.date(), b.to.time());
    // clearEntry has just limited both fields to the present minute, and Qt would cut a later
    // stored moment down to it. With a limit of 10:30 and a recovery stored as 11:00, the maximum
    // rises to 11:00 first, so that opening a breakdown does not alter its times.
    for (QDateTimeEdit* d : {dtpBrkFrom, dtpBrkTo})
        d->setMaximumDateTime(std::max(d->maximumDateTime(), std::max(from, to)));
    dtpBrkFrom->setDateTime(from);
    dtpBrkTo->setDateTime(to);
    // Comes last, when txtId already holds the stored id that correspondenceKey hands out once
    // Save is disabled.
    buttonsForShown();
}

// Gives the two text boxes their Enter behaviour: one Enter at the end starts a new line, a second
// one on that empty line moves to the next field. Other events go on to ScreenBase.
bool frmBrkDnMaint::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QPlainTextEdit*>(watched);
    if (box && (box == txtBrkDnDet || box == txtCorAct)) {
        if (e->type() == QEvent::FocusIn) {
            // A last empty line left by Enter is taken back.
            QString text = box->toPlainText();
            // Takes back one line break only; earlier empty lines stay as typed. "Belt torn"
            // followed by one Enter reads "Belt torn" again when the box regains the focus.
            if (text.endsWith(QLatin1Char('\n'))) {
                text.chop(1);
                if (text.endsWith(QLatin1Char('\r')))
                    text.chop(1);
                box->setPlainText(text);
                box->moveCursor(QTextCursor::End);
            }
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // The text must already end in a line break, so the first Enter passes through and
            // inserts one. The cursor must be at the very end, so Enter within the text still
            // splits a line.
            if (enter && box->textCursor().atEnd() && box->toPlainText().endsWith(QLatin1Char('\n'))) {
                (box == txtBrkDnDet ? static_cast<QWidget*>(txtCorAct) : static_cast<QWidget*>(txtAmt))->setFocus();
                // Consumes the key; passed on, it would add another empty line to the box just
                // left.
                return true;
            }
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
