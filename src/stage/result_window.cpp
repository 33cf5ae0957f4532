/*
 * Raises the logo's alpha each frame after Open, for about a second of engine time, then fills in
 * the score and opens the panel once the alpha reaches 1.
 */
#include "stage/result_window.h"

#include "core/nodes.h"
#include "core/window.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "stage/score.h"

void ResultWindow::InitOpenAnimation() {
  if (node().activeSelf()) {
    node().SetActive(false);
    Filter->SetActive(false);
  }
  resultLogo->color.a = 0;
  resultLogoFade = false;
  window->Init();
}

void ResultWindow::Open() {
  // A call while the fade runs changes nothing.
  if (resultLogoFade) return;
  resultLogoFade = true;
  node().SetActive(true);
  Filter->SetActive(true);
  engine::clock::SetTimeScale(1);
}

void ResultWindow::UpdateOpenAnimation() {
  if (!resultLogoFade) return;
  resultLogo->color.a += engine::clock::Delta();
  if (resultLogo->color.a < 1) return;
  resultLogoFade = false;
  ResultFadeFinish();
}

void ResultWindow::ResultFadeFinish() {
  SetText(scoreLabel, std::to_string(score->currentValue));
  window->Open();
}
