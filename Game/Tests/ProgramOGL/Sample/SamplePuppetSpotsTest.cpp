// The program on the sample level without a window: the level's legged
// puppets (the walker and the hunter) build their mechanisms when they
// start, and the world's domains hold no hull or body of theirs but their
// live mechanisms' parts in any frame. Once the hunter has run off towards
// the player, the player walks over the spot where the level has the
// hunter: nothing invisible stands where the hunter was saved.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The most legged puppets checked in one frame, the aspects found that are
// no part of their owner's live mechanism, and where the hunter was placed.
int sps_ctMostPuppets = 0;
int sps_ctStray = 0;
std::string sps_strStray;
bool sps_bSpotKnown = false;
Vector3f sps_vSpot(0, 0, 0);
// The player's way over the spot, and how it went.
const Vector3f SPS_WALK(1.5f, 0.0f, 0.0f);
int sps_ctFrames = 0;
float sps_fStartOff = 0.0f;
float sps_fEndOff = 0.0f;
bool sps_bWalkedThrough = false;

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

BOOL IsPartOf(const CAspect *pas, const CMechanism *pmch) {
  for (INDEX i = 0; pmch != nullptr && i < pmch->GetPartCount(); i++) {
    for (const CAspect *pasUp = pas; pasUp != nullptr; pasUp = pasUp->as_pasParent) {
      if (pasUp == pmch->GetPartAspect(i)) return TRUE;
    }
  }
  return FALSE;
}

void CheckOwnedBy(CGenericLeggedPuppetEntity *pen, CAspect *pas) {
  if (pas == nullptr || pas->as_penOwner != pen || IsPartOf(pas, pen->GetMechanism())) return;
  sps_ctStray++;
  if (sps_strStray.empty()) sps_strStray = pas->mdGetDataType()->GetNameText();
}

FLOAT Flat(const Vector3f &v) { return std::sqrt(v.x * v.x + v.z * v.z); }

void OnFrame(void *) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_pcdCollision == nullptr || pwo->wo_ppdPhysics == nullptr) return;
  CGenericLeggedPuppetEntity *penHunter = nullptr;
  int ctPuppets = 0;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    CGenericLeggedPuppetEntity *penLegged = dynamic_cast<CGenericLeggedPuppetEntity *>(pen);
    if (penLegged == nullptr || penLegged->GetMechanism() == nullptr) continue;
    ctPuppets++;
    if (penLegged->en_strName == "SampleHunter") {
      penHunter = penLegged;
      // Its first frame finds it where the level has it.
      if (!sps_bSpotKnown) sps_vSpot = penLegged->GetMechanism()->GetPlacement().v;
      sps_bSpotKnown = true;
    }
    const CCollisionDomain &cd = *pwo->wo_pcdCollision;
    for (INDEX j = 0; j < cd.cd_chuHulls.Count(); j++) CheckOwnedBy(penLegged, cd.cd_chuHulls[j]);
    for (INDEX j = 0; j < cd.cd_chuActiveHulls.Count(); j++) CheckOwnedBy(penLegged, cd.cd_chuActiveHulls[j]);
    const CPhysicsDomain &pd = *pwo->wo_ppdPhysics;
    for (INDEX j = 0; j < pd.pd_cboBodies.Count(); j++) CheckOwnedBy(penLegged, pd.pd_cboBodies[j]);
    for (INDEX j = 0; j < pd.pd_cboActiveBodies.Count(); j++) CheckOwnedBy(penLegged, pd.pd_cboActiveBodies[j]);
  }
  sps_ctMostPuppets = std::max(sps_ctMostPuppets, ctPuppets);
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  // The player walks once it has gone on from the loading screen.
  if (ppup == nullptr || !sps_bSpotKnown || prg::LoadingScreenUp()) return;
  if (sps_ctFrames == 0) {
    // The hunter is well on its way to the player.
    if (penHunter == nullptr || Flat(penHunter->GetMechanism()->GetPlacement().v - sps_vSpot) < 6.0f) return;
    ppup->Teleport(QuatVect(Quaternion::Identity(), sps_vSpot - SPS_WALK), FALSE);
    sps_ctFrames = 1;
    return;
  }
  // Standing short of the spot, the player moves over it to as far beyond,
  // as a whole or not at all.
  if (++sps_ctFrames != 3) return;
  CMechanism *pmch = ppup->GetMechanism();
  if (pmch == nullptr) return;
  QuatVect qv = pmch->GetPlacement();
  sps_fStartOff = Flat(qv.v - (sps_vSpot - SPS_WALK));
  qv.v += SPS_WALK * 2.0f;
  sps_bWalkedThrough = pmch->SetPlacement(qv, MSP_TESTMOVE);
  sps_fEndOff = Flat(ppup->GetPlacement().v - (sps_vSpot + SPS_WALK));
}

TEST(ProgramSamplePuppetSpots, NothingButTheLivePuppetsStandsWhereTheLevelsPuppetsWereSaved) {
  char strFolder[] = "/tmp/VimoSamplePuppetSpotsXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SamplePuppetSpots",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +windowless 1 +maxfpsinactive 60"
                  " +sys_iQuitAfterFrames 480",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SamplePuppetSpots.log");
  ASSERT_NE(strLog.find("Sample level: the walker patrols"), std::string::npos) << strLog;
  EXPECT_GE(sps_ctMostPuppets, 2);
  EXPECT_EQ(sps_ctStray, 0) << sps_strStray;
  ASSERT_TRUE(sps_bSpotKnown);
  ASSERT_GE(sps_ctFrames, 3);
  EXPECT_LT(sps_fStartOff, 0.1f);
  EXPECT_TRUE(sps_bWalkedThrough);
  EXPECT_LT(sps_fEndOff, 0.1f);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
