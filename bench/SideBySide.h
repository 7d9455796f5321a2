#pragma once
// The console table as usual, then each measured benchmark on one line beside its baseline
// from the same run, with the ratio of their times per iteration. Ratios taken within one
// run hold up on a loaded machine far better than figures compared across runs; with
// --benchmark_repetitions (and --benchmark_enable_random_interleaving) each side is the
// median of its repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Cpu };

    // Takes the names of a measured benchmark and its baseline as the table prints them
    // (arguments and suffixes included) and the clock to compare them on. Both must do the
    // same work per iteration.
    void Pair(const std::string &measured, const std::string &baseline, Clock clock)
    {
        m_pairs.push_back(PairOf{measured, baseline, clock});
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.benchmark_name()].push_back({run.real_accumulated_time / double(run.iterations),
                                                           run.cpu_accumulated_time / double(run.iterations)});
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const PairOf &p : m_pairs) {
            const auto m = m_seconds.find(p.measured), b = m_seconds.find(p.baseline);
            if (m == m_seconds.end() || b == m_seconds.end())
                continue;
            const int k = p.clock == Clock::Real ? 0 : 1;
            const double mt = Median(m->second, k), bt = Median(b->second, k);
            if (!header) {
                std::printf("\nMeasured beside its baseline (time per iteration; ratio measured / baseline)\n");
                header = true;
            }
            std::printf("%-48s %10.3f ms  %-32s %10.3f ms  %5.2fx %s\n", p.measured.c_str(),
                        mt * 1e3, p.baseline.c_str(), bt * 1e3, mt / bt, k == 0 ? "real" : "cpu");
        }
        std::fflush(stdout);
    }

private:
    using Times = std::vector<std::array<double, 2>>; // real, cpu seconds per iteration

    static double Median(Times t, int k)
    {
        std::sort(t.begin(), t.end(), [k](const auto &a, const auto &b) { return a[size_t(k)] < b[size_t(k)]; });
        const size_t n = t.size();
        return n % 2 ? t[n / 2][size_t(k)] : (t[n / 2 - 1][size_t(k)] + t[n / 2][size_t(k)]) / 2;
    }

    struct PairOf {
        std::string measured;
        std::string baseline;
        Clock clock;
    };
    std::vector<PairOf> m_pairs;
    std::map<std::string, Times> m_seconds;
};
