#pragma once
// The counters and the world link from outside bytes, for the fuzz entry
// point and its test: any bytes as the placed settings of a counter, an
// enemy counter or a world link, read by the metadata reader; the three are
// made (the kind the bytes hold from them, the others from their defaults)
// in the puppets' fuzz world beside a test player, the counter shows two
// bits and triggers the link at zero, the enemy counter is started,
// triggered and stopped, and the world runs for 10 s. Whatever the values,
// every step ends, the counter shows a value within its range at a pitch
// from 1 to 1.5, and the bar's ratio is -1 or a fraction.

#include "Game/LevelLogic/Fuzz/TouchFieldFuzzing.h"
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/LevelLogic/Logic/VQ1EnemyCounterEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <cstddef>
#include <cstdint>
#include <string>

inline std::string cfzCounterSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1CounterProperties *pcp = new (mdTypeOf<CVQ1CounterProperties>()) CVQ1CounterProperties;
  pcp->ep_iCountFrom = 1234;
  pcp->ep_fCountdownSpeed = 1.0f;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CVQ1CounterProperties>(), pcp);
  obDeleteObject(pcp);
  return str;
}

inline std::string cfzEnemyCounterSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1EnemyCounterProperties *pecp = new (mdTypeOf<CVQ1EnemyCounterProperties>()) CVQ1EnemyCounterProperties;
  pecp->ep_iCountFrom = 777;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CVQ1EnemyCounterProperties>(), pecp);
  obDeleteObject(pecp);
  return str;
}

inline std::string cfzWorldLinkSeed(void) {
  pupFuzzDeclareTypes();
  CVQ1WorldLinkProperties *pwlp = new (mdTypeOf<CVQ1WorldLinkProperties>()) CVQ1WorldLinkProperties;
  pwlp->ep_strWorld = "Content/Levels/Next.wld";
  const std::string str = filFuzzObjectBytes(mdTypeOf<CVQ1WorldLinkProperties>(), pwlp);
  obDeleteObject(pwlp);
  return str;
}

// An entity of the class made from the properties when they are of its
// kind, else from none.
template<class E, class P> E *cfzNewFrom(SBaseProperties *pep) {
  P *pepOwn = dynamic_cast<P *>(pep);
  E *pen = new (mdTypeOf<E>()) E;
  wldAddEntity(pen);
  pen->OnCreate(pepOwn);
  pen->OnUpdateProperties(pepOwn);
  return pen;
}

inline CStaticModelEntity *cfzNewBitModel(const Ptr<CModelConfiguration> &pmc) {
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel = pmc;
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  wldAddEntity(pen);
  pen->OnCreate(psmp);
  obDeleteObject(psmp);
  return pen;
}

// Runs the bytes; FALSE when they hold no placed settings.
inline BOOL cfzFuzzCounters(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  SBaseProperties *pep = filFuzzReadObject<SBaseProperties>(pubData, ctBytes);
  // Damaged files may name sounds or textures to load: those loads end here.
  resRunPendingResourceTasks();
  if (pep == nullptr) return FALSE;
  CLgcFuzzPlayer fp;
  CPlayerPuppetEntity *ppup = fp.fp_ppup;
  Handle<CVQ1CounterEntity> henCounter = cfzNewFrom<CVQ1CounterEntity, CVQ1CounterProperties>(pep);
  Handle<CVQ1EnemyCounterEntity> henEnemies = cfzNewFrom<CVQ1EnemyCounterEntity, CVQ1EnemyCounterProperties>(pep);
  Handle<CVQ1WorldLinkEntity> henLink = cfzNewFrom<CVQ1WorldLinkEntity, CVQ1WorldLinkProperties>(pep);
  Handle<CStaticModelEntity> ahenBits[2] = {cfzNewBitModel(pfw.pfw_pmcBox), cfzNewBitModel(pfw.pfw_pmcBox)};
  CVQ1CounterEntity *penCounter = henCounter.Get();
  penCounter->en_penTarget = henLink.Get();
  penCounter->en_pen0 = ahenBits[0].Get();
  penCounter->en_pen9 = ahenBits[1].Get();
  SendEntityEvent(nullptr, penCounter, EET_TRIGGER, ppup);
  for (EventEType eet : {EET_START, EET_TRIGGER, EET_TRIGGER, EET_TRIGGER, EET_TRIGGER, EET_STOP, EET_TRIGGER}) {
    SendEntityEvent(nullptr, henEnemies.Get(), eet, ppup);
    const FLOAT fRatio = pfw.pfw_pwie->en_fEnemyCounterRatio;
    FUZZ_CHECK(fRatio == -1.0f || (fRatio >= 0.0f && fRatio <= 1.0f));
  }
  SendEntityEvent(nullptr, henLink.Get(), EET_TRIGGER, ppup);
  lgcFuzzSteps([](INDEX) {});
  penCounter = henCounter.Get();
  FUZZ_CHECK(penCounter != nullptr);
  const FLOAT fShown = penCounter->GetShownNumber();
  FUZZ_CHECK(fShown >= 0.0f && fShown <= (FLOAT)(penCounter->en_iCountFrom > 0 ? penCounter->en_iCountFrom : 0));
  const FLOAT fPitch = penCounter->GetTickPitch();
  FUZZ_CHECK(fPitch >= 1.0f && fPitch <= 1.5f);
  penCounter->Delete();
  for (auto &hen : ahenBits) {
    if (CEntity *pen = hen.Get()) pen->Delete();
  }
  if (CEntity *pen = henEnemies.Get()) pen->Delete();
  if (CEntity *pen = henLink.Get()) pen->Delete();
  pfw.pfw_pwie->en_fEnemyCounterRatio = -1.0f;
  pfw.pfw_pwie->en_ptxEnemyCounterIcon = nullptr;
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  obDeleteObject(pep);
  return TRUE;
}
