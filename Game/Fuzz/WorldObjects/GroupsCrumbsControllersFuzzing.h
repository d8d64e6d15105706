#pragma once
// A rendering group, a crumbs entity or a speed controller from properties
// read from outside bytes, for the fuzz entry point and the test that runs
// its seeds: the first byte picks the kind, the rest is read as a metadata
// file of its properties, and the entity made from them in the puppets'
// fuzz world is set up, asked what it hands over, drawn for debugging and
// deleted. Whatever the values, what it hands over is finite, and a
// controller collected by the world information leaves its list when it
// goes.

#include "Game/Environment/RenderingGroups/RenderingGroupEntity.h"
#include "Game/WorldObjects/Crumbs/CrumbsEntity.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "ProcRender/Crumbs/CrumbInstance.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// The kinds the first byte picks (its value modulo the count).
#define GCCF_RENDERING_GROUP   0
#define GCCF_CRUMBS            1
#define GCCF_SPEED_CONTROLLER  2
#define GCCF_KINDS             3

// The puppets' fuzz world's types and the crumbs' renderables.
inline void gccfDeclareTypes(void) {
  static const bool bDeclared = [] {
    pupFuzzDeclareTypes();
    mdDeclareModuleBlocks("ProcRender");
    return true;
  }();
  (void)bDeclared;
}

inline BOOL gccfFinite(const QuatVect &qv) {
  for (FLOAT f : {qv.q.x, qv.q.y, qv.q.z, qv.q.w, qv.v.x, qv.v.y, qv.v.z}) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

inline BOOL gccfFuzzRenderingGroup(const uint8_t *pubData, size_t ctBytes) {
  CRenderingGroupProperties *prgp = filFuzzReadObject<CRenderingGroupProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (prgp == nullptr) return FALSE;
  prgp->ep_pepParent = nullptr;
  FUZZ_CHECK(std::isfinite(prgp->ep_fStartDistance) && std::isfinite(prgp->ep_fStopDistance));
  CRenderingGroupEntity *pen = new (mdTypeOf<CRenderingGroupEntity>()) CRenderingGroupEntity;
  wldAddEntity(pen);
  pen->OnCreate(prgp);
  pen->OnUpdateProperties(prgp);
  FUZZ_CHECK(pen->en_pmgrModelGroup != nullptr);
  // As placed, unordered.
  FUZZ_CHECK(pen->en_pmgrModelGroup->mgr_fStartDistance == prgp->ep_fStartDistance);
  FUZZ_CHECK(pen->en_pmgrModelGroup->mgr_fStopDistance == prgp->ep_fStopDistance);
  FUZZ_CHECK(pen->en_pmgrModelGroup->mgr_bModelBatching == (prgp->ep_bBatchModels ? TRUE : FALSE));
  pen->RenderDebugTranslucent3D();
  const Handle<CEntity> hen(pen);
  pen->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(prgp);
  return TRUE;
}

inline BOOL gccfFuzzCrumbs(const uint8_t *pubData, size_t ctBytes) {
  CCrumbsProperties *pcp = filFuzzReadObject<CCrumbsProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pcp == nullptr) return FALSE;
  pcp->ep_pepParent = nullptr;
  for (FLOAT f : {pcp->ep_fGapSize, pcp->ep_fPositionRndRatio, pcp->ep_fMaxDistance, pcp->ep_fFadeOutLength,
                  pcp->ep_fMinDistance, pcp->ep_fFadeInLength}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  CCrumbsEntity *pen = new (mdTypeOf<CCrumbsEntity>()) CCrumbsEntity;
  wldAddEntity(pen);
  pen->OnCreate(pcp);
  pen->OnUpdateProperties(pcp);
  CCrumbsRenderable *pcr = pen->en_hre.Get();
  FUZZ_CHECK(pcr != nullptr && pcr->cr_pci != nullptr && pen->en_hreEdt.Get() != nullptr);
  FUZZ_CHECK(pcr->cr_pci->ci_fGapSize == pcp->ep_fGapSize);
  // Without a target's model the crumbs sit at the origin.
  if (pcr->cr_pci->ci_hmrTarget.Get() == nullptr) FUZZ_CHECK(pcr->GetAbsolutePlacement() == QuatVect::Identity());
  const Handle<CEntity> hen(pen);
  pen->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(pcp);
  return TRUE;
}

inline BOOL gccfFuzzSpeedController(const uint8_t *pubData, size_t ctBytes) {
  CSpeedControllerProperties *pscp = filFuzzReadObject<CSpeedControllerProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pscp == nullptr) return FALSE;
  pscp->ep_pepParent = nullptr;
  FUZZ_CHECK(std::isfinite(pscp->ep_vSize.x) && std::isfinite(pscp->ep_vSize.y) && std::isfinite(pscp->ep_vSize.z));
  FUZZ_CHECK(std::isfinite(pscp->ep_fSpeed));
  CSpeedControllerEntity *pen = new (mdTypeOf<CSpeedControllerEntity>()) CSpeedControllerEntity;
  wldAddEntity(pen);
  pen->OnCreate(pscp);
  pen->OnUpdateProperties(pscp);
  FUZZ_CHECK(pen->en_hre.Get() != nullptr);
  const QuatVect qv = pen->GetPlacement();
  FUZZ_CHECK(gccfFinite(qv));
  // The centre is inside whatever the size's signs.
  FUZZ_CHECK(pen->ContainsPoint(qv.v));
  pen->ContainsPoint(qv.TransformPoint(pen->en_vSize * 0.5f));
  pen->RenderDebugTranslucent3D();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) {
    pwie->CollectSpeedControllers();
    FUZZ_CHECK(pwie->en_aenSpeedControllers.IndexOf(pen) >= 0);
  }
  const Handle<CEntity> hen(pen);
  pen->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  if (pwie != nullptr) FUZZ_CHECK(pwie->en_aenSpeedControllers.IndexOf(pen) < 0);
  obDeleteObject(pscp);
  return TRUE;
}

// Runs the bytes; FALSE when they hold no properties of the kind.
inline BOOL gccfFuzzPlaced(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  gccfDeclareTypes();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  switch (pubData[0] % GCCF_KINDS) {
    case GCCF_RENDERING_GROUP: return gccfFuzzRenderingGroup(pubData + 1, ctBytes - 1);
    case GCCF_CRUMBS: return gccfFuzzCrumbs(pubData + 1, ctBytes - 1);
    default: return gccfFuzzSpeedController(pubData + 1, ctBytes - 1);
  }
}

// The seeds: each kind's properties with a few values of their own (the
// rendering group from 30 to 70 unbatched, crumbs 0.25 m apart up to 40 m,
// a controller of (6, 2, 10) at speed 2.5), after the kind's byte.
inline std::string gccfSeed(INDEX iKind) {
  gccfDeclareTypes();
  CEntityProperties *pep = nullptr;
  if (iKind == GCCF_RENDERING_GROUP) {
    CRenderingGroupProperties *prgp = new (mdTypeOf<CRenderingGroupProperties>()) CRenderingGroupProperties;
    prgp->ep_fStartDistance = 30.0f;
    prgp->ep_fStopDistance = 70.0f;
    prgp->ep_bBatchModels = FALSE;
    pep = prgp;
  } else if (iKind == GCCF_CRUMBS) {
    CCrumbsProperties *pcp = new (mdTypeOf<CCrumbsProperties>()) CCrumbsProperties;
    pcp->ep_fGapSize = 0.25f;
    pcp->ep_fMaxDistance = 40.0f;
    pcp->ep_fFadeOutLength = 5.0f;
    pep = pcp;
  } else {
    CSpeedControllerProperties *pscp = new (mdTypeOf<CSpeedControllerProperties>()) CSpeedControllerProperties;
    pscp->ep_vSize = Vector3f(6.0f, 2.0f, 10.0f);
    pscp->ep_fSpeed = 2.5f;
    pep = pscp;
  }
  pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1.0f, 0.0f, -2.0f));
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pep->mdGetDataType(), pep);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pep);
  return std::string(1, (char)iKind) + fuzzStreamBytes(strm);
}
