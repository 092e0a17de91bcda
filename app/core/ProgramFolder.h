#pragma once

#include <filesystem>

// The folder of the running program's file. Empty when the system does not tell (no /proc).
std::filesystem::path ProgramFolder();

// Where a program in `programFolder` finds the engine module: beside it, as the build leaves
// them; else in the installation the program stands in (<prefix>/lib/quarn2015 for a program
// in <prefix>/bin), when it has that folder; else beside it. Empty for an empty folder.
std::filesystem::path EngineFolderOf(const std::filesystem::path& programFolder);
// Where it finds the help pages: the folder "help" beside it, as the build leaves them; else
// the installation's <prefix>/share/quarn2015/help, when there is one; else "help" beside it.
std::filesystem::path HelpFolderOf(const std::filesystem::path& programFolder);
