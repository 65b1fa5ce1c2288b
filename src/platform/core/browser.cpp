#include "platform/core/browser.h"

#include <emscripten.h>

#include <utility>

namespace tl::browser {
namespace {

// The storage's state lives on the page's module: reading back (mounted until ready), flushing, and
// whether another flush was asked for during one.
EM_JS(void, MountFolderJs, (const char* folder), {
  var path = UTF8ToString(folder);
  var storage = Module.towlineStorage = {ready: false, flushing: false, again: false};
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(error) {
    if (error) console.warn("The browser's storage could not be read: " + error);
    storage.ready = true;
  });
});

EM_JS(int, FolderReadyJs, (), { return !Module.towlineStorage || Module.towlineStorage.ready ? 1 : 0; });

EM_JS(void, FlushFolderJs, (), {
  var storage = Module.towlineStorage;
  if (!storage || !storage.ready) return;
  if (storage.flushing) {
    storage.again = true;
    return;
  }
  storage.flushing = true;
  var write = function() {
    FS.syncfs(false, function(error) {
      if (error) console.warn("The browser's storage could not be written: " + error);
      if (storage.again) {
        storage.again = false;
        write();
      } else {
        storage.flushing = false;
      }
    });
  };
  write();
});

// EM_JS names a parameter by its last word, so the function pointer's type has a name of its own.
using Callback = void (*)();

EM_JS(void, OnHiddenJs, (Callback hidden), {
  document.addEventListener("visibilitychange", function() {
    if (document.hidden) dynCall("v", hidden, []);
  });
});

std::function<void()>& FrameFunction() {
  static std::function<void()> frame;
  return frame;
}

void CallFrame() { FrameFunction()(); }

}  // namespace

void RunFrames(std::function<void()> frame) {
  FrameFunction() = std::move(frame);
  // 0 frames a second: the browser's own drawing rhythm (requestAnimationFrame). No simulated endless loop:
  // the caller returns, and the page keeps running.
  emscripten_set_main_loop(CallFrame, 0, false);
}

void OnHidden(void (*hidden)()) { OnHiddenJs(hidden); }

void MountPersistentFolder(const std::string& folder) { MountFolderJs(folder.c_str()); }

bool Ready() { return FolderReadyJs() != 0; }

void Flush() { FlushFolderJs(); }

}  // namespace tl::browser
