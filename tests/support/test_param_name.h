#pragma once
// The name of each instance of a table-driven test: every case of a table
// carries a readable name, which also names it in the test list.
#include <string>

namespace testparam {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace testparam
