#include "accounts/screens/frmpayments.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/print/printfill.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/optionaldateedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velto {

namespace {

// The busy pointer for the length of a print, back on every way out.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

QString rupees(const Decimal& amount)
{
    return QStringLiteral("Rs. ") + print::groupedAmount(amount);
}

} // namespace

VoucherConfig frmPayments::paymentConfig()
{
    VoucherConfig c;
    c.kind = accounts::Kind::Payment;
    c.formName = QStringLiteral("frmPayments");
    c.rightsColumn = QStringLiteral("mnuPayments");
    c.screenFrame = QStringLiteral("Payments");
    c.numberFrame = QStringLiteral("Payment Running No.");
    c.numberCaption = QStringLiteral("Payment No");
    c.dateCaption = QStringLiteral("Payment Dt.");
    c.detailsFrame = QStringLiteral("Payments Details");
    c.headCaption = QStringLiteral("Expense Type");
    c.partyCaption = QStringLiteral("Pay To");
    c.typeCaption = QStringLiteral("Payment Type");
    c.headMissingText = QStringLiteral("Please Enter the Expense Type...");
    c.partyMissingText = QStringLiteral("Please Enter the 'Pay To' Whom?");
    c.badTypeText = QStringLiteral("Please Enter a Valid Pay Type ");
    c.chequeLeafButton = true;
    return c;
}

frmPayments::frmPayments(QWidget* parent) : VoucherScreen(paymentConfig(), parent)
{
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdChequePrint, &QPushButton::clicked, this, [this] { cmdChequePrint_Click(); });
}

bool frmPayments::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled() || rightsValue() < rights::ViewNew || lockRefuses())
        return false;
    if (cmdSave->isEnabled()) {
        if (msgBox(QStringLiteral("Do you want to save changes?"), MsgButtons::YesNo, MsgIcon::None, session().msgtxt)
            == MsgAnswer::Yes) {
            cmdSave_Click();
            return false;
        }
    }
    const BusyPointer busy;
    if (cmdSave->isEnabled()) {
        msgStop(QStringLiteral("First save your record"), session().msgtxt);
        return false;
    }
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify || shownId() <= 0)
        return false;
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\PAYMENTS.xlt")))
        return false;
    const Decimal amount = typedAmount();
    try {
        print::Sheet& s = xl.ActiveSheet();
        const QStringList heading =
            print::breakLines(prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc")).trimmed());
        for (int i = 0; i < 4; ++i)
            s.setText(2 + i, 1, heading.value(i));
        s.setText(QStringLiteral("C10"), lblPayId->text());
        // The description as typed, kept as text.
        s.setText(QStringLiteral("C19"), txtDesc->text());
        const QString head = txtExpType->text();
        s.setText(QStringLiteral("C13"),
                  head.trimmed().compare(QStringLiteral("Others"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Expense") : head);
        s.setText(QStringLiteral("C14"), txtToWhom->text());
        s.setText(QStringLiteral("C15"), rupees(amount) + QStringLiteral("/-"));
        if (optBank->isChecked()) {
            s.setText(QStringLiteral("E15"), QStringLiteral("Bank A/c  : ") + cmbBank->currentText());
            if (!DTPCHDate->isEmpty() && !txtChNo->text().trimmed().isEmpty())
                s.setText(QStringLiteral("E16"), QStringLiteral("Cheque No : ") + txtChNo->text().trimmed()
                                                     + QStringLiteral(" Dt. ")
                                                     + DTPCHDate->dateOrNull().toString(QStringLiteral("dd/MM/yyyy")));
        }
        s.setDate(QStringLiteral("F10"), DTPPayDate->date());
        s.setText(QStringLiteral("B18"), accounts::amountInWords(amount).toUpper());
        const bool billHead = headCode() == 3 || headCode() == 4;
        if (billHead && (typeCode() == accounts::type::Automatic || typeCode() == accounts::type::Manual)) {
            // One row per bill, inserted above the words and the description.
            for (int i = 1; i <= msflexBills->dataRowCount(); ++i) {
                const int row = msflexBills->firstDataRow() + i - 1;
                s.insertRows(16 + i, 1);
                s.setText(16 + i, 2, QStringLiteral("Agst Ref : ") + msflexBills->TextMatrix(row, 1).trimmed());
                s.setText(16 + i, 3, rupees(parseNumber(msflexBills->TextMatrix(row, 2)).money()));
            }
        } else {
            QString line;
            if (typeCode() == accounts::type::PayAdvance)
                line = QStringLiteral("Advance Payment");
            else if (billHead && typeCode() == accounts::type::OpeningBalance)
                line = QStringLiteral("Agst Ref : Opening Balance");
            else
                line = QStringLiteral("Agst Ref : N/A ");
            s.setText(QStringLiteral("B17"), line);
            s.setText(QStringLiteral("C17"), rupees(amount));
        }
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        return false;
    }
    xl.PrintPreview(this);
    return true;
}

bool frmPayments::cmdChequePrint_Click()
{
    if (!requireCompanyRow(prod().dbconnection))
        return false;
    const BusyPointer busy;
    if (cmdSave->isEnabled()) {
        msgStop(QStringLiteral("You have to save the Record First in order to take a Print!!!"), session().msgtxt);
        return false;
    }
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify || shownId() <= 0 || lockRefuses())
        return false;
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\ChequeLeaf.xlt")))
        return false;
    const Decimal amount = typedAmount();
    try {
        print::Sheet& s = xl.ActiveSheet();
        const QDate cheque = DTPCHDate->dateOrNull();
        s.setTextBoxText(QStringLiteral("txtDate"), cheque.isValid() ? cheque.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        s.setTextBoxText(QStringLiteral("txtPayableTo"), txtToWhom->text());
        // The leading blanks leave room for the form's printed "Rupees".
        s.setTextBoxText(QStringLiteral("txtAmountinWords"),
                         print::properCase(QString(10, u' ') + accounts::amountInWords(amount).toUpper()
                                           + QStringLiteral(" Only.")));
        s.setTextBoxText(QStringLiteral("txtAmount"), print::groupedAmount(amount));
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        return false;
    }
    xl.PrintPreview(this);
    return true;
}

} // namespace velto
