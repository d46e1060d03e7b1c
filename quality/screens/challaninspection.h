#pragma once
// The inspection report of one item of a challan, found by choosing the challan and
// the item: what the final (random samples) and the sub-contract receipt screens
// share. Each keeps its own challans, its own table of reports and the fields of its
// party; this base holds the report's number, date, inspector, remarks and sheet, and
// the steps of choosing, showing and storing a report that read the same in both.
// Save doubles as Modify once the shown report is stored.
#include "core/ui/screenbase.h"
#include "quality/screens/inspectioncontrols.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velto {

class FlexGrid;
struct DocOutcome;

namespace quality {
class InspectionSheet;
struct InspectionPrint;
struct SheetConfig;
}

class ChallanInspection : public ScreenBase, public quality::InspectionControls {
    Q_OBJECT
public:
    ~ChallanInspection() override;

    QComboBox* cmbDCtype = nullptr;
    QComboBox* cmbDcNo = nullptr;
    QLineEdit* txtDCdate = nullptr;
    QLineEdit* txtInsNo = nullptr;
    QDateEdit* dtpInsDate = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdDelRow = nullptr;

    virtual void cmbDcNo_Click() = 0;
    virtual void cmbComp_Click() = 0;
    virtual void cmdNew_Click() = 0;
    virtual bool cmdSave_Click() = 0;
    // The print of the stored report; an unsaved one is offered for saving first.
    void cmdPrint_Click();
    virtual quality::InspectionPrint printData() = 0;

    QString correspondenceKey() const override;
    QSize sizeHint() const override { return QSize(1000, 640); }

protected:
    // table: the screen's reports, whose inspectors the inspector box offers.
    ChallanInspection(const QString& formName, const QString& menuName, const QString& table, QWidget* parent);

    // The screen's frame under its title (also the window's), its grid taking the
    // fields; the sheet, the remarks and the buttons follow below it.
    QGridLayout* addFrame(const QString& title);
    // The kinds of challan, the challan and item choosers, created in this order (their
    // tab order); then the challan's date, the item's quantity and name and the
    // challan's party (partyName, returned), shown only.
    QLineEdit* addChoosers(QWidget* frame, const QStringList& kinds, const char* partyName);
    // The group of the report's number, date and id; then the inspector and remarks.
    QGroupBox* addNumbers(QWidget* frame, const QString& title, const QString& dateCaption, int numberLength);
    void addInspector(QWidget* frame);
    // The fields in the frame's grid: kind, challan, date and inspector on the left
    // under captions[0..3]; party, item and item name under captions[4..6], and the
    // quantity's caption (the screen places its boxes at row 3, column 3); the
    // numbers on the right.
    void placeFields(QGridLayout* fl, const QStringList& captions, QWidget* party, QGroupBox* numbers);
    // The sheet under the frame, typed straight into its cells.
    void addSheet(const quality::SheetConfig& config);
    // Under the sheet: the remarks, then what the screen shows beside them and the
    // correspondence label.
    void addRemarksRow(QWidget* beside);
    // New, Save, Print, "<<|" and "Delete Last Row", and Close; laid out by
    // placeButtons in the screen's order with Close apart at the right.
    void addButtons();
    void placeButtons(const QList<QPushButton*>& order);
    // The choosers, the buttons (but "<<|") and the Enter keys connected to their
    // handlers.
    void connectControls();

    virtual void setButtons() = 0;
    virtual bool showReport(int id) = 0;
    // The next free number of the screen's series (nothing when it could not be read).
    virtual std::optional<QString> proposedNo() = 0;
    // Where a refusal of the save (other than "pair", which shows the stored report)
    // puts the focus.
    virtual void focusRefused(const QString& field) = 0;

    // Opening: the inspection date today at the latest, the inspectors offered.
    void openToday();
    // The inspectors of the screen's reports offered; what is typed stays.
    void loadInspectors();
    // A challan chosen or none: its fields, its items and the inspector emptied.
    void clearChallanFields();
    virtual void clearParty() = 0;
    // The chosen challan's entry taken, its fields cleared; false (told) for none.
    bool takeChallan();
    // Enter moves from the date to the challan and from the remarks to Save, and
    // chooses the typed challan or the item.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The print's head: the company's short address, the report's number and date,
    // the item, the remarks, the quantity and the sheet.
    quality::InspectionPrint printHeader();

    void lockChoice(bool locked);
    void proposeNumber();
    // New: the choice unlocked, no challan, a proposed number, an empty sheet and
    // Save for a new report; the focus on the challan.
    void startNewReport();
    // The challan's date in its box, and the inspection date moved to it.
    void showChallanDate(const QDate& day);
    void showInsDate(const QDate& day);
    // The items of the chosen challan (sql binds its id), none chosen; the number
    // proposed again and the focus on the items.
    void loadItems(const QString& sql);
    // The chosen item's quantity and name, and its stored report shown (or a new sheet
    // under the item's template). find gives the report's id, 0 for none, -1 when the
    // reports could not be read; what names the challan in the messages ("challan",
    // "receipt").
    void showItem(const QString& qtySql, const QString& nameMissingText, const QString& what, bool refreshButtons,
                  const std::function<int(int itemId)>& find);
    // The stored report id read by sql into q (its first columns Id, InsNo, InsDate
    // and InsBy shown); false, told, when it cannot be read.
    bool readStoredReport(QSqlQuery& q, const QString& sql, int id);
    // A stored report's number, date and inspector; its item (added to the list when
    // the challan no longer holds it); its sheet.
    void showStoredHeader(const QVariant& id, const QVariant& insNo, const QVariant& insDate, const QVariant& insBy);
    void chooseItem(const QVariant& itemId, const QVariant& itemCode);
    void showStoredSheet(const QVariant& totRows, const QVariant& insData);

    // The checks of a save before its own: rights, lock, number, challan, item and
    // inspector given.
    bool entryComplete(bool adding, const QString& noNumberText);
    // The number free in its series (taken empty: it could not be checked).
    bool numberFree(const std::optional<bool>& taken, const QString& takenText);
    // The outcome of the save told; false unless stored.
    bool outcomeStored(const DocOutcome& o);
    // The stored report's id shown, "Record Stored successfully ." told, Modify next.
    void markStored(int key);

    QVBoxLayout* m_root = nullptr;
    bool m_new = true;
    int m_dcId = 0;  // the chosen challan's id

private:
    QString m_table;
};

} // namespace velto
