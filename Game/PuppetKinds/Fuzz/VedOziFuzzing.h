#pragma once
// Any bytes as a Ved-Ozi's properties and its marker chain, then 10 s of
// its life: the first two bytes (little endian) give the length of a
// metadata file of Ved-Ozi properties; then, up to VOZ_MAX_MARKERS times, two
// length bytes and a metadata file of Ved-Ozi marker properties. The markers
// are chained in their order and command the devil, whose first marker is
// the first of them. The devil (the capsule model standing in for a missing
// one, default records for unreadable ones) and a good walker standing in
// for the player stand on the floor of the legged fuzz world; the devil is
// triggered and stepped at 0.05 s for 10 s with every marker triggered
// along the way. Its placement and state stay sound.
// Shared by the fuzz entry point and the test that runs it.

#include "Game/PuppetKinds/Fuzz/LeggedPuppetFuzzing.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/AI/Navigation/Markers/VedOziMarkerEntity.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/Thinks.h"
#include <vector>

constexpr INDEX VOZ_MAX_MARKERS = 8;
constexpr INDEX VOZ_STEPS = 200;
constexpr FLOAT VOZ_STEP = 0.05f;

// Default records as the entry point reads them: the devil and a chain of
// a walk, a roar and the end of the city walk.
inline std::string vozFuzzSeed(void) {
  pupFuzzDeclareTypes();
  auto Sized = [](const std::string &str) {
    std::string strOut;
    strOut.push_back((char)(str.size() & 0xFF));
    strOut.push_back((char)((str.size() >> 8) & 0xFF));
    return strOut + str;
  };
  CVQ1VedOziPuppetProperties *ppr = new (mdTypeOf<CVQ1VedOziPuppetProperties>()) CVQ1VedOziPuppetProperties;
  std::string str = Sized(lpzFileBytes(ppr));
  obDeleteObject(ppr);
  for (DevilActionType dat : {DAT_WALK, DAT_ROAR, DAT_WAIT, DAT_FORCE_ATTACK_RADIUS, DAT_STOP_DESTROYING}) {
    CVQ1VedOziMarkerProperties *pep = new (mdTypeOf<CVQ1VedOziMarkerProperties>()) CVQ1VedOziMarkerProperties;
    pep->ep_datType = dat;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(3.0f * (FLOAT)dat, 0, 0));
    str += Sized(lpzFileBytes(pep));
    obDeleteObject(pep);
  }
  return str;
}

// The next length-prefixed part of the bytes (what is left when the length
// runs past the end).
inline void vozNextPart(const uint8_t *pubData, size_t ctBytes, size_t &iAt, const uint8_t *&pubPart, size_t &ctPart) {
  if (ctBytes - iAt < 2) {
    pubPart = pubData + ctBytes;
    ctPart = 0;
    iAt = ctBytes;
    return;
  }
  ctPart = (size_t)pubData[iAt] | ((size_t)pubData[iAt + 1] << 8);
  iAt += 2;
  if (ctPart > ctBytes - iAt) ctPart = ctBytes - iAt;
  pubPart = pubData + iAt;
  iAt += ctPart;
}

inline BOOL vozIsSound(CVQ1VedOziPuppetEntity *pen) {
  QuatVect qv = QuatVect::Identity();
  pen->GetPlacement(qv);
  return lpzIsFinite(qv) && pen->en_dsDevilState >= DS_NOT_EXISTING && pen->en_dsDevilState <= DS_LAST &&
         pen->en_dapAttackPower >= DAP_FIRST && pen->en_dapAttackPower <= DAP_LAST;
}

// Runs the bytes; FALSE as soon as the devil is not sound.
inline BOOL vozFuzzVedOzi(const uint8_t *pubData, size_t ctBytes) {
  SLeggedFuzzWorld &lfw = lpzFuzzWorld();
  CPuppetFuzzScope pfs(lfw.lfw_pfw);
  CSimulation &sim = *lfw.lfw_pfw.pfw_psim;
  const BOOL bRegisterColliders = phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr;
  if (bRegisterColliders) phyRegisterPairHandlers();
  const Time tmTimeBefore = tim_tmCurrentTime;

  size_t iAt = 0;
  const uint8_t *pubPart = nullptr;
  size_t ctPart = 0;
  vozNextPart(pubData, ctBytes, iAt, pubPart, ctPart);
  CVQ1VedOziPuppetProperties *ppr = filFuzzReadObject<CVQ1VedOziPuppetProperties>(pubPart, ctPart);
  std::vector<CVQ1VedOziMarkerProperties *> apep;
  while (iAt < ctBytes && (INDEX)apep.size() < VOZ_MAX_MARKERS) {
    vozNextPart(pubData, ctBytes, iAt, pubPart, ctPart);
    CVQ1VedOziMarkerProperties *pep = filFuzzReadObject<CVQ1VedOziMarkerProperties>(pubPart, ctPart);
    if (pep != nullptr) apep.push_back(pep);
  }
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ppr == nullptr) ppr = new (mdTypeOf<CVQ1VedOziPuppetProperties>()) CVQ1VedOziPuppetProperties;
  if (ppr->ep_pmcInstanceModel.Get() == nullptr) ppr->ep_pmcInstanceModel = lfw.lfw_pmcCapsule;
  if (ppr->ep_pppPuppetParams.Get() == nullptr) {
    ppr->ep_pppPuppetParams = Ptr<CPuppetParams>(new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  }
  // The links of the bytes lead nowhere here; the chain is their order.
  ppr->ep_pepAction = nullptr;
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0));
  CVQ1VedOziPuppetEntity *pen = new (mdTypeOf<CVQ1VedOziPuppetEntity>()) CVQ1VedOziPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppr);
  pen->OnUpdateProperties(ppr);
  pen->OnBoot();

  CLeggedPuppetProperties *pprPlayer = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  pprPlayer->ep_pmcInstanceModel = lfw.lfw_pmcCapsule;
  pprPlayer->ep_pppPuppetParams = Ptr<CPuppetParams>(new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  pprPlayer->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 10));
  CLeggedPuppetEntity *penPlayer = new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity;
  wldAddEntity(penPlayer);
  penPlayer->OnCreate(pprPlayer);
  penPlayer->OnUpdateProperties(pprPlayer);
  penPlayer->OnBoot();
  penPlayer->en_baAlignment = BA_GOOD;

  std::vector<Handle<CVQ1VedOziMarkerEntity>> ahenMarkers;
  for (CVQ1VedOziMarkerProperties *pep : apep) {
    pep->ep_pepVedOzi = nullptr;
    pep->ep_pepTrigger = nullptr;
    pep->ep_pepToDestroy1 = nullptr;
    pep->ep_pepToDestroy2 = nullptr;
    pep->ep_hepNextMarker = nullptr;
    CVQ1VedOziMarkerEntity *penMarker = new (mdTypeOf<CVQ1VedOziMarkerEntity>()) CVQ1VedOziMarkerEntity;
    wldAddEntity(penMarker);
    penMarker->OnCreate(pep);
    penMarker->OnUpdateProperties(pep);
    penMarker->en_penVedOzi = pen;
    if (!ahenMarkers.empty()) {
      ahenMarkers.back().Get()->en_henNextMarker = penMarker;
      penMarker->en_henPrevMarker = ahenMarkers.back().Get();
    }
    ahenMarkers.push_back(penMarker);
  }
  if (!ahenMarkers.empty()) pen->en_penAction = ahenMarkers.front().Get();

  const Handle<CVQ1VedOziPuppetEntity> henPen(pen);
  pen->HandleEvent(ETrigger());
  CLpzRandom rnd(pubData, ctBytes);
  BOOL bSound = vozIsSound(pen);
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  for (INDEX i = 0; i < VOZ_STEPS && bSound && henPen.Get() != nullptr; i++) {
    sim.sim_tmPrevious = sim.sim_tmCurrent;
    sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(VOZ_STEP);
    sim.sim_fLastTickLength = VOZ_STEP;
    timSetCurrentTime(sim.sim_tmCurrent);
    // Now and then a marker's trigger, as level logic sends them.
    if (!ahenMarkers.empty() && rnd.Next() % 16 == 0) {
      if (CVQ1VedOziMarkerEntity *penMarker = ahenMarkers[rnd.Next() % ahenMarkers.size()].Get()) {
        penMarker->HandleEvent(ETrigger());
      }
    }
    if (henPen.Get() == nullptr) break;
    pen->OnStep();
    if (psd != nullptr) psd->Step();
    wldGetCurrentWorld()->wo_ppdPhysics->Step();
    if (henPen.Get() != nullptr) bSound = vozIsSound(pen);
  }
  for (const Handle<CVQ1VedOziMarkerEntity> &hen : ahenMarkers) {
    if (CVQ1VedOziMarkerEntity *penMarker = hen.Get()) penMarker->Delete();
  }
  if (CPuppetEntity *penDevil = henPen.Get()) {
    penDevil->OnShutDown();
    penDevil->Delete();
  }
  penPlayer->OnShutDown();
  penPlayer->Delete();
  if (CWorldInfoEntity *pwie = lfw.lfw_pfw.pfw_pwie) pwie->RegisterBoss(Handle<CPuppetEntity>(), CString());
  obDeleteObject(ppr);
  obDeleteObject(pprPlayer);
  for (CVQ1VedOziMarkerProperties *pep : apep) obDeleteObject(pep);
  timSetCurrentTime(tmTimeBefore);
  if (bRegisterColliders) {
    phyClearColliders();
    phyForgetBuiltinColliders();
  }
  return bSound;
}
