#pragma once
// The one pick list of a voucher screen: a list box that serves the head, payee and
// type boxes (and the bills grid's bill cell). The box that gets the focus owns and
// refills it; typing selects the first entry beginning with the trimmed text (case
// ignored); Enter copies the entry into the box; a double click copies it only
// while the screen allows (Save enabled).
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QListWidget;

namespace velto {

class VoucherPickList : public QObject {
    Q_OBJECT
public:
    explicit VoucherPickList(QListWidget* list, QObject* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QLineEdit* owner() const { return m_owner; }

    // The box takes the list: cleared, filled by `fill`, shown, and the entry of the
    // box's text selected.
    void own(QLineEdit* box, const std::function<void(QListWidget*)>& fill);
    // Cleared and hidden; nobody owns it.
    void release();
    // Select_By_Prefix: the first entry whose leading characters equal the trimmed
    // text, case ignored; none for an empty text or no match. Returns the row or -1.
    int selectByPrefix(const QString& text);
    // Enter: the selected entry's trimmed text into the owner (when one is selected).
    void copySelected();
    // A double click copies only while this says yes.
    void setCopyAllowed(std::function<bool()> allowed) { m_copyAllowed = std::move(allowed); }

signals:
    // After a double click copied an entry into the owner.
    void copied(QLineEdit* box);

private:
    QListWidget* m_list;
    QLineEdit* m_owner = nullptr;
    std::function<bool()> m_copyAllowed;
};

} // namespace velto
