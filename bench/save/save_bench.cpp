// The save file: writing and reading a large record in memory, the round trip of a new player's record and of
// a large one (the figures to hold against other writers of the format), and a whole save with its sync to the
// disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "game/flow/save_load_controller.h"
#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"
#include "platform/core/application.h"

namespace {

// A new player's record, as the first save writes it.
tl::game::GameData DefaultRecord() {
  tl::game::GameData record;
  record.version = "1.0.0";
  return record;
}

// A long-played record: 1,000 entries in each reported-level list and a handful of upgrades.
tl::game::GameData LargeRecord() {
  tl::game::GameData record;
  record.version = "1.0.0";
  record.money = 123456;
  record.level = 999;
  for (const char* upgrade : {"Speed", "Income", "Rope", "Magnet", "Engine"}) record.UpgradeData.Set(upgrade, 3);
  for (int level = 1; level <= 1000; ++level) {
    record.AddLevelEvent(level, tl::game::GameData::EventType::Start);
    record.AddLevelEvent(level, tl::game::GameData::EventType::End);
    record.AddLevelEvent(level, tl::game::GameData::EventType::Fail);
  }
  return record;
}

void BM_WriteLargeRecord(benchmark::State& state) {
  const tl::game::GameData record = LargeRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto written = tl::game::WriteGameData(record);
    bytes = written.size();
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteLargeRecord);

void BM_ReadLargeRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = tl::game::WriteGameData(LargeRecord());
  for (auto _ : state) {
    auto read = tl::game::ReadGameData(bytes);
    if (!read.record) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadLargeRecord);

// Serialised and parsed again, as a save and the next start do.
void BM_RoundTrip(benchmark::State& state, tl::game::GameData (*make)()) {
  const tl::game::GameData record = make();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> written = tl::game::WriteGameData(record);
    bytes = written.size();
    auto read = tl::game::ReadGameData(written);
    if (!read.record) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_RoundTrip, default_record, DefaultRecord);
BENCHMARK_CAPTURE(BM_RoundTrip, large_record, LargeRecord);

// Write to a temporary file, flush it to the disk, rename it over the save file.
void BM_SaveDataWithSync(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("towline_save_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  tl::app::SetPersistentDataPath(folder.string());
  const tl::game::GameData record = LargeRecord();
  for (auto _ : state) tl::game::SaveLoadController::SaveData(&record);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDataWithSync)->Unit(benchmark::kMicrosecond);

}  // namespace
