#pragma once
// frmFileCorres, the correspondence window: the files filed against the active
// screen's record (or in the general folder), a new letter or sheet made with the
// addressee's lines, an existing file attached by copying it in, a file opened with
// the desktop's program for its type, its subject changed, and a file deleted with
// its row. Modal; it takes its context from the main window's active screen when it
// opens and rewrites that screen's correspondence label when it closes. The files
// and rows are the utilities domain's (utilities/correspondence.h).
#include "core/platform/browselist.h"
#include "core/platform/clsprod.h"
#include "utilities/correspondence.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velto {

class frmFileCorres : public QDialog {
    Q_OBJECT
public:
    // screen: the main window's active screen (nullptr when none).
    explicit frmFileCorres(QWidget* screen, QWidget* parent = nullptr);
    ~frmFileCorres() override;

    // The window over the main window's active screen, modal.
    static void showModal(QWidget* caller);
    // The main window's active screen, or nullptr.
    static QWidget* activeScreen();
    // What a screen gives for its correspondence: its form name and raw values.
    static utilities::ScreenCorrespondence screenValues(QWidget* screen);

    // Opens a filed file with the desktop's program for its type; tests replace it.
    static std::function<void(const QString& path)>& fileOpener();
    // The attach dialog: the chosen file's full path, empty when cancelled; tests replace it.
    static std::function<QString(QWidget* parent)>& attachPicker();

    // The opening steps; false without a connection.
    bool load();

    const utilities::CorrespondenceContext& context() const;

    QLabel* lblList = nullptr;
    QListWidget* lstNames = nullptr;
    QLabel* lblNos = nullptr;
    QCheckBox* chkExc = nullptr;
    QComboBox* cmbFileCatFilter = nullptr;
    QPushButton* cmdOpen = nullptr;
    QLineEdit* txtId = nullptr;
    QLineEdit* txtFileSubject = nullptr;
    QLineEdit* txtFileName = nullptr;
    QComboBox* cmbFileCat = nullptr;
    QRadioButton* optDOC = nullptr;
    QRadioButton* optXL = nullptr;
    QRadioButton* optOthers = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    QPushButton* cmdExit = nullptr;

    // The kept full path of the file chosen for attaching.
    QString attachPath() const { return m_attachPath; }

    void cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    void cmdOpen_Click();
    void lstNames_DblClick(int row);
    void move(BrowseMove step);
    void showAt(int index);

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void RefreshCorrespondenceList();
    void fillCategories();
    void requery();
    void ShowCorrespondenceRow(int fileId);
    void showLastOrNew();
    void showNothingStored();
    void incrementalSearch();
    void typeChosen(utilities::CorresFileType type);
    void PickFileToAttach();
    bool validate(bool isNew);
    void openFile(const QString& category, const QString& fileName, utilities::CorresFileType type);
    void RefreshCorrespondenceLabel();
    void setShownState();
    void setNewState();
    utilities::CorresFileType chosenType() const;
    utilities::CorrespondenceDraft draft() const;
    bool writeAllowed() const;
    void failed(const QString& error);
    void refusedNow();

    clsProd m_prod;
    QPointer<QWidget> m_screen;
    std::unique_ptr<utilities::CorrespondenceFiles> m_files;
    QList<utilities::CorrespondenceEntry> m_entries;
    // The files' ids in key order; it stands on the shown file.
    BrowseList<int> m_browse{[this](QList<int>* out, QString* error) {
        if (m_files->browseIds(out))
            return true;
        *error = m_files->error();
        return false;
    }};
    QString m_attachPath;
    QString m_shownCategory;
    bool m_loaded = false;
};

} // namespace velto
