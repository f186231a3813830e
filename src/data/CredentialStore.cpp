/*
 * Chooses at build time between a password store backed by the operating system's keychain and one
 * that keeps nothing. Both serve entries by key under the service name kService. Each keychain
 * call waits for its job to finish before returning, so callers get their answer at once.
 */
#include "data/CredentialStore.h"

#include <QFileInfo>

#ifdef BAYI_HAVE_KEYCHAIN
#include <QEventLoop>
#include <qt6keychain/keychain.h>
#endif

namespace data {

namespace {

const QString kService = QStringLiteral("Bayi");

#ifdef BAYI_HAVE_KEYCHAIN
// QtKeychain's jobs are asynchronous; the login screen needs the answer at
// once, so each call waits in a local loop for its job to finish.
void runJob(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job is the caller's stack object, and its error and text are read after the loop ends,
    // so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
}

class KeychainStore final : public CredentialStore {
public:
    std::optional<QString> read(const QString& key) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        runJob(job);
        if (job.error() != QKeychain::NoError) return std::nullopt;
        // Any keychain error, including a missing entry, answers nothing.
        return job.textData();
    }
    bool write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        runJob(job);
        return job.error() == QKeychain::NoError;
    }
    bool remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        runJob(job);
        // A key that was never stored counts as removed, since nothing is stored under it
        // afterwards.
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }
};
#endif

class NoStore final : public CredentialStore {
public:
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    // False tells the caller that the password was not kept.
    bool write(const QString&, const QString&) override { return false; }
    // Nothing is ever stored, so removal always succeeds.
    bool remove(const QString&) override { return true; }
};

}  // namespace

std::shared_ptr<CredentialStore> systemCredentialStore()
{
#ifdef BAYI_HAVE_KEYCHAIN
    return std::make_shared<KeychainStore>();
#else
    return std::make_shared<NoStore>();
#endif
}

QString rememberedPasswordKey(const QString& ayarlarIniPath)
{
    // Only the folder enters the key, for example "C:/Bayi/Ayarlar.ini" gives
    // "GirisSifresi:C:/Bayi".
    return QStringLiteral("GirisSifresi:") + QFileInfo(ayarlarIniPath).absolutePath();
}

}  // namespace data
