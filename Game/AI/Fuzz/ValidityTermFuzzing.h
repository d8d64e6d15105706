#pragma once
// A validity-term tree read from outside bytes (a term as a ".cb" holds it
// inside an action), evaluated for a test brain with a puppet and a foe
// manager, sometimes with a foe, on action-selection data drawn from the
// bytes; for the fuzz entry point and the test that runs it. Whatever the
// bytes hold, every answer is 0 or 1, the same on a second evaluation and
// for a copy, enumerations are inside their values after reading, a tree
// of more than AI_TERM_MAX_NESTING combiners is FALSE, and terms linked
// twice or in a loop neither hang the evaluation nor go twice.

#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Behaviors/Terms/FoeTerms.h"
#include "Game/AI/Behaviors/Terms/HealthTerm.h"
#include "Game/AI/Behaviors/Terms/TermCombiner.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#define AI_FUZZ_TERM_EVALUATIONS 32

// Puppets that stand where they are put, without a mechanism or a model;
// counted as the classes they derive from.
class CFuzzTermPuppet : public CPuppetEntity {
public:
  QuatVect ftp_qvPlacement = QuatVect::Identity();
  void GetPlacement(QuatVect &qv) const override { qv = ftp_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { ftp_qvPlacement = qv; }
};
class CFuzzTermLeggedPuppet : public CLeggedPuppetEntity {
public:
  QuatVect ftp_qvPlacement = QuatVect::Identity();
  void GetPlacement(QuatVect &qv) const override { qv = ftp_qvPlacement; }
  using CLeggedPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { ftp_qvPlacement = qv; }
};

inline std::string aiFuzzTermBytes(CBAValidityTerm *pvt) {
  const std::string str = filFuzzObjectBytes(pvt->mdGetDataType(), pvt);
  FUZZ_CHECK(!str.empty());
  return str;
}

// OR of a low health and a foe not behind.
inline std::string aiFuzzTermSeed(void) {
  aiFuzzDeclareTypes();
  CBAVTTermCombiner *ptc = new (mdTypeOf<CBAVTTermCombiner>()) CBAVTTermCombiner;
  ptc->vtr_tcTermCombineOperation = TC_OR;
  CBAVTHealth *pvth = new (mdTypeOf<CBAVTHealth>()) CBAVTHealth;
  pvth->vth_slValue = 50;
  CBAVTFoeAngle *pvtfa = new (mdTypeOf<CBAVTFoeAngle>()) CBAVTFoeAngle;
  pvtfa->vt_bNotTrue = TRUE;
  ptc->tc_pTermA = pvth;
  ptc->tc_pTermB = pvtfa;
  const std::string strBytes = aiFuzzTermBytes(ptc);
  obDeleteObject(ptc);
  return strBytes;
}

// A chain of combiners, each holding the next as its term A and a foe test
// as its term B.
inline std::string aiFuzzTermChainSeed(INDEX ctCombiners, TermCombiner tc) {
  aiFuzzDeclareTypes();
  CBAValidityTerm *pvtChain = new (mdTypeOf<CBAVTHasFoe>()) CBAVTHasFoe;
  for (INDEX i = 0; i < ctCombiners; i++) {
    CBAVTTermCombiner *ptc = new (mdTypeOf<CBAVTTermCombiner>()) CBAVTTermCombiner;
    ptc->vtr_tcTermCombineOperation = tc;
    ptc->tc_pTermA = pvtChain;
    ptc->tc_pTermB = new (mdTypeOf<CBAVTHasFoe>()) CBAVTHasFoe;
    pvtChain = ptc;
  }
  const std::string strBytes = aiFuzzTermBytes(pvtChain);
  obDeleteObject(pvtChain);
  return strBytes;
}

// The combiners on the deepest path to each term as the walk first meets
// it (a damaged file may link terms twice or in a loop), and whether every
// read enumeration is inside its values.
inline std::pair<INDEX, BOOL> aiFuzzInspectTerms(CBAValidityTerm *pvtRoot) {
  INDEX ctDeepest = 0;
  BOOL bInRange = TRUE;
  std::vector<std::pair<CBAValidityTerm *, INDEX>> apvt{{pvtRoot, 0}};
  std::unordered_set<CBAValidityTerm *> setSeen;
  while (!apvt.empty()) {
    auto [pvt, ctAbove] = apvt.back();
    apvt.pop_back();
    if (pvt == nullptr || !setSeen.insert(pvt).second) continue;
    if (CBAVTHealth *pvth = dynamic_cast<CBAVTHealth *>(pvt)) {
      bInRange = bInRange && pvth->vth_hoObservation >= HO_BELOW && pvth->vth_hoObservation <= HO_HEALED_EVERY;
    }
    CBAVTTermCombiner *ptc = dynamic_cast<CBAVTTermCombiner *>(pvt);
    if (ptc == nullptr) continue;
    bInRange = bInRange && (ptc->vtr_tcTermCombineOperation == TC_AND || ptc->vtr_tcTermCombineOperation == TC_OR);
    ctDeepest = std::max(ctDeepest, ctAbove + 1);
    apvt.push_back({ptc->tc_pTermA, ctAbove + 1});
    apvt.push_back({ptc->tc_pTermB, ctAbove + 1});
  }
  return {ctDeepest, bInRange};
}

// FALSE when a rule broke; TRUE also for bytes that hold no term.
inline BOOL aiFuzzValidityTerm(const uint8_t *pub, size_t ct) {
  aiFuzzDeclareTypes();
  const CMetaPointer mp = aiFuzzReadObject(pub, ct);
  if (!mp.IsValid()) return TRUE;
  CDataType *pdtTerm = mdTypeOf<CBAValidityTerm>();
  if (mp.mp_pdtDataType != pdtTerm && !mdIsDerivedFrom(mp.mp_pdtDataType, pdtTerm)) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return TRUE;
  }
  CBAValidityTerm *pvt = static_cast<CBAValidityTerm *>(static_cast<CObject *>(mp.mp_pvObject));
  const auto [ctNesting, bInRange] = aiFuzzInspectTerms(pvt);
  BOOL bSound = bInRange;
  CBAValidityTerm *pvtCopy = aiCopyValidityTerm(pvt);
  bSound = bSound && pvtCopy != nullptr;
  (void)pvt->mdGetName();
  (void)pvt->GetLabel();

  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CFuzzTermPuppet;
  CLeggedPuppetEntity *penFoe = new (mdTypeOf<CLeggedPuppetEntity>()) CFuzzTermLeggedPuppet;
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  CBrainEntity *pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
  pen->en_henBrain = pbr;
  pbr->en_henPuppet = pen;
  pbr->en_henFoeManager = pfm;
  penFoe->en_henBrain = pbrFoe;
  pbrFoe->en_henPuppet = penFoe;

  // The data from the bytes themselves, so an input replays the same way.
  std::seed_seq ss(pub, pub + ct);
  std::mt19937 rng(ss);
  auto Draw = [&](INDEX iMin, INDEX iMax) { return std::uniform_int_distribution<INDEX>(iMin, iMax)(rng); };
  const IDENT aidAreas[] = {IDENT(), IDENT("Near"), IDENT("Far")};
  CActionSelectionData asd;
  asd.asd_pbenCharacterBrain = pbr;
  for (INDEX i = 0; i < AI_FUZZ_TERM_EVALUATIONS && bSound; i++) {
    pfm->en_henFoe = Draw(0, 3) != 0 ? pbrFoe : nullptr;
    pfm->en_bHasFoeCandidates = Draw(0, 1);
    penFoe->en_psState = (PuppetState)Draw(PS_DEFAULT, LPS_LETHAL_KNOCK_OUT);
    penFoe->en_bMeleeHitFoe = Draw(0, 1);
    pen->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f((FLOAT)Draw(-4, 4), (FLOAT)Draw(-2, 2), 0.0f)),
                               Vector3f((FLOAT)Draw(-20, 20), 0.0f, (FLOAT)Draw(-20, 20))));
    penFoe->SetPlacement(QuatVect(Quaternion::Identity(),
                                  Vector3f((FLOAT)Draw(-20, 20), (FLOAT)Draw(-5, 5), (FLOAT)Draw(-20, 20))));
    pen->SetMaxHealth(Draw(0, 3) == 0 ? 0x7FFFFFFF : 100);
    pen->en_slHealth.Set(Draw(0, 3) == 0 ? 0x7FFFFFFF : Draw(-10, 100));
    pen->en_slLastDamage = Draw(0, 3) == 0 ? 0x7FFFFFFF : Draw(0, 50);
    pen->en_slAccuDamage = Draw(0, 200);
    pbr->en_tmAIStateStarted = Time{(SQUAD)Draw(-10, 10) * TIM_ONESECOND};
    asd.asd_idCurrentArea = aidAreas[Draw(0, 2)];
    const BOOL bTrue = pvt->IsTrue(asd);
    bSound = (bTrue == 0 || bTrue == 1) && pvt->IsTrue(asd) == bTrue && pvtCopy->IsTrue(asd) == bTrue;
    bSound = bSound && (ctNesting <= AI_TERM_MAX_NESTING || !bTrue);
  }

  pen->en_henBrain = nullptr;
  penFoe->en_henBrain = nullptr;
  for (CObject *pob : {(CObject *)pbr, (CObject *)pbrFoe, (CObject *)pfm, (CObject *)pen, (CObject *)penFoe}) {
    obDeleteObject(pob);
  }
  if (pvtCopy != nullptr) obDeleteObject(pvtCopy);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  return bSound;
}
