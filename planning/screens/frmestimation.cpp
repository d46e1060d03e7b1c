/*
 * Works out, stores, browses and prints the cost estimate of an item from its bar material,
 * process hours and percentages. onLoad fills the customer, drawing and process lists, then shows
 * the last stored estimate or, with none stored, a new one if the rights allow it. Typing in a
 * figure box or an Hrs. cell leads to CalcEstimate, which writes its results into read-only boxes,
 * and fromBoxes collects the boxes for the save. An enabled cmdSave marks a new estimate, and
 * m_shownId holds the id of a stored one or 0. While m_showing is set, CalcEstimate does nothing.
 */
#include "planning/screens/frmestimation.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/print/printfill.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/listsearch.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace planning;

namespace {

// Grid columns in the order of SetFlex's format string and of the values fillProcesses gives to
// addRow; a change of order has to be made in all three places. GProc is hidden and holds the
// process id that ties a grid row to a stored process line.
enum { GProc = 0, GName = 1, GRate = 2, GHrs = 3, GAmt = 4 };

// The caption is read from the session at each call, so a message shows the title as it stands
// then.
QString estTitle() { return session().msgtxt; }

// The column's text trimmed of every white space a text may carry (the set a QString
// trims), as the boxes show codes and names.
QString spaceTrimmed(const QString& column)
{
    // SQL's TRIM with one argument takes off spaces only, while QString::trimmed also takes tabs,
    // line ends and the Unicode spaces. With this list of character codes a code stored as "AB-12"
    // and a tab is listed as "AB-12", which findText can match against the trimmed text of the
    // box. The argument goes into the SQL text as it is, so pass column names and no typed text.
    return QStringLiteral("TRIM(%1, char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, "
                          "8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288))")
        .arg(column);
}

// Empty or unreadable text counts as 0, so a half-typed figure does not stop the calculation. The
// reading hides the difference between "0" and bad text, which is why ValidateEstimate checks the
// texts themselves with typedNumberOk before fromBoxes reads them through here.
Decimal valueOf(const QString& text)
{
    const Decimal d = parseNumber(text);
    return d.isValid() ? d : Decimal();
}
Decimal valueOf(const QLineEdit* box) { return valueOf(box->text()); }

// The one way numbers become text for the boxes and the grid, so that valueOf reads the same
// figure back.
QString plain(const Decimal& d) { return d.toPlainString(); }

} // namespace

// One line of the field keys: where Enter and Up go, what the box takes and what an
// empty box becomes when the focus leaves it.
struct frmEstimation::FieldKey {
    // Digits and Numeric get a key filter in the constructor, with different options; Any takes no
    // filter.
    enum class Accept { Any, Digits, Numeric };
    // The object name of the box; fieldKey compares it with the name of the widget an event came
    // from.
    const char* box;
    // nullptr means that Enter is swallowed and the focus stays; the name "grid" leads to the
    // first Hrs. cell instead of to a box.
    const char* enter;
    // nullptr means that Up is not handled here and goes on to the box itself.
    const char* up;
    Accept accept;
    const char* whenEmpty;  // nullptr: left empty
};

// The order of typing lives in this one table: fieldKeyPress follows its links, leftBox uses its
// last column and the constructor takes from it the key filters and the list of watched boxes. The
// names are plain text, so a renamed box must be renamed here too.
const QList<frmEstimation::FieldKey>& frmEstimation::fieldKeys()
{
    using Accept = FieldKey::Accept;
    // The links pass over the calculated costs: Enter in txtRmrate goes to txtMtlrnd and not to
    // txtRmcost. The two weight boxes are stops on the way although they are read-only, and they
    // have no default, since CalcEstimate fills them. Some links are one-way: Enter in txtDate
    // goes to txtTypeofWork, while Up from txtCust also leads to txtDate.
    static const QList<FieldKey> keys{
        {"txtSno", "cmbDwgno", nullptr, Accept::Any, "-"},
        {"cmbDwgno", "txtPartname", "txtSno", Accept::Any, "Nil"},
        {"txtPartname", "txtQty", "cmbDwgno", Accept::Any, "Nil"},
        {"txtQty", "txtRef", "txtPartname", Accept::Digits, "1"},
        {"txtRef", "txtDate", "txtQty", Accept::Any, "Nil"},
        {"txtDate", "txtTypeofWork", "txtRef", Accept::Any, nullptr},
        {"txtCust", nullptr, "txtDate", Accept::Any, nullptr},
        {"txtTypeofWork", "txtMtlsqr", "txtDate", Accept::Any, "Nil"},
        {"txtMtlsqr", "txtFnsize", nullptr, Accept::Any, "Nil"},
        {"txtFnsize", "txtRmth", "txtMtlsqr", Accept::Any, "Nil"},
        {"txtRmth", "txtRmwd", "txtFnsize", Accept::Numeric, "0"},
        {"txtRmwd", "txtRmlen", "txtRmth", Accept::Numeric, "0"},
        {"txtRmlen", "txtDen", "txtRmwd", Accept::Numeric, "0"},
        {"txtDen", "txtRmkg", "txtRmlen", Accept::Numeric, "0"},
        {"txtRmkg", "txtRmrate", "txtDen", Accept::Numeric, nullptr},
        {"txtRmrate", "txtMtlrnd", "txtRmkg", Accept::Numeric, "0"},
        {"txtMtlrnd", "txtFn_size", "txtRmrate", Accept::Any, "Nil"},
        {"txtFn_size", "txtRmdia", "txtMtlrnd", Accept::Any, "Nil"},
        {"txtRmdia", "txtRm_len", "txtFn_size", Accept::Numeric, "0"},
        {"txtRm_len", "txtDensity", "txtRmdia", Accept::Numeric, "0"},
        {"txtDensity", "txtRm_kg", "txtRm_len", Accept::Numeric, "0"},
        {"txtRm_kg", "txtRm_rate", "txtDensity", Accept::Numeric, nullptr},
        {"txtRm_rate", "grid", "txtRm_kg", Accept::Numeric, "0"},
        {"txtRiskp", "txtMtlsqr", nullptr, Accept::Any, nullptr},
    };
    return keys;
}

// Closing the window moves the focus out of the drawing-number box, whose text
// signal would then reach this screen's handlers while it is being torn down.
frmEstimation::~frmEstimation()
{
    cmbDwgno->disconnect(this);
    cmbCust->disconnect(this);
}

// Builds the widgets and connects them but reads no data; that is left to onLoad. The order
// matters in places: object names are given before the loop over fieldKeys looks boxes up by them,
// and the base's buttons are added before their pointers are copied.
frmEstimation::frmEstimation(QWidget* parent) : PlanBrowseScreen(QStringLiteral("frmEstimation"), QStringLiteral("mnuEsti"), parent)
{
    setWindowTitle(QStringLiteral("Estimation"));
    setHelpPage(QStringLiteral("DodavEdovEsti.htm"));
    // The object name is more than a label: boxNamed finds the box by it, and so do the Enter and
    // Up links of fieldKeys.
    auto box = [this](const char* name, int width = 62) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(width);
        return b;
    };
    auto label = [this](const QString& text) { return new QLabel(text, this); };

    txtId = box("txtId", 60);
    txtSno = box("txtSno", 80);
    cmbDwgno = new QComboBox(this);
    cmbDwgno->setObjectName(QStringLiteral("cmbDwgno"));
    cmbDwgno->setEditable(true);
    // A typed drawing number must stay out of the list: an entry added by Enter would have no item
    // id behind it.
    cmbDwgno->setInsertPolicy(QComboBox::NoInsert);
    cmbDwgno->setMinimumWidth(120);
    txtPartname = box("txtPartname", 120);
    txtQty = box("txtQty", 60);
    txtRef = box("txtRef", 110);
    txtDate = box("txtDate", 90);
    cmbCust = new QComboBox(this);
    cmbCust->setObjectName(QStringLiteral("cmbCust"));
    cmbCust->setMinimumWidth(160);
    // The drawing and customer boxes list the whole item and customer masters: their
    // width comes from the layout rather than from measuring every entry on opening.
    for (QComboBox* b : {cmbDwgno, cmbCust})
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtCust = box("txtCust", 140);
    txtTypeofWork = box("txtTypeofWork", 110);

    auto* head = new QGridLayout;
    head->addWidget(label(QStringLiteral("Id")), 0, 0);
    head->addWidget(txtId, 0, 1);
    head->addWidget(label(QStringLiteral("Sl.No.")), 0, 2);
    head->addWidget(txtSno, 0, 3);
    head->addWidget(label(QStringLiteral("Dwg. No.")), 0, 4);
    head->addWidget(cmbDwgno, 0, 5);
    head->addWidget(label(QStringLiteral("Part Name")), 0, 6);
    head->addWidget(txtPartname, 0, 7);
    head->addWidget(label(QStringLiteral("Qty")), 1, 0);
    head->addWidget(txtQty, 1, 1);
    head->addWidget(label(QStringLiteral("Kind Attn.")), 1, 2);
    head->addWidget(txtRef, 1, 3);
    head->addWidget(label(QStringLiteral("Date:")), 1, 4);
    head->addWidget(txtDate, 1, 5);
    head->addWidget(label(QStringLiteral("Type")), 1, 6);
    head->addWidget(txtTypeofWork, 1, 7);
    head->addWidget(label(QStringLiteral("Customer Name")), 2, 0, 1, 2);
    head->addWidget(cmbCust, 2, 2, 1, 2);
    head->addWidget(txtCust, 2, 4, 1, 2);
    head->setColumnStretch(7, 1);

    txtMtlsqr = box("txtMtlsqr");
    txtFnsize = box("txtFnsize");
    txtRmth = box("txtRmth");
    txtRmwd = box("txtRmwd");
    txtRmlen = box("txtRmlen");
    txtDen = box("txtDen");
    txtRmkg = box("txtRmkg");
    txtRmrate = box("txtRmrate");
    txtRmcost = box("txtRmcost");
    auto* sqr = new QGroupBox(QStringLiteral("Rectangular Bar"), this);
    auto* sl = new QGridLayout(sqr);
    const QList<QPair<QString, QLineEdit*>> sqrBoxes{
        {QStringLiteral("Mtl. Sqr."), txtMtlsqr}, {QStringLiteral("Fn. Size"), txtFnsize}, {QStringLiteral("R/M Th."), txtRmth},
        {QStringLiteral("R/MWd."), txtRmwd},      {QStringLiteral("R/M Len"), txtRmlen},   {QStringLiteral("Density"), txtDen},
        {QStringLiteral("R/M Kg."), txtRmkg},     {QStringLiteral("R/M Rate"), txtRmrate}, {QStringLiteral("R/M Cost"), txtRmcost}};
    // The row in the group follows the place in the list, so moving a pair moves its box on the
    // screen; Enter is not affected, as it follows fieldKeys.
    for (int i = 0; i < sqrBoxes.size(); ++i) {
        sl->addWidget(new QLabel(sqrBoxes[i].first, sqr), i, 0);
        sl->addWidget(sqrBoxes[i].second, i, 1);
    }
    sl->setRowStretch(int(sqrBoxes.size()), 1);

    txtMtlrnd = box("txtMtlrnd");
    txtFn_size = box("txtFn_size");
    txtRmdia = box("txtRmdia");
    txtRm_len = box("txtRm_len");
    txtDensity = box("txtDensity");
    txtRm_kg = box("txtRm_kg");
    txtRm_rate = box("txtRm_rate");
    txtRm_cost = box("txtRm_cost");
    auto* rnd = new QGroupBox(QStringLiteral("Round Bar"), this);
    auto* rl = new QGridLayout(rnd);
    const QList<QPair<QString, QLineEdit*>> rndBoxes{
        {QStringLiteral("Mtl. Rnd."), txtMtlrnd}, {QStringLiteral("Fn. Size"), txtFn_size}, {QStringLiteral("R/M Dia"), txtRmdia},
        {QStringLiteral("R/M Len."), txtRm_len},  {QStringLiteral("Density"), txtDensity},  {QStringLiteral("R/M Kg."), txtRm_kg},
        {QStringLiteral("R/M Rate"), txtRm_rate}, {QStringLiteral("R/M Cost"), txtRm_cost}};
    for (int i = 0; i < rndBoxes.size(); ++i) {
        rl->addWidget(new QLabel(rndBoxes[i].first, rnd), i, 0);
        rl->addWidget(rndBoxes[i].second, i, 1);
    }
    rl->setRowStretch(int(rndBoxes.size()), 1);

    auto* procs = new QGroupBox(QStringLiteral("Enter Process Time - (C)"), this);
    auto* pl = new QVBoxLayout(procs);
    grid = new FlexGrid(procs);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditable(false);
    grid->setTextsFit(true);  // a report: its texts read whole
    grid->setMinimumWidth(300);
    pl->addWidget(grid);

    txtRMTotal = box("txtRMTotal");
    txtConv = box("txtConv");
    txtTotalcost = box("txtTotalcost");
    txtOverp = box("txtOverp", 45);
    txtMarp = box("txtMarp", 45);
    txtRiskp = box("txtRiskp", 45);
    txtOver = box("txtOver");
    txtMar = box("txtMar");
    txtRisk = box("txtRisk");
    txtGrand = box("txtGrand");
    // These calls come before the loops that fix the widths, because those loops take the boxes'
    // minimumWidth as the width to keep.
    for (QLineEdit* b : {txtRmrate, txtRmcost, txtRm_rate, txtRm_cost, txtRMTotal, txtConv, txtTotalcost, txtOver, txtMar,
                         txtRisk, txtGrand})
        keepFigureWhole(b, Figure::Amount);
    for (QLineEdit* b : {txtQty, txtRmkg, txtRm_kg})
        keepFigureWhole(b, Figure::Quantity);
    // The bars' and the totals' boxes as wide as a whole amount and no wider, the
    // percentages narrower: the process times beside the bars keep their room.
    for (const auto& [text, b] : sqrBoxes + rndBoxes)
        b->setFixedWidth(txtRmrate->minimumWidth());
    for (QLineEdit* b : {txtRMTotal, txtConv, txtTotalcost, txtOver, txtMar, txtRisk, txtGrand})
        b->setFixedWidth(b->minimumWidth());
    for (QLineEdit* b : {txtOverp, txtMarp, txtRiskp}) {
        b->setMaximumWidth(62);
        WholeFigureClick::install(b);  // percentages typed freely, clicked as figures
    }
    for (QGridLayout* bar : {sl, rl}) {
        const QMargins m = bar->contentsMargins();
        bar->setContentsMargins(6, m.top(), 6, m.bottom());
    }
    auto* totals = new QGroupBox(QStringLiteral("(O) + (R) + (C)"), this);
    auto* tl = new QGridLayout(totals);
    tl->addWidget(label(QStringLiteral("Total R/M cost")), 0, 0);
    tl->addWidget(txtRMTotal, 0, 1);
    tl->addWidget(label(QStringLiteral("Conversion Cost")), 1, 0);
    tl->addWidget(txtConv, 1, 1);
    tl->addWidget(label(QStringLiteral("Total")), 2, 0);
    tl->addWidget(txtTotalcost, 2, 1);
    tl->addWidget(label(QStringLiteral("Grand Total")), 3, 0);
    tl->addWidget(txtGrand, 3, 1);
    tl->addWidget(label(QStringLiteral("Overheads %")), 0, 2);
    tl->addWidget(txtOverp, 0, 3);
    tl->addWidget(txtOver, 0, 4);
    tl->addWidget(label(QStringLiteral("Margin %")), 1, 2);
    tl->addWidget(txtMarp, 1, 3);
    tl->addWidget(txtMar, 1, 4);
    tl->addWidget(label(QStringLiteral("Risk Factor %")), 2, 2);
    tl->addWidget(txtRiskp, 2, 3);
    tl->addWidget(txtRisk, 2, 4);
    tl->setColumnStretch(5, 1);  // the figures keep together at the left

    // The totals run under the bars and the process times: beside the process times
    // they would push the screen past a small window once their figures show whole.
    auto* bars = new QHBoxLayout;
    bars->addWidget(sqr);
    bars->addWidget(rnd);
    bars->addWidget(procs, 1);
    auto* middle = new QVBoxLayout;
    middle->addLayout(bars, 1);
    middle->addWidget(totals);

    optItem = new QRadioButton(QStringLiteral("this Item"), this);
    optItem->setObjectName(QStringLiteral("optItem"));
    OptAssembly = new QRadioButton(QStringLiteral("Assembly"), this);
    OptAssembly->setObjectName(QStringLiteral("OptAssembly"));
    cmbAssembly = new QComboBox(this);
    cmbAssembly->setObjectName(QStringLiteral("cmbAssembly"));
    cmbAssembly->setMinimumWidth(150);
    cmbAssembly->hide();
    auto* printChoice = new QHBoxLayout;
    printChoice->addWidget(label(QStringLiteral("Print :")));
    printChoice->addWidget(optItem);
    printChoice->addWidget(OptAssembly);
    printChoice->addWidget(cmbAssembly);
    printChoice->addStretch();
    lblCorres = correspondenceLabel();
    lblCorres->setObjectName(QStringLiteral("lblCorres"));
    printChoice->addWidget(lblCorres);

    // The base screen creates the browse buttons; the names given here become this screen's own
    // object names and captions for them.
    PlanBrowseScreen::CommandNames names;
    names.first = "cmdFirst";
    names.previous = "cmdPrev";
    names.next = "cmdNext";
    names.last = "cmdLast";
    names.exit = "cmdclose";
    names.print = QStringLiteral("&Print");
    names.width = 66;
    QHBoxLayout* buttons = addCommandButtons(names);
    // Second names for the same button objects, copied once addCommandButtons has run. Enabling
    // cmdLast or cmdMoveLast is therefore one and the same thing.
    cmdFirst = cmdMoveFirst;
    cmdPrev = cmdMovePrevious;
    cmdNext = cmdMoveNext;
    cmdLast = cmdMoveLast;
    cmdclose = cmdExit;

    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addLayout(middle, 1);
    root->addLayout(printChoice);
    root->addLayout(buttons);
    keepPlaceWhenHidden({cmbAssembly, lblCorres});

    // Results of the calculation: the user can select them but not type into them, and
    // CalcEstimate, showEstimate and reset write them with setText, which a read-only box still
    // accepts.
    for (QLineEdit* b : {txtRmkg, txtRm_kg, txtRmcost, txtRm_cost, txtConv, txtTotalcost, txtOver, txtMar, txtRisk, txtGrand, txtRMTotal})
        b->setReadOnly(true);
    using Accept = FieldKey::Accept;
    // A line added to fieldKeys gets its key filter and its place among the watched boxes here
    // without further code, provided a box with that object name exists by now. The cast leaves
    // out the drawing combo box, which takes no key filter.
    QList<QWidget*> keyed;
    for (const FieldKey& k : fieldKeys()) {
        QWidget* w = boxNamed(QLatin1String(k.box));
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (k.accept == Accept::Numeric)
                DecimalKeyFilter::install(line, KeyFilterOptions{true, false, QString(), false});
            else if (k.accept == Accept::Digits)
                DecimalKeyFilter::install(line, KeyFilterOptions{false, false, QString(), false});
        }
        keyed.append(w);
    }
    watchFields(this, keyed);
    // textEdited reports the user's typing and not setText, so filling the boxes from a record or
    // writing results does not start a calculation. The quantity is not in the list because
    // CalcEstimate does not read it.
    for (QLineEdit* b : {txtRmth, txtRmwd, txtRmlen, txtDen, txtRmrate, txtRmdia, txtRm_len, txtDensity, txtRm_rate, txtOverp,
                         txtMarp, txtRiskp})
        connect(b, &QLineEdit::textEdited, this, [this] { CalcEstimate(); });
    // Both are needed: key presses and focus arrive at the table, mouse presses at its viewport,
    // and eventFilter handles the two cases separately.
    grid->table()->installEventFilter(this);
    grid->table()->viewport()->installEventFilter(this);

    // Typing in the customer box selects the first customer whose name begins with
    // what was typed and stays there; Enter or a click on an entry picks it.
    searchWithoutPicking(cmbCust);
    cmbCust->installEventFilter(this);
    // activated reports a choice made by the user; setCurrentIndex from the code does not raise
    // it, so showing a stored estimate does not look like a pick.
    connect(cmbCust, &QComboBox::activated, this, [this](int i) { cmbCust_Click(i); });
    connect(cmbDwgno, &QComboBox::activated, this, [this](int i) { cmbDwgno_Click(i); });
    // Follows the typed drawing number of a new estimate and fills in the part name once the text
    // equals a listed code. MatchFixedString compares the whole text without regard to case:
    // "ab-12" finds "AB-12", "AB-1" does not. With no match the name is left alone here;
    // fieldKeyPress has already cleared it at the key press.
    connect(cmbDwgno, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!isLoaded() || !cmdSave->isEnabled() || m_showing)
            return;
        const int i = cmbDwgno->findText(text.trimmed(), Qt::MatchFixedString);
        if (i >= 0)
            txtPartname->setText(prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"),
                                                      {cmbDwgno->itemData(i)}).trimmed());
    });
    // clicked comes from the user and not from setChecked, so the assembly list is not read while
    // the screen opens.
    connect(OptAssembly, &QRadioButton::clicked, this, [this] {
        // Filled once: an empty list is told on the first click only.
        if (!m_assembliesFilled) {
            QList<clsProd::ListRow> list;
            if (!prod().listRows(QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT AssmblyID FROM "
                                                "AssmblyDef WHERE COALESCE(IsObsolete, 0) = 0) ORDER BY ItemCode"),
                                 {}, true, &list))
                return;  // told by clsProd; the next click reads again
            // Set after a successful read and before the empty check, so that a failed read is
            // tried again while an empty result counts as read.
            m_assembliesFilled = true;
            for (const auto& r : list)
                cmbAssembly->addItem(r.text.trimmed(), r.data);
            // Adding the first entry to an empty combo box selects it; with the selection taken
            // back, cmdPrint_Click can tell that no assembly was chosen.
            cmbAssembly->setCurrentIndex(-1);
            if (list.isEmpty())
                msgStop(QStringLiteral("No Bill of Materials Defined so Far..."), estTitle());
        }
        cmbAssembly->show();
    });
    connect(optItem, &QRadioButton::clicked, cmbAssembly, &QWidget::hide);
    // A click anywhere in a process row leads to its Hrs. cell, the one column EditFlex lets the
    // user type into. Clicks above the first data row are passed over.
    connect(grid, &FlexGrid::clicked, this, [this](int row, int) {
        if (row >= grid->firstDataRow()) {
            grid->setRow(row);
            grid->setCol(GHrs);
        }
    });
}

// Searches the children at every depth, so boxes inside the group boxes are found as well; the
// result is null when no widget has the name.
QWidget* frmEstimation::boxNamed(const QString& name) const
{
    return findChild<QWidget*>(name);
}

const frmEstimation::FieldKey* frmEstimation::fieldKey(QObject* box) const
{
    // A field by its name, and that name's box of this screen only.
    for (const FieldKey& k : fieldKeys())
        if (box->objectName() == QLatin1String(k.box))
            return boxNamed(QLatin1String(k.box)) == box ? &k : nullptr;
    return nullptr;
}

// A new estimate has no id yet and so gives an empty key.
QString frmEstimation::correspondenceKey() const { return m_shownId > 0 ? QString::number(m_shownId) : QString(); }

// 0 stands for no customer selected.
int frmEstimation::correspondenceNameId() const
{
    return cmbCust->currentIndex() >= 0 ? cmbCust->currentData().toInt() : 0;
}

// Must run before fillProcesses, which adds rows of these five columns. The leading "|" gives the
// hidden process id column an empty heading.
void frmEstimation::SetFlex()
{
    grid->setFormatString(QStringLiteral("|Operation|Hr.Rate|Hrs.|Amt.Rs."));
    grid->setColWidth(GProc, 0);
    grid->setColHidden(GProc, true);
    grid->setColWidth(GName, 110);
    grid->setColWidth(GRate, 70);
    grid->setColWidth(GHrs, 60);
    grid->setColWidth(GAmt, 90);
    for (int c : {GRate, GHrs, GAmt})
        grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColFigure(GRate, FlexGrid::Figure::Rate);
    grid->setColFigure(GHrs, FlexGrid::Figure::Quantity);
    grid->setColFigure(GAmt, FlexGrid::Figure::Amount);
    grid->setGivingCols({GName});
}

// Loads one grid row for each process of the master and remembers the rates by process id. The
// copy is needed because showEstimate overwrites the grid's rates with stored ones, and reset must
// be able to put the master's back. When the read fails, the grid and the remembered rates both
// stay empty.
void frmEstimation::fillProcesses()
{
    grid->clearData();
    m_masterRates.clear();
    Recordset rs;
    if (!prod().openSet(rs, QStringLiteral("SELECT ProcID, ProcName, HrlyRate FROM ProcessId ORDER BY ProcName")))
        return;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
        const QString rate = plain(Decimal::fromVariant(rs.value(2)));
        m_masterRates.insert(rs.value(0).toInt(), rate);
        grid->addRow({rs.value(0).toString(), rs.value(1).toString().trimmed(), rate, QString(), QString()});
    }
}

void frmEstimation::fillDrawingList()
{
    // A busy year has ten thousand items: the list is read when the user first reaches
    // the box, and a shown estimate reads only its own item.
    const QString typed = cmbDwgno->currentText();
    // Filling the list and dropping the selection both change the edit text. Without the block the
    // text handler would run for those changes and could overwrite the part name.
    const QSignalBlocker block(cmbDwgno);
    defer_combo(prod(), cmbDwgno,
                QStringLiteral("SELECT ItemId, %1 FROM Item ORDER BY ItemCode").arg(spaceTrimmed(QStringLiteral("ItemCode"))));
    // Filling may leave an entry selected; dropping the selection also empties the edit text, so
    // the typed text is put back after it and not before.
    cmbDwgno->setCurrentIndex(-1);
    cmbDwgno->setEditText(typed);
}

// The lists and the grid come before the first estimate, because showEstimate looks its customer
// and drawing up in the combo boxes and its process lines up in the grid rows. cmdSave starts
// disabled, which means no new estimate is being entered; reset enables it.
void frmEstimation::onLoad()
{
    {
        const QSignalBlocker block(cmbCust);
        defer_combo(prod(), cmbCust,
                    QStringLiteral("SELECT CustId, %1 FROM Customer WHERE COALESCE(Inactive, 0) = 0 ORDER BY CustName")
                        .arg(spaceTrimmed(QStringLiteral("CustName"))));
    }
    fillDrawingList();
    txtId->setEnabled(false);
    cmdSave->setEnabled(false);
    optItem->setChecked(true);
    SetFlex();
    fillProcesses();
    // When the ids cannot be read, nothing is shown and no new estimate is begun: a failed read
    // must not pass for an empty table.
    if (!readBrowse())
        return;
    if (m_ids.isEmpty())
        showNothingStored();
    else
        cmdLast_Click();
    grid->setCol(GHrs);
    // An estimate begins with its customer.
    cmbCust->setFocus();
}

// Reads the list of stored ids that browsing moves through. On failure the three writing buttons
// are disabled and the caller gets false, which onLoad and cmdDelete_Click take as the sign to
// stop.
bool frmEstimation::readBrowse()
{
    if (!m_ids.read()) {
        for (QPushButton* b : {cmdSave, cmdModify, cmdDelete})
            b->setEnabled(false);
        return false;
    }
    return true;
}

void frmEstimation::setButtonsByRights()
{
    // An estimate whose process lines could not be read is read only in part: a
    // Modify would write the empty grid over the stored lines.
    PlanBrowseScreen::setButtonsByRights();
    // Comes after the base has set the buttons, since the label takes its state from cmdModify.
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

// Puts a stored estimate into the boxes and the grid. The read comes first and the boxes are
// touched only after it succeeds, so a missing or unreadable estimate leaves the screen as it was.
// The stored results are shown as they were saved and are not calculated anew. The caller sets the
// buttons afterwards.
void frmEstimation::showEstimate(int id)
{
    bool missing = false, linesFailed = false;
    const auto rec = readEstimate(prod(), id, &missing, &linesFailed);
    if (!rec) {
        if (missing)
            msgInfo(QStringLiteral("This estimate no longer exists (it was deleted on another workstation)."), estTitle());
        return;
    }
    m_showing = true;
    m_shownId = rec->id;
    // Remembers that the process lines are incomplete; reset clears it when a new estimate begins.
    m_readFailed = linesFailed;
    txtId->setText(QString::number(rec->id));
    // onLoad lists active customers only, so the estimate of a customer made inactive since has no
    // entry to select here.
    cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, rec->custId));
    txtCust->setText(cmbCust->currentText());
    txtSno->setText(rec->sno);
    {
        // The part name is read by item id just below, so the text handler has no part in this. An
        // item that is not in the list leaves the box empty instead of showing the previous
        // estimate's drawing number.
        const QSignalBlocker block(cmbDwgno);
        const int i = Get_ListIndex_From_ItemData(cmbDwgno, rec->itemId);
        cmbDwgno->setCurrentIndex(i);
        if (i < 0)
            cmbDwgno->setEditText(QString());
    }
    txtPartname->setText(
        prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {rec->itemId}).trimmed());
    txtQty->setText(plain(rec->qty));
    txtRef->setText(rec->contact);
    txtDate->setText(rec->dat);
    txtTypeofWork->setText(rec->typeOfWork);
    txtMtlsqr->setText(rec->mtlSqr);
    txtFnsize->setText(rec->fnsizeSqr);
    txtMtlrnd->setText(rec->mtlRnd);
    txtFn_size->setText(rec->fnsizeRnd);
    const QList<QPair<QLineEdit*, Decimal>> numbers{
        {txtRmth, rec->rmthSqr},       {txtRmlen, rec->rmlenSqr},     {txtRmwd, rec->rmwdSqr},
        {txtDen, rec->denSqr},         {txtRmkg, rec->rmkgSqr},       {txtRmrate, rec->rmrateSqr},
        {txtRmcost, rec->rmcostSqr},   {txtRmdia, rec->rmdiaRnd},     {txtRm_len, rec->rmlenRnd},
        {txtDensity, rec->densityRnd}, {txtRm_kg, rec->rmkgRnd},      {txtRm_rate, rec->rmrateRnd},
        {txtRm_cost, rec->rmcostRnd},  {txtRMTotal, rec->totalrmcost}, {txtConv, rec->conv},
        {txtTotalcost, rec->totalcost}, {txtOverp, rec->overp},       {txtMarp, rec->marp},
        {txtRiskp, rec->riskp},        {txtOver, rec->over},          {txtMar, rec->mar},
        {txtRisk, rec->risk},          {txtGrand, rec->grand}};
    for (const auto& [b, v] : numbers)
        b->setText(plain(v));
    // Every row first goes back to the master rate with no hours, or the hours of the estimate
    // shown before would remain in processes this one does not use.
    for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r) {
        grid->setTextMatrix(r, GRate, m_masterRates.value(grid->TextMatrix(r, GProc).toInt()));
        grid->setTextMatrix(r, GHrs, QString());
        grid->setTextMatrix(r, GAmt, QString());
    }
    for (const EstimateProcess& l : rec->processes) {
        for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r) {
            if (grid->TextMatrix(r, GProc).toInt() != l.procId)
                continue;
            // The stored rate replaces the master's, so an old estimate keeps its price: with 150
            // in the master today and a line stored as 2 hours at 120, the row shows 120 and an
            // amount of 240.
            grid->setTextMatrix(r, GRate, plain(l.rate));
            grid->setTextMatrix(r, GHrs, plain(l.hrs));
            grid->setTextMatrix(r, GAmt, plain(l.hrs * l.rate));
        }
    }
    // Released before the messages, so that the screen calculates again as soon as the user can
    // type.
    m_showing = false;
    if (linesFailed)
        msgStop(QStringLiteral("The process lines of this estimate could not be read: it cannot be modified or deleted now."),
                estTitle());
    else if (rec->processes.isEmpty())
        msgStop(QStringLiteral("Some Details Missing in this Record!!!"), estTitle());
}

// The buttons are set after the estimate, because m_shownId and m_readFailed have to describe the
// new one by then.
void frmEstimation::showStored(int id)
{
    showEstimate(id);
    setButtonsByRights();
}

std::optional<QList<int>> frmEstimation::storedIds() { return estimateIds(prod()); }

void frmEstimation::showNothingStored()
{
    msgInfo(QStringLiteral("No Records to display!"), estTitle());
    newOrNone();
}

// No estimate left: a new one where the rights allow it; else none is shown, and
// nothing of one deleted since stays.
void frmEstimation::newOrNone()
{
    if (rightsValue() >= rights::ViewNew) {
        cmdNew_Click();
        return;
    }
    // clearToNew is used here just to empty the boxes, and it leaves cmdSave enabled through
    // reset. For rights below 2 the buttons are therefore set again afterwards.
    if (m_shownId > 0)
        clearToNew();
    if (rightsValue() < 2)
        setButtonsByRights();
}

// Makes the screen ready for a new estimate. It leaves the serial number, drawing and part name
// alone, because cmbDwgno_Click calls it after the user has filled them; clearToNew empties those
// itself. With keepCustomer the customer's name stays as well. Enabling cmdSave here is what
// SaveEstimate later reads as adding.
void frmEstimation::reset(bool keepCustomer)
{
    m_shownId = 0;
    m_readFailed = false;
    for (QLineEdit* b : {txtQty, txtRef, txtTypeofWork, txtMtlsqr, txtFnsize, txtRmth, txtRmwd, txtRmlen, txtDen, txtRmkg,
                         txtRmrate, txtRmcost, txtMtlrnd, txtFn_size, txtRmdia, txtRm_len, txtDensity, txtRm_kg, txtRm_rate,
                         txtRm_cost, txtRMTotal, txtTotalcost, txtConv, txtOver, txtMar, txtRisk, txtGrand})
        b->clear();
    if (!keepCustomer)
        txtCust->clear();
    txtDate->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdSave->setEnabled(true);
    // The percentages of the latest estimate; with none to take them from, what the
    // boxes hold stays: the clerk may have typed them before picking the drawing.
    Decimal o, m, r;
    if (latestPercentages(prod(), &o, &m, &r)) {
        txtOverp->setText(plain(o));
        txtMarp->setText(plain(m));
        txtRiskp->setText(plain(r));
    }
    // The number is only a display of the next free id: fromBoxes passes m_shownId, which is 0 for
    // a new estimate, and does not read this box. If no key can be had, the box stays empty.
    const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("Estimate"), QStringLiteral("Id"));
    txtId->setText(k.ok() ? QString::number(k.key) : QString());
    // A new estimate is priced at today's hourly rates of the process master.
    for (int row = grid->firstDataRow(); row <= grid->lastRow(); ++row) {
        grid->setTextMatrix(row, GRate, m_masterRates.value(grid->TextMatrix(row, GProc).toInt()));
        grid->setTextMatrix(row, GHrs, QString());
        grid->setTextMatrix(row, GAmt, QString());
    }
}

// The rights are checked here and not in clearToNew, because newOrNone also uses clearToNew for a
// user who may not add.
void frmEstimation::cmdNew_Click()
{
    if (rightsValue() < rights::ViewNew)
        return;
    clearToNew();
}

// Empties what reset leaves alone, then calls reset, then reads the drawing list again. The list
// comes after the drawing box is emptied, since fillDrawingList keeps whatever text it finds
// there.
void frmEstimation::clearToNew()
{
    cmbCust->setCurrentIndex(-1);
    txtSno->clear();
    cmbDwgno->setEditText(QString());
    cmbDwgno->setCurrentIndex(-1);
    txtPartname->clear();
    reset(false);
    fillDrawingList();
    refreshCorrespondenceLabel(false);
    // An estimate begins with its customer, also after one was typed into the grid.
    cmbCust->setFocus();
}

// The customer picked by Enter or the mouse: takes over the name and contact and moves on to the
// serial number. A customer left by Tab goes straight to customerChosen, so that the focus goes
// where the user sent it.
void frmEstimation::cmbCust_Click(int index)
{
    if (index < 0 || !isLoaded())
        return;
    customerChosen(index);
    if (txtSno->isVisible())
        txtSno->setFocus();
}

// Replaces the contact with the one in the customer master, whatever was typed there before; the
// caller decides when a customer counts as newly chosen.
void frmEstimation::customerChosen(int index)
{
    txtCust->setText(cmbCust->itemText(index));
    txtRef->setText(prod().Retrieve_Name(QStringLiteral("SELECT Contact FROM Customer WHERE CustId = ?"),
                                         {cmbCust->itemData(index)}).trimmed());
}

// Picking a drawing either opens the item's estimate or begins one. No value from estimateOfItem
// ends the click with nothing changed, 0 means the item has no estimate, and another number is the
// id of the estimate to show. In the last case figures typed for a new estimate give way to the
// stored ones.
void frmEstimation::cmbDwgno_Click(int index)
{
    if (index < 0 || !isLoaded())
        return;
    const int itemId = cmbDwgno->itemData(index).toInt();
    const auto existing = estimateOfItem(prod(), itemId);
    if (!existing)
        return;
    if (*existing == 0) {
        if (rightsValue() < rights::ViewNew)
            return;
        // Set before reset(true), which does not clear the part name; the customer's name and the
        // serial number stay too, so the clerk does not type them twice.
        txtPartname->setText(prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {itemId}).trimmed());
        reset(true);
        return;
    }
    showEstimate(*existing);
    setButtonsByRights();
}

// Writes rate times hours into the row, for example 120 and 2.5 give 300. Empty hours count as 0.
// A product that is not a valid number leaves the cell empty, which CalcEstimate reads as 0.
void frmEstimation::rowAmount(int row)
{
    const Decimal amt = valueOf(grid->TextMatrix(row, GRate)) * valueOf(grid->TextMatrix(row, GHrs));
    grid->setTextMatrix(row, GAmt, amt.isValid() ? plain(amt) : QString());
}

// Gathers the inputs, has calcEstimate work out the results and writes them back as text. Process
// costs come from the Amt. column and not from rate and hours, so rowAmount must have run for a
// changed row first, as EditFlex does.
void frmEstimation::CalcEstimate()
{
    if (m_showing)
        return;
    EstimateInput in;
    in.rmth = valueOf(txtRmth), in.rmwd = valueOf(txtRmwd), in.rmlen = valueOf(txtRmlen), in.den = valueOf(txtDen);
    in.rmrate = valueOf(txtRmrate);
    in.rmdia = valueOf(txtRmdia), in.rmLen = valueOf(txtRm_len), in.density = valueOf(txtDensity);
    in.rmRate = valueOf(txtRm_rate);
    in.overp = valueOf(txtOverp), in.marp = valueOf(txtMarp), in.riskp = valueOf(txtRiskp);
    for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r)
        in.amounts << valueOf(grid->TextMatrix(r, GAmt));
    const EstimateFigures f = calcEstimate(in);
    // A refused calculation is told before any box is written, so the boxes keep the results of
    // the last accepted one together.
    if (!f.refusal().isEmpty()) {
        msgStop(f.refusal(), estTitle());
        return;
    }
    txtRmkg->setText(plain(f.rmkg));
    txtRm_kg->setText(plain(f.rmKg));
    txtRmcost->setText(plain(f.rmcost));
    txtRm_cost->setText(plain(f.rmCost));
    txtRMTotal->setText(plain(f.rmTotal));
    txtConv->setText(plain(f.conv));
    txtTotalcost->setText(plain(f.total));
    txtOver->setText(plain(f.over));
    txtMar->setText(plain(f.mar));
    txtRisk->setText(plain(f.risk));
    txtGrand->setText(plain(f.grand));
}

// Handles a key pressed in the process grid and returns true when the key is used up. The text is
// built here instead of in a cell editor, as the grid is not editable. After an accepted key the
// row's amount and then the whole estimate are worked out again, in that order.
bool frmEstimation::EditFlex(QKeyEvent* k)
{
    const int row = grid->Row();
    if (row < grid->firstDataRow() || row > grid->lastRow())
        return false;
    // Arrows, Tab and control keys carry no printable text and so leave by the first branch; Enter
    // and Backspace are named because they print nothing either but do have a meaning here.
    const QString typed = k->text();
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool backspace = k->key() == Qt::Key_Backspace;
    if (!enter && !backspace && (typed.isEmpty() || !typed.at(0).isPrint())) {
        hrsReached();
        return false;  // arrows, Tab and other keys typing nothing act as the grid has them
    }
    if (grid->Col() != GHrs) {
        msgInfo(QStringLiteral(" Only Hrs. is allowed to edit!!!"), estTitle());
        return true;
    }
    QString text = grid->TextMatrix(row, GHrs);
    // Digits join the figure being typed; a figure already in a cell just reached
    // (typed earlier, or stored and shown for a Modify) is replaced by the first one:
    // 3.5 typed over 100.50 reads 3.5, never 100.5035.
    const bool typing = row == m_hrsTypedRow && text == m_hrsTyped;
    // Moves one row down, except on the last row. The row variable keeps the old row, so the text
    // and amount written below still belong to the cell that was left.
    if (enter) {
        if (row < grid->lastRow())
            grid->setRow(row + 1);
        // The table counts its rows from the first data row, the grid from its top: if data begins
        // at grid row 1, grid row 3 is table row 2.
        grid->table()->setCurrentCell(grid->Row() - grid->firstDataRow(), GHrs);
    } else if (backspace) {
        // Shortens a stored figure too, and the result then counts as being typed: Backspace on
        // 100.50 leaves 100.5, and a following 3 makes 100.53. An empty cell stays empty.
        text.chop(1);
    } else if (typed.size() == 1 && typed[0].isDigit()) {
        text = typing ? text + typed : typed;
    } else if (typed == QLatin1String(".") && !(typing && text.contains(QLatin1Char('.')))) {
        text = typing ? text + typed : typed;
    } else {
        return true;  // any other key is dropped, and the figure stays as it is
    }
    if (enter) {
        hrsReached();
    } else {
        m_hrsTypedRow = row;
        m_hrsTyped = text;
    }
    grid->setTextMatrix(row, GHrs, text);
    rowAmount(row);
    CalcEstimate();
    return true;
}

// Runs before the box sees the key; true means the box will not get it. It moves the focus along
// the fieldKeys links for Enter and Up and lets other keys through, with extra handling for the
// drawing box.
bool frmEstimation::fieldKeyPress(QObject* box, QKeyEvent* k)
{
    const FieldKey* key = fieldKey(box);
    if (!key)
        return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const QString name = QLatin1String(key->box);
    if (name == QLatin1String("cmbDwgno") && !enter) {
        // Past 100 characters, keys that carry text are dropped apart from Backspace, so the text
        // can still be shortened.
        if (!k->text().isEmpty() && cmbDwgno->currentText().size() > 100 && k->key() != Qt::Key_Backspace)
            return true;
        // The name belongs to the old drawing number. Clearing it before the combo box takes the
        // key lets the text handler fill in the new name when the changed text matches an item.
        if (!k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
            txtPartname->clear();
    }
    if (enter) {
        if (name == QLatin1String("txtDate")) {
            if (!typedDate(txtDate->text()).isValid()) {
                msgWarn(QStringLiteral("Enter Valid Date"), estTitle());
                return true;
            }
        }
        // The Enter is used up even where the table names no next box.
        if (!key->enter)
            return true;
        if (QLatin1String(key->enter) == QLatin1String("grid")) {
            // The hours are typed from the first process's Hrs. cell down.
            grid->table()->setFocus();
            if (grid->hasDataRows()) {
                grid->setRow(grid->firstDataRow());
                grid->table()->setCurrentCell(0, GHrs);
            }
            grid->setCol(GHrs);
            return true;
        }
        // Done before the focus moves, so that selectProposal below finds the "1" and selects it.
        if (name == QLatin1String("txtPartname") && valueOf(txtQty).isZero())
            txtQty->setText(QStringLiteral("1"));
        if (QWidget* next = boxNamed(QLatin1String(key->enter)))
            next->setFocus();
        // The quantity comes with its "1" (or what it holds) selected: what is typed replaces it.
        if (name == QLatin1String("txtPartname"))
            selectProposal(txtQty);
        return true;
    }
    if (k->key() == Qt::Key_Up && key->up) {
        if (QWidget* prev = boxNamed(QLatin1String(key->up)))
            prev->setFocus();
        return true;
    }
    return false;
}

// Puts the table's default into a box left empty. For the quantity 0 counts as empty, so "0"
// becomes "1". setText raises no textEdited, and no calculation is needed: an empty figure already
// counted as 0, and the quantity takes no part in it.
void frmEstimation::leftBox(QObject* box)
{
    const FieldKey* key = fieldKey(box);
    if (!key || !key->whenEmpty)
        return;
    if (auto* c = qobject_cast<QComboBox*>(boxNamed(QLatin1String(key->box)))) {
        if (c->currentText().trimmed().isEmpty())
            c->setEditText(QLatin1String(key->whenEmpty));
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(boxNamed(QLatin1String(key->box)));
    if (!line)
        return;
    const bool qty = line == txtQty;
    if (line->text().trimmed().isEmpty() || (qty && valueOf(line).isZero()))
        line->setText(QLatin1String(key->whenEmpty));
}

// Receives the events of the watched boxes, the grid and the customer box. Until the screen is
// loaded they go straight to the base class. Grid keys are decided first, by EditFlex; whatever is
// not used up ends in the base class.
bool frmEstimation::eventFilter(QObject* watched, QEvent* e)
{
    if (!isLoaded())
        return ScreenBase::eventFilter(watched, e);
    if (watched == grid->table() && e->type() == QEvent::KeyPress)
        return EditFlex(static_cast<QKeyEvent*>(e)) || ScreenBase::eventFilter(watched, e);
    // Back from a message or another window the figure being typed goes on.
    const auto cameBack = [](QEvent* focus) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(focus)->reason();
        return why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
    };
    if ((watched == grid->table() && e->type() == QEvent::FocusIn && !cameBack(e))
        || (watched == grid->table()->viewport()
            && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)))
        hrsReached();
    // A customer selected by typing and left by Tab or a click is the estimate's
    // customer as a pick makes it, without the pick's move to the serial number.
    if (watched == cmbCust && leavesField(e) && cmbCust->currentIndex() >= 0
        && txtCust->text() != cmbCust->currentText())
        customerChosen(cmbCust->currentIndex());
    if (e->type() == QEvent::KeyPress && fieldKey(watched)) {
        if (fieldKeyPress(watched, static_cast<QKeyEvent*>(e)))
            return true;
    } else if (leavesField(e) && fieldKey(watched)) {
        leftBox(watched);
    }
    return ScreenBase::eventFilter(watched, e);
}

// Checks the boxes before a save, in a fixed order, and stops at the first that fails, moving the
// focus there in most cases. It also fills an empty contact with "-". fromBoxes relies on it,
// since valueOf would turn unreadable text into 0.
bool frmEstimation::ValidateEstimate()
{
    auto refuse = [this](const QString& text, QWidget* focus) {
        msgInfo(text, estTitle());
        if (focus)
            focus->setFocus();
        return false;
    };
    if (txtRef->text().trimmed().isEmpty())
        txtRef->setText(QStringLiteral("-"));
    if (cmbCust->currentIndex() < 0) {
        if (txtCust->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Please select the Customer Name"), cmbCust);
        return false;  // a name typed but not picked: the save stops without a word
    }
    if (txtSno->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Serial Number "), txtSno);
    const QString code = cmbDwgno->currentText().trimmed();
    if (code.isEmpty())
        return refuse(QStringLiteral("Please Enter the Drawing Number "), cmbDwgno);
    // chk_rec_exst gives false both for an unknown code and for a failed read. The failure counter
    // tells them apart, so that a database error is not shown as a wrong drawing number.
    const quint64 before = prod().failures();
    const bool known = prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {code});
    if (prod().failures() != before)
        return false;
    if (!known)
        return refuse(QStringLiteral("Please Enter the Valid Drawing Number "), cmbDwgno);
    if (txtPartname->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Part Name"), txtPartname);
    // The figures are read as 0 while typing; a text that is no number, or too large
    // to keep, must not be stored as 0.
    const QList<QPair<QLineEdit*, const char*>> figures{
        {txtQty, "Quantity"},          {txtRmth, "R/M Th."},    {txtRmwd, "R/MWd."},         {txtRmlen, "R/M Len"},
        {txtDen, "Density"},           {txtRmrate, "R/M Rate"}, {txtRmdia, "R/M Dia"},       {txtRm_len, "R/M Len."},
        {txtDensity, "Density"},       {txtRm_rate, "R/M Rate"}, {txtOverp, "Overheads %"},  {txtMarp, "Margin %"},
        {txtRiskp, "Risk Factor %"}};
    for (const auto& [b, label] : figures)
        if (!typedNumberOk(b, b->text(), QLatin1String(label), estTitle()))
            return false;
    // The hours are typed through EditFlex and have no box of their own, so they are checked here,
    // with the grid row named in the message.
    for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r)
        if (!typedNumberOk(grid->table(), grid->TextMatrix(r, GHrs), QStringLiteral("In Row: %1 , Hrs.").arg(r), estTitle()))
            return false;
    if (valueOf(txtQty).isZero())
        return refuse(QStringLiteral("Please Enter the Quantity"), txtQty);
    if (txtDate->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Date"), txtDate);
    if (txtTypeofWork->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Type of Work  'Manufacturing/Labour Work'"), txtTypeofWork);
    // Relies on the last calculation having filled the box; an estimate without cost, or one not
    // calculated yet, is turned away.
    if (valueOf(txtGrand).isZero())
        return refuse(QStringLiteral(" Grand Total Should Not be  Zero !!!"), cmbCust);
    return true;
}

// Collects the record to be stored; ValidateEstimate must have passed first. The results are taken
// from the boxes as shown and not worked out again, so what is saved is what the user saw.
EstimateRecord frmEstimation::fromBoxes()
{
    EstimateRecord r;
    r.id = m_shownId;
    r.sno = txtSno->text();
    const QString code = cmbDwgno->currentText().trimmed();
    const int picked = cmbDwgno->currentIndex();
    // The selected entry counts only while its text still equals what the box shows. If "A-10" was
    // picked and the text then changed to "A-11", the selection may still point to A-10, so the id
    // is looked up by the code instead.
    r.itemId = picked >= 0 && cmbDwgno->itemText(picked).compare(code, Qt::CaseInsensitive) == 0
                   ? cmbDwgno->itemData(picked).toInt()
                   : prod().Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code}).toInt();
    r.itemShown = code;
    r.custShown = cmbCust->currentText().trimmed();
    r.qty = valueOf(txtQty);
    r.contact = txtRef->text();
    r.dat = txtDate->text();
    r.typeOfWork = txtTypeofWork->text();
    r.custId = cmbCust->currentData().toInt();
    r.mtlSqr = txtMtlsqr->text();
    r.fnsizeSqr = txtFnsize->text();
    r.rmthSqr = valueOf(txtRmth), r.rmlenSqr = valueOf(txtRmlen), r.rmwdSqr = valueOf(txtRmwd), r.denSqr = valueOf(txtDen);
    r.rmkgSqr = valueOf(txtRmkg), r.rmrateSqr = valueOf(txtRmrate), r.rmcostSqr = valueOf(txtRmcost);
    r.mtlRnd = txtMtlrnd->text();
    r.fnsizeRnd = txtFn_size->text();
    r.rmdiaRnd = valueOf(txtRmdia), r.rmlenRnd = valueOf(txtRm_len), r.densityRnd = valueOf(txtDensity);
    r.rmkgRnd = valueOf(txtRm_kg), r.rmrateRnd = valueOf(txtRm_rate), r.rmcostRnd = valueOf(txtRm_cost);
    r.totalrmcost = valueOf(txtRMTotal), r.conv = valueOf(txtConv), r.totalcost = valueOf(txtTotalcost);
    r.overp = valueOf(txtOverp), r.marp = valueOf(txtMarp), r.riskp = valueOf(txtRiskp);
    r.over = valueOf(txtOver), r.mar = valueOf(txtMar), r.risk = valueOf(txtRisk), r.grand = valueOf(txtGrand);
    // All rows are handed over, those without hours as 0 hours.
    for (int row = grid->firstDataRow(); row <= grid->lastRow(); ++row)
        r.processes << EstimateProcess{grid->TextMatrix(row, GProc).toInt(), valueOf(grid->TextMatrix(row, GRate)),
                                       valueOf(grid->TextMatrix(row, GHrs)), grid->TextMatrix(row, GName).trimmed()};
    return r;
}

// Shared by Save and Modify. Which one it is gets read once at the start, because the steps after
// the write change the buttons. The lock is asked before the boxes are checked, and the question
// comes last, so the user confirms only what can be written.
void frmEstimation::SaveEstimate()
{
    const bool adding = cmdSave->isEnabled();
    if (lockRefuses() || !ValidateEstimate())
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To %1?").arg(adding ? QStringLiteral("Save") : QStringLiteral("Modify")), estTitle()))
        return;
    const EstimateWrite w = saveEstimate(prod(), fromBoxes(), !adding);
    // A write that failed leaves the boxes as typed for another try; the message is shown here
    // only if it was not reported already.
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, estTitle());
        return;
    }
    // A new estimate got its id in the write, so the ids are read again and the last one is shown.
    // After a Modify the list and the shown estimate stay as they are.
    if (adding) {
        readBrowse();
        cmdLast_Click();
    }
    msgInfo(QStringLiteral("Records Stored"), estTitle());
    setButtonsByRights();
}

void frmEstimation::cmdSave_Click()
{
    if (rightsValue() < rights::ViewNew || !cmdSave->isEnabled())
        return;
    SaveEstimate();
}

void frmEstimation::cmdModify_Click()
{
    if (!modifyAllowed())
        return;
    SaveEstimate();
}

// After the deletion m_shownId goes to 0 before the buttons are set, so they no longer refer to
// the deleted estimate. The ids are then read again and the first remaining estimate is shown;
// with none left, newOrNone decides what comes next.
void frmEstimation::cmdDelete_Click()
{
    if (!deleteAllowed())
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete?"), estTitle()))
        return;
    const EstimateWrite w = deleteEstimate(prod(), m_shownId);
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, estTitle());
        return;
    }
    m_shownId = 0;
    setButtonsByRights();
    txtId->clear();
    msgInfo(QStringLiteral("Records Deleted"), estTitle());
    if (!readBrowse())
        return;
    if (m_ids.isEmpty())
        newOrNone();
    else
        cmdFirst_Click();
}

// Prints the estimate shown when "this Item" is chosen. With "Assembly" it prints nothing: it
// tells of an empty list, a missing choice or, with an assembly chosen, that assemblies are not
// printed.
void frmEstimation::cmdPrint_Click()
{
    if (rightsValue() <= rights::View)
        return;
    if (optItem->isChecked()) {
        printShown();
        return;
    }
    if (!OptAssembly->isChecked())
        return;
    if (cmbAssembly->count() == 0) {
        msgStop(QStringLiteral("No Bill of Materials Defined so Far to Print..."), estTitle());
        return;
    }
    if (cmbAssembly->currentIndex() < 0) {
        msgStop(QStringLiteral("You have to select a Assembly Name in order to Print..."), estTitle());
        return;
    }
    msgInfo(QStringLiteral("The estimate of an assembly is not printed: choose \"this Item\" to print the estimate shown."),
            estTitle());
}

// Fills the Excel template from the boxes and the grid, not from the database, so changes not yet
// saved are printed too. The cell addresses are tied to the template's layout and change with it.
void frmEstimation::printShown()
{
    if (!grid->hasDataRows()) {
        msgWarn(QStringLiteral("No data to Print..."), estTitle());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, including the early returns and an
    // exception.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\ESTIMATION.xlt")))
        return;
    try {
        print::Sheet& s = xl.ActiveSheet();
        print::writeBlock(s, 2, 1, prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc")).trimmed());
        const QList<QPair<const char*, QString>> texts{
            {"C10", txtSno->text()},        {"C11", cmbDwgno->currentText()}, {"C12", txtPartname->text()},
            {"C13", txtQty->text()},        {"E10", txtRef->text()},          {"E11", txtDate->text()},
            {"E12", txtTypeofWork->text()}, {"E13", txtCust->text()},         {"C15", txtMtlsqr->text()},
            {"C16", txtFnsize->text()},     {"E15", txtMtlrnd->text()},       {"E16", txtFn_size->text()}};
        for (const auto& [cell, text] : texts)
            s.setText(QLatin1String(cell), text.trimmed());
        const QList<QPair<const char*, QLineEdit*>> numbers{
            {"C17", txtRmth},  {"C18", txtRmwd},    {"C19", txtRmlen},   {"C20", txtDen},    {"C21", txtRmkg},
            {"C22", txtRmrate}, {"C23", txtRmcost}, {"E17", txtRmdia},   {"E18", txtRm_len}, {"E19", txtDensity},
            {"E20", txtRm_kg}, {"E21", txtRm_rate}, {"E23", txtRm_cost}};
        // The two bars share rows: C holds the rectangular one, E the round one. The round bar has
        // one box fewer, so E22 is skipped and both costs stand in row 23.
        for (const auto& [cell, b] : numbers) {
            int row = 0, col = 0;
            print::parseCell(QLatin1String(cell), &row, &col);
            print::putTyped(s, row, col, b->text());
        }
        // Rows with an amount of 0 are left off the sheet, also when they hold hours at a rate of
        // 0.
        QList<int> lines;
        for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r)
            if (!valueOf(grid->TextMatrix(r, GAmt)).isZero())
                lines << r;
        // The sheet holds 21 process lines (rows 25 to 45); more move the totals down.
        const int extra = std::max(0, int(lines.size()) - 21);
        // The rows are inserted before the lines are written. With 23 lines extra is 2: rows 46
        // and 47 are added, the lines fill rows 25 to 47 and the totals begin at row 48, the grand
        // total standing in row 54.
        if (extra > 0) {
            s.insertRows(46, extra);
            // The new rows look like the last process row of the template.
            for (int r = 46; r < 46 + extra; ++r)
                for (int c = 1; c <= 5; ++c)
                    if (const print::Cell* last = s.cell(45, c))
                        s.cellAt(r, c).format = last->format;
        }
        for (int i = 0; i < lines.size(); ++i) {
            const int r = lines[i];
            s.setText(25 + i, 2, grid->TextMatrix(r, GName));
            s.setText(25 + i, 3, grid->TextMatrix(r, GRate));
            s.setNumber(25 + i, 4, valueOf(grid->TextMatrix(r, GHrs)));
            s.setNumber(25 + i, 5, valueOf(grid->TextMatrix(r, GAmt)));
        }
        // Every address below the process lines carries the same shift by extra, or it would miss
        // the totals the insertion moved down.
        s.setNumber(46 + extra, 3, valueOf(txtRMTotal));
        s.setNumber(46 + extra, 5, valueOf(txtConv));
        s.setNumber(48 + extra, 3, valueOf(txtTotalcost));
        s.setNumber(49 + extra, 3, valueOf(txtOver));
        s.setNumber(50 + extra, 3, valueOf(txtMar));
        s.setNumber(51 + extra, 3, valueOf(txtRisk));
        s.setNumber(52 + extra, 3, valueOf(txtGrand));
        // Takes the heading written to A2 at the start for the line beside the total; with no such
        // cell the line reads just "For ".
        const print::Cell* a2 = s.cell(2, 1);
        s.setText(48 + extra, 4, QStringLiteral("For ") + (a2 ? a2->text : QString()));
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgWarn(QStringLiteral("Printer Error !!!"), estTitle());
        return;
    }
    xl.PrintPreview(this);
}

} // namespace velto
