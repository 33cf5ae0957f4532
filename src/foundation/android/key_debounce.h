// Lets a hardware key act at most once a second, and only on a phone.
#pragma once

namespace Halv::Android {

class KeyDebounce {
 public:
  static constexpr float Span = 1;

  // Call once a frame.
  bool Fires(bool pressed);
  // So that the first press after a pause always acts.
  void Reset() { span = 0; }

 private:
  float span = 0;
};

}  // namespace Halv::Android
