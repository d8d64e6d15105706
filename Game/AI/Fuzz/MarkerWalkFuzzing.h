#pragma once
// A chain of path markers made from outside bytes (positions, next and
// previous links that may point anywhere in the chain, a start marker),
// with leap and run-over records on the walker's parameters, hiding spots
// registered in the world and the members of the marker movers as a file
// could hold them. The three marker movers and the two hiding-spot movers
// each walk a fresh puppet over it for 200 steps in the puppets' fuzz
// world, the puppet arriving where it was sent every other step. Whatever
// the bytes hold, read members end inside their values, every moving step
// answers a finite delay of at least the next scripting step, and the
// puppet's current marker is always one of the chain or none.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Game/AI/Movers/HidingSpots/LookingForHidingSpot.h"
#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Engine/Base/Fuzz/FuzzValues.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <vector>

// The walk's bytes: flags, markers, records, members, positions.
struct SMarkerWalkInput {
  struct SMarker {
    Vector3f vPosition;
    UBYTE ubNext, ubPrev;  // an index of the chain; others mean none
  };
  BOOL bRaw = FALSE;
  std::vector<SMarker> aMarkers;
  UBYTE ubStart = 0;
  std::vector<CLeapAttack> aLeaps;
  std::vector<CRunOverFoeAttack> aRunOvers;
  std::vector<CHidingSpotParams> aSpots;
  std::vector<Vector3f> avSpots;
  SLONG slDirection = 0, slOnLast = 0;
  FLOAT fChangePeriod = 0, fWaitMin = 0, fWaitMax = 0, fRandomWaitMin = 0, fRandomWaitMax = 0, fCheckPeriod = 0;
  BOOL bTestLOS = FALSE, bFollowPath = FALSE;
  Vector3f vWalker, vFoe;
};

inline SLONG aiFuzzWalkSLONG(SFuzzValues &fv) {
  return (SLONG)((ULONG)fv.Byte() | ((ULONG)fv.Byte() << 8) | ((ULONG)fv.Byte() << 16) | ((ULONG)fv.Byte() << 24));
}

// x, y and z in that order.
inline Vector3f aiFuzzWalkVector(SFuzzValues &fv, FLOAT fScale) {
  const FLOAT fX = fv.Value(fScale);
  const FLOAT fY = fv.Value(fScale);
  return Vector3f(fX, fY, fv.Value(fScale));
}

inline SMarkerWalkInput aiFuzzDecodeMarkerWalk(const uint8_t *pub, size_t ct) {
  SFuzzValues fv{pub, ct};
  SMarkerWalkInput mwi;
  const UBYTE ubFlags = fv.Byte();
  fv.fv_bRaw = mwi.bRaw = (ubFlags & 1) != 0;
  mwi.bTestLOS = (ubFlags & 2) != 0;
  mwi.bFollowPath = (ubFlags & 4) != 0;
  const INDEX ctMarkers = 1 + fv.Byte() % 16;
  for (INDEX i = 0; i < ctMarkers; i++) {
    SMarkerWalkInput::SMarker m;
    m.vPosition = aiFuzzWalkVector(fv, 0.5f);
    m.ubNext = fv.Byte();
    m.ubPrev = fv.Byte();
    mwi.aMarkers.push_back(m);
  }
  mwi.ubStart = fv.Byte();
  for (INDEX i = fv.Byte() % 4; i > 0; i--) {
    CLeapAttack la;
    la.la_idName = IDENT(i == 1 ? "Leap" : "LeapHigh");
    la.la_fFoeDistance = fv.Value(0.25f);
    la.la_fFoeVerticalDistance = fv.Value(0.1f);
    la.la_pfPlayerFire = (PlayerFire)aiFuzzWalkSLONG(fv);
    la.la_dtDamageType = (EDamageType)aiFuzzWalkSLONG(fv);
    la.la_slInflictedDamage = aiFuzzWalkSLONG(fv);
    mwi.aLeaps.push_back(la);
  }
  for (INDEX i = fv.Byte() % 4; i > 0; i--) {
    CRunOverFoeAttack rof;
    rof.rof_idName = IDENT(i == 1 ? "RunOver" : "RunOverFar");
    rof.rof_pfPlayerFire = (PlayerFire)aiFuzzWalkSLONG(fv);
    rof.rof_fRunTroughDistance = fv.Value(0.25f);
    rof.rof_fRunOverFoeTimeMin = fv.Value(0.05f);
    rof.rof_fRunOverFoeTimeMax = fv.Value(0.05f);
    mwi.aRunOvers.push_back(rof);
  }
  for (INDEX i = fv.Byte() % 4; i > 0; i--) {
    CHidingSpotParams hsp;
    hsp.hsp_hstHidingSpotType = (HidingSpotType)aiFuzzWalkSLONG(fv);
    hsp.hsp_fWidth = fv.Value(0.05f);
    hsp.hsp_fHeight = fv.Value(0.05f);
    hsp.hsp_fLength = fv.Value(0.05f);
    mwi.aSpots.push_back(hsp);
    mwi.avSpots.push_back(aiFuzzWalkVector(fv, 0.5f));
  }
  mwi.slDirection = aiFuzzWalkSLONG(fv);
  mwi.slOnLast = aiFuzzWalkSLONG(fv);
  mwi.fChangePeriod = fv.Value(0.05f);
  mwi.fWaitMin = fv.Value(0.02f);
  mwi.fWaitMax = fv.Value(0.02f);
  mwi.fRandomWaitMin = fv.Value(0.02f);
  mwi.fRandomWaitMax = fv.Value(0.02f);
  mwi.fCheckPeriod = fv.Value(0.02f);
  mwi.vWalker = aiFuzzWalkVector(fv, 0.5f);
  mwi.vFoe = aiFuzzWalkVector(fv, 0.5f);
  return mwi;
}

// A chain of four markers, a leap, a run-over and a wall spot, for the seed.
inline std::string aiFuzzMarkerWalkSeed(void) {
  std::string str;
  str += (char)2;  // tame values, line-of-sight test
  str += (char)4;  // five markers
  for (INDEX i = 0; i < 5; i++) {
    str += (char)(128 + 10 * i);
    str += (char)128;
    str += (char)(128 - 4 * i);
    str += (char)(i + 1);  // the last one's next is none
    str += (char)(i == 0 ? 0xFF : i - 1);
  }
  str += (char)0;
  const auto Word = [&](SLONG sl) {
    for (INDEX i = 0; i < 4; i++) str += (char)((ULONG)sl >> (8 * i));
  };
  str += (char)1;
  str += (char)168, str += (char)138, Word(PF_FIRE01), Word(DMT_PUNCH), Word(30);
  str += (char)1;
  Word(PF_FIRE01), str += (char)156, str += (char)158, str += (char)158;
  str += (char)1;
  Word(HST_WALL), str += (char)148, str += (char)168, str += (char)148;
  str += (char)138, str += (char)136, str += (char)120;
  Word(IMD_FORWARD), Word(BOLM_GO_BACK);
  for (char c : {(char)0, (char)153, (char)178, (char)128, (char)153, (char)228}) str += c;
  for (char c : {(char)128, (char)128, (char)138, (char)148, (char)128, (char)88}) str += c;
  return str;
}

// Steps one walker with the mover over the chain; FALSE when a rule broke.
// The number of markers of the chain that were the walker's current one
// goes to ctVisited.
inline BOOL aiFuzzWalkWith(const SMoveCharacter *pmcTemplate, const std::vector<CPathMarkerEntity *> &apenChain,
                           CPathMarkerEntity *penStart, const SMarkerWalkInput &mwi, const Ptr<CPuppetParams> &ppp,
                           CSimulation *psim, INDEX &ctVisited) {
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  CPuppetEntity *penFoe = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(pen);
  wldAddEntity(penFoe);
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  CBrainEntity *pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  pcb->cb_acsCharacterStates.Add(memNewObject<CCharacterState>());
  pen->en_pcbCharacterBehavior = pcb;
  pen->en_pppPuppetParams = ppp;
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_bTouchedFloorOnce = TRUE;
  pen->en_fAllowedMovingRange = -1.0f;
  pen->SetPlacement(QuatVect(Quaternion::Identity(), mwi.bRaw ? Vector3f(0, 0, 0) : mwi.vWalker));
  pen->en_henBrain = pbr;
  pbr->en_henPuppet = pen;
  pbr->en_henFoeManager = pfm;
  pbrFoe->en_henPuppet = penFoe;
  penFoe->en_henBrain = pbrFoe;
  penFoe->en_pnfNetFlags |= PNF_ALIVE;
  penFoe->SetPlacement(QuatVect(Quaternion::Identity(), mwi.vFoe));
  pfm->en_henFoe = pbrFoe;
  pfm->en_vFoeLastSeenPos = mwi.vFoe;
  pfm->en_bFoeSeenOnLastTest = TRUE;
  pen->SetCurrentPath(Handle<CPathMarkerEntity>(penStart));

  pbr->SetMover(pmcTemplate, MR_FORCED);
  BOOL bSound = pbr->en_hmcCharacterMover != nullptr;
  const Handle<CPuppetEntity> henWalker(pen);
  std::vector<BOOL> abVisited(apenChain.size(), FALSE);
  for (INDEX iStep = 0; iStep < 200 && bSound && henWalker.Get() != nullptr; iStep++) {
    psim->sim_tmCurrent += Time{TIM_ONESECOND / 4};
    const FLOAT fDelay = pbr->MovingStep();
    bSound = std::isfinite(fDelay) && fDelay >= 0.00001f;
    bSound = bSound && pbr->en_mrMoverReason >= MR_NONE && pbr->en_mrMoverReason <= MR_LAST;
    CEntity *penAt = pen->en_penCurrentPathMarker.Get();
    BOOL bKnown = penAt == nullptr;
    for (size_t i = 0; i < apenChain.size(); i++) {
      if (penAt != apenChain[i]) continue;
      bKnown = TRUE;
      abVisited[i] = TRUE;
    }
    bSound = bSound && bKnown;
    if (iStep % 2 == 1) {
      const Vector3f vGoal = pen->en_vGoalPoint;
      if (std::isfinite(vGoal.x) && std::isfinite(vGoal.y) && std::isfinite(vGoal.z)) {
        pen->SetPlacement(QuatVect(Quaternion::Identity(), vGoal));
      }
      pbr->NotifyGoalReached();
    }
  }
  ctVisited = 0;
  for (BOOL b : abVisited) ctVisited += b ? 1 : 0;
  pbr->StopMover();
  pen->en_pcbCharacterBehavior = nullptr;
  pen->en_henBrain = nullptr;
  penFoe->en_henBrain = nullptr;
  for (CObject *pob : {(CObject *)pbr, (CObject *)pbrFoe, (CObject *)pfm}) obDeleteObject(pob);
  pen->Delete();
  penFoe->Delete();
  return bSound;
}

// Builds the chain, records and spots from the bytes and runs the five
// walks (ordered, random, closest to foe, looking for and on a hiding
// spot). FALSE when a rule broke. Each walk's number of visited markers
// goes to actVisited when given.
inline BOOL aiFuzzMarkerWalk(const uint8_t *pub, size_t ct, INDEX *actVisited = nullptr) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const SMarkerWalkInput mwi = aiFuzzDecodeMarkerWalk(pub, ct);
  const Time tmBefore = pfw.pfw_psim->sim_tmCurrent;

  std::vector<CPathMarkerEntity *> apen;
  for (const SMarkerWalkInput::SMarker &m : mwi.aMarkers) {
    CPathMarkerEntity *pen = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), m.vPosition));
    apen.push_back(pen);
  }
  const size_t ctMarkers = apen.size();
  for (size_t i = 0; i < ctMarkers; i++) {
    const SMarkerWalkInput::SMarker &m = mwi.aMarkers[i];
    apen[i]->en_henNextMarker = m.ubNext < ctMarkers ? apen[m.ubNext] : nullptr;
    apen[i]->en_henPrevMarker = m.ubPrev < ctMarkers ? apen[m.ubPrev] : nullptr;
  }
  CPathMarkerEntity *penStart = mwi.ubStart < ctMarkers ? apen[mwi.ubStart] : nullptr;

  Ptr<CPuppetParams> ppp(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  for (const CLeapAttack &la : mwi.aLeaps) ppp->pp_paPuppetAttack.pa_claLeap.Push() = la;
  for (const CRunOverFoeAttack &rof : mwi.aRunOvers) ppp->pp_paPuppetAttack.pa_crofRunOverFoe.Push() = rof;
  std::vector<CHidingSpot *> aphs;
  for (size_t i = 0; i < mwi.aSpots.size(); i++) {
    CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
    phs->SetFromParams(QuatVect(Quaternion::Identity(), mwi.avSpots[i]), mwi.aSpots[i]);
    // As a read spot would be: its type checked.
    phs->mdPostRead();
    phs->RegisterWithWorld();
    aphs.push_back(phs);
  }

  CMCMarkersMovingOrdered *pmcOrdered = new (mdTypeOf<CMCMarkersMovingOrdered>()) CMCMarkersMovingOrdered;
  pmcOrdered->mm_imdInitMarkersDir = (InitialMarkersDirection)mwi.slDirection;
  pmcOrdered->mm_bolmBehaviorOnLastMarker = (BehaviorOnLastMarker)mwi.slOnLast;
  pmcOrdered->mm_fChangeDirectionPeriod = mwi.fChangePeriod;
  pmcOrdered->mm_fWaitOnMarkerMin = mwi.fWaitMin;
  pmcOrdered->mm_fWaitOnMarkerMax = mwi.fWaitMax;
  pmcOrdered->mdPostRead();
  CMCMarkersMovingRandom *pmcRandom = new (mdTypeOf<CMCMarkersMovingRandom>()) CMCMarkersMovingRandom;
  pmcRandom->mmr_fWaitOnMarkerMin = mwi.fRandomWaitMin;
  pmcRandom->mmr_fWaitOnMarkerMax = mwi.fRandomWaitMax;
  pmcRandom->mdPostRead();
  CMCMarkersMovingClosestToFoe *pmcClosest = new (mdTypeOf<CMCMarkersMovingClosestToFoe>()) CMCMarkersMovingClosestToFoe;
  pmcClosest->mmctf_bTestLOS = mwi.bTestLOS;
  pmcClosest->mmctf_bMustFollowPath = mwi.bFollowPath;
  pmcClosest->mmctf_fBestMarkerCheckPeriod = mwi.fCheckPeriod;
  pmcClosest->mdPostRead();
  BOOL bSound = pmcOrdered->mm_imdInitMarkersDir >= IMD_FORWARD && pmcOrdered->mm_imdInitMarkersDir <= IMD_LAST;
  bSound = bSound && pmcOrdered->mm_bolmBehaviorOnLastMarker >= BOLM_GO_BACK &&
           pmcOrdered->mm_bolmBehaviorOnLastMarker <= BOLM_LAST;
  for (FLOAT f : {pmcOrdered->mm_fChangeDirectionPeriod, pmcOrdered->mm_fWaitOnMarkerMin,
                  pmcOrdered->mm_fWaitOnMarkerMax, pmcRandom->mmr_fWaitOnMarkerMin, pmcRandom->mmr_fWaitOnMarkerMax,
                  pmcClosest->mmctf_fBestMarkerCheckPeriod}) {
    bSound = bSound && std::isfinite(f);
  }
  SMoveCharacter *pmcLooking = new (mdTypeOf<CMCLookingForHidingSpot>()) CMCLookingForHidingSpot;
  SMoveCharacter *pmcOnSpot = new (mdTypeOf<CMCOnHidingSpot>()) CMCOnHidingSpot;
  INDEX iWalk = 0;
  for (SMoveCharacter *pmc : {(SMoveCharacter *)pmcOrdered, (SMoveCharacter *)pmcRandom, (SMoveCharacter *)pmcClosest,
                              pmcLooking, pmcOnSpot}) {
    INDEX ctVisited = 0;
    bSound = bSound && aiFuzzWalkWith(pmc, apen, penStart, mwi, ppp, pfw.pfw_psim, ctVisited);
    if (actVisited != nullptr) actVisited[iWalk] = ctVisited;
    iWalk++;
    aiDeleteMover(pmc);
  }

  for (CHidingSpot *phs : aphs) obDeleteObject(phs);
  for (CPathMarkerEntity *pen : apen) pen->Delete();
  pfw.pfw_psim->sim_tmCurrent = tmBefore;
  return bSound;
}
