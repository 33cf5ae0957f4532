/*
 * Shows and hides one shared indicator and counts real time towards an optional timeout. Open and
 * Close do nothing until an instance has started.
 */
#include "core/loading.h"

#include "engine/core/clock.h"

void Loading::Open(float timeOut) {
  if (!instance) return;
  instance->timeout = timeOut;
  // Opening again while it is shown restarts the count with the new limit.
  instance->timeoutTimer = 0;
  instance->isLoading = true;
  instance->loadingObj->SetActive(true);
}

void Loading::Close() {
  if (!instance) return;
  instance->isLoading = false;
  instance->loadingObj->SetActive(false);
}

void Loading::OnFrame() {
  if (!isLoading || timeout == NoTimeout) return;
  timeoutTimer += engine::clock::UnscaledDelta();
  if (timeoutTimer >= timeout) Close();
}
