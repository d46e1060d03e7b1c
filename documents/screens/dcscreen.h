#pragma once
// DcScreen: the delivery and receipt screens (challans going out, DCs and goods
// coming in) on DocumentScreen, with one header layout for all of them. The left
// column says who the goods go to or come from and with which papers: the party,
// the store, the challan's number and date, the order and its date, a reference
// document and its date. The right column holds the transport (mode, vehicle, from,
// to) under the fields a screen adds there itself (its id, its own date, cost
// centre ...).
//
// A screen builds its header in the order Enter moves through it, calling the parts
// it has and adding its own fields between them with DocumentScreen's add* calls:
//
//   cmbCust = addParty({"cmbCust", "To Customer", customerSql, "Issue From Store", StoreKind::CanIssue});
//   addOurChallan("Our DC NO.");
//   addOrder("Customer PO", "PO Date", orderSql);
//   addTransport();
//   txtRem = addRemarksBox(...);
//   ...
//   addOrderNotices();   // in the row under the grid
//
// The controls keep the names every such screen gives them; only the party's box is
// named by the screen (cmbCust, cmbVendor).
#include "core/ui/documentscreen.h"

#include <QDateEdit>
#include <functional>
#include <optional>
#include <utility>

namespace velto {

struct DcParty {
    QString name;  // the party box's object name
    QString caption;
    // The names the box offers, as a choice list refilled on New; empty: the screen
    // fills the list itself.
    QString listSql;
    QString storeCaption;
    StoreKind storeKind = StoreKind::CanIssue;
    // What the screen's messages call the document ("DC", "GRN").
    QString document = QStringLiteral("DC");
};

class DcScreen : public DocumentScreen {
    Q_OBJECT
public:
    using DocumentScreen::DocumentScreen;
    ~DcScreen() override;

    QComboBox* cmbStore = nullptr;
    QLineEdit* txtDCNo = nullptr;
    QDateTimeEdit* dtpDCDate = nullptr;
    QComboBox* cmbPONo = nullptr;
    QDateTimeEdit* dtpPODate = nullptr;
    QLineEdit* txtTransport = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QLineEdit* txtTransFrom = nullptr;
    QLineEdit* txtTransTo = nullptr;
    // The order's notices under the grid: an open order, a cancelled one.
    QLabel* lblOpenPO = nullptr;
    QLabel* lblPOCancl = nullptr;

protected:
    enum Column { Left = 0, Right = 1 };

    // What these screens declare alike (their records take correspondence, and the
    // messages they word the same); the screen adds its own.
    static DocDecl dcDeclaration(const QString& table, const QString& keyColumn);

    // The party (its box returned) and the store the lines issue from or add to.
    QComboBox* addParty(const DcParty& p);
    // The party chosen in the box addParty made (the record's party for its correspondence).
    int correspondenceNameId() const override;
    // Our own challan: the document's number and its date and time.
    void addOurChallan(const QString& numberCaption);
    // The sender's challan: its number (the document's number box when the screen
    // proposes and searches by it, otherwise plain text) and its day.
    void addSendersChallan(const QString& numberCaption, bool documentNumber);
    // The order and its day. listSql as for the party; maxLength 0 keeps the box's own.
    void addOrder(const QString& caption, const QString& dateCaption, const QString& listSql = QString(), int maxLength = 0);
    // A reference document of the party (a list the screen fills) and its day.
    std::pair<QComboBox*, QDateEdit*> addReference(const QString& name, const QString& caption, const QString& dateName,
                                                   const QString& dateCaption);
    // Mode of transport, vehicle number, from and to.
    void addTransport(const QString& vehicleCaption = QStringLiteral("* Vehicle Number"),
                      const QString& fromCaption = QStringLiteral("* From"),
                      const QString& transportCaption = QStringLiteral("* Mode of Transport"),
                      const QString& toCaption = QStringLiteral("* To"));
    // The two notices, at the end of the row under the grid as it stands.
    void addOrderNotices();
    // Enter in the order box first chooses the first order that begins with the typed
    // text (ignoring case; none when none does, the text staying), then runs pick as a
    // click on an order would run it; pick says where the focus goes then. On a shown
    // document whose box still holds its own order (showOrderNo), Enter only moves on.
    void onOrderEnter(std::function<AfterEnter()> pick);
    // The order's number shown in the order box as given, the box's entry of that
    // number chosen with it: an editable box left by the focus (to another field, or
    // to a window such as the order's history) picks the entry its text names when
    // that entry is not its current one, which would run the order's click over the
    // lines on screen. Return there on the shown document moves on likewise.
    void showOrderNo(const QString& poNo);
    // The party picked in its box (a click on an entry of the list), as `picked`. The
    // box itself also takes the entry its text names when the focus leaves it: on a
    // shown document that picks nothing, so that a party typed over the document
    // (without the screen's own Return) leaves its order and lines as they were shown;
    // the box keeps the typed text, and the save names it (refusePartyTypedOver).
    void onPartyPicked(std::function<void()> picked);
    // A Save or Modify refused while the party box names another party than `drawn`,
    // whose `what` (its order, its DCs, its goods) the document `how` (draws on,
    // receives): told so, naming both, the focus in the box with its text selected;
    // the document stays as it is shown.
    void refusePartyTypedOver(const QString& drawn, const QString& what, const QString& how = QStringLiteral("draws on"));
    // The same for a document on the order `order` ("work order WO-1"), which it
    // `orderHow`, or on none (empty): then the goods it `goodsHow` are named.
    void refuseOrderOrGoodsTypedOver(const QString& drawn, const QString& order, const QString& orderHow,
                                     const QString& goodsHow);
    // F10: cancels the shown challan, or reverts a cancelled one, after the user's
    // Yes; setCancelled writes it (false with the reason); the challan is shown again.
    void cancelOrRevertShown(bool cancelled, const std::function<bool(int key, bool cancel, QString* why)>& setCancelled);

    // Modify of a challan that carries its customer's invoice on its rows (the sales
    // DC, the labour DC outwards): the question cautions that the invoice is made zero
    // when the challan carries an invoice number as stored at the press (carries: that
    // read; nullopt when it failed, which is told and stops the Modify: true). Another
    // workstation may invoice it while the question is open; the save learns from
    // invoiceCautioned() whether this clerk was cautioned, and refuses to make zero an
    // invoice he was not cautioned about.
    bool askChallanModify(std::optional<bool> carries);
    bool invoiceCautioned() const { return m_invoiceCautioned; }

    // Locks (or frees) the party, our or the sender's challan number and day, and the
    // order with its day: a challan that goods came back against, or one just
    // saved, keeps them until another is shown.
    void lockChallanHeader(bool locked);
    // A write refused because goods came back against the challan elsewhere (or were
    // taken back) meanwhile: told, and the challan shown again as it now stands.
    void showAsItStands(const QString& refusal);
    // F11: the history of the order typed in the order box (topic "LAB", "SUBCON");
    // orderId finds it for the typed number (0: none).
    void showOrderHistory(const QString& topic, const std::function<int(const QString& poNo)>& orderId);
    // F12: the history of the shown challan, once it is in the screen's table.
    void showChallanHistory(const QString& topic);

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QComboBox* m_partyBox = nullptr;
    QString m_partyCaption;
    QString m_documentWord;
    // The party box as the focus left it on a shown document: its entry and text,
    // which the box's own pick on leaving is turned back to.
    struct PartyLeft {
        int index = -1;
        QString text;
    };
    std::optional<PartyLeft> m_partyLeft;
    bool m_partyPickedByScreen = false;
    // The order number showOrderNo gave, with the party then chosen.
    struct ShownOrder {
        int party = 0;
        QString number;
    };
    std::optional<ShownOrder> m_shownOrder;
    // The Modify under way cautioned that the challan's invoice is made zero.
    bool m_invoiceCautioned = false;
    QComboBox* listBox(const QString& name, const QString& caption, const QString& sql);
    QDateEdit* dayBox(const QString& name, const QString& caption);
};

} // namespace velto
