#include "support/game_bench_setup.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "app/register_types.h"
#include "platform/core/application.h"
#include "platform/core/log.h"

namespace tl::bench {

namespace {
struct Owner {
  Owner() {
    namespace fs = std::filesystem;
    setup.folder = fs::temp_directory_path() / ("towline_bench_" + std::to_string(::getpid()));
    fs::create_directories(setup.folder);
    app::SetPersistentDataPath(setup.folder.string());
    log::SetStderr(false);
    app_main::RegisterAllTypes();
    std::string error;
    if (!data::ReadProject(TOWLINE_ASSETS_SOURCE, setup.project, error)) throw std::runtime_error(error);
  }
  ~Owner() { std::filesystem::remove_all(setup.folder); }
  GameBenchSetup setup;
};
}  // namespace

GameBenchSetup& TheGameSetup() {
  static Owner owner;
  return owner.setup;
}

}  // namespace tl::bench
