/*
 * Holds idle prepared statements in one list for the process, an entry per connection, guarded by
 * a mutex. An entry lives while StatementReuse scopes are open on its connection. takePrepared
 * moves a statement out to the caller and keepPrepared puts one in, so a listed statement is not
 * lent out at the same time.
 */
#include "StatementReuse.h"

#include "FbLiveQueries.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace fb {

namespace {

struct Kept {
    const Connection *connection = nullptr;
    int scopes = 0;
    // The list holds the reference to each statement. One text may occur more than once, since
    // keepPrepared adds without looking for a match.
    std::vector<std::pair<QString, Firebird::IStatement *>> idle;
};

std::mutex keptMutex;

std::vector<Kept> &kept()
{
    static std::vector<Kept> list;
    return list;
}

Kept *keptOf(const Connection *c)
{
    const auto it = std::find_if(kept().begin(), kept().end(), [c](const Kept &k) { return k.connection == c; });
    return it == kept().end() ? nullptr : &*it;
}

void releaseIdle(Kept &k) noexcept
{
    for (const auto &entry : k.idle) entry.second->release();
    k.idle.clear();
}

}

StatementReuse::StatementReuse(Connection &c) : m_c(&c)
{
    const std::lock_guard lock(keptMutex);
    if (Kept *k = keptOf(m_c)) ++k->scopes;
    else kept().push_back({.connection = m_c, .scopes = 1, .idle = {}});
}

StatementReuse::~StatementReuse()
{
    const std::lock_guard lock(keptMutex);
    Kept *k = keptOf(m_c);
    // The entry may already be gone through forgetPrepared; then there is nothing left to release.
    if (!k || --k->scopes > 0) return;
    releaseIdle(*k);
    std::erase_if(kept(), [this](const Kept &e) { return e.connection == m_c; });
}

Firebird::IStatement *takePrepared(const Connection *c, const QString &sql)
{
    const std::lock_guard lock(keptMutex);
    Kept *k = keptOf(c);
    if (!k) return nullptr;
    const auto it = std::find_if(k->idle.begin(), k->idle.end(), [&sql](const auto &e) { return e.first == sql; });
    if (it == k->idle.end()) return nullptr;
    Firebird::IStatement *s = it->second;
    k->idle.erase(it);
    return s;
}

// False means the statement was not stored and stays the caller's to release.
bool keepPrepared(const Connection *c, const QString &sql, Firebird::IStatement *statement)
{
    const std::lock_guard lock(keptMutex);
    Kept *k = keptOf(c);
    if (!k || !c->isOpen()) return false;
    k->idle.emplace_back(sql, statement);
    return true;
}

// The entry and its scope count remain, so statements can be kept again afterwards.
void releasePrepared(const Connection *c) noexcept
{
    const std::lock_guard lock(keptMutex);
    if (Kept *k = keptOf(c)) releaseIdle(*k);
}

// Drops the entry with its pointers and calls no release on them, unlike releasePrepared.
void forgetPrepared(const Connection *c) noexcept
{
    const std::lock_guard lock(keptMutex);
    std::erase_if(kept(), [c](const Kept &k) { return k.connection == c; });
}

}
