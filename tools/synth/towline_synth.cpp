// towline-synth: renders sound recipes into WAV files. With one recipe and one output it writes that file;
// with --all FOLDER OUT it renders every FOLDER/NAME.json into OUT/NAME.wav.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/wav_file.h"
#include "recipe.h"
#include "synthesiser.h"

namespace {

bool RenderFile(const std::filesystem::path& recipeFile, const std::filesystem::path& wavFile) {
  std::ifstream in(recipeFile);
  std::stringstream text;
  text << in.rdbuf();
  tl::synth::Recipe recipe;
  std::string error;
  // When the file cannot be opened, `in` is false, the parser is skipped and `error` is still
  // empty, hence the separate "cannot read" text.
  if (!in || !tl::synth::ParseRecipe(text.str(), recipe, error)) {
    std::fprintf(stderr, "towline-synth: %s: %s\n", recipeFile.string().c_str(), in ? error.c_str() : "cannot read");
    return false;
  }
  // One channel, to match the mono samples from Render, at the rate the recipe was rendered with.
  if (!tl::audio::WriteWav(wavFile.string(), tl::synth::Render(recipe), recipe.sampleRate, 1)) {
    std::fprintf(stderr, "towline-synth: %s: cannot write\n", wavFile.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders sound recipes (JSON) into 16-bit mono WAV files"};
  std::string input;
  std::string output;
  bool all = false;
  app.add_flag("--all", all, "INPUT is a folder of recipes and OUTPUT a folder for their WAVs");
  app.add_option("input", input, "recipe file (or folder with --all)")->required();
  app.add_option("output", output, "WAV file (or folder with --all)")->required();
  CLI11_PARSE(app, argc, argv);

  if (!all) return RenderFile(input, output) ? 0 : 1;
  bool ok = true;
  // Visits only the folder itself, not its subfolders, in an unspecified order; each recipe is
  // rendered independently of the others.
  for (const auto& entry : std::filesystem::directory_iterator(input)) {
    if (entry.path().extension() != ".json") continue;
    // RenderFile stands to the left of `&&`, so it runs even after an earlier failure: one bad
    // recipe does not stop the rest, but the exit code is still 1.
    ok = RenderFile(entry.path(), std::filesystem::path(output) / entry.path().stem().concat(".wav")) && ok;
  }
  return ok ? 0 : 1;
}
