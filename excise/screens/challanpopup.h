#pragma once
// What the excise invoice popup (frmExcise) and the Form VAT 515 popup (frmForm39)
// share: a modal dialog without a title bar over the screen that opened it, dragged
// by its background and framed; its heading; the Save/Modify button whose caption
// tells whether the paper is stored yet, with Close beside the popup's own print
// button; and the user log and rights of the popup, read under the rights column of
// the screen that serves its callers.
#include <QDialog>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace velto {

class clsProd;

class ChallanPopup : public QDialog {
    Q_OBJECT
public:
    int rightsValue() const { return m_rights; }

    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    // name: the popup's object name (its help and log name); title: its window title.
    ChallanPopup(clsProd& prod, const QString& name, const QString& title, QWidget* parent);
    ~ChallanPopup() override;

    static const QString SaveCaption;
    static const QString ModifyCaption;

    QLabel* heading(const QString& text);
    // Save/Modify (captioned storeCaption), the print button (printName, "&Printer")
    // into *print, and Close, right-aligned.
    QHBoxLayout* commandRow(const QString& storeCaption, const char* printName, QPushButton** print);
    // The border of the popup and the drag by its background; called once the layout stands.
    void frame();
    // The user log of the popup under rightsColumn, and the rights it leaves.
    void registerUser(const QString& rightsColumn);
    // Save/Modify by the rights: 3 stores a paper only once; nothing when the caller's
    // row was not read.
    void setStoreButton();
    bool storeAllowed() const;
    bool storing() const;  // the paper is not stored yet
    // Opens dlg modally at `offset` inside the screen that called it.
    static void execOver(QDialog& dlg, QWidget* parentScreen, const QPoint& offset);

    clsProd& m_prod;
    int m_rights = 0;
    int m_screenId = 0;
    bool m_rowRead = false;  // the caller's row was read when the popup opened
};

} // namespace velto
