/*
 * Turns a carousel of four items by feeding it presses and drags directly, without the pointer,
 * then steps the world until it has settled and checks its angle. With four items showing, the
 * resting angles are 90 degrees apart; hiding some widens the gaps.
 */
#include "foundation/ui/circle_rotation.h"

#include <gmock/gmock.h>

#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"

namespace {

class CarouselTest : public testing::Test {
 protected:
  CarouselTest() {
    for (int i = 0; i < 4; ++i) {
      engine::Node& seat = carousel.node().AddChild("Seat");
      seat.Add<engine::Panel>();
      auto& item = seat.AddChild("Item").Add<CircleRotationItem>();
      item.Attach();
      carousel.itemList.emplace_back(item);
    }
  }
  ~CarouselTest() override { engine::world::Clear(); }

  // Drags by each of those angles in turn, lets go, and gives the angle at which it comes to rest.
  float Turn(std::vector<float> degrees) {
    carousel.angle = 0;
    carousel.OnPress(true);
    // Dividing by the speed cancels the carousel's own factor, so the listed degrees are the
    // degrees turned.
    for (const float turn : degrees) carousel.OnDrag({engine::Radians(turn) / carousel.speed, 0});
    carousel.OnPress(false);
    for (int frame = 0; frame < 60; ++frame) engine::world::Step();
    return engine::Degrees(carousel.angle);
  }

  CircleRotation& carousel = engine::world::NewNode("Carousel").Add<CircleRotation>();
};

TEST_F(CarouselTest, GlidesOnInTheDragsDirectionUnlessBarelyMoved) {
  EXPECT_NEAR(Turn({20}), 90, 0.01);
  EXPECT_NEAR(Turn({-20}), -90, 0.01);
  EXPECT_NEAR(Turn({5}), 0, 0.01);
  // The sum is -70, and the last drag points the same way, so it glides on to -90.
  EXPECT_NEAR(Turn({40, -110}), -90, 0.01);
  EXPECT_NEAR(Turn({290}), 0, 0.01) << "a whole turn wraps";
}

TEST_F(CarouselTest, HiddenItemsAreLeftOutAndALoneOneStandsStill) {
  carousel.itemList[1]->node().SetActive(false);
  carousel.SetAngleFromIndexLater(2);
  engine::world::Step();
  // With one of four hidden the gaps are 120 degrees, and item 2 is now the second in line: one
  // gap, not two.
  EXPECT_NEAR(engine::Degrees(carousel.angle), -120, 0.01);
  EXPECT_EQ(carousel.itemList[2]->panel->depth, -1);

  // Item 1 is hidden, so asking for it must leave item 2 in front.
  carousel.SetAngleFromIndexLater(1);
  engine::world::Step();
  EXPECT_EQ(carousel.itemList[2]->panel->depth, -1);

  carousel.itemList[0]->node().SetActive(false);
  carousel.itemList[2]->node().SetActive(false);
  engine::world::Step();
  EXPECT_EQ(Turn({40}), 0);
  EXPECT_EQ(carousel.itemList[3]->panel->node().localPosition.y, -carousel.height);
}

}  // namespace
