#pragma once
// Stored passwords are salted, slow hashes: PBKDF2-HMAC-SHA256 with a random salt
// per password; the scheme and iteration count are stored with the hash, so the
// count can be raised later without breaking stored rows. Nothing stored can be
// turned back into the password.
#include <QString>

namespace velto::passwords {

constexpr int DefaultIterations = 120000;

// A password is kept exactly as typed: blanks before, inside or after it belong to
// it, and nothing that stores or checks one trims it. A new password needs at least
// MinLength characters (blanks count) and more than blanks alone.
constexpr int MinLength = 4;
// Nothing but blanks (or nothing at all): no password.
bool isBlank(const QString& password);
bool isTooShort(const QString& password);
// "The password must have at least 4 characters."
QString tooShortText();

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"
QString hash(const QString& password, int iterations = DefaultIterations);
// Constant-time comparison; letter case of the password matters.
bool verify(const QString& password, const QString& stored);
bool isHash(const QString& stored);

} // namespace velto::passwords
