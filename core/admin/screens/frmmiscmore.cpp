/*
 * Builds a modal dialog that edits company-wide switches, two rates, an opening balance and a
 * default store for each row of a grid. The constructor only creates the controls; load() must
 * follow, because it opens the connection through which the store list, the settings and the grid
 * rows are read. One combo box is moved over the store cell of the current row, and a choice goes
 * straight into that row's cells. Nothing is written to the database until save() gathers the
 * controls into one MoreSettings value, has it checked, asks, and hands it to
 * CompanySettingsWriter.
 */
#include "core/admin/screens/frmmiscmore.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/windowdrag.h"
#include "core/platform/messages.h"
#include "core/admin/misc.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {

// Returns the widget with its own type kept, so that creating, naming and assigning fit in one
// expression. The object name is also what errorTail() passes on for the control that has the
// focus.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* check(const char* name, const QString& caption)
{
    return named(new QCheckBox(caption), name);
}

// The widgets appear in list order and become children of the group box, which then owns them. The
// closing stretch keeps them at the top when the box is taller than its contents.
QGroupBox* frame(const QString& caption, const QList<QWidget*>& ws)
{
    auto* gb = new QGroupBox(caption);
    auto* v = new QVBoxLayout(gb);
    for (QWidget* w : ws)
        v->addWidget(w);
    v->addStretch();
    return gb;
}

// Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both have to be
// tested.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

frmMiscMore::frmMiscMore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(FormName));
    setWindowTitle(QStringLiteral("Master - My Company Details - More..."));
    setModal(true);
    buildUi();
    dragByBackground(this);
}

// m_prod is null until load() has run, so a dialog that was built but not loaded has no connection
// to leave.
frmMiscMore::~frmMiscMore()
{
    if (m_prod)
        m_prod->Leave_Connection();
}

void frmMiscMore::buildUi()
{
    const QString oneDcTip = QStringLiteral("Tick this option to strict the user for ONE DC to be converted as ONE INVOICE");
    ChkSales1to1 = check("ChkSales1to1", QStringLiteral("Manufacturing (Sales)"));
    chkLabour1to1 = check("chkLabour1to1", QStringLiteral("Labour (Sales)"));
    chkSubCon1to1 = check("chkSubCon1to1", QStringLiteral("SubContract Job"));
    // The filter lets Enter walk through these three boxes. The check boxes created below get no
    // filter and keep Qt's own key handling.
    for (QCheckBox* c : {ChkSales1to1, chkLabour1to1, chkSubCon1to1}) {
        c->setToolTip(oneDcTip);
        c->installEventFilter(this);
    }
    chkMfgPF = check("chkMfgPF", QStringLiteral("Manufacturing Invoice"));
    chkLbrPF = check("chkLbrPF", QStringLiteral("Labour Invoice"));
    chkMfgDC = check("chkMfgDC", QStringLiteral("Manufacturing DC"));
    chkLbrDc = check("chkLbrDc", QStringLiteral("Labour DC"));
    chkCombined = check("chkCombined", QStringLiteral("Combined"));
    chkOriginl = check("chkOriginl", QStringLiteral("Original"));
    chkDuplicate = check("chkDuplicate", QStringLiteral("Duplicate"));
    chkTriplicate = check("chkTriplicate", QStringLiteral("Triplicate"));
    chkExtracopy = check("chkExtracopy", QStringLiteral("Extra-copy"));

    txtPF = named(new QLineEdit, "txtPF");
    txtESI = named(new QLineEdit, "txtESI");
    txtOpenBal = named(new QLineEdit, "txtOpenBal");
    // Moving the focus on Enter is switched off in the key filter because eventFilter() decides
    // the order itself. The balance options are a copy of the rate options, so they inherit that
    // and add only the minus sign.
    KeyFilterOptions rate;
    rate.enterMovesFocus = false;
    KeyFilterOptions balance = rate;
    balance.allowMinus = true;
    for (QLineEdit* e : {txtPF, txtESI, txtOpenBal}) {
        e->setMaxLength(10);
        e->setMaximumWidth(110);
        DecimalKeyFilter::install(e, e == txtOpenBal ? balance : rate);
        // Installed after the key filter, so it sees Enter first.
        e->installEventFilter(this);
    }
    dtpOpenBal = named(new QDateEdit, "dtpOpenBal");
    dtpOpenBal->setCalendarPopup(true);
    dtpOpenBal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpOpenBal->installEventFilter(this);

    OptEditType0 = named(new QRadioButton(QStringLiteral("Method 1")), "OptEditType0");
    OptEditType1 = named(new QRadioButton(QStringLiteral("Method 2")), "OptEditType1");
    OptEditType0->setChecked(true);

    msflex = named(new FlexGrid, "msflex");
    msflex->setFixedRows(1);
    msflex->setCols(5);
    // The text names four of the five columns, so the heading of ColFrmName is set on its own.
    msflex->setFormatString(QStringLiteral("SlNo. | Screen Name                            | Store Name            |Store Id"));
    msflex->setTextMatrix(0, ColFrmName, QStringLiteral("Form"));
    // Width 0 takes these columns out of sight while their text stays readable: settings() still
    // takes the store id and the form name from the cells.
    msflex->setColWidth(ColSlNo, 0);
    msflex->setColWidth(ColStoreId, 0);
    msflex->setColWidth(ColFrmName, 0);
    msflex->setHeaderBold(true);
    msflex->setEditable(false);
    // Wide and tall enough for every screen and store name without scrolling.
    msflex->setMinimumSize(msflex->ColWidth(ColScreen) + msflex->ColWidth(ColStore) + 28, 340);
    // The inner table receives the grid's key presses, so the filter sits there, and eventFilter()
    // compares with table(), not with msflex.
    msflex->table()->installEventFilter(this);
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) {
        if (row >= msflex->firstDataRow())
            placeChooser(row);
    });
    connect(msflex->table()->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmMiscMore::onGridScroll);

    // A child of the viewport, so that it can be laid exactly over a cell and is clipped to the
    // visible part of the grid.
    cmbEdit = named(new QComboBox(msflex->table()->viewport()), "cmbEdit");
    cmbEdit->setEditable(false);
    cmbEdit->hide();
    cmbEdit->installEventFilter(this);
    // Qt sends activated only for a choice by the user, not for setCurrentIndex(). placeChooser()
    // can therefore preselect a store without writing into the row.
    connect(cmbEdit, &QComboBox::activated, this, &frmMiscMore::chooseStore);

    cmdModify = named(new QPushButton(QStringLiteral("&Modify")), "cmdModify");
    cmdExit = named(new QPushButton(QStringLiteral("&Close")), "cmdExit");
    // Buttons in a QDialog are auto-default, so an Enter pressed in a field could click one of
    // them and save or close the dialog.
    cmdModify->setAutoDefault(false);
    cmdExit->setAutoDefault(false);
    connect(cmdModify, &QPushButton::clicked, this, &frmMiscMore::save);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // ---- frames ----------------------------------------------------------------
    auto* oneDc = frame(QStringLiteral("Strictly Allow -  ONE DC to be converted as ONE INVOICE"),
                        {ChkSales1to1, chkLabour1to1, chkSubCon1to1});
    auto* preFormat = frame(QStringLiteral("Pre Format"), {chkMfgPF, chkLbrPF, chkMfgDC, chkLbrDc});
    auto* copies = frame(QStringLiteral("Invoice Print Header (Excise Only)"),
                         {chkCombined, chkOriginl, chkDuplicate, chkTriplicate, chkExtracopy});
    auto* salary = new QGroupBox(QStringLiteral("Salary Related"));
    {
        auto* g = new QGridLayout(salary);
        g->addWidget(new QLabel(QStringLiteral("P.F")), 0, 0);
        g->addWidget(txtPF, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("ESI")), 1, 0);
        g->addWidget(txtESI, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("%")), 1, 2);
    }
    auto* petty = new QGroupBox(QStringLiteral("Petty Cash"));
    {
        auto* g = new QGridLayout(petty);
        g->addWidget(new QLabel(QStringLiteral("Opening Balance ")), 0, 0);
        g->addWidget(txtOpenBal, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("in Rs.     ")), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Dated")), 1, 0);
        g->addWidget(dtpOpenBal, 1, 1);
    }
    // Radio buttons with the same parent exclude each other. Sharing this box is why
    // readSettings() checks just one of them and settings() asks only OptEditType1.
    auto* editing = frame(QStringLiteral("Editing the Items  (In all the Screens)"), {OptEditType0, OptEditType1});
    auto* stores = frame(QStringLiteral("Set Default STORE to each Screen"), {msflex});

    auto* left = new QVBoxLayout;
    left->addWidget(oneDc);
    left->addWidget(preFormat);
    left->addWidget(copies);
    auto* middle = new QVBoxLayout;
    middle->addWidget(salary);
    middle->addWidget(petty);
    middle->addWidget(editing);
    middle->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    top->addWidget(stores);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);
    resize(sizeHint());
}

bool frmMiscMore::load()
{
    // The box takes no date after today; a later stored date is brought back to today when
    // readSettings() sets it.
    dtpOpenBal->setMaximumDate(Clock::today());
    m_prod = std::make_unique<clsProd>();
    // When the open fails, nothing is read, but m_prod stays set, so the destructor still calls
    // Leave_Connection().
    if (!m_prod->Get_Connection())
        return false;
    load_combo(*m_prod, cmbEdit, QStringLiteral("SELECT * FROM Stores ORDER BY StoreName"));
    readSettings();
    fillGrid();
    return true;
}

// The button caption set here is more than a label: save() builds its question and its success
// message from it. It is "&Save" while there is no row or the stored opening balance is zero, and
// "&Modify" once a balance other than zero is stored.
void frmMiscMore::readSettings()
{
    const CompanySettings s = CompanySettings::read(m_prod->dbconnection);
    // Without a row the controls keep the state buildUi() gave them, with Method 1 chosen, and
    // only the caption and the date are set.
    if (!s.exists) {
        cmdModify->setText(QStringLiteral("&Save"));
        dtpOpenBal->setDate(Clock::today());
        return;
    }
    ChkSales1to1->setChecked(s.sales1to1);
    chkLabour1to1->setChecked(s.labour1to1);
    chkSubCon1to1->setChecked(s.subCon1to1);
    chkMfgPF->setChecked(s.mfgPreFormat);
    chkLbrPF->setChecked(s.lbrPreFormat);
    chkMfgDC->setChecked(s.mfgPreFormatDC);
    chkLbrDc->setChecked(s.lbrPreFormatDC);
    (s.editType == 1 ? OptEditType1 : OptEditType0)->setChecked(true);
    const InvoiceCopies copies = parseInvoicePrintHeader(s.invoicePrintHeader);
    // The order of this list is the order of the flags in InvoiceCopies. settings() fills m.copies
    // in the same order, so the two lists must be changed together.
    const QList<QCheckBox*> boxes{chkCombined, chkOriginl, chkDuplicate, chkTriplicate, chkExtracopy};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(copies[i]);
    // A number column without value leaves its box empty (it counts as 0).
    m_prod->open_temp_rec(QStringLiteral("SELECT PF, ESI, OpenBal FROM Misc ORDER BY rowid LIMIT 1"));
    // Reads from the record set opened just above, so it can be used only until close_temp_rec().
    auto number = [this](const char* column) {
        return storedNumberText(m_prod->tmp_Rec.value(QString::fromLatin1(column)));
    };
    setBoxText(txtOpenBal, number("OpenBal"));
    setBoxText(txtPF, number("PF"));
    setBoxText(txtESI, number("ESI"));
    m_prod->close_temp_rec();
    // A balance of zero counts as not entered yet and leaves the box open for typing; a balance of
    // 2500, for example, makes it read-only.
    if (s.openBal.isZero()) {
        cmdModify->setText(QStringLiteral("&Save"));
        dtpOpenBal->setDate(Clock::today());
    } else {
        cmdModify->setText(QStringLiteral("&Modify"));
        txtOpenBal->setReadOnly(true);
        dtpOpenBal->setDate(s.dateOpenBal.isValid() ? s.dateOpenBal : Clock::today());
    }
}

void frmMiscMore::fillGrid()
{
    msflex->clearData();
    m_prod->open_temp_rec(QStringLiteral("SELECT SlNo, ScreenName, frmname, StoreId FROM StoreMAP ORDER BY SlNo"));
    // A reference to the record set that belongs to m_prod. Retrieve_Id() runs on the same m_prod
    // inside the loop, so the loop relies on that call leaving tmp_Rec and its position alone.
    Recordset& rs = m_prod->tmp_Rec;
    if (rs.isOpen()) {
        for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
            const int storeId = rs.value(3).toInt();
            // "0" when no store has that id.
            const QString storeName =
                m_prod->Retrieve_Id(QStringLiteral("SELECT StoreName FROM Stores WHERE StoreId = ?"), {storeId})
                    .toString();
            // The cells follow the Col enum, not the query: frmname is the third field read but
            // goes into the fifth cell, ColFrmName.
            msflex->addRow({rs.value(0).toString(), rs.value(1).toString(), storeName, QString::number(storeId),
                            rs.value(2).toString()});
        }
    }
    m_prod->close_temp_rec();
    // The rows have just been replaced, so a chooser placed earlier would lie over a cell it no
    // longer belongs to.
    cmbEdit->hide();
}

// Asks for the combo box's own hidden flag. isVisible() would also be false whenever the dialog
// itself is not on the screen.
bool frmMiscMore::chooserShown() const { return !cmbEdit->isHidden(); }

// Makes the row current, brings it into view and lays the combo box over its store cell.
// chooseStore() later writes into the row made current here. A row outside the data rows is
// ignored, so callers may pass a neighbour without harm.
void frmMiscMore::placeChooser(int row)
{
    if (row < msflex->firstDataRow() || row > msflex->lastRow())
        return;
    msflex->setRow(row);
    msflex->setCol(ColStore);
    // The move may scroll the grid: that scroll keeps the chooser.
    m_scrollFlag = true;
    QTableWidget* t = msflex->table();
    // The table does not count the heading row: with a firstDataRow() of 1, grid row 3 is table
    // row 2.
    t->setCurrentCell(row - msflex->firstDataRow(), ColStore);
    t->scrollTo(t->model()->index(row - msflex->firstDataRow(), ColStore));
    // Cleared here too, because a row already in view causes no scroll. A flag left standing would
    // make onGridScroll() ignore the user's next scroll.
    m_scrollFlag = false;
    // Taken after the scroll, since scrolling changes where the cell lies.
    cmbEdit->setGeometry(msflex->cellRect(row, ColStore).adjusted(0, 0, 0, 4));
    // The match ignores case. A name that is not in the list gives -1, which leaves the chooser
    // with nothing selected.
    cmbEdit->setCurrentIndex(cmbEdit->findText(msflex->TextMatrix(row, ColStore), Qt::MatchFixedString));
    cmbEdit->show();
    cmbEdit->raise();
    cmbEdit->setFocus();
}

void frmMiscMore::chooseStore(int index)
{
    const int row = msflex->Row();
    if (index < 0 || row < msflex->firstDataRow() || row > msflex->lastRow())
        return;
    // Name and id are changed together because settings() passes both on; changing one alone would
    // pair a store's name with the id of another.
    msflex->setTextMatrix(row, ColStore, cmbEdit->itemText(index));
    msflex->setTextMatrix(row, ColStoreId, QString::number(itemData(cmbEdit, index)));
}

// A scroll started by placeChooser() finds the flag set and uses it up. Any other, such as one by
// the mouse wheel, hides the chooser; no choice is lost, as chooseStore() has already put it into
// the grid.
void frmMiscMore::onGridScroll()
{
    if (m_scrollFlag)
        m_scrollFlag = false;
    else
        cmbEdit->hide();
}

// Takes the three numbers as parseNumber() reads them and reports no bad text, so save() checks
// the boxes before it calls this.
MoreSettings frmMiscMore::settings() const
{
    MoreSettings m;
    m.sales1to1 = ChkSales1to1->isChecked();
    m.labour1to1 = chkLabour1to1->isChecked();
    m.subCon1to1 = chkSubCon1to1->isChecked();
    m.mfgPreFormat = chkMfgPF->isChecked();
    m.lbrPreFormat = chkLbrPF->isChecked();
    m.mfgPreFormatDC = chkMfgDC->isChecked();
    m.lbrPreFormatDC = chkLbrDc->isChecked();
    m.pf = parseNumber(txtPF->text());
    m.esi = parseNumber(txtESI->text());
    m.openBal = parseNumber(txtOpenBal->text());
    m.dateOpenBal = dtpOpenBal->date();
    m.copies = {chkCombined->isChecked(), chkOriginl->isChecked(), chkDuplicate->isChecked(),
                chkTriplicate->isChecked(), chkExtracopy->isChecked()};
    m.editType = OptEditType1->isChecked() ? 1 : 0;
    // The list keeps the grid's order, so an index in it plus firstDataRow() is the grid row: with
    // a firstDataRow() of 1, index 2 is grid row 3. save() relies on this to show the row that was
    // refused.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        m.stores.append({msflex->TextMatrix(r, ColFrmName), msflex->TextMatrix(r, ColScreen),
                         msflex->TextMatrix(r, ColStore), int(msflex->decimalAt(r, ColStoreId).wholePart())});
    return m;
}

void frmMiscMore::errorTail(const QString& description)
{
    // Null when no widget of the program has the focus; an empty control name is passed then.
    const QWidget* focus = QApplication::focusWidget();
    m_prod->errorTail(description, -1, objectName(), focus ? focus->objectName() : QString());
}

// Number texts and the rules of checkMore() are tested before the question; the writer can still
// refuse afterwards. Whatever the outcome, the dialog stays open with the entries in place, so the
// user can correct them and try again.
void frmMiscMore::save()
{
    if (!m_prod)
        return;
    // Every number box reads as a whole (a pasted "1e400" is not 1).
    const struct {
        QLineEdit* box;
        const char* label;
        int places;
    } numbers[] = {{txtPF, "P.F", Decimal::Places}, {txtESI, "ESI", Decimal::Places}, {txtOpenBal, "Opening Balance", 2}};
    for (const auto& n : numbers)
        if (!typedNumberOk(n.box, n.box->text(), QLatin1String(n.label), session().msgtxt, false, n.places))
            return;
    const MoreSettings m = settings();
    const MoreRefusal refusal = CompanySettingsWriter::checkMore(m);
    // storeRow is tested because a refusal need not concern a store; the chooser is placed only
    // when it names a row.
    if (refusal.refused()) {
        msgStop(refusal.message, session().msgtxt);
        if (refusal.storeRow >= 0)
            placeChooser(msflex->firstDataRow() + refusal.storeRow);
        return;
    }
    // mid(1) drops the ampersand, so "&Modify" gives "Are You Sure To Modify?". The copy is also
    // used after saving, to pick the matching message.
    const QString caption = cmdModify->text();
    if (!msgYesNo(QStringLiteral("Are You Sure To ") + caption.mid(1) + QLatin1Char('?'), session().msgtxt))
        return;
    CompanySettingsWriter writer(*m_prod);
    const bool saved = writer.saveMore(m);
    // False from saveMore() has two meanings. A refusal is something the user can put right and is
    // only shown; any other failure also goes through errorTail().
    if (!saved && writer.lastRefused()) {
        // A store deleted on another workstation: the chooser lists the stores as they
        // are now, over the row that named it.
        msgStop(writer.lastError(), session().msgtxt);
        // Reloaded before the chooser is placed, because placeChooser() looks the row's store name
        // up in this list.
        load_combo(*m_prod, cmbEdit, QStringLiteral("SELECT * FROM Stores ORDER BY StoreName"));
        if (writer.refusedStoreRow() >= 0)
            placeChooser(msflex->firstDataRow() + writer.refusedStoreRow());
        return;
    }
    if (!saved) {
        errorTail(writer.lastError());
        msgStop(QStringLiteral("The settings were not saved: ") + writer.lastError(), session().msgtxt);
        return;
    }
    msgInfo(caption == QLatin1String("&Save") ? QStringLiteral("Records Saved...") : QStringLiteral("Records Modified..."),
            session().msgtxt);
    // The dialog is not reread after saving, so the caption and the lock on the opening balance
    // are switched here.
    cmdModify->setText(QStringLiteral("&Modify"));
    txtOpenBal->setReadOnly(true);
}

// Handles the key presses of the controls that buildUi() gave this filter. True consumes the key;
// false lets the control handle it as usual.
bool frmMiscMore::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const int row = msflex->Row();
    const bool dataRow = row >= msflex->firstDataRow() && row <= msflex->lastRow();
    // Goes on only from a row that has a store name, so neither Enter nor Down can pass an empty
    // one. Going up has no such condition.
    auto down = [&] {
        if (dataRow && row < msflex->lastRow() && !msflex->TextMatrix(row, ColStore).trimmed().isEmpty())
            placeChooser(row + 1);
    };
    auto up = [&] {
        if (dataRow && row > msflex->firstDataRow())
            placeChooser(row - 1);
    };
    // The arrow keys stay with the combo box, where they step through the stores; Enter and
    // Backspace move between the rows instead.
    if (watched == cmbEdit) {
        if (isEnter(k)) {
            down();
            return true;
        }
        if (k->key() == Qt::Key_Backspace) {
            up();
            return true;
        }
        return false;
    }
    // Down and Up are consumed even when no move follows. Otherwise the table would move its own
    // current cell away from the row the chooser belongs to.
    if (watched == msflex->table()) {
        if (k->key() == Qt::Key_Down) {
            down();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            up();
            return true;
        }
        return false;
    }
    if (!isEnter(k))
        return false;
    // Enter leads from the three check boxes to the opening balance, its date, P.F, ESI and then
    // Modify. When the balance is read-only, the step after the check boxes goes straight to P.F,
    // past the date as well.
    QWidget* next = nullptr;
    if (watched == txtPF)
        next = txtESI;
    else if (watched == txtESI)
        next = cmdModify->isEnabled() ? cmdModify : nullptr;
    else if (watched == txtOpenBal)
        next = dtpOpenBal;
    else if (watched == dtpOpenBal)
        next = txtPF;
    else if (watched == ChkSales1to1)
        next = chkLabour1to1;
    else if (watched == chkLabour1to1)
        next = chkSubCon1to1;
    else if (watched == chkSubCon1to1)
        next = txtOpenBal->isReadOnly() ? txtPF : txtOpenBal;
    else
        return false;
    // Null when Enter is pressed in the ESI box while Modify is disabled: the focus stays, and the
    // key is still consumed.
    if (next)
        next->setFocus();
    return true;
}

} // namespace velto
