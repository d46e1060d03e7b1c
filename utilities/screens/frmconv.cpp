/*
 * Converts a typed number between two units of a chosen quantity and shows the result as the user
 * types. Clicking a quantity stores its caption in m_quantity, refills both unit lists and selects
 * the first unit in each. From then on a change of unit or of the typed text leads to
 * ConvertValue, which reads the lists and the input box afresh and writes the read-only output.
 * The list rows are passed to UnitConverter as unit indexes, so the lists must keep the order in
 * which it names the units.
 */
#include "utilities/screens/frmconv.h"

#include "core/ui/screenbase.h"
#include "utilities/unitconverter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velto {

using utilities::ConversionQuantity;
using utilities::UnitConverter;

namespace {

// Names a widget and hands back the same pointer, so that it can be created, named and stored in
// one expression.
template <class W>
W* convNamed(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

frmConv::frmConv(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmConv"));
    setWindowTitle(QStringLiteral("Convertions"));

    fraConv = convNamed(new QGroupBox(QStringLiteral("Convertions"), this), QStringLiteral("fraConv"));
    fraSelect = convNamed(new QGroupBox(QStringLiteral("Select one"), fraConv), QStringLiteral("fraSelect"));
    auto* options = new QGridLayout(fraSelect);
    options->setHorizontalSpacing(16);
    options->setVerticalSpacing(4);
    const QList<ConversionQuantity>& quantities = UnitConverter::quantities();
    // Rounds up to full rows of three columns, with one extra place for CUSTOM. Twenty quantities
    // give (20 + 1 + 2) / 3 = 7 rows. The buttons then run down the columns: index 6 is row 6,
    // column 0, and index 7 is row 0, column 1.
    const int rows = (int(quantities.size()) + 1 + 2) / 3;
    int index = 0;
    for (const ConversionQuantity& q : quantities) {
        auto* o = convNamed(new QRadioButton(q.caption, fraSelect), q.option);
        // The caption is captured by value, so the handler does not depend on the loop variable.
        // It reacts to clicked, which setChecked in code does not raise.
        connect(o, &QRadioButton::clicked, this, [this, caption = q.caption] { chooseQuantity(caption); });
        options->addWidget(o, index % rows, index / rows);
        optQuantity << o;
        ++index;
    }
    // Shown with the quantities; it has no table of its own yet and does nothing.
    optCust = convNamed(new QRadioButton(QStringLiteral("CUSTOM"), fraSelect), QStringLiteral("optCust"));
    // After the loop index equals the number of quantities, so this is the next free cell: with
    // twenty, row 6 of column 2.
    options->addWidget(optCust, index % rows, index / rows);

    lblInput = convNamed(new QLabel(QStringLiteral("INPUT"), fraConv), QStringLiteral("lblInput"));
    lblOutput = convNamed(new QLabel(QStringLiteral("OUTPUT"), fraConv), QStringLiteral("lblOutput"));
    for (QLabel* l : {lblInput, lblOutput}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    lstIn = convNamed(new QListWidget(fraConv), QStringLiteral("lstIn"));
    lstOut = convNamed(new QListWidget(fraConv), QStringLiteral("lstOut"));
    for (QListWidget* l : {lstIn, lstOut}) {
        l->setMinimumSize(230, 150);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    lblIn = convNamed(new QLabel(QStringLiteral("Input"), fraConv), QStringLiteral("lblIn"));
    lblOut = convNamed(new QLabel(QStringLiteral("Output"), fraConv), QStringLiteral("lblOut"));
    txtIn = convNamed(new QLineEdit(fraConv), QStringLiteral("txtIn"));
    txtOut = convNamed(new QLineEdit(fraConv), QStringLiteral("txtOut"));
    txtOut->setReadOnly(true);
    cmdInvert = convNamed(new QPushButton(QStringLiteral("Invert Selected Units"), fraConv), QStringLiteral("cmdInvert"));
    cmdExit = convNamed(new QPushButton(QStringLiteral("&Close"), fraConv), QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdInvert, cmdExit})
        b->setAutoDefault(false);

    // Selecting a row from code raises this signal as well, so SelectFirstUnits and SwapUnits get
    // their labels and result updated without calling ConvertValue themselves.
    connect(lstIn, &QListWidget::currentRowChanged, this, [this] { unitChosen(lstIn, lblIn); });
    connect(lstOut, &QListWidget::currentRowChanged, this, [this] { unitChosen(lstOut, lblOut); });
    connect(txtIn, &QLineEdit::textChanged, this, [this] { ConvertValue(); });
    connect(cmdInvert, &QPushButton::clicked, this, [this] { SwapUnits(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });

    auto* units = new QGridLayout;
    units->setHorizontalSpacing(12);
    units->addWidget(lblInput, 0, 0);
    units->addWidget(lblOutput, 0, 1);
    units->addWidget(lstIn, 1, 0);
    units->addWidget(lstOut, 1, 1);
    units->addWidget(lblIn, 2, 0);
    units->addWidget(lblOut, 2, 1);
    units->addWidget(txtIn, 3, 0);
    units->addWidget(txtOut, 3, 1);
    units->setColumnStretch(0, 1);
    units->setColumnStretch(1, 1);
    units->setRowStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInvert);
    buttons->addWidget(cmdExit);

    auto* inner = new QVBoxLayout(fraConv);
    inner->addWidget(fraSelect);
    inner->addLayout(units, 1);
    inner->addLayout(buttons);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->addWidget(fraConv);
}

// Finds an option button by its object name, CUSTOM included; an unknown name gives null, which
// the caller has to check.
QRadioButton* frmConv::option(const QString& name) const
{
    if (name == optCust->objectName())
        return optCust;
    for (QRadioButton* o : optQuantity)
        if (o->objectName() == name)
            return o;
    return nullptr;
}

// The quantity is stored before the lists are touched, because the selections made at the end
// already convert with it.
void frmConv::chooseQuantity(const QString& caption)
{
    m_quantity = caption;
    const QStringList units = UnitConverter::unitNames(caption);
    FillUnitList(lstIn, units);
    FillUnitList(lstOut, units);
    SelectFirstUnits();
}

void frmConv::FillUnitList(QListWidget* list, const QStringList& units)
{
    // Filled quietly: the selections are made afterwards, one list at a time.
    const bool blocked = list->blockSignals(true);
    list->clear();
    list->addItems(units);
    list->setCurrentRow(-1);
    list->blockSignals(blocked);
}

// The first selection finds no row in lstOut yet, so ConvertValue returns early; the second one
// completes the pair and converts. An empty list is left without a selection.
void frmConv::SelectFirstUnits()
{
    if (lstIn->count() > 0)
        lstIn->setCurrentRow(0);
    if (lstOut->count() > 0)
        lstOut->setCurrentRow(0);
}

void frmConv::unitChosen(QListWidget* list, QLabel* label)
{
    if (QListWidgetItem* item = list->currentItem())
        label->setText(item->text());
    ConvertValue();
}

// Without a quantity or with either list unselected, the output keeps its earlier text. Writing
// txtOut cannot start another round, since its changes are not connected to anything here.
void frmConv::ConvertValue()
{
    const int from = lstIn->currentRow();
    const int to = lstOut->currentRow();
    if (m_quantity.isEmpty() || from < 0 || to < 0)
        return;
    txtOut->setText(UnitConverter::convert(m_quantity, from, to, txtIn->text()));
}

// The typed number stays and only the units change places. Both rows are read before either is
// set, because setting lstIn would lose its old row. With rows 0 and 3 the window converts 3 to 3
// for a moment, then 3 to 0.
void frmConv::SwapUnits()
{
    const int from = lstIn->currentRow();
    const int to = lstOut->currentRow();
    if (from < 0 || to < 0)
        return;
    lstIn->setCurrentRow(to);
    lstOut->setCurrentRow(from);
}

} // namespace velto
