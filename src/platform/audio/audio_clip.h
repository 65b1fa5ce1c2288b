#pragma once
// A sound clip: a WAV or OGG file decoded once into 16-bit samples, which every backend plays from (the mixer
// converts them to its device's format once).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"

namespace tl {

class AudioClip final : public Asset {
 public:
  AudioClip(int sampleRate, int channels, std::vector<int16_t> samples);

  /// Frames a second.
  int SampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo).
  int Channels() const { return channels_; }
  /// Interleaved samples, full scale ±32767.
  const std::vector<int16_t>& Samples() const { return samples_; }
  size_t Frames() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  /// Seconds one play of the clip lasts.
  double Length() const;

 private:
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
};

namespace audio {
/// Decodes the bytes of a WAV or OGG file (no device needed). nullptr, with the reason in `error`, when the
/// bytes are neither or do not decode.
std::shared_ptr<AudioClip> DecodeClip(const std::vector<uint8_t>& encoded, std::string& error);
/// Reads and decodes the file at `file`; the clip's path is set to `file`. nullptr with `error` on failure.
std::shared_ptr<AudioClip> LoadClip(const std::string& file, std::string& error);
}  // namespace audio

}  // namespace tl
