#include "engine/ui/sprite.h"

#include "engine/draw/painter.h"

namespace engine {

Sprite::Sprite(std::string_view name, Vec2 fixedSize) {
  size = fixedSize;
  spriteName(name);
}

void Sprite::spriteName(std::string_view name) {
  if (name == spriteName_ && !ownPicture_) return;
  spriteName_ = name;
  picture_ = Picture::Find(spriteName_);
  ownPicture_.reset();
}

void Sprite::spriteName(const SpriteName& name) {
  if (name.name_ == spriteName_ && !ownPicture_) return;
  if (!name.found_) {
    name.picture_ = Picture::Find(name.name_);
    name.found_ = true;
  }
  spriteName_ = name.name_;
  picture_ = name.picture_;
  ownPicture_.reset();
}

void Sprite::image(std::shared_ptr<const Image> image) {
  spriteName_.clear();
  ownPicture_ = image ? std::make_shared<Picture>("", *image) : nullptr;
  picture_ = ownPicture_.get();
}

bool Sprite::Exists(std::string_view name) { return Picture::Exists(name); }

Vec2 Sprite::NaturalSize() const {
  return picture_ ? Vec2(picture_->metrics().width, picture_->metrics().height) : Vec2(0);
}

Rect Sprite::Bounds() const {
  if (size == Vec2(0)) return AroundPivot(NaturalSize());
  const Vec2 natural = keepAspect ? NaturalSize() : Vec2(0);
  return AroundPivot(natural == Vec2(0) ? size : natural * std::min(size.x / natural.x, size.y / natural.y));
}

void Sprite::Paint(Painter& painter, Brush brush) const {
  if (!picture_) return;
  const Vec2 extent = Bounds().size();
  Placement& placement = brush.placement;
  if (flipX) placement = {placement({extent.x, 0}), -placement.right, placement.down};
  if (flipY) placement = {placement({0, extent.y}), placement.right, -placement.down};
  brush.additive = additive;
  // The fill's direction is the widget's, whichever way the picture faces.
  const bool mirrored = fill == Fill::Vertical ? flipY : flipX;
  painter.Draw(brush.flat ? picture_->Mask() : *picture_,
               {extent, !keepAspect, fill, fillAmount, fillInverted != mirrored}, brush);
}

}  // namespace engine
