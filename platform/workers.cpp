#include "platform/workers.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace platform {

Workers::Workers(int threads)
{
    for (int i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // fewer threads; the caller runs what they do not
        }
    }
}

Workers::~Workers()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

Workers& Workers::shared()
{
    // Banded writes stop gaining beyond a few threads: the bands share
    // the memory bus, and other programs want the cores too.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    static Workers workers(std::clamp(cores - 1, 0, 3));
    return workers;
}

std::uint64_t Workers::start(int pieces, std::function<void(int)> run)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // One job at a time: the caller helps the one before to its end, which
    // without workers it runs alone.
    runPieces(lock);
    m_done.wait(lock, [this] { return m_finished == m_started; });
    m_run = std::move(run);
    m_pieces = pieces;
    m_next = 0;
    m_unfinished = pieces;
    const std::uint64_t ticket = ++m_started;
    if (pieces == 0)
        m_finished = ticket;
    lock.unlock();
    // Only as many workers as there are pieces are woken.
    if (pieces >= threads()) {
        m_wake.notify_all();
    } else {
        for (int i = 0; i < pieces; ++i)
            m_wake.notify_one();
    }
    return ticket;
}

void Workers::wait(std::uint64_t ticket)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_started == ticket)
        runPieces(lock);
    m_done.wait(lock, [&] { return m_finished >= ticket; });
}

void Workers::work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_next < m_pieces; });
        if (m_stop)
            return;
        runPieces(lock);
    }
}

void Workers::runPieces(std::unique_lock<std::mutex>& lock)
{
    while (m_next < m_pieces) {
        const int piece = m_next++;
        lock.unlock();
        m_run(piece);
        lock.lock();
        if (--m_unfinished == 0) {
            m_finished = m_started;
            m_done.notify_all();
        }
    }
}

} // namespace platform
