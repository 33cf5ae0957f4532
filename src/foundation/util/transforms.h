// Setters for one part of a node's placement.
#pragma once

#include "engine/scene/node.h"

namespace Halv::TransformCustom {

// Makes Set and Add for a property, whole and by axis: SetPosition, SetPositionX, AddPosition, AddPositionX...
#define HALV_AXIS(Property, Axis, axis, read)                 \
  inline void Set##Property##Axis(engine::Node& n, float v) { \
    engine::Vec3 value = read;                                \
    value.axis = v;                                           \
    Set##Property(n, value.x, value.y, value.z);              \
  }                                                           \
  inline void Add##Property##Axis(engine::Node& n, float v) { Set##Property##Axis(n, read.axis + v); }

// `write` is pasted directly before a bracketed vector, so it may be a function's name or an
// assignment that ends in "=". `read` and `write` are expressions on `n`, so the generated
// functions must call their node that. With a position of (1, 2, 3), SetPositionX(n, 5) writes (5,
// 2, 3) and AddPositionX(n, 5) writes (6, 2, 3): a change to one axis reads the whole vector and
// writes it back.
#define HALV_PROPERTY(Property, read, write)                                                                     \
  inline void Set##Property(engine::Node& n, float x, float y, float z) { write(engine::Vec3(x, y, z)); }        \
  inline void Add##Property(engine::Node& n, float x, float y, float z) { write(read + engine::Vec3(x, y, z)); } \
  HALV_AXIS(Property, X, x, read) HALV_AXIS(Property, Y, y, read) HALV_AXIS(Property, Z, z, read)

HALV_PROPERTY(Position, n.position(), n.position)
HALV_PROPERTY(LocalPosition, n.localPosition, n.localPosition =)
HALV_PROPERTY(LocalScale, n.localScale, n.localScale =)
HALV_PROPERTY(EulerAngles, n.angles(), n.angles)
HALV_PROPERTY(LocalEulerAngles, n.localAngles, n.localAngles =)

#undef HALV_PROPERTY
#undef HALV_AXIS

}  // namespace Halv::TransformCustom

// Here "position" and "scale" are the local ones.
namespace Halvenor::Basic::Transform {

// The function of the same name in TransformCustom goes through n.position, so exchanging the
// namespaces changes which placement a call sets.
inline void SetPosition(engine::Node& node, float x, float y, float z) { node.localPosition = {x, y, z}; }
inline void SetPositionX(engine::Node& node, float x) { node.localPosition.x = x; }
inline void SetPositionY(engine::Node& node, float y) { node.localPosition.y = y; }
inline void SetPositionZ(engine::Node& node, float z) { node.localPosition.z = z; }
// SceneNode::Destroy calls this and ScaleZero after it has detached the node.
inline void SetPositionZero(engine::Node& node) { node.localPosition = {0, 0, 0}; }
inline void SetScaleX(engine::Node& node, float x) { node.localScale.x = x; }
inline void SetScaleY(engine::Node& node, float y) { node.localScale.y = y; }
inline void SetScaleZ(engine::Node& node, float z) { node.localScale.z = z; }
inline void ScaleZero(engine::Node& node) { node.localScale = {0, 0, 0}; }

}  // namespace Halvenor::Basic::Transform
