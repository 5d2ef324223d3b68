#pragma once
// Shared bits of the bench programs. Each bench/<topic>_bench.cpp is a Google Benchmark binary
// that records its own per-iteration times, and after the benchmarks ran appends lines
//   <metric>: <value> <unit>; <baseline>: <value> <unit>; ratio <value/baseline>
// comparing figures measured in the same run. scripts/bench collects and prints them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Per-iteration times of one operation. Medians, because an odd slow disk sync would drag a mean.
class Samples {
public:
    void Clear() { us_.clear(); }
    void Add(double us) { us_.push_back(us); }
    bool empty() const { return us_.empty(); }
    double MedianUs() const {
        std::vector<double> sorted = us_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    // The time `fraction` (0..1) of the samples stay at or under (nearest rank): 0.99 for a p99.
    double PercentileUs(double fraction) const {
        if (us_.empty()) return 0;
        std::vector<double> sorted = us_;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()));
        return sorted[std::min(rank, sorted.size() - 1)];
    }

private:
    std::vector<double> us_;
};

// Times one call of f in microseconds.
template <class F>
double TimeUs(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Appends one summary line to the file named by PARKING_BENCH_SUMMARY, or prints it when unset.
inline void WriteSummaryLine(std::string_view metric, double value, std::string_view unit, std::string_view baseline,
                             double baseline_value, std::string_view baseline_unit) {
    char line[512];
    std::snprintf(line, sizeof line, "%.*s: %.1f %.*s; %.*s: %.1f %.*s; ratio %.2f\n", int(metric.size()), metric.data(),
                  value, int(unit.size()), unit.data(), int(baseline.size()), baseline.data(), baseline_value,
                  int(baseline_unit.size()), baseline_unit.data(), baseline_value != 0 ? value / baseline_value : 0.0);
    const char* file = std::getenv("PARKING_BENCH_SUMMARY");
    std::FILE* out = file && *file ? std::fopen(file, "a") : nullptr;
    std::fputs(line, out ? out : stdout);
    if (out) std::fclose(out);
}

// Initialises Google Benchmark so that, unless the command line says otherwise, each benchmark
// runs in several repetitions shuffled between them: a change of machine load mid-run then hits
// a measurement and its baseline alike. False when the command line has unknown arguments.
inline bool InitializeInterleaved(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions_given = false;
    for (const char* arg : args) repetitions_given |= std::string_view(arg).starts_with("--benchmark_repetitions");
    static char repetitions[] = "--benchmark_repetitions=6";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (!repetitions_given) args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

}  // namespace bench
