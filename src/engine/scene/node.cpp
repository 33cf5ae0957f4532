/*
 * Keeps the scene tree: a parent owns its children and components through unique_ptr, and parent_
 * points back up without owning. Placement is computed on demand by climbing the ancestors, while
 * activity is cached in activeInHierarchy_ and must be refreshed after a change of flag or parent.
 * Such changes go to the Scheduler, which also enlists, wakes and buries components. Because hooks
 * may alter the tree, code that runs them works from lists of Refs taken beforehand and tests
 * again afterwards.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/fault.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

BuildScope::BuildScope() { Scheduler::Get().BeginBuild(); }
BuildScope::~BuildScope() { Scheduler::Get().EndBuild(); }

// Parent, children, components, tweens and dying_ start at their defaults. activeInHierarchy_
// starts true whatever the original's was, until Copy calls UpdateActivity.
Node::Node(const Node& original)
    : Object(original),
      name(original.name),
      localPosition(original.localPosition),
      localScale(original.localScale),
      localAngles(original.localAngles),
      activeSelf_(original.activeSelf_) {}

Node::~Node() = default;

// Placement

Affine Node::TurnedToParent() const {
  const float sine = std::sin(Radians(localAngles.z)), cosine = std::cos(Radians(localAngles.z));
  // The flattening is applied after the turn about z, so it acts along the parent's axes: y = 60
  // halves the width as the parent sees it, and y = 180 gives -1, a mirror image.
  const Vec2 foreshortening{std::cos(Radians(localAngles.y)), std::cos(Radians(localAngles.x))};
  return {Vec2(cosine, sine) * localScale.x * foreshortening, Vec2(-sine, cosine) * localScale.y * foreshortening,
          Vec2(localPosition)};
}

Affine Node::LocalToWorld() const { return parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent(); }

Vec3 Node::position() const {
  Vec3 point = localPosition;
  // A node at (1, 0, 2) under a parent at (10, 5, 3) with scale 2 and no turn comes out at (12, 5,
  // 5): the plane is scaled, the depth just added.
  for (const Node* above = parent_; above; above = above->parent_) {
    point = Vec3(above->LocalToParent() * Vec2(point), point.z + above->localPosition.z);
  }
  return point;
}

// position().z, summed in the same order, without the placements in the plane.
float Node::WorldDepth() const {
  float z = localPosition.z;
  for (const Node* above = parent_; above; above = above->parent_) z += above->localPosition.z;
  return z;
}

void Node::position(Vec3 world) {
  // Undoes what position() adds up, so (12, 5, 5) under that same parent is stored as (1, 0, 2).
  localPosition =
      parent_ ? Vec3(parent_->LocalToWorld().Inverse() * Vec2(world), world.z - parent_->WorldDepth()) : world;
}

// Angles add and scales multiply axis by axis, without going through the matrices, so an
// ancestor's mirroring does not turn a child's angles round.
Vec3 Node::angles() const { return parent_ ? parent_->angles() + localAngles : localAngles; }
void Node::angles(Vec3 world) { localAngles = parent_ ? world - parent_->angles() : world; }
Vec3 Node::worldScale() const { return parent_ ? parent_->worldScale() * localScale : localScale; }

// Activity

void Node::SetActive(bool active) {
  // Under an inactive parent this changes the node's own flag alone: RefreshActivity then finds
  // the hierarchy's state unchanged and wakes nothing.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

// ListComponents' order and pruning, in the walk that sets the flags, so that a subtree is walked once.
void Node::UpdateActivity(detail::WakeList* affected, bool activating) {
  const bool was = activeInHierarchy_;
  // Reads the parent's cached flag, so parents must be updated before their children, as the
  // recursion does.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (affected && (activating ? activeInHierarchy_ : was)) {
    for (const auto& component : components_) affected->push_back({component->order_, *component});
  } else {
    // A node inactive on the side that counts has no active descendants there either. Listing
    // stops for the whole branch, but the walk goes on, since the flags below still need setting.
    affected = nullptr;
  }
  for (const auto& child : children_) child->UpdateActivity(affected, activating);
}

void Node::RefreshActivity() {
  if (destroyed() || activeInHierarchy_ == (activeSelf_ && (!parent_ || parent_->activeInHierarchy_))) return;
  Scheduler::Get().Wake(*this);
}

// The tree

Node& Node::Adopt(std::unique_ptr<Node> child) {
  // Leaves the child's activeInHierarchy_ as it was; the caller has to bring it into line with the
  // new parent.
  child->parent_ = this;
  return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
  // Needs a parent. Ownership is moved out before the erase, which would otherwise delete this
  // node, and the siblings keep their order.
  const auto owner = std::ranges::find(parent_->children_, this, &std::unique_ptr<Node>::get);
  std::unique_ptr<Node> self = std::move(*owner);
  parent_->children_.erase(owner);
  parent_ = nullptr;
  return self;
}

Node& Node::SceneRoot() { return parent_ ? parent_->SceneRoot() : *this; }

void Node::RequireAlive() const {
  if (destroyed()) throw std::logic_error("\"" + name + "\" is destroyed");
}

Node& Node::AddChild(std::string childName, Vec2 at, float z) {
  RequireAlive();
  Node& child = Adopt(Scheduler::NewRoot(std::move(childName)));
  child.localPosition = Vec3(at, z);
  // The child has no components yet, so its flag can be set directly without any hooks to run.
  child.activeInHierarchy_ = activeInHierarchy_;
  return child;
}

void Node::SetParent(Node* parent, Keep keep) {
  Node& newParent = parent ? *parent : SceneRoot();
  if (&newParent == parent_ || dying_ || destroyed()) return;
  newParent.RequireAlive();
  // IsInside counts a node as inside itself, so this also refuses a node as its own parent. The
  // checks come before Detach, so a throw leaves the tree as it was.
  if (newParent.IsInside(*this)) throw std::logic_error("\"" + name + "\" cannot become its own descendant");

  // Must be read before the move, while the old ancestors still determine the placement.
  const Vec3 oldPosition = position(), oldAngles = angles(), oldScale = worldScale();
  newParent.Adopt(Detach());
  if (keep == Keep::World) {
    position(oldPosition);
    angles(oldAngles);
    const Vec3 parentScale = newParent.worldScale();
    for (int axis = 0; axis < 3; ++axis) {
      // A world scale of 3 under a parent of 2 becomes a local 1.5. On an axis where the parent's
      // scale is 0 no local value could restore it, so the old one stays.
      if (parentScale[axis] != 0) localScale[axis] = oldScale[axis] / parentScale[axis];
    }
  }
  // Comes last, so that hooks see the new parent and the final placement.
  RefreshActivity();
}

void Node::KeepAcrossScenes() {
  if (Node* lasting = world::Roots().front(); &SceneRoot() != lasting) SetParent(lasting, Keep::World);
}

bool Node::IsInside(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

Refs<Node> Node::Children() const {
  Refs<Node> children;
  for (const auto& child : children_) children.emplace_back(*child);
  return children;
}

Node* Node::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    // For "Body/Head" this compares "Body" and looks for "Head" inside it. If the first "Body" has
    // no "Head", later siblings of the same name are tried too.
    if (child->name != path.substr(0, slash)) continue;
    if (Node* found = slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1)))
      return found;
  }
  return nullptr;
}

bool Node::Walk(Search search, const std::function<bool(Component&)>& visit) const {
  // True means "carry on": skipping an inactive branch must not end the search among its siblings.
  // The lists are walked in place, so the visitor must not add or remove components or nodes.
  if (search == Search::Active && !activeInHierarchy_) return true;
  return std::ranges::all_of(components_, [&](const auto& component) { return visit(*component); }) &&
         std::ranges::all_of(children_, [&](const auto& child) { return child->Walk(search, visit); });
}

Refs<Component> Node::SubtreeComponents(Search search) const {
  Refs<Component> all;
  ListComponents(search, all);
  return all;
}

// Walk's order, without a call through a std::function for each component: activation runs this for every effect
// that the board shows.
void Node::ListComponents(Search search, Refs<Component>& all) const {
  if (search == Search::Active && !activeInHierarchy_) return;
  for (const auto& component : components_) all.emplace_back(*component);
  for (const auto& child : children_) child->ListComponents(search, all);
}

void Node::Attach(std::unique_ptr<Component> component) {
  RequireAlive();
  // Set before the scheduler is told, because Awake and the hooks go through node_.
  component->node_ = this;
  Component& added = *components_.emplace_back(std::move(component));
  Scheduler::Get().Enlist(added);
  Scheduler::Get().Wake(added);
}

// Copies

void Node::ListSubtree(std::vector<const Object*>& objects) const {
  objects.push_back(this);
  for (const auto& component : components_) objects.push_back(component.get());
  for (const auto& child : children_) child->ListSubtree(objects);
}

std::unique_ptr<Node> Node::CopySubtree() const {
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<Node> copy(new Node(*this));
  for (const auto& component : components_) {
    // The copy function comes from the type record, so the twin has the component's full class. It
    // gives null for a class without a copy constructor.
    std::unique_ptr<Component> twin = component->type_->copy(*component);
    if (!twin) throw std::logic_error(detail::TypeName(typeid(*component)) + " cannot be copied");
    twin->node_ = copy.get();
    // Lets Copy sort the twins into the order in which the originals were built, which may differ
    // from the tree's order.
    twin->order_ = component->order_;
    copy->components_.push_back(std::move(twin));
  }
  for (const auto& child : children_) copy->Adopt(child->CopySubtree());
  return copy;
}

Node& Node::Copy(Node* parent) const {
  RequireAlive();
  Node& newParent = parent ? *parent : *parent_;
  newParent.RequireAlive();

  // The copy's ids are allotted first, so that a Ref can be translated before its target has been copied.
  struct Twins {
    std::vector<const Object*> originals;
    Twins() { detail::BeginTwins(); }
    ~Twins() {
      // Clears the entries so that later copies start afresh. An id that no object took up,
      // because copying threw midway, is given back.
      for (const Object* original : originals) {
        const detail::Id twin = std::exchange(detail::twins[detail::IndexOf(original->id_)], {});
        if (!detail::Resolve(twin)) detail::ReleaseId(twin);
      }
      detail::EndTwins();
    }
  };
  std::unique_ptr<Node> subtree;
  {
    // The block ends the translation before any hook of the copy runs, so Refs copied inside a
    // hook are not redirected.
    Twins twins;
    ListSubtree(twins.originals);
    for (const Object* original : twins.originals) {
      const detail::Id twin = detail::AllotId();
      detail::twins[detail::IndexOf(original->id_)] = twin;
    }
    subtree = CopySubtree();
  }

  Node& copy = newParent.Adopt(std::move(subtree));
  // Called without a list, this just sets the flags; the hooks wait for Wake, after every
  // component has been enlisted.
  copy.UpdateActivity();
  Refs<Component> components = copy.SubtreeComponents(Search::All);
  Scheduler::SortByOrder(components);
  for (const Ref<Component>& component : components) Scheduler::Get().Enlist(*component);
  Scheduler::Get().Wake(components);
  return copy;
}

// Destruction

void Node::Destroy(float delaySeconds) { Scheduler::Get().Doom(*this, delaySeconds); }

void Node::DestroyNow() {
  // Setting dying_ first makes a nested call from one of the last hooks return at once.
  if (destroyed() || std::exchange(dying_, true)) return;
  // The whole subtree is still reachable while any of it runs its last hooks.
  Refs<Component> components = SubtreeComponents(Search::All);
  Scheduler::SortByOrder(components);
  for (const Ref<Component>& component : components) {
    // An earlier hook may have destroyed this component, in which case its Ref is null.
    if (component) component->Finish();
  }
  if (destroyed()) return;  // a hook destroyed an ancestor
  RetireSubtree();
  // A node without a parent has no owner in the tree to be taken from, so it is merely retired.
  if (parent_) Scheduler::Get().Bury(Detach());
}

// Runs no hooks. A component that one of the last hooks added is retired here without an
// OnDestroy. With dying_ set, later calls to Finish, Rest or DestroyNow return early.
void Node::RetireSubtree() {
  Retire();
  activeInHierarchy_ = false;
  for (const auto& component : components_) {
    component->running_ = false;
    Scheduler::Get().Mark(*component);
    component->dying_ = true;
    component->StopRoutines();
    component->Retire();
  }
  for (const auto& child : children_) child->RetireSubtree();
}

// Messages

bool Node::Deliver(Message message) {
  if (!activeInHierarchy_) return false;
  // A receiver may add or remove components.
  Refs<Component> receivers;
  for (const auto& component : components_) receivers.emplace_back(*component);
  // All receivers share one message, so several may answer it. Activity was tested once at the
  // start: a receiver that hides the node does not keep the message from the rest.
  for (const Ref<Component>& receiver : receivers) {
    if (receiver) Guard([&] { receiver->Receive(message); });
  }
  return message.answered();
}

bool Node::Answers(std::string_view message) const {
  Message probe = Message::Probe(message);
  // A probe is marked as answered in Claim, which then returns false, so the handlers offered for
  // it are not called.
  for (const auto& component : components_) component->Receive(probe);
  return probe.answered();
}

}  // namespace engine
