#pragma once
// Player action markers from outside bytes in the puppets' fuzz world with
// a test player: a chain of three markers made from the read properties,
// with an item model, triggered by the player, by nobody and by others, and
// stepped for 10 s while the player's handler works through them. Whatever
// the values, the markers hold usable actions, times and placements, and
// what the run made goes with it. Shared by the fuzz entry point and the
// tests.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline BOOL pamFuzzUsable(const CVQ1PlayerActionMarkerEntity &en) {
  const QuatVect qv = en.GetPlacement();
  const FLOAT af[] = {qv.q.x, qv.q.y, qv.q.z, qv.q.w, qv.v.x, qv.v.y, qv.v.z, en.en_fWait, en.en_fSpeed};
  for (FLOAT f : af) {
    if (!std::isfinite(f)) return FALSE;
  }
  return en.en_paaAction >= PAA_RUN && en.en_paaAction <= PAA_STOPANDWAIT;
}

// Runs the bytes; FALSE when they do not hold a marker's properties.
inline BOOL pamFuzzActionMarker(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  auto *pamp = filFuzzReadObject<CVQ1PlayerActionMarkerProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pamp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  pamp->ep_hepDoorController = nullptr;
  pamp->ep_hepTrigger = nullptr;
  pamp->ep_hepItem = nullptr;
  pamp->ep_hepItemModel = nullptr;
  pamp->ep_hepTarget = nullptr;
  pamp->ep_hepWorldLink = nullptr;
  pamp->ep_hepChapter = nullptr;
  pamp->ep_pepParent = nullptr;
  {
    CLgcFuzzPlayer fp;
    SBaseEntity *penModel = new (mdTypeOf<SBaseEntity>()) SBaseEntity;
    wldAddEntity(penModel);
    Handle<CVQ1PlayerActionMarkerEntity> ahen[3];
    for (Handle<CVQ1PlayerActionMarkerEntity> &hen : ahen) {
      auto *pen = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
      wldAddEntity(pen);
      pamp->ep_penEntity = pen;
      pen->OnCreate(pamp);
      pen->OnUpdateProperties(pamp);
      pen->OnBoot();
      pen->en_henItemModel = penModel;
      FUZZ_CHECK(pen->en_pre.Get() != nullptr && pamFuzzUsable(*pen));
      hen = pen;
    }
    pamp->ep_penEntity = nullptr;
    // A chain that runs back into itself.
    for (INDEX i = 0; i < 3; i++) ahen[i]->en_henTarget = ahen[(i + 1) % 3].Get();
    ahen[2]->en_henTrigger = ahen[0].Get();
    CVQ1PlayerAutoActionHandler *ppah = fp.fp_ppup->en_ppahAutoActionHandler;
    lgcFuzzSteps([&](INDEX iStep) {
      CVQ1PlayerActionMarkerEntity *pen = ahen[iStep % 3].Get();
      if (pen == nullptr) return;
      if (iStep % 17 == 0) SendEntityEvent(nullptr, pen, EET_TRIGGER, fp.fp_ppup);
      if (iStep % 23 == 5) SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
      if (iStep % 29 == 7) SendEntityEvent(nullptr, pen, EET_TRIGGER, penModel);
      if (iStep % 31 == 3) SendEntityEvent(nullptr, pen, EET_START, fp.fp_ppup);
      if (iStep % 41 == 0) pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f((FLOAT)iStep, 0, 1)));
      if (ppah != nullptr) {
        ppah->Step();
        FUZZ_CHECK(ppah->pah_iStepDepth == 0);
      }
    });
    if (ppah != nullptr) {
      ppah->FinishCurrentAction();
      ppah->SetCurrentMarker(nullptr);
    }
    for (const Handle<CVQ1PlayerActionMarkerEntity> &hen : ahen) {
      CVQ1PlayerActionMarkerEntity *pen = hen.Get();
      if (pen == nullptr) continue;
      FUZZ_CHECK(pamFuzzUsable(*pen));
      pen->Delete();
    }
    penModel->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  obDeleteObject(pamp);
  return TRUE;
}

// The seed: a marker's properties as the metadata writer writes them, a
// short wait turned along the way.
inline std::string pamFuzzSeed(PlayerAutoAction paa) {
  pupFuzzDeclareTypes();
  auto *pamp = new (mdTypeOf<CVQ1PlayerActionMarkerProperties>()) CVQ1PlayerActionMarkerProperties;
  pamp->ep_qvPlacement = QuatVect(Quaternion(0.0f, 0.6f, 0.0f, 0.8f), Vector3f(2, 0, -3));
  pamp->ep_paaAction = paa;
  pamp->ep_fWait = 0.25f;
  pamp->ep_fSpeed = 0.5f;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVQ1PlayerActionMarkerProperties>(), pamp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pamp);
  return fuzzStreamBytes(strm);
}
