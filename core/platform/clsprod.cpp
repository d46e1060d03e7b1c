/*
 * Opens a database connection for a screen and sends that screen's SQL through it with bound
 * parameters. Value lookups and action statements go through run(), which keeps prepared
 * statements, while recordsets and list queries use statements of their own. Database errors from
 * these paths meet in reportFailure(), which counts them, marks an open transaction as failed,
 * logs a row and queues a message box. Log rows that cannot be written yet wait in m_keptLog until
 * a later row, the end of a transaction or the closing of the connection gives them another
 * chance.
 */
#include "core/platform/clsprod.h"

#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/sqlerror.h"
#include "core/platform/transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace velto {

namespace {

const QString kProdTitle = QStringLiteral("VELTO");

int errorNumber(const QSqlError& e)
{
    // Driver codes arrive as text: "5" gives 5, while an empty or non-numeric code gives -1, the
    // number also used here for recordset errors.
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : -1;
}

bool prepareAndRun(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    // Forward-only mode has to be set before the statement is prepared and run; the rows can then
    // be read once, first to last.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    return q.exec();
}

} // namespace

clsProd::clsProd() = default;

// The members go after this body, m_alive among them, so log work still queued on a transaction
// finds the object gone and does nothing.
clsProd::~clsProd() { Leave_Connection(); }

// ---- connection -------------------------------------------------------------------

QString clsProd::busyOpenMessage()
{
    // Asks for a new program start because connectTo() ends the program after this text;
    // busyScreenMessage() goes with the case where the program keeps running.
    return Database::busyText() + QStringLiteral(" Please start VELTO again in a moment.");
}

QString clsProd::busyScreenMessage()
{
    return Database::busyText() + QStringLiteral(" Open the screen again in a moment.");
}

bool clsProd::connectTo(const QString& path, const QString& caution)
{
    // Drops the previous connection with its statements and recordsets first, so none of them
    // outlives the switch to another database.
    Leave_Connection();
    QString error;
    bool busy = false;
    dbconnection = Database::open(path, &error, &busy);
    if (dbconnection.isOpen())
        return true;
    if (busy && session().MainWindowUp) {
        // Another workstation holds the database for a moment. Ending the program now
        // would take the typing of every other open screen with it and leave their
        // registrations behind: only the screen asking for the connection stays closed.
        msgBox(busyScreenMessage(), MsgButtons::Ok, MsgIcon::Critical, appTitle());
        return false;
    }
    msgBox(busy ? busyOpenMessage() : error + QStringLiteral("\r\n") + caution, MsgButtons::Ok, MsgIcon::Critical,
           appTitle());
    endProgram(1);
    return false;
}

bool clsProd::Get_Start()
{
    return connectTo(ProgramFolder::startDbPath(),
                     QStringLiteral("CAUTION: Make Sure DataBase 'DBStart.mdb' Exists in the Correct Path !!! "));
}

void clsProd::Leave_DBstart() { Leave_Connection(); }

bool clsProd::Get_Connection()
{
    // The path comes from the session, so YearDbName must be set before this call.
    return connectTo(ProgramFolder::yearDbPath(session().YearDbName),
                     QStringLiteral("CAUTION: Make Sure DataBase Exists in the Correct Path !!! "));
}

void clsProd::Leave_Connection()
{
    // An object that has not connected holds an invalid QSqlDatabase and has nothing to release.
    if (!dbconnection.isValid())
        return;
    // Order matters: kept log rows need the connection still open, and the cached statements and
    // recordsets refer to it, so they are released before it is closed.
    writeKeptLog();
    m_statements.clear();
    dbrec.close();
    tmp_Rec.close();
    tmp_Rec_new.close();
    tmp_Rec2.close();
    tmp_Rec3.close();
    Database::close(dbconnection);
}

// The velto:: prefix reaches the free function, which this member of the same name would otherwise
// hide.
bool clsProd::inTransaction() const { return velto::inTransaction(dbconnection); }

// ---- recordsets ----------------------------------------------------------------------

bool clsProd::openSet(Recordset& rs, const QString& sql, const QVariantList& params)
{
    // Cleared at the start of each read or statement, so lastFailed() speaks for the latest one
    // only; m_failures is left alone and keeps the total.
    m_lastFailed = false;
    QString error;
    if (rs.open(dbconnection, sql, params, &error))
        return true;
    fail(error, -1);
    return false;
}

bool clsProd::browse(Recordset& rs, BrowseMove move)
{
    m_lastFailed = false;
    QString error;
    if (rs.Browse(move, &error))
        return true;
    fail(error, -1);
    return false;
}

// This wrapper and the open_temp_rec family drop openSet()'s result, so a caller learns of an
// error from lastFailed() or failures().
void clsProd::Recordset_Creation(const QString& sql, const QVariantList& params) { openSet(dbrec, sql, params); }
void clsProd::RecordSet_Close() { dbrec.close(); }
void clsProd::open_temp_rec(const QString& sql, const QVariantList& params) { openSet(tmp_Rec, sql, params); }
void clsProd::close_temp_rec() { tmp_Rec.close(); }
void clsProd::open_temp_rec2(const QString& sql, const QVariantList& params) { openSet(tmp_Rec2, sql, params); }
void clsProd::close_temp_rec2() { tmp_Rec2.close(); }
void clsProd::open_temp_rec3(const QString& sql, const QVariantList& params) { openSet(tmp_Rec3, sql, params); }
void clsProd::close_temp_rec3() { tmp_Rec3.close(); }
void clsProd::open_temp_rec_New(const QString& sql, const QVariantList& params) { openSet(tmp_Rec_new, sql, params); }
void clsProd::close_temp_rec_New() { tmp_Rec_new.close(); }

// ---- queries ----------------------------------------------------------------------------

QSqlQuery* clsProd::run(const QString& sql, const QVariantList& params)
{
    // The returned pointer leads into m_statements. Another run() may insert, erase or clear
    // entries there, so callers copy what they need and call finish() before the next query.
    m_lastFailed = false;
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        // The cache is emptied as a whole: with 64 texts held, the 65th distinct one clears them
        // and becomes the only entry. SQL with values spliced in would fill it with texts of no
        // further use.
        if (m_statements.size() >= 64)
            m_statements.clear();
        QSqlQuery q(dbconnection);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            fail(sqlErrorText(q.lastError()), errorNumber(q.lastError()));
            return nullptr;
        }
        it = m_statements.insert(sql, q);
    }
    QSqlQuery& q = it.value();
    // A cached statement keeps its earlier bindings, so params must hold a value for every
    // placeholder; a shorter list would leave values of the previous run in place.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        // The error is copied first because erasing the entry destroys the query that q refers to.
        // The next call with this SQL prepares it afresh.
        const QSqlError e = q.lastError();
        m_statements.erase(it);
        fail(sqlErrorText(e), errorNumber(e));
        return nullptr;
    }
    return &q;
}

QVariant clsProd::Retrieve_Id(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return QVariant();
    // The value is taken before finish(), which ends the read but leaves the statement prepared
    // for reuse. An invalid result after an error also converts to 0 through toInt(), so callers
    // that need the difference check lastFailed().
    QVariant v = q->next() ? q->value(0) : QVariant();
    q->finish();
    return v.isNull() ? QVariant(0) : v;
}

QString clsProd::Retrieve_Name(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return QString();
    // No row, a null and an error all end as an empty string; only lastFailed() tells the error
    // apart.
    const QVariant v = q->next() ? q->value(0) : QVariant();
    q->finish();
    return v.isNull() ? QString() : v.toString();
}

QString clsProd::Retrieve_TWO_Cols(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return QString();
    // Values 7 and Bolt give "7 , Bolt"; a null column leaves its side empty, and no row gives an
    // empty string without the separator.
    QString out;
    if (q->next())
        out = q->value(0).toString() + QStringLiteral(" , ") + q->value(1).toString();
    q->finish();
    return out;
}

bool clsProd::chk_rec_exst(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return false;
    // One fetched row settles the question. False also comes back after an error, so a check that
    // must refuse on failure looks at lastFailed() too.
    const bool found = q->next();
    q->finish();
    return found;
}

bool clsProd::update_rec(const QString& sql, const QVariantList& params)
{
    // A failed statement therefore reports 0 rows. m_lastInsertId is not reset and still holds the
    // earlier key, so read it only after a true result.
    m_rowsAffected = 0;
    QSqlQuery* q = run(sql, params);
    if (!q)
        return false;
    m_rowsAffected = q->numRowsAffected();
    m_lastInsertId = q->lastInsertId();
    q->finish();
    return true;
}

bool clsProd::updateOne(const QString& sql, const QVariantList& params)
{
    // An error here has already been reported by run(), box included; only a wrong row count is
    // handled below.
    if (!update_rec(sql, params))
        return false;
    if (m_rowsAffected == 1)
        return true;
    // Not a database error: the caller tells the user in its own words.
    const QString text = m_rowsAffected == 0
        ? QStringLiteral("The record was not found: another workstation may have changed or deleted it.")
        : QStringLiteral("The statement for one record changed %1 rows.").arg(m_rowsAffected);
    // Does the counting and logging itself, since fail() would also show a box. The statement has
    // already run by now, so if it changed 3 rows, only an enclosing transaction can take them
    // back.
    ++m_failures;
    m_lastFailed = true;
    m_lastError = text;
    failTransaction(dbconnection);
    er_hnd(text + QStringLiteral(" : From ClsProd"), Clock::now());
    return false;
}

// ---- lists ---------------------------------------------------------------------------------

bool clsProd::listRows(const QString& sql, const QVariantList& params, bool withData, QList<ListRow>* rows)
{
    m_lastFailed = false;
    rows->clear();
    QSqlQuery q(dbconnection);
    if (!prepareAndRun(q, sql, params)) {
        fail(sqlErrorText(q.lastError()), errorNumber(q.lastError()));
        return false;
    }
    // With data, column 0 is the number and column 1 the text; without it, column 0 is the text
    // and data stays 0.
    const int textCol = withData ? 1 : 0;
    while (q.next()) {
        const QVariant text = q.value(textCol);
        if (text.isNull()) {
            // The rows before the null stay (the list shows what was read).
            fail(QStringLiteral("Invalid use of Null"), 94);
            return false;
        }
        rows->append({text.toString(), withData ? q.value(0).toInt() : 0});
    }
    return true;
}

// ---- error log ----------------------------------------------------------------------------

void clsProd::fail(const QString& description, int number)
{
    // Whether the database was busy is judged from both the number and the text, as recordset
    // errors bring only -1.
    reportFailure(description, number, isBusyError(QString::number(number), description));
}

void clsProd::reportFailure(const QString& description, int number, bool busy)
{
    ++m_failures;
    m_lastFailed = true;
    // The user reads the busy sentence, while the log row below keeps the original description:
    // "disk full" with number 7 is logged as "disk full 7 : From ClsProd".
    m_lastError = busy ? busyMessage() : description;
    const LogRow row{description + QLatin1Char(' ') + QString::number(number) + QStringLiteral(" : From ClsProd"),
                     Clock::now()};
    if (busy) {
        // The database is held by another workstation: the row waits until the lock
        // is free (the end of this object's next transaction, or its connection's close).
        m_keptLog.append(row);
    } else {
        er_hnd(row.text, row.when);
    }
    failTransaction(dbconnection);
    // The box may open after the transaction, when this object is gone or has a newer error, so
    // the lambda carries its own copy of the text and no pointer to the object.
    const QString shown = m_lastError;
    afterAllTransactions([shown] { msgBox(shown, MsgButtons::Ok, MsgIcon::Critical, kProdTitle); });
}

void clsProd::reportRefusal(const QString& description)
{
    ++m_failures;
    m_lastFailed = true;
    m_lastError = description;
    // Fails the transaction as reportFailure() does, but er_hnd() is not called, so no errlog row
    // results.
    failTransaction(dbconnection);
    const QString shown = m_lastError;
    afterAllTransactions([shown] { msgBox(shown, MsgButtons::Ok, MsgIcon::Critical, kProdTitle); });
}

void clsProd::er_hnd(const QString& text, const QDateTime& when)
{
    const LogRow row{text, when};
    if (inTransaction()) {
        // Written after the transaction ends, so a rollback cannot take it along.
        std::weak_ptr<int> alive = m_alive;
        // The second call goes through the checks again and may still keep the row if another
        // connection has a transaction open. The row carries its original time, so the delay does
        // not alter the logged moment.
        afterTransaction(dbconnection, [this, alive, row] {
            if (alive.lock())
                er_hnd(row.text, row.when);
        });
        return;
    }
    if (anyTransactionOpen()) {
        // Another connection of this workstation holds the lock: writing now would
        // wait for ourselves. The row waits for the next chance.
        m_keptLog.append(row);
        return;
    }
    // Older rows go in ahead of the new one.
    writeKeptLog();
    writeLog(row);
}

void clsProd::writeLog(const LogRow& row)
{
    if (!dbconnection.isOpen())
        return;
    QSqlQuery q(dbconnection);
    q.prepare(QStringLiteral("INSERT INTO errlog (ErrText, ErrTime) VALUES (?, ?)"));
    // The number and the ending come last in the text, so a long description pushes them out
    // first: of 300 characters the final 45 are dropped.
    q.addBindValue(row.text.left(255));
    q.addBindValue(row.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // A failure of the log itself is not reported; a busy database keeps the row.
    if (!q.exec() && isBusyError(q.lastError()))
        m_keptLog.append(row);
}

void clsProd::writeKeptLog()
{
    if (m_keptLog.isEmpty() || anyTransactionOpen())
        return;
    // The list is emptied before the loop because writeLog() puts a row back into m_keptLog when
    // the database is busy again; looping over the member itself would change it while it is being
    // read.
    const auto kept = std::exchange(m_keptLog, {});
    for (const LogRow& row : kept)
        writeLog(row);
}

void clsProd::errorTail(const QString& description, int number, const QString& formName, const QString& controlName)
{
    // "Type mismatch", 13, "frmItem" and "cmdSave" give "Type mismatch 13 frmItem-cmdSave".
    er_hnd(QStringLiteral("%1 %2 %3-%4").arg(description).arg(number).arg(formName, controlName), Clock::now());
}

QString clsProd::err_display(int number)
{
    // A number without its own case, such as the 94 that listRows() reports, gets the general
    // read-write text.
    switch (number) {
    case 3075: return QStringLiteral("Syntax error");
    case 5: return QStringLiteral("Invalid Procedure Call");
    case 3163: return QStringLiteral("Field is too small to accept the data you typed");
    case 3197:
        return QStringLiteral("The Microsoft Jet database engine stopped the process because you and another user are "
                              "attempting to change the same data at same time");
    default: return QStringLiteral("Read - Write Error");
    }
}

} // namespace velto
