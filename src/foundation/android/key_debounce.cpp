#include "foundation/android/key_debounce.h"

#include "device/plugin.h"
#include "engine/core/clock.h"

bool Halv::Android::KeyDebounce::Fires(bool pressed) {
  if (!device::plugin::IsPresent()) return false;
  if (span > 0) span -= engine::clock::Delta();
  if (span > 0 || !pressed) return false;
  span = Span;
  return true;
}
