#pragma once

// A shipped example run through this build's engine as the program runs it, for the tests of
// what a run's results hold.
#include <filesystem>

#include "AnalysisRun.h"
#include "ProjectFile.h"
#include "ProjectTables.h"
#include "ResultGraphs.h"
#include "RunResultSteps.h"
#include "TProgramData.h"
#include "plot/TGraphPlot.h"

// The example of a unit system ("english" or "si") copied into `folder`, and this build's
// engine module into `engine`.
inline void CopyExampleAndEngine(const char* units,
                                 const std::filesystem::path& folder,
                                 const std::filesystem::path& engine)
{
    namespace fs = std::filesystem;
    const fs::path example = fs::path(QUARN_SOURCE_DIR) / "examples" / units;
    fs::copy_file(example / "PipeSandClay.qr7d", folder / "PipeSandClay.qr7d");
    fs::copy_file(example / "PipeSandClay.cpt", folder / "PipeSandClay.cpt");
    fs::copy_file(QUARN_ENGINE_MODULE,
                  engine / kEngineModuleName,
                  fs::copy_options::overwrite_existing);
}

// Runs the project with the program's result steps, the project saved first as the program
// saves it.
inline TRunOutcome RunSavingTheProject(TProgramData& data,
                                       TProjectTables& tables,
                                       TGraphPlot& cptProfile,
                                       TResultGraphs& graphs,
                                       const std::filesystem::path& engine,
                                       TRunReporter& reporter)
{
    TRunSteps steps = RunResultSteps(data, tables, graphs, reporter);
    steps.SaveProject = [&] {
        SaveProjectFile(data, tables, &cptProfile);
        return true;
    };
    TAnalysisRun run;
    return run.Run(data, tables, engine, steps, reporter);
}
