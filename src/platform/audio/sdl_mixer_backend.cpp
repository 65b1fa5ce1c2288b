#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tl::audio {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
/// Frames per device buffer: about 23 ms at 44.1 kHz, short enough for taps to feel immediate.
constexpr int kBufferFrames = 1024;

/// Keeps stderr quiet while it lives: a sound library that finds no card writes a page of errors there,
/// and the one line that matters is ours.
class QuietStderr {
 public:
#if defined(__unix__)
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
#endif
};

/// Opens SDL's audio and the mixer on the driver SDL picks; the error text when it cannot.
bool OpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend() { channels_ = Mix_AllocateChannels(-1); }
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override {
    Mix_Chunk* chunk = clip ? ChunkOf(std::move(clip)) : nullptr;
    if (!chunk) {
      Mix_HaltChannel(voice);
      return;
    }
    Mix_Volume(voice, MixerVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) return;
    if (paused_) Mix_Pause(voice);
  }
  void Stop(int voice) override { Mix_HaltChannel(voice); }
  void SetVolume(int voice, float volume) override { Mix_Volume(voice, MixerVolume(volume)); }
  bool IsPlaying(int voice) const override { return voice >= 0 && voice < channels_ && Mix_Playing(voice) != 0; }
  void SetPaused(bool paused) override {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
  }

 protected:
  void GrowVoices(int count) override {
    if (count > channels_) channels_ = Mix_AllocateChannels(count);
  }

 private:
  struct Loaded {
    std::shared_ptr<const AudioClip> clip;  // held so no other clip takes its address while it is cached
    std::vector<uint8_t> samples;           // the chunk's sound, in the device's format
    Mix_Chunk* chunk;
  };

  /// The mixer's copy of a clip: its decoded samples converted once to the device's rate and channels (so
  /// the mixer needs no decoder of its own). nullptr for a clip without samples or one that cannot convert.
  Mix_Chunk* ChunkOf(std::shared_ptr<const AudioClip> clip) {
    if (auto found = chunks_.find(clip.get()); found != chunks_.end()) return found->second.chunk;
    std::vector<uint8_t> samples;
    std::string error;
    if (!ToDevice(*clip, samples, error)) {
      log::Warning("Sound " + clip->Path() + " cannot be played: " + error);
      return nullptr;
    }
    if (samples.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    if (!chunk) {
      log::Warning("Sound " + clip->Path() + " cannot be played: " + Mix_GetError());
      return nullptr;
    }
    const AudioClip* key = clip.get();
    chunks_.emplace(key, Loaded{std::move(clip), std::move(samples), chunk});
    return chunk;
  }

  /// The clip's samples in the format the device was opened with; false with `error` when SDL cannot convert.
  static bool ToDevice(const AudioClip& clip, std::vector<uint8_t>& out, std::string& error) {
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                                         format, static_cast<Uint8>(channels), rate);
    const size_t bytes = clip.Samples().size() * sizeof(int16_t);
    if (needed < 0 || bytes > static_cast<size_t>(std::numeric_limits<int>::max() / std::max(convert.len_mult, 1))) {
      error = needed < 0 ? SDL_GetError() : "too long";
      return false;
    }
    out.clear();
    if (bytes == 0) return true;
    out.resize(bytes * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(out.data(), clip.Samples().data(), bytes);
    if (needed == 0) {
      out.resize(bytes);
      return true;
    }
    convert.buf = out.data();
    convert.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&convert) != 0) {
      error = SDL_GetError();
      return false;
    }
    out.resize(static_cast<size_t>(convert.len_cvt));
    return true;
  }

  std::unordered_map<const AudioClip*, Loaded> chunks_;
  int channels_ = 0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend() {
  std::string error;
  bool opened;
  {
    const QuietStderr quiet;
    opened = OpenDevice(error);
  }
  if (!opened) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    if (!OpenDevice(dummyError)) {
      log::Warning("No sound: no audio device opens (" + error + ") and neither does the dummy driver (" +
                   dummyError + ")");
      return nullptr;
    }
    log::Message("No audio device opens (" + error + "); the game plays without sound");
  }
  return std::make_unique<MixerBackend>();
}

}  // namespace tl::audio
