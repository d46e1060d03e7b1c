/*
 * Runs the modal window that lists, browses, registers, attaches, changes, deletes and opens the
 * correspondence files belonging to the screen it was opened over. load must succeed before the
 * window is used: it takes the connection and creates m_files, on which the other operations rely.
 * m_browse holds the file ids for the browse buttons, while m_entries runs parallel to the rows of
 * lstNames. Save, Modify and Delete each end by refilling the categories and the list and showing
 * the last file. On closing, done updates the calling screen's counts before it lets go of m_files
 * and the connection.
 */
#include "utilities/screens/frmfilecorres.h"

#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velto {

using namespace utilities;

namespace {

// Sets the object name and returns the same pointer, so creating, naming and storing a widget fit
// in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int width = 72)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    b->setMinimumWidth(width);
    return b;
}

// Ties the wait cursor to a scope. Qt stacks override cursors, so each one set must be restored
// once; the destructor does that on early returns too.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// The file name an entry names: its text before the first "(".
QString entryName(const QString& text)
{
    // "Offer.doc (Prices)" gives "Offer.doc"; a text without a bracket is used whole, trimmed in
    // both cases.
    const int at = text.indexOf(QLatin1Char('('));
    return (at < 0 ? text : text.left(at)).trimmed();
}

} // namespace

// Returns a reference to one function shared by the windows, so assigning to it replaces how files
// are opened from then on. The default hands the path to the desktop's own program for that file
// type.
std::function<void(const QString&)>& frmFileCorres::fileOpener()
{
    static std::function<void(const QString&)> open = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return open;
}

// Replaceable in the same way as fileOpener. A replacement must return an empty string for a
// cancelled choice, as the file dialog does, because PickFileToAttach tests for that.
std::function<QString(QWidget*)>& frmFileCorres::attachPicker()
{
    static std::function<QString(QWidget*)> pick = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Select File Path"), QStringLiteral("."),
                                            QStringLiteral("Any File (*.*)"));
    };
    return pick;
}

// Null when there is no main window; the callers take that as having no screen.
QWidget* frmFileCorres::activeScreen()
{
    mdiKVT* main = mdiKVT::instance();
    return main ? main->activeScreen() : nullptr;
}

// Gathers what the correspondence code needs to know of a screen. The object name is taken from
// any screen, but key, party and addressee only from one that implements
// handover::CorrespondenceContext; otherwise they keep their defaults. A null screen gives an
// untouched result.
ScreenCorrespondence frmFileCorres::screenValues(QWidget* screen)
{
    ScreenCorrespondence s;
    if (!screen)
        return s;
    s.form = screen->objectName();
    if (auto* c = dynamic_cast<handover::CorrespondenceContext*>(screen)) {
        s.key = c->correspondenceKey();
        s.partyId = c->correspondenceNameId();
        s.addressee = c->correspondenceAddressee();
    }
    return s;
}

// The screen is picked up before the dialog opens and becomes its subject, while the main window,
// if there is one, becomes its parent instead of the caller. If load fails the dialog is never
// shown.
void frmFileCorres::showModal(QWidget* caller)
{
    frmFileCorres dlg(activeScreen(), mdiKVT::instance() ? static_cast<QWidget*>(mdiKVT::instance()) : caller);
    if (dlg.load())
        dlg.exec();
}

// Only builds and connects the widgets; no data is read until load. The screen may be null, which
// later means that the files are not tied to a record.
frmFileCorres::frmFileCorres(QWidget* screen, QWidget* parent) : QDialog(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("frmFileCorres"));
    setWindowTitle(QStringLiteral("Correspondences"));

    lblList = named(new QLabel(QStringLiteral("List of Available Files :"), this), "lblList");
    lblNos = named(new QLabel(QStringLiteral("0"), this), "lblNos");
    lstNames = named(new QListWidget(this), "lstNames");
    lstNames->setMinimumSize(260, 220);
    chkExc = named(new QCheckBox(QStringLiteral("Show Only files related to Current Record"), this), "chkExc");
    cmbFileCatFilter = named(new QComboBox(this), "cmbFileCatFilter");
    cmdOpen = button(this, "cmdOpen", QStringLiteral("&Open"));
    txtId = named(new QLineEdit(this), "txtId");
    txtId->setReadOnly(true);
    txtFileSubject = named(new QLineEdit(this), "txtFileSubject");
    txtFileSubject->setMaxLength(255);
    txtFileName = named(new QLineEdit(this), "txtFileName");
    txtFileName->setMaxLength(200);
    cmbFileCat = named(new QComboBox(this), "cmbFileCat");
    cmbFileCat->setEnabled(false);
    auto* types = named(new QGroupBox(QStringLiteral("Select a Type"), this), "fraType");
    optDOC = named(new QRadioButton(QStringLiteral("Word (.Doc)"), types), "optDOC");
    optXL = named(new QRadioButton(QStringLiteral("Excel (.xls)"), types), "optXL");
    optOthers = named(new QRadioButton(QStringLiteral("Others"), types), "optOthers");
    auto* th = new QHBoxLayout(types);
    th->addWidget(optDOC);
    th->addWidget(optXL);
    th->addWidget(optOthers);
    cmdNew = button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdModify = button(this, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdMoveFirst = button(this, "cmdMoveFirst", QStringLiteral("|<<"), 44);
    cmdMovePrevious = button(this, "cmdMovePrevious", QStringLiteral("<<"), 44);
    cmdMoveNext = button(this, "cmdMoveNext", QStringLiteral(">>"), 44);
    cmdMoveLast = button(this, "cmdMoveLast", QStringLiteral(">>|"), 44);
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));

    auto* left = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addWidget(lblList);
    head->addStretch();
    head->addWidget(lblNos);
    left->addLayout(head);
    left->addWidget(lstNames, 1);
    left->addWidget(chkExc);
    auto* filter = new QHBoxLayout;
    filter->addWidget(cmbFileCatFilter, 1);
    filter->addWidget(cmdOpen);
    left->addLayout(filter);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File Id"), txtId);
    form->addRow(QStringLiteral("* Subject"), txtFileSubject);
    form->addRow(QStringLiteral("File Name"), txtFileName);
    form->addRow(QStringLiteral("* Category"), cmbFileCat);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(types);
    right->addWidget(named(new QLabel(QStringLiteral("*  Optional Fields"), this), "lblOptional"));
    right->addStretch();
    auto* browse = new QHBoxLayout;
    browse->addStretch();
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        browse->addWidget(b);
    right->addLayout(browse);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addSpacing(12);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top, 1);
    v->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { move(BrowseMove::First); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { move(BrowseMove::Previous); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { move(BrowseMove::Next); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { move(BrowseMove::Last); });
    connect(lstNames, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { lstNames_DblClick(lstNames->row(item)); });
    // Reacts to clicked, not toggled, so that load can tick the box without starting a refresh
    // before m_files is ready. Without a screen there is no current record to narrow the list to.
    connect(chkExc, &QCheckBox::clicked, this, [this] {
        if (m_screen)
            RefreshCorrespondenceList();
    });
    // Before load has finished its set-up there is no m_files to ask, so changes of the filter are
    // ignored until m_loaded is set.
    connect(cmbFileCatFilter, &QComboBox::currentTextChanged, this, [this] {
        if (m_loaded)
            RefreshCorrespondenceList();
    });
    // setChecked does not raise clicked, so showing a stored row never runs typeChosen.
    // cmdNew_Click has to call it explicitly for the same reason.
    connect(optDOC, &QRadioButton::clicked, this, [this] { typeChosen(CorresFileType::Word); });
    connect(optXL, &QRadioButton::clicked, this, [this] { typeChosen(CorresFileType::Excel); });
    connect(optOthers, &QRadioButton::clicked, this, [this] { typeChosen(CorresFileType::Other); });
    for (QWidget* w : {static_cast<QWidget*>(txtFileName), static_cast<QWidget*>(txtFileSubject), static_cast<QWidget*>(cmbFileCat)})
        w->installEventFilter(this);
    optDOC->setToolTip(QStringLiteral("Enter the File Name to Create"));
    optXL->setToolTip(QStringLiteral("Enter the File Name to Create"));
    optOthers->setToolTip(QStringLiteral("select the File Name to Attach"));
    // The class's own move(BrowseMove) hides the inherited one, so the base class must be named to
    // position the window.
    QDialog::move(217, 97);  // where the window has always opened over the main window
}

frmFileCorres::~frmFileCorres() = default;

// Valid only while m_files exists, that is after a successful load and until done releases it.
const CorrespondenceContext& frmFileCorres::context() const { return m_files->context(); }

bool frmFileCorres::writeAllowed() const { return session().CorresEnabled; }

// Reports an unexpected error in both places: the error log, with the window's name in front, and
// a message to the user. Expected refusals go through refusedNow instead, which logs nothing.
void frmFileCorres::failed(const QString& error)
{
    m_prod.er_hnd(QStringLiteral("frmFileCorres: ") + error, Clock::now());
    msgStop(error, messageBoxTitle());
}

void frmFileCorres::refusedNow()
{
    // Another workstation deleted the record's master: the user is told, nothing is
    // logged, and the list shows the files as they are now.
    msgStop(m_files->error(), messageBoxTitle());
    RefreshCorrespondenceList();
    // The name box is enabled only while a new Word or Excel file is being entered. When modifying
    // or attaching it is disabled and cannot take the focus, so the subject gets it.
    if (txtFileName->isEnabled())
        txtFileName->setFocus();
    else
        txtFileSubject->setFocus();
}

// Prepares the window in a fixed order: connection, context, categories, list, then the record to
// show. It returns false only if no connection could be had; later read errors are reported and
// the window still opens.
bool frmFileCorres::load()
{
    WaitCursor wait;
    if (!m_prod.Get_Connection())
        return false;
    const ScreenCorrespondence s = screenValues(m_screen);
    m_files = std::make_unique<CorrespondenceFiles>(m_prod.dbconnection, SetCorrespondenceContext(m_prod.dbconnection, s));
    // Ticked before the list is first read, because RefreshCorrespondenceList takes its
    // restriction from this box.
    chkExc->setChecked(true);
    fillCategories();
    m_loaded = true;
    RefreshCorrespondenceList();
    // Must come before showLastOrNew: if no file is stored, that may lead to cmdNew_Click, which
    // switches Save on for the new entry.
    cmdSave->setEnabled(false);
    txtId->setEnabled(false);
    showLastOrNew();
    // A file shown (or New's own choice): the keys go to the window's first box at once.
    focusUnlessChosen(this, firstInputBox(this));
    return true;
}

// Refills both category boxes from the database and selects the category of the context. It runs
// again after each save, change or deletion, since these can alter which categories are in use.
void frmFileCorres::fillCategories()
{
    QStringList cats;
    if (!m_files->categories(&cats))
        failed(m_files->error());
    // Clearing and filling the boxes would otherwise raise currentTextChanged on the filter and
    // refresh the list once for each intermediate text.
    const QSignalBlocker b1(cmbFileCatFilter);
    const QSignalBlocker b2(cmbFileCat);
    cmbFileCat->clear();
    cmbFileCat->addItems(cats);
    cmbFileCatFilter->clear();
    cmbFileCatFilter->addItems(cats);
    // The filter is offered only when no screen sets the category. With a screen it is hidden but
    // still set, because the list query reads its text either way.
    const bool none = context().noScreen();
    cmbFileCatFilter->setCurrentText(none ? GeneralCategory : context().category);
    cmbFileCatFilter->setVisible(none);
}

// Reads the entries and rebuilds the list from them in the same order. Row i of lstNames must stay
// entry i of m_entries, as opening and double-clicking look the entry up by its row. Open
// disappears when there is nothing to open.
void frmFileCorres::RefreshCorrespondenceList()
{
    if (!m_files->RefreshCorrespondenceList(chkExc->isChecked(), cmbFileCatFilter->currentText(), &m_entries))
        failed(m_files->error());
    const QSignalBlocker block(lstNames);
    lstNames->clear();
    for (const CorrespondenceEntry& e : std::as_const(m_entries))
        lstNames->addItem(e.text);
    lblNos->setText(QString::number(m_entries.size()));
    cmdOpen->setVisible(!m_entries.isEmpty());
}

void frmFileCorres::requery()
{
    QString error;
    if (!m_browse.read(&error))
        failed(error);
}

// Reads the ids again and stands on the last one: with five files that is index 4. With none it
// goes to showNothingStored, which may start a new entry.
void frmFileCorres::showLastOrNew()
{
    requery();
    if (m_browse.isEmpty()) {
        showNothingStored();
        return;
    }
    showAt(m_browse.size() - 1);
}

// No file filed: said, then a new one where the rights allow it.
void frmFileCorres::showNothingStored()
{
    msgWarn(QStringLiteral("No Records to Display..."), messageBoxTitle());
    if (writeAllowed())
        cmdNew_Click();
    else
        setShownState();
}

// Takes a position in m_browse, not a file id, and ignores one out of range. The position is
// recorded before the row is shown, so the next browse step starts from there.
void frmFileCorres::showAt(int index)
{
    if (index < 0 || index >= m_browse.size())
        return;
    m_browse.standAt(index);
    ShowCorrespondenceRow(m_browse.at(index));
}

// Puts the window in the state for a stored file. Save being disabled is also the mark of this
// state, which typeChosen and cmdSave_Click test. The subject is left alone, so it stays open to
// change before Modify.
void frmFileCorres::setShownState()
{
    const bool write = writeAllowed();
    cmdSave->setEnabled(false);
    cmdNew->setEnabled(write);
    cmdModify->setEnabled(write);
    cmdDelete->setEnabled(write);
    txtFileName->setEnabled(false);
    for (QRadioButton* o : {optDOC, optXL, optOthers})
        o->setEnabled(false);
    cmbFileCat->setEnabled(false);
}

// The counterpart of setShownState for an entry not yet saved: Save on, the other writing buttons
// off. It does not check rights itself; cmdNew_Click does so first.
void frmFileCorres::setNewState()
{
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(true);
    txtFileName->setEnabled(true);
    for (QRadioButton* o : {optDOC, optXL, optOthers})
        o->setEnabled(true);
}

// Takes a file id. If the row cannot be read, the error is reported and the boxes keep what they
// showed, but the buttons are set for a stored file either way.
void frmFileCorres::ShowCorrespondenceRow(int fileId)
{
    CorrespondenceRow row;
    if (m_files->readRow(fileId, &row)) {
        txtId->setText(QString::number(row.fileId));
        txtFileSubject->setText(row.subject);
        cmbFileCat->setCurrentText(row.category);
        // setCurrentText on a box that is not editable does nothing for a text missing from its
        // list. A row whose category is not listed therefore has it added first, or draft would
        // later send the wrong category.
        if (cmbFileCat->currentText() != row.category) {
            cmbFileCat->addItem(row.category);
            cmbFileCat->setCurrentText(row.category);
        }
        m_shownCategory = row.category;
        (row.type == CorresFileType::Word ? optDOC : row.type == CorresFileType::Excel ? optXL : optOthers)->setChecked(true);
        txtFileName->setText(row.fileName);
        // Called once the name is in its box, because the search reads it from there to mark the
        // matching entry in the list.
        incrementalSearch();
    } else {
        failed(m_files->error());
    }
    setShownState();
}

// Selects the first entry that begins with the text in the name box, ignoring case. With "off"
// typed over "Annex.doc", "Offer.doc" and "Office.xls", row 1 is chosen. An empty box or no match
// leaves nothing selected.
void frmFileCorres::incrementalSearch()
{
    const QString typed = txtFileName->text();
    const QSignalBlocker block(lstNames);
    lstNames->clearSelection();
    lstNames->setCurrentRow(-1);
    if (typed.isEmpty())
        return;
    for (int i = 0; i < lstNames->count(); ++i)
        if (lstNames->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
            lstNames->setCurrentRow(i);
            return;
        }
}

// The browse buttons read the files again when pressed (both ends wrap): another
// workstation may have added or deleted files since.
void frmFileCorres::move(BrowseMove step)
{
    const auto s = m_browse.move(step);
    if (s.failed) {
        failed(s.error);  // the file shown stays
    } else if (s.index < 0) {
        // Every file deleted at another workstation: none of the one shown stays.
        for (QLineEdit* b : {txtId, txtFileName, txtFileSubject})
            b->clear();
        m_shownCategory.clear();
        // The boxes are emptied above because a user without the write right gets only
        // setShownState here, which clears nothing.
        showNothingStored();
    } else {
        showAt(s.index);
    }
}

// Other is the fallback, so it is also the answer when no button is checked.
CorresFileType frmFileCorres::chosenType() const
{
    return optXL->isChecked() ? CorresFileType::Excel : optDOC->isChecked() ? CorresFileType::Word : CorresFileType::Other;
}

// Takes a snapshot of the boxes for m_files. An empty id box becomes 0, which is how a new or
// unregistered file is told from a stored one. The texts are passed as typed, without trimming.
CorrespondenceDraft frmFileCorres::draft() const
{
    CorrespondenceDraft d;
    d.fileId = txtId->text().toInt();
    d.fileName = txtFileName->text();
    d.category = cmbFileCat->currentText();
    d.subject = txtFileSubject->text();
    d.type = chosenType();
    d.attachPath = m_attachPath;
    return d;
}

// ---- New and the type ------------------------------------------------------------------------

void frmFileCorres::cmdNew_Click()
{
    if (!writeAllowed())
        return;
    // The state has to change before typeChosen is called below, since that returns at once while
    // Save is disabled.
    setNewState();
    txtFileName->clear();
    txtFileSubject->clear();
    txtId->clear();
    cmbFileCat->setCurrentText(context().noScreen() ? GeneralCategory : context().category);
    // Yes leads to a Word file whose name is typed; No selects Others, and typeChosen then opens
    // the file picker straight away.
    const bool create = msgYesNo(QStringLiteral("Are you going to create a New File or Use Existing File?\n\n"
                                                "Yes :  Create a new file\nNo  :  Attach(Use) an Existing File"),
                                 messageBoxTitle());
    if (create) {
        optDOC->setChecked(true);
        typeChosen(CorresFileType::Word);
        txtFileName->setFocus();
    } else {
        optOthers->setChecked(true);
        typeChosen(CorresFileType::Other);
    }
}

// Adapts the name box to the type, but only during a new entry; an enabled Save is the sign of
// one.
void frmFileCorres::typeChosen(CorresFileType type)
{
    if (!cmdSave->isEnabled())
        return;
    if (type == CorresFileType::Other) {
        // The name of an attached file comes from the picker, not from typing, so the box is
        // emptied and locked first. If the picker is cancelled, the name stays empty.
        txtFileName->clear();
        txtFileName->setEnabled(false);
        txtFileName->setToolTip(QStringLiteral("select the File Name to Attach"));
        PickFileToAttach();
        return;
    }
    const QString ending = type == CorresFileType::Word ? QStringLiteral(".DOC") : QStringLiteral(".XLS");
    // A name survives a change of type only if it already ends in that type's extension. On
    // choosing Word, "offer.doc" stays, while "offer.xls" and plain "offer" are cleared.
    if (!txtFileName->text().trimmed().endsWith(ending, Qt::CaseInsensitive))
        txtFileName->clear();
    txtFileName->setEnabled(true);
    txtFileName->setToolTip(QStringLiteral("Enter the File Name to Create"));
}

// Keeps the full path in m_attachPath for draft and shows only the file name: "/tmp/plan.pdf"
// appears as "plan.pdf". Cancelling forgets a path picked earlier but leaves the name box as it
// is.
void frmFileCorres::PickFileToAttach()
{
    const QString path = attachPicker()(this);
    if (path.isEmpty()) {
        m_attachPath.clear();
        return;
    }
    m_attachPath = path;
    txtFileName->setText(QFileInfo(path).fileName());
}

// ---- Save, Modify, Delete, Open ----------------------------------------------------------------

bool frmFileCorres::validate(bool isNew)
{
    // An empty refusal means the draft is accepted; otherwise the text is what the user is told.
    const QString refusal = m_files->ValidateCorrespondenceFile(draft(), isNew);
    if (refusal.isEmpty())
        return true;
    msgStop(refusal, messageBoxTitle());
    // Helps the user to put the entry right: an attachment without a name reopens the picker,
    // anything else returns to the name box. The result is false even if a file is picked now, so
    // the button must be pressed again.
    if (chosenType() == CorresFileType::Other && txtFileName->text().trimmed().isEmpty())
        PickFileToAttach();
    else
        txtFileName->setFocus();
    return false;
}

// Saves the new entry and returns true only once it is stored. The Save button is tested too, so a
// direct call does nothing while a stored file is shown.
bool frmFileCorres::cmdSave_Click()
{
    if (!writeAllowed() || !cmdSave->isEnabled())
        return false;
    if (!validate(true))
        return false;
    // Written back to the box before the question, because draft reads the box again for the
    // actual save and the user sees the final name while deciding.
    txtFileName->setText(withCorrespondenceExtension(txtFileName->text().trimmed(), chosenType()));
    if (!msgYesNo(QStringLiteral("Are You Sure To Save this Record ?"), messageBoxTitle()))
        return false;
    const int id = m_files->SaveCorrespondence(draft());
    // A refusal is tested before the general failure, since both come back with an id of 0 or less
    // and only the second belongs in the log.
    if (id <= 0 && m_files->refused()) {
        refusedNow();
        return false;
    }
    if (id <= 0) {
        m_prod.er_hnd(QStringLiteral("frmFileCorres: ") + m_files->error(), Clock::now());
        // The start of the error text decides which message appears, so a change to that wording
        // in m_files must be repeated here.
        if (m_files->error().startsWith(QLatin1String("Nothing was saved: Operational Error!!!")))
            msgStop(QStringLiteral("Operational Error!!!"), QStringLiteral("ERROR"));
        else
            msgStop(m_files->error(), messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Records Saved Successfully"), messageBoxTitle());
    fillCategories();
    RefreshCorrespondenceList();
    showLastOrNew();
    return true;
}

// Stores the changes to the file shown, then opens the file for the user. A file listed without a
// row has an empty id and is sent with id 0.
bool frmFileCorres::cmdModify_Click()
{
    if (!writeAllowed())
        return false;
    if (!validate(false))
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To modify this Record ?"), messageBoxTitle()))
        return false;
    // Kept in a variable because openFile needs the same category, name and type after the write,
    // and showLastOrNew later replaces the contents of the boxes.
    const CorrespondenceDraft d = draft();
    const int id = m_files->ModifyCorrespondence(d);
    if (id <= 0 && m_files->refused()) {
        refusedNow();
        return false;
    }
    if (id <= 0) {
        failed(m_files->error());
        return false;
    }
    msgInfo(QStringLiteral("Records Modified Successfully"), messageBoxTitle());
    openFile(d.category, d.fileName.trimmed(), d.type);
    fillCategories();
    RefreshCorrespondenceList();
    showLastOrNew();
    return true;
}

void frmFileCorres::openFile(const QString& category, const QString& fileName, CorresFileType type)
{
    QString path;
    if (!m_files->prepareToOpen(category, fileName, type, &path)) {
        // A missing file is an ordinary answer and is only told, not logged. The text is compared
        // exactly, down to its last space, so it must match the one m_files sets.
        if (m_files->error() == QLatin1String("This file does not exists ! "))
            msgInfo(m_files->error(), messageBoxTitle());
        else
            failed(m_files->error());
        return;
    }
    fileOpener()(path);
}

void frmFileCorres::cmdOpen_Click()
{
    const int row = lstNames->currentRow();
    // The current row alone is not enough: a list can have a current row that is not selected, and
    // only a selected one counts as the user's choice.
    if (row < 0 || !lstNames->item(row)->isSelected()) {
        msgStop(QStringLiteral("Select a file Name from the list..."), messageBoxTitle());
        lstNames->setFocus();
        return;
    }
    WaitCursor wait;
    // The entry is shown first, because for a registered file chosenType below reads the type
    // buttons that this sets. An unregistered file has its type taken from its name.
    lstNames_DblClick(row);
    const CorrespondenceEntry e = m_entries.value(row);
    openFile(e.category, e.fileName, e.fileId > 0 ? chosenType() : typeOfFileName(e.fileName));
}

// Shows the entry of a list row. An id above 0 means that the file is registered, and its stored
// row is read; otherwise the boxes are filled from the entry itself and the id is left empty.
void frmFileCorres::lstNames_DblClick(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    const CorrespondenceEntry e = m_entries.at(row);
    if (e.fileId > 0) {
        ShowCorrespondenceRow(e.fileId);
        return;
    }
    // A file of the general folder that was never registered: Modify gives it its row.
    const CorresFileType type = typeOfFileName(e.fileName);
    (type == CorresFileType::Excel ? optXL : type == CorresFileType::Word ? optDOC : optOthers)->setChecked(true);
    cmbFileCat->setCurrentText(context().noScreen() ? GeneralCategory : context().category);
    txtFileName->setText(e.fileName);
    txtId->clear();
    txtFileSubject->clear();
    setShownState();
    // The name search is not run on this path, so the chosen row is marked directly.
    const QSignalBlocker block(lstNames);
    lstNames->setCurrentRow(row);
}

// Category and name are passed along with the id, since an unregistered file has no id and is sent
// as 0.
bool frmFileCorres::cmdDelete_Click()
{
    if (!writeAllowed())
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), messageBoxTitle()))
        return false;
    if (!m_files->DeleteCorrespondence(txtId->text().toInt(), cmbFileCat->currentText(), txtFileName->text().trimmed())) {
        failed(m_files->error());
        return false;
    }
    msgInfo(QStringLiteral("Record Deleted Successfully"), messageBoxTitle());
    fillCategories();
    RefreshCorrespondenceList();
    showLastOrNew();
    return true;
}

// ---- keys and closing ------------------------------------------------------------------------

bool frmFileCorres::eventFilter(QObject* watched, QEvent* e)
{
    // The search waits for the key's release, because at the press the box does not yet hold the
    // new character.
    if (watched == txtFileName && e->type() == QEvent::KeyRelease) {
        incrementalSearch();
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (watched == txtFileName) {
            // Once a key is pressed in the name box, New and Delete are off until setShownState
            // enables them again.
            cmdNew->setEnabled(false);
            cmdDelete->setEnabled(false);
            if (enter) {
                // Enter takes over the file name of the entry the search has marked and moves on
                // to the subject. The key is swallowed even without a match, so it does not reach
                // the dialog.
                if (QListWidgetItem* item = lstNames->currentItem(); item && item->isSelected()) {
                    txtFileName->setText(entryName(item->text()));
                    txtFileSubject->setFocus();
                }
                return true;
            }
            const int k = ke->key();
            if (k == Qt::Key_Backspace || k == Qt::Key_Tab || k == Qt::Key_Backtab)
                return false;
            // Only letters, digits, the space and the underscore make a file name.
            const QString t = ke->text();
            // "a" and "7" pass, while "." and "é" are stopped; the extension is dealt with on
            // saving by withCorrespondenceExtension. Keys held with Ctrl and the cursor keys are
            // let through below, so copying, pasting and moving still work.
            const bool plain = t.size() == 1
                               && ((t[0] >= u'A' && t[0] <= u'Z') || (t[0] >= u'a' && t[0] <= u'z')
                                   || (t[0] >= u'0' && t[0] <= u'9') || t[0] == u' ' || t[0] == u'_');
            if (!plain && !(ke->modifiers() & Qt::ControlModifier) && k != Qt::Key_Left && k != Qt::Key_Right
                && k != Qt::Key_Home && k != Qt::Key_End && k != Qt::Key_Delete)
                return true;
        } else if (watched == txtFileSubject && enter) {
            if (cmbFileCat->isEnabled())
                cmbFileCat->setFocus();
            // Enter is consumed whether or not the focus could move on, so that it cannot act on
            // the dialog.
            return true;
        } else if (watched == cmbFileCat && enter) {
            if (cmdSave->isEnabled())
                cmdSave->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Gives the calling screen fresh counts of its files. It does nothing for a screen without a
// correspondence context, and it needs the connection, so it must run before Leave_Connection.
void frmFileCorres::RefreshCorrespondenceLabel()
{
    // The screen active now (the window is modal: the one it opened over).
    QWidget* screen = activeScreen();
    if (!screen)
        screen = m_screen;
    auto* c = screen ? dynamic_cast<handover::CorrespondenceContext*>(screen) : nullptr;
    const QString form = screen ? screen->objectName() : QString();
    if (!c || !hasCorrespondenceContext(form))
        return;
    // The values are read again rather than taken from load, so the counts fit the record the
    // screen shows at this moment.
    const ScreenCorrespondence s = screenValues(screen);
    const CorrespondenceContext ctx = SetCorrespondenceContext(m_prod.dbconnection, s);
    // The party narrows the count only for forms that count by it; the others pass 0. The second
    // count, with an empty key and party 0, covers the form as a whole.
    const int record = m_prod.Count_File_Corres(form, ctx.key, correspondenceCountsParty(form) ? s.partyId : 0);
    const int all = m_prod.Count_File_Corres(form, QString(), 0);
    c->setCorrespondenceCounts(record, all);
}

// Close, Escape and the window's own close button all arrive here through QDialog::reject, so the
// clean-up stands in one place.
void frmFileCorres::done(int r)
{
    // An existing m_files shows that load got its connection; without it there is nothing to count
    // with.
    if (m_files)
        RefreshCorrespondenceLabel();
    // Released before the connection is left, because it was created on that connection.
    m_files.reset();
    m_prod.Leave_Connection();
    QDialog::done(r);
}

} // namespace velto
