#pragma once
// A haze from properties read from outside bytes, for the fuzz entry point
// and the test that runs its seeds: the bytes are read as a metadata file
// of haze properties, and the haze made from them in the puppets' fuzz
// world is initialised, booted, drawn for debugging and deleted. Whatever
// the values, the settings end within their limits and the renderable holds
// every direction, ascending by heading within [0, 360).

#include "Game/Environment/Atmosphere/HazeEntity.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// Runs the bytes; FALSE when they hold no haze properties.
inline BOOL hzfFuzzHaze(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CHazeProperties *phzp = filFuzzReadObject<CHazeProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (phzp == nullptr) return FALSE;
  for (FLOAT f : {phzp->ep_fSizeX, phzp->ep_fSizeY, phzp->ep_fSizeZ, phzp->ep_fFadeDistance}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  // Links from outside bytes name nothing of this world.
  phzp->ep_pepParent = nullptr;
  CHazeEntity *pen = new (mdTypeOf<CHazeEntity>()) CHazeEntity;
  wldAddEntity(pen);
  pen->OnCreate(phzp);
  pen->OnUpdateProperties(phzp);
  pen->OnBoot();
  const FLOAT fSmallest = std::min({phzp->ep_fSizeX, phzp->ep_fSizeY, phzp->ep_fSizeZ});
  FUZZ_CHECK(phzp->ep_fFadeDistance <= 0.4999f * fSmallest);
  const CHazeEffectRenderable *phr = pen->en_pre;
  FUZZ_CHECK(phr != nullptr && phr->re_ahdDirections.Count() == phzp->ep_ahpDirections.Count());
  for (INDEX i = 0; i < phzp->ep_ahpDirections.Count(); i++) {
    const CHazeParams &hp = phzp->ep_ahpDirections[i];
    FUZZ_CHECK(hp.hp_iAngle > -360 && hp.hp_iAngle < 360);
    FUZZ_CHECK(hp.hp_vcolHaze.a >= 0.0f && hp.hp_vcolHaze.a <= 1.0f);
    FUZZ_CHECK(std::isfinite(hp.hp_fNear) && hp.hp_fFar >= 0.01f && hp.hp_fFar >= hp.hp_fNear);
    const HazeDirection &hd = phr->re_ahdDirections[i];
    FUZZ_CHECK(hd.hd_iAngle >= 0 && hd.hd_iAngle < 360);
    if (i > 0) FUZZ_CHECK(phr->re_ahdDirections[i - 1].hd_iAngle <= hd.hd_iAngle);
  }
  pen->RenderDebugTranslucent3D();
  const Handle<CEntity> hen(pen);
  pen->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(phzp);
  return TRUE;
}

// The seed: three directions out of order (one beyond a full turn, one
// with its far before its near) in a flat box whose fade is too long.
inline std::string hzfHazeSeed(void) {
  pupFuzzDeclareTypes();
  CHazeProperties *phzp = new (mdTypeOf<CHazeProperties>()) CHazeProperties;
  phzp->ep_fSizeY = 2.0f;
  phzp->ep_fFadeDistance = 3.0f;
  phzp->ep_ahpDirections[0].hp_iAngle = 725;
  CHazeParams hp;
  hp.hp_iAngle = -90;
  hp.hp_fNear = 50.0f;
  hp.hp_fFar = 20.0f;
  phzp->ep_ahpDirections.Push(hp);
  hp.hp_iAngle = 45;
  hp.hp_vcolHaze.a = 2.0f;
  phzp->ep_ahpDirections.Push(hp);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CHazeProperties>(), phzp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(phzp);
  return fuzzStreamBytes(strm);
}
