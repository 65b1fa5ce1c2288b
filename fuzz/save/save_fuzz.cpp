// Feeds arbitrary bytes to the save-file reader. Whatever it accepts must write back to bytes that read
// back as the same record.
#include <cstddef>
#include <cstdint>

#include "game/save/game_data_reader.h"
#include "game/save/game_data_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tl::game::GameDataReadResult read = tl::game::ReadGameData({data, size});
  if (read.record) {
    const tl::game::GameDataReadResult again = tl::game::ReadGameData(tl::game::WriteGameData(*read.record));
    if (!again.record || !(*again.record == *read.record)) __builtin_trap();
  }
  return 0;
}
