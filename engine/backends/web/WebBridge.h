// The calls from the engine to the page's side of the browser. The engine runs in a worker
// (engine/backends/web/js/pre.js); the page (web/page/) owns the canvas's element, the fingers,
// the speakers, links, downloads and the share sheet, and the two talk by messages. Each call
// here is one message or one look at what the page has sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cb::web {

// What the page saw since the last look, in the order it happened.
struct PageEvent {
  enum class Kind { MouseMove = 1, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, Wheel };
  Kind kind = Kind::MouseMove;
  int64_t pointer = 0;   // the browser's pointer id (touches), or the mouse button
  float u = 0, v = 0;    // across and down the canvas, 0 to 1 (wheel: u is the steps)
};
// Takes the events waiting, at most `max`.
std::vector<PageEvent> TakePageEvents(size_t max);
// Shows rows [top, bottom) of a top-down RGBA picture of the canvas's size.
void PutRows(const uint8_t* pixels, int width, int height, int top, int bottom);

void OpenLinkInNewTab(const std::string& url);
// The page fetches and decodes the clip's file (a content file) when it is first wanted.
void LoadClip(int handle, const std::string& url);
void PlayClip(int handle);
void StopSound();
// The file as a download, or (share) offered to the browser's share sheet where it can take a
// picture, else downloaded.
void OfferDownload(const std::string& name, const std::vector<uint8_t>& bytes);
void OfferShare(const std::string& name, const std::string& title, const std::vector<uint8_t>& bytes);

// The content's address on the site for a content file's path in the worker's file system;
// empty when the path is not under the content folder.
std::string ContentUrl(const std::string& path);

}  // namespace cb::web
