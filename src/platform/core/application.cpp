/*
 * Keeps the application's settings in one State object and the random numbers in one generator,
 * both reached through accessor functions. The data folder's path is settled on first use, and the
 * folder lock is taken on that path, so an override has to come before HoldDataFolder. Drawing
 * numbers advances the shared generator, so the order of draws affects later results until Seed or
 * StartOver resets it.
 */
#include "platform/core/application.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/folder_lock.h"
#include "platform/core/version.h"

namespace tl {
namespace app {
namespace {

struct State {
#ifdef NDEBUG
  bool development = false;
#else
  bool development = true;
#endif
  std::string dataPath;
  files::FolderLock dataLock;
  bool dataFolderInUse = false;
  int targetFrameRate = -1;
  int vsyncCount = 1;
  int screenWidth = 540;
  int screenHeight = 960;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& TheState() {
  static State state;
  return state;
}

std::string DefaultDataPath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/towline";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/towline";
  return (std::filesystem::temp_directory_path() / "towline").string();
}

bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // Linux lists the tracing process here, 0 meaning none. The tag is 10 characters long, and atoi
  // skips the blank after it. Where the file does not exist, no line is read and the answer is
  // false.
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  return false;
}

}  // namespace

const std::string& Version() {
  static const std::string version = kTowlineVersion;
  return version;
}

bool IsDevelopmentBuild() { return TheState().development; }
void SetDevelopmentBuild(bool development) { TheState().development = development; }

const std::string& PersistentDataPath() {
  State& s = TheState();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  std::error_code ignored;
  // Runs on every call, so a folder deleted meanwhile is made again. A failure is not reported
  // here: the path comes back either way.
  std::filesystem::create_directories(s.dataPath, ignored);
  return s.dataPath;
}
void SetPersistentDataPath(std::string path) { TheState().dataPath = std::move(path); }

bool HoldDataFolder(std::string& outError) {
  State& s = TheState();
  const files::FolderLock::Outcome outcome = s.dataLock.Take(PersistentDataPath(), outError);
  // Set afresh at each try; a failure for another reason leaves it false, with only `outError` to
  // explain.
  s.dataFolderInUse = outcome == files::FolderLock::Outcome::InUse;
  return outcome == files::FolderLock::Outcome::Held;
}
bool DataFolderInUse() { return TheState().dataFolderInUse; }
bool HoldsDataFolder() { return TheState().dataLock.Held(); }
void ReleaseDataFolder() {
  TheState().dataLock.Release();
  TheState().dataFolderInUse = false;
}

int TargetFrameRate() { return TheState().targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { TheState().targetFrameRate = framesPerSecond; }
int VSyncCount() { return TheState().vsyncCount; }
void SetVSyncCount(int count) { TheState().vsyncCount = count; }

int ScreenWidth() { return TheState().screenWidth; }
int ScreenHeight() { return TheState().screenHeight; }
void SetScreenSize(int width, int height) {
  TheState().screenWidth = width;
  TheState().screenHeight = height;
}

void DebugPause() {
  // Without a debugger, SIGTRAP would by default end the process, hence the check first.
  if (IsDevelopmentBuild() && DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace app

namespace random {
namespace {
constexpr uint64_t kDefaultSeed = 0x70771e5eedULL;

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(kDefaultSeed);
  return generator;
}

uint64_t& RunSeed() {
  static uint64_t seed = kDefaultSeed;
  return seed;
}

// Spreads every bit of `value` over the result (the finaliser of splitmix64).
uint64_t Mix(uint64_t value) {
  // Each step can be undone, so two different salts never mix to the same value.
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}
}  // namespace

void Seed(uint64_t seed) {
  // Remembered apart from the generator, whose state moves on with each draw, so that StartOver
  // can return to it.
  RunSeed() = seed;
  Generator().seed(seed);
}

// RunSeed stays unchanged, so the same salt gives the same numbers each time, and earlier salts
// leave no trace.
void StartOver(uint64_t salt) { Generator().seed(RunSeed() ^ Mix(salt)); }

int Range(int minInclusive, int maxExclusive) {
  // The distribution needs its lower bound not above its upper. This exit draws nothing, so the
  // generator does not advance; Range(3, 4) does go on to the distribution, and gives 3.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Generator());
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace random
}  // namespace tl
