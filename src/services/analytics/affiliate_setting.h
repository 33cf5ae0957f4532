// Where an affiliate tracker would hear of conversions and of daily activity. None is attached, so nothing is sent.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

class AffiliateSetting : public engine::Component {
 public:
  static constexpr std::string_view Schemes = "com.halvenor.felimoor", Host = "affiliate";
  static constexpr int DauFrame = 30;

  static inline bool updateDau = false;
  static inline bool init = false;

  static void Init() { init = true; }
  static void CPA(int /*cp*/, std::string_view /*sales*/ = {}) {}
  static void DAU() {}
  static void DAUStart() { updateDau = true; }

  void OnStart() override { Init(); }
  void OnFrame() override {
    if (!updateDau || ++frame < DauFrame) return;
    updateDau = false;
    frame = 0;
  }

 private:
  int frame = 0;
};
