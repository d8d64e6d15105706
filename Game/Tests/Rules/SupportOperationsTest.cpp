// Game-side support operations: the inventory of a player entering a world,
// the storage device registry and the guarded script call.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Support/GuardedScriptCall.h"
#include "Game/Support/StorageDevices.h"

using namespace fgm;

namespace {

// An empty fixture over CGameFixture, whose members gf_gi and gf_game the tests change directly.
class PlayerInventory : public CGameFixture {};

TEST_F(PlayerInventory, EnteringAWorldGivesTheDefaultWeaponsAndNothingElse) {
  // The lives are read from the respawn credits of the game, so this 3 comes back in pi_ctLives
  // after Reset().
  gf_gi.en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits = 3;
  CPlayerInventory pi;
  // Weapons, ammunition and a power-up are filled first, so that Reset() has something to take
  // away.
  pi.pi_ulWeapons.Set(0xFF);
  pi.pi_aslAmmoQuantity[4].Set(50);
  pi.pi_atmPowerUp[2] = Time{100 * TIM_ONESECOND};
  pi.Reset();
  EXPECT_EQ(pi.pi_ulWeapons.Get(), 0x5);  // weapons 0 and 2
  EXPECT_EQ(pi.pi_ulDoubleWeapons.Get(), 0x8);  // weapon 3 doubled
  for (const CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) EXPECT_EQ(sl.Get(), -1);
  for (const Time &tm : pi.pi_atmPowerUp) EXPECT_EQ(tm, Time{-1000 * TIM_ONESECOND});
  EXPECT_EQ(pi.pi_ctLives, 3);
  // Without a game the lives stay.
  wldSetWorldInfo(nullptr);
  // The value differs from the 3 credits above, so lives taken from the old game would show.
  pi.pi_ctLives = 7;
  pi.Reset();
  EXPECT_EQ(pi.pi_ctLives, 7);
}

TEST_F(PlayerInventory, MenusSwallowOnlyOkBeforeTheGameHasStartedUp) {
  // The started-up flag belongs to the game, so it is put back after the table has changed it.
  const BOOL bWas = gf_game.pi_bStartedUp;
  const struct {
    INDEX iCommand;
    BOOL bStartedUp, bSwallowed;
  } acs[] = {{MC_OK, FALSE, TRUE},    {MC_OK, TRUE, FALSE},  {MC_MODIFIER, FALSE, FALSE},
             {MC_PAGEUP, FALSE, FALSE}, {MC_BACK, FALSE, FALSE}, {1, FALSE, FALSE}};
  for (const auto &cs : acs) {
    gf_game.pi_bStartedUp = cs.bStartedUp;
    EXPECT_EQ(menFilterMenuCommand(cs.iCommand), cs.bSwallowed) << cs.iCommand << " " << cs.bStartedUp;
  }
  gf_game.pi_bStartedUp = bWas;
  menResetCommandFilter();
}

// The two folder functions return different texts, so a linker cannot fold them into one address;
// the test compares addresses.
CString FolderA(INDEX) { return "a/"; }
CString FolderB(INDEX) { return "b/"; }
void ReleaseNothing(INDEX) {}

TEST(StorageDevices, ADeviceRegisteredTwiceKeepsTheFirst) {
  const IDENT idDevice("StorageDevice.Test");
  genvRegisterStorageDevice(idDevice, FolderA, ReleaseNothing);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // A guard site reports once until it is rearmed: the two repeated registrations below add one
  // report, whatever earlier tests have tripped.
  dbgRearmCodeGuardSites();
  genvRegisterStorageDevice(idDevice, FolderB, nullptr);
  genvRegisterStorageDevice(idDevice, FolderB, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  const SStorageDevice *psd = genvFindStorageDevice(idDevice);
  ASSERT_NE(psd, nullptr);
  EXPECT_EQ(psd->sd_pfFolder, &FolderA);
  EXPECT_EQ(psd->sd_pfRelease, &ReleaseNothing);
  // The registry outlives the test, so the device is taken out again.
  genvUnregisterStorageDevice(idDevice);
  EXPECT_EQ(genvFindStorageDevice(idDevice), nullptr);
}

TEST(GuardedScriptCall, AFailingCallIsReportedAsAnError) {
  CLogLines ll;
  vmCallScriptFunctionGuarded(CMetaPointer(), "NoSuchFunctionAnywhere", nullptr, TRUE);
  EXPECT_EQ(ll.Count(LL_ERROR, "NoSuchFunctionAnywhere"), 1);
  // Not asked to report a missing function: nothing to say.
  CLogLines llQuiet;
  // llQuiet was made after the failing call above, so that error does not count here.
  vmCallScriptFunctionGuarded(CMetaPointer(), "NoSuchFunctionAnywhere", nullptr, FALSE);
  EXPECT_EQ(llQuiet.Count(LL_ERROR, ""), 0);
}

}  // namespace
