#include "core/ui/screenbase.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/appstate.h"
#include "core/platform/corresrule.h"
#include "core/platform/rights.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QTextEdit>
#include <algorithm>

namespace velto {

ClickableLabel* ClickableLabel::link(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new ClickableLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));
    return l;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

void keepPlaceWhenHidden(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) {
        if (!w)
            continue;
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
}

void closeScreenWindow(QWidget* screen)
{
    if (!screen)
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        frame->close();
    else
        screen->close();
}

void keepGuideRoom(QLabel* guide)
{
    if (!guide)
        return;
    guide->ensurePolished();  // the style sheet's font sets the height
    const QMargins m = guide->contentsMargins();
    const int tall = std::max(guide->sizeHint().height(),
                              guide->fontMetrics().lineSpacing() + 2 * guide->margin() + m.top() + m.bottom());
    QSizePolicy keep(QSizePolicy::Ignored, QSizePolicy::Fixed);
    keep.setRetainSizeWhenHidden(true);
    guide->setSizePolicy(keep);
    guide->setFixedHeight(tall);
    guide->setMinimumWidth(0);
}

RightsButtons rightsButtons(int rightsValue)
{
    RightsButtons b;
    switch (rightsValue) {
    case rights::None:
    case rights::View: b.known = true; break;
    case rights::ViewNew: b.known = true; b.cmdNew = true; break;
    case rights::ViewNewModify: b.known = true; b.cmdNew = b.cmdModify = true; break;
    case rights::All: b.known = true; b.cmdNew = b.cmdModify = b.cmdDelete = true; break;
    default: break;
    }
    return b;
}

ScreenBase::ScreenBase(const QString& formName, const QString& rightsColumn, QWidget* parent)
    : QWidget(parent), m_prod(std::make_unique<clsProd>()), m_rightsColumn(rightsColumn)
{
    setObjectName(formName);
}

ScreenBase::~ScreenBase()
{
    // A screen destroyed without being closed first (its frame deleted, a test's
    // screen going out of scope) needs the same cut: QWidget's destructor, which
    // runs after this one, moves the focus and deletes the controls, and neither may
    // reach a handler of the screen that is gone by then.
    detachHandlers();
    unload();
}

bool ScreenBase::load()
{
    if (m_loaded)
        return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;

    // Refused: the program is ending, or (a busy database on a running desk) the
    // screen stays closed with nothing registered for it.
    if (!m_prod->Get_Connection())
        return false;
    clsProd& p = *m_prod;
    m_rights = rights::value(p.dbconnection, session().CurrentUserId, m_rightsColumn);
    m_screenId = p.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"), {formName()}).toInt();
    p.Register_User_Log(m_screenId, m_rights);
    m_loaded = true;
    if (m_rights > rights::View)
        m_rights = p.Fix_userVal_ReadOnly_if_screen_already_exist(m_screenId, m_rights);

    listenForFunctionKeys();
    if (m_searchLabel)
        m_searchLabel->setVisible(session().Is_Srch_Scr_Allowed);
    // The controls as the screen built them are a new document's: taken before the
    // screen shows its first record.
    m_newState.take(this);
    onLoad();
    // Tab moves on from every remarks, terms and notes box as from every other field:
    // a document's text never holds a typed tab, and a clerk tabbing through the
    // screen is never caught in a box.
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        box->setTabChangesFocus(true);
    for (QTextEdit* box : findChildren<QTextEdit*>())
        box->setTabChangesFocus(true);
    focusFirstBox();
    // Showing another record by a browse button, the saved one after Save or the one
    // left after Delete leaves a box focused, not the button (a Space would press it).
    for (const char* name : {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast", "cmdFirst", "cmdPrev",
                             "cmdNext", "cmdLast", "cmdSave", "cmdDelete"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name)))
            connect(b, &QPushButton::clicked, this, [this] {
                const bool kept = m_keptFocus && focusWidget() == m_keptFocus;
                m_keptFocus = nullptr;
                if (!kept)
                    focusFirstBox();
            });
    emit loaded();
    return true;
}

void ScreenBase::keepAcrossNew(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        m_newState.keep(w);
}

bool isInputBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCheckBox*>(w)
        || qobject_cast<const QRadioButton*>(w);
}

bool takesFocusNow(const QWidget* screen, const QWidget* w)
{
    // Before the screen is first shown nothing of it is visible: what counts is
    // whether the control shows once the screen does.
    return w && screen && w->window() == screen->window() && (w == screen || screen->isAncestorOf(w)) && w->isEnabled()
        && w->isVisibleTo(screen) && (w->focusPolicy() & Qt::TabFocus);
}

bool typableNow(const QWidget* screen, const QWidget* w)
{
    const auto* line = qobject_cast<const QLineEdit*>(w);
    return takesFocusNow(screen, w) && !(line && line->isReadOnly());
}

QWidget* firstInputBox(const QWidget* screen)
{
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        // A box's own parts (a list box's text) hand the focus on to the box.
        if (screen->isAncestorOf(w) && !w->focusProxy() && isInputBox(w) && typableNow(screen, w))
            return w;
    }
    return nullptr;
}

void focusUnlessChosen(QWidget* screen, QWidget* box)
{
    // The focus the screen keeps for itself, through a box's own parts (a date's
    // text, a list's viewport) to the box.
    QWidget* f = screen->focusWidget();
    for (QWidget* p = f; p && p != screen; p = p->parentWidget())
        if (isInputBox(p) && takesFocusNow(screen, f))
            return;
    if (box)
        box->setFocus();
}

QWidget* ScreenBase::firstBox() const { return firstInputBox(this); }

void ScreenBase::focusFirstBox() { focusUnlessChosen(this, firstBox()); }

void ScreenBase::keepFocusOn(QWidget* w)
{
    w->setFocus();
    m_keptFocus = w;
}

void ScreenBase::unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_prod->isOpen())
        m_prod->UnRegister_User_Log(m_screenId);
    m_prod->Leave_Connection();
}

void ScreenBase::closeScreen() { closeScreenWindow(this); }

void ScreenBase::closeEvent(QCloseEvent* e)
{
    // No question about unsaved typing: closing drops it.
    unload();
    detachHandlers();
    e->accept();
}

void ScreenBase::detachHandlers()
{
    // Handlers connected to the application (focusChanged above all) and event
    // filters of the screen's own objects run code of the screen. Once the screen
    // is closing they must not run again: the frame deletes the screen later, and
    // while the controls are deleted the focus moves and events still arrive, after
    // the screen's own part is destroyed. Every object of the screen is cut off, not
    // only the screen, since grids and helper objects hold handlers of their own
    // that call back into it.
    QObjectList own = findChildren<QObject*>();
    own.prepend(this);
    QCoreApplication* app = QCoreApplication::instance();
    for (QObject* o : std::as_const(own)) {
        if (app) {
            QObject::disconnect(app, nullptr, o, nullptr);
            app->removeEventFilter(o);
        }
        for (QObject* watched : std::as_const(own))
            watched->removeEventFilter(o);
    }
}

bool ScreenBase::lockRefuses()
{
    return m_prod->Chk_More_Users_In_Screen(m_screenId);
}

void ScreenBase::applyRightsToButtons(QPushButton* cmdNew, QPushButton* cmdSave, QPushButton* cmdModify,
                                      QPushButton* cmdDelete) const
{
    const RightsButtons b = rightsButtons(m_rights);
    if (!b.known)
        return;
    if (cmdNew)
        cmdNew->setEnabled(b.cmdNew);
    if (cmdModify)
        cmdModify->setEnabled(b.cmdModify);
    if (cmdDelete)
        cmdDelete->setEnabled(b.cmdDelete);
    if (cmdSave)
        cmdSave->setEnabled(b.cmdSave);
}

bool ScreenBase::functionKey(int key)
{
    if (key == Qt::Key_F1 && !m_helpPage.isEmpty()) {
        show_help(m_helpPage);
        return true;
    }
    return false;
}

namespace {

// The one listener every screen shares on the whole program: a function key released
// anywhere inside a screen reaches that screen before its controls, wherever the focus
// is in it. It hears nothing else; each screen hears its own fields on the fields.
class FunctionKeyListener : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyRelease)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        if (k < Qt::Key_F1 || k > Qt::Key_F12 || ke->isAutoRepeat())
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        return w && ScreenBase::takeFunctionKey(w, k);
    }
};

} // namespace

void ScreenBase::listenForFunctionKeys()
{
    static QPointer<QObject> listener;
    if (listener || !qApp)
        return;
    listener = new FunctionKeyListener(qApp);
    qApp->installEventFilter(listener);
}

bool ScreenBase::takeFunctionKey(QWidget* w, int key)
{
    // The screens around the widget inside its own window, the innermost first: a
    // screen hears the keys of its own controls, not those of a window it opened.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* screen = qobject_cast<ScreenBase*>(p); screen && screen->m_loaded && screen->functionKey(key))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// ---- correspondence and search report -------------------------------------------------

ClickableLabel* ScreenBase::correspondenceLabel()
{
    if (!m_corresLabel) {
        m_corresLabel = ClickableLabel::link(this, "lblCorres", QString());
        keepPlaceWhenHidden({m_corresLabel});  // it comes and goes with the record shown
        m_corresLabel->hide();
        connect(m_corresLabel, &ClickableLabel::clicked, this, [this] { openCorrespondence(); });
    }
    return m_corresLabel;
}

QString ScreenBase::correspondenceCategory() const { return clsProd::corresCategory(formName()); }

void ScreenBase::refreshCorrespondenceLabel(bool modifyEnabled)
{
    if (!m_corresLabel)
        return;
    if (!modifyEnabled || !session().CorresEnabled) {
        m_corresLabel->hide();
        return;
    }
    const int own = m_prod->Count_File_Corres(formName(), correspondenceKey(),
                                              corresCountsParty(formName()) ? correspondenceNameId() : 0);
    const int all = m_prod->Count_File_Corres(formName(), QString(), 0);
    setCorrespondenceCounts(own, all);
    m_corresLabel->show();
}

void ScreenBase::setCorrespondenceCounts(int recordFiles, int categoryFiles)
{
    if (m_corresLabel)
        m_corresLabel->setText(QStringLiteral("Correspondences (%1 / %2)").arg(recordFiles).arg(categoryFiles));
}

void ScreenBase::openCorrespondence()
{
    if (auto& open = handover::correspondenceOpener())
        open(*this, this);
}

ClickableLabel* ScreenBase::searchReportLabel()
{
    if (!m_searchLabel) {
        m_searchLabel = ClickableLabel::link(this, "lblAdvSrch", QStringLiteral("Click me for Search Report"));
        m_searchLabel->setVisible(session().Is_Srch_Scr_Allowed);
        connect(m_searchLabel, &ClickableLabel::clicked, this, [this] { openSearchReport(); });
    }
    return m_searchLabel;
}

void ScreenBase::openSearchReport()
{
    if (auto& open = handover::searchReportOpener())
        open(*this, this);
}

// ---- error tail ----------------------------------------------------------------------------

void ScreenBase::errorTail(const QString& description, int number)
{
    QWidget* focus = QApplication::focusWidget();
    const QString control = focus && (focus == this || isAncestorOf(focus)) ? focus->objectName() : QString();
    m_prod->errorTail(description, number, formName(), control);
}

} // namespace velto
