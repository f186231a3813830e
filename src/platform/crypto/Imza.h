#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Digests and Ed25519 signatures for update packages (libcrypto).
namespace crypto {

// SHA-256 of a whole file; nothing when it cannot be read.
std::optional<QByteArray> sha256Dosya(const QString& yol);
QByteArray sha256(const QByteArray& veri);

// Verifies an Ed25519 signature over a message with a public key given as a
// PEM file's text ("-----BEGIN PUBLIC KEY-----" ...) or as the base64 body of
// such a file on one line. Any fault (not a key, not Ed25519, wrong length,
// bad signature) answers false.
bool ed25519Dogrula(const QByteArray& acikAnahtar, const QByteArray& mesaj, const QByteArray& imza);

// Signs a message with an Ed25519 private key in PEM text (as
// "openssl genpkey -algorithm ed25519" writes it); nothing when the key is
// not such a key.
std::optional<QByteArray> ed25519Imzala(const QByteArray& ozelAnahtarPem, const QByteArray& mesaj);

}  // namespace crypto
