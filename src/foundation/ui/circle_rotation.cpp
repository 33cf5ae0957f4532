/*
 * Each frame gathers the visible items, applies a requested index, spaces the items evenly around
 * an ellipse turned by angle, orders their panels by depth and, with no finger down, glides
 * towards a stop. The items pass their presses and drags to the carousel, which only adjusts the
 * angle and flags that the next frame reads.
 */
#include "foundation/ui/circle_rotation.h"

#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "foundation/debug.h"
#include "foundation/ui/touch_message.h"

void CircleRotation::OnPress(bool isDown) {
  for (const auto& component : InvalidObjectList) {
    if (component) component->enabled(!isDown);
  }
  drag = isDown;
  if (!isDown) return;
  // A press drops the stop chosen earlier, so the glide after release picks one from the new angle
  // and turn.
  autoComplete = false;
  targetAngle.reset();
  movePower = 0;
}

void CircleRotation::OnDrag(engine::Vec2 delta) {
  if (onlyMode) return;
  angle += delta.x * speed;
  movePower += delta.x * speed;
  AngleCheck();
}

void CircleRotation::SetAngleFromIndex(int itemCount) {
  if (setAngleFromIndex < 0 || setAngleFromIndex >= itemCount) return;
  // Item k stands at k steps plus angle, so the minus brings its phase to 0: item 1 of 4 needs
  // -π/2.
  angle = -TwoPI / itemCount * setAngleFromIndex;
  targetAngle.reset();
}

void CircleRotation::AngleCheck() {
  if (angle >= TwoPI) angle -= TwoPI;
  if (angle <= -TwoPI) angle += TwoPI;
}

void CircleRotation::OnFrame() {
  std::vector<CircleRotationItem*> visible;
  int requested = -1;
  for (int i = 0; i < std::ssize(itemList); ++i) {
    if (!itemList[i]) continue;
    itemList[i]->index = i;
    if (!itemList[i]->Visible()) continue;
    // Translates an index of itemList into a place among the visible: with the second of three
    // items hidden, 2 becomes 1. A hidden item leaves -1, which SetAngleFromIndex ignores.
    if (i == setAngleFromIndex) requested = static_cast<int>(visible.size());
    visible.push_back(itemList[i]);
  }
  const int count = static_cast<int>(visible.size());
  if (count == 0) return;
  if (count == 1) {
    onlyMode = true;
    onlyIndex = visible.front()->index;
  }

  setAngleFromIndex = requested;
  SetAngleFromIndex(count);
  setAngleFromIndex = -1;

  if (onlyMode && onlyIndex >= 0 && onlyIndex < std::ssize(itemList)) return ShowOnly();

  for (int k = 0; k < count; ++k) {
    visible[k]->panel->node().SetActive(true);
    Place(*visible[k], TwoPI * k / count + angle);
  }
  std::ranges::stable_sort(visible, std::greater(), [](const CircleRotationItem* item) {
    return engine::Truncate(item->panel->node().localPosition.z);
  });
  // The sort put the farthest first, so three items get -3, -2 and -1, with the front one highest.
  // Equal whole z values keep their list order.
  for (int k = 0; k < count; ++k) visible[k]->panel->depth = k - count;

  if (!drag && autoMove && !autoComplete) Glide(count);
}

void CircleRotation::ShowOnly() {
  for (const auto& item : itemList) {
    if (!item || !item->sprite || !item->panel) continue;
    item->panel->node().SetActive(item->index == onlyIndex);
    if (item->index == onlyIndex) Place(*item, 0);
  }
}

void CircleRotation::Place(CircleRotationItem& item, float phase) const {
  const float sin = std::sin(phase), cos = std::cos(phase);
  // 1 at the front, 0.5 at the sides and 0 at the back.
  const float nearness = (cos + 1) / 2;
  item.panel->node().localPosition = {width * sin, -height * cos, -width * cos};
  if (scale) item.sprite->node().localScale = engine::Vec3(std::max(scaleMin, std::min(nearness * scaleScale, 1.0f)));
  if (gray) {
    const float level = std::max(grayMin, nearness * grayScale);
    item.sprite->color = {level, level, level, 1};
  }
  // Must follow the gray step, which sets alpha to 1.
  if (alpha) item.sprite->color.a = std::max(alphaMin, nearness * alphaScale);
  if (frontDisp && item.frontDisp) {
    // With the defaults the marker is full from nearness 0.75 up and gone from 0.25 down.
    item.frontDisp->color.a = std::max(frontAlphaMin, nearness * frontAlphaScale - frontAlphaMinus);
  }
}

float CircleRotation::ChooseStop(int count) const {
  const float step = TwoPI / count;
  int stop = static_cast<int>(std::ceil(angle / step - 0.5f));
  const float beyond = angle - step * stop;
  // The nearest stop is passed over when the turn was leading away from it and has gone far
  // enough. With 4 items a step is 1.57: after a forward turn, 0.3 goes on to 1.57, but 0.1
  // returns to 0.
  if (std::abs(beyond) > step * forgiveAngle && beyond * movePower > 0) stop += beyond > 0 ? 1 : -1;
  return step * stop;
}

void CircleRotation::Glide(int count) {
  if (!targetAngle) targetAngle = ChooseStop(count);
  const float gap = *targetAngle - angle;
  if (gap == 0) return;
  autoComplete = std::abs(gap) <= autoSpeed;
  // The last step lands exactly on the target instead of swinging about it.
  angle = autoComplete ? *targetAngle : angle + std::copysign(autoSpeed, gap);
  // Arriving at 2π wraps the angle to 0, away from the target, but autoComplete already stops
  // further gliding.
  AngleCheck();
}

void CircleRotationItem::Attach() {
  circleRotation = node().GetInParents<CircleRotation>();
  panel = node().GetInParents<engine::Panel>();
  if (!(sprite = node().Get<engine::Sprite>())) sprite = node().Add<engine::Sprite>();
  if (!(touchMessage = node().Get<TouchMessage>())) touchMessage = node().Add<TouchMessage>();
  touchMessage->onClickFlag = false;
}

// Place relies on this check for the sprite and panel. ShowOnly switches the panel's node, so an
// item it hid still counts as visible here.
bool CircleRotationItem::Visible() const { return sprite && panel && sprite->node().activeSelf(); }

void CircleRotationItem::OnPress(bool isDown) {
  if (circleRotation) circleRotation->OnPress(isDown);
}

void CircleRotationItem::OnDrag(engine::Vec2 delta) {
  if (circleRotation) circleRotation->OnDrag(delta);
}

// Attach must have run first, as it sets touchMessage.
void CircleRotationItem::OnClick() {
  Debug::Log("押されましたー" + node().name);
  touchMessage->OnClickExecute();
}
