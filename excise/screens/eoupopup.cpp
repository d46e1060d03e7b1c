#include "excise/screens/eoupopup.h"

#include "core/platform/rights.h"

#include <QComboBox>
#include <QDateEdit>

namespace velto {

QComboBox* eouSignatoryBox(QWidget* parent, const char* name)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMinimumWidth(200);
    return b;
}

void fillEouSignatoryBox(QComboBox* box, const excise::EouSignatoryList& list)
{
    box->clear();
    for (const excise::EouSignatory& e : list.entries)
        box->addItem(e.name, e.id);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void showEouSignatory(QComboBox* box, const excise::EouSignatoryList& list, int id)
{
    const int at = excise::eouSignatoryIndex(list, id);
    box->setCurrentIndex(at);
    if (at < 0)
        box->setEditText(QString());
}

QDateEdit* eouDateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

bool eouPaperSaveAllowed(int rightsValue, bool papersStored)
{
    switch (rightsValue) {
    case rights::ViewNew:
        return !papersStored;
    case rights::ViewNewModify:
    case rights::All:
        return true;
    default:
        return false;
    }
}

} // namespace velto
