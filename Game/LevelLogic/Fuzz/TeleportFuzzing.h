#pragma once
// Teleports from outside bytes in the puppets' fuzz world with a test
// player. The first byte picks what the rest are read as: a first-episode
// teleport's properties (two teleports made from them, each the other's
// target), a plain teleport's, or a pad's (a plain teleport sending to the
// pad). The player's hull touches the first-episode teleports on its way
// through them, or the player activates the plain teleport, while they are
// switched, moved and stepped for 10 s. Whatever the values, the boxes keep
// usable sizes and placements, and what the run made goes with it. Shared
// by the fuzz entry point and the tests.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/LevelLogic/Places/TeleportEntity.h"
#include "Game/LevelLogic/Places/VQ1TeleportEntity.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

enum TeleportFuzzKind : INDEX {
  TFK_VQ1 = 0,
  TFK_TELEPORT = 1,
  TFK_PAD = 2,
  TFK_COUNT = 3,
};

inline BOOL tlpFuzzUsable(const QuatVect &qv) {
  const FLOAT af[] = {qv.q.x, qv.q.y, qv.q.z, qv.q.w, qv.v.x, qv.v.y, qv.v.z};
  for (FLOAT f : af) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

inline BOOL tlpFuzzSizeUsable(FLOAT f) { return std::isfinite(f) && f >= 0.0f; }

// A contact of the teleport with the hull, as the physics reports it.
inline void tlpFuzzTouch(CVQ1TeleportEntity *pen, CHull *phuOther) {
  SContactNotification cn;
  cn.cn_phuThis = pen->en_phu.Get();
  cn.cn_phuOther = phuOther;
  pen->OnTouch(cn);
}

// Two first-episode teleports from the properties, each the other's target,
// the second 20 m away; the player walks through both, back and forth, and
// a hull of no entity and each other's hull touch them meanwhile.
inline void tlpFuzzVQ1(CVQ1TeleportProperties *ptp, CLgcFuzzPlayer &fp, CPrimitiveHull *phuLoose) {
  // Links from outside bytes name nothing of this world.
  ptp->ep_hepTarget = nullptr;
  ptp->ep_henTarget = nullptr;
  ptp->ep_hepChapter = nullptr;
  ptp->ep_pepParent = nullptr;
  FUZZ_CHECK(tlpFuzzSizeUsable(ptp->ep_fWidth) && tlpFuzzSizeUsable(ptp->ep_fHeight));
  Handle<CVQ1TeleportEntity> ahen[2];
  for (Handle<CVQ1TeleportEntity> &hen : ahen) {
    CVQ1TeleportEntity *pen = new (mdTypeOf<CVQ1TeleportEntity>()) CVQ1TeleportEntity;
    wldAddEntity(pen);
    pen->OnCreate(ptp);
    pen->OnUpdateProperties(ptp);
    pen->OnBoot();
    hen = pen;
  }
  ahen[1]->SetPlacement(QuatVect(Quaternion::Identity(), ahen[0]->GetPlacement().v + Vector3f(20, 0, 0)));
  for (INDEX i = 0; i < 2; i++) ahen[i]->en_henTarget = ahen[1 - i].Get();
  for (const Handle<CVQ1TeleportEntity> &hen : ahen) {
    const CVQ1TeleportEntity *pen = hen.Get();
    const CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
    FUZZ_CHECK(pre != nullptr && pen->en_phu.Get() != nullptr);
    FUZZ_CHECK(pre->re_pdPrimitive.GetSize().y >= pre->re_pdPrimitive.GetSize().x && pre->re_pdPrimitive.GetSize().x >= 0.0f);
    FUZZ_CHECK(tlpFuzzUsable(pre->GetAbsolutePlacement()));
  }
  lgcFuzzSteps([&](INDEX iStep) {
    for (INDEX i = 0; i < 2; i++) {
      CVQ1TeleportEntity *pen = ahen[i].Get();
      if (pen == nullptr) continue;
      // On its way through: the player stands in the box along its diagonal.
      const FLOAT fAlong = (FLOAT)(iStep % 40) / 40.0f;
      const QuatVect qvCorner = pen->GetPlacement();
      // (A box of any size: the walk keeps to its first 10 m.)
      Vector3f vSize = pen->en_pre.Get() != nullptr ? pen->en_pre->re_pdPrimitive.GetSize() : Vector3f(0, 0, 0);
      vSize = Vector3f(std::min(vSize.x, 10.0f), std::min(vSize.y, 10.0f), std::min(vSize.z, 10.0f));
      fp.fp_phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), qvCorner.TransformPoint(vSize * fAlong)));
      if ((iStep / 3) % 4 != 0) tlpFuzzTouch(pen, fp.fp_phu);
      if (iStep % 7 == i) tlpFuzzTouch(pen, phuLoose);
      if (iStep % 11 == 0) {
        if (CVQ1TeleportEntity *penOther = ahen[1 - i].Get()) tlpFuzzTouch(pen, penOther->en_phu.Get());
      }
      if (iStep % 37 == 0) SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
      if (iStep % 37 == 9) SendEntityEvent(nullptr, pen, EET_ACTIVATE, fp.fp_ppup);
      if (iStep % 53 == 0) pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f((FLOAT)iStep, 0, (FLOAT)i)));
    }
  });
  for (const Handle<CVQ1TeleportEntity> &hen : ahen) {
    CVQ1TeleportEntity *pen = hen.Get();
    if (pen == nullptr) continue;
    FUZZ_CHECK(tlpFuzzUsable(pen->GetPlacement()));
    pen->Delete();
  }
}

// A plain teleport sending to a pad, one of them from the properties, the
// other from defaults 50 m away; the player activates it, and so do the
// teleport itself and nobody, while the pad moves.
inline void tlpFuzzPlain(CTeleportProperties *ptpRead, CTeleportPadProperties *pppRead, CLgcFuzzPlayer &fp) {
  CTeleportProperties *ptp = ptpRead;
  CTeleportPadProperties *ppp = pppRead;
  if (ptp == nullptr) ptp = new (mdTypeOf<CTeleportProperties>()) CTeleportProperties;
  if (ppp == nullptr) {
    ppp = new (mdTypeOf<CTeleportPadProperties>()) CTeleportPadProperties;
    ppp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(50, 0, 0)));
  }
  // Links from outside bytes name nothing of this world: the destination
  // is the run's pad.
  ptp->ep_pepParent = nullptr;
  ppp->ep_pepParent = nullptr;
  ptp->ep_hepDestination = ppp;
  CTeleportPadEntity *ppad = new (mdTypeOf<CTeleportPadEntity>()) CTeleportPadEntity;
  wldAddEntity(ppad);
  ppp->ep_penEntity = ppad;
  ppad->OnCreate(ppp);
  ppad->OnUpdateProperties(ppp);
  ppad->OnBoot();
  FUZZ_CHECK(tlpFuzzUsable(ppad->en_qvPlacement) && tlpFuzzUsable(ppad->GetPlacement()));
  CTeleportEntity *pen = new (mdTypeOf<CTeleportEntity>()) CTeleportEntity;
  wldAddEntity(pen);
  ptp->ep_penEntity = pen;
  pen->OnCreate(ptp);
  pen->OnUpdateProperties(ptp);
  pen->OnBoot();
  FUZZ_CHECK(pen->en_henDestination.Get() == ppad);
  FUZZ_CHECK(tlpFuzzUsable(pen->GetPlacement()));
  const Handle<CTeleportPadEntity> hpad(ppad);
  const Handle<CTeleportEntity> hen(pen);
  const QuatVect qvArrival = ppad->en_qvPlacement;
  lgcFuzzSteps([&](INDEX iStep) {
    CTeleportEntity *penLive = hen.Get();
    if (penLive == nullptr) return;
    if (iStep % 2 == 0) penLive->ActivateBy(fp.fp_ppup);
    if (iStep % 5 == 0) penLive->ActivateBy(nullptr);
    if (iStep % 7 == 0) penLive->ActivateBy(penLive);
    if (iStep % 13 == 0) {
      if (CTeleportPadEntity *ppadLive = hpad.Get()) {
        penLive->ActivateBy(ppadLive);
        ppadLive->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, (FLOAT)iStep, 0)));
        FUZZ_CHECK(ppadLive->en_qvPlacement == qvArrival);
      }
    }
    if (iStep % 29 == 0) penLive->OnUpdateProperties(ptp);
  });
  for (CEntity *penMade : {(CEntity *)hen.Get(), (CEntity *)hpad.Get()}) {
    if (penMade != nullptr) penMade->Delete();
  }
  ptp->ep_penEntity = nullptr;
  ppp->ep_penEntity = nullptr;
  ptp->ep_hepDestination = nullptr;
  if (ptp != ptpRead) obDeleteObject(ptp);
  if (ppp != pppRead) obDeleteObject(ppp);
}

// Runs the bytes; FALSE when the rest do not hold the chosen kind's
// properties.
inline BOOL tlpFuzzTeleport(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const INDEX iKind = (INDEX)(pubData[0] % TFK_COUNT);
  CEntityProperties *pep = nullptr;
  switch (iKind) {
    case TFK_VQ1: pep = filFuzzReadObject<CVQ1TeleportProperties>(pubData + 1, ctBytes - 1); break;
    case TFK_TELEPORT: pep = filFuzzReadObject<CTeleportProperties>(pubData + 1, ctBytes - 1); break;
    default: pep = filFuzzReadObject<CTeleportPadProperties>(pubData + 1, ctBytes - 1); break;
  }
  resRunPendingResourceTasks();
  if (pep == nullptr) return FALSE;
  {
    CLgcFuzzPlayer fp;
    CPrimitiveHull *phuLoose = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phuLoose->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
    phuLoose->Activate();
    if (CVQ1TeleportProperties *ptp = dynamic_cast<CVQ1TeleportProperties *>(pep)) {
      tlpFuzzVQ1(ptp, fp, phuLoose);
    } else {
      tlpFuzzPlain(dynamic_cast<CTeleportProperties *>(pep), dynamic_cast<CTeleportPadProperties *>(pep), fp);
    }
    phuLoose->DeleteSubtree();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  obDeleteObject(pep);
  return TRUE;
}

// The seeds: the kind's byte, then its properties as the metadata writer
// writes them.
template<class T> std::string tlpFuzzSeed(TeleportFuzzKind tfk, T *pep) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), pep);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pep);
  return std::string(1, (char)tfk) + fuzzStreamBytes(strm);
}

// A first-episode teleport lower than wide, turned, that stops what it
// sends and detects everything.
inline std::string tlpFuzzVQ1TeleportSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1TeleportProperties *ptp = new (mdTypeOf<CVQ1TeleportProperties>()) CVQ1TeleportProperties;
  ptp->ep_qvPlacement = QuatVect(Quaternion(0.0f, 0.6f, 0.0f, 0.8f), Vector3f(-3, 1, 2));
  ptp->ep_fWidth = 4.0f;
  ptp->ep_fHeight = 1.5f;
  ptp->ep_bPlayersOnly = FALSE;
  ptp->ep_bForceStop = TRUE;
  return tlpFuzzSeed(TFK_VQ1, ptp);
}

inline std::string tlpFuzzTeleportSeed(void) {
  pupFuzzDeclareTypes();
  CTeleportProperties *ptp = new (mdTypeOf<CTeleportProperties>()) CTeleportProperties;
  ptp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 0, 1));
  ptp->ep_strName = "Teleport";
  return tlpFuzzSeed(TFK_TELEPORT, ptp);
}

inline std::string tlpFuzzPadSeed(void) {
  pupFuzzDeclareTypes();
  CTeleportPadProperties *ppp = new (mdTypeOf<CTeleportPadProperties>()) CTeleportPadProperties;
  ppp->ep_qvPlacement = QuatVect(Quaternion(0.0f, 0.0f, 0.6f, 0.8f), Vector3f(40, 5, -7));
  return tlpFuzzSeed(TFK_PAD, ppp);
}
