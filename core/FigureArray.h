#pragma once
// The storage of the figure table. The records: a fixed number of slots
// allocated once, so pointers into them stay valid while the table lives.
// A slot is built (an empty record) when it is first reached; on fresh
// pages the memory of slots behind the highest one reached is not touched
// until then: a new drawing costs only the pages of the figures it holds.
#include <cmath>
#include <cstddef>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "figure_record/figure_record.h"

class FigureArray {
public:
    // Where the slots lie: on fresh pages, untouched until slots are
    // reached (a new drawing), or on the heap, where a table filled at once
    // (a drawing read from a file) may reuse memory the process has freed
    // before instead of taking every page anew.
    enum class Storage { FreshPages, Heap };
    explicit FigureArray(std::size_t size, Storage storage = Storage::FreshPages);
    ~FigureArray();
    FigureArray(const FigureArray&) = delete;
    FigureArray& operator=(const FigureArray&) = delete;

    std::size_t size() const { return m_size; }

    // Exchanges the slots of the two tables; pointers into either follow
    // their slots.
    void swap(FigureArray& other) noexcept
    {
        std::swap(m_slots, other.m_slots);
        std::swap(m_size, other.m_size);
        std::swap(m_built, other.m_built);
        std::swap(m_storage, other.m_storage);
    }

    ZUKEI& operator[](std::size_t i)
    {
        if (i >= m_built)
            buildThrough(i);
        return m_slots[i];
    }
    const ZUKEI& operator[](std::size_t i) const
    {
        if (i >= m_built)
            buildThrough(i);
        return m_slots[i];
    }

    // Every slot, for calls that may write anywhere in the table.
    ZUKEI* data()
    {
        buildThrough(m_size - 1);
        return m_slots;
    }
    const ZUKEI* data() const
    {
        buildThrough(m_size - 1);
        return m_slots;
    }
    ZUKEI* begin() { return data(); }
    ZUKEI* end() { return data() + m_size; }

    // The table with the slots 0 to last built, for calls that read or
    // write no slot behind last.
    ZUKEI* through(std::size_t last)
    {
        if (last >= m_built)
            buildThrough(last);
        return m_slots;
    }

    // How many slots from 0 on have been built; the others are empty
    // records once reached.
    std::size_t builtCount() const { return m_built; }

private:
    void buildThrough(std::size_t i) const;

    ZUKEI* m_slots;
    std::size_t m_size;
    mutable std::size_t m_built = 0;
    Storage m_storage;
};

// Whether every number of the record is finite. A coordinate, radius or
// angle that is not can be neither drawn, moved nor saved, and an undo
// cannot bring it back: the table's writers and the readers of files
// refuse such a record.
inline bool HasFiniteNumbers(const ZUKEI& z)
{
    for (double v : {z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea})
        if (!std::isfinite(v))
            return false;
    return true;
}

// Frees figure tables on a thread of its own: the records of a table a
// read replaced lie over tens of megabytes, and walking them to free their
// texts takes a fifth of the read. Each table waits for the one before;
// the last is freed when the releaser goes.
class FigureTableReleaser {
public:
    FigureTableReleaser() = default;
    ~FigureTableReleaser() { wait(); }
    FigureTableReleaser(const FigureTableReleaser&) = delete;
    FigureTableReleaser& operator=(const FigureTableReleaser&) = delete;

    void release(std::unique_ptr<FigureArray> table)
    {
        wait();
        try {
            m_thread = std::thread([](std::unique_ptr<FigureArray>) {}, std::move(table));
        } catch (const std::system_error&) {
            // No thread to be had: the table went with the arguments the
            // thread would have taken, here.
        }
    }

private:
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::thread m_thread;
};

// One int flag per slot of the figure table, allocated once like the
// records. The flags start at the given value; with 0 they lie on fresh
// pages that cost no memory until a flag on them is written.
class FlagArray {
public:
    FlagArray(std::size_t size, int initial);
    ~FlagArray();
    FlagArray(const FlagArray&) = delete;
    FlagArray& operator=(const FlagArray&) = delete;

    std::size_t size() const { return m_size; }

    int& operator[](std::size_t i) { return m_flags[i]; }
    const int& operator[](std::size_t i) const { return m_flags[i]; }
    int* data() { return m_flags; }
    const int* data() const { return m_flags; }
    int* begin() { return m_flags; }

    // Sets the flag, writing only when it changes: clearing flags that were
    // never set leaves their pages unwritten, costing no memory.
    void set(std::size_t i, int value)
    {
        if (m_flags[i] != value)
            m_flags[i] = value;
    }

private:
    int* m_flags;
    std::size_t m_size;
};
