#pragma once
// clsProd: the data-access and utility object every screen creates for itself.
// It holds the screen's connection and recordsets and offers the shared
// operations: queries, list filling, error log, screen locks, numbering, text and
// amount helpers, grid checks and help.
//
// Unlike SQL built as text, every value that comes from a user or a record is
// passed as a bound parameter: the operations take SQL with "?" placeholders and
// the values in order. Never splice a value into the SQL text.
//
// Errors in the database operations are shown in a message box titled "VELTO",
// logged in errlog with " : From ClsProd", and the operation returns its empty
// value. A failure cannot be lost: failures() counts every one (a later query that
// succeeds does not hide it), and a failure inside a transaction fails that
// transaction, so its commit refuses. While a transaction is open the box and the
// errlog row are held and come once it has ended (a rollback never takes the log
// row with it, and no box holds the lock while the user reads it).
//
// Transactions: velto::Tx of core/platform/transaction.h, as Tx tx(prod).
#include "core/platform/decimal.h"
#include "core/platform/recordset.h"
#include "core/platform/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

namespace velto {

// The result of an existence check that can fail: callers refuse on Failed.
enum class Found { No, Yes, Failed };

class clsProd {
public:
    clsProd();
    ~clsProd();
    clsProd(const clsProd&) = delete;
    clsProd& operator=(const clsProd&) = delete;

    // ---- connection ----------------------------------------------------------
    // Start database (login window only). On failure: the error text, a line break
    // and "CAUTION: Make Sure DataBase 'DBStart.mdb' Exists in the Correct Path !!! ",
    // then the program ends. Returns false when it could not open (callers return).
    // A database that stayed busy (another workstation holding it) is there: the
    // user reads busyOpenMessage() instead, with no path advice, and it ends too.
    bool Get_Start();
    void Leave_DBstart();
    // Year database named by session().YearDbName; same failure rule with
    // "CAUTION: Make Sure DataBase Exists in the Correct Path !!! ", except for a
    // busy database once the main window is up (session().MainWindowUp): the user
    // reads busyScreenMessage() and the program goes on. The caller then opens
    // nothing (it closes what it built and registers nothing) and the other screens
    // keep what was typed in them.
    bool Get_Connection();
    static QString busyOpenMessage();
    static QString busyScreenMessage();
    void Leave_Connection();
    bool isOpen() const { return dbconnection.isOpen(); }

    QSqlDatabase dbconnection;

    // True while a transaction (velto::Tx) is open on this connection.
    bool inTransaction() const;

    // ---- recordsets ------------------------------------------------------------
    Recordset dbrec;
    Recordset tmp_Rec;
    Recordset tmp_Rec_new;
    Recordset tmp_Rec2;
    Recordset tmp_Rec3;

    void Recordset_Creation(const QString& sql, const QVariantList& params = {});
    void RecordSet_Close();
    void open_temp_rec(const QString& sql, const QVariantList& params = {});
    void close_temp_rec();
    void open_temp_rec2(const QString& sql, const QVariantList& params = {});
    void close_temp_rec2();
    void open_temp_rec3(const QString& sql, const QVariantList& params = {});
    void close_temp_rec3();
    void open_temp_rec_New(const QString& sql, const QVariantList& params = {});
    void close_temp_rec_New();
    // Opens a set of the caller's own; false after an error, reported like any
    // failed query (shown, logged, an open transaction fails). Readers whose empty
    // answer would mean "nothing stored" use this, so a failure never reads as that.
    bool openSet(Recordset& rs, const QString& sql, const QVariantList& params = {});

    // ---- queries -------------------------------------------------------------------
    // First column of the first row as stored; 0 when no row or null; invalid after an error.
    QVariant Retrieve_Id(const QString& sql, const QVariantList& params = {});
    QString Retrieve_Name(const QString& sql, const QVariantList& params = {});
    bool chk_rec_exst(const QString& sql, const QVariantList& params = {});
    // Runs an action statement; false after an error (the statement was not applied).
    // For statements over sets of rows, which may rightly change none.
    bool update_rec(const QString& sql, const QVariantList& params = {});
    // Runs an action statement on the one record a screen shows (by its key): it must
    // change exactly one row. A statement that changes none (another workstation
    // deleted the record) or several is a failure: it is counted, logged and fails
    // an open transaction, and the caller tells the user it did not happen (no box
    // is shown for it here).
    bool updateOne(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last successful update_rec or updateOne.
    int rowsAffected() const { return m_rowsAffected; }
    // The last insert's key (autonumber tables).
    QVariant lastInsertId() const { return m_lastInsertId; }
    QString Retrieve_TWO_Cols(const QString& sql, const QVariantList& params = {});

    // ---- failures ------------------------------------------------------------------
    // Every failed operation of this object, counted; the count never goes back. A
    // check of several queries notes failures() before them and refuses when it
    // changed, so a failure cannot read as "not found" or 0.
    quint64 failures() const { return m_failures; }
    // True when the latest operation failed (for a check of one query).
    bool lastFailed() const { return m_lastFailed; }
    // The text of the latest failure.
    QString lastError() const { return m_lastError; }
    // Reports a failure of an operation that is not a query (a refused setting, an
    // unknown table) through the same channel: counted, shown in the "VELTO" box
    // (busyMessage() for a busy database), logged with " : From ClsProd", and an
    // open transaction fails. Box and row are held until the transaction has ended.
    void reportFailure(const QString& description, int number = 0, bool busy = false);
    // Reports a refusal that is the settings' doing, not a fault (a number book not
    // chosen yet): counted and shown as a failure is, an open transaction fails, but
    // nothing is written to the error log.
    void reportRefusal(const QString& description);
    // A browse button: reads the browse set again and moves (Recordset::Browse). A
    // read that fails is reported as any failed read is, and nothing moves.
    bool browse(Recordset& rs, BrowseMove move);
    // A screen's own browse list that could not be read at a browse button's press:
    // reported as a failed read of this object.
    void reportReadFailure(const QString& error) { fail(error, -1); }

    // ---- lists -----------------------------------------------------------------------
    // The rows of a list query: text = second column and data = first column (as a
    // 32-bit integer) with withData, else text = first column. False after an error,
    // reported like any failed query (the lists of screens are filled from these rows).
    struct ListRow {
        QString text;
        int data = 0;
    };
    bool listRows(const QString& sql, const QVariantList& params, bool withData, QList<ListRow>* rows);

    // ---- error log -----------------------------------------------------------------------
    // Appends one errlog row: the first 255 characters of the text and the moment.
    // Never reports a failure of its own. Inside a transaction the row is written
    // once the transaction has ended; a busy database (or a transaction of another
    // connection of this workstation) keeps it until the lock is free: the end of
    // this object's next transaction, its next row, or the closing of its connection.
    void er_hnd(const QString& text, const QDateTime& when);
    // The error tail of a screen's handler: description, number, form and control.
    void errorTail(const QString& description, int number, const QString& formName, const QString& controlName);
    static QString err_display(int number);

    // ---- screen locks ----------------------------------------------------------------
    void Register_User_Log(int screenId, int rightsValue);
    void UnRegister_User_Log(int screenId);
    void Clear_Scr_Log_For_SysId();
    // True when the Save, Modify or Delete must stop: the own row is gone (told as
    // deleted by the administrator), another workstation's writer registered first
    // (named), or the register could not be read (the failure told as it is, e.g. a
    // database that stayed busy; never as a deleted log).
    bool Chk_More_Users_In_Screen(int screenId);
    int Fix_userVal_ReadOnly_if_screen_already_exist(int screenId, int rightsValue);

    // ---- numbering and financial year ------------------------------------------------------
    // Numbers are above 0; 0 means refused: an unknown table, a number book setting
    // out of range or a query that failed (reported through the failure channel, so
    // an open transaction fails too). A refused number is never a guess.
    static int get_FinYear(const QDate& date);
    int get_new_dcno_AutoReset(const QString& tableName);
    int get_new_Invoiceno_AutoReset(const QString& tableName);
    int get_new_dcno_Continous(const QString& tableName);
    int get_new_Invoiceno_Continous(const QString& tableName);
    // The leading number of a document number text ("15 /08-09" -> 15).
    static int leadingNumber(const QString& docNo);
    // "15 /08-09" for n = 15 in the financial year 2008.
    static QString finYearDocNo(int n, int finYear);
    // The highest leading number of the texts in the first column of the query's rows
    // (0 when there is none, or none begins with digits); -1 when the query failed.
    // A proposal is this plus one: never a number already in use, whatever order
    // the documents were saved in.
    static int highestLeadingNumber(const QSqlDatabase& db, const QString& sql, const QVariantList& params);
    // What makes two numbers of one financial year the same: "3", "03" and "3 /26-27"
    // are one number in 2026-27 (the form "3" + its year's own suffix); any other text
    // is itself, trimmed and without regard to letter case.
    static QString yearNumberKey(const QString& docNo, int finYear);
    // Whether a number is in use: true when a text in the first column of the query's
    // rows (the numbers of one financial year) is the same number by yearNumberKey;
    // nullopt when the query failed.
    static std::optional<bool> yearNumberTaken(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                                               const QString& docNo, int finYear);
    // Whether the order exists; Found::Failed (reported) when the table is not one
    // of the check's order tables or the query failed. Callers refuse on Failed.
    Found IsAvailPO(int custId, const QString& poNo, const QString& tableName);
    Found IsAvailPO_subcon(int suppId, const QString& poNo, const QString& tableName);
    Found IsAvailPO_Purch(int vendorCode, const QString& poNo, const QString& tableName);

    // ---- text and amounts --------------------------------------------------------------
    static QString MoneyToWords(qint64 amount);
    static QString MoneyToWords_Others(qint64 amount);
    static QString Str_Split_Using_Separator(const QString& source, const QString& separator, int position);
    static QString ReplStr(QString& source, const QString& search, const QString& replacement);
    static QString remove_all_vbcrlf(const QString& text);
    static QString Remove_setBrackets_N_duplicates(const QString& list);
    static QString repeat_char(int code, int length);
    static QString LPad(const QVariant& value, int width, int decimals = 0);
    static QString setWidth(const QString& text, int width);
    // The attendance counters (day codes and overtime), as exact decimals.
    static Decimal cal_OT_Hrs(const QString& overtime);
    static Decimal cal_days_Present(const QString& attendance);
    static Decimal cal_Leave_days(const QString& attendance);
    static int cal_Holidays(const QString& text);
    static int cal_Actual_Holidays(const QString& text);
    // Category text of a screen's correspondence files ("Customers" for frmCustomer).
    static QString corresCategory(const QString& formName);
    int Count_File_Corres(const QString& formName, const QString& recordKey, int nameId);

private:
    friend class Tx;
    // Opens the database at path as this object's connection; on failure tells why
    // (with the caution for a failure other than a busy database) and ends the
    // program, unless the database was busy on a running desk.
    bool connectTo(const QString& path, const QString& caution);
    struct LogRow {
        QString text;
        QDateTime when;
    };
    void fail(const QString& description, int number);
    // Runs a query through a small cache of prepared statements (screens look values
    // up once per grid cell with the same SQL); nullptr after an error, reported.
    QSqlQuery* run(const QString& sql, const QVariantList& params);
    // Writes an errlog row now; a busy database keeps it for later.
    void writeLog(const LogRow& row);
    // Writes the rows a busy database kept back (the lock is free again).
    void writeKeptLog();
    // The own row of a screen that dropped to view only rewritten with rights value 1.
    void viewOnlyFromNowOn(int screenId);

    bool m_lastFailed = false;
    quint64 m_failures = 0;
    QString m_lastError;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
    QList<LogRow> m_keptLog;
    QHash<QString, QSqlQuery> m_statements;
    // Held work (boxes, log rows) checks this before touching the object.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace velto
