// The engine's matrix inverse, matrix-to-quaternion, Euler-to-quaternion and
// ray-triangle functions against GLM's counterparts on the same inputs.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if __has_include(<glm/glm.hpp>)
// Times four math functions over one shared table of random inputs, one call per iteration.
// Inputs() builds the engine's table on first use, and GLMInputs() converts the same numbers into
// GLM's types before any timing starts. The benchmark functions walk their table in a ring, and
// the goal table pairs engine and GLM rows by name. This macro is defined when the GLM header is
// found; otherwise it counts as 0 in the #if lines below, and the GLM half drops out.
#define VIMO_BENCH_GLM 1
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/intersect.hpp>
#endif

namespace {

// Must stay a power of two, because the loops wrap with a mask: 1023 + 1 = 1024, and 1024 & 1023 =
// 0. With 1000 the mask 999 would skip part of the table.
#define INPUTS 1024

// Rows are found by name: the strings must equal the function names given to BENCHMARK, so a
// renamed function has to be renamed here too.
constexpr SBenchGoal _abgMath[] = {
  {"math, 4x4 matrix inverse ÷ GLM", "BM_VimoInvertMatrix44", "BM_GLMInverse", 1.2},
  {"math, matrix to quaternion ÷ GLM", "BM_VimoMatrixToQuaternion", "BM_GLMQuatCast", 1.2},
  {"math, Euler angles to quaternion ÷ GLM", "BM_VimoAnglesToQuaternion", "BM_GLMQuatFromEuler", 1.2},
  {"math, ray against triangle ÷ GLM", "BM_VimoIntersectRayTriangle", "BM_GLMIntersectRayTriangle", 1.2},
};
BENCH_GOALS(_abgMath);

// The seed is fixed, so a build sees the same inputs on each run. Entry i of the matrix, angle and
// ray arrays goes with corners 3 * i to 3 * i + 2.
struct SInputs {
  std::vector<Matrix44f> in_am44;
  std::vector<Matrix33f> in_am33;
  std::vector<Vector3f> in_avAngles;
  std::vector<Ray3f> in_aray;
  std::vector<Vector3f> in_avCorners;  // three per ray
  SInputs() {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<FLOAT> fd(-1.0f, 1.0f);
    for (INDEX i = 0; i < INPUTS; i++) {
      // The middle angle stays within ±1.5, just short of a quarter turn in radians (1.5708).
      const Vector3f vAngles(fd(rng) * 3.0f, fd(rng) * 1.5f, fd(rng) * 3.0f);
      in_avAngles.push_back(vAngles);
      const Matrix33f m = mthAnglesToMatrix(vAngles);
      in_am33.push_back(m);
      // Two diagonal entries are scaled and the bottom row gets values up to ±0.1 instead of
      // zeros, so the matrix is no rigid transform and transposing its rotation part would not
      // invert it.
      in_am44.push_back(Matrix44f(m.m00 * 2, m.m01, m.m02, fd(rng), m.m10, m.m11 * 3, m.m12, fd(rng),
                                  m.m20, m.m21, m.m22, fd(rng), fd(rng) * 0.1f, fd(rng) * 0.1f, fd(rng) * 0.1f, 1));
      // The ray starts at z = 5 and drifts sideways by at most 0.1 per unit down, so it reaches z
      // = 0 at most 0.5 off its start. Starts in ±1 therefore give both hits and misses. The
      // direction is not normalised.
      in_aray.push_back(Ray3f(Vector3f(fd(rng), fd(rng), 5.0f), Vector3f(fd(rng) * 0.1f, fd(rng) * 0.1f, -1.0f)));
      // The corners lie near (-1, -1, 0), (1, -1, 0) and (0, 1, 0). Moving one coordinate of a
      // corner by at most 0.2 varies the triangle without letting it collapse to a line.
      in_avCorners.push_back(Vector3f(-1 + fd(rng) * 0.2f, -1, 0));
      in_avCorners.push_back(Vector3f(1, -1 + fd(rng) * 0.2f, 0));
      in_avCorners.push_back(Vector3f(0, 1, fd(rng) * 0.2f));
    }
  }
};
// The static is built by the first caller, which the benchmarks do ahead of their loops, so
// filling the table is not timed.
const SInputs &Inputs(void) {
  static SInputs in;
  return in;
}

// DoNotOptimize forces the result to be produced; without it the compiler could drop a call whose
// value nobody reads. The other benchmarks here follow the same pattern.
void BM_VimoInvertMatrix44(benchmark::State &state) {
  const SInputs &in = Inputs();
  INDEX i = 0;
  for (auto _ : state) {
    Matrix44f m = mthInvertMatrix44(in.in_am44[i]);
    benchmark::DoNotOptimize(m);
    i = (i + 1) & (INPUTS - 1);
  }
}

void BM_VimoMatrixToQuaternion(benchmark::State &state) {
  const SInputs &in = Inputs();
  INDEX i = 0;
  for (auto _ : state) {
    Quaternion q = mthMatrixToQuaternion(in.in_am33[i]);
    benchmark::DoNotOptimize(q);
    i = (i + 1) & (INPUTS - 1);
  }
}

void BM_VimoAnglesToQuaternion(benchmark::State &state) {
  const SInputs &in = Inputs();
  INDEX i = 0;
  for (auto _ : state) {
    Quaternion q = mthAnglesToQuaternion(in.in_avAngles[i]);
    benchmark::DoNotOptimize(q);
    i = (i + 1) & (INPUTS - 1);
  }
}

// The last ray, i = 1023, uses corners 3069 to 3071, the end of the 3072 stored.
void BM_VimoIntersectRayTriangle(benchmark::State &state) {
  const SInputs &in = Inputs();
  INDEX i = 0;
  for (auto _ : state) {
    FLOAT f = mthIntersectRayTriangle(in.in_aray[i], in.in_avCorners[3 * i], in.in_avCorners[3 * i + 1],
                                      in.in_avCorners[3 * i + 2]);
    benchmark::DoNotOptimize(f);
    i = (i + 1) & (INPUTS - 1);
  }
}

#if VIMO_BENCH_GLM
// GLM keeps columns; the same numbers are read as its matrix.
glm::mat4 ToGLM(const Matrix44f &m) {
  // The constructor takes one column after another, so m03, m13 and m23 end up in GLM's last
  // column.
  return glm::mat4(m.m00, m.m10, m.m20, m.m30, m.m01, m.m11, m.m21, m.m31,
                   m.m02, m.m12, m.m22, m.m32, m.m03, m.m13, m.m23, m.m33);
}
glm::mat3 ToGLM(const Matrix33f &m) {
  return glm::mat3(m.m00, m.m10, m.m20, m.m01, m.m11, m.m21, m.m02, m.m12, m.m22);
}
glm::vec3 ToGLM(const Vector3f &v) { return glm::vec3(v.x, v.y, v.z); }

struct SGLMInputs {
  std::vector<glm::mat4> gi_am44;
  std::vector<glm::mat3> gi_am33;
  std::vector<glm::vec3> gi_avAngles, gi_avOrigins, gi_avDirections, gi_avCorners;
  SGLMInputs() {
    const SInputs &in = Inputs();
    for (INDEX i = 0; i < INPUTS; i++) {
      gi_am44.push_back(ToGLM(in.in_am44[i]));
      gi_am33.push_back(ToGLM(in.in_am33[i]));
      // The first two angles change places because glm::quat reads its vector as angles about x, y
      // and z: (0.5, 0.2, 0.1) is passed as (0.2, 0.5, 0.1).
      gi_avAngles.push_back(glm::vec3(in.in_avAngles[i].y, in.in_avAngles[i].x, in.in_avAngles[i].z));
      gi_avOrigins.push_back(ToGLM(in.in_aray[i].pos));
      gi_avDirections.push_back(ToGLM(in.in_aray[i].dir));
      for (INDEX j = 0; j < 3; j++) gi_avCorners.push_back(ToGLM(in.in_avCorners[3 * i + j]));
    }
  }
};
const SGLMInputs &GLMInputs(void) {
  static SGLMInputs gi;
  return gi;
}

void BM_GLMInverse(benchmark::State &state) {
  const SGLMInputs &gi = GLMInputs();
  INDEX i = 0;
  for (auto _ : state) {
    glm::mat4 m = glm::inverse(gi.gi_am44[i]);
    benchmark::DoNotOptimize(m);
    i = (i + 1) & (INPUTS - 1);
  }
}

void BM_GLMQuatCast(benchmark::State &state) {
  const SGLMInputs &gi = GLMInputs();
  INDEX i = 0;
  for (auto _ : state) {
    glm::quat q = glm::quat_cast(gi.gi_am33[i]);
    benchmark::DoNotOptimize(q);
    i = (i + 1) & (INPUTS - 1);
  }
}

void BM_GLMQuatFromEuler(benchmark::State &state) {
  const SGLMInputs &gi = GLMInputs();
  INDEX i = 0;
  for (auto _ : state) {
    glm::quat q(gi.gi_avAngles[i]);
    benchmark::DoNotOptimize(q);
    i = (i + 1) & (INPUTS - 1);
  }
}

void BM_GLMIntersectRayTriangle(benchmark::State &state) {
  const SGLMInputs &gi = GLMInputs();
  INDEX i = 0;
  for (auto _ : state) {
    glm::vec2 vBary;
    // Given a value up front because GLM can return on a miss before writing the distance, and
    // DoNotOptimize reads it either way.
    float fDistance = 0.0f;
    bool bHit = glm::intersectRayTriangle(gi.gi_avOrigins[i], gi.gi_avDirections[i], gi.gi_avCorners[3 * i],
                                          gi.gi_avCorners[3 * i + 1], gi.gi_avCorners[3 * i + 2], vBary, fDistance);
    benchmark::DoNotOptimize(bHit);
    benchmark::DoNotOptimize(fDistance);
    i = (i + 1) & (INPUTS - 1);
  }
}
#endif

}  // namespace

// Each engine case runs right beside its peer, so the two see the same load.
#if VIMO_BENCH_GLM
BENCHMARK(BM_VimoInvertMatrix44);
BENCHMARK(BM_GLMInverse);
BENCHMARK(BM_VimoMatrixToQuaternion);
BENCHMARK(BM_GLMQuatCast);
BENCHMARK(BM_VimoAnglesToQuaternion);
BENCHMARK(BM_GLMQuatFromEuler);
BENCHMARK(BM_VimoIntersectRayTriangle);
BENCHMARK(BM_GLMIntersectRayTriangle);
#else
// Without GLM the engine rows still run, but the peers named in the goals produce no times.
BENCHMARK(BM_VimoInvertMatrix44);
BENCHMARK(BM_VimoMatrixToQuaternion);
BENCHMARK(BM_VimoAnglesToQuaternion);
BENCHMARK(BM_VimoIntersectRayTriangle);
#endif
