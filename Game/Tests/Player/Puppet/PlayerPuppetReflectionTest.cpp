// The reflection of the player puppet and the legged puppet: the classes
// made by name under their script names, the members with their types and
// network marks, and the enumerations with their names and texts.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>

namespace {

// Adds nothing to the base; the name of its own groups these cases. They need the declared types
// but no world or game.
class PlayerPuppetReflection : public GameTypesFixture {};

// Searches the class's member table from front to back. The result points into that table and is
// not the caller's to delete; null means that the class or the member was not found. The cast is
// unchecked, so strClass must name a struct type.
const CDataType_StructMember *FindMember(const char *strClass, const char *strMember) {
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(strClass));
  if (pdts == nullptr) return nullptr;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strMember)) return &pdts->dtst_astmMembers[i];
  }
  return nullptr;
}

TEST_F(PlayerPuppetReflection, TheClassesAreMadeByNameUnderTheirScriptNames) {
  // One row per class: its name, its script name and its base. The legged properties have no
  // script name, so that lookup is skipped for them.
  const struct {
    const char *strClass;
    const char *strScript;
    const char *strBase;
  } aClasses[] = {
      {"CPlayerPuppetEntity", "SPlayerPuppetEntity", "CLeggedPuppetEntity"},
      {"CPlayerPuppetProperties", "SPlayerPuppetProperties", "CLeggedPuppetProperties"},
      {"CLeggedPuppetProperties", "", "CPuppetProperties"},
  };
  for (const auto &c : aClasses) {
    SCOPED_TRACE(c.strClass);
    CDataType *pdt = mdFindDataTypeByName(c.strClass);
    ASSERT_NE(pdt, nullptr);
    if (c.strScript[0] != 0) {
      // Compares addresses: the script name must lead to the very same type record as the class
      // name, not to a second one that looks alike.
      EXPECT_EQ(mdFindDataTypeByFormerName(IDENT(c.strScript)), pdt);
    }
    EXPECT_TRUE(mdIsDerivedFrom(pdt, mdFindDataTypeByName(c.strBase)));
    // The handle does not own the object, so the case deletes it by hand after the checks.
    Handle<CObject> hob = mdCreateObjectByClassName(c.strClass);
    CObject *pob = hob.Get();
    ASSERT_NE(pob, nullptr);
    // The new object must report the class asked for. A class that forgot its own mdGetDataType
    // would report its base here.
    EXPECT_EQ(pob->mdGetDataType(), pdt);
    obDeleteObject(pob);
  }
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SPlayerPuppetParams")), mdTypeOf<CPlayerPuppetParams>());
  EXPECT_TRUE(mdIsDerivedFrom(mdTypeOf<CPlayerPuppetParams>(), mdFindDataTypeByName("CLeggedPuppetParams")));
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CPlayerPuppetEntity>());
  // The display name is kept apart from the type name and can change without breaking a lookup by
  // class.
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("Player puppet"));
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SPlayerInventory")), mdFindDataTypeByName("CPlayerInventory"));
}

TEST_F(PlayerPuppetReflection, MembersCarryTheirTypesAndOnlySharedOnesTheNetworkMark) {
  // The last column says whether the member carries the "sync" hint. The wound counters show the
  // difference: en_ubDamageCountNet is sent, while en_ubDamageCountLocal is the receiver's own
  // record of what it has reacted to, so marking it would spoil the comparison.
  const struct {
    const char *strClass;
    const char *strMember;
    const char *strType;
    BOOL bSync;
  } aMembers[] = {
      {"CPlayerPuppetEntity", "en_wiLastSelectedWeapon", "WeaponIndex", TRUE},
      {"CPlayerPuppetEntity", "en_acwAutoChangeWeapon", "AutoChangeWeapon", TRUE},
      {"CPlayerPuppetEntity", "en_ulCheatFlags", "PlayerCheatFlags", TRUE},
      {"CPlayerPuppetEntity", "en_strMultiPlayerCharacterModel", "CString", TRUE},
      {"CPlayerPuppetEntity", "en_ubDamageCountNet", "UBYTE", TRUE},
      {"CPlayerPuppetEntity", "en_ubDamageCountLocal", "UBYTE", FALSE},
      {"CPlayerPuppetEntity", "en_slCustomData", "SLONG", FALSE},
      {"CPlayerPuppetEntity", "en_flsFlashlight", "FlashLightState", FALSE},
      {"CPlayerPuppetEntity", "en_ulPlayerPuppetFlags", "PlayerPuppetFlags", FALSE},
      {"CPlayerPuppetEntity", "en_slCrossingHealth", "SLONG", FALSE},
      {"CPlayerPuppetEntity", "en_mWeaponRelativeShootingPlacement", "Matrix34f", FALSE},
      {"CLeggedPuppetParams", "lpp_pepLand", "CLPEnvironmentParams", FALSE},
      {"CLeggedPuppetParams", "lpp_lpbBody", "CLeggedPuppetBodyParams", FALSE},
      {"CPlayerPuppetParams", "ppp_fFreezeTime", "FLOAT", FALSE},
      {"CPlayerPuppetEntity", "en_piPlayerInventory", "CPlayerInventory", TRUE},
      {"CPlayerInventory", "pi_atmPowerUp", "Time[7]", FALSE},
      {"CPlayerInventory", "pi_aslAmmoQuantity", "CSyncedSLONG[9]", TRUE},
      {"CPlayerInventory", "pi_ulWeapons", "CSyncedSLONG", TRUE},
      {"CPlayerInventory", "pi_ulDoubleWeapons", "CSyncedSLONG", TRUE},
  };
  for (const auto &m : aMembers) {
    SCOPED_TRACE(m.strMember);
    const CDataType_StructMember *pstm = FindMember(m.strClass, m.strMember);
    // Stops the case, because the next lines read through the pointer; a renamed member ends here
    // with its name in the trace.
    ASSERT_NE(pstm, nullptr);
    const CDataType *pdtMember = pstm->stm_dtlType.GetDataType();
    ASSERT_NE(pdtMember, nullptr);
    // The name of an array type includes its length, as in "CSyncedSLONG[9]", so changing the
    // number of ammo kinds or power-ups also means changing the table.
    EXPECT_STREQ(pdtMember->GetNameText(), m.strType);
    // Both sides are made true or false before they are compared: the left from a pointer, the
    // right from a BOOL, which is an integer.
    EXPECT_EQ(pstm->FindHint("sync") != nullptr, m.bSync != FALSE);
  }
}

TEST_F(PlayerPuppetReflection, EnumerationsHaveTheirTexts) {
  // The texts are compared letter by letter as they are declared, so a changed spelling must be
  // changed here as well. The cheat flags are looked up by their bit value, such as 32, not by
  // their position.
  const struct {
    const char *strType;
    SLONG slValue;
    const char *strText;
  } aNames[] = {
      {"PlayerCheatFlags", 32, "Inifite ammo"}, {"PlayerCheatFlags", 16, "Unlimited time in past"},
      {"PlayerCheatFlags", 128, "Auto aiming"}, {"PlayerHand", 1, "Right hand"},
  };
  for (const auto &n : aNames) {
    EXPECT_STREQ(mdGetEnumValueName(IDENT(n.strType), n.slValue), n.strText) << n.strType << " " << n.slValue;
  }
  // For these three just the declaration is checked, not their values or texts.
  for (const char *strType : {"PlayerPuppetFlags", "FlashLightState", "AutoChangeWeapon"}) {
    EXPECT_NE(mdFindDataTypeByName(strType), nullptr) << strType;
  }
}

}  // namespace
