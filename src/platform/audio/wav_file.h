#pragma once
// Writing 16-bit PCM WAV files (the sound synthesiser's output, and clips made in tests).
#include <cstdint>
#include <string>
#include <vector>

namespace tl::audio {
/// A whole WAV file holding `samples` (interleaved, `channels` per frame) at `sampleRate` frames a second.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate, int channels);
/// Writes EncodeWav's bytes to `file`; false when the file cannot be written.
bool WriteWav(const std::string& file, const std::vector<int16_t>& samples, int sampleRate, int channels);
}  // namespace tl::audio
