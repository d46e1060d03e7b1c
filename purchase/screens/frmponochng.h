#pragma once
// frmPONoChng: changes the number and date of the order shown on the calling
// order screen (F12) and of every document of its party that names the order.
// The change needs the caller's Modify rights and passes the caller's screen-lock
// check; the records are OrderNumberChange's (purchase/ponochange.h).
#include "core/ui/handover.h"
#include "purchase/ponochange.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class ScreenBase;

class frmPONoChng : public QDialog {
    Q_OBJECT
public:
    frmPONoChng(handover::OrderNumberChangeCaller& caller, ScreenBase* callerScreen, QWidget* parent = nullptr);

    // Opens the popup modally for the caller (the opener the order screens use).
    static void showModal(handover::OrderNumberChangeCaller& caller, QWidget* callerWidget);

    QLineEdit* txtPOExist = nullptr;
    QDateEdit* dtpPoDateExist = nullptr;
    QLineEdit* txtPOChange = nullptr;
    QDateEdit* dtpPoDateChange = nullptr;
    QLabel* lblFromToWhom = nullptr;
    QLabel* lblPoId = nullptr;
    QLabel* lblID = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdModify_Click();

private:
    void loadOrder();

    handover::OrderNumberChangeCaller& m_caller;
    ScreenBase* m_screen;
    const OrderTopic* m_topic = nullptr;
    OrderNumberChange::Order m_order;
};

} // namespace velto
