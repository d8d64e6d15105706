// The player puppet: its parameters' defaults, its set-up in and out of
// deathmatch, the health and armour it carries over a level change, its
// reset, the free script value and the flashlight, and what it answers in
// place of the puppet.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Puppet/PlayerPuppetParams.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Passes/EntityIterator.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// The parameter records need just the declared types, so they use the lighter fixture; the puppet
// cases below need a world and a game as well.
class PlayerPuppetParams : public GameTypesFixture {};

class PlayerPuppet : public GameInfoFixture {
protected:
  // The game type lives in the global ecf_game and would leak into later cases. The value given
  // here is a placeholder until SetUp reads the real one.
  EGameType pp_gtSaved = GT_SINGLEPLAYER;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // Read after the base set-up and put back before the base tear-down, so the game's parameters
    // are used only while the base fixture is up.
    pp_gtSaved = ecf_game.pi_pppParams->sgp_gtGameType;
  }
  void TearDown(void) override {
    ecf_game.pi_pppParams->sgp_gtGameType = pp_gtSaved;
    GameInfoFixture::TearDown();
  }
  CPlayerPuppetEntity *NewPlayerPuppet(void) { return NewPlayer(0, "Ann", Vector3f(0, 0, 0)); }
};

TEST_F(PlayerPuppetParams, ANewRecordHoldsThePlayersDefaults) {
  CDataType *pdt = mdFindDataType(IDENT("CPlayerPuppetParams"));
  ASSERT_NE(pdt, nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(pdt, mdTypeOf<CLeggedPuppetParams>()));
  // A plain local object, so the values come from the constructors alone and not from a loaded
  // resource.
  const CPlayerPuppetParams ppp;
  const CPuppetBodyParams &pbp = ppp.pp_pbpBody;
  // The whole-number health and armour are cast to FLOAT so that one table serves all; 100 is
  // exact in that type.
  const struct {
    const char *strName;
    FLOAT fValue, fExpected;
  } aCases[] = {
      {"max health", (FLOAT)ppp.pp_phpHealth.php_slMaxHealth, 100.0f},
      {"max armour", (FLOAT)ppp.pp_phpHealth.php_slMaxArmor, 100.0f},
      {"stretch", pbp.pbp_fStretch, 0.9f},
      {"view origin y", pbp.pbp_vViewOrigin.y, 1.95f},
      {"view origin x", pbp.pbp_vViewOrigin.x, 0.0f},
      {"view target y", pbp.pbp_vViewTarget.y, 1.95f},
      {"shoot origin x", pbp.pbp_qvShootOrigin.v.x, 0.1f},
      {"shoot origin z", pbp.pbp_qvShootOrigin.v.z, -0.1f},
      {"sitting view y", pbp.pbp_vViewOriginSitting.y, 1.2f},
      {"land speed", ppp.lpp_pepLand.pep_fSpeedMax, 7.5f},
      {"land acceleration", ppp.lpp_pepLand.pep_fAcceleration, 200.0f},
      {"land deceleration", ppp.lpp_pepLand.pep_fDecceleration, 100.0f},
      {"land standing rotation", ppp.lpp_pepLand.pep_fStandingRotationMax, 3e38f},
      {"air acceleration", ppp.lpp_pepAir.pep_fAcceleration, 1000.0f},
      {"look around H", ppp.lpp_lpbBody.lpbp_fMaxLookAroundAngleH, 60.0f},
      {"look rotation override", ppp.lpp_lpbBody.lpbp_fLookRotationOverride, 1000000.0f},
      {"freeze time", ppp.ppp_fFreezeTime, 30.0f},
      {"unfreeze time", ppp.ppp_fUnfrezeTime, 5.0f},
      {"min bomb pitch", ppp.ppp_fMinBombThrowPitchDeg, -20.0f},
      {"speed power-up", ppp.ppp_fSpeedPowerUpMultiplier, 2.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    // Allows a difference of a few units in the last place, which suits values such as 1.95 that
    // have no exact binary form.
    EXPECT_FLOAT_EQ(c.fValue, c.fExpected);
  }
  EXPECT_EQ(ppp.ppp_pfntOverlay.Get(), nullptr);
}

TEST_F(PlayerPuppetParams, OnlyPlayerParametersAreTheirs) {
  EXPECT_EQ(plrGetPlayerParams(Ptr<CPuppetParams>()), nullptr);
  Ptr<CPuppetParams> pppPlain(new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  // The legged record is the base class of the player's, so the function has to check the real
  // type; a bare cast would hand out a record without the player's fields.
  EXPECT_EQ(plrGetPlayerParams(pppPlain), nullptr);
  Ptr<CPuppetParams> pppPlayer(new (mdTypeOf<CPlayerPuppetParams>()) CPlayerPuppetParams);
  EXPECT_EQ(plrGetPlayerParams(pppPlayer), pppPlayer.Get());
}

TEST_F(PlayerPuppet, OutsideDeathmatchThePlayerIsGoodAndInDeathmatchKeepsItsBehaviorsAlignment) {
  const struct {
    EGameType gt;
    EBrainAligment baExpected;
  } aCases[] = {
      {GT_SINGLEPLAYER, BA_GOOD},
      {GT_COOPERATIVE, BA_GOOD},
      {GT_DEATHMATCH, BA_EVIL},
      {GT_TEAMDEATHMATCH, BA_EVIL},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.gt);
    // Set before OnCreate, because the set-up reads the game type to decide on the alignment.
    ecf_game.pi_pppParams->sgp_gtGameType = c.gt;
    Ptr<CCharacterBehavior> pcb(new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior);
    // The behavior is evil in all four rows, so a good player can come only from the set-up
    // overriding it. In deathmatch the same behavior shows through.
    pcb->cb_baAligment = BA_EVIL;
    CPlayerPuppetProperties *pep = new (mdTypeOf<CPlayerPuppetProperties>()) CPlayerPuppetProperties;
    pep->ep_pcbCharacterBehavior = pcb;
    CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(ppup);
    ppup->OnCreate(pep);
    EXPECT_EQ(ppup->en_baAlignment, c.baExpected);
    EXPECT_EQ(ppup->en_fRnd, 0.0f);
    // The case made the properties and deletes them itself after the set-up has used them.
    obDeleteObject(pep);
  }
}

TEST_F(PlayerPuppet, WithoutABodyThePlayerStillStandsWhereItIsPut) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  // The case rests on this: without a body the placement has to go through the renderable. The
  // next check stops the case if there is none, since it is read below.
  ASSERT_EQ(ppup->en_pmch, nullptr);
  ASSERT_NE(ppup->en_pre, nullptr);
  const QuatVect qv(Quaternion::Identity(), Vector3f(4, 1, -2));
  ppup->SetPlacement(qv);
  EXPECT_EQ(ppup->en_pre->GetAbsolutePlacement().v, qv.v);
  EXPECT_EQ(ppup->GetPlacement().v, qv.v);
  // Without its model too it keeps the placement itself.
  ppup->ReleaseMechanismAndModel();
  // Differs from the first placement in every coordinate, so a leftover of the old value cannot
  // pass.
  const QuatVect qvNext(Quaternion::Identity(), Vector3f(-3, 0, 7));
  ppup->SetPlacement(qvNext);
  EXPECT_EQ(ppup->GetPlacement().v, qvNext.v);
}

TEST_F(PlayerPuppet, ALevelChangeCarriesHealthAndArmourIntoTheBoot) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  ppup->en_slHealth.Set(70);
  ppup->SetArmor(30);
  ppup->en_ubDamageCountNet = 4;
  // Copies 70 and 30 into the crossing fields and sets the wound counter back to 0. Those fields
  // must outlive the reset that follows.
  EXPECT_TRUE(ppup->PrepareForWorldChange());
  EXPECT_EQ(ppup->en_slCrossingHealth, 70);
  EXPECT_EQ(ppup->en_slCrossingArmor, 30);
  EXPECT_EQ(ppup->en_ubDamageCountNet, 0);
  // The new level resets the puppet; its boot brings the values back.
  ppup->en_slHealth.Set(100);
  // The reset takes the armour down to 0 but leaves the crossing fields alone. Health was set to
  // 100 above, so the 70 after the boot can come only from the crossing.
  ppup->ResetState();
  EXPECT_EQ(ppup->GetArmor(), 0);
  ppup->OnBoot();
  // Calls the base version by name, so the stored health is read without any override in between.
  EXPECT_EQ(ppup->CPuppetEntity::GetHealth(), 70);
  EXPECT_EQ(ppup->GetArmor(), 30);
  ppup->PostWorldChange();
  // -1 marks that no crossing is waiting, so a later boot keeps the values it finds.
  EXPECT_EQ(ppup->en_slCrossingHealth, -1);
  EXPECT_EQ(ppup->en_slCrossingArmor, -1);
}

// A message of the category; its text makes the holders take it.
Ptr<COrvantaMessageData> NewTestMessage(OrvantaMessageCategory omc) {
  Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  pnmd->nmd_nmcCategory = omc;
  pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
  pnmd->nmd_ptrText->tr_str = "Title\nBody";
  return pnmd;
}

// Its starting weapons name one message.
class CWeaponMessagePlayer : public CPlayerPuppetEntity {
public:
  // Made together with the object, so it is there when the set-up asks for the weapons' messages.
  Ptr<COrvantaMessageData> wmp_pnmd = NewTestMessage(NMC_WEAPON);
  // Ignores the weapon, so whichever one the player starts with gives the same message. The
  // pointer is borrowed; the member keeps the message alive.
  CResource *GetWeaponOrvantaMessage(WeaponIndex) override { return wmp_pnmd.Get(); }
};

TEST_F(PlayerPuppet, InSinglePlayerTheAssistantsMessagesTravelThroughTheProject) {
  ecf_game.pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
  COrvantaMessageHolder &nmhProject = ecf_game.pi_nmhOrvantaMessages;
  // Stands for what an earlier game left in the project: the set-up has to drop it rather than
  // pass it on to the player.
  Ptr<COrvantaMessageData> pnmdOld = NewTestMessage(NMC_STRATEGY);
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmhProject.AddMessage(pnmdOld.Get(), nmp, FALSE));
  // The set-up starts the messages afresh, takes the project's holder and
  // releases it; the starting weapons' message is kept.
  CWeaponMessagePlayer *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CWeaponMessagePlayer;
  wldAddEntity(ppup);
  ppup->OnCreate(nullptr);
  COrvantaMessageHolder &nmhPlayer = ppup->en_piPlayerInventory.pi_nmh;
  // No themes at all means that the holder was released. A holder started afresh has seven, as the
  // player's does here and the project's does at the end, so the count tells the two states apart.
  EXPECT_TRUE(nmhProject.nmh_antThemes.Count() == 0);
  ASSERT_EQ(nmhPlayer.nmh_antThemes.Count(), 7);
  EXPECT_FALSE(nmhPlayer.HasMessage(pnmdOld.Get(), NMC_STRATEGY));
  EXPECT_TRUE(nmhPlayer.HasMessage(ppup->wmp_pnmd.Get(), NMC_WEAPON));
  // A level crossing stores what the player has in the project ...
  Ptr<COrvantaMessageData> pnmdHint = NewTestMessage(NMC_HINT);
  // Added after the set-up, so it can reach the project only through the crossing.
  ASSERT_TRUE(nmhPlayer.AddMessage(pnmdHint.Get(), nmp, FALSE));
  EXPECT_TRUE(ppup->PrepareForWorldChange());
  EXPECT_TRUE(nmhProject.HasMessage(pnmdHint.Get(), NMC_HINT));
  // ... and the entered world gives it back.
  nmhPlayer.Reset();
  // The player's holder was just reset, so what it has after this call must have come from the
  // project.
  ppup->PostWorldChange();
  EXPECT_TRUE(nmhPlayer.HasMessage(pnmdHint.Get(), NMC_HINT));
  EXPECT_TRUE(nmhPlayer.HasMessage(ppup->wmp_pnmd.Get(), NMC_WEAPON));
  // The inventory's reset starts the project's messages afresh.
  ppup->en_piPlayerInventory.Reset();
  // Seven themes and no hint: the reset reached past the inventory to the project's holder and
  // started it afresh instead of releasing it.
  EXPECT_EQ(nmhProject.nmh_antThemes.Count(), 7);
  EXPECT_FALSE(nmhProject.HasMessage(pnmdHint.Get(), NMC_HINT));
}

TEST_F(PlayerPuppet, OutsideSinglePlayerTheProjectsMessagesStayWhereTheyAre) {
  // The steps of the single player case again, now in a cooperative game, where the player and the
  // project must not exchange messages in either direction.
  ecf_game.pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
  COrvantaMessageHolder &nmhProject = ecf_game.pi_nmhOrvantaMessages;
  Ptr<COrvantaMessageData> pnmd = NewTestMessage(NMC_STRATEGY);
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmhProject.AddMessage(pnmd.Get(), nmp, FALSE));
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  EXPECT_TRUE(nmhProject.HasMessage(pnmd.Get(), NMC_STRATEGY));
  EXPECT_FALSE(ppup->en_piPlayerInventory.pi_nmh.HasMessage(pnmd.Get(), NMC_STRATEGY));
  // Emptied before the crossing, so a message found there afterwards would have been stored by the
  // player.
  nmhProject.Reset();
  EXPECT_TRUE(ppup->PrepareForWorldChange());
  ppup->PostWorldChange();
  EXPECT_FALSE(nmhProject.HasMessage(pnmd.Get(), NMC_STRATEGY));
  // Nor does the inventory's reset start them afresh.
  ASSERT_TRUE(nmhProject.AddMessage(pnmd.Get(), nmp, FALSE));
  ppup->en_piPlayerInventory.Reset();
  EXPECT_TRUE(nmhProject.HasMessage(pnmd.Get(), NMC_STRATEGY));
}

TEST_F(PlayerPuppet, AfterTheChangeACooperativePlayerGetsFiftyHealth) {
  // Cooperative adds 50 up to the maximum: 30 becomes 80, while 90 would reach 140 and stops at
  // 100. Single player keeps its 30.
  const struct {
    EGameType gt;
    SLONG slHealth, slExpected;
  } aCases[] = {
      {GT_SINGLEPLAYER, 30, 30},
      {GT_COOPERATIVE, 30, 80},
      {GT_COOPERATIVE, 90, 100},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slHealth);
    ecf_game.pi_pppParams->sgp_gtGameType = c.gt;
    CPlayerPuppetEntity *ppup = NewPlayerPuppet();
    ppup->en_slHealthMax.Set(100);
    ppup->en_slHealth.Set(c.slHealth);
    // A waiting value that differs from the health in each row. It is cleared without being
    // applied: in single player the result is 30, not 40. Bringing it back is the work of OnBoot.
    ppup->en_slCrossingHealth = 40;
    ppup->PostWorldChange();
    EXPECT_EQ(ppup->CPuppetEntity::GetHealth(), c.slExpected);
    EXPECT_EQ(ppup->en_slCrossingHealth, -1);
    EXPECT_NE(ppup->en_hhudHeadUpDisplay.Get(), nullptr);
  }
}

TEST_F(PlayerPuppet, AReinitialisationHandsThePlayersChapterToTheWorld) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  // Remembered before the set-up runs again, to show that the brain is kept and not replaced by a
  // new one.
  CEntity *penBrain = ppup->en_henBrain.Get();
  CWitChapter *pch = NewChapter("Second");
  ppup->en_henCurrentChapter = pch;
  // A value other than the reset's 0, so the check below can tell that the reset took place.
  ppup->SetCustomData(3);
  ppup->Reinitialize(nullptr);
  EXPECT_EQ(gi_pwie->en_henCurrentChapter.Get(), pch);
  // The set-up ran again: a reset puppet with the same brain.
  EXPECT_EQ(ppup->GetCustomData(), 0);
  EXPECT_EQ(ppup->en_henBrain.Get(), penBrain);
  EXPECT_NE(ppup->en_htqTextQueue, nullptr);
}

// Notes the order in which an ordered pass visits the entities.
class CVisitOrder : public CEntityIterator {
public:
  std::vector<CEntity *> vo_apen;
  void Visit(CEntity *pen) override { vo_apen.push_back(pen); }
};

TEST_F(PlayerPuppet, AnOrderedPassVisitsTheChaptersBeforeThePlayer) {
  // The player is made before both chapters, so a pass in order of creation would visit it first
  // and fail the case.
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  CWitChapter *pchA = NewChapter("A");
  CWitChapter *pchB = NewChapter("B");
  CVisitOrder vo;
  wldIterateEntitiesInOrder(vo);
  // Gives the place in the visiting order, or the size of the list for an entity that was not
  // visited.
  auto Position = [&vo](CEntity *pen) { return std::find(vo.vo_apen.begin(), vo.vo_apen.end(), pen) - vo.vo_apen.begin(); };
  // Without this a player that was left out would pass: its position would be the list's size,
  // behind both chapters. A missing chapter fails by itself, since it lands behind the player.
  ASSERT_LT(Position(ppup), (ptrdiff_t)vo.vo_apen.size());
  EXPECT_LT(Position(pchA), Position(ppup));
  EXPECT_LT(Position(pchB), Position(ppup));
}

TEST_F(PlayerPuppet, ABootWithoutACrossingKeepsTheResetValues) {
  // Neither the mark -1 nor a health of 0 counts as a crossing.
  const SLONG aslCrossing[] = {-1, 0};
  for (SLONG sl : aslCrossing) {
    SCOPED_TRACE(sl);
    CPlayerPuppetEntity *ppup = NewPlayerPuppet();
    ppup->en_slHealth.Set(100);
    ppup->en_slCrossingHealth = sl;
    // A value the boot must ignore: armour is carried over together with health, so without
    // crossing health it stays at 0.
    ppup->en_slCrossingArmor = 55;
    ppup->OnBoot();
    EXPECT_EQ(ppup->CPuppetEntity::GetHealth(), 100);
    EXPECT_EQ(ppup->GetArmor(), 0);
  }
}

TEST_F(PlayerPuppet, CustomDataHoldsTheValueUntilAReset) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  EXPECT_EQ(ppup->GetCustomData(), 0);
  ppup->SetCustomData(7);
  EXPECT_EQ(ppup->GetCustomData(), 7);
  ppup->ResetState();
  EXPECT_EQ(ppup->GetCustomData(), 0);
}

TEST_F(PlayerPuppet, TheFlashlightIsAcceptedAndChangesNothing) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  // While the flashlight is unavailable, neither switching on nor switching off changes its state.
  for (BOOL b : {TRUE, FALSE}) {
    ppup->EnableFlashlight(b);
    EXPECT_EQ(ppup->en_flsFlashlight, FLS_UNAVAILABLE);
    EXPECT_FALSE(ppup->HasFlashlight());
  }
  // Switched off is still a flashlight: HasFlashlight now says yes, yet enabling it leaves it off.
  ppup->en_flsFlashlight = FLS_OFF;
  ppup->EnableFlashlight(TRUE);
  EXPECT_EQ(ppup->en_flsFlashlight, FLS_OFF);
  EXPECT_TRUE(ppup->HasFlashlight());
}

TEST_F(PlayerPuppet, TheResetClearsThePlayersRuntimeState) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  // The fields are first moved away from their reset values, so a field that the reset forgets
  // fails its check.
  ppup->en_wiLastSelectedWeapon = WI_COLT;
  ppup->en_wiDesiredLeftHandWeapon = WI_TOMMY_GUN;
  ppup->en_fWeaponFOVMultiplier = 0.3f;
  ppup->en_fFreezingRatio = 0.8f;
  ppup->en_bAvatarViewMode = TRUE;
  ppup->en_bFirstStep = FALSE;
  ppup->en_fWoundEffectFadeOutSpeed = 4.0f;
  ppup->en_fLastPlayerYAbs = 2.0f;
  ppup->SetArmor(20);
  ppup->ResetState();
  EXPECT_EQ(ppup->en_wiLastSelectedWeapon, WI_NONE);
  EXPECT_EQ(ppup->en_wiDesiredLeftHandWeapon, WI_NONE);
  EXPECT_EQ(ppup->en_fWeaponFOVMultiplier, 1.0f);
  EXPECT_EQ(ppup->en_fFreezingRatio, 0.0f);
  EXPECT_FALSE(ppup->en_bAvatarViewMode);
  EXPECT_TRUE(ppup->en_bFirstStep);
  EXPECT_EQ(ppup->en_fWoundEffectFadeOutSpeed, 1.0f);
  // Both heights start at the far ends of the number range, one up and one down, far from a
  // position the player could have.
  EXPECT_EQ(ppup->en_fLastPlayerYAbs, 3e38f);
  EXPECT_EQ(ppup->en_fLastSeenBodyY, -3e38f);
  // One second before time zero, so the name already counts as expired when the clock starts at 0.
  EXPECT_EQ(ppup->en_tmTargetedPlayerNameExpireTime.value, -TIM_ONESECOND);
  EXPECT_EQ(ppup->GetArmor(), 0);
}

TEST_F(PlayerPuppet, OnlyAnExplicitRemovalTakesThePlayersBrain) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  CEntity *penBrain = ppup->en_henBrain.Get();
  ASSERT_NE(penBrain, nullptr);
  // Let the puppet own the brain, so a removal would delete it.
  ppup->en_henDefaultBrain = penBrain;
  // TRUE leaves the brain in place even though the player owns it; FALSE removes it. The two calls
  // must stay in this order, since after the removal there is nothing left to keep.
  ppup->DeleteBrain(TRUE);
  EXPECT_EQ(ppup->en_henBrain.Get(), penBrain);
  ppup->DeleteBrain(FALSE);
  EXPECT_EQ(ppup->en_henBrain.Get(), nullptr);
}

TEST_F(PlayerPuppet, ThePlayerAnswersForItselfInPlaceOfThePuppet) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  EXPECT_EQ(ppup->GetCollisionCategoryName(), IDENT("player"));
  EXPECT_FALSE(ppup->CanDisposeCorpse());
  EXPECT_FALSE(ppup->IsMountee());
  EXPECT_EQ(ppup->GetNetBehavior(), NEB_PREDICTED);
  // So large that in practice no distance rules the player out.
  EXPECT_EQ(ppup->GetRelevantDistance(), 3e38f);
  EXPECT_EQ(ppup->GetNetRelevance(), 10.0f);
  EXPECT_EQ(ppup->GetFallHeightOverride(), -1.0f);
  // The player starts without a weapon, and the kind of no weapon is -1.
  EXPECT_EQ(ppup->GetWeaponInRightHand(), WI_NONE);
  EXPECT_EQ(ppup->GetWeaponKind(), -1);
  EXPECT_EQ(ppup->GetCurrentCamera(), nullptr);
  EXPECT_EQ(ppup->GetDefaultMechanismName(), IDENT("Default"));
  ppup->SetWeaponFOVMultiplier(0.5f);
  EXPECT_EQ(ppup->GetWeaponFOVMultiplier(), 0.5f);
  EXPECT_TRUE(mdIsDerivedFrom(ppup->mdGetDataType(), mdTypeOf<CLeggedPuppetEntity>()));
  // The inventory points back at the player that holds it, which lets it reach its owner.
  EXPECT_EQ(ppup->en_piPlayerInventory.pi_penOwner, ppup);
}

TEST_F(PlayerPuppet, TheSetUpMakesThePlayersObjects) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  EXPECT_NE(ppup->en_htqTextQueue, nullptr);
  EXPECT_NE(ppup->en_hhudHeadUpDisplay.Get(), nullptr);
  EXPECT_NE(ppup->en_hssPlayerQuotes.Get(), nullptr);
  EXPECT_NE(ppup->en_hssBulletFlyBy2.Get(), nullptr);
  EXPECT_NE(ppup->en_hreExhalationEffect.Get(), nullptr);
  // The sources sit in a fixed array, and an empty place anywhere in it fails the case.
  for (CVibroSource *pvs : ppup->en_apvsVibrationSources) EXPECT_NE(pvs, nullptr);
  EXPECT_NE(ppup->en_pmmMaterialMixer, nullptr);
  // Deleted with the player.
  const Handle<CHUD> hHud = ppup->en_hhudHeadUpDisplay;
  // The handles are copied out before the player is deleted, since its own fields must not be read
  // afterwards. A handle gives null once its object is gone, which is how the checks see that the
  // display and the quotes went with the player.
  const Handle<CSoundSource> hssQuotes = ppup->en_hssPlayerQuotes;
  ppup->Delete();
  EXPECT_EQ(hHud.Get(), nullptr);
  EXPECT_EQ(hssQuotes.Get(), nullptr);
}

}  // namespace
