#pragma once
// What the planning screens that keep one worksheet a record share: the row of
// command buttons (New, Save, Modify, Delete, the wrapping browse, Print, Close)
// wired to their commands, the buttons the rights and the shown record allow, and
// the browse over the stored records' ids.
#include "core/platform/browselist.h"
#include "core/ui/screenbase.h"

#include <QList>
#include <optional>

class QHBoxLayout;
class QPushButton;

namespace velto {

class PlanBrowseScreen : public ScreenBase {
    Q_OBJECT
public:
    QPushButton *cmdNew = nullptr, *cmdSave = nullptr, *cmdModify = nullptr, *cmdDelete = nullptr, *cmdMoveFirst = nullptr,
                *cmdMovePrevious = nullptr, *cmdMoveNext = nullptr, *cmdMoveLast = nullptr, *cmdPrint = nullptr,
                *cmdExit = nullptr;

    virtual void cmdNew_Click() = 0;
    virtual void cmdSave_Click() = 0;
    virtual void cmdModify_Click() = 0;
    virtual void cmdDelete_Click() = 0;
    virtual void cmdPrint_Click() = 0;
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    int shownId() const { return m_shownId; }

protected:
    using ScreenBase::ScreenBase;

    // The names and captions of the buttons where a screen calls them otherwise.
    struct CommandNames {
        const char* first = "cmdMoveFirst";
        const char* previous = "cmdMovePrevious";
        const char* next = "cmdMoveNext";
        const char* last = "cmdMoveLast";
        const char* exit = "cmdExit";
        QString print = QStringLiteral("&Printer");
        int width = 70;  // of the command buttons; the browse buttons are 40
    };
    // Creates the buttons and returns their row.
    QHBoxLayout* addCommandButtons(const CommandNames& names);
    QHBoxLayout* addCommandButtons();
    // New, Modify and Delete by the rights (Save off); Modify and Delete only on a
    // stored record read whole.
    virtual void setButtonsByRights();
    // The shown record may be stored again, or deleted (the lock asked last).
    bool modifyAllowed() const;
    bool deleteAllowed();
    // Shows the record at pos of the browse as last read.
    void showAt(int pos);
    void browse(BrowseMove move);
    // The stored records' ids in browse order, read through prod() (which tells a
    // failure); nullopt when the read failed.
    virtual std::optional<QList<int>> storedIds() = 0;
    virtual void showStored(int id) = 0;
    // Nothing stored (every record deleted elsewhere since the last read): what the
    // screen does when it opens on none.
    virtual void showNothingStored() = 0;
    // Before a browse move: the grid's boxes closed where the screen needs it.
    virtual void leaveGrid() {}

    // The browse; the buttons read it again when pressed.
    BrowseList<int> m_ids{[this](QList<int>* out, QString*) {
        const auto ids = storedIds();
        if (ids)
            *out = *ids;
        return ids.has_value();
    }};
    int m_shownId = 0;  // the stored record shown; 0 for a new one
    bool m_readFailed = false;
};

} // namespace velto
