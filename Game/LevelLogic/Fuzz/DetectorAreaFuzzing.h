#pragma once
// Any bytes as a detector area: the first byte picks the run (bit 0 flips
// the custom mode, bit 1 hangs the area on a part of the test player), the
// rest are the area's placed settings, read by the metadata reader. The
// area made from them is touched by the player's hull, registers and
// unregisters the player, is recharged and deactivated, and the world steps
// for 10 s. Whatever the values, the shape stays finite, a fired plain area
// has no hull, a custom one holds only live registrations, each once, and
// what the run made goes with it. Shared by the fuzz entry point and the
// tests.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr UBYTE DTA_FUZZ_FLIP_CUSTOM = 1;
inline constexpr UBYTE DTA_FUZZ_ON_PARENT = 2;

// A list of the entity (and a null entry) for the area to take over.
inline CDynamicContainer<CEntity> *dtaFuzzList(CEntity *pen) {
  CDynamicContainer<CEntity> *pcen = new CDynamicContainer<CEntity>;
  pcen->Add(pen);
  pcen->Add(nullptr);
  return pcen;
}

inline void dtaFuzzCheck(CDetectorAreaEntity *pen) {
  const CPrimitiveDesc &pd = pen->en_pdPrimitive;
  FUZZ_CHECK(std::isfinite(pd.pd_fSizeX) && std::isfinite(pd.pd_fSizeY) && std::isfinite(pd.pd_fSizeZ));
  if (!pen->en_bCustomEventDetectorArea && pen->en_bTriggered) FUZZ_CHECK(pen->en_phu.Get() == nullptr);
  const CDetectorAreaEntity::CEntityArray &ahen = pen->en_eaCustomDetections;
  for (INDEX i = 0; i < ahen.Count(); i++) {
    FUZZ_CHECK(ahen[i].Get() != nullptr);
    for (INDEX j = i + 1; j < ahen.Count(); j++) FUZZ_CHECK(!(ahen[i] == ahen[j]));
  }
}

// Runs the bytes; FALSE when they hold no detector-area properties.
inline BOOL dtaFuzzDetectorArea(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CDetectorAreaProperties *pdap = filFuzzReadObject<CDetectorAreaProperties>(pubData + 1, ctBytes - 1);
  resRunPendingResourceTasks();
  if (pdap == nullptr) return FALSE;
  const UBYTE ubOptions = pubData[0];
  // Links from outside bytes name nothing of this world.
  pdap->ep_hepTarget = nullptr;
  pdap->ep_pepParent = nullptr;
  if (ubOptions & DTA_FUZZ_FLIP_CUSTOM) pdap->ep_bCustomEventDetectorArea = !pdap->ep_bCustomEventDetectorArea;

  CLgcFuzzPlayer fp;
  // Touches count only from hulls of a body.
  CKinematicBody *pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pbo->as_penOwner = fp.fp_ppup;
  fp.fp_phu->SetBody(pbo);
  CDetectorAreaProperties *pepParent = new (mdTypeOf<CDetectorAreaProperties>()) CDetectorAreaProperties;
  pepParent->ep_penEntity = fp.fp_ppup;
  if (ubOptions & DTA_FUZZ_ON_PARENT) pdap->ep_pepParent = pepParent;

  CDetectorAreaEntity *pen = new (mdTypeOf<CDetectorAreaEntity>()) CDetectorAreaEntity;
  wldAddEntity(pen);
  pdap->ep_penEntity = pen;
  pen->OnCreate(pdap);
  pen->OnUpdateProperties(pdap);
  pen->OnBoot();
  const Handle<CDetectorAreaEntity> hen(pen);
  lgcFuzzSteps([&](INDEX iStep) {
    CDetectorAreaEntity *penLive = hen.Get();
    if (penLive == nullptr) return;
    if (iStep % 3 == 0 && penLive->en_phu.Get() != nullptr) {
      SContactNotification cn;
      cn.cn_phuThis = penLive->en_phu.Get();
      cn.cn_phuOther = fp.fp_phu;
      penLive->OnTouch(cn);
    }
    if (iStep % 17 == 0) penLive->RegisterCustomDetection(dtaFuzzList(fp.fp_ppup));
    if (iStep % 29 == 0) penLive->UnregisterCustomDetection(dtaFuzzList(fp.fp_ppup));
    if (iStep % 41 == 0) penLive->Recharge();
    if (iStep % 53 == 0) penLive->Deactivate();
    dtaFuzzCheck(penLive);
  });
  if (CDetectorAreaEntity *penLive = hen.Get()) {
    penLive->OnShutDown();
    FUZZ_CHECK(penLive->en_phu.Get() == nullptr && penLive->en_eaCustomDetections.Count() == 0);
    penLive->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  pdap->ep_pepParent = nullptr;
  pdap->ep_penEntity = nullptr;
  obDeleteObject(pepParent);
  obDeleteObject(pdap);
  fp.fp_phu->SetBody(nullptr);
  pbo->DeleteSubtree();
  return TRUE;
}

// The seeds: a plain area of a 2 m box for every body, or (with the custom
// flip and on the player) a capsule.
inline std::string dtaFuzzDetectorAreaSeed(BOOL bCustomOnParent) {
  pupFuzzDeclareTypes();
  CDetectorAreaProperties *pdap = new (mdTypeOf<CDetectorAreaProperties>()) CDetectorAreaProperties;
  pdap->ep_pdPrimitive =
    bCustomOnParent ? CPrimitiveDesc(PRT_CAPSULE, 1.0f, 3.0f, 1.0f) : CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f);
  pdap->ep_bPlayersOnly = !bCustomOnParent;
  pdap->ep_idParentPart = IDENT("Body");
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDetectorAreaProperties>(), pdap);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pdap);
  const char chOptions = bCustomOnParent ? (char)(DTA_FUZZ_FLIP_CUSTOM | DTA_FUZZ_ON_PARENT) : (char)0;
  return std::string(1, chOptions) + fuzzStreamBytes(strm);
}
