#pragma once
// What the two export-unit paper popups share on screen: the signatory boxes over
// their lists, the date boxes, the rule of their Save button, and the popup itself
// (EouPopup): its frame, heading and Id, the confirmation to the vendor, Save and
// Close, Enter moving through the boxes, the number series, the save's checks and
// outcome, and the print's workbook.
#include "excise/eoupapers.h"
#include "excise/eousignatory.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velto {

class clsExcelPrint;
class clsProd;

// A free-text box over a list of names.
QComboBox* eouSignatoryBox(QWidget* parent, const char* name);
void fillEouSignatoryBox(QComboBox* box, const excise::EouSignatoryList& list);
// Shows a stored Id: its entry, or an empty box for 0 or an Id not in the list.
void showEouSignatory(QComboBox* box, const excise::EouSignatoryList& list, int id);

QDateEdit* eouDateBox(QWidget* parent, const char* name);

// Save by the rights value of the document's screen: 3 stores the papers once.
bool eouPaperSaveAllowed(int rightsValue, bool papersStored);

// A modal popup without a title bar over a document's screen, holding the papers of
// the document in frames one above the other.
class EouPopup : public QDialog {
    Q_OBJECT
public:
    int rightsValue() const { return m_rights; }

    QLabel* lblId = nullptr;
    QGroupBox* FrameConfirm = nullptr;
    QComboBox* cmbSentBy = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    // name: the popup's object name; caption: its title and heading.
    EouPopup(clsProd& prod, const QString& name, const QString& caption, QWidget* parent);

    static QPushButton* button(QWidget* parent, const char* name, const QString& caption);
    static QLineEdit* numberBox(QWidget* parent, const char* name);
    // The frame of who confirmed the firm's paper (title) to the vendor, and when.
    QDateEdit* addConfirmFrame(const QString& title, const char* dateName);
    // Save and Close; the heading with the Id (idCaption) over the frames, the note and
    // the buttons under them.
    void finishLayout(const QString& idCaption, const QList<QGroupBox*>& frames);
    // Enter moves through order to the next shown box, from the last to Save.
    void watchEnter(const QList<QWidget*>& order);
    // Opens the popup modally 3500 and 1800 twips into the caller.
    static void execOver(QDialog& dlg, QWidget* caller);

    bool papersStored() const;
    void applyRights();
    // A failed read of the papers (what: "invoice", "order"): logged and told; Save stays off.
    void readFailed(const QString& what, const QString& error);
    // The next number of the series into box.
    void generate(const excise::EouSeries& series, QLineEdit* box);
    // A number in use elsewhere in its series is refused with duplicate; a failed check
    // refuses too.
    bool numberFree(const excise::EouSeries& series, int rowId, const QString& number, const QDate& day,
                    const QString& duplicate);
    // "Are you sure to Save?" (or Modify).
    bool confirmed();
    // The save's outcome told unless written (what: "invoice", "order").
    bool written(const excise::EouWriteOutcome& out, const QString& what);
    // The papers stored: Modify next and "Records Modified" told.
    void markStored();
    // A stored paper's date, where it has one.
    static void showDate(QDateEdit* box, const QDate& day);

    // Printing needs stored papers and the paper's number (else missing is told).
    bool printAllowed(const QString& number, const QString& missing);
    void printerError(const QString& why);
    // Opens the template, fills it and shows the preview; a failed fill is a printer error.
    void printWorkbook(const QString& xlt, const std::function<void(clsExcelPrint&)>& fill);

    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    clsProd& m_prod;
    int m_rights = 0;
    bool m_readOk = false;

private:
    QLabel* m_heading = nullptr;
    QLabel* m_note = nullptr;
    QList<QWidget*> m_enterOrder;
};

} // namespace velto
