#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace data {

// Where "Şifremi Hatırla" keeps the password: the operating system's
// credential store, never Ayarlar.ini. Tests use a fake.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // Nothing when no secret is stored under the key or the store cannot be read.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the store refused it.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // True when nothing is stored under the key afterwards.
    virtual bool remove(const QString& key) = 0;
};

// The OS credential store through QtKeychain when the program was built with
// it; otherwise a store that keeps nothing (a password is then never
// remembered). Entries are filed under the service name "Bayi".
std::shared_ptr<CredentialStore> systemCredentialStore();

// The key of the remembered login password of one installation: the folder
// of its Ayarlar.ini, so that copies in different folders keep their own.
QString rememberedPasswordKey(const QString& ayarlarIniPath);

}  // namespace data
