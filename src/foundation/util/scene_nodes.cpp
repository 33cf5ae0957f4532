/*
 * Builds nodes from named templates, copies them and removes them. The timed removal of
 * SceneNodeCustom runs the one in Basic first and then clears the sprite, while its overload
 * without a time destroys the node directly, with no hiding or detaching.
 */
#include "foundation/util/scene_nodes.h"

#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "foundation/util/transforms.h"

namespace Halvenor::Basic::SceneNode {

engine::Node* CreateFromResources(const std::string& path) {
  const auto found = templates.find(path);
  if (found == templates.end()) {
    Debug::Log("テンプレートが存在しないか、パスが間違っています。\nPath : " + path);
    return nullptr;
  }
  const engine::BuildScope building;
  // The node is named after the last part of the path: "ui/Button" gives "Button". Without a
  // slash, rfind gives npos, which plus 1 wraps to 0, so the whole path is the name.
  engine::Node& node = engine::world::NewNode(path.substr(path.rfind('/') + 1));
  found->second(node);
  return &node;
}

void Destroy(engine::Node* object, float time) {
  if (!object) return;
  object->SetActive(false);
  object->name = "Removed";
  object->SetParent(nullptr);
  Transform::ScaleZero(*object);
  Transform::SetPositionZero(*object);
  object->Destroy(time);
}

engine::Node* Clone(const engine::Node* object, engine::Node* parent) {
  return object ? &object->Copy(parent) : nullptr;
}

}  // namespace Halvenor::Basic::SceneNode

namespace Halv::SceneNodeCustom {

void Destroy(engine::Node* object) {
  if (object) object->Destroy();
}

void Destroy(engine::Node* object, float time) {
  Halvenor::Basic::SceneNode::Destroy(object, time);
  if (auto* sprite = object ? object->Get<engine::Sprite>() : nullptr) {
    sprite->image(nullptr);
    sprite->spriteName("");
  }
}

}  // namespace Halv::SceneNodeCustom
