#pragma once
// The web page's side of the application (built only for the web): the frame loop the browser drives, and
// the folder of the page's file system that the browser keeps in its persistent storage (IndexedDB).
#include <functional>
#include <string>

namespace tl::browser {

/// Calls `frame` each time the browser draws a frame (about 60 times a second while the page is shown),
/// from the next frame on, for as long as the page is open. Returns at once; call it once.
void RunFrames(std::function<void()> frame);

/// Calls `hidden` at once when the page goes out of sight (another tab, another app, the screen off), while
/// the browser has stopped drawing its frames. Call it once.
void OnHidden(void (*hidden)());

/// Puts `folder` on the browser's persistent storage and starts reading back what the storage kept there.
/// Nothing may write in the folder before Ready().
void MountPersistentFolder(const std::string& folder);
/// Whether the persistent folder has been read back (true when none is mounted).
bool Ready();
/// Writes the persistent folder's changes to the browser's storage. The storage takes them in one
/// transaction, so it keeps every file whole: as at this flush, or as at the one before. A flush asked for
/// while one is under way follows it.
void Flush();

}  // namespace tl::browser
