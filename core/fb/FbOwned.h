#pragma once
// Scope owners for the client library's objects, used inside core/fb. Each one
// gives back what it holds when it goes out of scope, on error paths too.
#include "FbMaster.h"

#include <firebird/Interface.h>

#include <type_traits>
#include <utility>

namespace fb {

// A status vector of its own, disposed on scope exit. Pass &status to calls:
// errors are thrown as Firebird::FbException, which keeps its own copy.
class OwnedStatus : public Firebird::ThrowStatusWrapper {
public:
    OwnedStatus() : ThrowStatusWrapper(master()->getStatus()) {}
    ~OwnedStatus() { status->dispose(); }
    OwnedStatus(const OwnedStatus &) = delete;
    OwnedStatus &operator=(const OwnedStatus &) = delete;
};

// One reference to an interface (statement, metadata, provider, builder),
// released (or disposed) on scope exit unless taken.
template <class T> class Held {
public:
    Held() = default;
    explicit Held(T *p) noexcept : m_p(p) {}
    ~Held() { reset(); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    T *get() const noexcept { return m_p; }
    T *operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    // Hands the reference over to the caller.
    T *take() noexcept { return std::exchange(m_p, nullptr); }
    void reset(T *p = nullptr) noexcept
    {
        T *old = std::exchange(m_p, p);
        if (!old) return;
        if constexpr (std::is_base_of_v<Firebird::IReferenceCounted, T>) old->release();
        else old->dispose();
    }

private:
    T *m_p = nullptr;
};

// An open cursor or blob. close() ends it normally; one still open on scope
// exit is closed (a blob cancelled, so a half-written one is dropped), and
// released when even that fails.
template <class T> class OpenHandle {
public:
    explicit OpenHandle(T *p) noexcept : m_p(p) {}
    ~OpenHandle() { abandon(m_p); }
    OpenHandle(const OpenHandle &) = delete;
    OpenHandle &operator=(const OpenHandle &) = delete;

    T *operator->() const noexcept { return m_p; }
    // Closing releases the interface; on failure the destructor still owns it.
    void close(OwnedStatus &st)
    {
        m_p->close(&st);
        m_p = nullptr;
    }
    T *take() noexcept { return std::exchange(m_p, nullptr); }

    static void abandon(T *p) noexcept
    {
        if (!p) return;
        OwnedStatus st;
        try {
            if constexpr (std::is_same_v<T, Firebird::IBlob>) p->cancel(&st);
            else p->close(&st);
        } catch (const Firebird::FbException &) {
            p->release();
        }
    }

private:
    T *m_p = nullptr;
};

}
