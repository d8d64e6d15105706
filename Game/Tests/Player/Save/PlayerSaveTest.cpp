// The player's save: its class as scripts and saved games see it, its
// description, and what it keeps of a save read from a saved game.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/PlayerSave.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

namespace {

using PlayerSaveRecord = GameTypesFixture;

// The save written as a saved game holds it and read back.
CPlayerSave *WrittenAndRead(CPlayerSave &ps) {
  // The checks in here are EXPECT, because gtest's ASSERT macros need a function that returns
  // void. A failed read can therefore still reach the return, and the caller has to test the
  // pointer for null before using it.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPlayerSave>(), &ps);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream's position behind the last byte, so it goes back to 0 before the
  // same stream is read.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<CPlayerSave>());
  // The object was made by the read, not by the caller's save; the caller deletes it with
  // obDeleteObject.
  return static_cast<CPlayerSave *>(mp.mp_pvObject);
}

// Scripts and saved games find the class by name, so both names must lead to the one type object,
// and the members must stay in this order. Renaming, adding or moving a member fails here.
TEST_F(PlayerSaveRecord, ItIsMadeByNameUnderItsScriptNameWithItsEightMembersInOrder) {
  CDataType *pdt = mdFindDataTypeByName("CPlayerSave");
  ASSERT_EQ(pdt, mdTypeOf<CPlayerSave>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SPlayerSave")), pdt);
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  const char *const astrMembers[] = {"ps_strPlayerName", "ps_ulWeapons", "ps_ulDoubledWeapons",
                                     "ps_wiLastSelectedWeapon", "ps_aslAmmoQuantity", "ps_slHealth",
                                     "ps_slArmor", "ps_ctLives"};
  // An ASSERT, since the loop below indexes the member array up to 7 and must not run past a
  // shorter one.
  ASSERT_EQ(pdts->dtst_ctMembers, 8);
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(astrMembers[i])) << i;
  // One and an array, made and deleted through the type.
  for (INDEX ct : {-1, 0, 3}) {
    CMetaPointer mp;
    ((FTypeNew)pdt->FindOperation(DTO_NEW))(mp, pdt, ct);
    // A count of -1 asks for one object and 0 for an empty array; even the empty array has to come
    // back as a non-null pointer.
    ASSERT_NE(mp.mp_pvObject, nullptr) << ct;
    const CPlayerSave &ps = *static_cast<CPlayerSave *>(mp.mp_pvObject);
    // With a count of 0 there is no element behind the reference, so nothing may be read through
    // it. For 3 only the first element is looked at.
    if (ct != 0) {
      EXPECT_EQ(ps.ps_strPlayerName, CString("Brovik Jorr")) << ct;
    }
    ((FTypeDelete)pdt->FindOperation(DTO_DELETE))(pdt, mp.mp_pvObject, ct);
  }
}

TEST_F(PlayerSaveRecord, AFreshSaveIsBrovikJorrWithEmptyHandsAndNoWeaponLines) {
  CPlayerSave ps;
  EXPECT_EQ(ps.ps_strPlayerName, CString("Brovik Jorr"));
  EXPECT_EQ(ps.ps_wiLastSelectedWeapon, WI_NONE);
  // The description is compared whole: an empty weapon name still leaves its label and line break,
  // and no weapon line follows "Possessed weapons".
  EXPECT_EQ(std::string(ps.GetDescription()),
            "Player name: Brovik Jorr\n"
            "Last selected weapon: \n"
            "Possessed weapons: \n"
            "Ammos quantity: \n"
            "Shells 0\nBullets 0\nRockets 0\nGrenades 0\nNapalm 0\nElectricity 0\nCannon balls 0\n"
            "Sniper bullets 0\nBrovik bombs 0\n"
            "Health: 0\nArmor: 0\nLives: 0\n");
}

TEST_F(PlayerSaveRecord, TheDescriptionNamesKnownWeaponsOnlyAndTheFirstNineAmmunitionCounts) {
  const struct {
    // Held as a plain INDEX so that values outside the enumeration, such as 15, -7 and 0x7FFFFFFF,
    // can be listed; the cast comes only when the field is set.
    INDEX iWeapon;
    const char *strName;
  } acs[] = {{WI_KNIFE, "Knife"}, {WI_BROVIK_BOMB, "Brovik bomb"}, {WI_NONE, ""}, {15, ""}, {-7, ""}, {0x7FFFFFFF, ""}};
  CPlayerSave ps;
  ps.ps_strPlayerName = "Ann";
  // Bits past the fifteen weapons name nothing.
  ps.ps_ulWeapons = (1UL << WI_COLT) | (1UL << WI_CANNON) | (1UL << 15) | 0x80000000UL;
  // Slot i holds 10 + i, so each number tells which slot it came from: shells show slot 0 as 10
  // and Brovik bombs slot 8 as 18. Slots from 9 on would show 19 and more, which appear nowhere in
  // the text.
  for (INDEX i = 0; i < PLAYER_SAVE_AMMO_SLOTS; i++) ps.ps_aslAmmoQuantity[i] = 10 + i;
  ps.ps_slHealth = 75;
  // A negative armor is printed as it is; the description does not clamp.
  ps.ps_slArmor = -3;
  ps.ps_ctLives = 2;
  for (const auto &c : acs) {
    ps.ps_wiLastSelectedWeapon = (WeaponIndex)c.iWeapon;
    EXPECT_EQ(std::string(ps.GetDescription()),
              "Player name: Ann\n"
              "Last selected weapon: " + std::string(c.strName) + "\n"
              "Possessed weapons: \nColt\nCannon\n"
              "Ammos quantity: \n"
              "Shells 10\nBullets 11\nRockets 12\nGrenades 13\nNapalm 14\nElectricity 15\nCannon balls 16\n"
              "Sniper bullets 17\nBrovik bombs 18\n"
              "Health: 75\nArmor: -3\nLives: 2\n")
      << c.iWeapon;
  }
}

TEST_F(PlayerSaveRecord, ASaveFromASavedGameKeepsOnlyWhatAPlayerCanCarry) {
  const SLONG aslAmmo[PLAYER_SAVE_AMMO_SLOTS] = {-1, 0, 999, 1000, -2, (SLONG)0x80000000, 0x7FFFFFFF, 5, -1, 2000, -9};
  // Each count is brought into -1 to 999: 1000 becomes 999, -2 becomes -1, and both ends of the
  // 32-bit range land on the nearer limit. The limits themselves and the values between them stay.
  const SLONG aslKept[PLAYER_SAVE_AMMO_SLOTS] = {-1, 0, 999, 999, -1, -1, 999, 5, -1, 999, -1};
  // Names are cut to 64 characters. The accented case has 63 + 2 = 65 characters in 67 bytes and
  // keeps 64 characters, which are 65 bytes; a cut by bytes would lose the last letter.
  const struct {
    std::string strName;
    std::string strKept;
  } acs[] = {
    {"", ""},
    {std::string(64, 'a'), std::string(64, 'a')},
    {std::string(65, 'b'), std::string(64, 'b')},
    // Characters, not bytes: a two-byte letter is never cut in half.
    {std::string(63, 'c') + "\xC3\xA9\xC3\xA9", std::string(63, 'c') + "\xC3\xA9"},
    {std::string(2000, 'd'), std::string(64, 'd')},
  };
  for (const auto &c : acs) {
    CPlayerSave ps;
    ps.ps_strPlayerName = c.strName.c_str();
    ps.ps_ulWeapons = 0xFFFFFFFFUL;
    // Only bits 0 to 14 survive the read: 0x12348008 & 0x7FFF = 0x0008, so bit 15 goes together
    // with the higher ones.
    ps.ps_ulDoubledWeapons = 0x12348008UL;
    ps.ps_wiLastSelectedWeapon = WI_LASER;
    for (INDEX i = 0; i < PLAYER_SAVE_AMMO_SLOTS; i++) ps.ps_aslAmmoQuantity[i] = aslAmmo[i];
    // Health and armor come back as written, even out of the usual range, while a negative number
    // of lives becomes 0.
    ps.ps_slHealth = -50;
    ps.ps_slArmor = 12345;
    ps.ps_ctLives = -4;
    CPlayerSave *ppsRead = WrittenAndRead(ps);
    // The lines below dereference the pointer, so a null one has to end the test here.
    ASSERT_NE(ppsRead, nullptr);
    EXPECT_EQ(std::string(ppsRead->ps_strPlayerName), c.strKept) << c.strName.size();
    EXPECT_EQ(ppsRead->ps_ulWeapons, 0x7FFFUL);
    EXPECT_EQ(ppsRead->ps_ulDoubledWeapons, 0x0008UL);
    EXPECT_EQ(ppsRead->ps_wiLastSelectedWeapon, WI_LASER);
    for (INDEX i = 0; i < PLAYER_SAVE_AMMO_SLOTS; i++) EXPECT_EQ(ppsRead->ps_aslAmmoQuantity[i], aslKept[i]) << i;
    EXPECT_EQ(ppsRead->ps_slHealth, -50);
    EXPECT_EQ(ppsRead->ps_slArmor, 12345);
    EXPECT_EQ(ppsRead->ps_ctLives, 0);
    obDeleteObject(ppsRead);
  }
}

}  // namespace
