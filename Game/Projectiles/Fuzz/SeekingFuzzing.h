#pragma once
// Any bytes as the parameters of a seeking projectile (binary or text
// metadata; seeking is switched on whatever the flags say). One is launched
// in the puppets' fuzz world among four registered puppets of every side
// that circle ahead of it, and flies for two seconds at 20 steps a second,
// searching, steering and refreshing its debug display each step; then it
// explodes and the world runs on until its removal is due. Whatever the
// values, its velocity and placement stay finite and it is gone at the end.
// Shared by the fuzz entry point and the tests.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Debug/Objects/DebugViews.h"
#include <cmath>
#include <string>
#include <vector>

inline constexpr INDEX SKF_FUZZ_PUPPETS = 4;

// The circling puppets, made once and kept for the process; one that an
// explosion killed is made again.
inline std::vector<Handle<CPuppetEntity>> &prjSeekFuzzPuppets(SPuppetFuzzWorld &pfw) {
  static std::vector<Handle<CPuppetEntity>> *pahen = new std::vector<Handle<CPuppetEntity>>(SKF_FUZZ_PUPPETS);
  static const EBrainAligment _aba[SKF_FUZZ_PUPPETS] = {BA_EVIL, BA_HATE_ALL, BA_NEUTRAL, BA_EVIL};
  for (INDEX i = 0; i < SKF_FUZZ_PUPPETS; i++) {
    if ((*pahen)[i].Get() != nullptr) continue;
    CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
    ppp->ep_pmcInstanceModel = pfw.pfw_pmcBox;
    ppp->ep_pppPuppetParams = pfw.pfw_pppParams;
    ppp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f((FLOAT)i * 3.0f - 4.5f, 1, -15)));
    CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    wldAddEntity(pen);
    // Not booted: it only moves where it is put.
    pen->OnCreate(ppp);
    obDeleteObject(ppp);
    pen->en_baAlignment = _aba[i];
    (*pahen)[i] = Handle<CPuppetEntity>(pen);
  }
  for (INDEX i = 0; i < SKF_FUZZ_PUPPETS; i++) pfw.pfw_pwie->AddPuppetInExisting((*pahen)[i].Get());
  return *pahen;
}

// The puppets on their circles at the step (radius 6 m about points ahead).
inline void prjSeekFuzzMovePuppets(std::vector<Handle<CPuppetEntity>> &ahen, INDEX iStep) {
  for (INDEX i = 0; i < (INDEX)ahen.size(); i++) {
    CPuppetEntity *pen = ahen[i].Get();
    if (pen == nullptr) continue;
    const FLOAT fAngle = (FLOAT)iStep * 0.2f + (FLOAT)i * 1.5f;
    const Vector3f vCentre((FLOAT)i * 3.0f - 4.5f, 1.0f, -10.0f - 5.0f * (FLOAT)i);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vCentre + Vector3f(std::cos(fAngle), 0, std::sin(fAngle)) * 6.0f));
    pen->SetLinearVelocity(-std::sin(fAngle) * 24.0f, 0.0f, std::cos(fAngle) * 24.0f);
  }
}

// The projectile of the parameters through its whole life.
inline void prjSeekFuzzFly(SPuppetFuzzWorld &pfw, CGenericProjectileParams *pgpp) {
  prjFuzzScene(pfw);
  std::vector<Handle<CPuppetEntity>> &ahenPuppets = prjSeekFuzzPuppets(pfw);
  if (pgpp->bp_pmcModel.Get() == nullptr) pgpp->bp_pmcModel = pfw.pfw_pmcBox;
  pgpp->bp_ulFlags |= PF_SEEK_TARGET;
  CGenericProjectileProperties *pprp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pprp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
  pprp->bpp_fFireingPower = 0.5f;
  pprp->bpp_diInflictor.di_iAlignment = BA_GOOD;
  pprp->ep_pgppProjectileParams = Ptr<CEntityParams>(pgpp);
  CGenericProjectileEntity *penNew = new (mdTypeOf<CGenericProjectileEntity>()) CGenericProjectileEntity;
  wldAddEntity(penNew);
  penNew->OnCreate(pprp);
  penNew->OnBoot();
  obDeleteObject(pprp);
  const BOOL bModel = penNew->en_pre != nullptr;
  const Handle<CEntity> hen(penNew);
  const auto Live = [&]() { return dynamic_cast<CGenericProjectileEntity *>(hen.Get()); };

  CSimulation *psim = pfw.pfw_psim;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  const Time tmStart = psim->sim_tmCurrent;
  for (INDEX iStep = 1; iStep <= 2 * PEF_FUZZ_RATE; iStep++) {
    prjSeekFuzzMovePuppets(ahenPuppets, iStep);
    psim->sim_fLastTickLength = 1.0f / (FLOAT)PEF_FUZZ_RATE;
    psim->sim_tmCurrent = tmStart + timFromTicks(iStep, PEF_FUZZ_RATE);
    timSetCurrentTime(psim->sim_tmCurrent);
    psd->Step();
    psd->DeleteScheduledEntities();
    CGenericProjectileEntity *pen = Live();
    if (pen == nullptr) break;
    Vector3f vVelocity;
    pen->GetLinearVelocity(vVelocity);
    FUZZ_CHECK(prjFuzzFinite(vVelocity));
    FUZZ_CHECK(prjFuzzFinite(pen->en_vLastDesiredVelocty));
    FUZZ_CHECK(prjFuzzFinite(pen->GetPlacement().v));
    pen->UpdateSeekingDebugInfo();
    pen->RenderDebug();
  }
  if (CGenericProjectileEntity *pen = Live()) pen->Explode();
  prjFuzzSteps(PEF_FUZZ_REMOVAL_SECONDS, 1, 0, [] {});
  if (bModel) FUZZ_CHECK(hen.Get() == nullptr);
  // Its debug drawing request went with it.
  const CEntityArray &ahenDrawn = pfw.pfw_pwie->en_eaRequireTranslucentRendering;
  for (INDEX i = 0; i < ahenDrawn.Count(); i++) FUZZ_CHECK(!(ahenDrawn[i] == hen));
  if (CEntity *pen = hen.Get()) pen->Delete();
  psd->DeleteScheduledEntities();
  dbgExpireDebugObjects(tim_tmCurrentTime);
}

// Runs the bytes as seeking parameters; whether they held any.
inline BOOL prjFuzzSeeking(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CGenericProjectileParams> pgpp(filFuzzReadObject<CGenericProjectileParams>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pgpp.Get() == nullptr) return FALSE;
  prjSeekFuzzFly(pfw, pgpp.Get());
  return TRUE;
}

// The seed: a quick, tightly turning seeker that leads its target and
// searches again after a miss.
inline std::string prjSeekFuzzSeed(void) {
  pupFuzzDeclareTypes();
  Ptr<CGenericProjectileParams> pgpp(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
  pgpp->bp_ulFlags = PF_SEEK_TARGET;
  pgpp->bp_fFlyingSpeed = 25.0f;
  pgpp->bp_fSeekFrequency = 0.1f;
  pgpp->bp_fSeekPredictionRatio = 0.5f;
  pgpp->bp_fSeekingConeDeg = 60.0f;
  pgpp->bp_fSeekingAngularVelocity = 120.0f;
  pgpp->bp_fStopSeekingDistance = 1.0f;
  pgpp->bp_bSeekMoreTimes = TRUE;
  pgpp->bp_fMinPowerSeekingRatio = 0.5f;
  pgpp->bp_fLifeTime = 10.0f;
  return filFuzzObjectBytes(mdTypeOf<CGenericProjectileParams>(), pgpp.Get());
}
