#pragma once
// A few threads kept for the drawing context's banded writes: they run the
// pieces of one job at a time and sleep on a condition while there is none.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Workers {
public:
    explicit Workers(int threads);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // The workers of the process, a few less than the cores; none on a
    // single core, where wait() runs every piece itself.
    static Workers& shared();

    // Starts run(0) .. run(pieces - 1) on the workers once the job before
    // it has finished, and returns its ticket for wait().
    std::uint64_t start(int pieces, std::function<void(int)> run);
    // Returns once the job of ticket has run all its pieces; the calling
    // thread runs pieces of it that no worker has taken yet.
    void wait(std::uint64_t ticket);

    int threads() const { return static_cast<int>(m_threads.size()); }

private:
    void work();
    void runPieces(std::unique_lock<std::mutex>& lock);

    std::mutex m_lock;
    std::condition_variable m_wake;  // a job started, or the workers stop
    std::condition_variable m_done;  // a job finished
    std::function<void(int)> m_run;
    int m_pieces = 0;
    int m_next = 0;        // the next piece nobody has taken
    int m_unfinished = 0;  // pieces taken or not that have not returned
    std::uint64_t m_started = 0;
    std::uint64_t m_finished = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace platform
