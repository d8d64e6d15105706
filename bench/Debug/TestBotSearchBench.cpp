// One step of the test bot's searches in a level of 10,000 ammunition
// items and 200 evil puppets over 1 km x 1 km among 400 solid boxes: the
// target search (the hostile puppets within 740 m, nearest first, each
// tried with a line of sight and a weapon until one is fought) and the item
// search (the items within 100 m that the player may take, nearest first,
// each tried with a line of sight until one is seen). Ours is the bot's own
// LookForTarget and LookForItems: the world information's puppets in one
// pass, the items through the collision grid by their hulls in squares
// that grow from 6.25 m until an item is seen. The peer is nanoflann
// (Debian's header-only k-d tree library, measured here only): radius
// searches over the same positions, in the same growing rings for the
// items, followed by the same hostility and pick tests and the same
// line-of-sight calls in the same order; both take their candidates
// nearest first the same way. The items lie still, so the peer's item tree
// is made once. In the first row the puppets walk between the steps, so
// the peer makes its puppet tree anew each step from where the puppets
// are; in the second they stand still and both trees are made once. Each
// step the player stands at the next of 64 places; both must fight and
// collect the same entities. Both are timed in the same iterations, each
// going first every other one; the counters give the mean time of each per
// step.

#include "bench/Runner/BenchGoals.h"
#include "bench/Game/PuppetBenchWorld.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <benchmark/benchmark.h>
#if VIMO_BENCH_NANOFLANN
#include <nanoflann.hpp>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr SBenchGoal _abgTestBotSearch[] = {
  {"test bot's target and item search, 10,000 items and 200 walking puppets ÷ nanoflann radius searches",
   "BM_TestBotSearch/1#ours_us", "BM_TestBotSearch/1#peer_us", 1.0},
  {"test bot's target and item search as above, the puppets standing still ÷ nanoflann, trees made once",
   "BM_TestBotSearch/0#ours_us", "BM_TestBotSearch/0#peer_us", 0},
};
BENCH_GOALS(_abgTestBotSearch);

constexpr INDEX TBS_ITEMS = 10000;
constexpr INDEX TBS_PUPPETS = 200;
constexpr INDEX TBS_BOXES = 400;
constexpr INDEX TBS_PLACES = 64;
constexpr FLOAT TBS_HALF_AREA = 500.0f;
constexpr FLOAT TBS_WALK = 0.1f;  // metres a step, along each puppet's own direction
constexpr FLOAT TBS_TARGET_RANGE2 = 547600.0f;
constexpr FLOAT TBS_ITEM_RANGE = 100.0f;
constexpr FLOAT TBS_ITEM_FIRST_RING = 6.25f;

// Shells where the scene puts them, on a hull as their mechanism's.
class CTbsItem : public CAmmoItemEntity {
public:
  QuatVect ti_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTbsItem>(); }
  void SetPlacement(const QuatVect &qv) override { ti_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = ti_qvPlacement; }
  void GetBoundingBox(Box3f &box) const override { box = Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }
};

// An evil puppet standing where the scene puts it.
class CTbsPuppet : public CPuppetEntity {
public:
  QuatVect tp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTbsPuppet>(); }
  void SetPlacement(const QuatVect &qv) override { tp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = tp_qvPlacement; }
};

constexpr SDeclRecord _adrTestBotSearchBench[] = {
  mdStruct<CTbsItem>("CTbsItem").Base("CAmmoItemEntity"),
  mdStruct<CTbsPuppet>("CTbsPuppet").Base("CPuppetEntity"),
};

}  // namespace

MD_DECLARE_BLOCK("TestBotSearchBench", "bench/TestBotSearchBench", _adrTestBotSearchBench);

namespace {

// A fixed sequence, the same in every run.
class CTbsRandom {
public:
  ULONG tr_ulState = 176;
  FLOAT Next(void) {
    tr_ulState = tr_ulState * 1664525UL + 1013904223UL;
    return (FLOAT)(tr_ulState >> 8) / 16777216.0f;
  }
  FLOAT Between(FLOAT f0, FLOAT f1) { return f0 + (f1 - f0) * Next(); }
};

#if VIMO_BENCH_NANOFLANN
struct STbsCloud {
  std::vector<Vector3f> tc_av;
  size_t kdtree_get_point_count(void) const { return tc_av.size(); }
  float kdtree_get_pt(size_t i, size_t iDim) const {
    const Vector3f &v = tc_av[i];
    return iDim == 0 ? v.x : iDim == 1 ? v.y : v.z;
  }
  template<class TBox> bool kdtree_get_bbox(TBox &) const { return false; }
};
typedef nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, STbsCloud>, STbsCloud, 3> CTbsTree;
#endif

struct STbsScene {
  std::unique_ptr<CPuppetBenchWorld> ts_ppbw;
  CWorldInfoEntity *ts_pwie = nullptr;
  CPlayerPuppetEntity *ts_ppup = nullptr;
  CAutoTestBotEntity *ts_pbot = nullptr;
  std::vector<CTbsItem *> ts_apenItems;
  std::vector<CTbsPuppet *> ts_apenPuppets;
  std::vector<Vector3f> ts_avPlaces;
  std::vector<Vector3f> ts_avWalks;

  STbsScene() {
    ts_ppbw = std::make_unique<CPuppetBenchWorld>(0.01f, 2.0f * TBS_HALF_AREA, 2.0f * TBS_HALF_AREA);
    if (modFindModule("TestBotSearchBench") == nullptr) mdDeclareModule("TestBotSearchBench");
    ts_pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
    wldAddEntity(ts_pwie);
    ts_pwie->OnCreate(nullptr);
    CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
    wldAddEntity(pgie);
    pgie->OnCreate(nullptr);
    ts_ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(ts_ppup);
    ts_ppup->OnCreate(nullptr);
    ts_ppup->en_pnfNetFlags |= PNF_ALIVE;
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ts_ppup->en_henBrain.Get());
    pgie->AttachPlayer(0, pbr, ts_ppup);
    ts_pbot = new (mdTypeOf<CAutoTestBotEntity>()) CAutoTestBotEntity;
    wldAddEntity(ts_pbot);
    ts_pbot->OnCreate(nullptr);
    ts_pbot->SetPlayerBrain(pbr);
    ts_ppup->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)((1UL << WI_KNIFE) | (1UL << WI_COLT) | (1UL << WI_SNIPER)));

    CTbsRandom rnd;
    std::vector<Box3f> aboxBoxes;
    for (INDEX i = 0; i < TBS_BOXES; i++) {
      const Vector3f vSize(rnd.Between(2.0f, 10.0f), 3.0f, rnd.Between(2.0f, 10.0f));
      const Vector3f vCenter(rnd.Between(-TBS_HALF_AREA, TBS_HALF_AREA), 1.5f, rnd.Between(-TBS_HALF_AREA, TBS_HALF_AREA));
      CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z));
      phu->SetCollisionType(CCollisionCategory("solid"));
      phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCenter));
      phu->Activate();
      aboxBoxes.push_back(Box3f(vCenter - vSize * 0.5f, vCenter + vSize * 0.5f));
    }
    // Nothing stands inside a box.
    auto RandomFreePlace = [&](FLOAT fHalf, FLOAT fY) {
      for (;;) {
        const Vector3f v(rnd.Between(-fHalf, fHalf), fY, rnd.Between(-fHalf, fHalf));
        BOOL bFree = TRUE;
        for (const Box3f &box : aboxBoxes) {
          if (v.x > box.Min().x - 0.5f && v.x < box.Max().x + 0.5f && v.z > box.Min().z - 0.5f &&
              v.z < box.Max().z + 0.5f) {
            bFree = FALSE;
          }
        }
        if (bFree) return v;
      }
    };
    for (INDEX i = 0; i < TBS_ITEMS; i++) {
      CTbsItem *pen = new (mdTypeOf<CTbsItem>()) CTbsItem;
      wldAddEntity(pen);
      pen->ai_aiAmmoIndex = AI_SHELLS;
      pen->ai_ctAmount = 10;
      pen->SetPlacement(QuatVect(Quaternion::Identity(), RandomFreePlace(TBS_HALF_AREA, 0.0f)));
      CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(CPrimitiveDesc(PRT_BOX, 0.5f, 0.5f, 0.5f));
      phu->SetCollisionType(CCollisionCategory("item"));
      phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), pen->ti_qvPlacement.v + Vector3f(0, 0.25f, 0)));
      phu->as_penOwner = pen;
      phu->Activate();
      ts_apenItems.push_back(pen);
    }
    for (INDEX i = 0; i < TBS_PUPPETS; i++) {
      CTbsPuppet *pen = new (mdTypeOf<CTbsPuppet>()) CTbsPuppet;
      wldAddEntity(pen);
      pen->en_baAlignment = BA_EVIL;
      pen->en_pnfNetFlags |= PNF_ALIVE;
      pen->SetPlacement(QuatVect(Quaternion::Identity(), RandomFreePlace(TBS_HALF_AREA, 1.0f)));
      ts_pwie->AddPuppetInExisting(pen);
      ts_apenPuppets.push_back(pen);
      const FLOAT fAngle = rnd.Between(0.0f, 6.2831853f);
      ts_avWalks.push_back(Vector3f(std::cos(fAngle), 0.0f, std::sin(fAngle)) * TBS_WALK);
    }
    for (INDEX i = 0; i < TBS_PLACES; i++) ts_avPlaces.push_back(RandomFreePlace(0.6f * TBS_HALF_AREA, 1.0f));
    ts_ppbw->Leave();
  }

  // Every puppet a step along its way, back at the far side once out of
  // the level.
  void Walk(void) {
    for (size_t i = 0; i < ts_apenPuppets.size(); i++) {
      Vector3f v = ts_apenPuppets[i]->tp_qvPlacement.v + ts_avWalks[i];
      if (v.x > TBS_HALF_AREA) v.x -= 2.0f * TBS_HALF_AREA;
      if (v.x < -TBS_HALF_AREA) v.x += 2.0f * TBS_HALF_AREA;
      if (v.z > TBS_HALF_AREA) v.z -= 2.0f * TBS_HALF_AREA;
      if (v.z < -TBS_HALF_AREA) v.z += 2.0f * TBS_HALF_AREA;
      ts_apenPuppets[i]->SetPlacement(QuatVect(Quaternion::Identity(), v));
    }
  }
  void StandAt(INDEX iPlace) {
    const QuatVect qv(Quaternion::Identity(), ts_avPlaces[iPlace]);
    ts_ppup->SetPlacement(qv);
    ts_pbot->GetBrain()->SetPlacement(qv);
  }
  // What the last search pushed, and an empty stack again.
  CEntity *TakePushedGoal(void) {
    CBaseGoalInfo *pgi = ts_pbot->GetTopGoal();
    CEntity *pen = pgi != nullptr ? pgi->bgi_henGoalEntity.Get() : nullptr;
    ts_pbot->DeleteAllGoals();
    return pen;
  }
};

STbsScene &TbsScene(void) {
  static STbsScene *pts = new STbsScene;
  return *pts;
}

#if VIMO_BENCH_NANOFLANN
// The found points nearest first, as the bot takes its candidates: the
// nearest by one pass, the rest from a heap made when they are asked for.
class CTbsNearestFirst {
public:
  explicit CTbsNearestFirst(std::vector<std::pair<unsigned int, float>> &aFound) : tnf_aFound(aFound) {}
  const std::pair<unsigned int, float> *Next(void) {
    if (tnf_ct == 0) return nullptr;
    if (!tnf_bStarted) {
      tnf_bStarted = true;
      size_t iNearest = 0;
      for (size_t i = 1; i < tnf_ct; i++) {
        if (tnf_aFound[i].second < tnf_aFound[iNearest].second) iNearest = i;
      }
      std::swap(tnf_aFound[iNearest], tnf_aFound[tnf_ct - 1]);
    } else {
      if (!tnf_bHeap) {
        tnf_bHeap = true;
        std::make_heap(tnf_aFound.begin(), tnf_aFound.begin() + tnf_ct, Farther);
      }
      std::pop_heap(tnf_aFound.begin(), tnf_aFound.begin() + tnf_ct, Farther);
    }
    return &tnf_aFound[--tnf_ct];
  }

private:
  static bool Farther(const std::pair<unsigned int, float> &f1, const std::pair<unsigned int, float> &f2) {
    return f1.second > f2.second;
  }
  std::vector<std::pair<unsigned int, float>> &tnf_aFound;
  size_t tnf_ct = tnf_aFound.size();
  bool tnf_bStarted = false, tnf_bHeap = false;
};
#endif

double TbsSecondsSince(const std::chrono::steady_clock::time_point &tp) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
}

void BM_TestBotSearch(benchmark::State &state) {
  STbsScene &ts = TbsScene();
  const BOOL bWalking = state.range(0) != 0;
  ts.ts_ppbw->Enter();
  CAutoTestBotEntity *pbot = ts.ts_pbot;
#if VIMO_BENCH_NANOFLANN
  STbsCloud clItems, clPuppets;
  for (CTbsItem *pen : ts.ts_apenItems) clItems.tc_av.push_back(pen->ti_qvPlacement.v);
  for (CTbsPuppet *pen : ts.ts_apenPuppets) clPuppets.tc_av.push_back(pen->tp_qvPlacement.v);
  CTbsTree treeItems(3, clItems, nanoflann::KDTreeSingleIndexAdaptorParams(10));
  CTbsTree treePuppets(3, clPuppets, nanoflann::KDTreeSingleIndexAdaptorParams(10));
  treeItems.buildIndex();
  treePuppets.buildIndex();
  std::vector<std::pair<unsigned int, float>> aFound;
  std::vector<std::pair<unsigned int, float>> aTakeable;
#endif
  double dOurs = 0, dPeer = 0;
  INDEX ctMismatches = 0, ctFought = 0, ctCollected = 0;
  INDEX iPlace = 0;
  BOOL bOursFirst = FALSE;
  CEntity *penOursTarget = nullptr, *penOursItem = nullptr;
  auto RunOurs = [&]() {
    auto tp = std::chrono::steady_clock::now();
    pbot->LookForTarget();
    dOurs += TbsSecondsSince(tp);
    penOursTarget = ts.TakePushedGoal();
    tp = std::chrono::steady_clock::now();
    pbot->LookForItems();
    dOurs += TbsSecondsSince(tp);
    penOursItem = ts.TakePushedGoal();
  };
  for (auto _ : state) {
    if (bWalking) ts.Walk();
    ts.StandAt(iPlace);
    iPlace = (iPlace + 1) % TBS_PLACES;
    bOursFirst = !bOursFirst;
    if (bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
    const auto tpPeer = std::chrono::steady_clock::now();
    const Vector3f vPuppet = ts.ts_ppup->GetPlacement().v;
    const float afQuery[3] = {vPuppet.x, vPuppet.y, vPuppet.z};
    // Unsorted results, taken nearest first as the bot takes its own.
    nanoflann::SearchParams sp;
    sp.sorted = false;
    CEntity *penPeerTarget = nullptr, *penPeerItem = nullptr;
    // Walking puppets need the tree made anew over where they are now, read
    // from the puppets as the bot reads them.
    if (bWalking) {
      clPuppets.tc_av.clear();
      for (CTbsPuppet *pen : ts.ts_apenPuppets) {
        QuatVect qv;
        pen->GetPlacement(qv);
        clPuppets.tc_av.push_back(qv.v);
      }
      treePuppets.buildIndex();
    }
    treePuppets.radiusSearch(afQuery, TBS_TARGET_RANGE2, aFound, sp);
    CTbsNearestFirst tnfPuppets(aFound);
    while (const std::pair<unsigned int, float> *pf = tnfPuppets.Next()) {
      CTbsPuppet *pen = ts.ts_apenPuppets[pf->first];
      if (!ts.ts_pwie->ArePuppetsHostile(ts.ts_ppup, pen, FALSE)) continue;
      if (pbot->CanSeeTarget(pen) && pbot->SelectWeaponForDistance(pf->second)) {
        penPeerTarget = pen;
        break;
      }
    }
    // The same rings as the bot's.
    FLOAT fInner2 = 0.0f;
    for (FLOAT fRing = TBS_ITEM_FIRST_RING; penPeerItem == nullptr; fRing *= 2.0f) {
      fRing = std::min(fRing, TBS_ITEM_RANGE);
      treeItems.radiusSearch(afQuery, fRing * fRing, aFound, sp);
      aTakeable.clear();
      for (const std::pair<unsigned int, float> &f : aFound) {
        if (f.second >= fInner2 && pbot->CanCollectItem(ts.ts_apenItems[f.first])) aTakeable.push_back(f);
      }
      CTbsNearestFirst tnfItems(aTakeable);
      while (const std::pair<unsigned int, float> *pf = tnfItems.Next()) {
        CTbsItem *pen = ts.ts_apenItems[pf->first];
        if (pbot->CanSeeItem(pen)) {
          penPeerItem = pen;
          break;
        }
      }
      if (fRing >= TBS_ITEM_RANGE) break;
      fInner2 = fRing * fRing;
    }
    dPeer += TbsSecondsSince(tpPeer);
    benchmark::DoNotOptimize(penPeerItem);
#endif
    if (!bOursFirst) RunOurs();
#if VIMO_BENCH_NANOFLANN
    // Equal distances may pick either; the scene's random places have none.
    if (penOursTarget != penPeerTarget || penOursItem != penPeerItem) ctMismatches++;
#endif
    ctFought += penOursTarget != nullptr ? 1 : 0;
    ctCollected += penOursItem != nullptr ? 1 : 0;
  }
  const double ctIterations = (double)state.iterations();
  state.counters["ours_us"] = dOurs / ctIterations * 1e6;
  state.counters["peer_us"] = dPeer / ctIterations * 1e6;
  state.counters["ratio"] = dPeer > 0 ? dOurs / dPeer : 0;
  state.counters["fought"] = ctFought / ctIterations;
  state.counters["collected"] = ctCollected / ctIterations;
  ts.ts_ppbw->Leave();
  if (ctMismatches > 0) state.SkipWithError("the bot and the trees chose different entities");
}
// The argument: whether the puppets walk between the steps.
BENCHMARK(BM_TestBotSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
