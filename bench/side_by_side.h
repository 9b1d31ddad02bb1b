#pragma once
// Times a path and its reference in the same benchmark run, one after the
// other in each iteration, and reports the best time of each and their
// ratio as counters ("ms", "<reference>_ms", "ratio" = ours / reference).
// The best of several runs is the steadiest figure on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

class SideBySide {
public:
    explicit SideBySide(std::string reference) : m_reference(std::move(reference)) {}

    // Times f as our path; the benchmark's own clock runs meanwhile.
    template <class F>
    void ours(F&& f)
    {
        m_ours = std::min(m_ours, timed(f));
    }

    // Times f as the reference, with the benchmark's clock paused.
    template <class F>
    void reference(benchmark::State& state, F&& f)
    {
        state.PauseTiming();
        m_theirs = std::min(m_theirs, timed(f));
        state.ResumeTiming();
    }

    void report(benchmark::State& state) const
    {
        state.counters["ms"] = m_ours;
        if (m_theirs < std::numeric_limits<double>::infinity()) {
            state.counters[m_reference + "_ms"] = m_theirs;
            state.counters["ratio"] = m_ours / m_theirs;
        }
    }

private:
    template <class F>
    static double timed(F& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    std::string m_reference;
    double m_ours = std::numeric_limits<double>::infinity();
    double m_theirs = std::numeric_limits<double>::infinity();
};
