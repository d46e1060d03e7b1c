/*
 * Adapts the shared customer order screen to labour work orders, leaving loading and the common
 * handling to the base class. The constructor passes it the fixed settings and texts, lays out the
 * controls, sets up the grid, and then connects the handlers and the Tab order. From then on the
 * overrides step in at single points: Enter in two of the date boxes, the opening of a quantity
 * cell, which proposes a rate from earlier orders, and a deletion, which is refused when a DC
 * inwards names the order.
 */
#include "labour/screens/frmlabourpo.h"

#include "core/ui/flexgrid.h"
#include "labour/workorderchart.h"
#include "labour/workorders.h"
#include "documents/mfgpodefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

using namespace orderui;

namespace {

// Config and Texts stand outside the class because the base constructor takes them before any
// member of frmLabourPO exists.
const OrderScreenConfig Config{.formName = frmLabourPO::formName(), .rightsColumn = QStringLiteral("mnuLabPOIn"),
                               .helpPage = QStringLiteral("TransLabPO.htm"),
                               .caption = QStringLiteral("LABOUR - Work Order - Inwards"), .kind = OrderKind::Labour,
                               .topic = QStringLiteral("LAB"), .orderWord = QStringLiteral("Work Order")};

const CustomerOrderTexts Texts{.notFound = QStringLiteral(" NO Work Order No.(Labour Work) exists with this No."),
                               .notFoundIcon = MsgIcon::Exclamation,
                               .noChart = QStringLiteral("Follo-up Chart is not created for this Work Order."),
                               .chartTitle = QStringLiteral("FOLLOW UP CHART - LABOUR"), .chartTopic = WorkOrderFollowUpTopic,
                               .itemListTip = QStringLiteral("Double Click to Select a Item/Component")};

} // namespace

frmLabourPO::frmLabourPO(QWidget* parent) : CustomerOrderScreen(Config, Texts, parent)
{
    buildControls();
    // Headings and widths are matched by position with the Column enum, eight of each: the fifth,
    // Qty, is ColQty = 4 and is 90 wide. A column added to one must be added to all three.
    setupOrderGrid({QStringLiteral("Sl.No"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item/Comp. Name"),
                    QStringLiteral("UOM"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc %"),
                    QStringLiteral("Due Date")},
                   {46, 170, 270, 60, 90, 90, 60, 95});
    connectOrderHandlers();
    watchHeader({txtPayTerm});

    // Tab runs as Enter does: the customer, the order's number and days, the remarks,
    // then the order's kind, cost centre, terms and value, and the lines. The remarks
    // pass Tab on rather than type it.
    const QList<QWidget*> tabs{cmbCust,     txtPOno,    dtpPODate,   dtpValidFrom, dtpValidTo, txtRem,
                               chkIsOpenPO, chkIsSchPO, cmbCostCntr, txtPayTerm,   txtVal,     msflex->table()};
    // setTabOrder links just two widgets, so the chain is made pair by pair from the second entry
    // on: 12 widgets give 11 links, in the order of the list.
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
}

frmLabourPO::~frmLabourPO() = default;

void frmLabourPO::buildControls()
{
    auto* fraHeader = new QGroupBox(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    chkFollowup->setText(QStringLiteral("Folloup?"));
    auto* fraType = new QGroupBox(QStringLiteral("PO Type"), fraHeader);
    auto* typeLay = new QHBoxLayout(fraType);
    typeLay->setContentsMargins(8, 2, 8, 2);
    typeLay->addWidget(chkIsOpenPO);
    typeLay->addWidget(chkIsSchPO);

    auto* h = new QGridLayout(fraHeader);
    h->setHorizontalSpacing(8);
    h->setVerticalSpacing(5);
    layoutCustomerHalf(h, {QStringLiteral("WO Id"), QStringLiteral("TIN No."), QStringLiteral("WORK  ORDER NO."),
                           QStringLiteral("W.O. VALID-->*  From")});

    // Column 4 is only a gap between the customer's half on the left and this screen's own boxes
    // in columns 5 and 6.
    h->setColumnMinimumWidth(4, 18);
    // The PO type box covers rows 0 and 1 across both columns, which is why the cost centre starts
    // at row 2.
    h->addWidget(fraType, 0, 5, 2, 2);
    h->addWidget(label(fraHeader, QStringLiteral("*  Cost Center")), 2, 5);
    h->addWidget(cmbCostCntr, 2, 6);
    h->addWidget(label(fraHeader, QStringLiteral("* Payment Terms")), 3, 5);
    h->addWidget(txtPayTerm, 3, 6);
    h->addWidget(label(fraHeader, QStringLiteral("*Remarks")), 4, 5, Qt::AlignTop);
    h->addWidget(txtRem, 4, 6, 2, 1);
    h->setColumnStretch(1, 3);
    h->setColumnStretch(6, 2);

    fraItems->setTitle(QStringLiteral("Items Details"));
    auto* itemsLay = new QVBoxLayout(fraItems);
    itemsLay->setContentsMargins(6, 6, 6, 6);
    itemsLay->addWidget(msflex);

    auto* valueRow = new QHBoxLayout;
    valueRow->addStretch();
    valueRow->addWidget(label(this, QStringLiteral("WORK ORDER VALUE ")));
    valueRow->addWidget(txtVal);
    valueRow->addWidget(label(this, QStringLiteral("(In  Rs)")));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    outer->addWidget(fraHeader);
    // The stretch gives spare height to the lines, while header, value and buttons keep theirs.
    outer->addWidget(fraItems, 1);
    outer->addLayout(valueRow);
    outer->addLayout(commandRow(QStringLiteral("Search WO No.")));
    outer->addLayout(noteRow({}));
    resize(1000, 620);
}

void frmLabourPO::onLoad() { loadOrderScreen(); }

bool frmLabourPO::eventFilter(QObject* watched, QEvent* e)
{
    // Enter moves on from the order's day through its validity to the remarks, past
    // a box that is locked.
    if (e->type() == QEvent::KeyPress && (watched == dtpPODate || watched == dtpValidFrom)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The list holds the boxes after the current one, and the first enabled one gets the
            // focus. From the order's day with both validity dates locked, Enter lands in the
            // remarks.
            const QList<QWidget*> rest = watched == dtpPODate ? QList<QWidget*>{dtpValidFrom, dtpValidTo, txtRem}
                                                              : QList<QWidget*>{dtpValidTo, txtRem};
            for (QWidget* next : rest) {
                if (next->isEnabled()) {
                    next->setFocus();
                    break;
                }
            }
            // Enter is used up even if no box could take the focus, so it does not reach the base
            // class as well.
            return true;
        }
    }
    return CustomerOrderScreen::eventFilter(watched, e);
}

void frmLabourPO::cellOpening(int row, int col)
{
    CustomerOrderScreen::cellOpening(row, col);
    // Opening the quantity of a new line proposes the rate and discount of the
    // item's latest work-order line. A saved line keeps its own: the invoices
    // take their rates from it.
    if (col != ColQty || isSavedLine(row))
        return;
    // An unknown code gives no item, and without an item no rate is looked up, so both cases end
    // in the branch below. The rate is asked for with the Labour kind, so it comes from work
    // orders.
    const auto item = PoDefaults(prod().dbconnection).itemByCode(msflex->TextMatrix(row, ColCode));
    const auto latest = item ? PoDefaults(prod().dbconnection, OrderKind::Labour).latestLineRate(item->id) : std::nullopt;
    if (!latest) {
        // With nothing to propose, the discount is emptied and the rate stays as it is.
        msflex->setTextMatrix(row, ColDisc, QString());
        return;
    }
    msflex->setTextMatrix(row, ColRate, latest->rate.toPlainString());
    msflex->setTextMatrix(row, ColDisc, latest->discount.toPlainString());
}

bool frmLabourPO::deleteRefusedBeyondDraws(int poId, bool* ok)
{
    // A DC inwards that names the order finds it by number and customer.
    const std::optional<MfgPoRecord> rec = orders().load(poId);
    // An order that cannot be read sets ok to false. The caller must look at ok first, since the
    // returned false alone would mean that nothing stands against the deletion.
    if (!rec) {
        *ok = false;
        return false;
    }
    return orders().challanNames(rec->poNo, rec->custId, ok);
}

} // namespace velto
