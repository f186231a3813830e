#pragma once

#include "platform/db/Connection.h"

namespace db {

// A transaction that rolls back unless commit() is called. With
// Mode::JoinActive it begins only when none is active on the connection, and
// then commit() and the destructor leave the outer transaction alone.
class Transaction {
public:
    enum class Mode { Begin, JoinActive };

    explicit Transaction(Connection& connection, Mode mode = Mode::Begin);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    // True when this object began the transaction (and so ends it).
    bool owns() const { return m_owns; }

private:
    Connection& m_conn;
    bool m_owns = false;
    bool m_done = false;
};

}  // namespace db
