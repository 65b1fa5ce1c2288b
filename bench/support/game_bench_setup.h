#pragma once
// What a benchmark of the whole game needs once per program: a data folder of its own (for the save file
// the game controller writes), every game type registered, and the project settings of the shipped assets.
#include <filesystem>

#include "platform/data/project.h"

namespace tl::bench {

struct GameBenchSetup {
  std::filesystem::path folder;
  data::ProjectSettings project;
};

/// Made on first use, removed when the program ends.
GameBenchSetup& TheGameSetup();

}  // namespace tl::bench
