#pragma once
// Copiers and range function callers from outside bytes in the puppets'
// fuzz world with a living test player. The first byte picks the kind; a
// range caller's next two bytes give the lengths of a class name and a
// function name that follow; the rest are the placed settings, read by the
// metadata reader. A copier copies a small template and is triggered with
// and without a causer; a range caller calls the named function on the
// named class, and a few fixed pairs. Each runs for 10 s. Whatever the
// values, nothing crashes, the range is made of numbers, and every entity
// the run made goes with it. Shared by the fuzz entry point and its test.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/LevelLogic/Logic/Copying/RangeFunctionCallerEntity.h"
#include "Game/LevelLogic/Logic/Copying/VQ1CopierEntity.h"
#include "Game/LevelLogic/Logic/Holders/ConversionHolderEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

enum CrfKind : INDEX {
  CRF_COPIER = 0,
  CRF_RANGE_CALLER = 1,
  CRF_KINDS = 2,
};

template<class TProperties> TProperties *crfRead(const uint8_t *pubData, size_t ctBytes) {
  TProperties *pp = filFuzzReadObject<TProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  return pp;
}

template<class TEntity> TEntity *crfMake(CEntityProperties *pep) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  wldAddEntity(pen);
  pep->ep_penEntity = pen;
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  pen->OnBoot();
  FUZZ_CHECK(itmFuzzPlacementUsable(pen->GetPlacement()));
  return pen;
}

// The handles of the world's entities now.
inline std::set<ULONG> crfLiveEntities(void) {
  std::set<ULONG> setul;
  CDynamicContainer<CEntity> &cen = wldGetCurrentWorld()->wo_cenEntities;
  for (INDEX i = 0; i < cen.Count(); i++) setul.insert(Handle<CEntity>(cen[i]).GetValue());
  return setul;
}

// Deletes what was not there before the run.
inline void crfDeleteNewEntities(const std::set<ULONG> &setulBefore) {
  CDynamicContainer<CEntity> &cen = wldGetCurrentWorld()->wo_cenEntities;
  std::vector<Handle<CEntity>> ahen;
  for (INDEX i = 0; i < cen.Count(); i++) {
    const Handle<CEntity> hen(cen[i]);
    if (setulBefore.count(hen.GetValue()) == 0) ahen.push_back(hen);
  }
  for (const Handle<CEntity> &hen : ahen) {
    CEntity *pen = hen.Get();
    if (pen != nullptr && !pen->IsBeingDeleted()) pen->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
}

// The entity class of the properties for the run, when the world knows
// none: the copies then become entities.
inline Ptr<CEntityClass> crfClassFor(CEntityProperties *pep, const char *strEntity, const char *strProperties) {
  if (CEntityClass::FindClassOfProperties(pep) != nullptr) return Ptr<CEntityClass>();
  return Ptr<CEntityClass>(new (mdTypeOf<CEntityClass>()) CEntityClass(strEntity, strProperties));
}

inline BOOL crfRunCopier(const uint8_t *pubData, size_t ctBytes, CPlayerPuppetEntity *ppup,
                         const std::set<ULONG> &setulBefore) {
  CVQ1CopierProperties *pcp = crfRead<CVQ1CopierProperties>(pubData, ctBytes);
  if (pcp == nullptr) return FALSE;
  const Ptr<CEntityClass> pecCopier = crfClassFor(pcp, "CVQ1CopierEntity", "CVQ1CopierProperties");
  // Links from outside bytes name nothing of this world: the copier copies
  // a template of the test's, or itself.
  CConversionHolderProperties *pchp = new (mdTypeOf<CConversionHolderProperties>()) CConversionHolderProperties;
  pchp->ep_strProperties = "copied";
  const Ptr<CEntityClass> pecHolder = crfClassFor(pchp, "CConversionHolderEntity", "CConversionHolderProperties");
  pcp->ep_hepChapter = nullptr;
  pcp->ep_hepTarget = pcp->ep_bTelefrag ? static_cast<CEntityProperties *>(pcp) : pchp;
  CVQ1CopierEntity *pen = crfMake<CVQ1CopierEntity>(pcp);
  const Handle<SBaseEntity> hen(pen);
  const Handle<SBaseEntity> henPlayer(ppup);
  lgcFuzzSteps([&](INDEX iStep) {
    SBaseEntity *penLive = hen.Get();
    if (penLive == nullptr) return;
    // Few copies: each copy of a self-copier copies on.
    if (iStep % 40 == 0) SendEntityEvent(nullptr, penLive, EET_TRIGGER, henPlayer.Get());
    if (iStep % 70 == 3) SendEntityEvent(nullptr, penLive, EET_TRIGGER, nullptr);
    if (iStep % 50 == 7) penLive->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f((FLOAT)iStep, 0, 0)));
    if (iStep == 100) penLive->OnUpdateProperties(pcp);
    if (iStep == 150) penLive->CheckSpawnFlags();
  });
  if (CEntity *penLive = hen.Get()) penLive->Delete();
  // The copies' entities go before their classes.
  crfDeleteNewEntities(setulBefore);
  obDeleteObject(pcp);
  obDeleteObject(pchp);
  return TRUE;
}

inline BOOL crfRunRangeCaller(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 2) return FALSE;
  const size_t ctClass = std::min<size_t>(pubData[0] % 48, ctBytes - 2);
  const size_t ctFunction = std::min<size_t>(pubData[1] % 48, ctBytes - 2 - ctClass);
  const CString strClass(std::string(reinterpret_cast<const char *>(pubData + 2), ctClass).c_str());
  const CString strFunction(std::string(reinterpret_cast<const char *>(pubData + 2 + ctClass), ctFunction).c_str());
  const size_t ctUsed = 2 + ctClass + ctFunction;
  CRangeFunctionCallerProperties *prfcp = crfRead<CRangeFunctionCallerProperties>(pubData + ctUsed, ctBytes - ctUsed);
  if (prfcp == nullptr) return FALSE;
  CRangeFunctionCallerEntity *pen = crfMake<CRangeFunctionCallerEntity>(prfcp);
  const Box3f &box = pen->en_boxRange;
  for (FLOAT f : {box.x0, box.y0, box.z0, box.x1, box.y1, box.z1}) FUZZ_CHECK(!std::isnan(f));
  const Handle<CRangeFunctionCallerEntity> hen(pen);
  lgcFuzzSteps([&](INDEX iStep) {
    CRangeFunctionCallerEntity *penLive = hen.Get();
    if (penLive == nullptr || iStep % 20 != 0) return;
    penLive->CallInRange(strClass, strFunction);
    penLive->CallInRange("CBaseEntity", strFunction);
    penLive->CallInRange(strClass, "GetHealth");
    penLive->CallInRange("CRangeFunctionCallerEntity", "CallInRange");
  });
  if (CEntity *penLive = hen.Get()) penLive->Delete();
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  obDeleteObject(prfcp);
  return TRUE;
}

// Runs the bytes; FALSE when they hold no properties of the kind picked.
inline BOOL crfFuzzCopierRange(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  const Handle<CEntity> henPlayer(ppup);
  const std::set<ULONG> setulBefore = crfLiveEntities();
  const BOOL bRead = pubData[0] % CRF_KINDS == CRF_COPIER ? crfRunCopier(pubData + 1, ctBytes - 1, ppup, setulBefore)
                                                          : crfRunRangeCaller(pubData + 1, ctBytes - 1);
  resRunPendingResourceTasks();
  // What the copier made goes; the player the run began with is ended as
  // every run ends it, unless a call deleted it already.
  crfDeleteNewEntities(setulBefore);
  if (CPlayerPuppetEntity *ppupLive = dynamic_cast<CPlayerPuppetEntity *>(henPlayer.Get())) {
    itmFuzzEndRun(pfw, ppupLive);
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  return bRead;
}

// The seed of a kind: its first byte, then properties with a few settings
// off their defaults (a range caller's names before them). The fuzz run
// reads a copier's telefrag flag as the choice to copy itself.
// A copier seed may copy the copier itself.
inline std::string crfFuzzSeed(INDEX iKind, BOOL bSelfCopy = FALSE) {
  pupFuzzDeclareTypes();
  CEntityProperties *pep = nullptr;
  std::string strNames;
  if (iKind == CRF_COPIER) {
    CVQ1CopierProperties *pcp = new (mdTypeOf<CVQ1CopierProperties>()) CVQ1CopierProperties;
    pcp->ep_bSpawnEffect = FALSE;
    pcp->ep_bTelefrag = bSelfCopy;
    pep = pcp;
  } else {
    CRangeFunctionCallerProperties *prfcp =
      new (mdTypeOf<CRangeFunctionCallerProperties>()) CRangeFunctionCallerProperties;
    prfcp->SetEditorSize(Vector3f(20.0f, 4.0f, 20.0f));
    pep = prfcp;
    const std::string strClass = "CPlayerPuppetEntity", strFunction = "GetHealth";
    strNames = std::string(1, (char)strClass.size()) + std::string(1, (char)strFunction.size()) + strClass + strFunction;
  }
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pep->mdGetDataType(), pep);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pep);
  return std::string(1, (char)iKind) + strNames + fuzzStreamBytes(strm);
}
