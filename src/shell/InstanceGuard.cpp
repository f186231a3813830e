#include "shell/InstanceGuard.h"

#include "shell/Dialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <cstring>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace shell {

namespace instance_count {

bool enter(InstanceRecord& record, bool existed, qint32 handle, int limit)
{
    if (!existed) {
        record.handle = handle;
        record.count = 1;
        return true;
    }
    if (record.count < limit) {
        record.handle = handle;
        record.count = std::max(record.count, 0) + 1;
        return true;
    }
    return false;
}

void leave(InstanceRecord& record)
{
    if (record.count > 0)
        --record.count;
}

}  // namespace instance_count

namespace {

// Named memory on Windows lives in the session's namespace; the user id is
// the nearest thing to that on the other systems.
QString sessionTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

constexpr int kSocketWaitMs = 2000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

bool someoneListens(const QString& serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    const bool connected = socket.waitForConnected(kSocketWaitMs);
    socket.abort();
    return connected;
}

// Holds the lock file around one read-modify-write of the record. On Unix it
// is an advisory lock on an open file: the system lets it go when the
// process ends, however it ends, and taking it writes nothing to disk (a
// lock file's forced write cost a start up to a tenth of a second).
#ifdef Q_OS_UNIX
class RecordLock {
public:
    explicit RecordLock(const QString& key)
    {
        const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(key + QStringLiteral(".flock")));
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0) {
            if (m_fd >= 0)
                ::close(m_fd);
            throw std::runtime_error("the instance record's lock file cannot be created in the temporary folder");
        }
    }
    ~RecordLock()
    {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

private:
    int m_fd = -1;
};
#else
class RecordLock {
public:
    explicit RecordLock(const QString& key)
        : m_file(QDir(QDir::tempPath()).filePath(key + QStringLiteral(".lock")))
    {
        if (!m_file.lock())
            throw std::runtime_error("the instance record's lock file cannot be created in the temporary folder");
    }

private:
    QLockFile m_file;
};
#endif

InstanceRecord readRecord(const QSharedMemory& memory)
{
    InstanceRecord record;
    std::memcpy(&record, memory.constData(), sizeof record);
    return record;
}

void writeRecord(QSharedMemory& memory, const InstanceRecord& record)
{
    std::memcpy(memory.data(), &record, sizeof record);
}

}  // namespace

QString InstanceGuard::keyFor(const QString& executablePath)
{
    QString path = executablePath;
    path.remove(QLatin1Char('\\'));
#ifdef Q_OS_WIN
    path = path.toLower();
#endif
    const QByteArray digest =
        QCryptographicHash::hash((sessionTag() + QLatin1Char('|') + path).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("bayi-") + QString::fromLatin1(digest.toHex().left(24));
}

InstanceGuard::InstanceGuard(QString executablePath)
    : m_key(keyFor(executablePath))
    , m_memory(m_key)
{
}

InstanceGuard::~InstanceGuard()
{
    leave();
}

void InstanceGuard::leave()
{
    if (!m_admitted)
        return;
    m_admitted = false;
    try {
        RecordLock lock(m_key);
        if (m_memory.isAttached()) {
            InstanceRecord record = readRecord(m_memory);
            instance_count::leave(record);
            writeRecord(m_memory, record);
        }
        if (m_server)
            m_server->close();
        m_memory.detach();
    } catch (const std::exception&) {
        // Without the lock the count is left as it is; the next start
        // recognises the record as stale because nobody listens any more.
    }
}

void InstanceGuard::setActivationHandler(std::function<void()> handler)
{
    m_onActivation = std::move(handler);
}

bool InstanceGuard::CheckPrevious(int limit)
{
    RecordLock lock(m_key);

    bool existed = false;
    if (!m_memory.create(sizeof(InstanceRecord))) {
        if (m_memory.error() != QSharedMemory::AlreadyExists)
            throw std::runtime_error(m_memory.errorString().toStdString());
        if (!m_memory.attach())
            return true;
        existed = true;
    }

    InstanceRecord record = readRecord(m_memory);
    if (existed && record.count >= limit && !someoneListens(m_key)) {
        // Left by a copy that ended without lowering the count.
        existed = false;
    }

    if (instance_count::enter(record, existed, qint32(QCoreApplication::applicationPid()), limit)) {
        writeRecord(m_memory, record);
        m_admitted = true;
        listen();
        return false;
    }

    // Refused: this copy never lowers the count; it only asks the running
    // one to come forward.
    m_memory.detach();
    askRunningCopyForward(m_key);
    return true;
}

int InstanceGuard::sharedCount()
{
    RecordLock lock(m_key);
    if (m_memory.isAttached())
        return readRecord(m_memory).count;
    QSharedMemory other(m_key);
    if (!other.attach(QSharedMemory::ReadOnly))
        return -1;
    const int count = readRecord(other).count;
    other.detach();
    return count;
}

void InstanceGuard::listen()
{
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_key)) {
        // A socket file left by a copy that died; only taken over when
        // nobody answers on it.
        if (someoneListens(m_key))
            return;
        QLocalServer::removeServer(m_key);
        if (!server->listen(m_key))
            return;
    }
    QLocalServer* s = server.get();
    QObject::connect(s, &QLocalServer::newConnection, s, [this, s] {
        while (QLocalSocket* socket = s->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto readRequests = [this, socket] {
                while (socket->canReadLine()) {
                    if (socket->readLine() == kActivate && m_onActivation)
                        m_onActivation();
                }
            };
            QObject::connect(socket, &QLocalSocket::readyRead, socket, readRequests);
            readRequests();
        }
    });
    m_server = std::move(server);
}

bool InstanceGuard::askRunningCopyForward(const QString& serverName) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kSocketWaitMs))
        return false;
    socket.write(kActivate);
    const bool written = socket.waitForBytesWritten(kSocketWaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kSocketWaitMs);
    return written;
}

bool refuseSecondCopy(InstanceGuard& guard, Dialogs& dialogs)
{
    if (!guard.CheckPrevious(1))
        return false;
    dialogs.message(QStringLiteral("Program zaten çalışıyor"), MessageKind::Attention);
    return true;
}

}  // namespace shell
