// The seeking projectiles' target search: 100 projectiles each run
// FindSeekingTarget every step over the 1,000 registered puppets for 1,000
// steps, a linear scan of the registry. The peer is nanoflann (Debian's
// header-only k-d tree library, measured here only): each step it rebuilds
// one tree over the same moved puppet positions and answers, for every
// projectile, a radius search of the seeking distance, then runs the same
// hostility, cone, turning-circle and score test on what it found. The
// puppets walk about a square field at standing heights; the projectiles
// fly level across it. The argument is the field's edge in metres: 200 is a
// large open level, 400 spreads the puppets so thinly that most lie beyond
// the seeking distance. Both are timed in the same iterations (1,000 steps
// each); the counters give the time of each per 1,000 steps.

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <benchmark/benchmark.h>
#if VIMO_BENCH_NANOFLANN
#include <nanoflann.hpp>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr SBenchGoal _abgSeeking[] = {
  {"seeking target search, 200 m field ÷ nanoflann k-d tree", "BM_SeekingTargets/200#ours_ms",
   "BM_SeekingTargets/200#peer_ms", 1.0},
  {"seeking target search, 400 m field ÷ nanoflann k-d tree", "BM_SeekingTargets/400#ours_ms",
   "BM_SeekingTargets/400#peer_ms", 0},
};
BENCH_GOALS(_abgSeeking);

constexpr INDEX _ctPuppets = 1000;
constexpr INDEX _ctProjectiles = 100;
constexpr INDEX _ctSteps = 1000;
constexpr FLOAT _fStep = 0.05f;
constexpr FLOAT _fDegToRad = 3.14159265358979f / 180.0f;
// Evil ones are hostile to the good shooter; the others are passed over.
constexpr EBrainAligment _abaSides[] = {BA_EVIL, BA_EVIL, BA_GOOD, BA_NEUTRAL};

class CSkbPuppet : public CPuppetEntity {
public:
  QuatVect sp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSkbPuppet>(); }
  void SetPlacement(const QuatVect &qv) override { sp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = sp_qvPlacement; }
};

// A projectile flying where the benchmark moves it.
class CSkbProjectile : public CBaseProjectileEntity {
public:
  QuatVect sp_qvPlacement = QuatVect::Identity();
  Vector3f sp_vVelocity = Vector3f(0, 0, 0);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSkbProjectile>(); }
  void GetPlacement(QuatVect &qv) const override { qv = sp_qvPlacement; }
  using CBaseProjectileEntity::GetPlacement;
  void GetLinearVelocity(Vector3f &v) override { v = sp_vVelocity; }
};

constexpr SDeclRecord _adrSeekingBench[] = {
  mdStruct<CSkbPuppet>("CSkbPuppet").Base("CPuppetEntity"),
  mdStruct<CSkbProjectile>("CSkbProjectile").Base("CBaseProjectileEntity"),
};
MD_DECLARE_BLOCK("SeekingBench", "SeekingBench", _adrSeekingBench);

#if VIMO_BENCH_NANOFLANN
struct SSkbCloud {
  std::vector<Vector3f> sc_av;
  size_t kdtree_get_point_count(void) const { return sc_av.size(); }
  float kdtree_get_pt(size_t i, size_t iDim) const {
    const Vector3f &v = sc_av[i];
    return iDim == 0 ? v.x : iDim == 1 ? v.y : v.z;
  }
  template<class TBox> bool kdtree_get_bbox(TBox &) const { return false; }
};
typedef nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, SSkbCloud>, SSkbCloud, 3> CSkbTree;
#endif

// A fixed sequence, the same in every run.
class CSkbRandom {
public:
  ULONG sr_ulState = 24680;
  FLOAT Next(void) {
    sr_ulState = sr_ulState * 1664525UL + 1013904223UL;
    return (FLOAT)(sr_ulState >> 8) / 16777216.0f;
  }
};

double SecondsSince(const std::chrono::steady_clock::time_point &tp) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
}

// What the peer's test of the found puppets takes from the projectile once.
struct SSkbShot {
  Vector3f ss_vP, ss_vHeading, ss_vLeft, ss_vRight;
  FLOAT ss_fR, ss_fCone, ss_fMaxDist, ss_fRatio;
  BOOL ss_abHostile[BA_HATE_ALL + 1];
};

SSkbShot PeerShot(CSkbProjectile *pen, CWorldInfoEntity *pwie) {
  const CBaseProjectileParams &bp = *pen->GetParams();
  SSkbShot ss;
  const Quaternion &q = pen->sp_qvPlacement.q;
  const Vector3f X(1 - 2 * q.y * q.y - 2 * q.z * q.z, 2 * q.x * q.y + 2 * q.z * q.w, 2 * q.x * q.z - 2 * q.y * q.w);
  ss.ss_vP = pen->sp_qvPlacement.v;
  ss.ss_vHeading = prjSafeNormalize(pen->sp_vVelocity);
  ss.ss_fR = Length(pen->sp_vVelocity) / (bp.bp_fSeekingAngularVelocity * _fDegToRad);
  ss.ss_vLeft = ss.ss_vP - X * ss.ss_fR;
  ss.ss_vRight = ss.ss_vP + X * ss.ss_fR;
  ss.ss_fCone = pen->en_fSeekingConeCos;
  ss.ss_fMaxDist = bp.bp_fSeekingMaxDistance;
  ss.ss_fRatio = bp.bp_fSeekingAngVSDistRatio;
  for (INDEX ba = 0; ba <= BA_HATE_ALL; ba++) {
    ss.ss_abHostile[ba] =
      pwie->AreAlignmentsHostile((EBrainAligment)pen->en_diInflictor.di_iAlignment, (EBrainAligment)ba);
  }
  return ss;
}

// The peer's test of one found puppet, the search's own rules: its score,
// 0 when it does not qualify.
FLOAT PeerScore(const SSkbShot &ss, CPuppetEntity *ppup, CEntity *&penCandidate) {
  if (!ss.ss_abHostile[ppup->en_baAlignment]) return 0.0f;
  CEntity *penRide = ppup->en_henRide.Get();
  penCandidate = penRide != nullptr ? penRide : ppup;
  CPuppetEntity *ppupRide = penRide != nullptr ? dynamic_cast<CPuppetEntity *>(penRide) : nullptr;
  const Vector3f T = penRide == nullptr   ? ppup->GetTargetPoint(1)
                     : ppupRide != nullptr ? ppupRide->GetTargetPoint(1)
                                           : penRide->GetPlacement().v;
  const Vector3f vTo = T - ss.ss_vP;
  const FLOAT fDist = Length(vTo);
  if (!(fDist <= ss.ss_fMaxDist)) return 0.0f;
  const FLOAT fCosA = Dot(ss.ss_vHeading, vTo) / fDist;
  if (!(fCosA >= ss.ss_fCone)) return 0.0f;
  if (Length(ss.ss_vLeft - T) < ss.ss_fR || Length(ss.ss_vRight - T) < ss.ss_fR) return 0.0f;
  const FLOAT fAngle = std::clamp((fCosA - ss.ss_fCone) / (1.0f - ss.ss_fCone), 0.0f, 1.0f);
  const FLOAT fDistScore = std::clamp((ss.ss_fMaxDist - fDist) / ss.ss_fMaxDist, 0.0f, 1.0f);
  return (1.0f - ss.ss_fRatio) * fAngle + ss.ss_fRatio * fDistScore;
}

void DeclareSeekingBench(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
  if (modFindModule("SeekingBench") == nullptr) mdDeclareModule("SeekingBench");
  benchStartEngine();
}

void BM_SeekingTargets(benchmark::State &state) {
  DeclareSeekingBench();
  const FLOAT fField = (FLOAT)state.range(0);
  const auto Wrap = [fField](FLOAT f) { return f < 0 ? f + fField : f >= fField ? f - fField : f; };
  CWorldInfoEntity *pwie = memNewTypedObject<CWorldInfoEntity>(mdTypeOf<CWorldInfoEntity>());
  CWorldInfoEntity *pwieSaved = wldGetWorldInfo();
  wldSetWorldInfo(pwie);
  CSkbRandom rnd;
  std::vector<CSkbPuppet *> apen;
  std::vector<Vector3f> avPosition, avVelocity;
  for (INDEX i = 0; i < _ctPuppets; i++) {
    CSkbPuppet *pen = memNewTypedObject<CSkbPuppet>(mdTypeOf<CSkbPuppet>());
    pen->en_baAlignment = _abaSides[i % 4];
    pwie->AddPuppetInExisting(pen);
    apen.push_back(pen);
    avPosition.push_back(Vector3f(rnd.Next() * fField, rnd.Next() * 2.0f, rnd.Next() * fField));
    // Walking pace, metres per step.
    avVelocity.push_back(Vector3f(rnd.Next() - 0.5f, 0.0f, rnd.Next() - 0.5f) * (4.0f * _fStep));
  }
  Ptr<CBaseProjectileParams> pbp(new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams);
  pbp->bp_ulFlags = PF_SEEK_TARGET;
  std::vector<CSkbProjectile *> apenShots;
  for (INDEX i = 0; i < _ctProjectiles; i++) {
    CSkbProjectile *pen = memNewTypedObject<CSkbProjectile>(mdTypeOf<CSkbProjectile>());
    pen->en_pbppProjectileParams = pbp;
    pen->en_fSeekingConeCos = std::cos(pbp->bp_fSeekingConeDeg * _fDegToRad);
    pen->en_diInflictor.di_iAlignment = BA_GOOD;
    const Quaternion q = mthAnglesToQuaternion(Vector3f(rnd.Next() * 6.2831853f, 0.0f, 0.0f));
    pen->sp_qvPlacement = QuatVect(q, Vector3f(rnd.Next() * fField, 1.0f + rnd.Next(), rnd.Next() * fField));
    pen->sp_vVelocity = prjLaunchDirection(q) * pbp->bp_fFlyingSpeed;
    apenShots.push_back(pen);
  }
#if VIMO_BENCH_NANOFLANN
  SSkbCloud cl;
  CSkbTree tree(3, cl, nanoflann::KDTreeSingleIndexAdaptorParams(10));
  std::vector<std::pair<uint32_t, float>> aFound;
  const float fRadius2 = pbp->bp_fSeekingMaxDistance * pbp->bp_fSeekingMaxDistance;
#endif
  std::vector<CEntity *> apenOurs(_ctProjectiles), apenPeer(_ctProjectiles);
  double dOurs = 0, dPeer = 0;
  SQUAD sqMismatches = 0, sqFound = 0;
  BOOL bOursFirst = FALSE;
  auto RunOurs = [&]() {
    const auto tp = std::chrono::steady_clock::now();
    for (INDEX i = 0; i < _ctProjectiles; i++) {
      Handle<CEntity> hen;
      apenShots[i]->FindSeekingTarget(hen);
      apenOurs[i] = hen.Get();
    }
    dOurs += SecondsSince(tp);
  };
  for (auto _ : state) {
    for (INDEX iStep = 0; iStep < _ctSteps; iStep++) {
      // The step moves everybody; both sides see the same positions.
      for (INDEX i = 0; i < _ctPuppets; i++) {
        Vector3f &v = avPosition[i];
        v = v + avVelocity[i];
        v = Vector3f(Wrap(v.x), v.y, Wrap(v.z));
        apen[i]->SetPlacement(QuatVect(Quaternion::Identity(), v));
      }
      for (CSkbProjectile *pen : apenShots) {
        Vector3f &v = pen->sp_qvPlacement.v;
        v = v + pen->sp_vVelocity * _fStep;
        v = Vector3f(Wrap(v.x), v.y, Wrap(v.z));
      }
      // Each goes first every other step, so that neither finds the caches
      // the other warmed more often.
      bOursFirst = !bOursFirst;
      if (bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
      const auto tp = std::chrono::steady_clock::now();
      cl.sc_av.clear();
      for (INDEX i = 0; i < _ctPuppets; i++) {
        QuatVect qv;
        apen[i]->GetPlacement(qv);
        cl.sc_av.push_back(qv.v);
      }
      tree.buildIndex();
      nanoflann::SearchParams sp;
      sp.sorted = false;
      for (INDEX iShot = 0; iShot < _ctProjectiles; iShot++) {
        CSkbProjectile *penShot = apenShots[iShot];
        const Vector3f &vP = penShot->sp_qvPlacement.v;
        const float afQuery[3] = {vP.x, vP.y, vP.z};
        tree.radiusSearch(afQuery, fRadius2, aFound, sp);
        const SSkbShot ss = PeerShot(penShot, pwie);
        sqFound += (SQUAD)aFound.size();
        // Ties keep the earlier puppet of the registry.
        FLOAT fBest = 0.0f;
        uint32_t iBest = 0xFFFFFFFFu;
        CEntity *penBest = nullptr;
        for (const std::pair<uint32_t, float> &pr : aFound) {
          CEntity *penCandidate = nullptr;
          const FLOAT fScore = PeerScore(ss, apen[pr.first], penCandidate);
          if (fScore > fBest || (fScore == fBest && fScore > 0.0f && pr.first < iBest)) {
            fBest = fScore;
            iBest = pr.first;
            penBest = penCandidate;
          }
        }
        apenPeer[iShot] = penBest;
      }
      dPeer += SecondsSince(tp);
#endif
      if (!bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
      for (INDEX i = 0; i < _ctProjectiles; i++) sqMismatches += apenOurs[i] != apenPeer[i] ? 1 : 0;
      benchmark::DoNotOptimize(apenPeer.data());
#endif
      benchmark::DoNotOptimize(apenOurs.data());
    }
  }
  const double ctIterations = (double)state.iterations();
  state.counters["ours_ms"] = dOurs / ctIterations * 1e3;
  state.counters["peer_ms"] = dPeer / ctIterations * 1e3;
  state.counters["ratio"] = dPeer > 0 ? dOurs / dPeer : 0;
  state.counters["peer_found"] = (double)sqFound / ctIterations / _ctSteps / _ctProjectiles;
  if (sqMismatches > 0) state.SkipWithError("the scan and the tree chose different targets");

  for (CSkbProjectile *pen : apenShots) obDeleteObject(pen);
  for (CSkbPuppet *pen : apen) obDeleteObject(pen);
  obDeleteObject(pwie);
  wldSetWorldInfo(pwieSaved);
}
BENCHMARK(BM_SeekingTargets)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
