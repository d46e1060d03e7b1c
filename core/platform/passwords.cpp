/*
 * Turns a password into one text of four parts joined by $, and checks a typed password against
 * such a text. hash() and verify() share derive(), so both use the same digest and key length,
 * while verify() takes salt and iteration count from the stored text.
 */
#include "core/platform/passwords.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace velto::passwords {

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kKeyLen = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyLen);
}
} // namespace

QString hash(const QString& password, int iterations)
{
    // The 16 bytes are filled as four 32-bit words; a size that is no multiple of 4 would leave
    // its last bytes unset.
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

bool isBlank(const QString& password) { return password.trimmed().isEmpty(); }

bool isTooShort(const QString& password) { return password.size() < MinLength; }

QString tooShortText() { return QStringLiteral("The password must have at least %1 characters.").arg(MinLength); }

bool isHash(const QString& stored)
{
    // toInt() gives 0 for text that is no number or overflows, so such a count is refused before
    // derive() runs.
    const QStringList p = stored.split(QLatin1Char('$'));
    return p.size() == 4 && p[0] == kScheme && p[1].toInt() > 0;
}

bool verify(const QString& password, const QString& stored)
{
    if (!isHash(stored))
        return false;
    const QStringList p = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray want = QByteArray::fromBase64(p[3].toLatin1());
    const QByteArray got = derive(password, salt, p[1].toInt());
    if (want.size() != got.size())
        return false;
    // Differences are gathered without an early exit, so the time does not show where the first
    // mismatch lies.
    unsigned char diff = 0;
    for (int i = 0; i < got.size(); ++i)
        diff |= static_cast<unsigned char>(want[i] ^ got[i]);
    return diff == 0;
}

} // namespace velto::passwords
