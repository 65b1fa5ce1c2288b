// towline-save: shows a save file as JSON, or writes one from JSON on standard input, exactly as the game
// saves it.
//   towline-save show FILE    exit 1 with the reason when the file is unreadable
//   towline-save write FILE   any subset of the fields; the others keep their defaults
#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/files.h"
#include "save_json.h"

namespace {

int Show(const std::string& path) {
  const tl::files::ReadResult file = tl::files::ReadAll(path, tl::game::kMaxSaveFileBytes);
  if (!file.Ok()) {
    std::cerr << "towline-save: cannot read " << file.error << "\n";
    return 1;
  }
  const tl::game::GameDataReadResult read = tl::game::ReadGameData(file.bytes);
  if (!read.record) {
    std::cerr << "towline-save: " << path << " is unreadable: " << read.error << "\n";
    return 1;
  }
  std::cout << tl::game::GameDataToJson(*read.record).dump(2) << "\n";
  return 0;
}

int Write(const std::string& path) {
  tl::game::GameData record;
  try {
    record = tl::game::GameDataFromJsonText(std::cin);
  } catch (const std::exception& error) {
    std::cerr << "towline-save: the record on standard input is not valid: " << error.what() << "\n";
    return 1;
  }
  std::string error;
  if (!tl::files::AtomicReplace(path, tl::game::WriteGameData(record), &error)) {
    std::cerr << "towline-save: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Shows and writes Towline save files.", "towline-save");
  app.require_subcommand(1);
  std::string showPath;
  std::string writePath;
  CLI::App* show = app.add_subcommand("show", "Print the record in FILE as one JSON object");
  show->add_option("FILE", showPath, "The save file")->required();
  CLI::App* write = app.add_subcommand("write", "Write FILE from a JSON object on standard input");
  write->add_option("FILE", writePath, "The save file to write")->required();
  CLI11_PARSE(app, argc, argv);
  return show->parsed() ? Show(showPath) : Write(writePath);
}
