#pragma once
// A door from placed properties read from outside bytes, for the fuzz entry
// point and the test that runs its seeds: the properties are read as a
// metadata file, and a door made from them in the puppets' fuzz world is
// initialised, booted, given every script command, its scheduled calls and
// touches of its box and of other hulls, refreshed, replicated onto itself
// and stepped between them, then deleted. Whatever the values, the
// repaired properties hold finite numbers, the door keeps a state of its
// enumeration, and it goes with everything it made.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX DOOR_FUZZ_STEPS = 10;
inline constexpr INDEX DOOR_FUZZ_RATE = 20;

inline BOOL doorFuzzSane(CDoorEntity *pen) {
  return pen->en_dsState >= DS_CLOSED && pen->en_dsState <= DS_OPEN && std::isfinite(pen->en_fAnimLen) &&
         std::isfinite(pen->en_fClientOffsetError);
}

// Runs the bytes; FALSE when they hold no door properties.
inline BOOL doorFuzzDoorProperties(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CDoorProperties *pdp = filFuzzReadObject<CDoorProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pdp == nullptr) return FALSE;
  pdp->ep_hepChapter = nullptr;
  for (FLOAT f : {pdp->ep_vStretch.x, pdp->ep_vStretch.y, pdp->ep_vStretch.z, pdp->ep_fExtraArea,
                  pdp->ep_fSafetyOffset, pdp->ep_fClosingDelayTime, pdp->ep_fCullDistance, pdp->ep_fFadeLength,
                  pdp->ep_fDoorSoundFallOff, pdp->ep_fDoorSoundHotSpot}) {
    FUZZ_CHECK(std::isfinite(f));
  }

  CDoorEntity *pen = new (mdTypeOf<CDoorEntity>()) CDoorEntity;
  wldAddEntity(pen);
  pen->OnCreate(pdp);
  pen->OnUpdateProperties(pdp);
  pen->OnBoot();
  const Handle<CDoorEntity> hen(pen);
  CPrimitiveHull *phuOther = prjFuzzNewHull(nullptr, "character");
  // Each command, then the door's own scheduled calls and touches.
  void (*const apfCommands[])(CDoorEntity *) = {
    [](CDoorEntity *p) { p->Open(); },           [](CDoorEntity *p) { p->Unlock(); },
    [](CDoorEntity *p) { p->AssureOpened(); },   [](CDoorEntity *p) { p->Lock(); },
    [](CDoorEntity *p) { p->AssureLocked(); },   [](CDoorEntity *p) { p->EnableUsage(); },
    [](CDoorEntity *p) { p->DisableUsage(); },   [](CDoorEntity *p) { p->EnableAnalyzing(); },
    [](CDoorEntity *p) { p->DisableAnalyzing(); }, [](CDoorEntity *p) { p->OpenDoor(); },
    [](CDoorEntity *p) { p->CloseDoor(); },      [](CDoorEntity *p) { p->AutoClose(); },
    [](CDoorEntity *p) { p->FinishedMoving(); }, [](CDoorEntity *p) { p->FinishedMoving2(); },
    [](CDoorEntity *p) { p->UpdateVisibilitySectors(2); }, [](CDoorEntity *p) { p->UpdateVisibilitySectors(0); },
  };
  for (auto pfCommand : apfCommands) {
    CDoorEntity *penLive = hen.Get();
    if (penLive == nullptr) break;
    pfCommand(penLive);
    for (CHull *phuThis : {(CHull *)penLive->en_phuDetectionArea, (CHull *)phuOther}) {
      SContactNotification cn;
      cn.cn_phuThis = phuThis;
      cn.cn_phuOther = phuOther;
      penLive->OnTouch(cn);
    }
    CString strMessage;
    penLive->GetUsageMessage(strMessage);
    Box3f box;
    penLive->GetBoundingBox(box);
    // The door as its own client twin.
    penLive->PrepareNetSync();
    penLive->ApplyReceivedState(0);
    FUZZ_CHECK(doorFuzzSane(penLive));
    prjFuzzSteps(DOOR_FUZZ_STEPS, DOOR_FUZZ_RATE, 1, [] {});
  }
  if (CDoorEntity *penLive = hen.Get()) {
    FUZZ_CHECK(doorFuzzSane(penLive));
    penLive->Delete();
  }
  FUZZ_CHECK(hen.Get() == nullptr);
  phuOther->DeleteSubtree();
  obDeleteObject(pdp);
  return TRUE;
}

// The seed: a box model whose "Default" mechanism is one box and which
// opens by "Open", with detectors on both sides, an extra area, a short
// delay and the sound range of its own.
inline std::string doorFuzzDoorPropertiesSeed(void) {
  pupFuzzDeclareTypes();
  CDoorProperties *pdp = new (mdTypeOf<CDoorProperties>()) CDoorProperties;
  pdp->ep_pmcModel = tstBoxMechanismModel(2.0f);
  pdp->ep_vStretch = Vector3f(1.5f, 2.0f, 0.5f);
  pdp->ep_bDetectorFront = TRUE;
  pdp->ep_bDetectorBack = TRUE;
  pdp->ep_fExtraArea = 0.625f;
  pdp->ep_fSafetyOffset = 0.25f;
  pdp->ep_fClosingDelayTime = 0.375f;
  pdp->ep_fCullDistance = 50.0f;
  pdp->ep_fDoorSoundHotSpot = 7.0f;
  pdp->ep_fDoorSoundFallOff = 30.0f;
  pdp->ep_bPlayersOnly = FALSE;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDoorProperties>(), pdp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pdp);
  return fuzzStreamBytes(strm);
}
