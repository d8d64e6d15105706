#pragma once
// Any bytes as a moving animation scheme (a metadata file, base schemes
// and all), then 200 selections and pose changes of a legged puppet whose
// model names the scheme, on keys a generator seeded by the bytes picks.
// Whatever the scheme holds, its base chain ends, nothing crashes and
// every animation plays at a positive finite speed.
// Shared by the fuzz entry point and the test that runs it.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/PuppetKinds/Legged/MovingAnimations/MovingAnimTestPuppet.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr INDEX MAZ_STEPS = 200;

// The scheme as its file holds it.
inline std::string mazSchemeBytes(CMovingAnimationScheme *pmas) {
  const std::string str = filFuzzObjectBytes(mdTypeOf<CMovingAnimationScheme>(), pmas);
  FUZZ_CHECK(!str.empty());
  return str;
}

// A scheme with a record of each kind and a base scheme with more; with
// bLoop the base names the first scheme as its own base.
inline std::string mazFuzzSeed(BOOL bLoop) {
  pupFuzzDeclareTypes();
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  Ptr<CMovingAnimationScheme> pmasBase = mdlNewMovingAnimationScheme();
  pmas->mas_pmasBaseMovingAnimationScheme = pmasBase;
  tstAddAllAnim(pmas, "Walk", MAP_STAND, MAD_FORWARD, MAS_SLOW, 2.0f);
  tstSetTools(tstAddAllAnim(pmas, "Run", MAP_STAND, MAD_ANY, MAS_FAST, 5.0f).ama_aidTools, {"<Any>"});
  tstAddAllAnim(pmasBase, "Idle", MAP_ANY, MAD_ANY, MAS_ANY).ama_bTermInScheme = TRUE;
  pmas->mas_abmaBodyAnimations.Push().bma_idAnim = IDENT("Aim");
  tstAddTransition(pmas, "Crouch", MAP_STAND, MAP_CROUCH).pta_fAnimLerpTime = 0.1f;
  tstAddTransition(pmasBase, "GetUp", MAP_KO, MAP_STAND).pta_bReverse = TRUE;
  tstAddTransition(pmasBase, "FallDown", MAP_ANY, MAP_KO);
  if (bLoop) pmasBase->mas_pmasBaseMovingAnimationScheme = pmas;
  const std::string str = mazSchemeBytes(pmas);
  pmasBase->mas_pmasBaseMovingAnimationScheme = nullptr;
  pmas->mas_pmasBaseMovingAnimationScheme = nullptr;
  return str;
}

// The generator of the keys (xorshift), seeded by the bytes.
class CMazRandom {
public:
  CMazRandom(const uint8_t *pub, size_t ct) {
    for (size_t i = 0; i < ct; i++) mr_ul = (mr_ul ^ pub[i]) * 16777619u;
    if (mr_ul == 0) mr_ul = 1;
  }
  ULONG Next(void) {
    mr_ul ^= mr_ul << 13;
    mr_ul ^= mr_ul >> 17;
    mr_ul ^= mr_ul << 5;
    return mr_ul;
  }
  INDEX Below(INDEX ct) { return (INDEX)(Next() % (ULONG)ct); }

private:
  ULONG mr_ul = 2166136261u;
};

// Every animation of the model's newest state plays at a positive finite
// speed.
inline BOOL mazSpeedsAreSound(CLeggedPuppetEntity *pen) {
  CAnimQueue *paq = tstPuppetAnimQueue(pen);
  PlayedListImp *ppli = paq != nullptr ? paq->GetNewestState() : nullptr;
  for (INDEX i = 0; ppli != nullptr && i < ppli->pli_apaPlayedAnims.Count(); i++) {
    const FLOAT f = ppli->pli_apaPlayedAnims[i].pai_fSpeedMul;
    if (!std::isfinite(f) || !(f > 0.0f)) return FALSE;
  }
  return TRUE;
}

// Cuts every base reference of the chain, so that a chain that loops
// frees its schemes. Each scheme is held until all are cut: cutting one
// may drop the last reference of the next (the base of a looping chain is
// often held by nothing but the scheme above it).
inline void mazCutBaseChain(CMovingAnimationScheme *pmas) {
  std::vector<Ptr<CMovingAnimationScheme>> apmas;
  auto IsHeld = [&](CMovingAnimationScheme *p) {
    return std::any_of(apmas.begin(), apmas.end(), [p](const Ptr<CMovingAnimationScheme> &pHeld) { return pHeld.Get() == p; });
  };
  while (pmas != nullptr && !IsHeld(pmas)) {
    apmas.emplace_back(pmas);
    pmas = pmas->mas_pmasBaseMovingAnimationScheme.Get();
  }
  for (Ptr<CMovingAnimationScheme> &p : apmas) p->mas_pmasBaseMovingAnimationScheme = nullptr;
  apmas.clear();
}

// Runs the bytes; FALSE as soon as an animation plays at a speed that is
// no positive number or a transition ends before it starts.
inline BOOL mazFuzzMovingAnims(const uint8_t *pubData, size_t ctBytes) {
  pupFuzzDeclareTypes();
  Ptr<CMovingAnimationScheme> pmas(filFuzzReadObject<CMovingAnimationScheme>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pmas.Get() == nullptr) pmas = mdlNewMovingAnimationScheme();
  Ptr<CModelConfiguration> pmc =
    tstMovingAnimModel(pmas, {{"Idle", 1.0f}, {"Walk", 1.0f}, {"Run", 0.5f}, {"Aim", 1.0f}, {"Crouch", 0.25f},
                              {"GetUp", 2.0f}, {"FallDown", 0.05f}});
  CProjectInstance *ppiSaved = prjGetProjectInstance();
  const Time tmSaved = tim_tmCurrentTime;
  CFixedTimeGame *pgame = new CFixedTimeGame;
  prjSetProjectInstance(pgame);
  pgame->ftg_tmNow = simSecondsToTime(100.0);
  timSetCurrentTime(pgame->ftg_tmNow);
  CLeggedPuppetEntity *pen = tstNewMovingAnimPuppet(pmc);
  static const char *const astrTools[] = {"Rifle", "Knife", "Shield", "<Any>"};
  static const FLOAT afStretches[] = {1.0f, 2.0f, 0.0f, -1.0f, 0.5f};
  CMazRandom rnd(pubData, ctBytes);
  BOOL bSound = TRUE;
  for (INDEX i = 0; i < MAZ_STEPS && bSound; i++) {
    pen->en_ppPuppetPose = (EPuppetPose)rnd.Below(PP_RIDDEN + 1);
    pen->en_mdMoveDirection = (EMovingDirection)rnd.Below(MD_DOWN + 1);
    pen->en_cssShieldStatus = (CharacterShieldStatus)(rnd.Below(3) - 1);
    pen->en_ceCharacterEmotion = (CharacterEmotion)(rnd.Below(7) - 2);
    pen->en_marDesiredReadiness = (MovingAnimationReadiness)(rnd.Below(3) - 1);
    pen->en_fStretch = afStretches[rnd.Below(5)];
    pen->en_aactAttachedTools.PopAll();
    for (INDEX iTool = rnd.Below(6); iTool > 0; iTool--) {
      pen->en_aactAttachedTools.Push().act_idTool = IDENT(astrTools[rnd.Below(4)]);
    }
    const FLOAT fSpeed = (FLOAT)rnd.Below(17) * 0.5f;
    if (rnd.Below(3) == 0) {
      const EPuppetPose ppNew = (EPuppetPose)rnd.Below(PP_RIDDEN + 1);
      if (pen->PlayPoseChangeAnimation(fSpeed, pen->en_ppPuppetPose, ppNew, rnd.Below(2))) {
        bSound = pen->en_tmPoseChangeEnd.value > pgame->ftg_tmNow.value;
      }
    } else {
      pen->UpdateMovingAnimData(fSpeed);
      pen->SelectMovingAnimation(fSpeed);
    }
    if (rnd.Below(16) == 0) pen->PlayIdleAnimations();
    bSound = bSound && mazSpeedsAreSound(pen);
    pgame->ftg_tmNow = pgame->ftg_tmNow + simSecondsToTime(0.05);
    timSetCurrentTime(pgame->ftg_tmNow);
  }
  pen->en_aactAttachedTools.PopAll();
  tstDeleteMovingAnimPuppet(pen);
  pmc = nullptr;
  prjSetProjectInstance(ppiSaved);
  delete pgame;
  timSetCurrentTime(tmSaved);
  mazCutBaseChain(pmas);
  return bSound;
}
