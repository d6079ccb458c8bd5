#pragma once
// The process's resident memory as the kernel counts it, for the benchmarks that report what a
// list of sets costs.

#include <malloc.h>

#include <fstream>
#include <string>

// The value of one line of /proc/self/status ("VmRSS", "VmHWM"), in megabytes.
inline double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// Resident memory now.
inline double ResidentMegabytes() {
    return StatusMegabytes("VmRSS");
}

// The most resident memory since the last StartPeakResident (or since the start).
inline double PeakResidentMegabytes() {
    return StatusMegabytes("VmHWM");
}

// Hands the memory freed so far back to the system, so the resident figure that follows counts
// what is in use and not what earlier work left behind.
inline void ReleaseFreedMemory() {
    malloc_trim(0);
}

// Releases the freed memory and starts measuring the peak anew.
inline void StartPeakResident() {
    ReleaseFreedMemory();
    std::ofstream("/proc/self/clear_refs") << "5";
}
