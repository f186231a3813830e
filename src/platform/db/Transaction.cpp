/*
 * Ties a transaction to an object's lifetime: the constructor may begin one, and only a
 * transaction this object began is committed or rolled back, at most once.
 */
#include "platform/db/Transaction.h"

namespace db {

Transaction::Transaction(Connection& connection, Mode mode) : m_conn(connection)
{
    if (mode == Mode::JoinActive && m_conn.inTransaction()) return;
    m_conn.begin();
    m_owns = true;
}

Transaction::~Transaction()
{
    if (m_owns && !m_done) {
        try {
            m_conn.rollback();
        } catch (...) {
            // Destructors must not throw; a lost connection rolls back anyway.
        }
    }
}

void Transaction::commit()
{
    if (m_owns && !m_done) m_conn.commit();
    // If commit throws, this line is never reached and the destructor rolls back.
    m_done = true;
}

void Transaction::rollback()
{
    if (m_owns && !m_done) m_conn.rollback();
    m_done = true;
}

}  // namespace db
