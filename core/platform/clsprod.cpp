#include "core/platform/clsprod.h"

#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace velto {

namespace {

const QString kProdTitle = QStringLiteral("VELTO");

int errorNumber(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : -1;
}

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    return t;
}

bool prepareAndRun(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    return q.exec();
}

} // namespace

clsProd::clsProd() = default;

clsProd::~clsProd()
{
    if (m_inTx)
        rollback();
    Leave_Connection();
}

// ---- connection -------------------------------------------------------------------

bool clsProd::Get_Start()
{
    Leave_Connection();
    QString error;
    dbconnection = Database::open(ProgramFolder::startDbPath(), &error);
    if (!dbconnection.isOpen()) {
        msgBox(error + QStringLiteral("\r\nCAUTION: Make Sure DataBase 'DBStart.mdb' Exists in the Correct Path !!! "),
               MsgButtons::Ok, MsgIcon::Critical, appTitle());
        endProgram(1);
        return false;
    }
    return true;
}

void clsProd::Leave_DBstart() { Leave_Connection(); }

bool clsProd::Get_Connection()
{
    Leave_Connection();
    QString error;
    dbconnection = Database::open(ProgramFolder::yearDbPath(session().YearDbName), &error);
    if (!dbconnection.isOpen()) {
        msgBox(error + QStringLiteral("\r\nCAUTION: Make Sure DataBase Exists in the Correct Path !!! "),
               MsgButtons::Ok, MsgIcon::Critical, appTitle());
        endProgram(1);
        return false;
    }
    return true;
}

void clsProd::Leave_Connection()
{
    m_statements.clear();
    dbrec.close();
    tmp_Rec.close();
    tmp_Rec_new.close();
    tmp_Rec2.close();
    tmp_Rec3.close();
    Database::close(dbconnection);
}

// ---- transactions ------------------------------------------------------------------

bool clsProd::begin()
{
    if (m_inTx)
        return false;
    QSqlQuery q(dbconnection);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fail(errorText(q.lastError()), errorNumber(q.lastError()));
        return false;
    }
    m_inTx = true;
    return true;
}

bool clsProd::commit()
{
    if (!m_inTx)
        return false;
    QSqlQuery q(dbconnection);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        rollback();
        fail(errorText(e), errorNumber(e));
        return false;
    }
    m_inTx = false;
    flushPendingLog();
    return true;
}

void clsProd::rollback()
{
    if (!m_inTx)
        return;
    QSqlQuery q(dbconnection);
    q.exec(QStringLiteral("ROLLBACK"));
    m_inTx = false;
    flushPendingLog();
}

// ---- recordsets ----------------------------------------------------------------------

namespace {
void openSet(clsProd& p, Recordset& rs, const QString& sql, const QVariantList& params,
             const std::function<void(const QString&)>& onError)
{
    QString error;
    if (!rs.open(p.dbconnection, sql, params, &error))
        onError(error);
}
} // namespace

void clsProd::Recordset_Creation(const QString& sql, const QVariantList& params)
{
    openSet(*this, dbrec, sql, params, [this](const QString& e) { fail(e, -1); });
}
void clsProd::RecordSet_Close() { dbrec.close(); }
void clsProd::open_temp_rec(const QString& sql, const QVariantList& params)
{
    openSet(*this, tmp_Rec, sql, params, [this](const QString& e) { fail(e, -1); });
}
void clsProd::close_temp_rec() { tmp_Rec.close(); }
void clsProd::open_temp_rec2(const QString& sql, const QVariantList& params)
{
    openSet(*this, tmp_Rec2, sql, params, [this](const QString& e) { fail(e, -1); });
}
void clsProd::close_temp_rec2() { tmp_Rec2.close(); }
void clsProd::open_temp_rec3(const QString& sql, const QVariantList& params)
{
    openSet(*this, tmp_Rec3, sql, params, [this](const QString& e) { fail(e, -1); });
}
void clsProd::close_temp_rec3() { tmp_Rec3.close(); }
void clsProd::open_temp_rec_New(const QString& sql, const QVariantList& params)
{
    openSet(*this, tmp_Rec_new, sql, params, [this](const QString& e) { fail(e, -1); });
}
void clsProd::close_temp_rec_New() { tmp_Rec_new.close(); }

// ---- queries ----------------------------------------------------------------------------

QSqlQuery* clsProd::run(const QString& sql, const QVariantList& params)
{
    m_lastFailed = false;
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        if (m_statements.size() >= 64)
            m_statements.clear();
        QSqlQuery q(dbconnection);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            fail(errorText(q.lastError()), errorNumber(q.lastError()));
            return nullptr;
        }
        it = m_statements.insert(sql, q);
    }
    QSqlQuery& q = it.value();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        m_statements.erase(it);
        fail(errorText(e), errorNumber(e));
        return nullptr;
    }
    return &q;
}

QVariant clsProd::Retrieve_Id(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return QVariant();
    QVariant v = q->next() ? q->value(0) : QVariant();
    q->finish();
    return v.isNull() ? QVariant(0) : v;
}

QString clsProd::Retrieve_Name(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return QString();
    const QVariant v = q->next() ? q->value(0) : QVariant();
    q->finish();
    return v.isNull() ? QString() : v.toString();
}

QString clsProd::Retrieve_TWO_Cols(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = run(sql, params);
    if (!q)
        return QString();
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
    const bool found = q->next();
    q->finish();
    return found;
}

bool clsProd::update_rec(const QString& sql, const QVariantList& params)
{
    m_rowsAffected = 0;
    QSqlQuery* q = run(sql, params);
    if (!q)
        return false;
    m_rowsAffected = q->numRowsAffected();
    m_lastInsertId = q->lastInsertId();
    q->finish();
    return true;
}

// ---- lists ---------------------------------------------------------------------------------

bool clsProd::listRows(const QString& sql, const QVariantList& params, bool withData, QList<ListRow>* rows)
{
    m_lastFailed = false;
    rows->clear();
    QSqlQuery q(dbconnection);
    if (!prepareAndRun(q, sql, params)) {
        fail(errorText(q.lastError()), errorNumber(q.lastError()));
        return false;
    }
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
    m_lastFailed = true;
    msgBox(description, MsgButtons::Ok, MsgIcon::Critical, kProdTitle);
    er_hnd(description + QLatin1Char(' ') + QString::number(number) + QStringLiteral(" : From ClsProd"), Clock::now());
}

void clsProd::er_hnd(const QString& text, const QDateTime& when)
{
    if (m_inTx) {
        // Written after the transaction ends, so a rollback cannot take it along.
        m_pendingLog.append({text, when});
        return;
    }
    if (velto::inTransaction(dbconnection)) {
        afterTransaction(dbconnection, [this, text, when] { er_hnd(text, when); });
        return;
    }
    if (!dbconnection.isOpen())
        return;
    QSqlQuery q(dbconnection);
    q.prepare(QStringLiteral("INSERT INTO errlog (ErrText, ErrTime) VALUES (?, ?)"));
    q.addBindValue(text.left(255));
    q.addBindValue(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.exec();  // a failure of the log itself is ignored
}

void clsProd::flushPendingLog()
{
    const auto pending = std::exchange(m_pendingLog, {});
    for (const auto& [text, when] : pending)
        er_hnd(text, when);
}

void clsProd::errorTail(const QString& description, int number, const QString& formName, const QString& controlName)
{
    er_hnd(QStringLiteral("%1 %2 %3-%4").arg(description).arg(number).arg(formName, controlName), Clock::now());
}

QString clsProd::err_display(int number)
{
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
