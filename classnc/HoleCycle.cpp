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

int ClassNcMaker::OutHoleCycle(NcFile& file, const ZUKEI& element, const ZUKEI&,
                               MachineTemplate& machine, const ToolTableArray&)
{
    switch (element.type) {
    case 1011: machine.WriteCenterCycle(file); break;
    case 1012: machine.WriteDrillCycle(file); break;
    case 1014: machine.WriteReamerCycle(file); break;
    case 1015: machine.WriteTapCycle(file); break;
    case 1031: machine.WriteBoringCycle(file); break;
    case 1032: machine.WriteSDrillCycle(file); break;
    case 1033: machine.WriteMenmenCycle(file); break;
    case 1035: machine.WriteVMillCycle(file); break;
    case 1036: machine.Write2MillCycle(file); break;
    default: break;
    }
    // An estimate: R level, feed and peck are fixed values.
    machine.ComputeCycleTime(static_cast<int>(machine.Value(TemplateVar::Kotei)), element.sz, 5.0, 100.0,
                             3.0, 100.0, 1);
    if (!machine.IsIncremental())
        machine.ResetModalPosition();
    else
        machine.SyncIncrementalZ();
    return 1;
}
