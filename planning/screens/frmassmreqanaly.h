#pragma once
// The assembly requirement analysis screen: a tree of the assemblies and their
// components, loaded as the user opens it, and a grid of the chosen assembly's
// components with what a required number of assemblies takes, the stock on hand
// and the deficit; Details explodes the sub-assemblies down to their parts. It
// writes nothing but its screen-lock registration.
#include "core/ui/screenbase.h"
#include "planning/assmreq.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velto {

class FlexGrid;

class frmAssmReqAnaly : public ScreenBase {
    Q_OBJECT
public:
    explicit frmAssmReqAnaly(QWidget* parent = nullptr);

    // Node data: the key ("A5_1"), the tag ("A" once its components are loaded)
    // and the item id.
    enum { KeyRole = Qt::UserRole, TagRole, ItemRole };

    QTreeWidget* tviewAssembly = nullptr;
    FlexGrid* msflex = nullptr;
    QLineEdit* txtReqQty = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLabel* lblNoOfAssmbly = nullptr;
    ItemGuide* lblUnitGuideSPL = nullptr;
    QPushButton* cmdDetails = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    void tviewAssembly_Expand(QTreeWidgetItem* node);
    void tviewAssembly_NodeClick(QTreeWidgetItem* node);
    void tviewAssembly_Collapse(QTreeWidgetItem* node);
    void cmdDetails_Click();
    void txtSearch_Enter();
    void msflex_Click(int row);
    void cmdPrint_Click();

    // The rows the grid shows.
    const QList<planning::ReqRow>& rows() const { return m_rows; }
    QSize sizeHint() const override { return QSize(1000, 620); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int itemId);
    void addPlaceholder(QTreeWidgetItem* parent);
    void selectNode(QTreeWidgetItem* node);
    void LoadComponentsOfAssembly(QTreeWidgetItem* node);
    void CountPossibleAssemblies(const QString& text);
    void clearGrid();
    void showRows();
    void reqQtyChanged();
    planning::BomReader& reader();
    int itemIdOfCode(const QString& code);

    QList<planning::ReqRow> m_rows;
    QList<QTreeWidgetItem*> m_nodes;  // in the order they were added
    std::unique_ptr<planning::BomReader> m_reader;
    QString m_detailsNode;
    bool m_settingQty = false;
    // The selection moved by the screen itself, not by the user.
    bool m_selecting = false;
    // Counts the user's selection moves, so that a mouse click that moved the
    // selection (already handled as a move) is not handled a second time.
    int m_moves = 0;
    int m_movesAtPress = 0;
};

} // namespace velto
