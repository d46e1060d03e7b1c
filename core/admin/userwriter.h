#pragma once
// Writing the users: user1 (name and password hash) and each user's UserRights row,
// added and deleted with him.
//
// Each save and delete is one write transaction. The name is checked and a new
// user's id taken inside it, so no other workstation can add the same name or id
// between the check and the write; the id of a deleted user is never given again
// (his logs keep it). Questions come before these calls, messages after them.
#include <QString>

namespace velto {

class clsProd;

class UserWriter {
public:
    enum class Outcome { Saved, NameTaken, Failed };

    explicit UserWriter(clsProd& prod) : m_prod(prod) {}

    // The id New shows: a proposal only, 0 when it cannot be read (lastError()).
    int proposedId();
    // Adds a user (adding: his id is taken here, see savedId()) or rewrites user
    // userId. An empty hash keeps the stored password. The administrator (1) keeps
    // his name.
    Outcome save(bool adding, int userId, const QString& name, const QString& hash);
    int savedId() const { return m_savedId; }
    // Gives the user a new password (its stored hash) and nothing else; false when
    // it failed or the user no longer exists.
    bool changePassword(int userId, const QString& hash);
    // Deletes the user and his rights row; false when nothing was deleted.
    bool remove(int userId);

    QString lastError() const { return m_error; }

private:
    Outcome write(bool adding, int userId, const QString& name, const QString& hash);

    clsProd& m_prod;
    int m_savedId = 0;
    QString m_error;
};

} // namespace velto
