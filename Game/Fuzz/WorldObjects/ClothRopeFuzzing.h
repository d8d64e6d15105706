#pragma once
// A cloth or a rope from placed properties read from outside bytes, for the
// fuzz entry point and the test that runs its seeds: the properties are read
// as a metadata file, and the entity made from them in the puppets' fuzz
// world is initialised, updated and booted, its soft body stepped 60 times
// at 60 steps a second between the world's thinks, and deleted. Whatever
// the values, the repaired properties hold finite numbers and defined fix
// points, a built soft body stays within the node limits, and the entity
// goes with everything it made.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/WorldObjects/SoftBodies/ClothEntity.h"
#include "Game/WorldObjects/SoftBodies/RopeEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX CRF_FUZZ_STEPS = 60;
inline constexpr INDEX CRF_FUZZ_RATE = 60;

// Sets the entity up from the properties, steps its soft body and deletes it.
template<class TEntity, class TSoftBody>
void crfFuzzLife(CBaseProperties *pbp, TSoftBody *TEntity::*ppsb) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  wldAddEntity(pen);
  pen->OnCreate(pbp);
  pen->OnUpdateProperties(pbp);
  pen->OnBoot();
  const Handle<TEntity> hen(pen);
  for (INDEX iStep = 0; iStep < CRF_FUZZ_STEPS; iStep++) {
    TEntity *penLive = hen.Get();
    if (penLive == nullptr) break;
    if (TSoftBody *psb = penLive->*ppsb) psb->Step(1.0f / (FLOAT)CRF_FUZZ_RATE);
    Box3f box;
    penLive->GetBoundingBox(box);
    prjFuzzSteps(1, CRF_FUZZ_RATE, 0, [] {});
  }
  if (TEntity *penLive = hen.Get()) penLive->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
}

// Runs the bytes; FALSE when they hold neither properties.
inline BOOL crfFuzzClothRope(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CBaseProperties *pbp = filFuzzReadObject<CBaseProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pbp == nullptr) return FALSE;
  BOOL bKnown = TRUE;
  if (CClothProperties *pcp = dynamic_cast<CClothProperties *>(pbp)) {
    for (FLOAT f : {pcp->ep_fClothWidth, pcp->ep_fClothHeight, pcp->ep_fThickness, pcp->ep_fStructStiff,
                    pcp->ep_fShearStiff, pcp->ep_fBendStiff, pcp->ep_fMassPerSqMeter}) {
      FUZZ_CHECK(std::isfinite(f));
    }
    FUZZ_CHECK((pcp->ep_eFixPoints & ~0xFF) == 0);
    crfFuzzLife<CClothEntity>(pcp, &CClothEntity::en_pcsb);
  } else if (CRopeProperties *prp = dynamic_cast<CRopeProperties *>(pbp)) {
    for (FLOAT f : {prp->ep_fRopeLength, prp->ep_fMassPerMeter, prp->ep_fRopeThickness}) {
      FUZZ_CHECK(std::isfinite(f));
    }
    FUZZ_CHECK(((INDEX)prp->ep_eFixPoints & ~((INDEX)RFP_North | (INDEX)RFP_South)) == 0);
    crfFuzzLife<CRopeEntity>(prp, &CRopeEntity::en_prsb);
  } else {
    bKnown = FALSE;
  }
  mdDeleteObject(pbp->mdGetDataType(), pbp);
  return bKnown;
}

// The seeds: a banner fixed along its north edge, and a compact rope fixed
// at both ends.
inline std::string crfFuzzClothSeed(void) {
  pupFuzzDeclareTypes();
  CClothProperties *pcp = new (mdTypeOf<CClothProperties>()) CClothProperties;
  pcp->ep_fClothWidth = 2.0f;
  pcp->ep_fClothHeight = 1.5f;
  pcp->ep_ctNodesWidth = 7;
  pcp->ep_ctNodesHeight = 5;
  pcp->ep_ctIterations = 3;
  pcp->ep_fBendStiff = 0.625f;
  pcp->ep_fMassPerSqMeter = 0.375f;
  pcp->ep_eFixPoints = CFP_NEdge | CFP_SWPoint;
  pcp->ep_idParentPart = IDENT("Hand");
  const std::string str = filFuzzObjectBytes(mdTypeOf<CClothProperties>(), pcp);
  mdDeleteObject(mdTypeOf<CClothProperties>(), pcp);
  return str;
}

inline std::string crfFuzzRopeSeed(void) {
  pupFuzzDeclareTypes();
  CRopeProperties *prp = new (mdTypeOf<CRopeProperties>()) CRopeProperties;
  prp->ep_fRopeLength = 3.5f;
  prp->ep_fMassPerMeter = 0.25f;
  prp->ep_ctRopeNodes = 9;
  prp->ep_bInitialLayout = TRUE;
  prp->ep_ctIterations = 4;
  prp->ep_fRopeThickness = 0.125f;
  prp->ep_eFixPoints = RFP_North | RFP_South;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CRopeProperties>(), prp);
  mdDeleteObject(mdTypeOf<CRopeProperties>(), prp);
  return str;
}
