// A picture of the content shown by a tile's raw image: read on another thread, at the size the
// image shows it, while the tile wants it, and let go when it does not (a tile far from the
// view, a page put away), so a book holds only the pictures near what the child sees and no
// frame waits for one to be unpacked.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace cb {
class RawImage;
}

class ShownPicture {
 public:
  // The content path of the picture (empty: none); the one shown so far goes.
  void Set(cb::Component& owner, cb::RawImage* image, std::string contentPath);
  const std::string& path() const { return path_; }
  // Starts reading it, unless it is there or on its way, or the image is not shown.
  void Want(cb::Component& owner, cb::RawImage* image);
  // Lets it go; it is read again when wanted.
  void Drop(cb::Component& owner, cb::RawImage* image);

 private:
  cb::Routine Read(cb::Component& owner, cb::RawImage* image, std::string path);
  std::string path_;
  cb::RoutineHandle reading_;
};
