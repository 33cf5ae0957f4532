// A picture from another server: downloaded, then decoded on a thread of its own, so that no frame waits for the
// decoder. Like a web request, it changes only at the start of a frame, and a driver that waits for the decoder after
// each frame, as it waits for the network, sees every picture arrive in the same frame in every run.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/art/image.h"

namespace engine {

class PictureDownload {
 public:
  // The bytes are read with Image::DecodeWithin, within these bounds.
  PictureDownload(std::string url, size_t longestReply, int longestSide);

  bool isDone() const;
  // Null until it is done, and for a download that failed or for bytes that are no picture within the bounds.
  const std::shared_ptr<const Image>& picture() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

namespace pictures {

// Lets the decoded pictures show it, and hands the downloads that have come to the decoder. The app calls this after
// http::Deliver, before each frame. A download that nobody holds any more is not decoded.
void Deliver();
// Waits until the decoder has nothing left; false when the time ran out first.
bool WaitForAll(std::chrono::milliseconds limit);
// How many decodes have been begun so far.
size_t StartedCount();

}  // namespace pictures
}  // namespace engine
