#pragma once
// The party of an order screen, a customer or a vendor: its box (the active parties
// of the master, a party no longer active still shown by name), its address and two
// tax numbers read from the master, and the list of its own items (every item when
// it has none). The screens differ only in the master they read (PartyTable).
#include <QString>
#include <tuple>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QWidget;

namespace velto {

class clsProd;

struct PartyTable {
    QString table;        // "Customer"
    QString idColumn;     // "CustId"
    QString nameColumn;   // "CustName"
    QString addrColumn;   // "CustAddr"
    QString taxColumn;    // the second tax number beside CSTNo ("VATRegNo")
    int itemClass = 1;    // the Itemsub class that ties items to the party
    QString itemOrder;    // the column the party's own items are listed by
};

class PartyPanel {
public:
    // The controls, made in this order (the tab order): box, address, CST, tax number.
    PartyPanel(const PartyTable& table, QWidget* parent, const char* boxName, const char* taxName);

    QComboBox* box = nullptr;
    QTextEdit* address = nullptr;
    QLineEdit* cst = nullptr;
    QLineEdit* taxNo = nullptr;
    // The four, for the screen's members: box, address, CST, tax number.
    std::tuple<QComboBox*, QTextEdit*, QLineEdit*, QLineEdit*> controls() const { return {box, address, cst, taxNo}; }

    // The statement that finds a party by its name (one bound name), for a name no
    // longer in the list.
    QString idLookupSql() const;
    // Lists the active parties again, keeping what the box shows.
    void reload(clsProd& prod);
    // The address and tax numbers of the party (cleared first; none for id 0).
    void showDetails(clsProd& prod, int partyId);
    void clearDetails();
    // The party's own items that are not hidden; every item when it has none.
    void loadItems(clsProd& prod, QListWidget* list, int partyId) const;

private:
    PartyTable m_table;
};

} // namespace velto
