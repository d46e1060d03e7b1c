#pragma once
// CustomerOrderScreen: the order screens of a customer's orders, the purchase
// orders inwards (frmMfgPO) and the labour work orders (frmLabourPO), which share
// their records (CustomerOrders of the kind), the customer with its address and
// tax numbers, the item list of the customer's items (else every item shown),
// the payment terms, the follow-up number and chart, the rate proposal and the
// search by an order number that several customers may share.
#include "documents/followupchart.h"
#include "documents/screens/orderscreen.h"
#include "documents/screens/partypanel.h"

#include <memory>

class QGroupBox;
class QGridLayout;
class QTextEdit;

namespace velto {

struct CustomerOrderTexts {
    QString notFound;        // the search found no order with the number
    MsgIcon notFoundIcon = MsgIcon::Information;
    QString noChart;         // Print on a saved order without a follow-up chart
    QString chartTitle;      // the chart's caption
    QString chartTopic;      // its rows-per-page setting
    QString itemListTip;     // the item list's tool tip
};

class CustomerOrderScreen : public OrderScreen {
    Q_OBJECT
public:
    CustomerOrderScreen(const OrderScreenConfig& config, const CustomerOrderTexts& texts, QWidget* parent = nullptr);
    ~CustomerOrderScreen() override;

    QComboBox* cmbCust = nullptr;
    QTextEdit* rtbAddr = nullptr;
    QLineEdit* txtCST = nullptr;
    QLineEdit* txtTinNo = nullptr;
    QCheckBox* chkFollowup = nullptr;
    QLineEdit* txtFollowUpNo = nullptr;
    QLabel* lblFollowUpDate = nullptr;
    QLineEdit* txtPayTerm = nullptr;
    QGroupBox* fraItems = nullptr;

    bool poHasDeliveries() const { return m_hasDraws; }
    // The order as the screen holds it, as Save and Modify pass it on.
    virtual MfgPoEntry entry() const;
    int orderPartyId() const override { return resolvedCustId(); }

public slots:
    void cmdNew_Click() override;
    void cmdPrint_Click() override;
    void cmbCust_Click();
    void lblGO_Click() override;

protected:
    CustomerOrders orders() { return CustomerOrders(prod().dbconnection, config().kind); }
    int resolvedCustId() const;

    // Loads the lists, sets the dates and opens the browse (the screen's onLoad).
    void loadOrderScreen();
    bool eventFilter(QObject* watched, QEvent* e) override;

    // ---- hooks of the two screens ----------------------------------------------------------
    // A customer was chosen (click, or Enter in the box).
    virtual void customerChosen();
    virtual void showOrderExtras(const MfgPoRecord&) {}
    virtual void newOrderExtras() {}
    // The rate and discount proposed when a typed code becomes an item.
    virtual void suggestRate(int itemId, int row);

    // ---- OrderScreen hooks -------------------------------------------------------------------
    bool showOrder(int poId) override;
    void clearOrderScreen() override;
    void reloadLists() override;
    void loadPartyItems() override;
    PoRefusal validateShown(PoWrite mode, bool knownDraws) override;
    CustomerOrders::SaveResult saveShown(PoWrite mode, bool knownDraws) override;
    bool readHasDraws(int poId, bool* ok) override;
    DeleteOutcome removeOrder(int poId, QString* why) override;
    bool orderExists(int poId) override;
    void cellTyped(int row, int col) override;
    void afterButtons() override;

    void loadCustomers();
    void showCustomerDetails();

    // Lays out the left half of the header, the same on both screens but for its
    // captions: id and follow-up, customer and address, tax numbers, order number and
    // date, validity (rows 0 to 5, columns 0 to 3).
    struct HeaderCaptions {
        QString id, taxNo, orderNo, valid;
    };
    void layoutCustomerHalf(QGridLayout* h, const HeaderCaptions& captions);

private:
    CustomerOrderTexts m_texts;
    std::unique_ptr<PartyPanel> m_customer;
};

} // namespace velto
