#pragma once
// Any bytes as the flying boss's placed properties, trigger links included
// (a metadata file read by the metadata reader), then its fight: the boss
// made from them in a test world (a box model standing in for a missing
// one, test parameters of 1000 health for missing ones) with a test player
// as its foe is triggered and stepped for 10 s of game time at 0.05 s,
// the scripting domain running its step and its thinks, and hit once a
// second. Its size and placement stay finite. Shared by the fuzz entry
// point and the test that runs it.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>
#include <cstdint>
#include <string>

constexpr FLOAT RZZ_STEP = 0.05f;
constexpr INDEX RZZ_STEPS = 200;  // 10 s

// The boss's world, made once and kept for the process.
inline SPuppetFuzzWorld &rzzFuzzWorld(void) {
  static SPuppetFuzzWorld *ppfw = nullptr;
  if (ppfw != nullptr) return *ppfw;
  pupFuzzDeclareTypes();
  ppfw = new SPuppetFuzzWorld;
  ppfw->pfw_psim = memNewObject<CSimulation>();
  ppfw->pfw_psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  ppfw->pfw_psim->sim_tmCurrent = simSecondsToTime(100.0);
  ppfw->pfw_psim->sim_fLastTickLength = RZZ_STEP;
  CPuppetFuzzScope pfs(*ppfw);
  ppfw->pfw_pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  ppfw->pfw_pwie->en_ulEntityID = 1;
  wldAddEntity(ppfw->pfw_pwie);
  wldGetCurrentWorld()->wo_penWorldInfo = ppfw->pfw_pwie;
  ppfw->pfw_pmcBox = tstBoxMechanismModel(1.0f);
  ppfw->pfw_pppParams = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  ppfw->pfw_pppParams->pp_phpHealth.php_slMaxHealth = 1000;
  return *ppfw;
}

// Properties with two of the ten trigger links set to linked records.
inline std::string rzzFuzzSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1RezaraduPuppetProperties *prp = new (mdTypeOf<CVQ1RezaraduPuppetProperties>()) CVQ1RezaraduPuppetProperties;
  prp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 50, 0));
  SBaseProperties *pep1 = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
  SBaseProperties *pep2 = new (mdTypeOf<SBaseProperties>()) SBaseProperties;
  prp->ep_hepTrigger02 = pep1;
  prp->ep_hepTrigger10 = pep2;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVQ1RezaraduPuppetProperties>(), prp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(prp);
  obDeleteObject(pep1);
  obDeleteObject(pep2);
  return fuzzStreamBytes(strm);
}

inline BOOL rzzIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Runs the bytes; FALSE when they hold no boss properties.
inline BOOL rzzFuzzRezaradu(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = rzzFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CWorld *pwo = wldGetCurrentWorld();
  CVQ1RezaraduPuppetProperties *prp = filFuzzReadObject<CVQ1RezaraduPuppetProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (prp == nullptr) return FALSE;
  if (prp->ep_pmcInstanceModel.Get() == nullptr) prp->ep_pmcInstanceModel = pfw.pfw_pmcBox;
  if (prp->ep_pppPuppetParams.Get() == nullptr) prp->ep_pppPuppetParams = pfw.pfw_pppParams;
  pwo->wo_psdScripting->Activate();
  CSimulation &sim = *pfw.pfw_psim;

  // The player it fights.
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  CPlayerBrainEntity *pbrPlayer = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbrPlayer);
  pbrPlayer->en_henPuppet = ppup;
  ppup->en_henBrain = pbrPlayer;
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  ppup->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -60)));

  CVQ1RezaraduPuppetEntity *pen = new (mdTypeOf<CVQ1RezaraduPuppetEntity>()) CVQ1RezaraduPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(prp);
  pen->OnUpdateProperties(prp);
  pen->OnBoot();
  // The test world makes no brains: the boss gets one with a foe manager.
  CBrainEntity *pbr = pen->GetBrain();
  CFoeManagerEntity *pfm = nullptr;
  if (pbr == nullptr) {
    pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
    wldAddEntity(pbr);
    pbr->en_henPuppet = pen;
    pen->en_henBrain = pbr;
  }
  if (pbr->GetFoeManager() == nullptr) {
    pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
    wldAddEntity(pfm);
    pfm->en_henBrain = pbr;
    pbr->en_henFoeManager = pfm;
  }
  pbr->GetFoeManager()->en_henFoe = pbrPlayer;

  const Handle<CEntity> henBoss(pen);
  ETrigger ee;
  pen->HandleEvent(ee);
  BOOL bFinite = TRUE;
  for (INDEX i = 0; i < RZZ_STEPS && henBoss.Get() != nullptr && bFinite; i++) {
    sim.sim_tmPrevious = sim.sim_tmCurrent;
    sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(RZZ_STEP);
    sim.sim_fLastTickLength = RZZ_STEP;
    timSetCurrentTime(sim.sim_tmCurrent);
    pwo->wo_psdScripting->Step();
    if (i % 20 == 19 && henBoss.Get() != nullptr) {
      CDamage dmg;
      dmg.dmg_slAmount = 150;
      dmg.dmg_eType = DMT_EXPLOSION;
      pen->OnReceiveDamage(dmg);
    }
    if (henBoss.Get() == nullptr) break;
    bFinite = std::isfinite(pen->en_fCurrentSize) && rzzIsFinite(pen->GetPlacement().v);
  }
  // Whatever the boss made goes with it.
  pen->CancelThinks();
  for (INDEX i = pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
    CEntity *penOther = pwo->wo_cenEntities[i];
    if (penOther == pfw.pfw_pwie || penOther->IsBeingDeleted()) continue;
    penOther->Delete();
  }
  pwo->wo_psdScripting->Deactivate();
  obDeleteObject(prp);
  return bFinite;
}
