/*
 * Writes the user1 rows and the matching UserRights rows. Each writing call opens its own Tx on
 * the clsProd connection, runs its statements through clsProd and commits last; a failure returns
 * before the commit. save() leaves the statements to write(), which relies on the transaction
 * save() has open. The calls share m_error, and save() also sets m_savedId, so both are to be read
 * before the next call on the same object.
 */
#include "core/admin/userwriter.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/transaction.h"

namespace velto {

namespace {
const QString UserTable = QStringLiteral("user1");
const QString UserKey = QStringLiteral("UserId");
} // namespace

// Reserves nothing: save() takes its own key through takeNewKey, so the id finally stored can
// differ from the one shown here.
int UserWriter::proposedId()
{
    const NewKey k = MaxPlusOneKey(m_prod.dbconnection, UserTable, UserKey);
    m_error = k.error;
    return k.key;
}

UserWriter::Outcome UserWriter::save(bool adding, int userId, const QString& name, const QString& hash)
{
    m_error.clear();
    m_savedId = 0;
    Tx tx(m_prod.dbconnection);
    if (!tx.ok()) {
        m_error = tx.error();
        return Outcome::Failed;
    }
    const Outcome out = write(adding, userId, name, hash);
    if (out != Outcome::Saved)
        return out;
    if (!tx.commit()) {
        m_error = tx.error();
        // write() has already set the id, but without the commit no such user is stored.
        m_savedId = 0;
        return Outcome::Failed;
    }
    return Outcome::Saved;
}

// Needs the transaction of save(): the name check, the new key and the inserts must stand or fall
// together.
UserWriter::Outcome UserWriter::write(bool adding, int userId, const QString& name, const QString& hash)
{
    clsProd& p = m_prod;
    // Leaves out the user's own row: user 7 saved under an unchanged name compares with UserId <>
    // 7 and does not clash with himself. A new user has no row yet, so 0 is passed.
    const bool taken = p.chk_rec_exst(QStringLiteral("SELECT UserId FROM user1 WHERE UserName = ? AND UserId <> ?"),
                                      {name, adding ? 0 : userId});
    if (p.lastFailed()) {
        m_error = QStringLiteral("the name could not be checked");  // a check that cannot run refuses
        return Outcome::Failed;
    }
    // m_error stays empty here; the outcome alone tells the caller why nothing was saved.
    if (taken)
        return Outcome::NameTaken;
    if (adding) {
        const NewKey k = takeNewKey(p.dbconnection, UserTable, UserKey);
        if (!k.ok()) {
            m_error = k.error;
            return Outcome::Failed;
        }
        if (!p.update_rec(QStringLiteral("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (?, ?, ?)"),
                          {k.key, name, hash})
            || !p.update_rec(QStringLiteral("INSERT INTO UserRights (UserId) VALUES (?)"), {k.key})) {
            m_error = QStringLiteral("the user could not be added");
            return Outcome::Failed;
        }
        m_savedId = k.key;
        return Outcome::Saved;
    }
    // The administrator keeps his name: his name box is never open.
    const bool ok = hash.isEmpty()
        ? p.update_rec(QStringLiteral("UPDATE user1 SET UserName = CASE WHEN UserId = 1 THEN UserName ELSE ? END "
                                      "WHERE UserId = ?"),
                       {name, userId})
        : p.update_rec(QStringLiteral("UPDATE user1 SET UserName = CASE WHEN UserId = 1 THEN UserName ELSE ? END, "
                                      "UserPassword = ? WHERE UserId = ?"),
                       {name, hash, userId});
    // The CASE leaves the name of user 1 as it is, yet his row still matches the WHERE, so a count
    // other than 1 means the id was not found.
    if (!ok || p.rowsAffected() != 1) {
        m_error = ok ? QStringLiteral("the user no longer exists: another workstation may have deleted him")
                     : QStringLiteral("the user could not be rewritten");
        return Outcome::Failed;
    }
    m_savedId = userId;
    return Outcome::Saved;
}

bool UserWriter::changePassword(int userId, const QString& hash)
{
    m_error.clear();
    Tx tx(m_prod.dbconnection);
    if (!tx.ok()) {
        m_error = tx.error();
        return false;
    }
    if (!m_prod.update_rec(QStringLiteral("UPDATE user1 SET UserPassword = ? WHERE UserId = ?"), {hash, userId})) {
        m_error = QStringLiteral("the password could not be written");
        return false;
    }
    if (m_prod.rowsAffected() != 1) {
        m_error = QStringLiteral("the user no longer exists: another workstation may have deleted him");
        return false;
    }
    if (!tx.commit()) {
        m_error = tx.error();
        return false;
    }
    return true;
}

bool UserWriter::remove(int userId)
{
    m_error.clear();
    clsProd& p = m_prod;
    Tx tx(p.dbconnection);
    if (!tx.ok()) {
        m_error = tx.error();
        return false;
    }
    // user1 must come last: rowsAffected() below is read as the count of this second delete. A
    // missing rights row therefore does not make the removal fail.
    if (!p.update_rec(QStringLiteral("DELETE FROM UserRights WHERE UserId = ?"), {userId})
        || !p.update_rec(QStringLiteral("DELETE FROM user1 WHERE UserId = ?"), {userId})) {
        m_error = QStringLiteral("the user could not be deleted");
        return false;
    }
    if (p.rowsAffected() != 1) {
        m_error = QStringLiteral("the user no longer exists: another workstation may have deleted him");
        return false;
    }
    // His logs keep his id: no later user may get it.
    if (!retireKey(p.dbconnection, UserTable, userId, &m_error))
        return false;
    // Commits both deletes and the retired id together.
    if (!tx.commit()) {
        m_error = tx.error();
        return false;
    }
    return true;
}

} // namespace velto
