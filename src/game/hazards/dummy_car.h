#pragma once
// Traffic: a lane spawns cars at one end of a road at a steady rhythm; each drives straight to the other
// end and vanishes there. A crash with a towed car halts the whole lane for good.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace tl::game {

class DummyCarController;

class DummyCar final : public Component {
 public:
  static void Describe(TypeBuilder<DummyCar>& type);

  void Initialize(Vec3 endPosition, float speed, DummyCarController* dummyCarController);
  /// Halts this car only.
  void Stop();
  /// Halts this car's whole lane (a towed car crashed into it).
  void Hit();

  /// Where this car's root will be `secondsAhead` from now; empty once it has left the road by then.
  std::optional<Vec3> PositionAt(double secondsAhead) const { return PositionAt(CourseNow(), secondsAhead); }

  /// What PositionAt reads of the car, read once for many looks ahead from the same moment.
  struct Course {
    Vec3 now{0.0f};
    Vec3 end{0.0f};
    /// Distance from `now` to `end`.
    float left = 0.0f;
    float speed = 0.0f;
    bool driving = false;
  };
  Course CourseNow() const;
  static std::optional<Vec3> PositionAt(const Course& course, double secondsAhead);

 private:
  void Move();
  void SelfDestroy();

  Ref<DummyCarController> _dummyCarController;
  float _speed = 0.0f;
  Vec3 _endPosition{0.0f};
  tween::Tween _tween;
};

class DummyCarController final : public Component {
 public:
  static void Describe(TypeBuilder<DummyCarController>& type);

  /// The car models to choose from; at least one.
  std::vector<TemplateRef<DummyCar>> _dummyCarPrefabs;
  Ref<SceneObject> _startPoint;
  Ref<SceneObject> _endPoint;
  /// Seconds from the lane's first frame to its first car.
  float _initialDelay = 0.0f;
  /// Seconds between two cars, above 0.
  float _spawnPeriod = 2.0f;
  /// Units a second, for every car of the lane; above 0.
  float _speed = 4.0f;
  /// The lane's cars still on the road.
  std::vector<Ref<DummyCar>> _dummyCars;

  void SpawnDummyCar();
  void AddCar(DummyCar* dummyCar);
  void RemoveCar(DummyCar* dummyCar);
  /// Stops spawning and halts every car of the lane where it is.
  void Stop();

  /// A car of the lane `secondsAhead` from now: where its root will be, and the car (empty for one that is
  /// not spawned yet).
  struct Forecast {
    Vec3 position{0.0f};
    Ref<DummyCar> car;
  };
  /// The lane's cars `secondsAhead` from now if nothing stops them: those on the road that are still on it
  /// then, and those spawned by then (each driving from the start point since its spawn).
  std::vector<Forecast> CarsAt(double secondsAhead) const;
  /// What CarsAt reads of the lane and its cars, read once for many looks ahead from the same moment.
  struct Outlook {
    std::vector<std::pair<Ref<DummyCar>, DummyCar::Course>> cars;
    /// Whether cars are still to come, and from when, where and how fast.
    bool spawning = false;
    double now = 0.0;
    double nextSpawn = 0.0;
    float period = 0.0f;
    float speed = 0.0f;
    Vec3 start{0.0f};
    Vec3 end{0.0f};
    float length = 0.0f;
  };
  Outlook OutlookNow() const;
  /// CarsAt of the lane as it was at `outlook`, in its order, as calls of `visit(position, car)`: `car` the
  /// index of the car in `outlook.cars`, or past its end for a car not spawned yet.
  template <class Visit>
  static void VisitCarsAt(const Outlook& outlook, double secondsAhead, Visit&& visit);

  void Start() override;

 private:
  /// Game time of the next spawn; empty once the lane spawns no more.
  std::optional<double> nextSpawn_;
};

inline std::optional<Vec3> DummyCar::PositionAt(const Course& course, double secondsAhead) {
  if (!course.driving) return course.now;
  const float run = course.speed * static_cast<float>(std::max(secondsAhead, 0.0));
  const float left = course.left;
  if (run > left) return std::nullopt;
  return left > 1e-6f ? course.now + (course.end - course.now) * (run / left) : course.now;
}

template <class Visit>
void DummyCarController::VisitCarsAt(const Outlook& outlook, double secondsAhead, Visit&& visit) {
  for (size_t i = 0; i < outlook.cars.size(); ++i)
    if (const std::optional<Vec3> position = DummyCar::PositionAt(outlook.cars[i].second, secondsAhead))
      visit(*position, i);
  if (!outlook.spawning) return;
  const double until = outlook.now + secondsAhead;
  for (double spawn = outlook.nextSpawn; spawn <= until; spawn += outlook.period) {
    const float run = outlook.speed * static_cast<float>(until - spawn);
    if (run <= outlook.length) visit(outlook.start + (outlook.end - outlook.start) * (run / outlook.length), outlook.cars.size());
  }
}

}  // namespace tl::game
