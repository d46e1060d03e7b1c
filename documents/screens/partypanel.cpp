/*
 * Builds the four party controls and fills them from whichever master table the PartyTable names.
 * The screen refreshes the box with reload, works out the party's id itself, and passes that id on
 * for the details and the item list. The panel remembers no current party, so those two must be
 * called again whenever the party changes.
 */
#include "documents/screens/partypanel.h"

#include "core/platform/clsprod.h"
#include "core/platform/recordset.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

namespace velto {

// The statements name the master's table and columns from the screen's PartyTable,
// which is fixed in the code; every value is bound.

PartyPanel::PartyPanel(const PartyTable& table, QWidget* parent, const char* boxName, const char* taxName) : m_table(table)
{
    // The controls belong to the Qt parent, which deletes them; the panel only points to them.
    box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setEditable(true);
    // A typed name is not added to the list, which holds only what reload read.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    widthFromLayout(box);
    address = new QTextEdit(parent);
    address->setObjectName(QStringLiteral("rtbAddr"));
    address->setReadOnly(true);
    address->setFixedHeight(54);
    cst = new QLineEdit(parent);
    cst->setObjectName(QStringLiteral("txtCST"));
    taxNo = new QLineEdit(parent);
    taxNo->setObjectName(QString::fromLatin1(taxName));
    for (QLineEdit* e : {cst, taxNo})
        e->setReadOnly(true);
}

QString PartyPanel::idLookupSql() const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_table.idColumn, m_table.table, m_table.nameColumn);
}

void PartyPanel::reload(clsProd& prod)
{
    // Kept before the refill, which replaces the entries.
    const QString text = box->currentText();
    load_combo(prod, box,
               QStringLiteral("SELECT %1, %2 FROM %3 WHERE Inactive = 0 ORDER BY %2").arg(m_table.idColumn, m_table.nameColumn, m_table.table));
    // Matches the whole name regardless of case, so "acme" finds "ACME". A name not found gives
    // -1, which clears the box, hence the text put back below; that party then has no entry to
    // take an id from.
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
    if (box->currentIndex() < 0)
        box->setEditText(text);
}

void PartyPanel::clearDetails()
{
    address->clear();
    cst->clear();
    taxNo->clear();
}

void PartyPanel::showDetails(clsProd& prod, int partyId)
{
    // Cleared before reading, so a party that is not found or a failed read does not leave the
    // previous party's details on screen.
    clearDetails();
    prod.open_temp_rec(QStringLiteral("SELECT %1, CSTNo, %2 FROM %3 WHERE %4 = ?")
                           .arg(m_table.addrColumn, m_table.taxColumn, m_table.table, m_table.idColumn),
                       {partyId});
    // The values are read by position, in the order of the SELECT above: address, CSTNo, second
    // tax number.
    Recordset& r = prod.tmp_Rec;
    if (r.isOpen() && !r.isEmpty()) {
        r.MoveFirst();
        address->setPlainText(r.value(0).toString().trimmed());
        cst->setText(r.value(1).toString().trimmed());
        taxNo->setText(r.value(2).toString().trimmed());
    }
    prod.close_temp_rec();
}

void PartyPanel::loadItems(clsProd& prod, QListWidget* list, int partyId) const
{
    list->clear();
    if (partyId > 0)
        load_list(prod, list,
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? "
                                 "AND ClassId = ?) AND Hide = 0 ORDER BY %1")
                      .arg(m_table.itemOrder),
                  {partyId, m_table.itemClass});
    // Also reached when the party's items are all hidden or no party is chosen. The callback holds
    // prod by reference and the list by pointer, so both must live until it runs.
    if (list->count() == 0)
        defer_list(list, [&prod, list] { load_list(prod, list, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode")); });
}

} // namespace velto
