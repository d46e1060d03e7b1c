// A workstation that saves challans as fast as it can, for the test of several
// workstations writing one year database at once. Each challan is a header and three
// lines written in one transaction, with its key and its number taken inside it.
//
//   velto_busy_saver ROOT YEARDB WORKER COUNT BUSY_TIMEOUT_MS NOW
//
// Prints "ready" once connected and waits for a line on its input; then one line
// per challan: "saved<TAB>key<TAB>number" or "refused<TAB><TAB>"
// followed by the texts of the messages the user read during that save (TAB each).
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

using namespace velto;

namespace {

class Recorder : public MessageService {
public:
    QStringList texts;
    MsgAnswer show(const Message& m) override
    {
        texts << m.text;
        return m.defaultButton;
    }
    MsgAnswer showInTransaction(const Message& m) override
    {
        texts << QStringLiteral("BOX INSIDE A TRANSACTION: ") + m.text;
        return m.defaultButton;
    }
};

void setBusyTimeout(clsProd& p, int ms)
{
    QSqlQuery(p.dbconnection).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

// One challan; the key and the number are taken inside the transaction, so two
// workstations cannot take the same ones.
bool saveChallan(clsProd& p, int worker, int seq, int* key, QString* number)
{
    Tx tx(p);
    if (!tx.ok())
        return false;
    *key = p.Retrieve_Id(QStringLiteral("SELECT COALESCE(MAX(DcInvId), 0) + 1 FROM DcInv")).toInt();
    const int n = p.get_new_dcno_AutoReset(QStringLiteral("DCINV"));
    if (*key <= 0 || n <= 0)
        return false;
    *number = clsProd::finYearDocNo(n, clsProd::get_FinYear(Clock::today()));
    if (!p.update_rec(QStringLiteral("INSERT INTO DcInv (DcInvId, DcNo, DcDateT, CustId) VALUES (?, ?, ?, ?)"),
                      {*key, *number, Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), worker}))
        return false;
    for (int line = 1; line <= 3; ++line)
        if (!p.update_rec(QStringLiteral("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId) VALUES (?, ?, ?)"),
                          {*key, line, seq}))
            return false;
    return tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        QTextStream(stderr) << "usage: velto_busy_saver ROOT YEARDB WORKER COUNT BUSY_TIMEOUT_MS NOW\n";
        return 2;
    }
    ProgramFolder::setRoot(args[1]);
    session().YearDbName = args[2];
    session().bookType = 1;
    const int worker = args[3].toInt();
    const int count = args[4].toInt();
    Clock::set(QDateTime::fromString(args[6], QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    Recorder messages;
    MessageService::install(&messages);
    setEndProgramHandler([&](int) {
        QTextStream(stderr) << "the program would end: " << messages.texts.join(QLatin1Char(' ')) << '\n';
    });

    QTextStream out(stdout);
    {
        clsProd p;
        QElapsedTimer openTime;
        openTime.start();
        if (!p.Get_Connection()) {
            QTextStream(stderr) << "no connection after " << openTime.elapsed() << " ms: " << messages.texts.join(QLatin1Char(' ')) << '\n';
            return 3;
        }
        // A short wait makes the workstations collide often, so the busy path runs.
        setBusyTimeout(p, args[5].toInt());
        // Every workstation is connected before any saves.
        out << "ready" << Qt::endl;
        QTextStream(stdin).readLine();
        for (int seq = 1; seq <= count; ++seq) {
            messages.texts.clear();
            int key = 0;
            QString number;
            const bool saved = saveChallan(p, worker, seq, &key, &number);
            out << (saved ? "saved" : "refused") << '\t' << (saved ? key : 0) << '\t' << (saved ? number : QString());
            for (const QString& t : messages.texts)
                out << '\t' << QString(t).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            out << '\n';
        }
        // The errlog rows kept back while the database was busy are written when the
        // connection closes; give that write the program's usual patience.
        setBusyTimeout(p, 8000);
    }
    out.flush();
    MessageService::install(nullptr);
    return 0;
}
