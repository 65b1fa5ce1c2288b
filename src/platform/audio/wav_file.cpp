/*
 * Builds a whole WAV image in memory, a 44-byte header and then the samples, and can store it to
 * disk. Numbers are split with shifts, low byte first as RIFF wants, whatever the machine's byte
 * order.
 */
#include "platform/audio/wav_file.h"

#include <fstream>

namespace tl::audio {

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate, int channels) {
  // `samples` counts single values, not frames: 4 stereo frames are 8 samples, so 16 bytes.
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const auto blockAlign = static_cast<uint16_t>(channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and itself, hence 44 - 8 = 36; with 16 data bytes it is
  // 52.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

bool WriteWav(const std::string& file, const std::vector<int16_t>& samples, int sampleRate, int channels) {
  const std::vector<uint8_t> bytes = EncodeWav(samples, sampleRate, channels);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing first pushes out buffered bytes, so a late write error counts too; a failed open also
  // ends here as false.
  return static_cast<bool>(out.flush());
}

}  // namespace tl::audio
