#pragma once
// Timings of single runs inside a benchmark's iterations: the process's CPU time (every thread's,
// the platform's own included: Qt's X connection reads the server in a thread of its own), and a
// log of each run's wall and CPU time for bench/under_window_manager.sh, which compares the runs
// of two builds by their medians. The log is written only when VOREL_BENCH_RUN_LOG names a file;
// each run appends one line: the benchmark's name, the wall and CPU milliseconds, and notes.

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// The CPU time of all the process's threads so far, in seconds.
inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The middle value of some timings: one run slowed down by the rest of a shared machine does
// not move it.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Appends one run to the file VOREL_BENCH_RUN_LOG names, if it names one.
inline void LogRun(const std::string& benchmark, double wall_seconds, double cpu_seconds,
                   const std::string& notes) {
    const char* path = std::getenv("VOREL_BENCH_RUN_LOG");
    if (path == nullptr || *path == '\0') return;
    std::ofstream log(path, std::ios::app);
    log << benchmark << ' ' << wall_seconds * 1e3 << ' ' << cpu_seconds * 1e3 << ' ' << notes
        << '\n';
}
