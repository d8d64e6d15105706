#pragma once
// For the tests of placed movers and platforms: the entity commands' world
// with both classes registered, steps of 1/60 s, the network parameters
// set (ignored error 0.05, teleported 0.5, melting 5), and a mover
// configuration whose "Slide" (frames 0 to 30 at 30 frames a second)
// takes the target from the origin 3 along -z.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/WorldObjects/Movers/AnimatedMoverEntity.h"
#include "Game/WorldObjects/Movers/PlatformEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Network/NetworkState.h"

#define MTS_STEP (1.0f / 60.0f)

inline Ptr<CEntityAnimConfiguration> mtsSlideConfiguration(void) {
  Ptr<CEntityAnimConfiguration> peac = mdlNewEntityAnimConfiguration();
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = atsAddAnimation(pas, "Slide", 0, 30, 30.0f);
  atsAddEnvelope<CVec3LenAnimEnvelope>(pan, AM_TARGET_NAME, {{0, Vector3f(0, 0, 0)}, {30, Vector3f(0, 0, -3)}})
    ->ae_fOneOverLength = 1.0f;
  pas->mdPostRead();
  peac->eac_pahAnimHost->AddAnimSet(pas);
  return peac;
}

class PlacedMoverFixture : public EntityCommandsFixture {
protected:
  CEntityClass *mf_pecMover = nullptr;
  CEntityClass *mf_pecPlatform = nullptr;
  Ptr<CEntityAnimConfiguration> mf_peac;
  CGlobalGameJorrParams mf_ggp;
  CGlobalGameJorrParams *mf_pggpSaved = nullptr;
  SNetworkState mf_nsSaved;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    mf_pecMover = RegisterClass("CAnimatedMoverEntity", "CAnimatedMoverProperties", 0x14004);
    mf_pecPlatform = RegisterClass("CPlatformEntity", "CPlatformProperties", 0x14003);
    mf_peac = mtsSlideConfiguration();
    mf_pggpSaved = netUseTestAnimOffsetErrors(mf_ggp);
    ecf_game.ftg_fStep = MTS_STEP;
    mf_nsSaved = netGetState();
  }
  void TearDown(void) override {
    netSetState(mf_nsSaved);
    prjSetGlobalGameJorrParams(mf_pggpSaved);
    gmForgetValueRepairReports();
    mf_peac = nullptr;
    EntityCommandsFixture::TearDown();
  }

  // A placed mover whose "Anim name" is "Slide" (with bConfig FALSE, the
  // default name and no configuration).
  CAnimatedMoverEntity *PlaceMover(const QuatVect &qv, BOOL bRelative = TRUE, BOOL bConfig = TRUE) {
    CAnimatedMoverProperties *pep = static_cast<CAnimatedMoverProperties *>(mf_pecMover->CreateProperties());
    pep->ep_qvPlacement = qv;
    if (bConfig) pep->ep_idAnimation = IDENT("Slide");
    pep->ep_bRelativePath = bRelative;
    if (bConfig) pep->ep_peacAnimConfig = mf_peac;
    pep->CEntityProperties::CreateEntity();
    CAnimatedMoverEntity *pen = dynamic_cast<CAnimatedMoverEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  CPlatformEntity *PlacePlatform(const QuatVect &qv) {
    CPlatformProperties *pep = static_cast<CPlatformProperties *>(mf_pecPlatform->CreateProperties());
    pep->ep_qvPlacement = qv;
    pep->CEntityProperties::CreateEntity();
    CPlatformEntity *pen = dynamic_cast<CPlatformEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // One step of 1/60 s: the due scheduled calls, then the given steppers.
  void Step(std::initializer_list<CBaseEntity *> apenSteppers = {}) {
    StepTo(Now() + ectDelay(MTS_STEP));
    for (CBaseEntity *pen : apenSteppers) {
      if (pen->IsStepping()) pen->OnStep();
    }
  }
  // The server's update as the twin receives it.
  static void Sync(CEntity *pen, CEntity *penTwin) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
  static FLOAT AnimTime(CAnimatedMoverEntity *pen) {
    return pen->en_peaiAnimInstance->GetAnimTime(pen->en_idCurrentAnimation);
  }
};
