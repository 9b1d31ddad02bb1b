// A long path written in parts at once. The words of a figure depend on
// what was written before it only through the modal memory, the positions,
// the chain and compensation in hand and the run of short figures, which
// the few figures before it settle. So while the first part is written in
// turn, the later ones are written ahead on the worker threads, each by a
// copy of the writer that first writes (and drops) the figures just before
// its part. A part written ahead is taken only where the state it started
// from is, bit for bit, the one the parts before it leave in turn;
// otherwise it is written again in turn. Only the numbers of the chains a
// part starts are guessed: they are counted on from the true count when
// the part is taken. Either way the program is the one written figure by
// figure.
#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include "contour/NcData.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/workers.h"

namespace {
namespace ncahead {

// Paths shorter than two parts of this many figures are written in turn:
// the threads would not win back their start. Longer ones are cut into a
// few parts per thread, so that a thread that starts late or runs slowly
// holds up little.
constexpr int LeastPart = 400;
constexpr int PartsPerThread = 3;
// The figures before a part that a copy writes to reach its state: at
// least this many, at most twice.
constexpr int Lead = 24;

template <class T, std::size_t N>
bool sameBits(const T (&a)[N], const T (&b)[N])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

template <class T, std::size_t N>
void copy(const T (&from)[N], T (&to)[N])
{
    std::copy(from, from + N, to);
}

} // namespace ncahead
} // namespace

bool NCDATA::PassState::operator==(const PassState& other) const
{
    return ncahead::sameBits(modal, other.modal) && ncahead::sameBits(position, other.position) &&
           ncahead::sameBits(lastPoint, other.lastPoint) && ncahead::sameBits(runEnd, other.runEnd) &&
           ncahead::sameBits(arcFrom, other.arcFrom) && compState == other.compState &&
           chainedFromPrev == other.chainedFromPrev &&
           chainedToNext == other.chainedToNext && compStarted == other.compStarted &&
           chainCompOn == other.chainCompOn && inChain == other.inChain && failed == other.failed &&
           afterCr == other.afterCr && run.size() == other.run.size() &&
           (run.empty() || std::memcmp(run.data(), other.run.data(), run.size() * sizeof run[0]) == 0);
}

NCDATA::PassState NCDATA::TakePassState(const NcTextOut& file) const
{
    PassState s;
    ncahead::copy(m_Modal, s.modal);
    ncahead::copy(m_Position, s.position);
    ncahead::copy(m_LastPoint, s.lastPoint);
    ncahead::copy(m_RunEnd, s.runEnd);
    ncahead::copy(m_ArcFrom, s.arcFrom);
    s.compState = m_CompState;
    s.sequence = m_Sequence;
    s.chainedFromPrev = m_ChainedFromPrev;
    s.chainedToNext = m_ChainedToNext;
    s.compStarted = m_CompStarted;
    s.chainCompOn = m_ChainCompOn;
    s.inChain = m_InChain;
    s.failed = m_Failed;
    s.afterCr = file.EndsWithCr();
    s.run = m_Run;
    return s;
}

void NCDATA::PutPassState(const PassState& s)
{
    ncahead::copy(s.modal, m_Modal);
    ncahead::copy(s.position, m_Position);
    ncahead::copy(s.lastPoint, m_LastPoint);
    ncahead::copy(s.runEnd, m_RunEnd);
    ncahead::copy(s.arcFrom, m_ArcFrom);
    m_CompState = s.compState;
    m_Sequence = s.sequence;
    m_ChainedFromPrev = s.chainedFromPrev;
    m_ChainedToNext = s.chainedToNext;
    m_CompStarted = s.compStarted;
    m_ChainCompOn = s.chainCompOn;
    m_InChain = s.inChain;
    m_Failed = s.failed;
    m_Run = s.run;
}

void NCDATA::Tell(const std::string& text)
{
    if (m_Ahead) {
        m_GaveUp = true;
        Fail();
        return;
    }
    platform::messageBox(text);
}

bool NCDATA::NeighbourTestTells(const ZUKEI& a)
{
    if (!m_Ahead || !ncdata::IsCircular(a.type) || a.r != 0.0)
        return false;
    m_GaveUp = true;
    Fail();
    return true;
}

void NCDATA::OutPath(NcTextOut& file, ZUKEI* figures, int first, int last)
{
    m_InChain = false;
    if (!OutPathInParts(file, figures, first, last))
        OutFigures(file, figures, first, last, first, last);
}

namespace {
namespace ncahead {

// The writer's own threads: the drawing's few are kept for its bands.
platform::Workers& workers()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    static platform::Workers own(std::clamp(cores - 1, 0, 7));
    return own;
}

} // namespace ncahead
} // namespace

bool NCDATA::OutPathInParts(NcTextOut& file, ZUKEI* figures, int first, int last)
{
    platform::Workers& workers = ncahead::workers();
    const int count = last - first + 1;
    // Only this writer itself: a derived one words things its own way. A
    // writer that has failed already writes on in turn, where a failure
    // in this path stops the parts.
    if (m_Failed || m_Ahead || typeid(*this) != typeid(NCDATA) || workers.threads() == 0 ||
        count < 2 * ncahead::LeastPart)
        return false;
    const int parts =
        std::min(ncahead::PartsPerThread * (workers.threads() + 1), count / ncahead::LeastPart);
    std::vector<int> from(static_cast<std::size_t>(parts) + 1);
    for (int k = 0; k < parts; ++k)
        from[static_cast<std::size_t>(k)] =
            first + static_cast<int>(static_cast<long long>(count) * k / parts);
    from.back() = last + 1;
    // A part written ahead, by its own copy of the writer into its own text.
    struct Part {
        Part(const NCDATA& from, bool fileForm) : writer(from), text(nullptr, fileForm)
        {
            writer.m_Ahead = true;
        }
        NCDATA writer;
        NcTextOut text;
        PassState start;
        // Where the part's own text and moves begin, after those of the
        // figures before it.
        std::size_t textFrom = 0;
        std::size_t movesFrom = 0;
    };
    // Parts 1.. are taken by the first to come to them: a thread ahead, or
    // this one in turn. Each on cache lines of its own.
    struct alignas(64) Slot {
        std::atomic<bool> taken{false};
        std::atomic<bool> done{false};
        std::unique_ptr<Part> part;
    };
    const auto slots = std::make_unique<Slot[]>(static_cast<std::size_t>(parts));
    // The state the path starts from, for the copies.
    const NCDATA start(*this);
    const bool fileForm = file.FileForm();
    // The copies work in this thread's rounding, so their numbers are the
    // ones it would work out.
    fenv_t env;
    std::fegetenv(&env);
    const auto writeAhead = [&slots, &from, &start, fileForm, figures, first, last, env](int piece) {
        const std::size_t k = static_cast<std::size_t>(piece) + 1;
        Slot& slot = slots[k];
        if (slot.taken.exchange(true, std::memory_order_acq_rel))
            return;
        fenv_t own;
        std::fegetenv(&own);
        std::fesetenv(&env);
        const int begin = from[k];
        // A chain may not start on an arc with compensation: the copy
        // starts on a line.
        int lead = begin - ncahead::Lead;
        while (lead > begin - 2 * ncahead::Lead && figures[lead].type != FigureKind::Line)
            --lead;
        try {
            slot.part = std::make_unique<Part>(start, fileForm);
            Part& part = *slot.part;
            NCDATA& writer = part.writer;
            writer.OutFigures(part.text, figures, first, last, lead, begin - 1);
            part.start = writer.TakePassState(part.text);
            part.textFrom = part.text.View().size();
            part.movesFrom = writer.m_AheadTotals.size();
            writer.OutFigures(part.text, figures, first, last, begin, from[k + 1] - 1);
        } catch (...) {
            // Written in turn instead.
            slot.part.reset();
        }
        std::fesetenv(&own);
        slot.done.store(true, std::memory_order_release);
        slot.done.notify_one();
    };
    const std::uint64_t ticket = workers.start(parts - 1, writeAhead);
    // The parts ahead use this frame's tables until they are done, also
    // when writing the file fails; those not yet begun are not begun.
    struct WaitAtExit {
        platform::Workers& workers;
        std::uint64_t ticket;
        Slot* slots;
        int parts;
        ~WaitAtExit()
        {
            for (int k = 1; k < parts; ++k)
                slots[k].taken.store(true, std::memory_order_relaxed);
            workers.wait(ticket);
        }
    } waitAtExit{workers, ticket, slots.get(), parts};
    OutFigures(file, figures, first, last, from[0], from[1] - 1);
    for (std::size_t k = 1; k < static_cast<std::size_t>(parts) && !m_Failed; ++k) {
        Slot& slot = slots[k];
        const int begin = from[k], end = from[k + 1] - 1;
        if (!slot.taken.exchange(true, std::memory_order_acq_rel)) {
            OutFigures(file, figures, first, last, begin, end);
            continue;
        }
        // Meanwhile this thread writes later parts ahead itself.
        for (std::size_t next = k + 1; next < static_cast<std::size_t>(parts) &&
                                       !slot.done.load(std::memory_order_acquire);
             ++next)
            writeAhead(static_cast<int>(next) - 1);
        slot.done.wait(false, std::memory_order_acquire);
        const Part* part = slot.part.get();
        if (part == nullptr || part->writer.m_GaveUp || !(part->start == TakePassState(file))) {
            OutFigures(file, figures, first, last, begin, end);
            continue;
        }
        const NCDATA& writer = part->writer;
        // The chains the part starts are numbered on from the ones before.
        const int shift = m_Sequence - part->start.sequence;
        const std::string_view text = part->text.View();
        std::size_t at = part->textFrom;
        for (const AheadNumber& number : writer.m_AheadNumbers) {
            if (number.at < part->textFrom || shift == 0)
                continue;
            const std::size_t word = text.find('N', number.at);
            file.Append(text.substr(at, word - at));
            char digits[platform::IntRoom];
            file.Append("N");
            file.Append({digits, platform::printInt(number.sequence + shift, 1, digits)});
            at = word + 1 + platform::printInt(number.sequence, 1, digits);
        }
        file.Append(text.substr(at));
        for (std::size_t n = part->movesFrom; n < writer.m_AheadTotals.size(); ++n) {
            m_TotalTime += writer.m_AheadTotals[n][0];
            m_TotalLength += writer.m_AheadTotals[n][1];
        }
        PutPassState(writer.TakePassState(part->text));
        m_Sequence += shift;
    }
    return true;
}
