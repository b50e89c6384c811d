#pragma once
// The Bullet side of PhysicsWorld: the dynamics world, the bodies in creation order (which keeps
// runs bit-identical), the collision matrix and the contact tracker.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/physics/detail/body.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

namespace airtime {

// Pairs Bullet may consider: the layers must collide, and at least one side must move
// (a dynamic body, or a trigger riding on a rigid body); parts of one rigid body never meet.
struct LayerPairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  physics_detail::Body& NewBody(GameObject& object);
  void DestroyBody(physics_detail::Body* body);
  void AddToWorld(physics_detail::Body& body);
  void RemoveFromWorld(physics_detail::Body& body);
  // Places the Bullet object where its scene object now is.
  void PlaceFromTransform(physics_detail::Body& body);
  // Re-derives which bodies the object's rigid body and colliders need, keeping those that stay.
  void RebuildObject(GameObject& object);
  void BuildCompound(physics_detail::Body& body);
  void ApplyRigidSettings(physics_detail::Body& body);
  void SyncFromTransforms();
  // The course bodies: one per layer, holding that layer's static solid pieces (Body::pieces).
  // A piece that comes, goes or moves marks its layer's body, which is rebuilt before the next
  // step or ray.
  struct Course {
    std::unique_ptr<physics_detail::Body> body;      // the box, sphere and capsule pieces (a compound)
    std::unique_ptr<physics_detail::Body> meshBody;  // the mesh pieces (one triangle mesh)
    std::vector<physics_detail::Body*> members;      // in body creation order, so runs stay bit-identical
    bool dirty = false;
    // The mesh pieces' triangles in world space, one part per piece.
    std::vector<std::vector<btVector3>> vertices;
    std::vector<std::vector<int>> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshParts;
  };
  static std::unique_ptr<btBvhTriangleMeshShape> BuildCourseMesh(Course& course,
                                                                 const std::vector<physics_detail::Body*>& meshes);
  // Puts a course body in the world with `shape`, or takes it out when there is none.
  void FileCourseBody(std::unique_ptr<physics_detail::Body>& slot, int layer, std::unique_ptr<btCollisionShape> shape);
  static bool Mergeable(const physics_detail::Body& body);
  void MarkCourse(int layer);
  void SyncStatics();
  void RebuildCourses();
  std::array<Course, kLayerCount> courses;
  bool coursesDirty = false;
  void WriteBackTransforms();
  void BindVehicles();
  void UnbindVehiclesOf(const physics_detail::Body& body);

  // Contact pools sized for a level (a few hundred touching pairs at the most); past them Bullet takes
  // memory from the heap, with the same results. Its defaults, 4,096 of each, keep 4.4 MB resident.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  LayerPairFilter filter;

  std::vector<std::unique_ptr<physics_detail::Body>> bodies;
  // Views of `bodies`, rebuilt when bodies come or go: the rigid bodies' own bodies, everything that
  // moves with a rigid body, and a compact list of static bodies polled for moves by code each step.
  struct StaticWatch {
    const Transform* transform;
    const GameObject* object;
    physics_detail::Body* body;
    uint64_t version;
    int layer;
  };
  void RefreshViews();
  std::vector<physics_detail::Body*> rigidBodies;
  std::vector<physics_detail::Body*> movers;
  std::vector<StaticWatch> statics;
  bool bodiesChanged = false;
  uint64_t staticsSeenAt = ~uint64_t{0};  // Transform::WatchedMoves() when the statics were last checked
  bool tearingDown = false;               // the scene objects may be gone: no transform is touched
  std::vector<RaycastVehicle*> vehicles;
  // A body came, went or entered the world, or a vehicle registered, since the vehicles were last
  // bound: only then can binding change, so the other steps skip it.
  bool vehiclesToBind = true;
  std::array<LayerMask, kLayerCount> matrix;
  physics_detail::ContactTracker contacts;
  uint32_t nextId = 1;
  int64_t steps = 0;
  float fixedStep = 1.0f / 60.0f;
};

// Bullet damping in [0, 1] that slows a body by 1 / (1 + drag * dt) per step of dt.
float DragToDamping(float drag, float dt);

}  // namespace airtime
