/*
 * Builds the scene that the rope tests share and hands out references to the objects it makes. The
 * constructor sets the time step and the layer names, and each helper then adds one piece on
 * request. Particle ropes all use one solver, created when it is first asked for. Both kinds of
 * rope get their ends and length between BeginBuild and EndBuild, so a finished rope already has
 * them.
 */
#include "rope_scene.h"

namespace tl::testing {

RopeScene::RopeScene() {
  // Frame and physics step get the same value, which is what makes one frame run one physics step.
  frameStep = kStep;
  World().Settings().fixedStep = kStep;
  World().Layers().SetName(kObstacleLayer, "Obstacle");
  World().Layers().SetName(kRopeLayer, "Rope");
}

RopeSolver& RopeScene::Solver() {
  if (!solverObject_) {
    solverObject_ = &World().CreateObject("Ropes");
    solverObject_->AddComponent<RopeSolver>();
  }
  return *solverObject_->GetComponent<RopeSolver>();
}

SceneObject& RopeScene::Floor() {
  SceneObject& floor = World().CreateObject("Floor");
  // The box is 1 high, so its centre has to lie at -0.5 for the top to be at 0.
  floor.GetTransform().SetPosition(Vec3(0, -0.5f, 5));
  floor.AddComponent<BoxCollider>().SetSize(Vec3(60, 1, 60));
  return floor;
}

SceneObject& RopeScene::Pole(float x, float z, float radius) {
  SceneObject& pole = World().CreateObject("Pole");
  pole.SetLayer(kObstacleLayer);
  // A height of 4 centred at y = 2 reaches from 0 to 4.
  pole.GetTransform().SetPosition(Vec3(x, 2, z));
  auto& capsule = pole.AddComponent<CapsuleCollider>();
  capsule.SetRadius(radius);
  capsule.SetHeight(4);
  return pole;
}

SceneObject& RopeScene::Car(const Vec3& center, float yawDegrees) {
  SceneObject& car = World().CreateObject("Car");
  car.GetTransform().SetPositionAndRotation(center, FromEuler(Vec3(0, yawDegrees, 0)));
  auto& body = car.AddComponent<Rigidbody>();
  body.SetMass(1000);
  body.SetAngularDrag(0.5f);
  auto& box = car.AddComponent<BoxCollider>();
  box.SetSize(Vec3(2, 1, 4));
  auto material = std::make_shared<PhysicMaterial>();
  material->friction = 0.4f;
  box.SetMaterial(material);
  return car;
}

SceneObject& RopeScene::CarFront(SceneObject& car) {
  SceneObject& front = World().CreateObject("Car Front", &car);
  // The box is 4 long, so its front face is at -2 and this point lies 0.05 ahead of it.
  front.GetTransform().SetLocalPosition(Vec3(0, 0, -2.05f));
  return front;
}

SceneObject& RopeScene::Point(const char* name, const Vec3& at) {
  SceneObject& o = World().CreateObject(name);
  o.GetTransform().SetPosition(at);
  return o;
}

ParticleRope& RopeScene::Rope(SceneObject& start, SceneObject& end, float length) {
  SceneObject* solver = &Solver().Object();
  SceneObject& rope = World().BeginBuild("Rope", solver);
  rope.SetLayer(kRopeLayer);
  auto& first = rope.AddComponent<RopeAttachment>();
  first.end = RopeAttachment::End::Start;
  first.target = &start;
  auto& last = rope.AddComponent<RopeAttachment>();
  last.end = RopeAttachment::End::End;
  last.target = &end;
  auto& particles = rope.AddComponent<ParticleRope>();
  particles.length = length;
  rope.AddComponent<RopeCursor>();
  World().EndBuild(rope);
  return particles;
}

// With a length of 0 the rope takes the distance between its ends: 6 for ends that are 6 apart.
WrappingRope& RopeScene::Wrapping(SceneObject& front, SceneObject& back, float length) {
  SceneObject& object = World().BeginBuild("Wrapping Rope");
  object.SetLayer(kRopeLayer);
  auto& rope = object.AddComponent<WrappingRope>();
  rope.frontEnd = &front;
  rope.backEnd = &back;
  rope.length = length;
  World().EndBuild(object);
  return rope;
}

}  // namespace tl::testing
