/*
 * Shows either a picture found by name or one made from an image of its own, and paints it sized,
 * flipped and filled. Changes by name go through Show, which drops any image of its own.
 */
#include "engine/ui/sprite.h"

#include "engine/draw/painter.h"

namespace engine {

Sprite::Sprite(std::string_view name, Vec2 fixedSize) {
  size = fixedSize;
  spriteName(name);
}

void Sprite::spriteName(std::string_view name) {
  if (name == spriteName() && !ownPicture_) return;
  Show(Picture::Find(name), name);
}

void SpriteName::Find() const {
  picture_ = Picture::Find(name_);
  // Set even when nothing was found, to record that the search was made.
  found_ = true;
}

void Sprite::FindAndShow(const SpriteName& name) {
  // One picture a name: the same picture is the same name, with no text compared.
  if (name.picture() ? name.picture_ == picture_ : name.name_ == spriteName() && !ownPicture_) return;
  Show(name.picture_, name.name_);
}

void Sprite::spriteNameOf(const Sprite& other) {
  if (other.ownPicture_ || !other.picture_) return spriteName(other.spriteName());
  // The empty name does no harm: Show keeps a name only when there is no picture.
  if (other.picture_ != picture_) Show(other.picture_, {});
}

void Sprite::Show(const Picture* picture, std::string_view name) {
  picture_ = picture;
  if (picture) {
    unknownName_.clear();
  } else {
    unknownName_ = name;
  }
  if (ownPicture_) ownPicture_.reset();
}

void Sprite::image(std::shared_ptr<const Image> image) {
  unknownName_.clear();
  ownPicture_ = image ? std::make_shared<Picture>("", *image) : nullptr;
  // Points into ownPicture_, which keeps it alive.
  picture_ = ownPicture_.get();
}

bool Sprite::Exists(std::string_view name) { return Picture::Exists(name); }

Vec2 Sprite::NaturalSize() const {
  return picture_ ? Vec2(picture_->metrics().width, picture_->metrics().height) : Vec2(0);
}

Rect Sprite::Bounds() const {
  if (size == Vec2(0)) return AroundPivot(NaturalSize());
  const Vec2 natural = keepAspect ? NaturalSize() : Vec2(0);
  // The smaller ratio fits the picture inside the size: 100 by 50 in 60 by 60 becomes 60 by 30. A
  // natural size of zero falls back to the size itself, before any division.
  return AroundPivot(natural == Vec2(0) ? size : natural * std::min(size.x / natural.x, size.y / natural.y));
}

void Sprite::Paint(Painter& painter, Brush brush) const {
  if (!picture_) return;
  const Vec2 extent = Bounds().size();
  Placement& placement = brush.placement;
  // The corner moves to the opposite side as the axis is reversed, so the same rectangle is
  // covered.
  if (flipX) placement = {placement({extent.x, 0}), -placement.right, placement.down};
  if (flipY) placement = {placement({0, extent.y}), placement.right, -placement.down};
  // Mirrored, by a flip or by a node's scale, a picture with letters is drawn from its twin that keeps them forwards.
  const Vec2 right = placement.right, down = placement.down;
  // The cross product is negative when the axes are mirrored. Two flips make a half turn, which
  // needs no twin.
  const bool turned = picture_->metrics().upright && right.x * down.y - right.y * down.x < 0;
  if (turned) placement = {placement({extent.x, 0}), -placement.right, placement.down};
  const Picture& picture = turned ? picture_->Mirrored() : *picture_;
  brush.additive = additive;
  // The fill's direction is the widget's, whichever way the picture faces.
  const bool mirrored = fill == Fill::Vertical ? flipY : flipX != turned;
  painter.Draw(brush.flat ? picture.Mask() : picture, {extent, !keepAspect, fill, fillAmount, fillInverted != mirrored},
               brush);
}

}  // namespace engine
