/*
 * Shows and saves the debit or credit note carried by one invoice row, in a frameless modal popup.
 * The constructor turns the area text into m_area, takes the user's rights, and then loads the row
 * into m_note. That member is the shared state: the captions, the limit check and the save all
 * work from the note as last read, while the typed figures stay in the boxes until saving. After
 * every load Apply_Note_Rights must run, because it decides from m_loaded and the button's caption
 * whether saving is possible. A save that is refused may reload the row, so the user goes on from
 * what is stored.
 */
#include "accounts/screens/frmdbcrnote.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/screenbase.h"
#include "core/ui/windowdrag.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

using namespace accounts;

namespace {

QString noteTitle() { return session().msgtxt; }

const QString NotApplicable = QStringLiteral("Not Applicable");

// Hands back the pointer it was given, so a control is created, named and assigned to its typed
// member in one expression.
template <class W>
W* noteNamed(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

frmDbCrNote::frmDbCrNote(clsProd& prod, const QString& area, int rowKey, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prod(prod), m_area(noteAreaFromText(area)), m_rowKey(rowKey)
{
    setObjectName(QStringLiteral("frmDbCrNote"));
    setWindowTitle(QStringLiteral("Debit / Credit Note"));

    lblHeadShd = noteNamed(new QLabel(QStringLiteral("Debit Note"), this), "lblHeadShd");
    lblHeadShd->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblId = noteNamed(new QLabel(this), "lblId");
    lblFromToWhom = noteNamed(new QLabel(this), "lblFromToWhom");
    lblInvNo = noteNamed(new QLabel(QStringLiteral("Towards INV. NO."), this), "lblInvNo");
    lblMaxDbCrAmt = noteNamed(new QLabel(this), "lblMaxDbCrAmt");
    lblMaxDbCrAmt->setFrameShape(QFrame::StyledPanel);
    lblMaxDbCrAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCredDebAmt = noteNamed(new QLineEdit(this), "txtCredDebAmt");
    txtTDS = noteNamed(new QLineEdit(this), "txtTDS");
    txtAmt = noteNamed(new QLineEdit(this), "txtAmt");
    txtRem = noteNamed(new QLineEdit(this), "txtRem");
    for (QLineEdit* box : {txtCredDebAmt, txtTDS, txtAmt}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(160);
        KeyFilterOptions keys;
        // Enter is left to this dialog's eventFilter, which picks the next box by whether TDS is
        // in use.
        keys.enterMovesFocus = false;
        DecimalKeyFilter::install(box, keys);
    }
    txtRem->setMinimumWidth(320);
    cmdModify = noteNamed(new QPushButton(QStringLiteral("&Save"), this), "cmdModify");
    // Buttons in a QDialog are auto-default, so without this Enter could press one of them while
    // the user is moving between boxes.
    cmdModify->setAutoDefault(false);
    cmdExit = noteNamed(new QPushButton(QStringLiteral("&Close"), this), "cmdExit");
    cmdExit->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(lblHeadShd, 0, 0, 1, 3, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Id"), this), 1, 0);
    g->addWidget(lblId, 1, 1);
    g->addWidget(lblFromToWhom, 2, 0, 1, 3);
    g->addWidget(lblInvNo, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Balance"), this), 4, 0);
    g->addWidget(lblMaxDbCrAmt, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("* Amount"), this), 5, 0);
    g->addWidget(txtCredDebAmt, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("* TDS"), this), 6, 0);
    g->addWidget(txtTDS, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("* Total Amount"), this), 7, 0);
    g->addWidget(txtAmt, 7, 1);
    g->addWidget(new QLabel(QStringLiteral(" (in Rs.)"), this), 7, 2);
    g->addWidget(new QLabel(QStringLiteral("* Remarks"), this), 8, 0);
    g->addWidget(txtRem, 8, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("*   Optional Fields"), this));
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);
    g->addLayout(buttons, 9, 0, 1, 3);
    g->setColumnStretch(2, 1);
    setStyleSheet(QStringLiteral("frmDbCrNote { border: 1px solid gray; }"));

    connect(cmdModify, &QPushButton::clicked, this, &frmDbCrNote::cmdModify_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // txtAmt is left out because it is computed, not typed. Qt calls the filter installed last
    // first, so this one sees Enter and F1 before any filter put on the boxes earlier.
    for (QLineEdit* box : {txtCredDebAmt, txtTDS, txtRem})
        box->installEventFilter(this);
    dragByBackground(this);

    // Without a recognised area there is no rights column, screen or invoice to read, so all of
    // this is skipped. The destructor, the save and the F1 help test m_area for the same reason.
    if (m_area) {
        m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId, noteRightsColumn(*m_area));
        m_screenId = m_prod.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"),
                                        {noteScreenName(*m_area)})
                         .toInt();
        m_prod.Register_User_Log(m_screenId, m_rights);
        if (m_rights > rights::View)
            m_rights = m_prod.Fix_userVal_ReadOnly_if_screen_already_exist(m_screenId, m_rights);
        LoadNoteSource();
    }
    Apply_Note_Rights();
}

frmDbCrNote::~frmDbCrNote()
{
    // Undoes the constructor's Register_User_Log under the same condition, so a popup that never
    // registered does not unregister.
    if (m_area)
        m_prod.UnRegister_User_Log(m_screenId);
}

// The caller must itself be a ScreenBase, since its clsProd is used for the popup. For null or
// another widget nothing opens. The call returns only when the popup is closed.
void frmDbCrNote::showModal(const QString& area, int rowKey, QWidget* caller)
{
    auto* screen = qobject_cast<ScreenBase*>(caller);
    if (!screen)
        return;
    frmDbCrNote dlg(screen->prod(), area, rowKey, caller);
    dlg.exec();
}

// Serves the first display and the reload after a refused save, overwriting the boxes on success.
// It leaves the button's enabled state alone, so callers follow it with Apply_Note_Rights. After a
// failed read m_loaded is false, which blocks saving.
void frmDbCrNote::LoadNoteSource()
{
    txtAmt->setEnabled(false);
    lblId->setText(QString::number(m_rowKey));
    const bool tds = noteTakesTds(*m_area);
    txtTDS->setEnabled(tds);
    lblHeadShd->setText(isDebitNote(*m_area) ? QStringLiteral("Debit Note") : QStringLiteral("Credit Note"));
    const DocOutcome o = readInvoiceNote(m_prod.dbconnection, *m_area, m_rowKey, &m_note);
    m_loaded = o.ok();
    if (!o.ok()) {
        // Nothing can be written on a row that is not an invoice's, or could not be read.
        if (o.refusedToUser()) {
            msgStop(o.text, noteTitle());
        } else {
            m_prod.er_hnd(o.text, Clock::now());
            msgStop(QStringLiteral("The invoice could not be read.\n") + o.text, noteTitle());
        }
        txtTDS->setText(tds ? QString() : NotApplicable);
        return;
    }
    txtTDS->setText(tds ? m_note.tds.toPlainString() : NotApplicable);
    txtCredDebAmt->setText(m_note.amount.toPlainString());
    txtAmt->setText(m_note.total.toPlainString());
    txtRem->setText(m_note.remark);
    lblMaxDbCrAmt->setText(m_note.limit().toPlainString());
    const QString prefix = *m_area == NoteArea::Purch ? QStringLiteral("From Vendor    : ")
                           : *m_area == NoteArea::SubCon ? QStringLiteral("From Supplier    : ")
                                                          : QStringLiteral("From Customer    : ");
    lblFromToWhom->setText(prefix + m_note.partyName);
    lblInvNo->setText(QStringLiteral("Towards Inv. No. : ") + m_note.invNo);
    setCaption();
}

// The caption also carries meaning: Apply_Note_Rights compares it with "&Save" to tell a first
// note from an existing one. Both texts must stay the same, and this must run before the rights
// are applied.
void frmDbCrNote::setCaption()
{
    cmdModify->setText(m_note.hasNote() ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
}

void frmDbCrNote::Apply_Note_Rights()
{
    if (!m_loaded) {
        cmdModify->setEnabled(false);
        return;
    }
    switch (m_rights) {
    case rights::None:
    case rights::View: cmdModify->setEnabled(false); break;
    // This right allows entering a first note but not changing one, so the button is on only while
    // the caption still says Save.
    case rights::ViewNew: cmdModify->setEnabled(cmdModify->text() == QLatin1String("&Save")); break;
    case rights::ViewNewModify:
    case rights::All: cmdModify->setEnabled(true); break;
    default: break;
    }
}

Decimal frmDbCrNote::typedAmount() const
{
    return parseNumber(txtCredDebAmt->text()).money();
}

Decimal frmDbCrNote::typedTds() const
{
    // The box holds "Not Applicable" in these areas, so it is not parsed. The total is then the
    // amount alone.
    if (!m_area || !noteTakesTds(*m_area))
        return Decimal(0);
    return parseNumber(txtTDS->text()).money();
}

// Amounts of 100 and 18 give 118. If either figure or the sum is invalid, the total is blanked
// instead of keeping an outdated one.
void frmDbCrNote::showTotal()
{
    const Decimal total = typedAmount() + typedTds();
    txtAmt->setText(total.isValid() ? total.toPlainString() : QString());
}

void frmDbCrNote::cmdModify_Click()
{
    if (!m_area || !m_loaded || !cmdModify->isEnabled())
        return;
    // The rights as they stand, and the lock, in the handler itself.
    const bool first = !m_note.hasNote();
    // Repeats the button's rule from the note itself, not the caption: with ViewNew a row without
    // a note passes and one that has a note returns.
    if (m_rights < rights::ViewNew || (m_rights == rights::ViewNew && !first))
        return;
    if (m_prod.Chk_More_Users_In_Screen(m_screenId))
        return;
    // A figure refused is named, with the focus in its box.
    QList<QPair<QLineEdit*, QString>> figures{{txtCredDebAmt, QStringLiteral("Amount")}};
    // Where TDS does not apply, its box holds words and would fail the number check, so it is not
    // listed.
    if (noteTakesTds(*m_area))
        figures.append({txtTDS, QStringLiteral("TDS")});
    for (const auto& [box, label] : figures) {
        if (!typedNumberOk(box, box->text(), label, noteTitle(), false, 2))
            return;
        if (parseNumber(box->text()).isNegative()) {
            msgStop(label + QStringLiteral(" cannot be below 0."), noteTitle());
            box->setFocus();
            return;
        }
    }
    const Decimal amount = typedAmount();
    const Decimal tds = typedTds();
    // Two acceptable figures can still add up to an invalid sum, so the sum is tested before it is
    // compared with the limit.
    if (!(amount + tds).isValid()) {
        msgStop((amount + tds).refusal(), noteTitle());
        txtCredDebAmt->setFocus();
        return;
    }
    // The limit itself is allowed. With a limit of 500, 450 plus 50 passes, while 450 plus 51 is
    // stopped and the total box shows 500. The typed figures stay for correction.
    if (m_note.limit() < amount + tds) {
        txtAmt->setText(m_note.limit().toPlainString());
        msgStop(NoteLimitText + m_note.limit().toString(2), noteTitle());
        txtCredDebAmt->setFocus();
        return;
    }
    if (!msgYesNo(QStringLiteral("Are you sure to Modify?"), noteTitle()))
        return;
    Decimal stored;
    // m_note goes along as last read, with the new figures beside it. The field named in a refusal
    // selects the recovery below.
    const DocOutcome o = saveInvoiceNote(m_prod.dbconnection, m_note, amount, tds, txtRem->text(), &stored);
    if (o.refusedToUser()) {
        if (o.field == QLatin1String("stale")) {
            // What the other workstation saved, so the user decides on what is stored.
            LoadNoteSource();
            Apply_Note_Rights();
        } else if (o.field == QLatin1String("invoice")) {
            // The invoice as it stands now (its rows, value and limit). What was typed
            // stays while it is still the same invoice carrying the same note; on
            // another invoice the note shown is that invoice's own.
            const InvoiceNote before = m_note;
            // Copied first because LoadNoteSource overwrites the boxes. The raw text is kept, so
            // it comes back exactly as typed.
            const QString typed[] = {txtCredDebAmt->text(), txtTDS->text(), txtRem->text()};
            LoadNoteSource();
            Apply_Note_Rights();
            if (m_loaded && m_note.invNo == before.invNo && m_note.partyKey == before.partyKey
                && m_note.amount == before.amount && m_note.tds == before.tds && m_note.remark == before.remark) {
                txtCredDebAmt->setText(typed[0]);
                if (txtTDS->isEnabled())
                    txtTDS->setText(typed[1]);
                txtRem->setText(typed[2]);
                // Setting the boxes from code raises no key release, so the total has to be
                // renewed here.
                showTotal();
            }
        } else if (o.field == QLatin1String("amount")) {
            // A receipt posted meanwhile lowered what the note may take.
            m_note.balance = stored - m_note.total;
            lblMaxDbCrAmt->setText(stored.toPlainString());
            txtAmt->setText(stored.toPlainString());
        }
        msgStop(o.text, noteTitle());
        if (o.field == QLatin1String("amount"))
            txtCredDebAmt->setFocus();
        return;
    }
    if (!o.ok()) {
        m_prod.er_hnd(o.text, Clock::now());
        msgStop(QStringLiteral("The note was not saved.\n") + o.text, noteTitle());
        return;
    }
    // The popup goes on showing the note as stored.
    InvoiceNote now;
    // Read into a local, so a failed read leaves m_note as it was.
    if (readInvoiceNote(m_prod.dbconnection, *m_area, m_rowKey, &now).ok())
        m_note = now;
    txtAmt->setText((amount + tds).toPlainString());
    setCaption();
    msgInfo(QStringLiteral("Records Modified"), noteTitle());
    // Must follow setCaption: once the caption turns to Modify, a ViewNew user's button goes off.
    Apply_Note_Rights();
}

// Enter goes from amount to TDS, or straight to remarks when TDS is disabled, then to the button.
// It is consumed so that neither box nor dialog acts on it. The total is renewed on key release,
// when the box already holds the new text.
bool frmDbCrNote::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtCredDebAmt)
                (txtTDS->isEnabled() ? txtTDS : txtRem)->setFocus();
            else if (watched == txtTDS)
                txtRem->setFocus();
            else if (watched == txtRem)
                cmdModify->setFocus();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease) {
        // F1 is the popup's wherever it is released; the boxes keep it to themselves otherwise.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && m_area) {
            show_help(noteHelpPage(*m_area));
            // Consumed here, otherwise the release could pass on to the dialog's keyReleaseEvent
            // and open the help twice.
            return true;
        }
        if (watched == txtCredDebAmt || watched == txtTDS)
            showTotal();
    }
    return QDialog::eventFilter(watched, e);
}

// Covers F1 when the focus is on a control without the event filter, such as the buttons.
void frmDbCrNote::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && m_area)
        show_help(noteHelpPage(*m_area));
    QDialog::keyReleaseEvent(e);
}

} // namespace velto
