#pragma once
// Stored passwords are salted, slow hashes: PBKDF2-HMAC-SHA256 with a random salt
// per password; the scheme and iteration count are stored with the hash, so the
// count can be raised later without breaking stored rows. Nothing stored can be
// turned back into the password.
#include <QString>

namespace velto::passwords {

constexpr int DefaultIterations = 120000;

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"
QString hash(const QString& password, int iterations = DefaultIterations);
// Constant-time comparison; letter case of the password matters.
bool verify(const QString& password, const QString& stored);
bool isHash(const QString& stored);

} // namespace velto::passwords
