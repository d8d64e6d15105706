#pragma once
// Any bytes as a mission objective's placed settings and a state sent by a
// server: the first byte holds the state (its low three bits less 2, so
// from -2 to 5) and whether a game information is there (bit 3); the rest
// is the properties, read by the metadata reader. In the puppets' fuzz
// world beside a test player the objective is given, done and failed, a
// client's copy takes the server's state and then the byte's, and the
// world runs for 10 s. Whatever the values, the objective keeps a place in
// the order, states stay known ones, and both objectives leave the world
// information's list when they go. Shared by the fuzz entry point and the
// tests.

#include "Game/LevelLogic/Fuzz/SpawnerFuzzing.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr UBYTE MOF_FUZZ_GAME_INFO = 0x08;

inline std::string mofObjectiveSeed(void) {
  pupFuzzDeclareTypes();
  CMissionObjectiveProperties *pmop = new (mdTypeOf<CMissionObjectiveProperties>()) CMissionObjectiveProperties;
  pmop->ep_strObjAdded.ts_strValue = "Find the key";
  pmop->ep_strObjAccomplishedToSay.ts_strValue = "Key found";
  pmop->ep_strObjFailedToSay.ts_strValue = "Key lost";
  pmop->ep_bNotifyObjAccomplished = TRUE;
  pmop->ep_bNotifyObjFailed = TRUE;
  pmop->ep_fHappyMusicPeriod = 1.5f;
  pmop->ep_fSadMusicPeriod = -2.0f;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CMissionObjectiveProperties>(), pmop);
  obDeleteObject(pmop);
  // A failure sent by the server, with a game information.
  return std::string(1, (char)((MOS_FAILED + 2) | MOF_FUZZ_GAME_INFO)) + str;
}

inline CMissionObjectiveEntity *mofNewObjective(CMissionObjectiveProperties *pmop, CWorldInfoEntity *pwie) {
  CMissionObjectiveEntity *pen = new (mdTypeOf<CMissionObjectiveEntity>()) CMissionObjectiveEntity;
  wldAddEntity(pen);
  pen->OnCreate(pmop);
  pen->OnBoot();
  pwie->en_cenMissionObjectives.Add(pen);
  return pen;
}

inline BOOL mofStateKnown(MissionObjectiveState mos) { return mos >= MOS_NONE && mos <= MOS_FAILED; }

// Runs the bytes; FALSE when they hold no objective properties.
inline BOOL mofFuzzObjective(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CMissionObjectiveProperties *pmop = filFuzzReadObject<CMissionObjectiveProperties>(pubData + 1, ctBytes - 1);
  // Damaged files may name sounds to load: those loads end here.
  resRunPendingResourceTasks();
  if (pmop == nullptr) return FALSE;
  const MissionObjectiveState mosSent = (MissionObjectiveState)((SLONG)(pubData[0] & 7) - 2);
  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  CGameInfoEntity *pgie = nullptr;
  Handle<CGameInfoEntity> hgieBefore = pfw.pfw_pwie->en_henGameInfoEntity;
  if (pubData[0] & MOF_FUZZ_GAME_INFO) {
    pgie = itmFuzzInstallGameInfo(pfw, hgieBefore);
  } else {
    pfw.pfw_pwie->en_henGameInfoEntity = nullptr;
  }
  CDynamicContainer<CMissionObjectiveEntity> &cenList = pfw.pfw_pwie->en_cenMissionObjectives;
  const INDEX ctListed = cenList.Count();

  CMissionObjectiveEntity *pen = mofNewObjective(pmop, pfw.pfw_pwie);
  const Handle<CEntity> hen(pen);
  FUZZ_CHECK(pen->en_iRenderingIndex == -1 && pen->en_mosMissionObjectiveState == MOS_NONE);
  pen->Activate();
  const INDEX iGiven = pen->en_iRenderingIndex;
  FUZZ_CHECK(iGiven >= 0);
  pen->MarkDone();
  pen->MarkFailed();
  FUZZ_CHECK(pen->en_iRenderingIndex == iGiven && pen->en_mosMissionObjectiveState == MOS_FAILED);
  pen->PrepareNetSync();

  // A client's copy: the server's state first, then the byte's.
  CMissionObjectiveEntity *penCopy = mofNewObjective(pmop, pfw.pfw_pwie);
  const Handle<CEntity> henCopy(penCopy);
  penCopy->en_mosNetMissionObjectiveState = pen->en_mosNetMissionObjectiveState;
  penCopy->en_iRenderingIndex = pen->en_iRenderingIndex;
  penCopy->ApplyReceivedState(0);
  FUZZ_CHECK(penCopy->en_mosMissionObjectiveState == MOS_FAILED);
  penCopy->en_mosNetMissionObjectiveState = mosSent;
  penCopy->ApplyReceivedState(0);
  FUZZ_CHECK(mofStateKnown(penCopy->en_mosMissionObjectiveState));
  FUZZ_CHECK(penCopy->en_mosMissionObjectiveState == (mofStateKnown(mosSent) ? mosSent : MOS_FAILED));
  obDeleteObject(pmop);

  spnFuzzSteps();
  for (const Handle<CEntity> *phen : {&hen, &henCopy}) {
    if (CMissionObjectiveEntity *penLive = dynamic_cast<CMissionObjectiveEntity *>(phen->Get())) {
      FUZZ_CHECK(mofStateKnown(penLive->en_mosMissionObjectiveState));
      penLive->OnShutDown();
      penLive->Delete();
    }
  }
  FUZZ_CHECK(cenList.Count() == ctListed);
  if (pgie == nullptr) pfw.pfw_pwie->en_henGameInfoEntity = hgieBefore;
  itmFuzzEndRun(pfw, ppup, pgie, hgieBefore);
  return TRUE;
}
