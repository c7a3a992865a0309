/*
 * Builds outlines for rounded rectangles and circles, moves outlines along their edge normals and
 * cuts them into triangles. Most of it rests on the sign of the cross product, which with y
 * pointing down is positive for a clockwise turn. The path builders go round clockwise, so
 * signedArea is positive for them; offsetPolygon is told that sign, while triangulate works it out
 * for itself. Outlines do not repeat their first point to close.
 */
#include "polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float length(Point a) { return std::sqrt(dot(a, a)); }

// Compares the direction of the turn at each corner and gives up at the first that differs. Turns
// too slight to have a clear sign, as at points along a straight side or repeated points, are
// passed over.
bool isConvex(const std::vector<Point>& p) {
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    float c = cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
    if (std::abs(c) < 1e-6f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// True for either winding, and for points on an edge, where one of the products is zero.
bool inTriangle(Point p, Point a, Point b, Point c) {
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

int arcSegments(float radius, float tolerance) {
  if (radius <= tolerance) return 1;
  // A chord spanning an angle s strays radius * (1 - cos(s / 2)) from its arc; this solves for s.
  // Radius 30 with tolerance 0.25 gives about 0.258 radians, so a quarter turn takes 7 segments.
  float step = 2 * std::acos(std::clamp(1 - tolerance / radius, -1.f, 1.f));
  return std::clamp(int(std::ceil((kPi / 2) / std::max(step, 1e-3f))), 2, 64);
}

}  // namespace

float signedArea(const std::vector<Point>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

std::vector<Point> offsetPolygon(const std::vector<Point>& p, float d, float orientation) {
  std::size_t n = p.size();
  std::vector<Point> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    Point e = p[(i + 1) % n] - p[i];
    float len = length(e);
    // On a clockwise outline the top edge (10, 0) gives (0, -1), up and outwards; orientation
    // flips this for the other winding. A zero-length edge gets no normal, leaving the corner to
    // its neighbour's.
    normals[i] = len > 0 ? Point{e.y / len, -e.x / len} * orientation : Point{};
  }
  std::vector<Point> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    Point n0 = normals[(i + n - 1) % n], n1 = normals[i];
    Point m = n0 + n1;
    float denom = 1 + dot(n0, n1);
    // Dividing by 1 + dot makes both edges move by exactly d: normals (-1, 0) and (0, -1) give
    // (-1, -1). When the sides fold back on each other the divisor nears zero, so one normal
    // stands in.
    Point miter = denom > 1e-3f ? m * (1 / denom) : n1;
    float ml = length(miter);
    if (ml > 4) miter = miter * (4 / ml);
    out[i] = p[i] + miter * d;
  }
  return out;
}

std::vector<int> triangulate(const std::vector<Point>& p) {
  std::vector<int> tris;
  int n = int(p.size());
  if (n < 3) return tris;
  if (isConvex(p)) {
    for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, i, i + 1});
    return tris;
  }
  float orient = signedArea(p) > 0 ? 1.f : -1.f;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = i;
  int guard = n * n;
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      // Multiplying by orient makes outward corners positive for either winding. Straight corners
      // are skipped too.
      if (cross(p[b] - p[a], p[c] - p[b]) * orient <= 0) continue;  // reflex corner
      bool empty = true;
      for (int j : idx) {
        if (j != a && j != b && j != c && inTriangle(p[j], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      tris.insert(tris.end(), {a, b, c});
      // Removing b shifts the positions after it, so the search starts again from the front.
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  if (idx.size() == 3) {
    tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  } else {
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
  }
  return tris;
}

std::vector<Point> roundedRectPath(const Rect& r, float radius, float tolerance) {
  // Radius 100 on a 40 x 30 rectangle becomes 15. The sides must not be negative, as clamp needs
  // its upper bound no lower than 0.
  radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
  if (radius <= 0) return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
  int seg = arcSegments(radius, tolerance);
  std::vector<Point> pts;
  const Point centers[4] = {{r.right() - radius, r.y + radius},
                            {r.right() - radius, r.bottom() - radius},
                            {r.x + radius, r.bottom() - radius},
                            {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // The first corner, top right, starts at -90 degrees, which is straight up; each next one
    // starts a quarter turn further clockwise.
    float start = -kPi / 2 + float(corner) * kPi / 2;
    // Both ends of the arc are included, so the straight sides arise between one arc's last point
    // and the next one's first.
    for (int i = 0; i <= seg; ++i) {
      float t = start + float(i) * (kPi / 2) / float(seg);
      pts.push_back({centers[corner].x + radius * std::cos(t), centers[corner].y + radius * std::sin(t)});
    }
  }
  return pts;
}

std::vector<Point> circlePath(Point c, float radius, float tolerance) {
  int seg = arcSegments(radius, tolerance) * 4;
  std::vector<Point> pts;
  // Stops short of the full turn, which would repeat the first point.
  for (int i = 0; i < seg; ++i) {
    float t = 2 * kPi * float(i) / float(seg);
    pts.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
  }
  return pts;
}

}  // namespace engine
