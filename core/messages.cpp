/*
 * Callers' questions and notices are turned into a Message and handed to whichever service is
 * current: the Qt message box by default, or one installed in its place. The answer travels back
 * the same way, so calling code never touches Qt's button values. The scripted service records
 * each message and answers without a window. The current service is a plain global with no
 * locking.
 */
#include "messages.h"

#include <QApplication>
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
    // Reached only by a value outside the cases above.
    return QMessageBox::Ok;
}

class BoxService : public MessageService {
public:
    MsgAnswer show(const Message& m) override
    {
        QMessageBox box(QApplication::activeWindow());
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
        // Must follow setStandardButtons, because Qt looks the default up among the buttons the
        // box already has.
        box.setDefaultButton(toStd(m.defaultButton));
        switch (box.exec()) {
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Retry: return MsgAnswer::Retry;
        // In a Yes/No box an unexpected result counts as No, so it is never taken as consent.
        default: return m.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
        }
    }
};

BoxService g_box;
MessageService* g_service = nullptr;

} // namespace

MessageService& MessageService::instance() { return g_service ? *g_service : g_box; }
// The pointer is not owned: the service must outlive its use here. Null brings the message box
// back.
void MessageService::install(MessageService* service) { g_service = service; }

QString appTitle() { return QStringLiteral("VELTO"); }

MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 MsgAnswer defaultButton)
{
    Message m;
    m.title = title.isEmpty() ? appTitle() : title;
    m.icon = icon;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    // Ok is not a button of a Yes/No box. Without this change a scripted service with no answers
    // left would return Ok to such a question.
    if (buttons == MsgButtons::YesNo && defaultButton == MsgAnswer::Ok)
        m.defaultButton = MsgAnswer::Yes;
    m.text = text;
    return MessageService::instance().show(m);
}

void msgInfo(const QString& text, const QString& title) { msgBox(text, MsgButtons::Ok, MsgIcon::Information, title); }
void msgStop(const QString& text, const QString& title) { msgBox(text, MsgButtons::Ok, MsgIcon::Critical, title); }
void msgWarn(const QString& text, const QString& title) { msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, title); }

bool msgYesNo(const QString& text, const QString& title, bool defaultNo)
{
    return msgBox(text, MsgButtons::YesNo, MsgIcon::Question, title,
                  defaultNo ? MsgAnswer::No : MsgAnswer::Yes)
        == MsgAnswer::Yes;
}

// Queued answers are used up first in, first out, without checking that the message offers that
// button; an empty queue gives the default.
MsgAnswer ScriptedMessages::show(const Message& m)
{
    m_shown.append(m);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return m.defaultButton;
}

// Searches message texts only, not titles, and is case-sensitive.
bool ScriptedMessages::contains(const QString& fragment) const
{
    for (const Message& m : m_shown)
        if (m.text.contains(fragment))
            return true;
    return false;
}

} // namespace velto
