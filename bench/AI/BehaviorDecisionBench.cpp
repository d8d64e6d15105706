// 10,000 periodic decisions ("Action") of brains whose behaviour holds three
// areas, each with a list of 16 actions with weight curves over distance,
// health and area ratio (actions that answer 1). Three brains stand with
// their foe in each area in turn. The peer is the same selection written as
// a Lua 5.1 function over tables (the same weights, piecewise-linear curves
// and draws) on Debian's Lua, run in the same process, and the same
// selection once more in plain C++ over vectors, the fair peer of the
// work itself. The puppets have no health, so all read a health ratio of 0.

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "bench/AI/BehaviorDecisionPeer.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A goal names a benchmark, its peer and a ratio of their times: 0.5 is half the Lua peer's time,
// 1.2 a fifth more than plain C++. The names are strings and must match the benchmark functions
// below.
constexpr SBenchGoal _abgBehaviorDecisions[] = {
  {"10,000 AI moment decisions ÷ Lua 5.1 tables", "BM_BehaviorDecisions", "BM_BehaviorDecisionsLuaPeer", 0.5},
  {"10,000 AI moment decisions ÷ the same selection in plain C++", "BM_BehaviorDecisions",
   "BM_BehaviorDecisionsPlainPeer", 1.2},
};
BENCH_GOALS(_abgBehaviorDecisions);

constexpr INDEX _ctDecisions = 10000;
constexpr INDEX _ctActions = 16;
// Outer distances in ascending order. The search takes the first area that reaches beyond the foe,
// so another order would pick the wrong one.
constexpr FLOAT _afAreas[] = {10.0f, 20.0f, 30.0f};
// Each foe stands halfway through its area: 5 in 0 to 10, 15 in 10 to 20, 25 in 20 to 30.
constexpr FLOAT _afFoes[] = {5.0f, 15.0f, 25.0f};

class CBdbAction : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBdbAction>(); }
  // Does no work, so the time measured is that of the selection.
  INDEX Execute(CEntity *) override { return 1; }
};

class CBdbPuppet : public CPuppetEntity {
public:
  QuatVect bp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBdbPuppet>(); }
  // Answers from a stored value. Overriding one overload hides the base's others, which the using
  // declaration below brings back.
  void GetPlacement(QuatVect &qv) const override { qv = bp_qvPlacement; }
  using CPuppetEntity::GetPlacement;
};

constexpr SDeclRecord _adrBehaviorDecisionBench[] = {
  mdStruct<CBdbAction>("CBdbAction").Base("CBehaviorAction"),
  mdStruct<CBdbPuppet>("CBdbPuppet").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("BehaviorDecisionBench", "BehaviorDecisionBench", _adrBehaviorDecisionBench);

// Called by all three benchmarks, hence the checks that keep a module from being declared twice.
// The bench's own module comes after the engine and project ones, as its classes derive from
// theirs.
void Declare(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
  if (modFindModule("BehaviorDecisionBench") == nullptr) mdDeclareModule("BehaviorDecisionBench");
  benchStartEngine();
}

// The same curves on both sides: (x, y) pairs of a piecewise-linear curve.
std::vector<float> CurvePoints(INDEX iAction, INDEX iKind) {
  // Gives 0.0 to 1.0 in tenths. Action 3 with kind 1 has 24 % 11 = 2, so f is 0.2 and the curve
  // runs from 0.4 through 1.0 to 1.0. No point lies below 0.2, so the weights stay positive.
  const float f = (float)((iAction * 7 + iKind * 3) % 11) / 10.0f;
  return {0.0f, 0.2f + f, 0.5f, 1.0f, 1.0f, 1.2f - f};
}

CGraph *NewCurve(const std::vector<float> &af) {
  std::vector<Vector2f> av;
  for (size_t i = 0; i + 1 < af.size(); i += 2) av.push_back(Vector2f(af[i], af[i + 1]));
  return new (mdTypeOf<CLinearGraph>()) CLinearGraph(av.data(), (INDEX)av.size());
}

std::vector<SBehaviorPeerArea> PeerAreas(void) {
  std::vector<SBehaviorPeerArea> aAreas;
  for (FLOAT fArea : _afAreas) {
    SBehaviorPeerArea pa{fArea, {}};
    for (INDEX i = 0; i < _ctActions; i++) {
      // Base weights repeat 1, 2, 3, 4 over the sixteen actions; the curves are for distance,
      // health and area ratio, in that order.
      pa.bpr_aActions.push_back({1.0f + (float)(i % 4), CurvePoints(i, 0), CurvePoints(i, 1), CurvePoints(i, 2)});
    }
    aAreas.push_back(pa);
  }
  return aAreas;
}

struct SBdbScene {
  Ptr<CCharacterBehavior> bs_pcb;
  std::vector<CBdbPuppet *> bs_apen;
  std::vector<CEntity *> bs_apenOthers;

  SBdbScene() {
    bs_pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
    bs_pcb->cb_acsCharacterStates.Add(pcs);
    // Built from the same data as the peers receive, so the weights and curves cannot drift apart.
    const std::vector<SBehaviorPeerArea> aAreas = PeerAreas();
    for (const SBehaviorPeerArea &pa : aAreas) {
      CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
      pcba->cba_fDistance = pa.bpr_fDistance;
      pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
      CBehaviorActionList &bal = pcba->cba_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
      // Must be the moment that BM_BehaviorDecisions asks for, or the brain finds no list to
      // choose from.
      bal.bal_idMoment = IDENT("Action");
      for (const SBehaviorPeerAction &a : pa.bpr_aActions) {
        CBdbAction *pba = new (mdTypeOf<CBdbAction>()) CBdbAction;
        pba->ba_fWeight = a.bpa_fWeight;
        pba->ba_pgrWeightOverDistanceMultiplier = NewCurve(a.bpa_afDistanceCurve);
        pba->ba_pgrWeightOverHealthMultiplier = NewCurve(a.bpa_afHealthCurve);
        pba->ba_pgrWeightOverAreaRatioMultiplier = NewCurve(a.bpa_afAreaCurve);
        bal.bal_abaActions.Add(pba);
      }
    }
    for (FLOAT fFoe : _afFoes) {
      CBdbPuppet *pen = new (mdTypeOf<CBdbPuppet>()) CBdbPuppet;
      CBdbPuppet *penFoe = new (mdTypeOf<CBdbPuppet>()) CBdbPuppet;
      // The puppet itself stays at the origin, so the foe's x is the distance between them.
      penFoe->bp_qvPlacement.v = Vector3f(fFoe, 0.0f, 0.0f);
      CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
      CBrainEntity *pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
      CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
      pen->en_pcbCharacterBehavior = bs_pcb;
      pen->en_henBrain = pbr;
      pbr->en_henPuppet = pen;
      pbrFoe->en_henPuppet = penFoe;
      penFoe->en_henBrain = pbrFoe;
      pbr->en_henFoeManager = pfm;
      // The foe is given as its brain, not its puppet; the foe's placement is reached through that
      // brain's en_henPuppet.
      pfm->en_henFoe = pbrFoe;
      bs_apen.push_back(pen);
      bs_apenOthers.insert(bs_apenOthers.end(), {pbr, pbrFoe, pfm, penFoe});
    }
  }
  // The entities are deleted here, the other entities before the puppets that own a behaviour.
  // bs_pcb is released after this body, as members are, so the behaviour outlives them.
  ~SBdbScene() {
    for (CBdbPuppet *pen : bs_apen) pen->en_pcbCharacterBehavior = nullptr;
    for (CEntity *pen : bs_apenOthers) mdDeleteObject(pen->mdGetDataType(), pen);
    for (CBdbPuppet *pen : bs_apen) mdDeleteObject(pen->mdGetDataType(), pen);
  }
};

void BM_BehaviorDecisions(benchmark::State &state) {
  Declare();
  SBdbScene bs;
  const IDENT idAction("Action");
  // The generator is global; its state is put back afterwards so that other code continues its own
  // sequence.
  const SRandomState rsSaved = mth_rsRandom;
  INDEX ctHandled = 0;
  for (auto _ : state) {
    // Reseeded on every pass, so all passes make the same decisions, from the same seed the peers
    // use for their draws.
    mthSetRandomSeed(1234, 5678);
    for (INDEX i = 0; i < _ctDecisions; i++) ctHandled += bs.bs_apen[i % 3]->GetBrain()->HandleAIMoment(idAction);
  }
  mth_rsRandom = rsSaved;
  benchmark::DoNotOptimize(ctHandled);
  // Decisions handled per pass. The peers report the same counter, which lets their selections be
  // compared.
  state.counters["handled"] = (double)ctHandled / (double)state.iterations();
}
BENCHMARK(BM_BehaviorDecisions)->Unit(benchmark::kMillisecond);

void BM_BehaviorDecisionsLuaPeer(benchmark::State &state) {
  if (!benchBehaviorPeerAvailable()) {
    state.SkipWithError("Debian's Lua 5.1 was not found");
    return;
  }
  Declare();
  // The engine's own draws, two per decision as the brain draws them.
  const SRandomState rsSaved = mth_rsRandom;
  mthSetRandomSeed(1234, 5678);
  std::vector<float> afDraws;
  for (INDEX i = 0; i < 2 * _ctDecisions; i++) afDraws.push_back(mthRndF());
  mth_rsRandom = rsSaved;
  // 200 and 0 are the active range and the health ratio, the same values the plain peer uses.
  benchBehaviorPeerLoad(PeerAreas(), 200.0f, 0.0f, std::vector<float>(std::begin(_afFoes), std::end(_afFoes)), afDraws);
  double dHandled = 0.0;
  for (auto _ : state) dHandled += benchBehaviorPeerRun((int)_ctDecisions);
  benchBehaviorPeerFree();
  benchmark::DoNotOptimize(dHandled);
  state.counters["handled"] = dHandled / (double)state.iterations();
}
BENCHMARK(BM_BehaviorDecisionsLuaPeer)->Unit(benchmark::kMillisecond);

// The Lua function's selection, line for line, in C++.
float PlainCurve(const std::vector<float> &c, float x) {
  const size_t n = c.size();
  // A missing curve leaves the weight as it is.
  if (n == 0) return 1.0f;
  if (x <= c[0]) return c[1];
  if (x >= c[n - 2]) return c[n - 1];
  for (size_t i = 2; i + 1 < n; i += 2) {
    if (c[i] >= x) {
      const float x0 = c[i - 2], y0 = c[i - 1], x1 = c[i], y1 = c[i + 1];
      // Interpolates back from the right-hand point. Between (0, 0.4) and (0.5, 1.0), x = 0.025
      // gives 1 + (-0.475 * -0.6) / -0.5 = 0.43.
      return y1 + (x - x1) * (y0 - y1) / (x0 - x1);
    }
  }
  // With ascending points only a NaN gets this far, since it fails all the comparisons above.
  return 0.0f;
}

int PlainDecide(const std::vector<SBehaviorPeerArea> &aAreas, float fActiveRange, float fHealth,
                const std::vector<float> &afDists, const std::vector<float> &afDraws, int ct,
                std::vector<float> &afWeights) {
  int ctHandled = 0;
  const size_t nd = afDists.size();
  for (int k = 0; k < ct; k++) {
    const float d = afDists[k % nd];
    // Two draws belong to each decision and the second one makes the choice: decision 0 uses draw
    // 1, decision 1 uses draw 3.
    const float fRnd = afDraws[2 * k + 1];
    const SBehaviorPeerArea *pArea = nullptr;
    float fInner = 0.0f;
    for (size_t i = 0; i < aAreas.size(); i++) {
      // The comparison is strict, so a foe at exactly 10 belongs to the second area.
      if (aAreas[i].bpr_fDistance > d) {
        pArea = &aAreas[i];
        if (i > 0) fInner = aAreas[i - 1].bpr_fDistance;
        break;
      }
    }
    if (pArea == nullptr) continue;
    const float fDr = d / fActiveRange;
    // How far the foe is through the area, 0 at the inner edge and 1 at the outer. At distance 15
    // it is (15 - 10) / (20 - 10) = 0.5, and the area ratio is 1 minus that.
    float t = (d - fInner) / (pArea->bpr_fDistance - fInner);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const float fAr = 1.0f - t;
    const std::vector<SBehaviorPeerAction> &aActs = pArea->bpr_aActions;
    afWeights.resize(aActs.size());
    float fTotal = 0.0f;
    for (size_t i = 0; i < aActs.size(); i++) {
      const SBehaviorPeerAction &a = aActs[i];
      float w = a.bpa_fWeight * PlainCurve(a.bpa_afDistanceCurve, fDr) * PlainCurve(a.bpa_afHealthCurve, fHealth) *
                PlainCurve(a.bpa_afAreaCurve, fAr);
      // Negative weights count as zero, so the running sum below can only grow.
      if (w < 0.0f) w = 0.0f;
      afWeights[i] = w;
      fTotal += w;
    }
    // With no positive weight there is nothing to choose, and the division by the total is
    // avoided.
    if (fTotal <= 0.0f) continue;
    float c = 0.0f;
    for (size_t i = 0; i < aActs.size(); i++) {
      if (afWeights[i] <= 0.0f) continue;
      c += afWeights[i] / fTotal;
      // Picks the first action whose running share exceeds the draw. Weights 1 and 3 give shares
      // 0.25 and 1.0, so a draw of 0.25 takes the second. If the sum never exceeds the draw,
      // nothing is counted.
      if (c > fRnd) {
        ctHandled++;
        break;
      }
    }
  }
  return ctHandled;
}

void BM_BehaviorDecisionsPlainPeer(benchmark::State &state) {
  Declare();
  const SRandomState rsSaved = mth_rsRandom;
  mthSetRandomSeed(1234, 5678);
  std::vector<float> afDraws;
  for (INDEX i = 0; i < 2 * _ctDecisions; i++) afDraws.push_back(mthRndF());
  mth_rsRandom = rsSaved;
  const std::vector<SBehaviorPeerArea> aAreas = PeerAreas();
  const std::vector<float> afFoes(std::begin(_afFoes), std::end(_afFoes));
  // Kept outside the loop so its storage is reused; after the first decision the resize needs no
  // allocation, as all areas hold sixteen actions.
  std::vector<float> afWeights;
  double dHandled = 0.0;
  for (auto _ : state) {
    dHandled += PlainDecide(aAreas, 200.0f, 0.0f, afFoes, afDraws, (int)_ctDecisions, afWeights);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(dHandled);
  state.counters["handled"] = dHandled / (double)state.iterations();
}
BENCHMARK(BM_BehaviorDecisionsPlainPeer)->Unit(benchmark::kMillisecond);

}  // namespace
