#include "core/ui/messagebox.h"

#include "core/platform/messages.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace velto {

namespace {

QMessageBox::StandardButton toStd(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// The window a message stands over: the active one, else the program's main window.
// Between two messages (a screen that opens with one, then proposes the year's first
// number with another) no window is active; a box without an owner could open away
// from the program, and the clerk, not seeing it, types into it.
QWidget* messageOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

class BoxService : public MessageService {
public:
    MsgAnswer show(const Message& m) override
    {
        QMessageBox box(messageOwner());
        box.setWindowTitle(m.title.isEmpty() ? appTitle() : m.title);
        box.setText(m.text);
        switch (m.icon) {
        case MsgIcon::None: break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons b;
        switch (m.buttons) {
        case MsgButtons::Ok: b = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MsgButtons::RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; break;
        }
        box.setStandardButtons(b);
        box.setDefaultButton(toStd(m.defaultButton));
        switch (box.exec()) {
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Retry: return MsgAnswer::Retry;
        default: return m.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
        }
    }
};

BoxService g_box;

} // namespace

void installMessageBoxes() { MessageService::setProgramService(&g_box); }

} // namespace velto
