#include "engine/audio/player.h"

namespace engine::audio {

constexpr std::chrono::milliseconds FeedingInterval{200};

// Room for the orders of a blast, which starts a dozen sounds in one frame.
constexpr size_t QueueRoom = 64;

Player::Player() {
  due_.reserve(QueueRoom);
  waiting_.reserve(QueueRoom);
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

int Player::Add(const std::filesystem::path& file, double seconds) {
  Post({.kind = Work::Kind::Add, .channel = ++lastChannel_, .seconds = seconds, .file = file.native()});
  return lastChannel_;
}

void Player::Order(int channel, Command command, Tone tone) {
  Post({.kind = Work::Kind::Order, .command = command, .channel = channel, .tone = tone});
}

void Player::Remove(int channel) { Post({.kind = Work::Kind::Remove, .channel = channel}); }

void Player::Post(Work work) {
  const std::scoped_lock lock(mutex_);
  waiting_.push_back(std::move(work));
}

void Player::HandOver() {
  {
    const std::scoped_lock lock(mutex_);
    handedOver_ = true;
  }
  posted_.notify_one();
}

void Player::Do(Work& work) {
  if (work.kind == Work::Kind::Add) {
    channels_.try_emplace(work.channel, std::filesystem::path(std::move(work.file)), work.seconds);
    return;
  }
  if (work.kind == Work::Kind::Remove) {
    channels_.erase(work.channel);
    return;
  }
  Channel& channel = channels_.at(work.channel);
  switch (work.command) {
    case Command::Configure: return channel.Configure(work.tone.volume, work.tone.pitch, work.tone.loop);
    case Command::Start: channel.Configure(work.tone.volume, work.tone.pitch, work.tone.loop); return channel.Start();
    case Command::Pause: return channel.Pause();
    case Command::Resume: return channel.Resume();
    case Command::Stop: return channel.Stop();
  }
}

void Player::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::unique_lock lock(mutex_);
    // Orders wait for their frame's hand-over even past the interval, or a long step would meet them halfway.
    if (posted_.wait_for(lock, stop, FeedingInterval, [this] { return handedOver_; })) {
      handedOver_ = false;
      // Swapped rather than moved out, so that both queues keep their room.
      due_.swap(waiting_);
    }
    lock.unlock();
    for (Work& work : due_) Do(work);
    due_.clear();
    for (auto& [number, channel] : channels_) channel.Feed();
  }
}

}  // namespace engine::audio
