#include "accounts/screens/voucherpicklist.h"

#include <QLineEdit>
#include <QListWidget>

namespace velto {

VoucherPickList::VoucherPickList(QListWidget* list, QObject* parent) : QObject(parent), m_list(list)
{
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!m_owner || !item || (m_copyAllowed && !m_copyAllowed()))
            return;
        m_owner->setText(item->text().trimmed());
        m_owner->setCursorPosition(m_owner->text().size());
        m_owner->setFocus();
        emit copied(m_owner);
    });
}

void VoucherPickList::own(QLineEdit* box, const std::function<void(QListWidget*)>& fill)
{
    m_owner = box;
    m_list->clear();
    if (fill)
        fill(m_list);
    m_list->show();
    selectByPrefix(box->text());
}

void VoucherPickList::release()
{
    m_owner = nullptr;
    m_list->clear();
    m_list->hide();
}

int VoucherPickList::selectByPrefix(const QString& text)
{
    const QString t = text.trimmed();
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
            m_list->setCurrentRow(i);
            m_list->scrollToItem(m_list->item(i));
            return i;
        }
    }
    return -1;
}

void VoucherPickList::copySelected()
{
    if (!m_owner)
        return;
    const QListWidgetItem* item = m_list->currentItem();
    if (item && item->isSelected())
        m_owner->setText(item->text().trimmed());
}

} // namespace velto
