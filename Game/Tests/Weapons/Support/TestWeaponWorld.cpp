/*
 * Runs a player and its weapons on a clock that the test moves. Test times count from tww_tmStart
 * and are turned into absolute times for StepTo, after which the deletions asked for in the step
 * are carried out. SetUp puts its own sound list in the global place and saves the random state;
 * TearDown removes the weapons first, then puts both back. NewWeapon passes its choices through
 * the twkNext slots and empties them again.
 */
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>

void TestWeaponWorld::SetUp(void) {
  GameInfoFixture::SetUp();
  twkDeclareTypes();
  tww_rsSaved = mth_rsRandom;
  tww_psslSaved = wldGetSoundSyncList();
  tww_pssl = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  // Only the sound list is exchanged; the other two are passed back as they are.
  wldSetCurrentSyncLists(tww_pssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  RegisterClass("CTestWeaponEntity", "CTestWeaponProperties", 0x1A105);
  tww_pbsFire = sndtestStaticSound(0.5f);
  tww_ppl = new (mdTypeOf<CTestWeaponPlayer>()) CTestWeaponPlayer;
  wldAddEntity(tww_ppl);
  tww_ppl->OnCreate(nullptr);
  tww_ppl->en_strCurrentPlayerName = "Ann";
  // The brain is taken from the player, so this has to follow OnCreate.
  gi_pgie->AttachPlayer(0, dynamic_cast<CPlayerBrainEntity *>(tww_ppl->en_henBrain.Get()), tww_ppl);
  Place(tww_ppl, Vector3f(0, 0, 0));
  // Made without a boot, it lives as a booted player does.
  tww_ppl->en_pnfNetFlags |= PNF_ALIVE;
  // Booting it drew a weapon; each test gives its own.
  tww_ppl->DeleteHandWeapons();
  for (WeaponIndex *pwi : {&tww_ppl->en_wiLastSelectedWeapon, &tww_ppl->en_wiDesiredRightHandWeapon,
                           &tww_ppl->en_wiDesiredLeftHandWeapon}) {
    *pwi = WI_NONE;
  }
  Carry({WI_TOMMY_GUN}, 50);
  // Room before the start for the weapons to come up.
  tww_tmStart = Now() + Time{10 * TIM_ONESECOND};
}

void TestWeaponWorld::TearDown(void) {
  // The weapons' sources leave the fixture's list before it goes.
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = ecf_pwo->wo_cenEntities[i];
    if (pen != nullptr && !pen->IsBeingDeleted() && mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) {
      pen->Delete();
    }
  }
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  // The slots are static and outlast the fixture, so a value left by one test would reach the
  // next.
  twkNextParams() = nullptr;
  twkNextRenderingParams() = nullptr;
  twkNextChargingType() = 0;
  twkNextWeaponIndex() = WI_TOMMY_GUN;
  tww_pbsFire = nullptr;
  wldSetCurrentSyncLists(tww_psslSaved, wldGetVibroSyncList(), wldGetMovieSyncList());
  // Deleted only after the saved list is back in place, so the global never points to a deleted
  // list.
  obDeleteObject(tww_pssl);
  mth_rsRandom = tww_rsSaved;
  GameInfoFixture::TearDown();
}

void TestWeaponWorld::Carry(const std::vector<WeaponIndex> &awi, INDEX ctAmmo) {
  ULONG ulWeapons = 0;
  // Weapon index n becomes bit n: indexes 2 and 5 would give 4 + 32 = 36. An empty list leaves the
  // player with no weapons.
  for (const WeaponIndex wi : awi) ulWeapons |= 1UL << wi;
  tww_ppl->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)ulWeapons);
  for (CSyncedSLONG &sl : tww_ppl->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(ctAmmo);
}

void TestWeaponWorld::SetAmmo(AmmoIndex ai, INDEX ct) { tww_ppl->en_piPlayerInventory.pi_aslAmmoQuantity[ai].Set(ct); }

INDEX TestWeaponWorld::Ammo(AmmoIndex ai) const { return tww_ppl->en_piPlayerInventory.pi_aslAmmoQuantity[ai].Get(); }

CTestWeaponEntity *TestWeaponWorld::NewWeapon(WeaponIndex wi, BOOL bRightHand, Ptr<CBaseWeaponParams> pbwp) {
  twkNextParams() = pbwp.Get() != nullptr ? pbwp : twkNewParams(0.1f, 0.3f, tww_pbsFire.Get());
  CTestWeaponProperties *pprp = new (mdTypeOf<CTestWeaponProperties>()) CTestWeaponProperties;
  pprp->ep_henOwner = Handle<CEntity>(tww_ppl);
  pprp->ep_bRightHandWeapon = bRightHand;
  twkNextWeaponIndex() = wi;
  // The qualified name calls the CBaseProperties version directly, passing over an override in a
  // derived class.
  CEntity *pen = pprp->CBaseProperties::CreateEntity();
  obDeleteObject(pprp);
  twkNextParams() = nullptr;
  twkNextWeaponIndex() = WI_TOMMY_GUN;
  CTestWeaponEntity *penWeapon = dynamic_cast<CTestWeaponEntity *>(pen);
  // The slots are already emptied at this point, so an early return leaves nothing behind for the
  // next weapon.
  if (penWeapon == nullptr) return nullptr;
  (bRightHand ? tww_ppl->en_henCurrentRightHandWeapon : tww_ppl->en_henCurrentLeftHandWeapon) = Handle<CEntity>(pen);
  // What the player wants in that hand, so that it keeps the weapon.
  (bRightHand ? tww_ppl->en_wiDesiredRightHandWeapon : tww_ppl->en_wiDesiredLeftHandWeapon) = wi;
  penWeapon->BringUp(TRUE);
  // It is up by the next step, before the test's start (which moves on when
  // the test went past it).
  if (Now() + timFromSeconds(0.1f) >= tww_tmStart) tww_tmStart = Now() + Time{10 * TIM_ONESECOND};
  StepBy(0.1f);
  return penWeapon;
}

void TestWeaponWorld::HoldFire(void) {
  // Without a brain as operator the cast gives null and no button is held.
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(tww_ppl->en_henOperator.Get())) {
    pbr->en_ubFireButtonStates |= 1;
  }
}

void TestWeaponWorld::ReleaseFire(void) {
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(tww_ppl->en_henOperator.Get())) {
    // Clears the primary button's bit and leaves the others. The player is then told of the
    // release, since the bit alone calls nothing.
    pbr->en_ubFireButtonStates &= ~1;
  }
  tww_ppl->FireButtonReleased(0);
}

void TestWeaponWorld::SetSeconds(FLOAT fSeconds) {
  const Time tm = tww_tmStart + timFromSeconds(fSeconds);
  // The game's time and the engine's current time are set together so that they agree.
  ecf_game.ftg_tmNow = tm;
  timSetCurrentTime(tm);
}

void TestWeaponWorld::StepBy(FLOAT fStep) {
  // The step length is set before StepTo, so the step runs with the length that matches its time.
  ecf_game.ftg_fStep = fStep;
  StepTo(Now() + timFromSeconds(fStep));
  ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
}

void TestWeaponWorld::StepAtRate(INDEX ctStepsPerSecond, FLOAT fFrom, FLOAT fUntil) {
  const Time tmFrom = tww_tmStart + timFromSeconds(fFrom);
  const Time tmUntil = tww_tmStart + timFromSeconds(fUntil);
  ecf_game.ftg_fStep = 1.0f / (FLOAT)ctStepsPerSecond;
  for (SQUAD iStep = 0;; iStep++) {
    // Each time is worked out from the step number, not added to the last, so rounding does not
    // build up: at 60 steps per second, step 60 is 1 s after tmFrom.
    const Time tm = tmFrom + timFromTicks(iStep, ctStepsPerSecond);
    // A step exactly at the end still runs. At 10 per second from 0 to 0.25 s the steps are at 0,
    // 0.1 and 0.2 s; if fFrom is later than fUntil, none runs.
    if (tm > tmUntil) break;
    StepTo(tm);
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
  }
}
