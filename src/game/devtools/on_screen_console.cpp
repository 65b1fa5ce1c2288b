#include "game/devtools/on_screen_console.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/font_library.h"
#include "platform/ui/markup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tl::game {

namespace {

/// The stack trace's size against the label's own: 7 to the 11 units of a line, so it scales with the label
/// and stays readable on a small screen.
constexpr float kStackTraceSizeRatio = 7.0f / 11.0f;
/// Far above any readable font size; keeps the conversion to a whole number in range.
constexpr float kLargestTraceSize = 1000.0f;

const char* PrefixFor(LogKind kind) {
  switch (kind) {
    case LogKind::Warning: return "<color=yellow>WARNING: </color>";
    case LogKind::Message: return "<color=white>LOG: </color>";
    case LogKind::Error:
    case LogKind::Assert:
    case LogKind::Exception: return "<color=red>ERROR: </color>";
  }
  return nullptr;
}

}  // namespace

void OnScreenConsole::Describe(TypeBuilder<OnScreenConsole>& type) {
  type.Field("_text", &OnScreenConsole::_text)
      .Required()
      .Field("_content", &OnScreenConsole::_content)
      .Required()
      .Field("_maxLogs", &OnScreenConsole::_maxLogs)
      .AtLeast(1)
      .Field("_showStackTrace", &OnScreenConsole::_showStackTrace)
      .Field("_showLogs", &OnScreenConsole::_showLogs)
      .Field("_showWarningss", &OnScreenConsole::_showWarningss)
      .Field("_showErrors", &OnScreenConsole::_showErrors)
      .Method("Clear", &OnScreenConsole::Clear);
}

void OnScreenConsole::OnCreate() {
  if (Object().DestroyRequested()) return;  // a release build's overlay, on its way out
  SingletonForTemplate::OnCreate();
  if (Object().DestroyRequested()) return;  // a second console
  logListener_ = log::AddThreadedListener([this](const LogEntry& entry) { Receive(entry); }, _showStackTrace);
  failureListener_ = tasks::AddUnobservedFailureListener(
      [this](const std::string& sender, const std::string& failure) { Receive(TaskFailure{sender, failure}); });
  listening_ = true;
}

void OnScreenConsole::OnDestroyed() {
  if (!listening_) return;
  // Once these return no other thread is inside a listener, so nothing reaches this console any more.
  log::RemoveListener(logListener_);
  tasks::RemoveUnobservedFailureListener(failureListener_);
  listening_ = false;
}

void OnScreenConsole::Update() { ApplyArrivals(); }

void OnScreenConsole::Receive(Arrival arrival) {
  {
    std::lock_guard lock(arrivalsMutex_);
    arrivals_.push_back(std::move(arrival));
  }
  if (log::OnMainThread()) ApplyArrivals();
}

void OnScreenConsole::ApplyArrivals() {
  if (applying_) return;
  applying_ = true;
  for (;;) {
    std::vector<Arrival> batch;
    {
      std::lock_guard lock(arrivalsMutex_);
      batch.swap(arrivals_);
    }
    if (batch.empty()) break;
    for (const Arrival& arrival : batch) {
      if (const auto* entry = std::get_if<LogEntry>(&arrival))
        OnLogMessageReceived(entry->text, entry->stackTrace, entry->kind);
      else if (const auto* failure = std::get_if<TaskFailure>(&arrival))
        OnUnhandledError(failure->sender, failure->failure);
    }
  }
  applying_ = false;
  if (labelStale_) ShowLogs();
}

void OnScreenConsole::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                           LogKind type) {
  std::string shown = ui::EscapeMarkup(condition);
  if (_showStackTrace) {
    shown += "\n<size=" + StackTraceSize() + ">" + ui::EscapeMarkup(stackTrace) + "</size>";
  }
  const char* prefix = PrefixFor(type);
  if (!prefix) return;
  const bool shownKind = type == LogKind::Warning ? _showWarningss : type == LogKind::Message ? _showLogs : _showErrors;
  if (!shownKind) return;
  AddToLogs(prefix + shown);
}

std::string OnScreenConsole::StackTraceSize() const {
  const float size = (_text ? _text->fontSize : 0.0f) * kStackTraceSizeRatio;
  // Whole units, so no float is written (or read back by the markup) in any locale; a font size of 0 or
  // not a number still gives a size the markup takes.
  return std::to_string(static_cast<int>(std::round(std::min(kLargestTraceSize, std::max(1.0f, size)))));
}

void OnScreenConsole::OnUnhandledError(const std::string& sender, const std::string& failure) {
  AddToLogs("<color=red>ERROR: </color>" + ui::EscapeMarkup(sender) + ": " + ui::EscapeMarkup(failure));
}

void OnScreenConsole::AddToLogs(std::string log) {
  _logs.push_front(std::move(log));
  if (static_cast<int>(_logs.size()) > _maxLogs) _logs.pop_back();
  labelStale_ = true;
  const uint64_t frame = GetRuntime().FrameCount();
  if (contentSizeFrame_ != frame) {
    contentSizeFrame_ = frame;
    StartRoutine(UpdateContentSize());
  }
}

void OnScreenConsole::ShowLogs() {
  labelStale_ = false;
  if (!_text) return;
  std::string joined;
  for (size_t i = 0; i < _logs.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += _logs[i];
  }
  _text->text = std::move(joined);
}

Routine OnScreenConsole::UpdateContentSize() {
  co_await WaitEndOfFrame{};
  co_await WaitEndOfFrame{};
  if (!_text || !_content) co_return;
  // In canvas units: the label's line height for each laid-out line.
  const float lineHeight = ui::Fonts().LineHeight(_text->fontSize);
  _content->sizeDelta.y = static_cast<float>(_text->LineCount()) * lineHeight;
}

void OnScreenConsole::Clear() {
  _logs.clear();
  labelStale_ = false;
  if (_text) _text->text.clear();
}

}  // namespace tl::game
