#pragma once
// A moving brush on a chain of markers from outside bytes, for the fuzz
// entry point and the test that runs its seeds: a 32-bit little-endian
// length, that many bytes of a metadata file holding the brush's
// properties, one byte of the marker count (1 to 8), one byte per marker
// naming the marker it targets (the count or more: none), and the rest a
// metadata file holding the markers' properties. In the puppets' fuzz
// world the markers and the brush are set up, linked, laid out and booted,
// the brush starts and steps 100 times at 20 steps a second; meanwhile it
// is touched, blocked, damaged, teleported, hidden and shown, and prepared
// for the network. Whatever the values, the path time stays a number within
// the path and every entity goes at the end.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr INDEX MBR_FUZZ_STEPS = 100;
inline constexpr INDEX MBR_FUZZ_RATE = 20;
inline constexpr INDEX MBR_FUZZ_MAX_MARKERS = 8;

inline void mbrFuzzCheckPathTime(const CVQ1MovingBrushEntity *pen) {
  FUZZ_CHECK(std::isfinite(pen->en_fCurrentPathDuration));
  FUZZ_CHECK(std::isfinite(pen->en_fTotalPathDuration) && std::isfinite(pen->en_fPathDurationToLoopTarget));
}

// Runs the bytes; FALSE when they hold no brush and markers.
inline BOOL mbrFuzzMovingBrush(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 5) return FALSE;
  const size_t ctBrush =
    (size_t)pubData[0] | ((size_t)pubData[1] << 8) | ((size_t)pubData[2] << 16) | ((size_t)pubData[3] << 24);
  if (ctBrush > ctBytes - 5) return FALSE;
  const uint8_t *pubRest = pubData + 4 + ctBrush;
  const size_t ctRest = ctBytes - 4 - ctBrush;
  const INDEX ctMarkers = 1 + pubRest[0] % MBR_FUZZ_MAX_MARKERS;
  if ((size_t)ctMarkers + 1 > ctRest) return FALSE;
  const uint8_t *pubTargets = pubRest + 1;
  const uint8_t *pubMarkers = pubRest + 1 + ctMarkers;
  const size_t ctMarkerBytes = ctRest - 1 - (size_t)ctMarkers;

  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CVQ1MovingBrushProperties *pbp = filFuzzReadObject<CVQ1MovingBrushProperties>(pubData + 4, ctBrush);
  std::vector<CVQ1MovingBrushMarkerProperties *> apmp;
  for (INDEX i = 0; i < ctMarkers; i++) {
    CVQ1MovingBrushMarkerProperties *pmp = filFuzzReadObject<CVQ1MovingBrushMarkerProperties>(pubMarkers, ctMarkerBytes);
    if (pmp == nullptr) break;
    apmp.push_back(pmp);
  }
  resRunPendingResourceTasks();
  if (pbp == nullptr || (INDEX)apmp.size() != ctMarkers) {
    if (pbp != nullptr) obDeleteObject(pbp);
    for (CVQ1MovingBrushMarkerProperties *pmp : apmp) obDeleteObject(pmp);
    return FALSE;
  }
  // Links from outside bytes name nothing of this world: the chain comes
  // from the target bytes, the brush starts at the first marker.
  pbp->ep_hepChapter = nullptr;
  pbp->ep_hepTarget = apmp[0];
  pbp->ep_hepOtherDoorWing = nullptr;
  pbp->ep_hepTouchEvent = pbp->ep_hepSwitch = pbp->ep_hepBlowupEvent = nullptr;
  pbp->ep_hepSoundStart = pbp->ep_hepSoundStop = pbp->ep_hepSoundFollow = nullptr;
  for (INDEX i = 0; i < ctMarkers; i++) {
    CVQ1MovingBrushMarkerProperties *pmp = apmp[i];
    pmp->ep_hepChapter = nullptr;
    const INDEX iTarget = pubTargets[i];
    pmp->ep_hepTarget = iTarget < ctMarkers ? apmp[iTarget] : nullptr;
    pmp->ep_hepMarkerEvent = pmp->ep_hepTouchEvent = nullptr;
    pmp->ep_hepSoundStart = pmp->ep_hepSoundStop = pmp->ep_hepSoundFollow = nullptr;
    // Apart, so that segments have lengths.
    pmp->ep_qvPlacement.v += Vector3f((FLOAT)i, 0.5f * (FLOAT)(i & 1), 0);
    FUZZ_CHECK(pmp->ep_betMoveOnTouch >= BET_TRUE && pmp->ep_betMoveOnTouch <= BET_IGNORE);
    FUZZ_CHECK(std::isfinite(pmp->ep_fSpeed) && std::isfinite(pmp->ep_fWaitTime));
  }
  FUZZ_CHECK(pbp->ep_ebaAction >= BA_NONE && pbp->ep_ebaAction <= BA_SKIPMARKER);
  FUZZ_CHECK(pbp->ep_tdeSendEventOnDamage >= TDE_TOUCHONLY && pbp->ep_tdeSendEventOnDamage <= TDE_BOTH);
  FUZZ_CHECK(std::isfinite(pbp->ep_fSpeed) && std::isfinite(pbp->ep_fHealth));
  // No stones: their models are not in the fuzz world's content.
  pbp->ep_ctDebrises = 0;

  std::vector<Handle<CEntity>> ahen;
  std::vector<CEntityProperties *> apep(apmp.begin(), apmp.end());
  apep.push_back(pbp);
  for (CEntityProperties *pep : apep) {
    CEntity *pen = pep == pbp ? (CEntity *)new (mdTypeOf<CVQ1MovingBrushEntity>()) CVQ1MovingBrushEntity
                              : (CEntity *)new (mdTypeOf<CVQ1MovingBrushMarkerEntity>()) CVQ1MovingBrushMarkerEntity;
    pep->ep_penEntity = pen;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    ahen.emplace_back(pen);
  }
  for (size_t i = 0; i < apep.size(); i++) {
    if (CEntity *pen = ahen[i].Get()) pen->OnUpdateProperties(apep[i]);
  }
  for (const Handle<CEntity> &hen : ahen) {
    if (auto *pen = dynamic_cast<CBaseEntity *>(hen.Get())) pen->OnBoot();
  }
  const Handle<CVQ1MovingBrushEntity> henBrush(dynamic_cast<CVQ1MovingBrushEntity *>(ahen.back().Get()));
  FUZZ_CHECK(henBrush.Get() != nullptr);
  if (CVQ1MovingBrushEntity *pen = henBrush.Get()) {
    mbrFuzzCheckPathTime(pen);
    pen->HandleEvent(EStart());
    pen->HandleEvent(EActivate());
  }

  CPrimitiveHull *phuOther = prjFuzzNewHull(nullptr, "solid");
  prjFuzzSteps(MBR_FUZZ_STEPS, MBR_FUZZ_RATE, MBR_FUZZ_STEPS / 2, [&] {
    CVQ1MovingBrushEntity *pen = henBrush.Get();
    if (pen == nullptr) return;
    SContactNotification cn;
    cn.cn_phuOther = phuOther;
    QuatVect qv;
    pen->GetPlacement(qv);
    cn.cn_vPoint = qv.v + Vector3f(1, 0, 0);
    cn.cn_vNormal = Vector3f(1, 0, 0);
    pen->OnTouch(cn);
    if ((pen = henBrush.Get()) != nullptr) pen->OnBlocked(cn);
    if ((pen = henBrush.Get()) != nullptr) pen->OnBlocked(cn);
    CDamage dmg;
    dmg.dmg_eType = DMT_PIERCING;
    dmg.dmg_slAmount = 3;
    if ((pen = henBrush.Get()) != nullptr) pen->ReceiveDamage(dmg);
    if ((pen = henBrush.Get()) != nullptr) pen->HandleEvent(ETeleportMovingBrush());
    if ((pen = henBrush.Get()) != nullptr) {
      pen->Hide();
      pen->Show();
      pen->PrepareNetSync();
      pen->UpdateVisibilitySectors(0, TRUE);
      pen->HandleEvent(EStart());
    }
  });
  if (CVQ1MovingBrushEntity *pen = henBrush.Get()) {
    mbrFuzzCheckPathTime(pen);
    if (pen->en_fTotalPathDuration > 0.0f) FUZZ_CHECK(pen->en_fCurrentPathDuration <= pen->en_fTotalPathDuration);
  }
  phuOther->DeleteSubtree();
  // The brush first: it reads its markers while it goes.
  for (INDEX i = (INDEX)ahen.size() - 1; i >= 0; i--) {
    if (CEntity *pen = ahen[i].Get()) pen->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  for (const Handle<CEntity> &hen : ahen) FUZZ_CHECK(hen.Get() == nullptr);
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  return TRUE;
}

inline std::string mbrFuzzObjectFile(CDataType *pdt, void *pv) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, pdt, pv);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// The bytes of a run: the brush's file, the chain and the markers' file.
inline std::string mbrFuzzMovingBrushBytes(CVQ1MovingBrushProperties *pbp, const std::vector<uint8_t> &aubTargets,
                                           CVQ1MovingBrushMarkerProperties *pmp) {
  const std::string strBrush = mbrFuzzObjectFile(mdTypeOf<CVQ1MovingBrushProperties>(), pbp);
  const std::string strMarker = mbrFuzzObjectFile(mdTypeOf<CVQ1MovingBrushMarkerProperties>(), pmp);
  std::string str;
  for (INDEX i = 0; i < 4; i++) str.push_back((char)((strBrush.size() >> (8 * i)) & 0xFF));
  str += strBrush;
  str.push_back((char)(aubTargets.size() - 1));
  for (uint8_t ub : aubTargets) str.push_back((char)ub);
  return str + strMarker;
}

// The seed: a bouncing, rolling brush of health 5 that hurts what touches
// it, on a chain of three markers that loops back to the second, each
// waiting a little and blocking visibility.
inline std::string mbrFuzzMovingBrushSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1MovingBrushProperties *pbp = new (mdTypeOf<CVQ1MovingBrushProperties>()) CVQ1MovingBrushProperties;
  pbp->ep_pmcModel = tstBoxMechanismModel(1.0f);
  pbp->ep_fSpeed = 0.5f;
  pbp->ep_fWaitTime = 0.25f;
  pbp->ep_fBankingRotationTime = 2.0f;
  pbp->ep_ebaAction = BA_BOUNCE;
  pbp->ep_fTouchDamage = 3.0f;
  pbp->ep_fHealth = 5.0f;
  pbp->ep_bMoveOnTouch = TRUE;
  pbp->ep_tdeSendEventOnDamage = TDE_BOTH;
  CVQ1MovingBrushMarkerProperties *pmp =
    new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  pmp->ep_fWaitTime = 0.1f;
  pmp->ep_fBankingRotationTime = 1.0f;
  pmp->ep_bBankingClockwise = FALSE;
  pmp->ep_bBlockVisibility = TRUE;
  pmp->ep_betMoveOnTouch = BET_TRUE;
  const std::string str = mbrFuzzMovingBrushBytes(pbp, {1, 2, 1}, pmp);
  obDeleteObject(pbp);
  obDeleteObject(pmp);
  return str;
}
