#pragma once
// A moving-type template read from outside bytes (behaviour data, actions,
// tactic properties), installed on a brain that has a foe and stepped, for
// the fuzz entry point and the test that runs it. Whatever the bytes hold,
// a template that is not a moving type is never installed, and every step
// answers a delay that is finite and at least the next scripting step.

#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

// A circling template as data holds it.
inline std::string aiFuzzMoverSeed(void) {
  aiFuzzDeclareTypes();
  CMCCircleAroundFoe *pmc = new (mdTypeOf<CMCCircleAroundFoe>()) CMCCircleAroundFoe;
  pmc->en_fChangeDirectionTimeMin = 0.5f;
  pmc->en_fChangeDirectionTimeMax = 1.0f;
  pmc->mc_pgrMovingPeriodOverride = grNewGraph<CValueGraph>(0.2f);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pmc->mdGetDataType(), pmc);
  FUZZ_CHECK(!ec.HasException());
  aiDeleteMover(pmc);
  return fuzzStreamBytes(strm);
}

// Reads the template, installs it with SetMover on a brain whose foe stands
// 12 m away inside a behaviour area, and runs 100 moving steps. FALSE when
// a rule broke; TRUE also for bytes that hold no template.
inline BOOL aiFuzzMoverTemplate(const uint8_t *pub, size_t ct) {
  aiFuzzDeclareTypes();
  const CMetaPointer mp = aiFuzzReadObject(pub, ct);
  if (!mp.IsValid()) return TRUE;
  CDataType *pdtMover = mdTypeOf<SMoveCharacter>();
  const BOOL bMover = mp.mp_pdtDataType == pdtMover || mdIsDerivedFrom(mp.mp_pdtDataType, pdtMover);
  SMoveCharacter *pmcClone = aiCloneMoverObject(mp);
  BOOL bSound = bMover || pmcClone == nullptr;
  aiDeleteMover(pmcClone);
  if (!bMover) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return bSound;
  }
  SMoveCharacter *pmcTemplate = static_cast<SMoveCharacter *>(static_cast<CObject *>(mp.mp_pvObject));

  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  CPuppetEntity *penFoe = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  CBrainEntity *pbrFoe = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
  CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  CCharacterState *pcs = memNewObject<CCharacterState>();
  CCustomBehaviorArea *pcba = memNewObject<CCustomBehaviorArea>();
  pcba->cba_idArea = IDENT("Hunt");
  pcba->cba_fDistance = 50.0f;
  pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
  pcb->cb_acsCharacterStates.Add(pcs);
  pen->en_pcbCharacterBehavior = pcb;
  pen->en_bTouchedFloorOnce = TRUE;
  pen->en_fAllowedMovingRange = -1.0f;
  pen->en_henBrain = pbr;
  pbr->en_henPuppet = pen;
  pbr->en_henFoeManager = pfm;
  pbrFoe->en_henPuppet = penFoe;
  penFoe->en_henBrain = pbrFoe;
  penFoe->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -12)));
  pfm->en_henFoe = pbrFoe;
  pfm->en_vFoeLastSeenPos = Vector3f(0, 0, -12);
  pfm->en_bFoeSeenOnLastTest = TRUE;

  pbr->SetMover(pmcTemplate, MR_FORCED);
  bSound = bSound && pbr->en_hmcCharacterMover != nullptr;
  for (INDEX i = 0; i < 100 && bSound; i++) {
    const FLOAT fDelay = pbr->MovingStep();
    bSound = std::isfinite(fDelay) && fDelay >= 0.00001f;
    bSound = bSound && pbr->en_mrMoverReason >= MR_NONE && pbr->en_mrMoverReason <= MR_LAST;
    pbr->ReportWallHitToMover();
    pbr->NotifyGoalReached();
  }
  pbr->StopMover();
  pen->en_henBrain = nullptr;
  penFoe->en_henBrain = nullptr;
  pen->en_pcbCharacterBehavior = nullptr;
  for (CObject *pob : {(CObject *)pbr, (CObject *)pbrFoe, (CObject *)pfm, (CObject *)pen, (CObject *)penFoe}) {
    obDeleteObject(pob);
  }
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  return bSound;
}
