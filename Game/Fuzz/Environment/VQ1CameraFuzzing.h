#pragma once
// A first-episode camera with its ring of markers from outside bytes (a
// level's content), for the fuzz entry point and the test that runs its
// seeds: the bytes give every setting of the camera and of up to eight
// markers, their places and links (a marker, none, or another kind of
// entity), the properties pass the reader's repair, and the camera starts
// for a player and runs for 600 steps. Whatever the settings, every step
// ends, the camera's placement and FOV stay finite, and the camera and its
// markers go with what they made.

#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/Player/Fuzz/PlayerProfileDataFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#define VQ1CAM_FUZZ_MOST_MARKERS 8
#define VQ1CAM_FUZZ_STEPS 600

// A float of four bytes, any bits.
inline FLOAT vq1camFuzzFloat(CPlayerFuzzBytes &pfb) {
  const ULONG ul = (ULONG)pfb.Index();
  FLOAT f;
  memcpy(&f, &ul, sizeof(f));
  return f;
}

inline void vq1camFuzzCamera(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const Time tmSaved = pfw.pfw_psim->sim_tmCurrent;
  CPlayerPuppetEntity *ppup = plrFuzzNewPlayer(0);
  CPlayerFuzzBytes pfb(pubData, ctBytes);

  const INDEX ctMarkers = pfb.Byte() % (VQ1CAM_FUZZ_MOST_MARKERS + 1);
  std::vector<CVQ1CameraMarkerProperties *> apmp;
  for (INDEX i = 0; i < ctMarkers; i++) {
    auto *pmp = new (mdTypeOf<CVQ1CameraMarkerProperties>()) CVQ1CameraMarkerProperties;
    apmp.push_back(pmp);
  }
  auto *pcp = new (mdTypeOf<CVQ1CameraProperties>()) CVQ1CameraProperties;
  // The player stands for "another kind of entity".
  auto *pepPlayer = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
  pepPlayer->ep_penEntity = ppup;
  const auto Link = [&](UBYTE ub) -> CEntityProperties * {
    const INDEX i = ub % (ctMarkers + 2);
    if (i < ctMarkers) return apmp[i];
    return i == ctMarkers ? nullptr : pepPlayer;
  };
  for (CVQ1CameraMarkerProperties *pmp : apmp) {
    const UBYTE ubFlags = pfb.Byte();
    pmp->ep_fDeltaTime = vq1camFuzzFloat(pfb);
    pmp->ep_fBias = vq1camFuzzFloat(pfb);
    pmp->ep_fTension = vq1camFuzzFloat(pfb);
    pmp->ep_fContinuity = vq1camFuzzFloat(pfb);
    pmp->ep_fFOV = vq1camFuzzFloat(pfb);
    pmp->ep_bStopMoving = (ubFlags & 1) != 0;
    pmp->ep_bSkipToNext = (ubFlags & 2) != 0;
    pmp->ep_bTargetCaller = (ubFlags & 4) != 0;
    pmp->ep_colFade = (COLOR)pfb.Index();
    pmp->ep_fRatioX = vq1camFuzzFloat(pfb);
    pmp->ep_fRatioY = vq1camFuzzFloat(pfb);
    pmp->ep_fRatioZ = vq1camFuzzFloat(pfb);
    const Vector3f vPosition((SBYTE)pfb.Byte(), (SBYTE)pfb.Byte(), (SBYTE)pfb.Byte());
    const Quaternion q(vq1camFuzzFloat(pfb), vq1camFuzzFloat(pfb), vq1camFuzzFloat(pfb), vq1camFuzzFloat(pfb));
    pmp->ep_qvPlacement = QuatVect(q, vPosition);
    pmp->ep_hepTarget = Link(pfb.Byte());
    pmp->ep_hepTrigger = Link(pfb.Byte());
    pmp->ep_hepViewTarget = Link(pfb.Byte());
  }
  const UBYTE ubCamera = pfb.Byte();
  pcp->ep_bAutoRotation = (ubCamera & 1) != 0;
  pcp->ep_bWideScreen = (ubCamera & 2) != 0;
  pcp->ep_fTime = vq1camFuzzFloat(pfb);
  pcp->ep_fFOV = vq1camFuzzFloat(pfb);
  pcp->ep_fStartHdg = vq1camFuzzFloat(pfb);
  pcp->ep_fRotateSpeed = vq1camFuzzFloat(pfb);
  pcp->ep_fRotateTime = vq1camFuzzFloat(pfb);
  pcp->ep_fRadX = vq1camFuzzFloat(pfb);
  pcp->ep_fHeight = vq1camFuzzFloat(pfb);
  pcp->ep_fRadZ = vq1camFuzzFloat(pfb);
  pcp->ep_eetAutoCameraEndEvent = (EventEType)pfb.Index();
  pcp->ep_hepTarget = Link(pfb.Byte());
  pcp->ep_hepOnBreak = Link(pfb.Byte());
  pcp->ep_hepAutoCameraEndTarget = Link(pfb.Byte());

  // As the reader leaves them, then made and linked as a loaded level.
  std::vector<CEntityProperties *> apep(apmp.begin(), apmp.end());
  apep.push_back(pcp);
  std::vector<Handle<CEntity>> ahen;
  for (CEntityProperties *pep : apep) {
    pep->mdPostRead();
    CEntity *pen = pep == pcp ? static_cast<CEntity *>(new (mdTypeOf<CVQ1CameraEntity>()) CVQ1CameraEntity)
                              : static_cast<CEntity *>(new (mdTypeOf<CVQ1CameraMarkerEntity>()) CVQ1CameraMarkerEntity);
    wldAddEntity(pen);
    pep->ep_penEntity = pen;
    pen->OnCreate(pep);
    ahen.push_back(Handle<CEntity>(pen));
  }
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  CVQ1CameraEntity *pen = static_cast<CVQ1CameraEntity *>(pcp->ep_penEntity);

  pen->StartCameraInternal_net(Handle<CPlayerPuppetEntity>(ppup));
  const Time tmStep{TIM_ONESECOND / 60};
  for (INDEX iStep = 0; iStep < VQ1CAM_FUZZ_STEPS; iStep++) {
    pfw.pfw_psim->sim_tmCurrent += tmStep;
    // Now and then the bytes break the camera or trigger it anew.
    if (pfb.Remaining()) {
      const UBYTE ub = pfb.Byte();
      if (ub < 4) pen->UserBreak1();
      else if (ub < 8) pen->StartCameraInternal_net(Handle<CPlayerPuppetEntity>(ppup));
    }
    if (pen->IsStepping()) pen->OnStep();
    const QuatVect qv = pen->GetPlacement();
    FUZZ_CHECK(std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z));
    FUZZ_CHECK(std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w));
    FUZZ_CHECK(std::isfinite(pen->GetFOV()));
    pen->GetFadeColor();
  }
  pen->StopCameraInternal();
  FUZZ_CHECK(ppup->en_henCurrentCamera.Get() == nullptr);

  for (const Handle<CEntity> &hen : ahen) {
    if (CEntity *penMade = hen.Get()) penMade->Delete();
  }
  for (const Handle<CEntity> &hen : ahen) FUZZ_CHECK(hen.Get() == nullptr);
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }
  pepPlayer->ep_penEntity = nullptr;
  obDeleteObject(pepPlayer);
  plrFuzzDeletePlayer(ppup);
  pfw.pfw_psim->sim_tmCurrent = tmSaved;
}

// The seed: a ring of three markers, the second skipped and the third a
// stop, each triggering the next, the first looking at the player.
inline std::string vq1camFuzzCameraSeed(void) {
  std::string str;
  const auto Byte = [&](UBYTE ub) { str.push_back((char)ub); };
  const auto Word = [&](ULONG ul) {
    for (INDEX i = 3; i >= 0; i--) Byte((UBYTE)(ul >> (8 * i)));
  };
  const auto Float = [&](FLOAT f) {
    ULONG ul;
    memcpy(&ul, &f, sizeof(ul));
    Word(ul);
  };
  Byte(3);
  const UBYTE aubFlags[3] = {4, 2, 1};
  for (INDEX i = 0; i < 3; i++) {
    Byte(aubFlags[i]);
    for (FLOAT f : {1.0f, 0.25f, -0.5f, 0.0f, 60.0f + 10.0f * i}) Float(f);
    Word(0x80FF0000UL * (ULONG)i);
    for (FLOAT f : {0.5f, 0.5f, 0.5f}) Float(f);
    Byte((UBYTE)(4 * i));
    Byte(2);
    Byte((UBYTE)(-3 * i));
    for (FLOAT f : {0.0f, 0.38268343f, 0.0f, 0.92387953f}) Float(f);
    Byte((UBYTE)((i + 1) % 3));
    Byte((UBYTE)((i + 1) % 3));
    Byte(i == 0 ? 4 : 3);
  }
  Byte(2);
  for (FLOAT f : {2.0f, 75.0f, 30.0f, 90.0f, 2.0f, 6.0f, 3.0f, 6.0f}) Float(f);
  Word(EET_TRIGGER);
  Byte(0);
  Byte(1);
  Byte(2);
  for (INDEX i = 0; i < 32; i++) Byte((UBYTE)(40 + i));
  return str;
}
