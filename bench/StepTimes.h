#pragma once
// The times of the steps of an angle-step benchmark, each taken on its own, reported as counters in
// milliseconds: the median, the 99th percentile and the longest, and the same figures in the
// thread's processor time (cpu_*), which leave out the time that other programs on a busy machine
// take the processor away.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

class StepTimes
{
public:
    void Start()
    {
        m_cpuStart = ThreadSeconds();
        m_start = std::chrono::steady_clock::now();
    }
    // Ends the step, returning its wall-clock seconds.
    double Stop()
    {
        const auto end = std::chrono::steady_clock::now();
        const double cpuEnd = ThreadSeconds();
        const double seconds = std::chrono::duration<double>(end - m_start).count();
        m_milliseconds.push_back(seconds * 1e3);
        m_cpuMilliseconds.push_back((cpuEnd - m_cpuStart) * 1e3);
        return seconds;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["median_ms"] = Percentile(m_milliseconds, 0.5);
        state.counters["p99_ms"] = Percentile(m_milliseconds, 0.99);
        state.counters["max_ms"] = Percentile(m_milliseconds, 1.0);
        state.counters["cpu_median_ms"] = Percentile(m_cpuMilliseconds, 0.5);
        state.counters["cpu_p99_ms"] = Percentile(m_cpuMilliseconds, 0.99);
    }

private:
    static double ThreadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    static double Percentile(std::vector<double> values, double fraction)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(at, values.size() - 1)];
    }

    std::chrono::steady_clock::time_point m_start;
    double m_cpuStart = 0;
    std::vector<double> m_milliseconds;
    std::vector<double> m_cpuMilliseconds;
};
