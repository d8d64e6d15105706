// The weapon's reflected records: its states with no state 0, the weapon
// and ammunition names, the player's model placement option, a new weapon's
// first values and answers, and which members go to the clients and which
// are the weapon's own objects.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Compares the reflected type data of the weapon, its enums and its properties record with literal
// names and values, so a renamed entry or a changed member flag fails here. The enum tests look
// entries up by number and by type identifier. The member tests turn a struct's member table into
// a set of names and compare whole sets, so an extra member fails as surely as a missing one. One
// test constructs a weapon without adding it to a world or calling OnCreate, and so sees the
// values construction alone leaves.
class WeaponRecords : public GameTypesFixture {};

// The cast to CDataType_Struct is unchecked, so pdt must be a struct or class type. pfTest is a
// plain function pointer, so a lambda passed here must capture nothing. The result is a set, which
// makes the comparisons independent of declaration order.
std::set<std::string> WrMembersWith(CDataType *pdt, BOOL (*pfTest)(const CDataType_StructMember &)) {
  std::set<std::string> setNames;
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pfTest(pdts->dtst_astmMembers[i])) setNames.insert(pdts->dtst_astmMembers[i].stm_idName.GetName());
  }
  return setNames;
}

}  // namespace

TEST_F(WeaponRecords, TheStatesRunFromIdleToTheFuseWithNoStateZero) {
  const char *astrStates[] = {"Idle",  "Putting down", "Bringing up", "Spin firing", "Charging",
                              "Can't fire", "Boring", "Recoil", "Reload", "Wait fuse to burn"};
  // States count from 1 and the array from 0, hence sl - 1: state 1 reads astrStates[0], "Idle",
  // and state 10 reads astrStates[9], "Wait fuse to burn".
  for (SLONG sl = 1; sl <= 10; sl++) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT("WeaponState"), sl).ConstData(), astrStates[sl - 1]) << sl;
  }
  // 0 and 11 lie just outside the two ends; a value without an entry gives an empty name.
  EXPECT_TRUE(mdGetEnumValueName(IDENT("WeaponState"), 0).IsEmpty());
  EXPECT_TRUE(mdGetEnumValueName(IDENT("WeaponState"), 11).IsEmpty());
  const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(mdTypeOf<WeaponState>());
  // An entry's vfe_strName is the identifier from the source, while mdGetEnumValueName gives the
  // text to show, "Wait fuse to burn" for the same value.
  EXPECT_STREQ(pdtvf->FindEntryByValue(WS_WAIT_FUSE_TO_BURN)->vfe_strName.ConstData(), "WS_WAIT_FUSE_TO_BURN");
}

TEST_F(WeaponRecords, WeaponsAmmunitionAndModelPlacementsShowTheirNames) {
  const struct {
    const char *strType;
    SLONG slValue;
    const char *strText;
  } acases[] = {
    {"AmmoIndex", AI_BROVIK_BOMBS, "Brovik bombs"}, {"AmmoIndex", AI_NONE, "None"},
    {"WeaponIndex", WI_DOUBLE_COLT, "Double colt"}, {"WeaponIndex", WI_BROVIK_BOMB, "Brovik bomb"},
    {"WeaponIndex", WI_NONE, "None"},
  };
  for (const auto &c : acases) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT(c.strType), c.slValue).ConstData(), c.strText) << c.strType << c.slValue;
  }
  const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(mdTypeOf<WeaponModelPlacement>());
  // The count is asserted first, so a placement added or removed ends the test before the lookups
  // of values 0 to 2.
  ASSERT_EQ(pdtvf->dtvf_ctEntries, 3);
  EXPECT_STREQ(pdtvf->FindEntryByValue(0)->vfe_strName.ConstData(), "WMP_RIGHT_HAND");
  EXPECT_STREQ(pdtvf->FindEntryByValue(1)->vfe_strName.ConstData(), "WMP_LEFT_HAND");
  EXPECT_STREQ(pdtvf->FindEntryByValue(2)->vfe_strName.ConstData(), "WMP_INVISIBLE");
}

TEST_F(WeaponRecords, ANewWeaponHasNotFiredIsIdleAndBelongsToNoPlayer) {
  CBaseWeaponEntity *pen = memNewTypedObject<CBaseWeaponEntity>(mdTypeOf<CBaseWeaponEntity>());
  EXPECT_EQ(pen->en_tmLastFire.value, timFromSeconds(-100.0f).value);
  // Time is a signed 64-bit count with whole seconds in the upper 32 bits, so -100 seconds is -100
  // * 2^32 = -429496729600.
  EXPECT_EQ(pen->en_tmLastFire.value, (SQUAD)-100 << 32);
  EXPECT_EQ(pen->en_tmChargeStartTime.value, pen->en_tmLastFire.value);
  EXPECT_TRUE(pen->en_bFirstInARawFiring);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_EQ(pen->en_wiWeaponIndex, WI_NONE);
  EXPECT_EQ(pen->en_iPlayer, -1);
  EXPECT_TRUE(pen->en_bRightHandWeapon);
  EXPECT_TRUE(pen->en_bAnimationDefinedRecoilDuration);
  // Before any boring animation has ended the member holds all 64 bits set, not zero, since zero
  // is a real game time.
  EXPECT_EQ((UQUAD)pen->en_tmLastBoringAnimPlayed.value, ~(UQUAD)0);
  // The handle to itself already resolves although the weapon was never added to a world.
  EXPECT_EQ(pen->en_henThis.Get(), pen);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);
  EXPECT_EQ(pen->GetRelevantDistance(), 3e38f);
  // Without an owner it has no aspects to give.
  EXPECT_EQ(pen->GetAspect(IDENT()), nullptr);
  obDeleteObject(pen);
}

TEST_F(WeaponRecords, ExactlyIndexPlayerHandAndPowerGoToTheClients) {
  const std::set<std::string> setSync =
    WrMembersWith(mdTypeOf<CBaseWeaponEntity>(), [](const CDataType_StructMember &stm) -> BOOL {
      // Only the presence of the hint counts here, not its value.
      return stm.FindHint("sync") != nullptr;
    });
  EXPECT_EQ(setSync, (std::set<std::string>{"en_fLastFirePower", "en_wiWeaponIndex", "en_iPlayer", "en_bRightHandWeapon"}));
}

TEST_F(WeaponRecords, TheWeaponsOwnObjectsAreNeitherSavedNorCopied) {
  const std::set<std::string> setOwned =
    WrMembersWith(mdTypeOf<CBaseWeaponEntity>(), [](const CDataType_StructMember &stm) -> BOOL {
      // Owning members that are dynamic containers are left out of this list by their kind, so a
      // new one does not have to be named below.
      return (stm.stm_ulFlags & MDF_OWNS) != 0 && stm.stm_dtlType.GetDataType()->dt_slKind != DTK_CDYNAMICCONTAINER;
    });
  EXPECT_EQ(setOwned, (std::set<std::string>{"en_hmiWeapon", "en_hsaPartMover", "en_pssFire", "en_apssSoundSources",
                                             "en_pssCharging", "en_pvsFire", "en_pvsCharging"}));
  // A copy (a network baseline) would otherwise delete or share them.
  const std::set<std::string> setOwnedKept =
    WrMembersWith(mdTypeOf<CBaseWeaponEntity>(), [](const CDataType_StructMember &stm) -> BOOL {
      // Containers are not left out here: every owning member, listed above or not, must carry
      // MDF_NOTSAVEDORCOPIED, or its name lands in the set and the test fails.
      return (stm.stm_ulFlags & MDF_OWNS) != 0 && (stm.stm_ulFlags & MDF_NOTSAVEDORCOPIED) == 0;
    });
  EXPECT_TRUE(setOwnedKept.empty());
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CBaseWeaponProperties>());
  std::set<std::string> setProperties;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) setProperties.insert(pdts->dtst_astmMembers[i].stm_idName.GetName());
  EXPECT_EQ(setProperties, (std::set<std::string>{"ep_henOwner", "ep_bRightHandWeapon"}));
}
