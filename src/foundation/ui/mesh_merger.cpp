/*
 * Joins the sources' geometry, unchanged in its own space, into one mesh and notes the source node
 * of each vertex, so that WorldVertex can place it by that node's present transform.
 */
#include "foundation/ui/mesh_merger.h"

engine::Vec3 SkinnedMesh::WorldVertex(int index) const {
  const engine::Node& bone = *bones.at(boneOfVertex.at(index));
  const engine::Vec3 vertex = mesh.vertices[index];
  return {bone.LocalToWorld() * engine::Vec2(vertex), bone.position().z + vertex.z};
}

SkinnedMesh& MeshMerger::Regist(engine::Refs<MeshFilter> components) {
  if (meshFilters.empty()) meshFilters = std::move(components);
  if (material.empty() && !meshFilters.empty()) material = meshFilters.front()->material;

  auto& merged = node().Add<SkinnedMesh>();
  merged.material = material;
  Mesh& mesh = merged.mesh;
  mesh.name = node().name;
  const auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
  for (const engine::Ref<MeshFilter>& source : meshFilters) {
    // Shifted by the vertices merged so far, so this must precede their append: after 4 vertices,
    // index 0 becomes 4.
    for (int index : source->mesh.triangles) mesh.triangles.push_back(index + static_cast<int>(mesh.vertices.size()));
    append(mesh.vertices, source->mesh.vertices);
    append(mesh.normals, source->mesh.normals);
    append(mesh.uv, source->mesh.uv);
    // The new vertices get the index that the bone added on the next line will have.
    merged.boneOfVertex.resize(mesh.vertices.size(), static_cast<int>(merged.bones.size()));
    merged.bones.emplace_back(source->node());
  }
  return merged;
}
