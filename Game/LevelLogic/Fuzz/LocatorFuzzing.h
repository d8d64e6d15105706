#pragma once
// Any bytes as locators: the first byte picks the run (bit 0 hangs a child
// locator under the first, bit 1 a grandchild under the child, bit 2 puts
// the first on a part of the test player), the rest are the locators'
// placed settings, read by the metadata reader; every locator is made from
// them. Each step every locator is asked IsInside of every entity of the
// world, for 10 s. Whatever the values, the stretches stay finite and every
// locator the run made goes with it. Shared by the fuzz entry point and the
// tests.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr UBYTE LOC_FUZZ_CHILD = 1;
inline constexpr UBYTE LOC_FUZZ_GRANDCHILD = 2;
inline constexpr UBYTE LOC_FUZZ_ON_PLAYER = 4;

inline void locFuzzCheck(CLocatorEntity *pen) {
  FUZZ_CHECK(std::isfinite(pen->en_vStretch.x) && std::isfinite(pen->en_vStretch.y) &&
             std::isfinite(pen->en_vStretch.z));
}

// Runs the bytes; FALSE when they hold no locator properties.
inline BOOL locFuzzLocators(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CLocatorProperties *plp = filFuzzReadObject<CLocatorProperties>(pubData + 1, ctBytes - 1);
  resRunPendingResourceTasks();
  if (plp == nullptr) return FALSE;
  const UBYTE ubOptions = pubData[0];
  CLgcFuzzPlayer fp;
  CLocatorProperties *plpPlayer = new (mdTypeOf<CLocatorProperties>()) CLocatorProperties;
  plpPlayer->ep_penEntity = fp.fp_ppup;

  // The same settings for each locator; links from outside bytes name
  // nothing of this world.
  std::vector<CLocatorProperties *> aplp = {plp};
  const INDEX ctMore = (ubOptions & LOC_FUZZ_CHILD) ? ((ubOptions & LOC_FUZZ_GRANDCHILD) ? 2 : 1) : 0;
  for (INDEX i = 0; i < ctMore; i++) {
    if (CLocatorProperties *plpMore = filFuzzReadObject<CLocatorProperties>(pubData + 1, ctBytes - 1)) {
      aplp.push_back(plpMore);
    }
  }
  resRunPendingResourceTasks();
  std::vector<Handle<CLocatorEntity>> ahen;
  for (size_t i = 0; i < aplp.size(); i++) {
    CLocatorProperties *plpNow = aplp[i];
    plpNow->ep_pepParent = nullptr;
    if (i > 0) plpNow->ep_pepParent = aplp[i - 1];
    else if (ubOptions & LOC_FUZZ_ON_PLAYER) plpNow->ep_pepParent = plpPlayer;
    CLocatorEntity *pen = new (mdTypeOf<CLocatorEntity>()) CLocatorEntity;
    wldAddEntity(pen);
    plpNow->ep_penEntity = pen;
    pen->OnCreate(plpNow);
    pen->OnUpdateProperties(plpNow);
    pen->OnBoot();
    ahen.push_back(Handle<CLocatorEntity>(pen));
  }
  lgcFuzzSteps([&](INDEX iStep) {
    (void)iStep;
    std::vector<Handle<CEntity>> ahenAll;
    CDynamicContainer<CEntity> &cen = wldGetCurrentWorld()->wo_cenEntities;
    for (INDEX i = 0; i < cen.Count(); i++) ahenAll.push_back(Handle<CEntity>(cen[i]));
    ahenAll.push_back(Handle<CEntity>());
    for (const Handle<CLocatorEntity> &hen : ahen) {
      CLocatorEntity *pen = hen.Get();
      if (pen == nullptr) continue;
      for (const Handle<CEntity> &henTest : ahenAll) pen->IsInside(henTest);
      locFuzzCheck(pen);
    }
  });
  for (const Handle<CLocatorEntity> &hen : ahen) {
    if (CLocatorEntity *pen = hen.Get()) pen->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  for (CLocatorProperties *plpNow : aplp) {
    plpNow->ep_pepParent = nullptr;
    plpNow->ep_penEntity = nullptr;
  }
  for (size_t i = aplp.size(); i-- > 0;) obDeleteObject(aplp[i]);
  plpPlayer->ep_penEntity = nullptr;
  obDeleteObject(plpPlayer);
  return TRUE;
}

// The seeds: a 2 m box with a child and a grandchild, or a sphere of
// stretch (4, 1, 1) on the player.
inline std::string locFuzzLocatorSeed(BOOL bSphereOnPlayer) {
  pupFuzzDeclareTypes();
  CLocatorProperties *plp = new (mdTypeOf<CLocatorProperties>()) CLocatorProperties;
  plp->ep_bSphere = bSphereOnPlayer;
  plp->ep_vStretch = bSphereOnPlayer ? Vector3f(4, 1, 1) : Vector3f(2, 2, 2);
  plp->ep_idParentPart = IDENT("Body");
  plp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CLocatorProperties>(), plp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(plp);
  const char chOptions = bSphereOnPlayer ? (char)LOC_FUZZ_ON_PLAYER : (char)(LOC_FUZZ_CHILD | LOC_FUZZ_GRANDCHILD);
  return std::string(1, chOptions) + fuzzStreamBytes(strm);
}
