/*
 * Shows a delivered document's lines with their rejected and rework quantities and saves the
 * clerk's changes. The constructor builds the widgets and reads the user's rights for the area,
 * then showRejections() loads m_doc and fills the widgets from it. cmdModify_Click() puts the
 * grid's figures into a copy of m_doc.lines, checks them and passes them to saveRejections(). Grid
 * rows and m_doc.lines are paired by position, so neither may be reordered alone. The save
 * button's caption is state as well: setButtons() reads it to tell a first entry from a change, so
 * the caption has to be set first.
 */
#include "sales/screens/frmrejection.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/screenbase.h"
#include "core/ui/windowdrag.h"
#include "documents/screens/sourcelinesgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

namespace {

// The order here is also that of the headers, the widths and the values showRejections() gives to
// addRow(); a column added or moved must change in all of them.
enum Col { ColSlNo, ColCode, ColQty, ColRej, ColRew, ColRem };

// A zero becomes an empty cell, so that only lines with a rejection or rework show a figure.
QString shown(const Quantity& v) { return v.isZero() ? QString() : v.toPlainString(); }

} // namespace

frmRejection::frmRejection(clsProd& prod, const QString& area, qint64 docId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prod(prod), m_docId(docId)
{
    setObjectName(QStringLiteral("frmRejection"));
    setWindowTitle(QStringLiteral("Rejection and Rework Details"));
    // Case and outer blanks do not matter: " lab" is taken as LAB. For an area that is neither MFG
    // nor LAB m_known stays false, and then no rights are read, no screen use is registered and
    // nothing is loaded or saved.
    const QString a = area.trimmed().toUpper();
    QString rightsColumn, screenName;
    if (a == QLatin1String("MFG")) {
        m_known = true;
        rightsColumn = QStringLiteral("RejReworkMfg");
        screenName = QStringLiteral("frmRejection(Mfg)");
    } else if (a == QLatin1String("LAB")) {
        m_known = true;
        m_area = sales::RejectionArea::Lab;
        rightsColumn = QStringLiteral("RejReworkLab");
        screenName = QStringLiteral("frmRejection(Lab)");
    }

    auto* heading = new QLabel(QStringLiteral("Rejection and Rework Details"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblFromToWhom = new QLabel(this);
    lblFromToWhom->setObjectName(QStringLiteral("lblFromToWhom"));
    lblDCNo = new QLabel(this);
    lblDCNo->setObjectName(QStringLiteral("lblDCNo"));
    lblId = new QLabel(this);
    lblId->setObjectName(QStringLiteral("lblId"));
    lblId->hide();

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(6);
    msflex->setFixedRows(1);
    msflex->setHeaders({QStringLiteral("SlNo"), QStringLiteral("Part No."), QStringLiteral("Qty"), QStringLiteral("Rej.Qty"),
                        QStringLiteral("Rework Qty"), QStringLiteral("Remarks")});
    msflex->setHeaderBold(true);
    for (int c : {ColSlNo, ColCode, ColQty})
        msflex->setColDisplayOnly(c, true);
    for (int c : {ColRej, ColRew}) {
        msflex->setColMaxLength(c, 10);
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColEnterMove(c, FlexGrid::EnterMove::NextColumn);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    msflex->setColAlignment(ColQty, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);
    msflex->setColFigures({ColRej, ColRew}, FlexGrid::Figure::Quantity);
    msflex->setColMaxLength(ColRem, 49);
    msflex->setColEnterMove(ColRem, FlexGrid::EnterMove::NextRow);
    // The rows are the document's own lines. A row appended below them would have no entry in
    // m_doc.lines, and cmdModify_Click(), which walks that list, would not read it.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->setEditable(true);
    const int widths[] = {50, 140, 80, 80, 90, 260};
    for (int c = 0; c < 6; ++c)
        msflex->setColWidth(c, widths[c]);
    msflex->setMinimumSize(720, 220);

    txtRem = new QLineEdit(this);
    txtRem->setObjectName(QStringLiteral("txtRem"));
    chkInvAlter = new QCheckBox(QStringLiteral("Reduce Invoice Value as per above Rejections && Rework Qty."), this);
    chkInvAlter->setObjectName(QStringLiteral("chkInvAlter"));
    cmdModify = new QPushButton(QStringLiteral("&Save"), this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the remarks
    // field would then press one of them.
    cmdModify->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(heading, 0, 0, 1, 2, Qt::AlignHCenter);
    g->addWidget(lblFromToWhom, 1, 0, 1, 2);
    g->addWidget(lblDCNo, 2, 0, 1, 2);
    g->addWidget(msflex, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("* Remarks"), this), 4, 0);
    g->addWidget(txtRem, 4, 1);
    g->addWidget(chkInvAlter, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("*   Optional Fields"), this));
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);
    g->addLayout(buttons, 6, 0, 1, 2);
    setStyleSheet(QStringLiteral("frmRejection { border: 1px solid gray; }"));

    connect(cmdModify, &QPushButton::clicked, this, &frmRejection::cmdModify_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);

    // The use of the screen is registered first. A user who may do more than view can then be
    // brought down by the answer about the screen being open already, so m_rights must have its
    // final value before showRejections() sets the buttons by it.
    if (m_known) {
        m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId, rightsColumn);
        m_screenId = m_prod.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"), {screenName}).toInt();
        m_prod.Register_User_Log(m_screenId, m_rights);
        if (m_rights > rights::View)
            m_rights = m_prod.Fix_userVal_ReadOnly_if_screen_already_exist(m_screenId, m_rights);
        showRejections();
    } else {
        setButtons();
    }
}

// Undoes the constructor's registration, under the same condition, so that the screen does not
// stay marked as in use.
frmRejection::~frmRejection()
{
    if (m_known)
        m_prod.UnRegister_User_Log(m_screenId);
}

// The dialog borrows the calling screen's clsProd by reference, so a caller that is null or no
// ScreenBase opens nothing. exec() returns only when the dialog is closed, which keeps the local
// object alive for as long as it is shown.
void frmRejection::showModal(const QString& area, qint64 docId, QWidget* caller)
{
    auto* screen = qobject_cast<ScreenBase*>(caller);
    if (!screen)
        return;
    frmRejection dlg(screen->prod(), area, docId, caller);
    dlg.exec();
}

void frmRejection::showRejections()
{
    // The grid is emptied before the load, so a document that cannot be read leaves no lines on
    // the screen. The button may still be enabled then; cmdModify_Click() stops on m_doc.ok.
    msflex->clearData();
    lblId->setText(QString::number(m_docId));
    m_doc = sales::loadRejections(m_prod.dbconnection, m_area, m_docId);
    cmdModify->setText(m_doc.hasRejections() ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    setButtons();
    if (!m_doc.ok)
        return;
    for (const sales::RejectionLine& l : m_doc.lines)
        msflex->addRow({QString::number(l.slNo), l.itemCode, l.qty.toPlainString(), shown(l.rej), shown(l.rew), l.remark});
    lblFromToWhom->setText(QStringLiteral("From Customer    : ") + m_doc.custName);
    lblDCNo->setText(QStringLiteral("Towards DC No. : ") + m_doc.dcNo);
    txtRem->setText(m_doc.remarks);
    chkInvAlter->setChecked(m_doc.invAsPerRej);
    const sales::InvoiceBox box = m_doc.box();
    // The box has three states: hidden, shown but greyed, and open to change. Its tick is set in
    // each of them, because the save passes isChecked() on whatever the state.
    chkInvAlter->setVisible(box != sales::InvoiceBox::Hidden);
    chkInvAlter->setEnabled(box == sales::InvoiceBox::Enabled);
}

void frmRejection::showLinesAgain()
{
    const sourcegrid::Columns cols{-1, ColSlNo, ColQty, {ColRej, ColRew, ColRem}};
    const sourcegrid::ItemOf itemOf = [this](int row) { return m_doc.lines.value(row - msflex->firstDataRow()).itemId; };
    // The typed figures are taken while the grid and m_doc still hold the old lines, since
    // showRejections() replaces both. itemOf looks into m_doc at the moment it is called, so the
    // same function gives the old items here and the reloaded ones in keepTyped().
    const sourcegrid::TypedLines before = sourcegrid::typedLines(*msflex, cols, itemOf);
    const QString remarks = txtRem->text();
    const bool reduceInvoice = chkInvAlter->isChecked();
    showRejections();
    // The document's remarks and the invoice box are the clerk's, where the box may still change.
    txtRem->setText(remarks);
    if (chkInvAlter->isEnabled())
        chkInvAlter->setChecked(reduceInvoice);
    // A row number from keepTyped() opens that row's rejected quantity for the clerk; a negative
    // answer opens nothing.
    const int changed = sourcegrid::keepTyped(*msflex, cols, itemOf, before);
    if (changed >= 0)
        msflex->openCell(changed, ColRej);
}

// ViewNew allows a first entry but no change of one, and the caption tells the two apart. Such a
// user may save while it reads "&Save"; after that save it becomes "&Modify" and the next call
// greys the button. A rights value not listed leaves the button as it was.
void frmRejection::setButtons()
{
    switch (m_rights) {
    case rights::None:
    case rights::View: cmdModify->setEnabled(false); break;
    case rights::ViewNew: cmdModify->setEnabled(cmdModify->text() == QLatin1String("&Save")); break;
    case rights::ViewNewModify:
    case rights::All: cmdModify->setEnabled(true); break;
    default: break;
    }
}

void frmRejection::cmdModify_Click()
{
    // The slot is public and can be called without a click, so it tests the button's state itself.
    if (!m_known || !m_doc.ok || !cmdModify->isEnabled())
        return;
    if (m_prod.Chk_More_Users_In_Screen(m_screenId))
        return;
    msflex->hideEditor();
    // The figures go into a copy. m_doc.lines keeps the quantities last loaded or saved, which the
    // invoice test below needs for its comparison.
    QList<sales::RejectionLine> lines = m_doc.lines;
    for (int i = 0; i < lines.size(); ++i) {
        const int row = msflex->firstDataRow() + i;
        lines[i].rej = parseNumber(msflex->TextMatrix(row, ColRej));
        lines[i].rew = parseNumber(msflex->TextMatrix(row, ColRew));
        lines[i].remark = msflex->TextMatrix(row, ColRem);
    }
    if (const int bad = sales::firstLineOverQty(lines)) {
        const int row = msflex->firstDataRow() + bad - 1;
        msgStop(sales::overQtyText(bad, msflex->TextMatrix(row, ColQty)), messageBoxTitle());
        msflex->openCell(row, ColRej);
        return;
    }
    // An invoice billed the document net of these figures: it is changed first.
    if (m_doc.frozenByInvoice() && sales::rejectionQtyChanged(m_doc.lines, lines)) {
        msgStop(sales::invoicedRejectionsText(m_doc.invNo), messageBoxTitle());
        return;
    }
    // The caption without its mnemonic sign makes the question: "&Save" asks "Are you sure to
    // Save?".
    if (!msgYesNo(QStringLiteral("Are you sure to ") + cmdModify->text().remove(QLatin1Char('&')) + QStringLiteral("?"), messageBoxTitle()))
        return;
    const sales::RejectionSaveResult r =
        sales::saveRejections(m_prod.dbconnection, m_area, m_docId, m_doc.custId, lines, txtRem->text(),
                              chkInvAlter->isChecked());
    // A failed save is sorted in this order: a refusal with its own text, then a line over its
    // quantity, then an error, which alone is logged. The lines are loaded again only when the
    // source document has changed; otherwise the clerk's entries stay as they are.
    if (!r.ok) {
        if (!r.refusal.isEmpty()) {
            msgStop(r.refusal, messageBoxTitle());
            if (r.sourceChanged)
                showLinesAgain();
            return;
        }
        if (r.badRow > 0) {
            const int row = msflex->firstDataRow() + r.badRow - 1;
            msgStop(sales::overQtyText(r.badRow, msflex->TextMatrix(row, ColQty)), messageBoxTitle());
            msflex->openCell(row, ColRej);
            return;
        }
        m_prod.er_hnd(r.error, QDateTime::currentDateTime());
        msgStop(QStringLiteral("The rejections could not be saved: ") + r.error, messageBoxTitle());
        return;
    }
    // The saved lines become the base of the next comparison, so a second save in the same dialog
    // is measured against what is now stored. The caption changes before setButtons(), which reads
    // it.
    m_doc.lines = lines;
    cmdModify->setText(QStringLiteral("&Modify"));
    setButtons();
    msgInfo(QStringLiteral("Records Modified"), messageBoxTitle());
}

void frmRejection::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        show_help(QStringLiteral("VivodovirRejReworksales.htm"));
    QDialog::keyReleaseEvent(e);
}

} // namespace velto
