/*
 * Common base of the challan popups: it builds the buttons and frame, registers the user on the
 * screen and decides whether storing is allowed. registerUser sets the rights, and the caption of
 * cmdModify tells a first store from a change. setStoreButton and storeAllowed combine these with
 * m_rowRead, so commandRow and registerUser must have run before them. The destructor removes the
 * registration from the user log.
 */
#include "excise/screens/challanpopup.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/rights.h"
#include "core/ui/windowdrag.h"
#include "core/ui/windowplace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velto {

// These captions are also state: storing() compares the button's text with SaveCaption, so the
// button must be given one of these exact texts, including the ampersand.
const QString ChallanPopup::SaveCaption = QStringLiteral("&Save");
const QString ChallanPopup::ModifyCaption = QStringLiteral("&Modify");

ChallanPopup::ChallanPopup(clsProd& prod, const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prod(prod)
{
    // registerUser looks the screen up in ViewRights by this name, so it must match the frmname
    // there.
    setObjectName(name);
    setWindowTitle(title);
}

ChallanPopup::~ChallanPopup() { m_prod.UnRegister_User_Log(m_screenId); }

QLabel* ChallanPopup::heading(const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    return l;
}

// Creates cmdModify, which storing() and setStoreButton use without a null check. The buttons
// belong to the dialog, but the returned layout has no parent yet and the caller must place it.
QHBoxLayout* ChallanPopup::commandRow(const QString& storeCaption, const char* printName, QPushButton** print)
{
    cmdModify = new QPushButton(storeCaption, this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    *print = new QPushButton(QStringLiteral("&Printer"), this);
    (*print)->setObjectName(QLatin1String(printName));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdModify, *print, cmdExit}) {
        // Buttons in a QDialog are auto-default otherwise, and Enter in a field would press one of
        // them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void ChallanPopup::frame()
{
    setAttribute(Qt::WA_StyledBackground, true);
    // The popup's own class, by its name without the namespace, draws the frame.
    QString cls = QLatin1String(metaObject()->className());
    // A style sheet selector takes the bare class name: "a::b::Popup" becomes "Popup". Without a
    // colon the search gives -1 and the whole name is kept. The name is that of the derived class
    // only once its own constructor is running, so frame() belongs there and not in the base
    // constructor.
    cls = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
    setStyleSheet(QStringLiteral("%1 { border: 2px solid #808080; }").arg(cls));
    dragByBackground(this);
}

// The user is logged with the rights as read from the database. Rights above View may then be
// replaced by the second call, and the value left in m_rights is what the later checks go by.
void ChallanPopup::registerUser(const QString& rightsColumn)
{
    m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId, rightsColumn);
    m_screenId = m_prod.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"), {objectName()}).toInt();
    m_prod.Register_User_Log(m_screenId, m_rights);
    if (m_rights > rights::View)
        m_rights = m_prod.Fix_userVal_ReadOnly_if_screen_already_exist(m_screenId, m_rights);
}

bool ChallanPopup::storing() const { return cmdModify->text() == SaveCaption; }

void ChallanPopup::setStoreButton()
{
    // Without a row that was read there is nothing to store on, whatever the rights.
    if (!m_rowRead) {
        cmdModify->setEnabled(false);
        return;
    }
    switch (m_rights) {
    case rights::None:
    case rights::View: cmdModify->setEnabled(false); break;
    // A user who may add but not modify can store only while the button still says Save.
    case rights::ViewNew: cmdModify->setEnabled(storing()); break;
    case rights::ViewNewModify:
    case rights::All: cmdModify->setEnabled(true); break;
    default: break;
    }
}

bool ChallanPopup::storeAllowed() const
{
    // The rights decide in the handler too, not only through the button.
    const bool allowed =
        m_rights == rights::ViewNewModify || m_rights == rights::All || (m_rights == rights::ViewNew && storing());
    return allowed && m_rowRead;
}

void ChallanPopup::execOver(QDialog& dlg, QWidget* parentScreen, const QPoint& offset)
{
    placeAt(&dlg, parentScreen, offset);
    dlg.exec();
}

} // namespace velto
