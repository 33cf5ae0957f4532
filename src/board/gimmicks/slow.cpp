// Slow motion runs down and gives the clock back. It stays idle for as long as SlowStart is switched off.
#include "board/block_manager.h"

using namespace engine;

namespace {

constexpr float LogoFadeSpeed = 3;

}  // namespace

void BlockManager::InitSlow() {
  slowUI->SetActive(false);
  defSlowGaugeScale = slowGauge->localScale;
}

void BlockManager::UpdateSlow() {
  if (slowTimer <= 0) return;
  slowTimer = std::max(slowTimer - clock::Delta(), 0.0f);
  if (showSlowGauge) {
    slowTimeLogo->color.a -= LogoFadeSpeed * clock::FixedSeconds;
    slowGauge->localScale.x = slowTimer / slowTime;
  }
  if (slowTimer > 0) return;

  slowTimeLogo->color = White.WithAlpha(0);
  slowGauge->localScale = defSlowGaugeScale;
  slowParticle->Stop();
  slowUI->SetActive(false);
  clock::SetTimeScale(1);
}
