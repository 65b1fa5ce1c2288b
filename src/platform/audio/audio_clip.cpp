/*
 * Decodes WAV and OGG bytes into the interleaved 16-bit samples of a clip. LoadClip reads the
 * file, DecodeClip picks a decoder from the leading bytes, and a failure comes back as nullptr
 * with the reason in `error`. The decoders' own buffers are copied and then freed here.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace tl {

AudioClip::AudioClip(int sampleRate, int channels, std::vector<int16_t> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

double AudioClip::Length() const {
  // 88200 stereo samples are 44100 frames, which last 1 s at 44100 Hz. A rate of 0 gives length 0
  // instead of a division by zero.
  return sampleRate_ > 0 ? static_cast<double>(Frames()) / static_cast<double>(sampleRate_) : 0.0;
}

namespace audio {

namespace {

// The size is compared first, so a short buffer is never read past its end.
bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic) {
  const size_t n = std::strlen(magic);
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

/// Any WAV encoding SDL reads, converted to signed 16-bit at the file's own rate and channel count.
std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& encoded, std::string& error) {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  // The 1 makes SDL close the stream itself, on failure too.
  if (!SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return nullptr;
  }
  // A 16-bit stereo frame is 16 / 8 * 2 = 4 bytes, so 3 bytes of data give an empty clip.
  if (length < SDL_AUDIO_BITSIZE(format.format) / 8u * format.channels) {  // not one whole frame: a silent clip
    SDL_FreeWAV(buffer);
    return std::make_shared<AudioClip>(format.freq, format.channels, std::vector<int16_t>());
  }
  SDL_AudioCVT convert;
  // Rate and channel count are the same on both sides, so only the sample format changes.
  if (SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels, format.freq) < 0) {
    SDL_FreeWAV(buffer);
    error = std::string("unsupported WAV sample format: ") + SDL_GetError();
    return nullptr;
  }
  // SDL converts in place and may need more room on the way than the input takes, hence the factor
  // len_mult.
  std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  convert.buf = work.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    error = std::string("WAV conversion failed: ") + SDL_GetError();
    return nullptr;
  }
  // len_cvt is filled in by the conversion, so without one the source length counts. An odd last
  // byte is dropped.
  const size_t bytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return std::make_shared<AudioClip>(format.freq, format.channels, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& encoded, std::string& error) {
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  // The result counts frames per channel, so the sample total is frames times channels. The buffer
  // comes from malloc and needs std::free.
  const int frames = stb_vorbis_decode_memory(encoded.data(), static_cast<int>(encoded.size()), &channels, &rate, &decoded);
  if (frames < 0 || channels <= 0) {
    std::free(decoded);
    error = "not a readable OGG Vorbis file";
    return nullptr;
  }
  std::vector<int16_t> samples(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(decoded);
  return std::make_shared<AudioClip>(rate, channels, std::move(samples));
}

}  // namespace

std::shared_ptr<AudioClip> DecodeClip(const std::vector<uint8_t>& encoded, std::string& error) {
  // Both decoders take the size as an int, so a larger one would not survive their casts.
  if (encoded.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "the file is too large for a sound";
    return nullptr;
  }
  // The content decides, not the file name: OGG data in a file named .wav still decodes as OGG.
  if (StartsWith(encoded, "RIFF")) return DecodeWav(encoded, error);
  if (StartsWith(encoded, "OggS")) return DecodeOgg(encoded, error);
  error = "neither a WAV nor an OGG file";
  return nullptr;
}

std::shared_ptr<AudioClip> LoadClip(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::shared_ptr<AudioClip> clip = DecodeClip(bytes, error);
  if (clip) clip->SetPath(file);
  return clip;
}

}  // namespace audio
}  // namespace tl
