// Merges several meshes into one whose vertices still follow the nodes they came from.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

struct Mesh {
  std::string name;
  std::vector<engine::Vec3> vertices, normals;
  std::vector<engine::Vec2> uv;
  std::vector<int> triangles;
};

struct MeshFilter : engine::Component {
  Mesh mesh;
  std::string material;
};

// Each vertex follows one bone, with full weight and no offset.
struct SkinnedMesh : MeshFilter {
  engine::Vec3 WorldVertex(int index) const;

  engine::Refs<engine::Node> bones;
  std::vector<int> boneOfVertex;
};

class MeshMerger : public engine::Component {
 public:
  engine::Refs<MeshFilter> meshFilters;
  std::string material;  // empty: that of the first source

  // Adds the merged mesh to this node. The components count only while meshFilters is empty.
  SkinnedMesh& Regist(engine::Refs<MeshFilter> components);
};
