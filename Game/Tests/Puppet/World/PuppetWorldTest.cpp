// Puppets living in a test world with a physics floor: a placed puppet is
// created, boots, steps a hundred and twenty ticks and goes; a walker
// stops on its goal, a script kills it, and its corpse goes once nobody
// can see it.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>

namespace {

// What the first active player stands in for: a local player's puppet.
class CPwtLocalPlayer : public CPuppetEntity {
public:
  BOOL IsLocalPlayer(void) const override { return TRUE; }
};

FLOAT FlatDistance(const Vector3f &vA, const Vector3f &vB) {
  return std::sqrt((vA.x - vB.x) * (vA.x - vB.x) + (vA.z - vB.z) * (vA.z - vB.z));
}

class PuppetWorld : public PuppetWorldFixture {
protected:
  // Runs the chunk in the world's scripts with the walker as "walker".
  void RunWithWalker(CPwtWalkerPuppet *pen, const char *strChunk) {
    CScriptInterface *psi = ecf_pwo->wo_psdScripting->sd_psiScriptInterface;
    ASSERT_NE(psi, nullptr);
    CStaticStackArray<SScriptVariable> asv;
    asv.Push().sv_idName = IDENT("walker");
    asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType()));
    ASSERT_TRUE(psi->RunChunkWithVariables(strChunk, &asv, 0)) << strChunk;
  }
};

TEST_F(PuppetWorld, APlacedPuppetBootsStepsOnTheFloorAndGoesCleanly) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CPuppetProperties *ppp = NewWalkerProperties(Vector3f(0, 0.6f, 0));
  CPwtWalkerPuppet *pen = CreateOf<CPwtWalkerPuppet>(ppp);
  EXPECT_EQ(pen->en_pppPuppetParams.Get(), pwf_ppp.Get());
  ASSERT_NE(pen->GetMechanism(), nullptr);
  CBody *pbo = pen->GetMechanism()->GetRootAspect();
  ASSERT_NE(pbo, nullptr);
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);

  pen->OnBoot();
  // The boot makes the mechanism anew: the body read before it is gone (it
  // only looks alive when the new one lands in the same memory).
  ASSERT_NE(pen->GetMechanism(), nullptr);
  pbo = pen->GetMechanism()->GetRootAspect();
  ASSERT_NE(pbo, nullptr);
  EXPECT_NE(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_EQ(pen->GetHealth(), 60);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(pen->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  EXPECT_EQ(pbr->en_henPuppet.Get(), pen);
  EXPECT_TRUE(pen->IsStepping());
  pen->TakeCalls();

  // Every tick runs the living puppet's pieces in the step's order.
  const std::vector<std::string> astrStep = {
    "UpdateDifficultyFade", "CheckFallingDamage", "StepRiders", "MeltClientPositionError", "StepHealing",
    "ApplySurfaceDamage", "ApplyContentDamage", "StepCarriedObject", "CalculateDesiredTempoAndLookDir",
    "UpdateFlocking", "ApplyFeelers", "StepFastLight", "LerpToDesiredVelocityAndLook", "StepTools",
    "ResetTouchState",
  };
  INDEX ctOtherSteps = 0;
  for (INDEX iTick = 0; iTick < 120; iTick++) {
    Ticks(1);
    const std::vector<std::string> astr = pen->TakeCalls();
    if (iTick == 0) { EXPECT_EQ(astr, astrStep); }
    ctOtherSteps += astr != astrStep;
  }
  EXPECT_EQ(ctOtherSteps, 0);
  // It fell the tenth of a metre onto the floor and stands on it where it
  // was placed (the landing may nudge it by a few centimetres).
  EXPECT_NEAR(pbo->GetAbsolutePlacement().v.y, 0.5f, 0.03f);
  EXPECT_LT(FlatDistance(pbo->GetAbsolutePlacement().v, Vector3f(0, 0, 0)), 0.1f);
  EXPECT_EQ(pen->GetPlacement().v, pbo->GetAbsolutePlacement().v);
  EXPECT_TRUE(pen->en_bTouchedFloorOnce);
  EXPECT_NE(pen->en_pnfNetFlags & PNF_ALIVE, 0u);

  const Handle<CEntity> henPuppet(pen);
  const Handle<CEntity> henBrain(pbr);
  pen->OnShutDown();
  EXPECT_EQ(pen->en_psState, PS_SHUT_DOWN);
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->GetMechanism(), nullptr);
  EXPECT_EQ(henBrain.Get(), nullptr);
  EXPECT_EQ(ecf_pwo->wo_ppdPhysics->pd_cboBodies.Count(), 0);
  // Leaving its (absent) ride at the shut-down runs the riders' step once.
  EXPECT_EQ(pen->TakeCalls(), std::vector<std::string>{"StepRiders"});
  Ticks(1);
  EXPECT_TRUE(pen->TakeCalls().empty());
  pen->Delete();
  EXPECT_EQ(henPuppet.Get(), nullptr);
  Ticks(1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(PuppetWorld, AWalkerStopsOnItsGoalDiesByScriptAndItsUnseenCorpseGoes) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  plf_ggp.ggp_pcscCorpseSinkConfig = memNewTypedObject<CCorpseSinkConfig>(mdTypeOf<CCorpseSinkConfig>());
  plf_ggp.ggp_pcscCorpseSinkConfig->csc_fCorpseSteadyPeriod = 1.0f;
  CPwtEventTarget *penTarget = new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget;
  wldAddEntity(penTarget);
  CPuppetProperties *ppp = NewWalkerProperties(Vector3f(0, 0.5f, 0));
  ppp->ep_bIsSpawned = TRUE;
  ppp->ep_henDeathTarget = penTarget;
  ppp->ep_eetDeathType = EET_TRIGGER;
  CPwtWalkerPuppet *pen = NewWalker(ppp);
  Ticks(4);

  // To a goal 5 m away at 4 m/s, less what the floor's friction takes in
  // each step: it arrives after about one and a half seconds, and stays.
  const Vector3f vGoal(3.0f, 0.0f, -4.0f);
  pen->SetGoalPoint(vGoal, FALSE);
  const INDEX ctTicks = TicksToGoal(pen, 100);
  EXPECT_GE(ctTicks, 22);
  EXPECT_LE(ctTicks, 40);
  const Vector3f vStop = pen->GetPlacement().v;
  EXPECT_LT(FlatDistance(vStop, vGoal), 0.6f);
  Ticks(10);
  EXPECT_LT(FlatDistance(pen->GetPlacement().v, vStop), 0.05f);
  EXPECT_TRUE(pen->en_bGoalPointReached);

  // A level script waits for its death and then kills it.
  RunWithWalker(pen, "RunAsync(function() Wait(Event(walker.Died)) print('Walker died') end)\n");
  CLogLines ll;
  RunWithWalker(pen, "walker:DropDead(0, 0, 1)\n");
  Ticks(1);
  EXPECT_TRUE(ll.HasSubstring("Walker died"));
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_EQ(penTarget->et_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_EQ(pen->en_psState, PS_FADE_OUT);
  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_NE(pmr->as_ulFlags & ASF_NOTIFY_ON_RENDERED, 0u);

  // The first active player stands 20 m away: the corpse stays past the
  // first check (3 s after the death).
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(pgie);
  plf_pwie->en_henGameInfoEntity = pgie;
  CPlayerBrainEntity *pbrPlayer = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbrPlayer);
  CPwtLocalPlayer *penPlayer = memNewTypedObject<CPwtLocalPlayer>(mdTypeOf<CPuppetEntity>());
  pbrPlayer->en_henPuppet = penPlayer;
  pgie->en_ahenPlayers[0] = pbrPlayer;
  pbrPlayer->en_qvPlacement = QuatVect(Quaternion::Identity(), vStop + Vector3f(0, 0, 20));
  Ticks(70);
  EXPECT_EQ(pen->en_psState, PS_FADE_OUT);
  EXPECT_TRUE(pen->IsStepping());

  // The player goes 30 m away, but a view keeps drawing the corpse.
  pbrPlayer->en_qvPlacement = QuatVect(Quaternion::Identity(), vStop + Vector3f(0, 0, 30));
  for (INDEX iTick = 0; iTick < 80; iTick++) {
    pmr->NotifyRendered();
    Ticks(1);
  }
  EXPECT_EQ(pen->en_psState, PS_FADE_OUT);
  EXPECT_TRUE(pen->IsStepping());

  // Unseen and far: it goes at the next check but one (the last drawing
  // was after the last check).
  Ticks(90);
  EXPECT_EQ(pen->en_psState, PS_SHUT_DOWN);
  EXPECT_NE(pen->en_plfLocalFlags & PLF_FINAL_SHUT_DOWN, 0u);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->GetMechanism(), nullptr);

  pgie->en_ahenPlayers[0] = nullptr;
  plf_pwie->en_henGameInfoEntity = nullptr;
  obDeleteObject(penPlayer);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

}  // namespace
