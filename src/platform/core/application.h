#pragma once
// Application services: version, development-build flag, persistent data folder, frame-rate settings,
// the debugging pause and the one seedable random generator.
#include <cstdint>
#include <random>
#include <string>

namespace tl {

namespace app {

/// The version string the build was made with.
const std::string& Version();

/// On in Debug builds; the command line can override it.
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool development);

/// The persistent data folder: `$XDG_DATA_HOME/towline`, else `~/.local/share/towline`, unless overridden.
/// Created on first use.
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string path);

/// Takes an advisory lock on the persistent data folder for the rest of the run (or until
/// ReleaseDataFolder), so that two games never write one save. False when it is not held: `outError` says
/// why, and when another game holds it DataFolderInUse() answers true from then on.
bool HoldDataFolder(std::string& outError);
/// Whether another game held the data folder when HoldDataFolder tried: this game must then leave the files
/// that game writes (the save) alone.
bool DataFolderInUse();
/// Whether this game holds the data folder's lock.
bool HoldsDataFolder();
void ReleaseDataFolder();

/// The frame rate the windowed runner holds (0 or less: as fast as it can).
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// 0: no vertical synchronisation; 1: every vertical blank.
int VSyncCount();
void SetVSyncCount(int count);

/// The screen (window drawable) size in pixels; the window keeps it current. Headless: 540 x 960.
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int width, int height);

/// Stops in the debugger when one is attached; does nothing otherwise.
void DebugPause();

}  // namespace app

/// Uniform random numbers from one generator, seeded by `--seed` for reproducible runs.
namespace random {
void Seed(uint64_t seed);
/// Starts the generator over from the run's seed (the last one given to Seed, or the default) mixed with
/// `salt`: the numbers drawn after it depend only on the seed and the salt, not on what was drawn before.
void StartOver(uint64_t salt);
/// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// A float in [0, 1].
float Value();
}  // namespace random

}  // namespace tl
