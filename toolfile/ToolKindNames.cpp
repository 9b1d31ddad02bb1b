/*
 * Turns a tool kind number into its printed name by searching a short table from the front. A kind
 * without a row gives an empty string, so numbers outside the table's range need no check of their
 * own.
 */
#include "toolfile/ToolKindNames.h"

namespace {
namespace toolkinds {

struct NamedKind {
    int kind;
    const char* name;
};

constexpr NamedKind Named[] = {
    {1, "CENTR"},  {2, "DRILL"},  {3, "* "},      {4, "REAMR"},  {5, "TAPP "},
    {21, "BORNG"}, {22, "SPDRL"}, {23, "EDGE "},  {25, "VRTCL"}, {26, "2MILL"},
    {51, "FACEM"}, {56, "ARA 1"}, {57, "ARA 2"},  {58, "ARA 3"}, {59, "ARA 4"},
    {60, "ARA 5"}, {61, "MID 1"}, {62, "MID 2"},  {63, "MID 3"}, {64, "MID 4"},
    {65, "MID 5"}, {66, "FIN 1"}, {67, "FIN 2"},  {68, "FIN 3"}, {69, "FIN 4"},
    {70, "FIN 5"},
};

} // namespace toolkinds
} // namespace

std::string ToolKindName(int kind)
{
    for (const toolkinds::NamedKind& n : toolkinds::Named)
        if (n.kind == kind)
            return n.name;
    return {};
}
