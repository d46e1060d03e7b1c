/*
 * Keeps the instruments and gauges with their calibration reports on one screen: a piece on the
 * left, one report on the right, and the history grid below. A kind and an identification number
 * lead to a lookup, whose outcome decides whether the screen offers a new piece or shows a stored
 * one. The enabled buttons serve as the screen's state, and the click handlers test them again
 * before they write. The two disabled ID boxes hold the keys that later saves and deletes read
 * back. While code rewrites the two combo boxes it raises m_loading, so that their change signals
 * do not start another lookup.
 */
#include "maintenance/screens/frmcalibrate.h"

#include "core/platform/appstate.h"
#include "core/platform/keymarks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/ui/entermoves.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "maintenance/calibration.h"
#include "maintenance/screens/frmcalibratedue.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using namespace maintenance;

namespace {

// Read from the session at each call, so a message box carries the title as it stands at that
// moment.
QString calTitle() { return session().msgtxt; }
// Shared by the date boxes and the date texts in the grid, so both read the same way.
const QString CalDateFormat = QStringLiteral("dd/MM/yyyy");

QPushButton* calButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter moves between the fields here; in a dialog an auto-default button could take that key
    // press as a click.
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    return b;
}

// The limit is in characters; 255 applies where the caller gives none, as for the two free-text
// detail boxes.
QLineEdit* calText(QWidget* parent, const char* name, int maxLength = 255)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setMaxLength(maxLength);
    return t;
}

QDateEdit* calDate(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(CalDateFormat);
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// Builds the widgets, the Enter key moves and the signal connections, but reads nothing from the
// database; onLoad does that. The object names repeat the member names.
frmCalibrate::frmCalibrate(QWidget* parent) : ScreenBase(formName(), QStringLiteral("mnuCalibrate"), parent)
{
    setWindowTitle(QStringLiteral("Caliberation History & Maintenance"));
    auto* root = new QVBoxLayout(this);
    // A group box title takes a single ampersand as a shortcut mark, so it is doubled here to show
    // one; the window title above needs no doubling.
    auto* outer = new QGroupBox(QStringLiteral("Caliberation History && Maintenance"), this);
    outer->setObjectName(QStringLiteral("fraMain"));
    root->addWidget(outer, 1);
    auto* body = new QVBoxLayout(outer);
    auto* frames = new QHBoxLayout;
    body->addLayout(frames);

    auto* fraPiece = new QGroupBox(QStringLiteral("Details of Instrument / Gauges"), outer);
    fraPiece->setObjectName(QStringLiteral("fraPiece"));
    auto* pieceBox = new QVBoxLayout(fraPiece);
    auto* piece = new QFormLayout;
    pieceBox->addLayout(piece);
    txtId = calText(fraPiece, "txtId", 10);
    // Only code writes this box. save, cmdDelete_Click and cmdSaveRep_Click turn its text back
    // into the key of the piece, so it must match what the rest of the frame shows.
    txtId->setEnabled(false);
    txtId->setMaximumWidth(90);
    cmbInsGauge = new QComboBox(fraPiece);
    cmbInsGauge->setObjectName(QStringLiteral("cmbInsGauge"));
    cmbInsGaugeIDno = new QComboBox(fraPiece);
    cmbInsGaugeIDno->setObjectName(QStringLiteral("cmbInsGaugeIDno"));
    cmbInsGaugeIDno->setEditable(true);
    // A typed number must not join the list by itself: the list holds just what pieceNumbers read
    // for the kind.
    cmbInsGaugeIDno->setInsertPolicy(QComboBox::NoInsert);
    cmbInsGaugeIDno->lineEdit()->setMaxLength(50);
    txtFreq = calText(fraPiece, "txtFreq", 50);
    txtInsGaugeRange = calText(fraPiece, "txtInsGaugeRange", 50);
    txtLC = calText(fraPiece, "txtLC", 50);
    txtOtherDet = calText(fraPiece, "txtOtherDet");
    dtpNextCalibrate = calDate(fraPiece, "dtpNextCalibrate");
    piece->addRow(QStringLiteral("ID"), txtId);
    piece->addRow(QStringLiteral("Instrument / Gauges Name"), cmbInsGauge);
    piece->addRow(QStringLiteral("Unique Identification No."), cmbInsGaugeIDno);
    piece->addRow(QStringLiteral("*  Frequency of Calibration"), txtFreq);
    piece->addRow(QStringLiteral("*  Range"), txtInsGaugeRange);
    piece->addRow(QStringLiteral("*  Least Count"), txtLC);
    piece->addRow(QStringLiteral("*  Other Details"), txtOtherDet);
    piece->addRow(QStringLiteral(" Scheduled Date of NEXT Calibration"), dtpNextCalibrate);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("* Optional Fields"), fraPiece));
    note->addStretch();
    note->addWidget(correspondenceLabel());
    keepPlaceWhenHidden({correspondenceLabel()});
    pieceBox->addLayout(note);
    auto* pieceCommands = new QHBoxLayout;
    cmdNew = calButton(fraPiece, "cmdNew", QStringLiteral("&New"));
    cmdSave = calButton(fraPiece, "cmdSave", QStringLiteral("&Save"));
    cmdModify = calButton(fraPiece, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = calButton(fraPiece, "cmdDelete", QStringLiteral("&Delete"));
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete})
        pieceCommands->addWidget(b);
    pieceBox->addLayout(pieceCommands);
    frames->addWidget(fraPiece, 1);

    auto* fraReport = new QGroupBox(QStringLiteral("Calibration REPORT Details "), outer);
    fraReport->setObjectName(QStringLiteral("fraReport"));
    auto* reportBox = new QVBoxLayout(fraReport);
    auto* report = new QFormLayout;
    reportBox->addLayout(report);
    txtCalibRepID = calText(fraReport, "txtCalibRepID", 10);
    txtCalibRepID->setEnabled(false);
    txtCalibRepID->setMaximumWidth(90);
    dtpExpectedCalibrate = calDate(fraReport, "dtpExpectedCalibrate");
    dtpDOCalibrate = calDate(fraReport, "dtpDOCalibrate");
    txtCalibrateNo = calText(fraReport, "txtCalibrateNo", 50);
    txtCalibrateStat = calText(fraReport, "txtCalibrateStat", 50);
    txtAuthorised = calText(fraReport, "txtAuthorised", 50);
    txtCalibrateDet = calText(fraReport, "txtCalibrateDet");
    report->addRow(QStringLiteral("ID"), txtCalibRepID);
    report->addRow(QStringLiteral(" Scheduled Date of NEXT Calibration"), dtpExpectedCalibrate);
    report->addRow(QStringLiteral("Date of Calibration was made"), dtpDOCalibrate);
    report->addRow(QStringLiteral("Calibration Report No."), txtCalibrateNo);
    report->addRow(QStringLiteral("Calibration Status"), txtCalibrateStat);
    report->addRow(QStringLiteral("* Authorised By"), txtAuthorised);
    report->addRow(QStringLiteral("* Calibration Details"), txtCalibrateDet);
    reportBox->addStretch();
    auto* reportCommands = new QHBoxLayout;
    cmdNewRep = calButton(fraReport, "cmdNewRep", QStringLiteral("&New"));
    cmdSaveRep = calButton(fraReport, "cmdSaveRep", QStringLiteral("&Save"));
    cmdDeleteRep = calButton(fraReport, "cmdDeleteRep", QStringLiteral("&Delete"));
    for (QPushButton* b : {cmdNewRep, cmdSaveRep, cmdDeleteRep})
        reportCommands->addWidget(b);
    reportCommands->addStretch();
    reportBox->addLayout(reportCommands);
    frames->addWidget(fraReport, 1);

    auto* commands = new QHBoxLayout;
    cmdView = calButton(outer, "cmdView", QStringLiteral("&View"));
    cmdDue = calButton(outer, "cmdDue", QStringLiteral("View Due"));
    cmdExit = calButton(outer, "cmdExit", QStringLiteral("&Close"));
    commands->addWidget(cmdView);
    commands->addWidget(cmdDue);
    commands->addStretch();
    commands->addWidget(cmdExit);
    body->addLayout(commands);

    msflex = new FlexGrid(outer);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFixedRows(1);
    // Ten columns, in the order in which ShowCalibrationHistory adds its cells; a column moved
    // here must be moved there too.
    msflex->setFormatString(QStringLiteral("Id | CalibRepId    |Guage/Instrument           |Unique ID      |Expected Calib. Date"
                                           "| Caliberated On  |Calib. Report No. | Status | Authorised By |Calib. Details"));
    // Columns 0 and 1 have no width but carry the piece id and the report id, which msflex_Click
    // reads to find the records behind a row.
    msflex->setColWidth(0, 0);
    msflex->setColWidth(1, 0);
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setMinimumHeight(140);
    body->addWidget(msflex, 1);

    auto* enter = new EnterMoves(this);
    const QList<QWidget*> chain{cmbInsGauge, cmbInsGaugeIDno, txtFreq, txtInsGaugeRange, txtLC, txtOtherDet, dtpNextCalibrate};
    // Seven widgets give six moves here; the seventh, the next date, gets its own rule below
    // because its target depends on the buttons.
    for (int i = 0; i + 1 < chain.size(); ++i)
        enter->add(chain[i], chain[i + 1]);
    // Worked out when Enter is pressed: Save for a new piece, Modify for a stored one, whichever
    // is enabled then.
    enter->add(dtpNextCalibrate, [this] { return EnterMoves::firstEnabled({cmdSave, cmdModify}); });
    enter->add(dtpDOCalibrate, [this]() -> QWidget* { return txtCalibrateNo->isEnabled() ? txtCalibrateNo : nullptr; });
    enter->add(txtCalibrateNo, txtCalibrateStat);
    enter->add(txtCalibrateStat, txtAuthorised);
    enter->add(txtAuthorised, txtCalibrateDet);
    enter->add(txtCalibrateDet, [this] { return EnterMoves::firstEnabled({cmdSaveRep}); });

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdNewRep, &QPushButton::clicked, this, [this] { cmdNewRep_Click(); });
    connect(cmdSaveRep, &QPushButton::clicked, this, [this] { cmdSaveRep_Click(); });
    connect(cmdDeleteRep, &QPushButton::clicked, this, [this] { cmdDeleteRep_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { ShowCalibrationHistory(); });
    connect(cmdDue, &QPushButton::clicked, this, [this] { frmCalibrateDUE::showModal(this); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    // A change of kind reloads the numbers, and fillNumbers then runs the lookup itself. Changes
    // made by code under m_loading, or before the screen is loaded, are passed over.
    connect(cmbInsGauge, &QComboBox::currentIndexChanged, this, [this] {
        if (isLoaded() && !m_loading)
            fillNumbers();
    });
    // Fires on every change of the text, not only on a choice from the list, so each typed
    // character starts a lookup and may switch the screen between new and shown.
    connect(cmbInsGaugeIDno, &QComboBox::editTextChanged, this, [this] {
        if (isLoaded() && !m_loading)
            LoadInstrumentByIdNo();
    });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) { msflex_Click(row); });
}

// While Save is enabled the number in txtId is only a proposal for a piece not yet stored, so no
// key is given out.
QString frmCalibrate::correspondenceKey() const { return cmdSave->isEnabled() ? QString() : txtId->text().trimmed(); }

// Gives the ItemId behind the chosen kind, or 0 when none is chosen; callers treat 0 and below as
// no choice.
int frmCalibrate::chosenKind() const
{
    const int i = cmbInsGauge->currentIndex();
    return i >= 0 ? itemData(cmbInsGauge, i) : 0;
}

// The kinds are filled before cmdNew_Click, whose clearPiece then leaves none of them chosen. The
// calibration date is capped at today, since a report records a calibration already made.
void frmCalibrate::onLoad()
{
    dtpDOCalibrate->setMaximumDate(Clock::today());
    clearReport();
    dtpExpectedCalibrate->setDate(Clock::today());
    fillKinds();
    cmdNew_Click();
}

void frmCalibrate::fillKinds()
{
    // Refilling the box changes its current index; without the blocker that would start
    // fillNumbers for a kind the user did not choose.
    const QSignalBlocker block(cmbInsGauge);
    load_combo(prod(), cmbInsGauge,
               QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE CategoryCode = 5 ORDER BY ItemCode, ItemId"));
}

// Reloads the number list for the chosen kind, keeps the number already typed, and looks that
// number up under the new kind. With no kind chosen the list ends up empty and the lookup returns
// at once.
void frmCalibrate::fillNumbers()
{
    QStringList numbers;
    QString why;
    if (chosenKind() > 0 && !pieceNumbers(prod().dbconnection, chosenKind(), &numbers, &why)) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The identification numbers could not be read.\n") + why, calTitle());
    }
    m_loading = true;
    // Taken before clear(), which also empties the edit text. Adding items to an empty combo box
    // selects the first of them, so the index is set back to -1 and the typed text restored;
    // otherwise the first number would appear as if the user had chosen it.
    const QString typed = cmbInsGaugeIDno->currentText();
    cmbInsGaugeIDno->clear();
    cmbInsGaugeIDno->addItems(numbers);
    cmbInsGaugeIDno->setCurrentIndex(-1);
    cmbInsGaugeIDno->setEditText(typed);
    m_loading = false;
    LoadInstrumentByIdNo();
}

// Empties the piece fields without starting a lookup. txtId is left as it was, so the caller must
// set it afterwards, as cmdNew_Click does with a new number and msflex_Click through showPiece.
void frmCalibrate::clearPiece()
{
    m_loading = true;
    cmbInsGauge->setCurrentIndex(-1);
    cmbInsGaugeIDno->clear();
    cmbInsGaugeIDno->setEditText(QString());
    m_loading = false;
    for (QLineEdit* t : {txtFreq, txtInsGaugeRange, txtLC, txtOtherDet})
        t->clear();
    dtpNextCalibrate->setDate(Clock::today());
}

// Leaves the scheduled date beside these fields alone; onLoad, cmdNewRep_Click and msflex_Click
// set it themselves.
void frmCalibrate::clearReport()
{
    for (QLineEdit* t : {txtCalibRepID, txtCalibrateNo, txtCalibrateStat, txtAuthorised, txtCalibrateDet})
        t->clear();
    dtpDOCalibrate->setDate(Clock::today());
}

// The state for a piece not stored yet: Save is the one button it can enable, and only from rights
// 2. cmdNewRep is not touched, because the callers differ on it.
void frmCalibrate::buttonsForNew()
{
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdDeleteRep->setEnabled(false);
    cmdSaveRep->setEnabled(false);
    cmdSave->setEnabled(rightsValue() >= 2);
    refreshCorrespondenceLabel(false);
}

// The state for a stored piece. With rights 7, for example, New and Modify are enabled while both
// Delete buttons stay off, as they need 12. The correspondence label follows Modify. Both Save
// buttons go off, which also ends the entry of a report.
void frmCalibrate::buttonsForShown()
{
    const int r = rightsValue();
    cmdSave->setEnabled(false);
    cmdSaveRep->setEnabled(false);
    cmdNew->setEnabled(r >= 3);
    cmdModify->setEnabled(r >= 7);
    cmdDelete->setEnabled(r >= 12);
    cmdDeleteRep->setEnabled(r >= 12);
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

// Starts an empty piece. The report fields and the grid are not cleared here; callers that need
// them empty do it themselves.
void frmCalibrate::cmdNew_Click()
{
    clearPiece();
    // The number is a proposal for display: save passes id 0 for a new piece and shows the id it
    // gets back. If no key can be had, the box stays blank.
    const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("Calibrate"), QStringLiteral("id"));
    txtId->setText(k.ok() ? QString::number(k.key) : QString());
    buttonsForNew();
    // Enabled although no stored piece is shown; cmdNewRep_Click then finds Modify disabled and
    // tells the user to select a piece first.
    cmdNewRep->setEnabled(true);
}

// Fills the fields from a stored piece but not the kind or the number: idNo is unused because the
// number box already holds it when this is called. The report's scheduled date is set to the
// piece's next date as well.
void frmCalibrate::showPiece(int id, const QString& idNo, const QString& freq, const QString& range, const QString& lc,
                             const QString& other, const QDate& next)
{
    txtId->setText(QString::number(id));
    Q_UNUSED(idNo);
    txtFreq->setText(freq);
    txtInsGaugeRange->setText(range);
    txtLC->setText(lc);
    txtOtherDet->setText(other);
    dtpNextCalibrate->setDate(next);
    dtpExpectedCalibrate->setDate(next);
}

// Looks up the kind and number now on the screen and sets the fields and buttons for the outcome.
// It runs on each edit of the number, so it leaves the text of the number box alone.
void frmCalibrate::LoadInstrumentByIdNo()
{
    const int kind = chosenKind();
    if (kind <= 0)
        return;  // typing without a kind does nothing
    Piece p;
    QString why;
    switch (findPiece(prod().dbconnection, kind, cmbInsGaugeIDno->currentText(), &p, &why)) {
    case Lookup::Failed:
        // Never offered as a new piece: the piece may well exist.
        errorTail(why, -1);
        msgStop(QStringLiteral("The instrument could not be read.\n") + why, calTitle());
        // The fields may still show the piece before this one, so every button that writes goes
        // off until a later lookup or New sets them again.
        for (QPushButton* b : {cmdSave, cmdModify, cmdDelete, cmdNewRep, cmdSaveRep, cmdDeleteRep})
            b->setEnabled(false);
        refreshCorrespondenceLabel(false);
        return;
    case Lookup::Missing: {
        // An unknown number becomes a new piece: the kind and the typed number stay, since it will
        // be saved under them, and the other texts are emptied.
        const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("Calibrate"), QStringLiteral("id"));
        txtId->setText(k.ok() ? QString::number(k.key) : QString());
        for (QLineEdit* t : {txtFreq, txtInsGaugeRange, txtLC, txtOtherDet})
            t->clear();
        buttonsForNew();
        // A report needs a stored piece, so New for reports waits until this one has been saved.
        cmdNewRep->setEnabled(false);
        return;
    }
    case Lookup::Found:
        showPiece(p.id, p.idNo, p.freq, p.range, p.lc, p.otherDet, p.nextCalibrate);
        cmdNewRep->setEnabled(true);
        buttonsForShown();
        ShowCalibrationHistory();
        return;
    }
}

// The button and the rights are both tested again, so the rule also holds when this is called
// other than by a click. True means the record was written.
bool frmCalibrate::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() < 2)
        return false;
    return save(true);
}

bool frmCalibrate::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() < 7)
        return false;
    return save(false);
}

// Stores the piece as new or over the one in txtId. The checks come before the question, so the
// user is not asked to confirm an entry that would be turned down.
bool frmCalibrate::save(bool isNew)
{
    if (lockRefuses())
        return false;
    if (chosenKind() <= 0) {
        msgStop(QStringLiteral("Please select an Instrument....."), calTitle());
        cmbInsGauge->setFocus();
        return false;
    }
    if (cmbInsGaugeIDno->currentText().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the Unique Identification No. of Instrument/Gauge....."), calTitle());
        cmbInsGaugeIDno->setFocus();
        return false;
    }
    if (!msgYesNo(isNew ? QStringLiteral("Are You Sure To Save ?") : QStringLiteral("Are You Sure To Modify ?"), calTitle()))
        return false;
    Piece p;
    // A new piece goes in with id 0, not with the number shown in txtId; the real id is read from
    // p after the save.
    p.id = isNew ? 0 : txtId->text().toInt();
    p.itemId = chosenKind();
    p.itemCode = cmbInsGauge->currentText().trimmed();
    p.idNo = cmbInsGaugeIDno->currentText();
    p.freq = txtFreq->text();
    p.range = txtInsGaugeRange->text();
    p.lc = txtLC->text();
    p.otherDet = txtOtherDet->text();
    p.nextCalibrate = dtpNextCalibrate->date();
    Piece other;
    QString why;
    switch (savePiece(prod().dbconnection, &p, isNew, &other, &why)) {
    case SaveOutcome::Exists:
        msgStop(QStringLiteral("This instrument/gauge exists already; it is shown."), calTitle());
        // The first lookup inside fillNumbers uses the number as typed; the number of the piece
        // found is then put in silently and looked up, so the screen ends on the stored piece.
        fillNumbers();
        m_loading = true;
        cmbInsGaugeIDno->setEditText(other.idNo);
        m_loading = false;
        LoadInstrumentByIdNo();
        return false;
    case SaveOutcome::Refused:
        // The kind is gone: the list shows the instruments as they are now, none chosen.
        msgStop(why, calTitle());
        fillKinds();
        // Signals are live here: if this changes the index, fillNumbers runs without a kind,
        // empties the number list and keeps the typed number.
        cmbInsGauge->setCurrentIndex(-1);
        cmbInsGauge->setFocus();
        return false;
    case SaveOutcome::Gone:
        refuseGone(why);
        return false;
    case SaveOutcome::Failed:
        errorTail(why, -1);
        msgStop((isNew ? QStringLiteral("The instrument was not saved.\n") : QStringLiteral("The instrument was not modified.\n"))
                    + why,
                calTitle());
        return false;
    case SaveOutcome::Saved: break;
    }
    msgInfo(QStringLiteral("Records Updated ."), calTitle());
    txtId->setText(QString::number(p.id));
    // The list is refilled so that it includes the saved number. m_loading keeps this from
    // starting a lookup. If the numbers cannot be read, the old list stays and the saved number is
    // still shown.
    m_loading = true;
    const QString number = p.idNo;
    QStringList numbers;
    if (pieceNumbers(prod().dbconnection, p.itemId, &numbers, &why)) {
        cmbInsGaugeIDno->clear();
        cmbInsGaugeIDno->addItems(numbers);
        cmbInsGaugeIDno->setCurrentIndex(-1);
    }
    cmbInsGaugeIDno->setEditText(number);
    m_loading = false;
    ShowCalibrationHistory();
    cmdNewRep->setEnabled(true);
    buttonsForShown();
    return true;
}

// Asks for reports before the confirmation, so the user is not asked about a delete that cannot go
// ahead. deletePiece can still answer HasReports, and that answer is handled in the same way.
bool frmCalibrate::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < 12)
        return false;
    if (lockRefuses())
        return false;
    const int id = txtId->text().toInt();
    Sql sql(prod().dbconnection);
    const bool reports = sql.exists(QStringLiteral("SELECT 1 FROM CalibrateRep WHERE id = ?"), {id});
    if (sql.failed()) {
        // A failed check never lets a piece be deleted.
        errorTail(sql.error(), -1);
        msgStop(QStringLiteral("The calibration reports could not be read.\n") + sql.error(), calTitle());
        return false;
    }
    if (reports) {
        msgStop(QStringLiteral("You cannot delete this Record since it has some Calibration Reports already!!!"), calTitle());
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), calTitle()))
        return false;
    QString why;
    switch (deletePiece(prod().dbconnection, id, &why, shownPiece())) {
    case DeleteOutcome::HasReports:
        msgStop(QStringLiteral("You cannot delete this Record since it has some Calibration Reports already!!!"), calTitle());
        return false;
    case DeleteOutcome::Gone:
        refuseGone(why);
        return false;
    case DeleteOutcome::Failed:
        errorTail(why, -1);
        msgStop(QStringLiteral("The instrument was not deleted.\n") + why, calTitle());
        return false;
    case DeleteOutcome::Deleted: break;
    }
    msgInfo(QStringLiteral("Records Deleted"), calTitle());
    cmdNew_Click();
    return true;
}

// Names the piece in words for deletePiece and saveReport: kind "Vernier" and number " V-12 " give
// "Vernier V-12".
QString frmCalibrate::shownPiece() const
{
    return cmbInsGauge->currentText().trimmed() + QLatin1Char(' ') + cmbInsGaugeIDno->currentText().trimmed();
}

void frmCalibrate::refuseGone(const QString& text)
{
    // Deleted on another workstation meanwhile: said so, and the screen as after a
    // Delete, its lists read again.
    msgStop(text, calTitle());
    // cmdNew_Click resets only the piece, so the report fields and the grid rows are emptied here.
    clearReport();
    msflex->clearData();
    cmdNew_Click();
}

// Opens an empty report for the piece shown; nothing is stored until cmdSaveRep_Click.
bool frmCalibrate::cmdNewRep_Click()
{
    if (!cmdNewRep->isEnabled())
        return false;
    // A report belongs to a saved piece the user may modify.
    if (!cmdModify->isEnabled() || rightsValue() < 7) {
        msgStop(QStringLiteral("To record the Calibration Details, Corresponding Instrument/Gauge Name and its Unique "
                               "Identification No. should be selected.!!!"),
                calTitle());
        cmbInsGauge->setFocus();
        return false;
    }
    const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("CalibrateRep"), QStringLiteral("CalibRepId"));
    clearReport();
    txtCalibRepID->setText(k.ok() ? QString::number(k.key) : QString());
    // The date on which the piece was due becomes the expected date of this report, before the
    // user moves the piece on to its next one.
    dtpExpectedCalibrate->setDate(dtpNextCalibrate->date());
    // This is the one place that enables Save for reports, and buttonsForShown turns it off after
    // a save, so each press of New leads to at most one stored report.
    cmdSaveRep->setEnabled(true);
    cmdDeleteRep->setEnabled(false);
    cmdNewRep->setEnabled(false);
    txtCalibrateNo->setFocus();
    return true;
}

// Needs rights 7, the same as modifying the piece, not the 2 that are enough for saving a new one.
bool frmCalibrate::cmdSaveRep_Click()
{
    if (!cmdSaveRep->isEnabled() || rightsValue() < 7)
        return false;
    if (lockRefuses())
        return false;
    if (txtCalibrateNo->text().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the Calibration Report Number....."), calTitle());
        txtCalibrateNo->setFocus();
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Save ?"), calTitle()))
        return false;
    // The order is piece id, report id, expected date, date made, number, status, authorised by,
    // details. Neighbours share a type, so two swapped values would still compile. The report id
    // goes in as 0 and is read back from r after the save.
    CalibrationReport r{txtId->text().toInt(),     0,
                        dtpExpectedCalibrate->date(), dtpDOCalibrate->date(),
                        txtCalibrateNo->text(),    txtCalibrateStat->text(),
                        txtAuthorised->text(),     txtCalibrateDet->text()};
    const DocOutcome o = saveReport(prod().dbconnection, &r, shownPiece());
    // A piece that is gone and a refusal meant for the user are tested before the general failure,
    // because each leaves the screen in a different state.
    if (o.gone) {
        refuseGone(o.text);
        return false;
    }
    if (o.refusedToUser()) {
        msgStop(o.text, calTitle());
        txtCalibrateNo->setFocus();
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The calibration report was not saved.\n") + o.text, calTitle());
        return false;
    }
    txtCalibRepID->setText(QString::number(r.repId));
    msgInfo(QStringLiteral("Records Updated   (Don't forget to set the Next Calibration Date...)"), calTitle());
    cmdNewRep->setEnabled(true);
    buttonsForShown();
    ShowCalibrationHistory();
    return true;
}

bool frmCalibrate::cmdDeleteRep_Click()
{
    if (!cmdDeleteRep->isEnabled() || rightsValue() < 12)
        return false;
    if (lockRefuses())
        return false;
    const DocOutcome o = deleteReport(prod().dbconnection, txtCalibRepID->text().toInt(), txtCalibrateNo->text());
    if (o.gone) {
        refuseGone(o.text);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The calibration report was not deleted.\n") + o.text, calTitle());
        return false;
    }
    msgInfo(QStringLiteral("Records Deleted"), calTitle());
    // The piece is put away along with the report, so the user chooses it again to see what
    // history remains. The report fields and the grid need their own clearing, which cmdNew_Click
    // does not do.
    cmdNew_Click();
    clearReport();
    cmdSaveRep->setEnabled(false);
    cmdDeleteRep->setEnabled(false);
    msflex->clearData();
    return true;
}

// Lists the reports of the whole kind: the query is given no identification number, so rows of
// other pieces of that kind appear too.
void frmCalibrate::ShowCalibrationHistory()
{
    // Cleared first, so that no kind, a failed read or an empty result leaves no rows from an
    // earlier choice.
    msflex->clearData();
    const int kind = chosenKind();
    if (kind <= 0) {
        msgStop(QStringLiteral("To View the Calibration Details,  select Instrument/Gauges Name First!!!"), calTitle());
        cmbInsGauge->setFocus();
        return;
    }
    QList<HistoryRow> rows;
    QString why;
    if (!calibrationHistory(prod().dbconnection, kind, &rows, &why)) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The calibration history could not be read.\n") + why, calTitle());
        return;
    }
    if (rows.isEmpty()) {
        msgInfo(QStringLiteral("No History available with this instrument/gauge you selected!!!"), calTitle());
        return;
    }
    for (const HistoryRow& h : rows)
        msflex->addRow({QString::number(h.report.pieceId), QString::number(h.report.repId), h.itemCode, h.idNo,
                        h.report.expected.toString(CalDateFormat), h.report.doc.toString(CalDateFormat), h.report.number,
                        h.report.status, h.report.authorised, h.report.details});
}

// Shows the piece and the report behind a row, both read again from the database. Clicks on the
// heading or outside the data rows do nothing.
void frmCalibrate::msflex_Click(int row)
{
    if (!msflex->hasDataRows() || row < msflex->firstDataRow() || row > msflex->lastRow())
        return;
    // Both ids are taken now because ShowCalibrationHistory below rebuilds the grid, after which
    // row may point at another report.
    const int pieceId = msflex->TextMatrix(row, 0).toInt();
    const int repId = msflex->TextMatrix(row, 1).toInt();
    Piece p;
    CalibrationReport r;
    QString why;
    const Lookup pl = readPiece(prod().dbconnection, pieceId, &p, &why);
    // The report is read only if the piece was found; otherwise it takes over the piece's outcome.
    // Nothing on the screen has changed yet, so a failed read leaves it as it was.
    const Lookup rl = pl == Lookup::Found ? readReport(prod().dbconnection, repId, &r, &why) : pl;
    if (pl != Lookup::Found || rl != Lookup::Found) {
        if (pl == Lookup::Failed || rl == Lookup::Failed)
            errorTail(why, -1);
        msgStop(QStringLiteral("The calibration report could not be read.\n") + why, calTitle());
        return;
    }
    clearPiece();
    clearReport();
    m_loading = true;
    cmbInsGauge->setCurrentIndex(Get_ListIndex_From_ItemData(cmbInsGauge, p.itemId));
    m_loading = false;
    // This also runs a lookup with the number box still empty, which can change the fields and
    // buttons. showPiece and buttonsForShown must therefore come after it.
    fillNumbers();  // the kind's numbers, and the piece shown by its number below
    m_loading = true;
    cmbInsGaugeIDno->setEditText(p.idNo);
    m_loading = false;
    showPiece(p.id, p.idNo, p.freq, p.range, p.lc, p.otherDet, p.nextCalibrate);
    ShowCalibrationHistory();
    txtCalibRepID->setText(QString::number(r.repId));
    txtCalibrateNo->setText(r.number);
    txtCalibrateStat->setText(r.status);
    txtAuthorised->setText(r.authorised);
    txtCalibrateDet->setText(r.details);
    dtpDOCalibrate->setDate(r.doc);
    // Must follow showPiece, which put the piece's next date here; the report keeps its own
    // expected date.
    dtpExpectedCalibrate->setDate(r.expected);
    buttonsForShown();
    cmdNewRep->setEnabled(true);
}

} // namespace velto
