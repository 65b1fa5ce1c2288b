/*
 * Cuts holes out of an outline and triangulates the rest with the GLU tessellator. TriangulateArea
 * sends each path through AddContour, and GLU answers through the callbacks: OnBegin names a
 * primitive, OnVertex gathers its vertices and OnEnd breaks it into index triples. The callbacks
 * share one Tessellation, passed along as the polygon's data pointer. Vertices travel through GLU
 * as indices cast to pointers, not as addresses, so they stay valid while the mesh's vertex list
 * grows.
 */
#include "platform/geometry/polygon_mesh.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace tl {

namespace {

/// What the tessellator's callbacks build into.
struct Tessellation {
  std::deque<std::array<GLdouble, 3>> coordinates;  // stable addresses for the tessellator
  PlanarMesh mesh;
  std::vector<uint32_t> strip;  // vertices of the primitive being built
  GLenum primitive = GL_TRIANGLES;
  bool failed = false;

  uint32_t Add(const GLdouble* xyz) {
    mesh.vertices.emplace_back(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]));
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }
};

void APIENTRY OnBegin(GLenum type, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->primitive = type;
  t->strip.clear();
}

void APIENTRY OnVertex(void* vertex, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->strip.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vertex)));
}

void APIENTRY OnEnd(void* data) {
  auto* t = static_cast<Tessellation*>(data);
  const std::vector<uint32_t>& v = t->strip;
  auto& out = t->mesh.indices;
  if (t->primitive == GL_TRIANGLES) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
  } else if (t->primitive == GL_TRIANGLE_FAN) {
    // All triangles of a fan share its first vertex: 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
    for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
  } else if (t->primitive == GL_TRIANGLE_STRIP) {
    for (size_t i = 0; i + 2 < v.size(); ++i) {
      // Every second triangle of a strip runs the other way round, so its first two corners are
      // swapped: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3).
      if (i % 2 == 0) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
      else out.insert(out.end(), {v[i + 1], v[i], v[i + 2]});
    }
  }
}

// GLU asks for a new vertex here where contours cross or points merge. The index handed back
// through `out` reaches OnVertex later like that of an input point. Without this callback,
// crossing contours would end in a tessellation error.
void APIENTRY OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  *out = reinterpret_cast<void*>(static_cast<uintptr_t>(t->Add(coords)));
}

void APIENTRY OnError(GLenum, void* data) { static_cast<Tessellation*>(data)->failed = true; }

void AddContour(GLUtesselator* tess, Tessellation& t, const PolygonPath& path, bool counterClockwise) {
  if (path.size() < 3) return;
  const bool isCounterClockwise = SignedArea2(path) > 0.0f;
  gluTessBeginContour(tess);
  for (size_t k = 0; k < path.size(); ++k) {
    // Reads the path backwards when it does not run the wanted way round. A simple outline then
    // adds 1 to the winding number and a hole takes 1 away, so a point inside both has 0 and the
    // positive rule leaves it out.
    const Vec2& p = isCounterClockwise == counterClockwise ? path[k] : path[path.size() - 1 - k];
    auto& xyz = t.coordinates.emplace_back(std::array<GLdouble, 3>{p.x, p.y, 0.0});
    const uint32_t index = t.Add(xyz.data());
    gluTessVertex(tess, xyz.data(), reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
  }
  gluTessEndContour(tess);
}

/// This thread's tessellator, set up once: making one costs as much again as tessellating a small ground,
/// which a ground with moving holes does every physics step.
class SharedTessellator {
 public:
  ~SharedTessellator() { Drop(); }
  GLUtesselator* Get() {
    // When creation fails, tess_ stays null and the next call tries again.
    if (!tess_ && (tess_ = gluNewTess())) {
      gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
      gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
      gluTessCallback(tess_, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
      gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
      gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
      gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
      // With the normal fixed to +z, GLU need not work out a plane from the points, and
      // counter-clockwise keeps one meaning for every area.
      gluTessNormal(tess_, 0.0, 0.0, 1.0);
    }
    return tess_;
  }
  /// Lets the tessellator go (after an error, so the next area starts from a fresh one).
  void Drop() {
    if (tess_) gluDeleteTess(tess_);
    // Cleared so that Get makes a new one and the destructor does not delete the old one twice.
    tess_ = nullptr;
  }

 private:
  GLUtesselator* tess_ = nullptr;
};

}  // namespace

float SignedArea2(const PolygonPath& path) {
  double sum = 0.0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2& a = path[i];
    const Vec2& b = path[(i + 1) % path.size()];
    // Sums the cross product of each edge's end points, with the last point joined to the first.
    // The square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, twice its area; listed
    // backwards it gives -2, and an empty path gives 0.
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum);
}

float PlanarMesh::Area() const {
  double area = 0.0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    area += 0.5 * std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y));
  }
  return static_cast<float>(area);
}

PlanarMesh TriangulateArea(const PolygonPath& outline, const std::vector<PolygonPath>& holes) {
  thread_local SharedTessellator shared;
  GLUtesselator* tess = shared.Get();
  if (!tess) return {};
  Tessellation t;
  gluTessBeginPolygon(tess, &t);
  AddContour(tess, t, outline, true);
  for (const PolygonPath& hole : holes) AddContour(tess, t, hole, false);
  gluTessEndPolygon(tess);
  if (t.failed) {
    // Triangles gathered before the error are thrown away too, so the caller gets an empty mesh,
    // never a partial one.
    shared.Drop();
    return {};
  }
  // Keep every triangle counter-clockwise (strip and fan output can flip them).
  for (size_t i = 0; i + 2 < t.mesh.indices.size(); i += 3) {
    const Vec2 a = t.mesh.vertices[t.mesh.indices[i]];
    const Vec2 b = t.mesh.vertices[t.mesh.indices[i + 1]];
    const Vec2 c = t.mesh.vertices[t.mesh.indices[i + 2]];
    if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) < 0) std::swap(t.mesh.indices[i + 1], t.mesh.indices[i + 2]);
  }
  return std::move(t.mesh);
}

}  // namespace tl
