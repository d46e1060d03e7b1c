#pragma once
// The units of measure, opened modally from the item master under its rights. A
// unit's code is its key (items and document lines hold the code itself), so a unit
// that any stored row names keeps its code; its name may change.
#include "core/platform/browselist.h"
#include "core/ui/screenbase.h"

class QLineEdit;
class QPushButton;

namespace velto {

class frmMeasure : public ScreenBase {
    Q_OBJECT
public:
    explicit frmMeasure(QWidget* parent = nullptr);

    QLineEdit* txtMeasureCode = nullptr;
    QLineEdit* txtMeasureName = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;

    bool cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    void move(int where);  // 0 first, 1 previous, 2 next, 3 last
    // The stored code of the shown unit (empty in New).
    QString shownCode() const { return m_shownCode; }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reopen();
    // The units read again and the first shown (New when none is left).
    void showFirstAfterDelete();
    void showRow();
    void ApplyRights();
    void newRecord();
    void showNothingStored();
    // The typed code and name before the question; `dots` ends the "Please Enter"
    // messages (Save words them with ".....", Modify without).
    bool typedOk(const QString& code, const QString& name, const QString& dots);
    // A write that did not happen: the errlog row and the user told.
    void writeFailed(const QString& notDone, const QString& why);
    // The units read again, the one of `code` shown.
    void showCode(const QString& code);

    struct Unit {
        QString code, name;
    };
    bool readUnits(QList<Unit>* out, QString* error);

    QString m_shownCode;
    // The units in the order they were added, one by its code; the browse buttons
    // read them again when pressed.
    BrowseList<Unit> m_units{[this](QList<Unit>* out, QString* error) { return readUnits(out, error); },
                             [](const Unit& a, const Unit& b) { return a.code == b.code; }};
};

} // namespace velto
