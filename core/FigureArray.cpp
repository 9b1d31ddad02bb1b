#include "core/FigureArray.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace {

// Slots are built in runs of this many, so that the check on each access
// rarely leads here.
constexpr std::size_t BuildRun = 1024;

template <typename T>
std::size_t bytesFor(std::size_t size)
{
    return std::max<std::size_t>(size, 1) * sizeof(T);
}

// Fresh anonymous pages: the kernel hands them out zeroed on first touch,
// so untouched ones cost no memory. Huge pages are declined, as one write
// would then bring in 2 MB of them.
void* freshPages(std::size_t bytes)
{
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(p, bytes, MADV_NOHUGEPAGE);
    return p;
}

} // namespace

FigureArray::FigureArray(std::size_t size, Storage storage) : m_size(size), m_storage(storage)
{
    const std::size_t bytes = bytesFor<ZUKEI>(size);
    m_slots = static_cast<ZUKEI*>(storage == Storage::Heap ? ::operator new(bytes) : freshPages(bytes));
}

FigureArray::~FigureArray()
{
    for (std::size_t i = 0; i < m_built; ++i)
        m_slots[i].~ZUKEI();
    if (m_storage == Storage::Heap)
        ::operator delete(m_slots);
    else
        ::munmap(m_slots, bytesFor<ZUKEI>(m_size));
}

void FigureArray::buildThrough(std::size_t i) const
{
    if (i >= m_size)
        return;  // out of range, as with any array
    const std::size_t to = std::min(m_size, (i / BuildRun + 1) * BuildRun);
    // Copies of one empty record: quicker than clearing every slot anew.
    static const ZUKEI empty{};
    for (; m_built < to; ++m_built)
        new (m_slots + m_built) ZUKEI(empty);
}

FlagArray::FlagArray(std::size_t size, int initial)
    : m_flags(static_cast<int*>(freshPages(bytesFor<int>(size)))), m_size(size)
{
    if (initial != 0)
        std::fill(m_flags, m_flags + m_size, initial);
}

FlagArray::~FlagArray()
{
    ::munmap(m_flags, bytesFor<int>(m_size));
}
