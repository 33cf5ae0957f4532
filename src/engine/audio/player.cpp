#include "engine/audio/player.h"

namespace engine::audio {

constexpr std::chrono::milliseconds FeedingInterval{200};

Player::Player() : thread_([this](std::stop_token stop) { Run(stop); }) {}

int Player::Add(std::filesystem::path file, double seconds) {
  Post([=, this, channel = ++lastChannel_] { channels_.try_emplace(channel, file, seconds); });
  return lastChannel_;
}

void Player::Order(int channel, std::function<void(Channel&)> order) {
  Post([=, this] { order(channels_.at(channel)); });
}

void Player::Remove(int channel) {
  Post([=, this] { channels_.erase(channel); });
}

void Player::Post(std::function<void()> work) {
  const std::scoped_lock lock(mutex_);
  waiting_.push_back(std::move(work));
  posted_.notify_one();
}

void Player::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::unique_lock lock(mutex_);
    posted_.wait_for(lock, stop, FeedingInterval, [this] { return !waiting_.empty(); });
    const auto due = std::exchange(waiting_, {});
    lock.unlock();
    for (const auto& work : due) work();
    for (auto& [number, channel] : channels_) channel.Feed();
  }
}

}  // namespace engine::audio
