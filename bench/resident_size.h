#pragma once
// The process's resident size now, in MiB, as the kernel counts it.
#include <unistd.h>

#include <fstream>

inline double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}
