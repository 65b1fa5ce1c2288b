// Ray casts, sphere contacts and closest points.
#include "physics_fixture.h"

namespace tl::testing {
namespace {

class QueriesTest : public PhysicsTest {
 protected:
  /// Along +x from the origin: a solid box "Near" at x = 5 (layer 8), a trigger "Zone" at x = 10 (layer 9)
  /// and a solid box "Far" at x = 15 (layer 0), each 1 unit wide.
  void Row() {
    // Nothing is stepped after the row is built, so the rays must find colliders that no physics
    // step has seen yet.
    SceneObject& near = Object("Near", Vec3(5, 0, 0));
    near.SetLayer(8);
    AddBox(near, Vec3(1));
    SceneObject& zone = Object("Zone", Vec3(10, 0, 0));
    zone.SetLayer(9);
    AddBox(zone, Vec3(1), true);
    AddBox(Object("Far", Vec3(15, 0, 0)), Vec3(1));
  }
};

// One ray along the row and what it should meet. When `hit` is null the test returns before it
// reads `distance`, so the 0 in those rows is only a filler.
struct RayCase {
  const char* name;
  uint32_t mask;
  float maxDistance;
  bool hitTriggers;
  const char* hit;  // nullptr: no hit
  float distance;
};

class RaycastTest : public QueriesTest, public ::testing::WithParamInterface<RayCase> {};

// Distances run to the face turned towards the origin, half a unit before each centre: 5 - 0.5 =
// 4.5, 10 - 0.5 = 9.5, 15 - 0.5 = 14.5. The mask holds one bit per layer, so ~(1u << 8) removes
// only "Near". The lengths 4.4 and 4.6 bracket the face at 4.5.
const RayCase kRays[] = {
    {"AllLayers", ~0u, 100, true, "Near", 4.5f},
    {"MaskSkipsNear", ~(1u << 8), 100, true, "Zone", 9.5f},
    {"MaskSkipsNearAndTriggersOff", ~(1u << 8), 100, false, "Far", 14.5f},
    {"OnlyTheTriggerLayer", 1u << 9, 100, true, "Zone", 9.5f},
    {"TriggerLayerWithTriggersOff", 1u << 9, 100, false, nullptr, 0},
    {"ShortOfNear", ~0u, 4.4f, true, nullptr, 0},
    {"JustReachesNear", ~0u, 4.6f, true, "Near", 4.5f},
    {"NoLayers", 0u, 100, true, nullptr, 0},
};

TEST_P(RaycastTest, HitsTheNearestColliderTheMaskDistanceAndTriggerChoiceAllow) {
  const RayCase& c = GetParam();
  Row();
  RaycastHit hit;
  // The direction is deliberately 2 long: distances and the maximum count in world units whatever
  // its length. Measured in multiples of the direction, "Near" would come out at 2.25 instead of
  // 4.5.
  const bool found = Physics().Raycast(Vec3(0), Vec3(2, 0, 0), c.maxDistance, c.mask, c.hitTriggers, hit);
  // This has to be fatal: a hit where none was expected would otherwise go on to compare against a
  // null name.
  ASSERT_EQ(found, c.hit != nullptr);
  if (!found) return;
  EXPECT_EQ(hit.collider->Object().Name(), c.hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(Distance(hit.point, Vec3(c.distance, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(Distance(hit.normal, Vec3(-1, 0, 0)), 0.0f, 1e-4f);
}

// The case names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RaycastTest, ::testing::ValuesIn(kRays),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(QueriesTest, RayFindsTheChildColliderOfABodyAndSkipsTheShapeItStartsIn) {
  Floor();
  SceneObject& car = Object("Car", Vec3(0, 3, 0));
  AddBody(car, BodyKind::Kinematic);
  AddBox(Object("Cabin", Vec3(0, 3, 0), &car), Vec3(2, 1, 2));
  AddSphere(Object("Roof", Vec3(0, 4, 0), &car), 0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100, ~0u, false, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "Roof");
  EXPECT_EQ(hit.collider->AttachedRigidbody(), car.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  // From inside the cabin the ray leaves it and meets the floor.
  ASSERT_TRUE(Physics().Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), 100, ~0u, false, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "Floor");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

// The step lets physics take in the wall at x = 5; the move to 8 is then followed by no step. A
// ray using the stepped pose would report 4.5 instead of 8 - 0.5 = 7.5. Disabling the collider
// must likewise count at once.
TEST_F(QueriesTest, RaysSeeCollidersWhereTheirTransformsAreNow) {
  SceneObject& wall = Object("Wall", Vec3(5, 0, 0));
  AddBox(wall, Vec3(1));
  Step();
  wall.GetTransform().SetPosition(Vec3(8, 0, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(0), axis::kRight, 100, ~0u, false, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  wall.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics().Raycast(Vec3(0), axis::kRight, 100, ~0u, false, hit));
}

// With the largest float as its length, the ray's far end is useless for working out a hit point
// by interpolation. Falling 30 units at 0.1 sideways per unit moves x by 3, so the point is (4, 0,
// 3.5), well inside the ground's 20 × 20 top.
TEST_F(QueriesTest, AnEndlessRayKeepsItsPrecision) {
  AddBox(Object("Ground", Vec3(0, -0.5f, 0)), Vec3(20, 1, 20));
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast(Vec3(1, 30, 2), Vec3(0.1f, -1, 0.05f), kMaxFloat, ~0u, false, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 1.0f + 3.0f, 1e-4f);
}

TEST_F(QueriesTest, RaysAndClosestPointsMeetMeshColliders) {
  CollisionMesh quad;
  // The fifth vertex belongs to no triangle and lies inside the square, so it must change neither
  // the mesh nor the hull. The winding of both triangles makes their front face up.
  quad.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 0, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  auto shared = std::make_shared<const CollisionMesh>(std::move(quad));
  MeshCollider& ground = Object("Ground").AddComponent<MeshCollider>();
  ground.SetMesh(shared);
  SceneObject& rock = Object("Rock", Vec3(20, 0, 0));
  MeshCollider& hull = rock.AddComponent<MeshCollider>();
  hull.SetConvex(true);
  hull.SetMesh(shared);  // the same quad's hull: a flat 10 × 10 square
  RaycastHit hit;
  // x = z = 1 lies exactly on the diagonal the two triangles share, so this also checks that no
  // ray slips through the seam.
  ASSERT_TRUE(Physics().Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), 10, ~0u, false, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "Ground");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(Distance(hit.normal, axis::kUp), 0.0f, 1e-4f);
  // Triangle meshes are hit from behind too, with the normal facing the ray.
  ASSERT_TRUE(Physics().Raycast(Vec3(1, -5, 1), Vec3(0, 1, 0), 10, ~0u, false, hit));
  EXPECT_NEAR(Distance(hit.normal, -axis::kUp), 0.0f, 1e-4f);
  // The rock stands at x = 20 and covers 15 to 25, clear of the ground's -5 to 5, so this ray can
  // meet the hull only.
  ASSERT_TRUE(Physics().Raycast(Vec3(21, 5, 1), Vec3(0, -1, 0), 10, ~0u, false, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "Rock");
  EXPECT_NEAR(hit.distance, 5.0f, 0.02f);  // hulls are rounded by a small margin
  EXPECT_NEAR(Distance(ground.ClosestPoint(Vec3(2, 3, -1)), Vec3(2, 0, -1)), 0.0f, 1e-4f);
  // Beyond the edge the point is clamped to it: x = 8 becomes 5, and y goes to the plane.
  EXPECT_NEAR(Distance(ground.ClosestPoint(Vec3(8, -1, 0)), Vec3(5, 0, 0)), 0.0f, 1e-4f);
}

// A hull of a box's corners collides as that box, and one of a round cylinder's rims as that cylinder, each
// grown by the hull's margin (0.01); hulls of other shapes (a box off its centre, a turned box, an eight-sided
// prism) stay hulls.
TEST_F(QueriesTest, HullsOfBoxesCylindersAndOtherShapesAreHitWhereTheirSurfacesAre) {
  // Makes a convex collider from bare points, without indices, since a hull needs none. The
  // repeated first corner means that recognising a box or cylinder can't rely on the number of
  // points.
  auto rock = [&](const char* name, Vec3 at, std::vector<Vec3> points) -> MeshCollider& {
    CollisionMesh mesh;
    mesh.vertices = std::move(points);
    mesh.vertices.push_back(mesh.vertices.front());  // a render mesh repeats its corners
    MeshCollider& hull = Object(name, at).AddComponent<MeshCollider>();
    hull.SetConvex(true);
    hull.SetMesh(std::make_shared<const CollisionMesh>(std::move(mesh)));
    return hull;
  };
  auto box = [](Vec3 low, Vec3 high) {
    std::vector<Vec3> corners;
    // The three low bits of i choose low or high for x, y and z: i = 5 (binary 101) gives high x,
    // low y, high z. The loop thus yields each corner once.
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
    return corners;
  };
  auto prism = [](int sides) {  // radius 1, from y = -1 to 1, a corner on +x, the caps' centres too
    std::vector<Vec3> points{{0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < sides; ++i)
      for (float y : {-1.0f, 1.0f})
        points.push_back({std::cos(2 * kPi * i / sides), y, std::sin(2 * kPi * i / sides)});
    return points;
  };
  rock("Box", Vec3(0), box(Vec3(-1, -0.5f, -2), Vec3(1, 0.5f, 2)));
  // This box spans x from 10 to 12, because its corners run from 0 to 2 and not around the
  // object's position. Treated as centred there, it would wrongly stop the ray at x = 9.9.
  rock("OffCentre", Vec3(10, 0, 0), box(Vec3(0), Vec3(2, 1, 2)));
  std::vector<Vec3> turned = box(Vec3(-1), Vec3(1));
  // Turning the vertices, not the object, leaves the transform unrotated, so the 45° exists only
  // in the mesh. The corners then reach √2 ≈ 1.41 along x and z.
  for (Vec3& corner : turned) corner = glm::angleAxis(kPi / 4, axis::kUp) * corner;
  rock("Turned", Vec3(20, 0, 0), turned);
  MeshCollider& wheel = rock("Round", Vec3(0, 0, 30), prism(24));
  rock("Octagon", Vec3(0, 0, 40), prism(8));
  struct Ray {
    Vec3 from, direction;
    const char* hit;  // nullptr: the ray meets none of the rocks
    float distance;
  };
  const Vec3 down(0, -1, 0);
  // The flat side here is only cos(22.5°) ≈ 0.924 from the axis, where a cylinder through the same
  // corners would be at 1. The ray therefore stops at 5 - 0.924 - 0.01 ≈ 4.066, against 3.99 if
  // the octagon were taken for round; the tolerance of 0.003 tells them apart.
  const Vec3 between(std::cos(kPi / 8), 0, std::sin(kPi / 8));  // halfway between two of the octagon's corners
  // Top hits include the margin: "Box" at 0.5 + 0.01 gives 5 - 0.51 = 4.49, the others at 1.01
  // give 3.99. The misses pass just outside the outline. For "Turned", 1.3 along x hits although
  // an unturned box ends at 1, while (0.9, 0.9) misses because 0.9 + 0.9 exceeds 1.41. For
  // "Round", (0.7, 0.7) is 0.99 from the axis and hits, (0.75, 0.75) is 1.06 and misses.
  const Ray rays[] = {
      {{0.9f, 5, 1.9f}, down, "Box", 4.49f},         {{1.1f, 5, 0}, down, nullptr, 0},
      {{0, 5, 2.1f}, down, nullptr, 0},              {{11.9f, 5, 1.9f}, down, "OffCentre", 3.99f},
      {{9.9f, 5, 1}, down, nullptr, 0},              {{20, 5, 0}, down, "Turned", 3.99f},
      {{21.3f, 5, 0}, down, "Turned", 3.99f},        {{20.9f, 5, 0.9f}, down, nullptr, 0},
      {{0.7f, 5, 30.7f}, down, "Round", 3.99f},      {{0.75f, 5, 30.75f}, down, nullptr, 0},
      {{-5, 0, 30}, {1, 0, 0}, "Round", 3.99f},      {Vec3(0, 0, 40) + 5.0f * between, -between, "Octagon", 5 - std::cos(kPi / 8) - 0.01f},
  };
  for (const Ray& ray : rays) {
    RaycastHit hit;
    const bool found = Physics().Raycast(ray.from, ray.direction, 10, ~0u, false, hit);
    ASSERT_EQ(found, ray.hit != nullptr) << ray.from.x << ", " << ray.from.z;
    if (!found) continue;
    EXPECT_EQ(hit.collider->Object().Name(), ray.hit);
    EXPECT_NEAR(hit.distance, ray.distance, 3e-3f) << ray.from.x << ", " << ray.from.z;
  }
  // Closest points include the margin as well: radius 1 + 0.01 puts the rim at z = 31.01.
  EXPECT_NEAR(Distance(wheel.ClosestPoint(Vec3(0, 0, 33)), Vec3(0, 0, 31.01f)), 0.0f, 3e-3f);
  const Vec3 slant = SafeNormalize(Vec3(1, 0, 1));
  EXPECT_NEAR(Distance(wheel.ClosestPoint(Vec3(0, 0, 30) + 3.0f * slant), Vec3(0, 0, 30) + 1.01f * slant), 0.0f, 3e-3f);
}

struct ClosestCase {
  const char* name;
  Vec3 query;
  Vec3 expected;
};

class ClosestPointTest : public QueriesTest, public ::testing::WithParamInterface<ClosestCase> {};

// A 2 × 2 × 2 box at (10, 0, 0) turned 90° about y and scaled to 2 × 1 × 1 (its local x becomes world -z),
// and a sphere of radius 1 at (0, 0, 0) scaled by 2.
const ClosestCase kClosest[] = {
    {"BoxBesideAFace", {14, 0.5f, 0}, {11, 0.5f, 0}},
    {"BoxAlongItsLongSide", {10, 0, -5}, {10, 0, -2}},
    {"BoxOffACorner", {13, 3, 4}, {11, 1, 2}},
    {"BoxInside", {10.5f, 0.2f, 0.3f}, {10.5f, 0.2f, 0.3f}},
    {"SphereOutside", {0, 5, 0}, {0, 2, 0}},
    {"SphereDiagonal", {3, 0, 4}, {1.2f, 0, 1.6f}},
    {"SphereInside", {0.5f, 0, 0}, {0.5f, 0, 0}},
};

// Scale acts before the turn: the box's half size of 1 becomes 2 along local x, which then lies
// along world z. It spans x 9 to 11, y -1 to 1 and z -2 to 2, so (13, 3, 4) clamps to (11, 1, 2).
// The ball's radius becomes 2, so (3, 0, 4), 5 away, shrinks by 2/5 to (1.2, 0, 1.6).
TEST_P(ClosestPointTest, IsOnTheSurfaceOrThePointItselfInside) {
  const ClosestCase& c = GetParam();
  SceneObject& box = Object("Box", Vec3(10, 0, 0));
  box.GetTransform().SetEuler(Vec3(0, 90, 0));
  box.GetTransform().SetLocalScale(Vec3(2, 1, 1));
  AddBox(box, Vec3(2));
  SceneObject& ball = Object("Ball");
  ball.GetTransform().SetLocalScale(Vec3(2));
  AddSphere(ball, 1.0f);
  // The first letter of the case name picks the collider, so the name of a box case must start
  // with 'B'; any other name goes to the ball.
  const Collider& target = c.name[0] == 'B' ? static_cast<Collider&>(*box.GetComponent<BoxCollider>())
                                            : static_cast<Collider&>(*ball.GetComponent<SphereCollider>());
  EXPECT_NEAR(Distance(target.ClosestPoint(c.query), c.expected), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ClosestPointTest, ::testing::ValuesIn(kClosest),
                         [](const ::testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

TEST_F(QueriesTest, SphereContactsReportSolidPenetrationsOnly) {
  Floor();
  SceneObject& post = Object("Post", Vec3(1, 1, 0));
  AddBox(post, Vec3(1, 2, 1));
  post.SetLayer(8);
  AddBox(Object("Zone", Vec3(0, 0.5f, 0)), Vec3(3), true);
  AddSphere(Object("Far", Vec3(5, 0.5f, 0)), 0.5f);

  std::vector<SphereContact> contacts;
  // The centre is 0.1 above the floor, leaving 0.25 - 0.1 = 0.15 of depth. The post's side at x =
  // 0.5 is 0.2 away, leaving 0.05. The sphere also lies wholly inside the trigger zone, which must
  // not be reported.
  Physics().SphereContacts(Vec3(0.3f, 0.1f, 0), 0.25f, ~0u, contacts);
  ASSERT_EQ(contacts.size(), 2u);
  // Sorted by name so that the checks below don't depend on the order in which the query reports
  // colliders.
  std::sort(contacts.begin(), contacts.end(),
            [](const SphereContact& a, const SphereContact& b) { return a.collider->Object().Name() < b.collider->Object().Name(); });
  EXPECT_EQ(contacts[0].collider->Object().Name(), "Floor");
  EXPECT_NEAR(Distance(contacts[0].point, Vec3(0.3f, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(Distance(contacts[0].normal, axis::kUp), 0.0f, 1e-4f);
  EXPECT_NEAR(contacts[0].depth, 0.15f, 1e-4f);
  EXPECT_EQ(contacts[1].collider->Object().Name(), "Post");
  EXPECT_NEAR(Distance(contacts[1].point, Vec3(0.5f, 0.1f, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(Distance(contacts[1].normal, -axis::kRight), 0.0f, 1e-4f);
  EXPECT_NEAR(contacts[1].depth, 0.05f, 1e-4f);

  // Emptied first, so the count below belongs to this query whether it appends or replaces.
  contacts.clear();
  Physics().SphereContacts(Vec3(0.3f, 0.1f, 0), 0.25f, 1u << 8, contacts);
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].collider->Object().Name(), "Post");
}

// The batch query must give the same results as single queries, down to the order and the exact
// floats, hence EXPECT_EQ without tolerance. The scene mixes static boxes, a sphere on a dynamic
// body and a trigger.
TEST_F(QueriesTest, SphereContactsOfEachFindWhatOneQueryPerSphereFindsInItsOrder) {
  Floor();
  for (int i = 0; i < 6; ++i) AddBox(Object("Post " + std::to_string(i), Vec3(0.8f * i, 0.5f, 0)), Vec3(0.5f, 1, 0.5f));
  SceneObject& ball = Object("Ball", Vec3(2, 0.3f, 0.4f));
  AddSphere(ball, 0.3f);
  AddBody(ball, BodyKind::Dynamic);
  AddBox(Object("Zone", Vec3(1, 0.5f, 0)), Vec3(3), true);
  std::vector<QuerySphere> spheres;
  // The spheres run along the row of posts, from x = -0.3 to 4.3. Their centres are at most 0.25
  // high with a radius of 0.3, so all 24 reach into the floor, and each is near enough to a post
  // to touch it too.
  for (int i = 0; i < 24; ++i) spheres.push_back({Vec3(0.2f * i - 0.3f, 0.15f + 0.05f * (i % 3), 0.1f * (i % 5)), 0.3f});
  spheres.push_back({Vec3(0.5f, 0.1f, 0), 0.0f});    // no reach: nothing
  spheres.push_back({Vec3(50, 50, 50), 0.5f});      // far from everything

  std::vector<SphereContact> all;
  std::vector<size_t> firsts;
  Physics().SphereContactsOfEach(spheres, ~0u, all, firsts);
  // The contacts of sphere i are all[firsts[i]] up to, but not including, all[firsts[i + 1]]. The
  // extra last entry closes the final range, and a sphere without contacts has two equal
  // neighbours.
  ASSERT_EQ(firsts.size(), spheres.size() + 1);
  EXPECT_EQ(firsts.back(), all.size());
  size_t found = 0;
  for (size_t i = 0; i < spheres.size(); ++i) {
    std::vector<SphereContact> one;
    Physics().SphereContacts(spheres[i].center, spheres[i].radius, ~0u, one);
    ASSERT_EQ(firsts[i + 1] - firsts[i], one.size()) << "sphere " << i;
    for (size_t k = 0; k < one.size(); ++k) {
      const SphereContact& each = all[firsts[i] + k];
      EXPECT_EQ(each.collider, one[k].collider) << "sphere " << i << ", contact " << k;
      EXPECT_EQ(each.point, one[k].point);
      EXPECT_EQ(each.normal, one[k].normal);
      EXPECT_EQ(each.depth, one[k].depth);
    }
    found += one.size();
  }
  // Guards against passing on empty results, since two queries that both find nothing would agree
  // as well.
  EXPECT_GT(found, spheres.size()) << "the spheres should meet the floor, the posts and the ball";
}

TEST_F(QueriesTest, SphereContactsMeetTriangleMeshesFromTheirFrontAndBehind) {
  CollisionMesh plane;
  plane.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  plane.indices = {0, 1, 2, 0, 2, 3};
  Object("Ground").AddComponent<MeshCollider>().SetMesh(std::move(plane));
  std::vector<SphereContact> contacts;
  Physics().SphereContacts(Vec3(1, 0.2f, 1), 0.5f, ~0u, contacts);
  // The centre is above the diagonal shared by both triangles, yet the collider must report one
  // contact, not one per triangle.
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_NEAR(contacts[0].depth, 0.3f, 1e-4f);
  EXPECT_NEAR(Distance(contacts[0].normal, axis::kUp), 0.0f, 1e-4f);
  // A particle that sank below the surface is pushed back up, not further down.
  contacts.clear();
  Physics().SphereContacts(Vec3(1, -0.2f, 1), 0.5f, ~0u, contacts);
  ASSERT_EQ(contacts.size(), 1u);
  // The push has to lift the centre from -0.2 to 0.5 above the surface, so the depth is 0.5 + 0.2
  // = 0.7. The normal stays on the front side, unlike a ray's, which turns to face the ray.
  EXPECT_NEAR(contacts[0].depth, 0.7f, 1e-4f);
  EXPECT_NEAR(Distance(contacts[0].normal, axis::kUp), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace tl::testing
