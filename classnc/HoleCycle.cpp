// The hole block of the class NC output at a tool change: the depth with
// its checks, the Z word and the canned-cycle section of the class.
#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "classnc/NcFile.h"
#include "classnc/ToolTypeNames.h"

int ClassNcMaker::OutHoleElement(NcFile& file, MachineTemplate& machine, ToolTypeNames& list,
                                 ZUKEI element, ZUKEI previous, const ToolTableArray& tools, int result)
{
    if (machine.m_BlankBeforeHole)
        file.writeText("\n");
    const double depth = HoleDepth(machine, list, element, result);
    if (result == ClassNcResult::Stop)
        return result;
    machine.SetZDepth(depth);
    OutHoleCycle(file, element, previous, machine, tools);
    return result;
}

namespace {
namespace holecycle {

// The canned-cycle section of each hole class and its emitter.
struct HoleCycle {
    int code;
    const TemplateSection* section;
    void (MachineTemplate::*write)(NcFile&);
};

const HoleCycle HoleCycles[] = {
    {1011, &TemplateSections::Center, &MachineTemplate::WriteCenterCycle},
    {1012, &TemplateSections::Drill, &MachineTemplate::WriteDrillCycle},
    {1014, &TemplateSections::Reamer, &MachineTemplate::WriteReamerCycle},
    {1015, &TemplateSections::Tapping, &MachineTemplate::WriteTapCycle},
    {1031, &TemplateSections::Boring, &MachineTemplate::WriteBoringCycle},
    {1032, &TemplateSections::SDrill, &MachineTemplate::WriteSDrillCycle},
    {1033, &TemplateSections::Menmen, &MachineTemplate::WriteMenmenCycle},
    {1035, &TemplateSections::VMill, &MachineTemplate::WriteVMillCycle},
    {1036, &TemplateSections::TwoMill, &MachineTemplate::Write2MillCycle},
};

const HoleCycle* holeCycleOf(int code)
{
    for (const HoleCycle& c : HoleCycles)
        if (c.code == code)
            return &c;
    return nullptr;
}

} // namespace holecycle
} // namespace

const TemplateSection* ClassNcMaker::CycleSectionOf(int classCode)
{
    const holecycle::HoleCycle* c = holecycle::holeCycleOf(classCode);
    return c != nullptr ? c->section : nullptr;
}

int ClassNcMaker::OutHoleCycle(NcFile& file, const ZUKEI& element, const ZUKEI&,
                               MachineTemplate& machine, const ToolTableArray&)
{
    if (const holecycle::HoleCycle* c = holecycle::holeCycleOf(element.type))
        (machine.*(c->write))(file);
    // An estimate: R level, feed and peck are fixed values.
    machine.ComputeCycleTime(static_cast<int>(machine.Value(TemplateVar::Kotei)), element.sz, 5.0, 100.0,
                             3.0, 100.0, 1);
    if (!machine.IsIncremental())
        machine.ResetModalPosition();
    else
        machine.SyncIncrementalZ();
    return 1;
}
