#pragma once
// Any bytes as a watch-players entity or a killer: the first byte picks the
// run (bit 0 a killer, else a watcher; bit 1 hangs a killer on a part of
// the test player, or makes a watcher watch around its owner; bit 2 deletes
// a watcher's owner half way through; bit 3 flips a killer's mode), the
// rest are
// the entity's placed settings, read by the metadata reader. The entity is
// triggered, activated and deactivated, a killer is touched by the player's
// hull, the player walks about, and the world steps for 10 s. Whatever the
// values, a watcher polls no faster than its shortest period and keeps a
// known mode, a killer's period stays a number and its touch list holds
// only live touchers, and what the run made goes with it. Shared by the
// fuzz entry point and the tests.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/LevelLogic/Logic/Watching/VQ1WatchPlayersEntity.h"
#include "Game/LevelLogic/Places/KillerEntity.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr UBYTE WKF_FUZZ_KILLER = 1;
inline constexpr UBYTE WKF_FUZZ_ON_OWNER = 2;
inline constexpr UBYTE WKF_FUZZ_OWNER_GOES = 4;
inline constexpr UBYTE WKF_FUZZ_FLIP_KILL = 8;

// Trigger, activation and deactivation now and then, as level logic sends.
inline void wkfFuzzEvents(SBaseEntity *pen, INDEX iStep) {
  if (iStep % 7 == 0) SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  if (iStep % 13 == 0) SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  if (iStep % 19 == 0) SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
}

// The player walks to and fro through the origin.
inline void wkfFuzzWalk(CLgcFuzzPlayer &fp, INDEX iStep) {
  const FLOAT fX = (FLOAT)((iStep % 40) - 20) * 0.5f;
  fp.fp_phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(fX, 1, 0)));
}

inline BOOL wkfFuzzWatcher(const uint8_t *pubData, size_t ctBytes, UBYTE ubOptions, CLgcFuzzPlayer &fp) {
  CVQ1WatchPlayersProperties *pwp = filFuzzReadObject<CVQ1WatchPlayersProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pwp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world: owner and far
  // target are watchers of their own, which ignore what they hear.
  pwp->ep_pepParent = nullptr;
  CVQ1WatchPlayersEntity *penOwner = new (mdTypeOf<CVQ1WatchPlayersEntity>()) CVQ1WatchPlayersEntity;
  wldAddEntity(penOwner);
  penOwner->en_bActive = FALSE;
  penOwner->OnCreate(nullptr);
  CVQ1WatchPlayersProperties *pepOwner = new (mdTypeOf<CVQ1WatchPlayersProperties>()) CVQ1WatchPlayersProperties;
  pepOwner->ep_penEntity = penOwner;
  pwp->ep_hepOwner = pepOwner;
  pwp->ep_hepFar = (ubOptions & WKF_FUZZ_ON_OWNER) ? nullptr : pepOwner;
  if (ubOptions & WKF_FUZZ_ON_OWNER) pwp->ep_bRangeWatcher = FALSE;

  CVQ1WatchPlayersEntity *pen = new (mdTypeOf<CVQ1WatchPlayersEntity>()) CVQ1WatchPlayersEntity;
  wldAddEntity(pen);
  pwp->ep_penEntity = pen;
  pen->OnCreate(pwp);
  pen->OnUpdateProperties(pwp);
  pen->OnBoot();
  const Handle<CVQ1WatchPlayersEntity> hen(pen);
  const Handle<CVQ1WatchPlayersEntity> henOwner(penOwner);
  lgcFuzzSteps([&](INDEX iStep) {
    CVQ1WatchPlayersEntity *penLive = hen.Get();
    if (penLive == nullptr) return;
    wkfFuzzWalk(fp, iStep);
    wkfFuzzEvents(penLive, iStep);
    // The owner goes half way through now and then.
    if (iStep == 100 && (ubOptions & WKF_FUZZ_OWNER_GOES) != 0) {
      if (CEntity *penGone = henOwner.Get()) penGone->Delete();
    }
    FUZZ_CHECK(penLive->en_fWaitTime >= VQ1WATCH_MIN_WAIT);
    FUZZ_CHECK(penLive->en_wpmCurrentWatchMode == WPM_CLOSE || penLive->en_wpmCurrentWatchMode == WPM_FAR);
  });
  if (CEntity *penLive = hen.Get()) penLive->Delete();
  if (CEntity *penLive = henOwner.Get()) penLive->Delete();
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  pwp->ep_hepOwner = nullptr;
  pwp->ep_hepFar = nullptr;
  pwp->ep_penEntity = nullptr;
  pepOwner->ep_penEntity = nullptr;
  obDeleteObject(pepOwner);
  obDeleteObject(pwp);
  return TRUE;
}

inline BOOL wkfFuzzKiller(const uint8_t *pubData, size_t ctBytes, UBYTE ubOptions, CLgcFuzzPlayer &fp) {
  CKillerProperties *pkp = filFuzzReadObject<CKillerProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pkp == nullptr) return FALSE;
  pkp->ep_pepParent = nullptr;
  if (ubOptions & WKF_FUZZ_FLIP_KILL) pkp->ep_bKillInstantly = !pkp->ep_bKillInstantly;
  // The player's hull rides on a body, which the killer may take as parent.
  CKinematicBody *pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pbo->as_penOwner = fp.fp_ppup;
  fp.fp_phu->SetBody(pbo);
  CKillerProperties *pepParent = new (mdTypeOf<CKillerProperties>()) CKillerProperties;
  pepParent->ep_penEntity = fp.fp_ppup;
  if (ubOptions & WKF_FUZZ_ON_OWNER) pkp->ep_pepParent = pepParent;

  CKillerEntity *pen = new (mdTypeOf<CKillerEntity>()) CKillerEntity;
  wldAddEntity(pen);
  pkp->ep_penEntity = pen;
  pen->OnCreate(pkp);
  pen->OnUpdateProperties(pkp);
  pen->OnBoot();
  const Handle<CKillerEntity> hen(pen);
  lgcFuzzSteps([&](INDEX iStep) {
    CKillerEntity *penLive = hen.Get();
    if (penLive == nullptr) return;
    wkfFuzzWalk(fp, iStep);
    wkfFuzzEvents(penLive, iStep);
    if (iStep % 2 == 0 && fp.fp_phu != nullptr) {
      SContactNotification cn;
      cn.cn_phuThis = penLive->en_hhu.Get();
      cn.cn_phuOther = fp.fp_phu;
      cn.cn_vPoint = Vector3f(0, 1, 0);
      cn.cn_vNormal = Vector3f(0, 1, 0);
      penLive->OnTouch(cn);
    }
    if (iStep == 150) penLive->OnBoot();
    penLive = hen.Get();
    if (penLive == nullptr) return;
    FUZZ_CHECK(std::isfinite(penLive->en_fDamagingPeriod));
    for (INDEX i = 0; i < penLive->en_atoTouchers.Count(); i++) {
      FUZZ_CHECK(penLive->en_atoTouchers[i].kt_henToucher.Get() != nullptr);
    }
  });
  if (CEntity *penLive = hen.Get()) penLive->Delete();
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  pkp->ep_pepParent = nullptr;
  pkp->ep_penEntity = nullptr;
  pepParent->ep_penEntity = nullptr;
  obDeleteObject(pepParent);
  obDeleteObject(pkp);
  fp.fp_phu->SetBody(nullptr);
  pbo->DeleteSubtree();
  return TRUE;
}

// Runs the bytes; FALSE when they hold no properties of the picked kind.
inline BOOL wkfFuzzWatchKiller(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const UBYTE ubOptions = pubData[0];
  CLgcFuzzPlayer fp;
  if (ubOptions & WKF_FUZZ_KILLER) return wkfFuzzKiller(pubData + 1, ctBytes - 1, ubOptions, fp);
  return wkfFuzzWatcher(pubData + 1, ctBytes - 1, ubOptions, fp);
}

// The seeds: a watcher of 5 m polling every 0.2 s, or a hurting killer
// box of 20 m on the player's part "Body".
inline std::string wkfFuzzWatchKillerSeed(BOOL bKiller) {
  pupFuzzDeclareTypes();
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  if (bKiller) {
    CKillerProperties *pkp = new (mdTypeOf<CKillerProperties>()) CKillerProperties;
    pkp->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 20.0f, 20.0f, 20.0f);
    pkp->ep_idParentPart = IDENT("Body");
    pkp->ep_bKillInstantly = FALSE;
    pkp->ep_fDamagingPeriod = 0.5f;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CKillerProperties>(), pkp);
    obDeleteObject(pkp);
  } else {
    CVQ1WatchPlayersProperties *pwp = new (mdTypeOf<CVQ1WatchPlayersProperties>()) CVQ1WatchPlayersProperties;
    pwp->ep_fWaitTime = 0.2f;
    pwp->ep_fDistance = 5.0f;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVQ1WatchPlayersProperties>(), pwp);
    obDeleteObject(pwp);
  }
  FUZZ_CHECK(!ec.HasException());
  const char chOptions = bKiller ? (char)(WKF_FUZZ_KILLER | WKF_FUZZ_ON_OWNER) : (char)0;
  return std::string(1, chOptions) + fuzzStreamBytes(strm);
}
