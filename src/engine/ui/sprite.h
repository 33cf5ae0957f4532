// A picture, by name. An empty or unknown name draws nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/fill.h"
#include "engine/draw/pictures.h"
#include "engine/ui/widget.h"

namespace engine {

// A name that looks its picture up once, when first shown, for sprites that change often between a few pictures.
// The picture found stays, even if the art library is opened again.
class SpriteName {
 public:
  SpriteName() = default;
  SpriteName(std::string name) : name_(std::move(name)) {}
  SpriteName(const char* name) : name_(name) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  // Looked up on the first call only; a copy made after it brings the picture along.
  const Picture* picture() const {
    if (!found_) Find();
    return picture_;
  }

 private:
  friend class Sprite;

  void Find() const;

  std::string name_;
  mutable const Picture* picture_ = nullptr;
  mutable bool found_ = false;
};

// With a size of (0, 0) each picture is drawn at its natural size; any other size stays when the picture changes.
// A picture with borders is nine-sliced.
class Sprite : public Widget {
 public:
  Sprite() = default;
  explicit Sprite(std::string_view name, Vec2 fixedSize = {0, 0});

  const std::string& spriteName() const { return picture_ ? picture_->name() : unknownName_; }
  void spriteName(std::string_view name);
  void spriteName(const char* name) { spriteName(std::string_view(name)); }
  void spriteName(const std::string& name) { spriteName(std::string_view(name)); }
  // Inline, since a board changes a few hundred pictures in a frame: one already found needs no call.
  void spriteName(const SpriteName& name) {
    if (!name.found_ || !name.picture_ || ownPicture_) return FindAndShow(name);
    picture_ = name.picture_;
    unknownName_.clear();
  }
  // The picture another sprite shows by name, without looking the name up again.
  void spriteNameOf(const Sprite& other);
  // Shows decoded pixels, such as a download, in place of a named picture.
  void image(std::shared_ptr<const Image> image);

  static bool Exists(std::string_view name);
  Vec2 NaturalSize() const;
  void UseNaturalSize() { size = NaturalSize(); }
  Rect Bounds() const override;
  void Paint(Painter& painter, Brush brush) const override;

  bool keepAspect = false;  // fits the picture inside the size instead of stretching it
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
  // From the left, from the bottom, or clockwise from the top; inverted, from the other end.
  Fill fill = Fill::None;
  float fillAmount = 1;
  bool fillInverted = false;

 private:
  void FindAndShow(const SpriteName& name);
  void Show(const Picture* picture, std::string_view name);

  // A found picture holds its own name, so that changing pictures copies no text.
  std::string unknownName_;
  const Picture* picture_ = nullptr;
  std::shared_ptr<const Picture> ownPicture_;
};

}  // namespace engine
