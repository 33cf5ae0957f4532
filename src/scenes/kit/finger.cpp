#include "scenes/kit/kit.h"

namespace kit {
namespace {

engine::Refs<engine::Node>& Lessons() {
  static engine::Refs<engine::Node> fingers;
  std::erase_if(fingers, [](const auto& finger) { return !finger; });
  return fingers;
}

int DepthOf(const engine::Node* node) {
  int depth = 0;
  for (; node; node = node->parent()) {
    if (const auto* panel = node->Get<engine::Panel>()) depth += panel->depth;
  }
  return depth;
}

// Keeps a hint's hand over the bars of the screen it is on, and puts it away while a lesson points somewhere.
class HintHand : public engine::Component {
 public:
  engine::Ref<engine::Node> hand;

  void OnLateFrame() override {
    auto& panel = *node().Get<engine::Panel>();
    panel.depth = std::max(0, Layer::TopBar + 5 - DepthOf(node().parent()));
    const auto& lessons = Lessons();
    hand->SetActive(std::ranges::none_of(lessons, [](const auto& finger) { return finger->activeInHierarchy(); }));
  }
};

}  // namespace

void LessonFinger(engine::Node& finger) { Lessons().emplace_back(&finger); }

void HintFinger(engine::Node& hint, engine::Node& hand) {
  hint.Add<engine::Panel>();
  hint.Add<HintHand>().hand = &hand;
}

}  // namespace kit
