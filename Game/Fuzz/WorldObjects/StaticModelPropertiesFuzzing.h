#pragma once
// A static model from placed properties read from outside bytes, for the
// fuzz entry point and the test that runs its seeds: the properties are
// read as a metadata file, and a static model made from them in the
// puppets' fuzz world is initialised, updated, booted, stepped ten times
// (shown, hidden, activated and used meanwhile) and deleted. Whatever the
// values, the repaired properties hold values the model can use and the
// model goes with everything it made.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX SMP_FUZZ_STEPS = 10;
inline constexpr INDEX SMP_FUZZ_RATE = 20;

// Runs the bytes; FALSE when they hold no static model properties.
inline BOOL smpFuzzStaticModelProperties(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CStaticModelProperties *psmp = filFuzzReadObject<CStaticModelProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (psmp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  psmp->ep_hepDeathSpawner = nullptr;
  psmp->ep_henDeathSpawner = nullptr;
  psmp->ep_hepRenderingGroup = nullptr;
  psmp->ep_hepDestructionTarget = nullptr;
  psmp->ep_hepChapter = nullptr;
  FUZZ_CHECK(psmp->ep_cltCollisionType >= CT_NO_COLLISION && psmp->ep_cltCollisionType <= CT_GHOST_EFFECTOR);
  FUZZ_CHECK(std::isfinite(psmp->ep_fSndHotSpot) && std::isfinite(psmp->ep_fSndFallOff));

  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  pen->OnUpdateProperties(psmp);
  pen->OnBoot();
  FUZZ_CHECK(psmp->ep_fSndHotSpot >= 0.0f && psmp->ep_fSndFallOff >= psmp->ep_fSndHotSpot);
  const Handle<CStaticModelEntity> hen(pen);
  prjFuzzSteps(SMP_FUZZ_STEPS, SMP_FUZZ_RATE, 1, [] {});
  // Between the steps' halves what level logic does to a model.
  if (CStaticModelEntity *penLive = hen.Get()) {
    penLive->HandleEvent(EDeactivate());
    penLive->HandleEvent(EActivate());
    penLive->Disappear();
    penLive->Appear();
    penLive->EnableUsage();
    CString strMessage;
    penLive->GetUsageMessage(strMessage);
    Box3f box;
    penLive->GetBoundingBox(box);
  }
  prjFuzzSteps(SMP_FUZZ_STEPS, SMP_FUZZ_RATE, 1, [] {});
  if (CStaticModelEntity *penLive = hen.Get()) penLive->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(psmp);
  return TRUE;
}

// The seed: a box model whose "Default" mechanism is one box, blocking the
// player, inactive, with its sound range to clamp and an auto-start name.
inline std::string smpFuzzStaticModelPropertiesSeed(void) {
  pupFuzzDeclareTypes();
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel = tstBoxMechanismModel(2.0f);
  psmp->ep_vStretch = Vector3f(1.5f, 2.0f, 0.5f);
  psmp->ep_cltCollisionType = CT_BLOCK_PLAYER;
  psmp->ep_fCullDistance = 50.0f;
  psmp->ep_fSndHotSpot = 7.0f;
  psmp->ep_fSndFallOff = 3.0f;
  psmp->ep_bActive = FALSE;
  psmp->ep_bControlByMacro = TRUE;
  psmp->ep_bDisableDestruction = TRUE;
  psmp->ep_idAutoStartAnim = IDENT("Idle");
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticModelProperties>(), psmp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(psmp);
  return fuzzStreamBytes(strm);
}
