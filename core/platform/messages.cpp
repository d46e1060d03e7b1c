/*
 * Sends every message box through one dispatch point and picks the service that shows it. msgBox
 * and its short forms build a Message; dispatch runs the hooks for OK-only boxes, asks the chosen
 * service and counts the answer. While a transaction is open, the service's showInTransaction is
 * asked instead, which by default puts an OK-only box off until the transactions end.
 * ScriptedMessages stands in for the user in tests, recording what was shown and answering from a
 * prepared list.
 */
#include "core/platform/messages.h"
#include "core/platform/messagecount.h"

#include "core/platform/transaction.h"

#include <QtGlobal>

#include <cstdio>
#include <utility>

namespace velto {

namespace {

// Without a window system (the set-up tool, a service): the text goes to the error
// stream and the default button is taken.
class StreamService : public MessageService {
public:
    MsgAnswer show(const Message& m) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
        return m.defaultButton;
    }
};

StreamService g_stream;
// Neither pointer is owned or deleted here, so a service must outlive its registration. The
// installed one wins over the program's, and installing null brings the program's back.
MessageService* g_program = nullptr;
MessageService* g_service = nullptr;
quint64 g_plainAnswered = 0;

QList<std::function<void()>>& plainMessageHooks()
{
    // Created on first use, so a hook registered while other static objects are still being built
    // finds a ready list.
    static QList<std::function<void()>> hooks;
    return hooks;
}

} // namespace

MessageService& MessageService::instance()
{
    if (g_service)
        return *g_service;
    return g_program ? *g_program : g_stream;
}
void MessageService::setProgramService(MessageService* service) { g_program = service; }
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
    // Ok is no answer to a Yes/No question, so it becomes Yes; a service that just returns the
    // default then gives a usable reply.
    if (buttons == MsgButtons::YesNo && defaultButton == MsgAnswer::Ok)
        m.defaultButton = MsgAnswer::Yes;
    m.text = text;
    return MessageService::dispatch(m);
}

MsgAnswer MessageService::dispatch(const Message& m)
{
    MessageService& service = instance();
    const bool plain = m.buttons == MsgButtons::Ok;
    if (plain)
        for (const auto& hook : std::as_const(plainMessageHooks()))
            hook();
    const MsgAnswer answer = anyTransactionOpen() ? service.showInTransaction(m) : service.show(m);
    if (plain)
        ++g_plainAnswered;
    return answer;
}

quint64 plainMessagesAnswered() { return g_plainAnswered; }

void beforePlainMessage(std::function<void()> hook) { plainMessageHooks().append(std::move(hook)); }

MsgAnswer MessageService::showInTransaction(const Message& m)
{
    qCritical("A message box was asked for while a transaction is open (a fault of the program): %s",
              qPrintable(m.text));
    if (m.buttons == MsgButtons::Ok) {
        // The message is copied into the callback because the caller's object may be gone when it
        // runs. It goes through dispatch again, which looks up the service at that moment.
        afterAllTransactions([m] { MessageService::dispatch(m); });
        return MsgAnswer::Ok;
    }
    // A question cannot wait: the caller needs its answer to go on.
    return show(m);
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

// OK-only boxes use up no scripted answer. With Yes and No scripted, a question, an information
// and a second question get Yes, Ok and No.
MsgAnswer ScriptedMessages::show(const Message& m)
{
    m_shown.append(m);
    if (m.buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (m_answers.isEmpty()) {
        violation(QStringLiteral("A question was asked that the test did not script an answer for: ") + m.text);
        return m.defaultButton;
    }
    return m_answers.takeFirst();
}

// Shows the box at once instead of putting it off, so the test's record keeps the order of the
// calls.
MsgAnswer ScriptedMessages::showInTransaction(const Message& m)
{
    violation(QStringLiteral("A message box was asked for while a transaction is open: ") + m.text);
    return show(m);
}

// Without a handler the first violation ends the program through qFatal; with one, the test goes
// on and the list gathers them.
void ScriptedMessages::violation(const QString& why)
{
    m_violations.append(why);
    if (m_onViolation)
        m_onViolation(why);
    else
        qFatal("%s", qPrintable(why));
}

bool ScriptedMessages::contains(const QString& fragment) const
{
    for (const Message& m : m_shown)
        if (m.text.contains(fragment))
            return true;
    return false;
}

} // namespace velto
