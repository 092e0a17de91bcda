// Speed of the program side of a run on the largest project the engine takes
// (bench/data/Largest.qr7d): the save before the run and the GRLWEAP file after it, with their
// files on the disk; the read-back of the plot data into the graphs, from its file, and its
// parts (the numbers from the text in memory, the graphs); a plain read and parse of the same
// file as the read-back's floor.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "GrlweapFile.h"
#include "PlotDataFile.h"
#include "ProjectFile.h"
#include "ProjectTables.h"
#include "ResultGraphs.h"
#include "TProgramData.h"
#include "plot/TGraphPlot.h"
#include "run/QuarnEngine.h"
#include "run/RunEnvironment.h"
#include "support/TWordReader.h"

namespace {

namespace fs = std::filesystem;

// The largest project opened from a temporary folder and run once through the engine, so
// that its plot data stand beside it.
class TLargestRun
{
public:
    TLargestRun()
    {
        std::string pattern = (fs::temp_directory_path() / "app-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        m_dir = pattern;
        const fs::path data = QUARN_BENCH_DATA;
        fs::copy_file(data / "Largest.qr7d", m_dir / "Largest.qr7d");
        fs::copy_file(data / "Largest.cpt", m_dir / "Largest.cpt");
        Project = (m_dir / "Largest.qr7d").string();
        PlotData = (m_dir / "Largest.qr7p").string();
        Grlweap = (m_dir / "Largest.gwi").string();
        OpenProjectFile(Project, Data, Tables, &CptProfile);
        {
            std::ofstream names(m_dir / "names.dat", std::ios::binary);
            names << "2015.7.2\r\n"
                  << Project << "\r\n"
                  << (m_dir / "Largest.qr7o").string() << "\r\n"
                  << PlotData << "\r\n"
                  << (m_dir / "Largest.cpt").string() << "\r\n";
        }
        std::ostringstream console;
        std::istringstream none;
        TRunEnvironment env;
        env.namesFile = (m_dir / "names.dat").string();
        env.console = &console;
        env.consoleIn = &none;
        Ran = RunEngine(2, env) == 0;
        if (Ran) {
            std::ifstream in(PlotData, std::ios::binary);
            PlotText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            TResultGraphs graphs;
            const TPlotReadResult result =
                ReadPlotFile(graphs, PlotData, PlotReadOptionsFor(Data, Tables.D()));
            Ran = result.Ok;
            Profile = result.GrlweapProfile;
        }
    }
    ~TLargestRun()
    {
        if (!m_dir.empty()) {
            std::error_code ec;
            fs::remove_all(m_dir, ec);
        }
    }
    TLargestRun(const TLargestRun&) = delete;
    TLargestRun& operator=(const TLargestRun&) = delete;

    bool Ran = false;
    std::string Project;
    std::string PlotData;
    std::string Grlweap;
    std::string PlotText;
    TProgramData Data;
    TProjectTables Tables;
    TGraphPlot CptProfile;
    std::vector<TGrlweapRow> Profile;

private:
    fs::path m_dir;
};

TLargestRun& Largest()
{
    static TLargestRun run;
    return run;
}

// The save as a run makes it: project and CPT side file to temporary files, on the disk, then
// renamed into place.
void BM_SaveLargest(benchmark::State& state)
{
    TLargestRun& run = Largest();
    if (!run.Ran) {
        state.SkipWithError("the largest project did not run");
        return;
    }
    // The CPU time split into the save's own work and the kernel's (creating, flushing and
    // renaming the files), which no formatting can shorten.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        SaveProjectFile(run.Data, run.Tables, &run.CptProfile);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const auto micros = [](const timeval& from, const timeval& to) {
        return static_cast<double>(to.tv_sec - from.tv_sec) * 1e6
               + static_cast<double>(to.tv_usec - from.tv_usec);
    };
    state.counters["user_us"] = benchmark::Counter(micros(before.ru_utime, after.ru_utime),
                                                   benchmark::Counter::kAvgIterations);
    state.counters["kernel_us"] = benchmark::Counter(micros(before.ru_stime, after.ru_stime),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMicrosecond);

// The plot data file read back into the ten graphs.
void BM_ReadPlotFileLargest(benchmark::State& state)
{
    TLargestRun& run = Largest();
    if (!run.Ran) {
        state.SkipWithError("the largest project did not run");
        return;
    }
    const TPlotReadOptions options = PlotReadOptionsFor(run.Data, run.Tables.D());
    TResultGraphs graphs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPlotFile(graphs, run.PlotData, options));
    }
}
BENCHMARK(BM_ReadPlotFileLargest)->Unit(benchmark::kMicrosecond);

// The numbers of the plot data alone, from the text in memory.
void BM_ReadPlotDataLargest(benchmark::State& state)
{
    TLargestRun& run = Largest();
    if (!run.Ran) {
        state.SkipWithError("the largest project did not run");
        return;
    }
    for (auto _ : state) {
        TWordReader reader = TWordReader::FromText(run.PlotText, run.PlotData);
        benchmark::DoNotOptimize(ReadPlotData(reader, run.Data.PrintExtraTz == 1));
    }
}
BENCHMARK(BM_ReadPlotDataLargest)->Unit(benchmark::kMicrosecond);

// The ten graphs filled from the plot data already read.
void BM_FillResultGraphsLargest(benchmark::State& state)
{
    TLargestRun& run = Largest();
    if (!run.Ran) {
        state.SkipWithError("the largest project did not run");
        return;
    }
    const TPlotReadOptions options = PlotReadOptionsFor(run.Data, run.Tables.D());
    TWordReader reader = TWordReader::FromText(run.PlotText, run.PlotData);
    const TPlotData data = ReadPlotData(reader, run.Data.PrintExtraTz == 1);
    TResultGraphs graphs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillResultGraphs(graphs, data, options));
    }
}
BENCHMARK(BM_FillResultGraphsLargest)->Unit(benchmark::kMicrosecond);

// The floor the read-back is measured against: the plot-data file read whole and its words
// taken as doubles by the standard library, with no checks, counts or graphs.
void BM_PlainReadAndParseLargest(benchmark::State& state)
{
    TLargestRun& run = Largest();
    if (!run.Ran) {
        state.SkipWithError("the largest project did not run");
        return;
    }
    std::vector<double> numbers;
    for (auto _ : state) {
        std::ifstream in(run.PlotData, std::ios::binary | std::ios::ate);
        std::string text(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        numbers.clear();
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p != end) {
            if (static_cast<unsigned char>(*p) <= ' ') {
                ++p;
                continue;
            }
            double value = 0;
            const auto result = std::from_chars(p, end, value);
            numbers.push_back(value);
            p = result.ptr == p ? p + 1 : result.ptr;
        }
        benchmark::DoNotOptimize(numbers.data());
    }
    state.counters["numbers"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_PlainReadAndParseLargest)->Unit(benchmark::kMicrosecond);

// The GRLWEAP file written as after the run.
void BM_WriteGrlweapLargest(benchmark::State& state)
{
    TLargestRun& run = Largest();
    if (!run.Ran) {
        state.SkipWithError("the largest project did not run");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            WriteProjectGrlweapFile(run.Data, run.Tables.D(), run.Profile, run.Grlweap));
    }
}
BENCHMARK(BM_WriteGrlweapLargest)->Unit(benchmark::kMicrosecond);

} // namespace
