/*
 * Brings the shown score up to the real one, snapping within a point.
 */
#include "stage/score.h"

#include "engine/ui/label.h"

void Score::OnFrame() {
  const auto real = static_cast<float>(currentValue);
  workValue += (real - workValue) * 0.5f;
  if (workValue >= real - 1) workValue = real;
  numberLabel->text(std::to_string(engine::Truncate(workValue)));
}
