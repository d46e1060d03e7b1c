#pragma once
// Every message box and Yes/No question of the program goes through here: a
// QMessageBox in the program, scripted answers and a record of what was shown in tests.
//
// No box may open while a transaction is open (it would hold the database while the
// user reads it, and every other workstation's save would fail): messages are held
// until the transaction has ended, and questions are asked before it begins. Asked
// anyway, the program holds a plain message until every transaction has ended and
// logs the mistake loudly; the scripted service of the tests fails the test.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velto {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct Message {
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultButton = MsgAnswer::Ok;
    QString text;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(const Message& m) = 0;
    // Asked for while a transaction is open. By default a plain message is held until
    // no transaction is open; a question is logged as a fault and asked.
    virtual MsgAnswer showInTransaction(const Message& m);

    // Shows a message through the installed service, minding open transactions.
    static MsgAnswer dispatch(const Message& m);

    static MessageService& instance();
    // Installs a service (tests); nullptr returns to the program's service.
    static void install(MessageService* service);
    // The program's own service (message boxes, installed by the program at start-up);
    // without one, messages go to the error stream and take their default button.
    static void setProgramService(MessageService* service);
};

// The application's own title, used where a message has no title of its own.
QString appTitle();

// Shortcuts used by screens.
MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 MsgAnswer defaultButton = MsgAnswer::Ok);
void msgInfo(const QString& text, const QString& title);
void msgStop(const QString& text, const QString& title);
void msgWarn(const QString& text, const QString& title);
// Yes/No question with the question icon; true for Yes.
bool msgYesNo(const QString& text, const QString& title, bool defaultNo = false);

// Scripted service for tests: answers are taken in order by the questions (any
// buttons but Ok); a plain Ok message needs no answer and takes none. Everything
// shown is recorded. A question without a scripted answer, and any box asked for
// while a transaction is open, is a violation: it goes to the violation handler (the
// test fixture fails the test with it); without a handler the test program stops.
class ScriptedMessages : public MessageService {
public:
    ScriptedMessages() { install(this); }
    ~ScriptedMessages() override { install(nullptr); }
    MsgAnswer show(const Message& m) override;
    MsgAnswer showInTransaction(const Message& m) override;

    void answer(MsgAnswer a) { m_answers.append(a); }
    void answers(std::initializer_list<MsgAnswer> list) { for (auto a : list) m_answers.append(a); }
    const QList<Message>& shown() const { return m_shown; }
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    bool contains(const QString& fragment) const;
    int unanswered() const { return m_answers.size(); }
    void clear() { m_shown.clear(); m_answers.clear(); }

    void setViolationHandler(std::function<void(const QString&)> handler) { m_onViolation = std::move(handler); }
    const QStringList& violations() const { return m_violations; }

private:
    void violation(const QString& why);

    QList<MsgAnswer> m_answers;
    QList<Message> m_shown;
    QStringList m_violations;
    std::function<void(const QString&)> m_onViolation;
};

} // namespace velto
