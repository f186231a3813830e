#pragma once

#include <QSharedMemory>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace shell {

class Dialogs;

// The shared instance record: 8 bytes, named after the executable's path, so
// copies installed in different folders do not exclude one another.
struct InstanceRecord {
    qint32 handle = 0;  // offset 0: the first running copy (its process id here)
    qint32 count = 0;   // offset 4: number of running copies
};
static_assert(sizeof(InstanceRecord) == 8);

// The counting rules of the record, apart from any shared memory.
namespace instance_count {
// A copy starting. `existed` says whether the record was there before this
// copy looked. Answers true when the copy may run; a refused copy leaves the
// record as it was.
bool enter(InstanceRecord& record, bool existed, qint32 handle, int limit);
// A running copy ending; the count never goes below zero.
void leave(InstanceRecord& record);
}  // namespace instance_count

// The single-instance guard (CheckPrevious). Windows keeps the record in
// named page-file memory and brings the first copy's window forward itself;
// here the record lives in QSharedMemory and the first copy listens on a
// local socket through which a refused copy asks it to come forward. Both
// names derive from a hash of the user and the executable's full path; the
// user is part of it because named memory on Windows is per session, and two
// people on one terminal server must not lock each other out.
//
// The read-modify-write of the record is done under a lock file, so two
// copies started at the same moment cannot both be admitted. A record left
// behind by a copy that died without lowering the count (a crash or a kill,
// which Windows cleans up by itself but System V memory does not) is
// recognised by nobody listening on the socket, and is started afresh.
class InstanceGuard {
public:
    explicit InstanceGuard(QString executablePath);
    // Lowers the count unless this copy was refused or never admitted.
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // True when this copy must not run: `limit` copies of this executable
    // already run. A refused copy asks the first one to come forward.
    // Throws std::runtime_error when the shared record cannot be made.
    bool CheckPrevious(int limit);

    // Called in the admitted copy when a refused one asks it to come forward.
    void setActivationHandler(std::function<void()> handler);

    // Lowers the count now (before an updated copy of the program starts in
    // this one's place); the destructor then does nothing more.
    void leave();

    // The count as the record holds it now (-1 when there is no record).
    int sharedCount();

    // The name of the record and of the local socket for an executable.
    static QString keyFor(const QString& executablePath);

private:
    bool askRunningCopyForward(const QString& serverName) const;
    void listen();

    QString m_key;
    QSharedMemory m_memory;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_onActivation;
    bool m_admitted = false;
};

// Start-up step 1: runs the guard with limit 1; a refused copy shows "Program
// zaten çalışıyor" and answers true (the program must end).
bool refuseSecondCopy(InstanceGuard& guard, Dialogs& dialogs);

}  // namespace shell
