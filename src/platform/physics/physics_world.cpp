/*
 * Keeps a Bullet dynamics world in step with the scene: components attach and detach, and each
 * gets Bullet bodies of its own or a share in a rigid body's compound. FixedStep binds vehicles,
 * pushes moved transforms into Bullet, steps, writes dynamic poses back and collects contacts,
 * which AfterFixedStep hands out. Static solid pieces are not filed one by one but baked into
 * per-layer course bodies, so a change only sets dirty flags that the next sync resolves. Rays
 * sync first for that reason. Bodies are owned by one list in creation order, and the raw-pointer
 * views of it are refreshed whenever its change flag is set.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/ray_filter.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/detail/vehicle_impl.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/triangle_mesh.h"

namespace airtime {

using physics_detail::Body;
using physics_detail::BodyOf;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Every layer used as an index into the matrix or the courses comes through here, so a bad layer
// logs an error and falls back to 0 instead of indexing out of range.
int FilterLayer(const GameObject& object) {
  int layer = object.Layer();
  if (layer >= 0 && layer < kLayerCount) return layer;
  Log::Error("Layer " + std::to_string(layer) + " of '" + object.Path() + "' is outside 0..31; physics uses layer 0");
  return 0;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

// Bullet multiplies velocity by (1 - damping)^dt each step, so this solves (1 - damping)^dt = 1 /
// (1 + drag * dt) for damping. With drag 1 and dt 0.02, 1.02^-50 is about 0.372, giving damping
// 0.628; raised back to the power 0.02 the factor is 1 / 1.02. The result holds for that dt only.
float DragToDamping(float drag, float dt) {
  // The negated comparisons also catch NaN, which gives no damping.
  if (!(drag > 0) || !(dt > 0)) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // Both directions must agree: each side's layer bit has to be in the other side's mask.
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
  if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
  const Body* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b) return true;
  // The null test matters: two static bodies both have a null rigidbody and must not count as
  // parts of one rigid body.
  if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
  if (a->Dynamic() || b->Dynamic()) return true;
  // Neither side is simulated: only a trigger carried by a rigid body can notice the other.
  return (a->rigidbody || b->rigidbody) && (a->trigger || b->trigger);
}

// ---- the Bullet side ----

PhysicsWorld::Impl::Impl() {
  // Until SetLayerCollision says otherwise, every layer collides with every layer.
  matrix.fill(kAllLayers);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static bodies sleep and are re-boxed only when moved by code; this saves a pass over the course.
  world.setForceUpdateAllAabbs(false);
}

// Vehicles are unbound first, while their chassis bodies still exist. The course bodies are not in
// the list of bodies, so they are taken out separately afterwards.
PhysicsWorld::Impl::~Impl() {
  for (RaycastVehicle* v : vehicles) {
    v->Internals().Unbind(world);
    v->Internals().world = nullptr;
  }
  tearingDown = true;
  while (!bodies.empty()) DestroyBody(bodies.back().get());
  for (Course& course : courses)
    for (Body* body : {course.body.get(), course.meshBody.get()})
      if (body && body->inWorld) world.removeCollisionObject(body->object3d.get());
  // The filter member is destroyed before the world and the broadphase, which are declared ahead
  // of it, so the pair cache must let go of it here.
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

// Ids only count up and bodies are appended, so the list stays sorted by id. The returned
// reference survives growth of the list because each body is a separate heap object. The caller
// fills in the collider, the rigid body and the shape.
Body& PhysicsWorld::Impl::NewBody(GameObject& object) {
  auto body = std::make_unique<Body>();
  body->id = nextId++;
  body->object = &object;
  body->transform = &object.GetTransform();
  bodies.push_back(std::move(body));
  bodiesChanged = vehiclesToBind = true;
  return *bodies.back();
}

// Accepts null. The order matters: vehicles let go while the Bullet body still exists, the body
// leaves the world, the components' back pointers are cleared, and only then does the erase free
// it. The pointer passed in is dangling afterwards.
void PhysicsWorld::Impl::DestroyBody(Body* body) {
  if (!body) return;
  if (body->ownRigid) UnbindVehiclesOf(*body);
  RemoveFromWorld(*body);
  if (body->watched && !tearingDown) body->transform->Unwatch();
  if (body->collider) body->collider->body_ = nullptr;
  // Triggers and meshes riding on a rigid body also point to it, but only its own body may clear
  // the component's link.
  if (body->ownRigid && body->rigidbody) body->rigidbody->body_ = nullptr;
  std::erase_if(bodies, [body](const std::unique_ptr<Body>& b) { return b.get() == body; });
  bodiesChanged = vehiclesToBind = true;
}

// Decides which bodies are baked into a course. Triggers stay separate because they need their own
// no-response flag, and anything with a rigid body stays separate because it moves.
bool PhysicsWorld::Impl::Mergeable(const Body& body) {
  return !body.rigidbody && !body.trigger && body.collider && body.object3d;
}

// Bakes each piece's triangles into world space, scaled first and then posed, as one mesh part per
// piece. Part k belongs to meshes[k], and that numbering leads from a ray hit back to the piece.
// Bullet keeps raw pointers into the course's vertex and index vectors, so these must stay alive
// and unresized as long as the shape is in use.
std::unique_ptr<btBvhTriangleMeshShape> PhysicsWorld::Impl::BuildCourseMesh(Course& course,
                                                                            const std::vector<Body*>& meshes) {
  course.vertices.assign(meshes.size(), {});
  course.indices.assign(meshes.size(), {});
  course.meshParts = std::make_unique<btTriangleIndexVertexArray>();
  for (size_t k = 0; k < meshes.size(); ++k) {
    const Body& piece = *meshes[k];
    const TriangleMesh& source = *piece.collider->Shape().mesh;
    const Vector3 scale = piece.transform->LossyScale();
    const btTransform& pose = piece.object3d->getWorldTransform();
    std::vector<btVector3>& vertices = course.vertices[k];
    // All vertices are appended before the part takes the vector's data pointer below, since
    // growth would move the buffer.
    for (const Vector3& v : source.vertices) vertices.push_back(pose * ToBt(v * scale));
    course.indices[k].assign(source.triangles.begin(), source.triangles.end());
    btIndexedMesh part;
    // Three indices make a triangle, so a box listed with 36 indices gives 12.
    part.m_numTriangles = static_cast<int>(course.indices[k].size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(course.indices[k].data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(btVector3);
    course.meshParts->addIndexedMesh(part, PHY_INTEGER);
  }
  // The shape refers to meshParts without owning it, so the course has to hold both.
  return std::make_unique<btBvhTriangleMeshShape>(course.meshParts.get(), true);
}

// Two levels of flags: the global one lets a sync skip all 32 layers at once, the layer's own one
// limits the rebuild to what changed. The layer must already be in range.
void PhysicsWorld::Impl::MarkCourse(int layer) {
  courses[static_cast<size_t>(layer)].dirty = true;
  coursesDirty = true;
}

void PhysicsWorld::Impl::FileCourseBody(std::unique_ptr<Body>& slot, int layer,
                                        std::unique_ptr<btCollisionShape> shape) {
  // The Bullet object is made once per slot and reused. Its pose is left at Bullet's initial
  // identity, so child poses and mesh vertices can be given directly in world space.
  if (!slot) {
    slot = std::make_unique<Body>();
    slot->id = nextId++;
    slot->layer = layer;
    slot->object3d = std::make_unique<btCollisionObject>();
    slot->object3d->setUserPointer(slot.get());
    slot->object3d->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  Body& body = *slot;
  // The object must be out of the world while its shape is swapped, because its broadphase box and
  // cached pairs belong to the old shape.
  if (body.inWorld) world.removeCollisionObject(body.object3d.get());
  body.inWorld = false;
  body.object3d->setCollisionShape(shape.get());
  body.shape = std::move(shape);  // the old shape goes once the object that used it left the world
  // An emptied layer keeps its slot, out of the world, for the next piece that arrives.
  if (!body.shape) return;
  body.object3d->forceActivationState(ISLAND_SLEEPING);
  // The mask is copied from the matrix at this moment; a later change to the matrix takes effect
  // only when the body is filed again.
  world.addCollisionObject(body.object3d.get(), static_cast<int>(LayerBit(layer)),
                           static_cast<int>(matrix[static_cast<size_t>(layer)]));
  body.inWorld = true;
}

// Rebuilds the marked layers from their members. Members are sorted by id, so child and part
// numbers come out the same on each run for the same pieces.
void PhysicsWorld::Impl::RebuildCourses() {
  coursesDirty = false;
  for (size_t layer = 0; layer < courses.size(); ++layer) {
    Course& course = courses[layer];
    if (!course.dirty) continue;
    course.dirty = false;
    std::vector<Body*> solids, meshes;
    for (Body* piece : course.members)
      (piece->collider->Shape().kind == ColliderShape::Kind::Mesh ? meshes : solids).push_back(piece);
    // Boxes, spheres and capsules in one compound; the meshes in one triangle mesh of their own, so
    // a wheel's ray goes straight into its tree.
    std::unique_ptr<btCompoundShape> compound;
    if (!solids.empty()) {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
      // The compound borrows each piece's shape, which the piece still owns. Child i is solids[i],
      // matching the pieces list stored below.
      for (Body* piece : solids) compound->addChildShape(piece->object3d->getWorldTransform(), piece->shape.get());
    }
    FileCourseBody(course.body, static_cast<int>(layer), std::move(compound));
    // The slot exists even for a layer without such pieces, because FileCourseBody creates it
    // before looking at the shape.
    course.body->pieces = std::move(solids);
    // The old mesh shape still points to these parts until FileCourseBody replaces it, so they are
    // held until the end of the iteration.
    std::unique_ptr<btTriangleIndexVertexArray> oldParts = std::move(course.meshParts);
    std::unique_ptr<btBvhTriangleMeshShape> mesh;
    if (!meshes.empty()) mesh = BuildCourseMesh(course, meshes);
    FileCourseBody(course.meshBody, static_cast<int>(layer), std::move(mesh));
    course.meshBody->meshPieces = std::move(meshes);
  }
}

// Files a body either as a member of its layer's course or as a Bullet object of its own. A merged
// piece counts as in the world although its own Bullet object never enters it. Calling this for a
// body already in the world does nothing.
void PhysicsWorld::Impl::AddToWorld(Body& body) {
  if (body.inWorld) return;
  vehiclesToBind = true;
  staticsSeenAt = ~uint64_t{0};  // a static piece moved while out of the world is placed at the next sync
  // The raw layer is kept beside the usable one. An object on layer 40 is filed on layer 0 but
  // remembered as 40, so syncs don't see a change each time and log the error again.
  body.objectLayer = body.object->Layer();
  body.layer = FilterLayer(*body.object);
  if (Mergeable(body)) {
    std::vector<Body*>& members = courses[static_cast<size_t>(body.layer)].members;
    // Inserting by id restores creation order even when a piece was taken out and filed again.
    members.insert(std::upper_bound(members.begin(), members.end(), &body,
                                    [](const Body* a, const Body* b) { return a->id < b->id; }),
                   &body);
    MarkCourse(body.layer);
    body.merged = true;
    body.inWorld = true;
    return;
  }
  // Layer 3 gives group 8. For layer 31 the cast yields a negative int, but the bits are unchanged
  // and the filter only tests bits.
  int group = static_cast<int>(LayerBit(body.layer));
  int mask = static_cast<int>(matrix[body.layer]);
  if (btRigidBody* rb = body.Rigid()) {
    world.addRigidBody(rb, group, mask);
    // Remembers which kind of body was filed, so that Refresh can tell when a kinematic switch
    // calls for filing again.
    body.kinematicFiled = body.rigidbody->IsKinematic();
  } else {
    world.addCollisionObject(body.object3d.get(), group, mask);
  }
  body.inWorld = true;
}

// Undoes AddToWorld using the layer stored at filing time, so body.layer must not be changed
// before this call. A merged piece only leaves the member list; the baked body still contains it
// until the next sync.
void PhysicsWorld::Impl::RemoveFromWorld(Body& body) {
  if (!body.inWorld) return;
  if (body.merged) {
    std::erase(courses[static_cast<size_t>(body.layer)].members, &body);
    MarkCourse(body.layer);
    body.merged = false;
  } else if (btRigidBody* rb = body.Rigid()) {
    world.removeRigidBody(rb);
  } else {
    world.removeCollisionObject(body.object3d.get());
  }
  body.inWorld = false;
  contacts.Forget(body.id);
}

// The offset is the centre of mass for a rigid body's own body and the collider's centre for the
// others. WriteBackTransforms applies the inverse, so the two must change together.
void PhysicsWorld::Impl::PlaceFromTransform(Body& body) {
  Transform& t = *body.transform;
  btTransform pose = physics_detail::MakeTransform(t.Rotation(), t.TransformPoint(body.localOffset));
  btCollisionObject& object = *body.object3d;
  object.setWorldTransform(pose);
  // A kinematic body keeps its previous pose as the interpolation start, from which Bullet derives
  // the velocity it pushes with; everything else is teleported.
  bool kinematicRigid = body.ownRigid && !body.Dynamic();
  // An all-ones version means there is no earlier placement to move from, so the start pose is set
  // even for a kinematic body; otherwise its first step would derive a velocity from a meaningless
  // jump.
  if (!kinematicRigid || body.syncedVersion == ~uint64_t{0}) object.setInterpolationWorldTransform(pose);
  // A sleeping body moved by code would otherwise hang in its new place.
  if (btRigidBody* rb = body.Rigid(); rb && body.Dynamic()) rb->activate(true);
  // A merged piece's pose is baked into the course, so only a rebuild moves it. Others are
  // re-boxed here because the world does not refresh the boxes of inactive bodies.
  if (body.merged)
    MarkCourse(body.layer);
  else if (body.inWorld)
    world.updateSingleAabb(&object);
  body.syncedVersion = t.Version();
}

// Derives the whole Bullet state from the component, so it can be called again after any change.
// Besides component changes, a new fixed step length, new gravity or a new compound also call for
// it.
void PhysicsWorld::Impl::ApplyRigidSettings(Body& body) {
  Rigidbody& r = *body.rigidbody;
  btRigidBody& rb = *body.Rigid();
  const bool kinematic = r.IsKinematic();
  body.dynamic = !kinematic;
  const float mass = kinematic ? 0.0f : std::max(r.Mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (!body.parts.empty()) {
      body.shape->calculateLocalInertia(mass, inertia);
    } else {
      // No solid collider: turn like a half-metre ball.
      float i = 0.4f * mass * 0.25f;
      // This is 2/5 * m * r^2 with r = 0.5: a mass of 10 gives 1 on each axis. Zero inertia would
      // instead keep the body from turning.
      inertia.setValue(i, i, i);
    }
  }
  rb.setMassProps(mass, inertia);
  rb.updateInertiaTensor();
  // Must follow setMassProps, which marks a zero-mass body as static; a kinematic body needs that
  // flag off and its own flag on.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  if (kinematic || body.neverSleep) {
    // The forced variant is needed both here and below, since a plain setActivationState does not
    // leave DISABLE_DEACTIVATION.
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb.getActivationState() == DISABLE_DEACTIVATION || rb.getActivationState() == ISLAND_SLEEPING) {
    // Changed settings also wake a sleeping body, with its sleep timer starting over.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  rb.setDamping(DragToDamping(r.Drag(), fixedStep), DragToDamping(r.AngularDrag(), fixedStep));
  rb.setAngularFactor(r.FreezeRotation() ? 0.0f : 1.0f);
  if (r.UseGravity() && !kinematic) {
    // The flag decides whether the world may overwrite this body's gravity. The force Bullet
    // stores is scaled by mass, so gravity is set after the mass.
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(world.getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  if (kinematic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
}

// Gathers the object's solid, non-mesh colliders into one shape. Compound children, parts and
// partColliders share one numbering, which lets a child index lead back to its collider, so a
// collider whose shape fails to build is skipped in all three.
void PhysicsWorld::Impl::BuildCompound(Body& body) {
  Rigidbody& r = *body.rigidbody;
  GameObject& object = *body.object;
  const Vector3 scale = object.GetTransform().LossyScale();
  std::vector<Collider*> solids;
  for (Collider* c : object.GetComponents<Collider>())
    if (c->world_ && !c->IsTrigger() && c->Shape().kind != ColliderShape::Kind::Mesh) solids.push_back(c);

  auto compound = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<Collider*> partColliders;
  // Set before the loop because the children are placed relative to it.
  body.localOffset = r.CenterOfMass();
  for (Collider* c : solids) {
    std::unique_ptr<btTriangleMesh> unused;
    std::string problem;
    auto part = physics_detail::BuildShape(c->Shape(), scale, unused, problem);
    if (!part) continue;
    // Bullet rotates a body about its origin, so that origin is put at the centre of mass. With
    // scale 2, a collider centre at y = 1 and the centre of mass at y = 0.25, the child sits at y
    // = 1.5.
    btTransform local(btQuaternion::getIdentity(), ToBt(scale * (c->Center() - body.localOffset)));
    compound->addChildShape(local, part.get());
    parts.push_back(std::move(part));
    partColliders.push_back(c);
  }
  const bool wasInWorld = body.inWorld;
  RemoveFromWorld(body);
  btRigidBody& rb = *body.Rigid();
  // The body switches to the new compound before the old one is freed by the next assignment, and
  // the old child shapes go only after the old compound.
  rb.setCollisionShape(compound.get());
  body.shape = std::move(compound);
  body.parts = std::move(parts);
  body.partColliders = std::move(partColliders);
  // Fast bodies sweep a sphere between steps so they do not tunnel through thin course pieces.
  if (!body.parts.empty()) {
    btVector3 lo, hi;
    body.shape->getAabb(btTransform::getIdentity(), lo, hi);
    // Half extents: a body measuring 0.4 x 1 x 2 has 0.2 as its smallest, so the sweep starts when
    // it moves more than 0.1 in a step and uses a sphere of radius 0.1.
    btVector3 extent = (hi - lo) * 0.5f;
    float smallest = std::min({extent.x(), extent.y(), extent.z()});
    rb.setCcdMotionThreshold(smallest * 0.5f);
    rb.setCcdSweptSphereRadius(smallest * 0.5f);
  }
  // Settings come first, because they use the new parts for the inertia and decide whether the
  // body is dynamic, which placement depends on. Filing comes last, so the body enters with its
  // final pose and box.
  ApplyRigidSettings(body);
  PlaceFromTransform(body);
  if (wasInWorld) AddToWorld(body);
}

// Can be run repeatedly: it changes only what no longer fits. Without a rigid body, each collider
// gets a body of its own; with one, solid colliders join the compound, while triggers and meshes
// keep separate bodies that follow it.
void PhysicsWorld::Impl::RebuildObject(GameObject& object) {
  Rigidbody* rigid = object.GetComponent<Rigidbody>();
  // A Rigidbody component that has no body at the moment is treated as absent, so its colliders
  // become static.
  if (rigid && !rigid->body_) rigid = nullptr;
  bool compoundChanged = false;
  for (Collider* c : object.GetComponents<Collider>()) {
    if (!c->world_) continue;
    const bool inCompound = rigid && !c->IsTrigger() && c->Shape().kind != ColliderShape::Kind::Mesh;
    if (inCompound) {
      // A collider joining the compound gives up its own body, or it would collide twice.
      if (c->body_) DestroyBody(c->body_);
      const auto& parts = rigid->body_->partColliders;
      if (std::find(parts.begin(), parts.end(), c) == parts.end()) compoundChanged = true;
      continue;
    }
    Body* lone = c->body_;
    // A body is replaced when its rigid body or its trigger state changed. A changed shape is not
    // noticed here, which is why Refresh destroys the body beforehand.
    if (lone && (lone->rigidbody != rigid || lone->trigger != c->IsTrigger())) {
      DestroyBody(lone);
      lone = nullptr;
    }
    if (lone) continue;
    Body& body = NewBody(object);
    body.collider = c;
    body.rigidbody = rigid;
    body.trigger = c->IsTrigger();
    body.localOffset = c->Center();
    std::string problem;
    body.shape = physics_detail::BuildShape(c->Shape(), object.GetTransform().LossyScale(), body.meshData, problem);
    if (!body.shape) {
      Log::Error(std::string(c->TypeName()) + " on '" + object.Path() + "' is left out of physics: " + problem);
      // The body is already in the list, so a failed shape has to be cleaned up; the collider
      // stays attached but without a body.
      DestroyBody(&body);
      continue;
    }
    body.object3d = std::make_unique<btCollisionObject>();
    body.object3d->setCollisionShape(body.shape.get());
    body.object3d->setUserPointer(&body);
    // Pieces that follow a rigid body are kinematic and never sleep; static pieces start asleep.
    int flags = rigid ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.object3d->setCollisionFlags(flags);
    body.object3d->forceActivationState(rigid ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->body_ = &body;
    PlaceFromTransform(body);
    AddToWorld(body);
  }
  if (rigid) {
    // A collider that left the compound, or one that joined it.
    for (Collider* part : rigid->body_->partColliders)
      if (!part->world_ || part->IsTrigger()) compoundChanged = true;
    if (compoundChanged) BuildCompound(*rigid->body_);
  }
}

// The views hold raw pointers into the list of bodies, so each user must call this first; after a
// destroyed body they would dangle. Watch and Unwatch are called only when a body's watched state
// flips, which keeps them paired.
void PhysicsWorld::Impl::RefreshViews() {
  if (!bodiesChanged) return;
  rigidBodies.clear();
  movers.clear();
  statics.clear();
  for (auto& owned : bodies) {
    Body* body = owned.get();
    if (body->ownRigid) rigidBodies.push_back(body);
    if (body->watched != !body->rigidbody) {
      body->watched = !body->rigidbody;
      if (body->watched)
        body->transform->Watch();
      else
        body->transform->Unwatch();
    }
    if (body->rigidbody) {
      movers.push_back(body);
    } else {
      statics.push_back({body->transform, body->object, body, body->syncedVersion, body->objectLayer});
    }
  }
  bodiesChanged = false;
  // Forces one full check of the static bodies, since a move may have happened before their
  // transforms were watched.
  staticsSeenAt = ~uint64_t{0};
}

// Pushes transform and layer changes made by code into Bullet. Course rebuilds come last, so that
// any number of moved pieces costs one rebuild per layer.
void PhysicsWorld::Impl::SyncFromTransforms() {
  RefreshViews();
  auto refile = [this](Body& body) {
    RemoveFromWorld(body);
    AddToWorld(body);
  };
  for (Body* body : movers) {
    if (!body->inWorld) continue;
    if (body->transform->Version() != body->syncedVersion) PlaceFromTransform(*body);
    if (body->object->Layer() != body->objectLayer) refile(*body);
  }
  // The course: hundreds of pieces that almost never move. Their transforms are watched, so the
  // pieces are looked at only after one of them (or an ancestor, or a layer) changed.
  if (Transform::WatchedMoves() != staticsSeenAt) SyncStatics();
  if (coursesDirty) RebuildCourses();
}

void PhysicsWorld::Impl::SyncStatics() {
  auto refile = [this](Body& body) {
    RemoveFromWorld(body);
    AddToWorld(body);
  };
  // Read before the loop, because filing a piece again resets the counter to all ones and thereby
  // asks for one more check at the next sync.
  staticsSeenAt = Transform::WatchedMoves();
  for (StaticWatch& watch : statics) {
    if (watch.transform->Version() == watch.version && watch.object->Layer() == watch.layer) continue;
    Body& body = *watch.body;
    if (!body.inWorld) continue;
    if (watch.transform->Version() != body.syncedVersion) PlaceFromTransform(body);
    if (body.object->Layer() != body.objectLayer) refile(body);
    // Copies back what was actually applied, so the piece is skipped until it changes again.
    watch.version = body.syncedVersion;
    watch.layer = body.objectLayer;
  }
}

// Only active dynamic bodies are copied to the scene; sleeping ones have not moved and kinematic
// ones are led by their transform.
void PhysicsWorld::Impl::WriteBackTransforms() {
  RefreshViews();
  for (Body* owned : rigidBodies) {
    Body& body = *owned;
    if (!body.inWorld || !body.Dynamic()) continue;
    btRigidBody& rb = *body.Rigid();
    if (!rb.isActive()) continue;
    const btTransform& pose = rb.getWorldTransform();
    Quaternion rotation = FromBt(pose.getRotation());
    Transform& t = *body.transform;
    // Takes the centre-of-mass offset back out: with a pose origin at y = 5, no rotation, scale 2
    // and an offset of y = 0.5, the object lands at y = 4.
    Vector3 position = FromBt(pose.getOrigin()) - rotation * (t.LossyScale() * body.localOffset);
    t.SetPositionAndRotation(position, rotation);
    // Records the version this write produced, so the next sync doesn't mistake it for a move by
    // code and teleport the body.
    body.syncedVersion = t.Version();
  }
}

// A vehicle whose chassis is gone or has no body is bound to null, so Bind is called in that case
// too.
void PhysicsWorld::Impl::BindVehicles() {
  if (!vehiclesToBind) return;
  vehiclesToBind = false;
  for (RaycastVehicle* v : vehicles) {
    Rigidbody* chassis = v->Internals().chassis.Get();
    v->Internals().Bind(world, chassis ? chassis->body_ : nullptr);
  }
}

void PhysicsWorld::Impl::UnbindVehiclesOf(const Body& body) {
  for (RaycastVehicle* v : vehicles)
    if (v->Internals().boundBody == &body) v->Internals().Unbind(world);
}

// ---- the engine side ----

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(ToBt(settings.gravity));
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (an engine torn down out of order) must not call back.
  for (auto& body : impl_->bodies) {
    // Clearing these links comes before the Bullet side is torn down, which still resets the
    // components' body pointers.
    if (body->collider) body->collider->world_ = nullptr;
    if (body->ownRigid && body->rigidbody) body->rigidbody->world_ = nullptr;
  }
  impl_.reset();
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? Of(*engine) : nullptr;
}

void PhysicsWorld::FixedStep(float fixedDelta) {
  Impl& w = *impl_;
  // Damping is computed for one step length, so a new length means applying the settings again.
  if (fixedDelta != w.fixedStep) {
    w.fixedStep = fixedDelta;
    for (auto& body : w.bodies)
      if (body->ownRigid) w.ApplyRigidSettings(*body);
  }
  w.BindVehicles();
  w.SyncFromTransforms();
  // Vehicles apply their forces after the sync, so wheel rays meet the rebuilt course, and before
  // the step that uses those forces.
  for (RaycastVehicle* v : w.vehicles) v->Internals().Step(fixedDelta);
  // One step of exactly fixedDelta: no sub-stepping and no interpolation (the engine keeps time).
  w.world.stepSimulation(fixedDelta, 0, fixedDelta);
  ++w.steps;
  w.WriteBackTransforms();
  // Contacts are only gathered here; nothing is reported until AfterFixedStep.
  w.contacts.Collect(w.dispatcher);
}

void PhysicsWorld::AfterFixedStep() { impl_->contacts.Dispatch(); }

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

// Bullet passes new world gravity only to active bodies. Applying the settings again reaches the
// sleeping ones too and wakes them, so they react.
void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  for (auto& body : impl_->bodies)
    if (body->ownRigid) impl_->ApplyRigidSettings(*body);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // A zero direction, a distance that is not positive, NaN in either or a non-finite origin counts
  // as a miss.
  if (!(length > 1e-8f) || !(maxDistance > 0) || !IsFinite(origin)) return std::nullopt;
  // Keeps the end point finite when the caller passes an infinite distance.
  const float reach = std::min(maxDistance, 1e6f);
  const Vector3 dir = direction / length;
  impl_->SyncFromTransforms();  // a ray right after a respawn sees the new place
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * reach);
  physics_detail::FilteredClosestRay ray(from, to, layerMask, triggers == QueryTriggers::Ignore);
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  // A hit on a course body is traced back to the piece it was baked from, so callers get the
  // piece's own collider and object.
  const Body& body = BodyOf(ray.m_collisionObject)->PieceAt(ray.shapePart, ray.childIndex);
  RaycastHit hit;
  // The fraction is relative to the clamped reach: 0.25 of a reach of 40 is a distance of 10,
  // whatever the length of the given direction.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = FromBt(ray.m_hitNormalWorld.normalized());
  hit.collider = body.ColliderAt(ray.childIndex);
  hit.rigidbody = body.rigidbody;
  hit.gameObject = body.object;
  return hit;
}

// Keeps the matrix symmetric: for layers 3 and 5, row 3 gets or loses bit 5 and row 5 bit 3. The
// pair filter needs both sides to agree.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("SetLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  auto set = [&](int row, int column) {
    if (collide) {
      impl_->matrix[row] |= LayerBit(column);
    } else {
      impl_->matrix[row] &= ~LayerBit(column);
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Bullet reads the masks when an object is filed, so file the affected layers again.
  for (auto& body : impl_->bodies) {
    if (!body->inWorld || (body->layer != layerA && body->layer != layerB)) continue;
    // Neither call changes the list being iterated. For a merged piece this marks the course,
    // whose body picks up the new mask at the next sync.
    impl_->RemoveFromWorld(*body);
    impl_->AddToWorld(*body);
  }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return ValidLayer(layerA) && ValidLayer(layerB) && (impl_->matrix[layerA] & LayerBit(layerB)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const { return ValidLayer(layer) ? impl_->matrix[layer] : 0; }

// Counts pieces instead of the course bodies that hold them: 7 Bullet objects, 2 of them course
// bodies with 200 members in total, give 7 + 200 - 2 = 205.
int PhysicsWorld::BodyCount() const {
  int count = impl_->world.getNumCollisionObjects();
  for (const Impl::Course& course : impl_->courses) {
    count += static_cast<int>(course.members.size());
    for (const Body* body : {course.body.get(), course.meshBody.get()})
      if (body && body->inWorld) --count;
  }
  return count;
}

int PhysicsWorld::BulletObjectCount() const {
  // Pending course rebuilds can add or remove objects, so they are carried out before counting.
  impl_->SyncFromTransforms();
  return impl_->world.getNumCollisionObjects();
}
int64_t PhysicsWorld::StepCount() const { return impl_->steps; }

void PhysicsWorld::Attach(Collider& collider) {
  // Set first, because RebuildObject passes over colliders that have no world.
  collider.world_ = this;
  impl_->RebuildObject(collider.GetGameObject());
}

void PhysicsWorld::Detach(Collider& collider) {
  if (collider.world_ != this) return;
  // Cleared before the compound is rebuilt, so that the rebuild leaves this collider out.
  collider.world_ = nullptr;
  if (collider.body_) impl_->DestroyBody(collider.body_);
  if (Rigidbody* rigid = collider.GetGameObject().GetComponent<Rigidbody>(); rigid && rigid->body_) {
    auto& parts = rigid->body_->partColliders;
    if (std::find(parts.begin(), parts.end(), &collider) != parts.end()) impl_->BuildCompound(*rigid->body_);
  }
}

// For a collider whose shape or settings changed. The compound is rebuilt unconditionally, because
// RebuildObject compares only membership and would miss a new size.
void PhysicsWorld::Refresh(Collider& collider) {
  if (collider.world_ != this) return;
  if (collider.body_) impl_->DestroyBody(collider.body_);
  impl_->RebuildObject(collider.GetGameObject());
  if (Rigidbody* rigid = collider.GetGameObject().GetComponent<Rigidbody>(); rigid && rigid->body_)
    impl_->BuildCompound(*rigid->body_);
}

// The body starts with an empty compound, since Bullet needs a shape at construction. It has no
// motion state, so poses go through the world transform directly. The component's body_ must be
// set before RebuildObject, which otherwise treats the rigid body as absent.
void PhysicsWorld::Attach(Rigidbody& rigidbody) {
  rigidbody.world_ = this;
  if (rigidbody.body_) return;
  GameObject& object = rigidbody.GetGameObject();
  Body& body = impl_->NewBody(object);
  body.ownRigid = true;
  body.rigidbody = &rigidbody;
  body.shape = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rigidbody.Mass(), 1e-4f), nullptr, body.shape.get());
  body.object3d = std::make_unique<btRigidBody>(info);
  body.object3d->setUserPointer(&body);
  rigidbody.body_ = &body;
  impl_->BuildCompound(body);    // takes in the object's solid colliders
  impl_->RebuildObject(object);  // their old static bodies go; triggers now ride on the body
  btRigidBody& rb = *body.Rigid();
  // Restores the velocities saved by Detach, so a body that was disabled and enabled again
  // continues its motion.
  rb.setLinearVelocity(ToBt(rigidbody.velocity_));
  rb.setAngularVelocity(ToBt(rigidbody.angularVelocity_));
  impl_->AddToWorld(body);
  // Starting asleep applies only to the first entry into the world; a body that returns later
  // stays awake.
  if (!rigidbody.enteredWorld_ && rigidbody.startAsleep_ && body.Dynamic() && !body.neverSleep)
    rb.setActivationState(ISLAND_SLEEPING);
  rigidbody.enteredWorld_ = true;
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
  if (rigidbody.world_ != this) return;
  // Read while the body still exists, for Attach to restore.
  rigidbody.velocity_ = rigidbody.Velocity();
  rigidbody.angularVelocity_ = rigidbody.AngularVelocity();
  rigidbody.world_ = nullptr;
  impl_->DestroyBody(rigidbody.body_);
  GameObject& object = rigidbody.GetGameObject();
  // When the whole object is going, its colliders leave by themselves.
  if (object.ActiveInHierarchy() && !object.IsDestroying()) impl_->RebuildObject(object);
}

void PhysicsWorld::Refresh(Rigidbody& rigidbody) {
  Body* body = rigidbody.body_;
  if (rigidbody.world_ != this || !body) return;
  // A new centre of mass shifts every child of the compound, so it has to be rebuilt; that already
  // includes applying the settings.
  if (body->localOffset != rigidbody.CenterOfMass()) {
    impl_->BuildCompound(*body);
  } else {
    impl_->ApplyRigidSettings(*body);
  }
  // Bullet sorts bodies into static and moving lists when they are filed.
  if (body->inWorld && body->kinematicFiled != rigidbody.IsKinematic()) {
    // A released kinematic body starts from rest, not with the speed of its last scripted move.
    body->Rigid()->setLinearVelocity(btVector3(0, 0, 0));
    body->Rigid()->setAngularVelocity(btVector3(0, 0, 0));
    impl_->RemoveFromWorld(*body);
    impl_->AddToWorld(*body);
  }
  if (body->inWorld && !rigidbody.IsKinematic()) body->Rigid()->activate(true);
}

// Drops a collider without rebuilding anything. Its compound slots are blanked, not erased, so the
// remaining entries keep matching the child numbers.
void PhysicsWorld::Forget(Collider& collider) {
  collider.world_ = nullptr;
  if (collider.body_) impl_->DestroyBody(collider.body_);
  for (auto& body : impl_->bodies)
    std::replace(body->partColliders.begin(), body->partColliders.end(), &collider, static_cast<Collider*>(nullptr));
}

// Clears the link in the rigid body's own body and in the bodies that ride on it, then destroys
// only its own. DestroyBody then finds no component to write back to.
void PhysicsWorld::Forget(Rigidbody& rigidbody) {
  rigidbody.world_ = nullptr;
  for (auto& body : impl_->bodies)
    if (body->rigidbody == &rigidbody) {
      body->rigidbody = nullptr;
      body->dynamic = false;
    }
  impl_->DestroyBody(rigidbody.body_);
}

// The Bullet vehicle is not created here but when the next fixed step binds vehicles, so the
// chassis may attach later in the same frame.
void PhysicsWorld::Register(RaycastVehicle& vehicle) {
  vehicle.Internals().world = this;
  impl_->vehicles.push_back(&vehicle);
  impl_->vehiclesToBind = true;
}

void PhysicsWorld::Unregister(RaycastVehicle& vehicle) {
  // Unbinds while the world pointer is still set and before the vehicle leaves the list.
  vehicle.Internals().Unbind(impl_->world);
  vehicle.Internals().world = nullptr;
  std::erase(impl_->vehicles, &vehicle);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Without a current engine or physics world the ray counts as a miss.
  if (!world) return std::nullopt;
  return world->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace airtime
