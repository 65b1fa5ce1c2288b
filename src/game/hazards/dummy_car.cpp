/*
 * A repeating timer spawns a car from a random template and hands it the lane's end point and
 * speed. The car adds itself to the lane's list, drives on a tween, and on arrival leaves the list
 * and destroys its object. A hit travels the other way, from the car to its lane, which ends the
 * timer and halts the listed cars. Forecasts read a snapshot of the list and of nextSpawn_, which
 * must therefore be kept in step with the timer.
 */
#include "game/hazards/dummy_car.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace tl::game {

void DummyCar::Describe(TypeBuilder<DummyCar>& type) { type.Method("Stop", &DummyCar::Stop).Method("Hit", &DummyCar::Hit); }

void DummyCar::Initialize(Vec3 endPosition, float speed, DummyCarController* dummyCarController) {
  _endPosition = endPosition;
  _speed = speed;
  _dummyCarController = dummyCarController;
  // Joins the list before moving, so the lane can halt and forecast the car from the start.
  // Without a lane the car still drives, and Hit does nothing.
  if (_dummyCarController) _dummyCarController->AddCar(this);
  GetTransform().LookAt(_endPosition);
  Move();
}

void DummyCar::Move() {
  _tween = tween::Move(Object(), _endPosition, _speed)
               .SetSpeedBased()
               .SetEase(tween::Ease::Linear)
               .OnComplete([this] { SelfDestroy(); })
               .SetLink(*this);
}

void DummyCar::SelfDestroy() {
  if (_dummyCarController) _dummyCarController->RemoveCar(this);
  Destroy(Object());
}

DummyCar::Course DummyCar::CourseNow() const {
  Course course;
  course.now = GetTransform().Position();
  course.end = _endPosition;
  course.left = glm::distance(course.now, _endPosition);
  course.speed = _speed;
  // Once this is false, PositionAt gives the present position for any time ahead, so a halted car
  // stays in the forecasts as an obstacle.
  course.driving = _tween.IsPlaying();
  return course;
}

void DummyCar::Stop() {
  if (_tween.IsPlaying()) _tween.Kill();
}

void DummyCar::Hit() {
  if (_dummyCarController) _dummyCarController->Stop();
}

void DummyCarController::Describe(TypeBuilder<DummyCarController>& type) {
  type.Field("_dummyCarPrefabs", &DummyCarController::_dummyCarPrefabs)
      .Field("_startPoint", &DummyCarController::_startPoint).Required()
      .Field("_endPoint", &DummyCarController::_endPoint).Required()
      .Field("_initialDelay", &DummyCarController::_initialDelay)
      .Field("_spawnPeriod", &DummyCarController::_spawnPeriod).Positive()
      .Field("_speed", &DummyCarController::_speed).Positive()
      .Method("SpawnDummyCar", &DummyCarController::SpawnDummyCar)
      .Method("Stop", &DummyCarController::Stop)
      .Check([](DummyCarController& lane, std::string& error) {
        if (!lane._dummyCarPrefabs.empty()) return true;
        error = "_dummyCarPrefabs: a lane needs at least one car template";
        return false;
      });
}

void DummyCarController::Start() {
  InvokeRepeating("SpawnDummyCar", _initialDelay, _spawnPeriod);
  // Mirrors the timer for the forecasts: started at time 10 with a delay of 1 and a period of 2,
  // it holds 11, then 13 after the first spawn.
  nextSpawn_ = GetRuntime().Time() + _initialDelay;
}

void DummyCarController::SpawnDummyCar() {
  if (_dummyCarPrefabs.empty() || !_startPoint || !_endPoint) {
    // A lane without car templates has nothing to pick from: say so once and stop the timer.
    log::Error("The traffic lane " + Object().Name() + " has no car templates or end points; it stops spawning.");
    CancelInvoke("SpawnDummyCar");
    nextSpawn_.reset();
    return;
  }
  // Moved on before the car is made, so the forecast keeps its rhythm even when no car comes of
  // this call.
  nextSpawn_ = GetRuntime().Time() + _spawnPeriod;
  const int index = random::Range(0, static_cast<int>(_dummyCarPrefabs.size()));
  const Vec3 start = _startPoint->GetTransform().Position();
  DummyCar* car = _dummyCarPrefabs[static_cast<size_t>(index)].Instantiate(&Object(), &start, &kIdentity);
  if (!car) return;
  car->Initialize(_endPoint->GetTransform().Position(), _speed, this);
}

void DummyCarController::AddCar(DummyCar* dummyCar) { _dummyCars.emplace_back(dummyCar); }

void DummyCarController::RemoveCar(DummyCar* dummyCar) {
  auto it = std::find(_dummyCars.begin(), _dummyCars.end(), Ref<DummyCar>(dummyCar));
  // A car that is not in the list is ignored.
  if (it != _dummyCars.end()) _dummyCars.erase(it);
}

void DummyCarController::Stop() {
  CancelInvoke("SpawnDummyCar");
  // Clearing this keeps the forecasts from adding cars that will not come. The halted cars stay
  // listed.
  nextSpawn_.reset();
  for (const Ref<DummyCar>& car : _dummyCars)
    if (car) car->Stop();
}

std::vector<DummyCarController::Forecast> DummyCarController::CarsAt(double secondsAhead) const {
  const Outlook outlook = OutlookNow();
  std::vector<Forecast> cars;
  VisitCarsAt(outlook, secondsAhead, [&](const Vec3& position, size_t car) {
    // An index past the snapshot's cars means a car still to be spawned, which has no object to
    // refer to yet.
    cars.push_back({position, car < outlook.cars.size() ? outlook.cars[car].first : Ref<DummyCar>()});
  });
  return cars;
}

DummyCarController::Outlook DummyCarController::OutlookNow() const {
  Outlook outlook;
  // Empty references are dropped, so an index into outlook.cars need not match one into
  // _dummyCars.
  for (const Ref<DummyCar>& car : _dummyCars)
    if (car) outlook.cars.emplace_back(car, car->CourseNow());
  // Returning early leaves `spawning` false, so only cars on the road are forecast. The period
  // must be above zero because VisitCarsAt steps by it and would otherwise never reach its end.
  if (!nextSpawn_ || !_startPoint || !_endPoint || _spawnPeriod <= 0.0f) return outlook;
  outlook.start = _startPoint->GetTransform().Position();
  outlook.end = _endPoint->GetTransform().Position();
  outlook.length = glm::distance(outlook.start, outlook.end);
  // VisitCarsAt divides by this length.
  if (outlook.length < 1e-6f) return outlook;
  outlook.spawning = true;
  outlook.now = GetRuntime().Time();
  // For example, with now 10, next spawn 11, period 2, speed 4 and length 10, looking 4 seconds
  // ahead covers spawns at 11 and 13. The first has run 12 and is gone, the second has run 4 and
  // is 0.4 of the way along.
  outlook.nextSpawn = *nextSpawn_;
  outlook.period = _spawnPeriod;
  outlook.speed = _speed;
  return outlook;
}

}  // namespace tl::game
