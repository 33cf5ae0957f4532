#include "engine/art/picture_download.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/http.h"

namespace engine {

struct PictureDownload::State {
  HttpRequest request;
  int longestSide;
  // These two belong to the main thread; the decoder reads only the request, which is done and no longer changes.
  bool done = false;
  std::shared_ptr<const Image> picture;
};

namespace {

using Job = std::shared_ptr<PictureDownload::State>;
using Decoded = std::pair<Job, std::shared_ptr<const Image>>;

// The thread on which downloaded pictures are decoded, one after another.
class Decoder {
 public:
  Decoder() : thread_([this](std::stop_token stop) { Run(stop); }) {}

  void Send(Job job) {
    std::scoped_lock lock(mutex_);
    waiting_.push_back(std::move(job));
    ++underWay_;
    woken_.notify_one();
  }

  std::vector<Decoded> TakeDecoded() {
    std::scoped_lock lock(mutex_);
    return std::exchange(decoded_, {});
  }

  bool WaitForAll(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [this] { return underWay_ == 0; });
  }

 private:
  void Run(std::stop_token stop) {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        if (!woken_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
        job = std::move(waiting_.front());
        waiting_.pop_front();
      }
      std::optional<Image> image = Image::DecodeWithin(job->request.text(), job->longestSide);
      auto picture = image ? std::make_shared<const Image>(std::move(*image)) : nullptr;
      std::scoped_lock lock(mutex_);
      decoded_.emplace_back(std::move(job), std::move(picture));
      --underWay_;
      ended_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any woken_;
  std::condition_variable ended_;
  std::deque<Job> waiting_;
  std::vector<Decoded> decoded_;
  int underWay_ = 0;

  std::jthread thread_;  // Last, so that it stops before what it uses goes.
};

Decoder* decoder = nullptr;  // Made when first wanted, and kept to the end.
std::vector<Job> downloading;
size_t startedCount = 0;

Decoder& TheDecoder() {
  static Decoder made;
  return *(decoder = &made);
}

}  // namespace

PictureDownload::PictureDownload(std::string url, size_t longestReply, int longestSide)
    : state_(std::make_shared<State>(State{HttpRequest::Get(std::move(url), longestReply), longestSide})) {
  downloading.push_back(state_);
}

bool PictureDownload::isDone() const { return state_->done; }
const std::shared_ptr<const Image>& PictureDownload::picture() const { return state_->picture; }

namespace pictures {

void Deliver() {
  // The decoded first, so that a picture handed over in this frame shows in a later one whatever the decoder's speed.
  if (decoder) {
    for (auto& [job, picture] : decoder->TakeDecoded()) {
      job->picture = std::move(picture);
      job->done = true;
    }
  }
  std::erase_if(downloading, [](const Job& job) {
    if (!job->request.isDone()) return false;
    if (job.use_count() == 1) return true;
    if (job->request.error().empty()) {
      ++startedCount;
      TheDecoder().Send(job);
    } else {
      job->done = true;
    }
    return true;
  });
}

bool WaitForAll(std::chrono::milliseconds limit) { return !decoder || decoder->WaitForAll(limit); }
size_t StartedCount() { return startedCount; }

}  // namespace pictures
}  // namespace engine
