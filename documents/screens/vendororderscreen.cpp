/*
 * Builds and serves the party and quotation part of an order screen. buildQuoteControls has to run
 * first: it makes the party panel that loading, showing and clearing all go through, and the
 * controls that layQuoteRows and layOutScreen then place. onLoad fills the lists and the prefix
 * before browsing opens. When a party is taken, its id drives the queries for addressees, items
 * and details, with table and column names coming from the configuration and ids bound as
 * parameters.
 */
#include "documents/screens/vendororderscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

using namespace orderui;

VendorOrderScreen::VendorOrderScreen(const OrderScreenConfig& config, const VendorOrderParty& party, QWidget* parent)
    : OrderScreen(config, parent), m_partyConfig(party)
{
}

VendorOrderScreen::~VendorOrderScreen() = default;

QComboBox* VendorOrderScreen::buildQuoteControls(QGroupBox* head)
{
    m_party = std::make_unique<PartyPanel>(m_partyConfig.master, head, m_partyConfig.boxName, "txtKST");
    QComboBox* partyCombo = nullptr;
    // The panel makes these four controls. The box is handed on through setPartyBox, and later
    // code reaches it by partyBox().
    std::tie(partyCombo, rtbAddr, txtCST, txtKST) = m_party->controls();
    setPartyBox(partyCombo);
    txtPrefix = box(head, "txtPrefix");
    txtPrefix->setReadOnly(true);
    txtPrefix->setMaximumWidth(70);
    keepAcrossNew({txtPrefix});  // the company's prefix, read when the screen opens
    cmbKindAttn = combo(head, "cmbKindAttn");
    cmbKindAttn->lineEdit()->setMaxLength(250);
    txtRefQuoteNo = box(head, "txtRefQuoteNo", 50);
    dtpRefQuoteDate = dateBox(head, "dtpRefQuoteDate");
    // txtRem and cmdPrint are not made here, so they must exist before this method is called.
    txtRem->setFixedHeight(44);
    cmdPrint->setText(QStringLiteral("&Printer"));
    return partyCombo;
}

// The grid layout must already be set on the header box, since the labels take their parent from
// it. Captions go in the even columns and controls in the odd ones. Two rows are filled, so r ends
// at 2 and the address spans rows 2 and 3 of column 1. The caller gets 2 back and may use the
// other columns of those rows, but has to leave column 1 free until row 4.
int VendorOrderScreen::layQuoteRows(QGridLayout* h, const QString& idCaption, const QString& numberCaption,
                                    const QString& dateCaption, const QString& partyCaption)
{
    QWidget* head = h->parentWidget();
    h->setVerticalSpacing(4);
    int r = 0;
    h->addWidget(new QLabel(idCaption, head), r, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtId);
    idRow->addStretch();
    idRow->addWidget(imgCancel);
    h->addLayout(idRow, r, 1);
    h->addWidget(new QLabel(numberCaption, head), r, 2);
    auto* noRow = new QHBoxLayout;
    noRow->addWidget(txtPrefix);
    noRow->addWidget(txtPOno, 1);
    h->addLayout(noRow, r, 3);
    h->addWidget(new QLabel(dateCaption, head), r, 4);
    h->addWidget(dtpPODate, r++, 5);
    h->addWidget(new QLabel(partyCaption, head), r, 0);
    h->addWidget(partyBox(), r, 1);
    h->addWidget(new QLabel(QStringLiteral("* Ref.Quote"), head), r, 2);
    h->addWidget(txtRefQuoteNo, r, 3);
    h->addWidget(new QLabel(QStringLiteral("Quote Date"), head), r, 4);
    h->addWidget(dtpRefQuoteDate, r++, 5);
    h->addWidget(rtbAddr, r, 1, 2, 1);
    return r;
}

void VendorOrderScreen::layOutScreen(QGroupBox* head, QLayout* valueRow, const QString& searchLabel, const QList<QWidget*>& links)
{
    // Made last, the terms box comes after the screen's own controls in the tab order.
    rtbTerms = new QPlainTextEdit(this);
    rtbTerms->setObjectName(QStringLiteral("rtbTerms"));
    rtbTerms->setFixedHeight(60);
    // This becomes the screen's own layout, and a widget takes only one, so the method is to be
    // called once.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(head);
    // The grid alone has a stretch factor, so it takes the spare height when the window grows.
    outer->addWidget(msflex, 1);
    outer->addLayout(valueRow);
    outer->addWidget(new QLabel(QStringLiteral("Terms and Conditions"), this));
    outer->addWidget(rtbTerms);
    outer->addLayout(commandRow(searchLabel));
    outer->addLayout(noteRow(links));
    resize(1000, 660);
}

// ---- loading and showing ---------------------------------------------------------------------------

void VendorOrderScreen::onLoad()
{
    // Stays set while the lists and the prefix are filled and is dropped before openBrowse shows
    // anything. m_reloadItems is cleared because reloadLists has just loaded the items.
    m_loading = true;
    reloadLists();
    txtPrefix->setText(prod().Retrieve_Name(QStringLiteral("SELECT %1 FROM Misc").arg(m_partyConfig.prefixColumn)).trimmed());
    m_loading = false;
    m_reloadItems = false;
    openBrowse();
}

void VendorOrderScreen::reloadLists()
{
    // The party list comes first, because loadPartyItems looks up the party named in that box.
    m_party->reload(prod());
    loadMeasures();
    loadPartyItems();
}

int VendorOrderScreen::namedParty() const { return comboId(partyBox(), m_party->idLookupSql()); }

void VendorOrderScreen::loadPartyItems() { m_party->loadItems(prod(), lstItemCode, namedParty()); }

void VendorOrderScreen::showPartyDetails() { m_party->showDetails(prod(), namedParty()); }

void VendorOrderScreen::showPartyName(const QString& name)
{
    QComboBox* party = partyBox();
    // The match ignores case. A name not in the list gives -1, which drops the former choice
    // before the name is put in as text.
    party->setCurrentIndex(party->findText(name, Qt::MatchFixedString));
    if (party->currentIndex() < 0)
        party->setEditText(name);
}

// Refills the addressee list without losing what stands in the box: the text is read before the
// list is loaded and set back at the end. The party master's contact is offered only when no
// earlier order names an addressee.
void VendorOrderScreen::loadKindAttn()
{
    const int party = chosenParty();
    const QString text = cmbKindAttn->currentText();
    load_combo1(prod(), cmbKindAttn,
                QStringLiteral("SELECT DISTINCT TRIM(KindAttn) FROM %1 WHERE %2 = ? AND TRIM(KindAttn) <> '' "
                               "ORDER BY TRIM(KindAttn)")
                    .arg(m_partyConfig.orderTable, m_partyConfig.partyColumn),
                {party});
    if (cmbKindAttn->count() == 0) {
        const PartyTable& m = m_partyConfig.master;
        const QString contact =
            prod().Retrieve_Name(QStringLiteral("SELECT contact FROM %1 WHERE %2 = ?").arg(m.table, m.idColumn), {party}).trimmed();
        if (!contact.isEmpty())
            cmbKindAttn->addItem(contact);
    }
    cmbKindAttn->setEditText(text);
}

// chosenParty decides whether anything happens: at 0 or below the lists and details stay as they
// were. The items and details then go by namedParty, which reads the box itself, so the box must
// still name the party being taken.
int VendorOrderScreen::takeParty(bool withKindAttn)
{
    const int party = chosenParty();
    if (party <= 0)
        return 0;
    if (withKindAttn)
        loadKindAttn();
    loadPartyItems();
    showPartyDetails();
    return party;
}

// Latest means the highest POId, not the latest order date.
int VendorOrderScreen::lastOrderOf(int partyId)
{
    return prod()
        .Retrieve_Id(QStringLiteral("SELECT MAX(POId) FROM %1 WHERE %2 = ?").arg(m_partyConfig.orderTable, m_partyConfig.partyColumn),
                     {partyId})
        .toInt();
}

void VendorOrderScreen::clearQuoteHeader()
{
    clearSharedFields();
    txtRefQuoteNo->clear();
    m_party->clearDetails();
    // The entries belong to the former party, so they go together with the text; loadKindAttn
    // fills them for the next one.
    cmbKindAttn->clear();
    cmbKindAttn->setEditText(QString());
    dtpRefQuoteDate->setDate(Clock::today());
}

// ---- print ----------------------------------------------------------------------------------------

QString VendorOrderScreen::firmSetting(const char* column)
{
    // A column name cannot be bound as a parameter, so it becomes part of the statement. Pass a
    // fixed column name of Misc, as takeFirmAndLines does.
    return prod().Retrieve_Name(QStringLiteral("SELECT %1 FROM Misc").arg(QLatin1String(column)));
}

// Takes the cells' text as displayed, with no rounding or conversion here. The values are matched
// to orderprint::Line by position, so their order must follow that type's fields. A grid without
// data rows gives an empty list.
QList<orderprint::Line> VendorOrderScreen::printLines() const
{
    QList<orderprint::Line> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                      msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColUnit), msflex->TextMatrix(r, ColRate),
                      msflex->TextMatrix(r, ColDisc), msflex->TextMatrix(r, ColDue)});
    return lines;
}

} // namespace velto
