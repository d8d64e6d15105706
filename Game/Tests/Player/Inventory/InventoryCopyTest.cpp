// The inventory as a whole: a copy is an equal inventory (guarded values
// checked on the way), its description, and how the assistant's message
// categories copy and let go of their messages.

#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The form of the construct and destruct operations, which work on storage the caller provides.
// FindOperation's result is cast to it, so the signature must match.
typedef void (*FTypeInPlace)(CDataType *pdt, void *pv);

// The names of the messages in the order they were freed.
std::vector<std::string> _astrFreed;
// Writes its name to _astrFreed when destroyed, which lets the tests check both whether and in
// what order messages are freed.
class CCountedMessage : public COrvantaMessageData {
public:
  std::string cm_strName;
  ~CCountedMessage() override { _astrFreed.push_back(cm_strName); }
};

class InventoryCopy : public InventoryFixture {
protected:
  // The tamper flag is global to the process. Its value is kept here and put back in TearDown, so
  // a test that raises it on purpose does not affect later ones.
  ULONG ic_ulTampered = 0;

  void SetUp(void) override {
    InventoryFixture::SetUp();
    ic_ulTampered = syn_ulTampered.load();
    // Cleared after the base SetUp, so messages freed before the test body do not count.
    _astrFreed.clear();
  }
  void TearDown(void) override {
    syn_ulTampered.store(ic_ulTampered);
    _astrFreed.clear();
    InventoryFixture::TearDown();
  }
  // The returned pointer is the only reference. Passed on as a temporary, it leaves the category
  // as the sole holder, and the message is freed as soon as the category lets go.
  static Ptr<COrvantaMessageData> NewMessage(const char *strName) {
    CCountedMessage *pcm = new (mdTypeOf<COrvantaMessageData>()) CCountedMessage;
    pcm->cm_strName = strName;
    return Ptr<COrvantaMessageData>(pcm);
  }
  // The read flag follows from the age: age 3 gives 1, read, and age 4 gives 0, unread.
  static void AddTo(COrvantaTheme2 &nt, const Ptr<COrvantaMessageData> &pres, INDEX iAge) {
    nt.nt_anmMessages.Push(COrvantaMessage2{pres, iAge % 2, iAge});
  }
};

TEST_F(InventoryCopy, ACopyEqualsItsSourceAndSharesItsMessages) {
  CPlayerInventory piSource;
  // Gives each slot a different time, -2.0, 1.5, 5.0 and so on, so a slot copied to the wrong
  // place shows.
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) piSource.pi_atmPowerUp[i] = Seconds(i * 3.5 - 2.0);
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) piSource.pi_aslAmmoQuantity[i].Set(i * 111 - 1);
  piSource.pi_penOwner = if_ppup;
  piSource.pi_ctLives = 5;
  piSource.pi_ulWeapons.Set(0x1234);
  piSource.pi_ulDoubleWeapons.Set(0x8);
  COrvantaMessageHolder &nmh = piSource.pi_nmh;
  // Leaves the source with two categories, fewer than a new inventory has, so the assignment must
  // also shrink its destination.
  nmh.nmh_antThemes.PopUntil(2);
  nmh.nmh_antThemes[0].nt_strName = "Strategy";
  nmh.nmh_antThemes[1].nt_strName = "Lore";
  nmh.nmh_antThemes[1].nt_iLastViewed = 1;
  Ptr<COrvantaMessageData> presA = NewMessage("A");
  Ptr<COrvantaMessageData> presB = NewMessage("B");
  AddTo(nmh.nmh_antThemes[1], presA, 3);
  AddTo(nmh.nmh_antThemes[1], presB, 4);
  nmh.nmh_iMessageCreateAge = 9;
  nmh.nmh_bShowDefaultMessage = FALSE;
  nmh.nmh_nmpLevelMessage = OrvantaMessagePath{NT_HINTS, 0};
  nmh.nmh_bNewMessages = TRUE;
  // Counted after the source's own reference was added, so any rise from here on comes from
  // copies.
  const SLONG slReferences = presA->so_ctReferences;

  CPlayerInventory pi;
  // Put into a category the source does not have. The category holds the only reference, so the
  // message is freed only if the assignment really drops it.
  pi.pi_nmh.nmh_antThemes[4].nt_anmMessages.Push(COrvantaMessage2{NewMessage("Old"), FALSE, 1});
  pi = piSource;
  // The destination's own message went with its categories.
  EXPECT_EQ(_astrFreed, std::vector<std::string>{"Old"});
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) EXPECT_EQ(pi.pi_atmPowerUp[i], piSource.pi_atmPowerUp[i]) << i;
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) EXPECT_EQ(pi.GetAmmo(i), i * 111 - 1) << i;
  EXPECT_EQ(pi.pi_penOwner, if_ppup);
  EXPECT_EQ(pi.pi_ctLives, 5);
  EXPECT_EQ(pi.pi_ulWeapons.Get(), 0x1234);
  EXPECT_EQ(pi.pi_ulDoubleWeapons.Get(), 0x8);
  const COrvantaMessageHolder &nmhCopy = pi.pi_nmh;
  ASSERT_EQ(nmhCopy.nmh_antThemes.Count(), 2);
  EXPECT_EQ(nmhCopy.nmh_antThemes[1].nt_strName, CString("Lore"));
  EXPECT_EQ(nmhCopy.nmh_antThemes[1].nt_iLastViewed, 1);
  ASSERT_EQ(nmhCopy.nmh_antThemes[1].nt_anmMessages.Count(), 2);
  EXPECT_EQ(nmhCopy.nmh_antThemes[1].nt_anmMessages[0].nm_nmdMessage.Get(), presA.Get());
  EXPECT_EQ(nmhCopy.nmh_antThemes[1].nt_anmMessages[1].nm_nmdMessage.Get(), presB.Get());
  EXPECT_EQ(nmhCopy.nmh_antThemes[1].nt_anmMessages[1].nm_iCreateAge, 4);
  EXPECT_EQ(nmhCopy.nmh_antThemes[1].nt_anmMessages[1].nm_bRead, FALSE);
  // One more reference and the same pointers above: the copy shares the messages and does not
  // duplicate them.
  EXPECT_EQ(presA->so_ctReferences, slReferences + 1);
  EXPECT_EQ(nmhCopy.nmh_iMessageCreateAge, 9);
  EXPECT_FALSE(nmhCopy.nmh_bShowDefaultMessage);
  EXPECT_TRUE(nmhCopy.nmh_bShowLevelMessage);
  EXPECT_EQ(nmhCopy.nmh_nmpLevelMessage.nmp_ntTheme, 1);
  EXPECT_EQ(nmhCopy.nmh_nmpLevelMessage.nmp_iMessageIndex, 0);
  EXPECT_TRUE(nmhCopy.nmh_bNewMessages);
  // Copying guarded values that pass their checks must leave the flag alone.
  EXPECT_EQ(syn_ulTampered.load(), ic_ulTampered);

  // A copy of itself changes nothing; a copy made by construction is equal.
  const CPlayerInventory &piSame = pi;
  // piSame is pi under another name. An assignment that emptied its destination before reading the
  // source would lose both messages here.
  pi = piSame;
  const CPlayerInventory piMade(pi);
  EXPECT_EQ(piMade.pi_nmh.nmh_antThemes[1].nt_anmMessages.Count(), 2);
  EXPECT_EQ(piMade.pi_ulWeapons.Get(), 0x1234);
  // One reference for pi and one for piMade; the self-assignment added none.
  EXPECT_EQ(presA->so_ctReferences, slReferences + 2);
  EXPECT_TRUE(_astrFreed.size() == 1u);
}

// The opposite extreme: the source has no categories, so every category of the destination must go
// and take its message along.
TEST_F(InventoryCopy, AnInventoryWithoutCategoriesCopiesIntoOneThatThenHasNone) {
  CPlayerInventory piSource;
  piSource.pi_nmh.Clear();
  CPlayerInventory &pi = Inventory();
  pi.pi_nmh.Reset();
  AddTo(pi.pi_nmh.nmh_antThemes[0], NewMessage("Mine"), 1);
  pi = piSource;
  EXPECT_TRUE(pi.pi_nmh.nmh_antThemes.Count() == 0);
  EXPECT_EQ(_astrFreed, std::vector<std::string>{"Mine"});
}

TEST_F(InventoryCopy, AGuardedValueFailingItsCheckRaisesTheTamperFlagAndIsStillCopied) {
  // Which guarded value of the source is written behind its check.
  const INDEX aiBroken[] = {0, 8, 9, 10};  // two ammunition counts, the weapons, the double weapons
  for (INDEX iBroken : aiBroken) {
    // Cleared on each pass, so a raised flag belongs to the value broken in this pass.
    syn_ulTampered.store(0);
    CPlayerInventory piSource;
    for (CSyncedSLONG &sl : piSource.pi_aslAmmoQuantity) sl.Set(7);
    piSource.pi_ulWeapons.Set(0x5);
    piSource.pi_ulDoubleWeapons.Set(0x8);
    // Indices 0 and 8 are the first and last ammunition counts, 9 is PI_AMMO_COUNT and picks the
    // weapons, and 10 picks the double weapons.
    CSyncedSLONG &ssBroken = iBroken < PI_AMMO_COUNT ? piSource.pi_aslAmmoQuantity[iBroken]
                             : iBroken == PI_AMMO_COUNT ? piSource.pi_ulWeapons
                                                        : piSource.pi_ulDoubleWeapons;
    // Writes the raw value without Set, so the check kept with it no longer fits. An ammunition
    // count goes from 7 to 107, the weapons from 5 to 105.
    ssBroken.ss_slValue += 100;
    CPlayerInventory pi;
    pi = piSource;
    // Read before any Get on the copy, so it is the assignment that raised the flag.
    EXPECT_NE(syn_ulTampered.load(), 0u) << iBroken;
    // The copied value is sound again, so only the flag tells.
    EXPECT_EQ(pi.pi_ulWeapons.Get(), iBroken == PI_AMMO_COUNT ? 0x5 + 100 : 0x5) << iBroken;
    EXPECT_EQ(pi.pi_ulDoubleWeapons.Get(), iBroken == PI_AMMO_COUNT + 1 ? 0x8 + 100 : 0x8) << iBroken;
    for (INDEX i = 0; i < PI_AMMO_COUNT; i++) EXPECT_EQ(pi.GetAmmo(i), i == iBroken ? 107 : 7) << iBroken << " " << i;
    syn_ulTampered.store(0);
    CPlayerInventory piAgain;
    // Copies the copy. The flag staying at 0 shows that the first assignment stored the altered
    // value with a fitting check.
    piAgain = pi;
    EXPECT_EQ(syn_ulTampered.load(), 0u) << iBroken;
  }
}

TEST_F(InventoryCopy, TheDescriptionListsLivesOwnedWeaponsAndTheAmmunition) {
  CPlayerInventory &pi = Inventory();
  pi.pi_ctLives = 3;
  // Bits 15 and 31 belong to no weapon, so the text must name the knife and the sniper and nothing
  // else.
  pi.pi_ulWeapons.Set((SLONG)((1UL << WI_KNIFE) | (1UL << WI_SNIPER) | (1UL << 15) | 0x80000000UL));
  // Counts from -1 to 7 give each line its own number and show that -1 is printed as it is.
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i].Set(i - 1);
  const std::string strExpected =
    "Count of lives: 3\n"
    "Possessed weapons: \nKnife\nSniper\n"
    "Ammos quantity: \n"
    "Shells -1\nBullets 0\nRockets 1\nGrenades 2\nNapalm 3\nElectricity 4\nCannon balls 5\nSniper bullets 6\n"
    "Brovik bombs 7\n";
  EXPECT_EQ(std::string(pi.GetDescription()), strExpected);
  EXPECT_EQ(std::string(if_ppup->GetInventoryDescription()), strExpected);
}

// Goes through four endings: destruction in place, deletion of one, deletion of an array, and
// leaving scope while another category shares the messages.
TEST_F(InventoryCopy, ACategoryLetsGoOfItsMessagesNewestFirstHoweverItEnds) {
  CDataType *pdt = mdTypeOf<COrvantaTheme2>();
  ASSERT_NE(pdt, nullptr);
  FTypeNew pfNew = (FTypeNew)pdt->FindOperation(DTO_NEW);
  FTypeDelete pfDelete = (FTypeDelete)pdt->FindOperation(DTO_DELETE);
  FTypeInPlace pfConstruct = (FTypeInPlace)pdt->FindOperation(DTO_CONSTRUCT);
  FTypeInPlace pfDestruct = (FTypeInPlace)pdt->FindOperation(DTO_DESTRUCT);
  ASSERT_TRUE(pfNew != nullptr && pfDelete != nullptr && pfConstruct != nullptr && pfDestruct != nullptr);
  // Checks first that the category was really constructed, then adds three messages held by
  // nothing else. Prefix "p" gives p1, p2 and p3, expected back as p3, p2, p1.
  const auto Fill = [](COrvantaTheme2 &nt, const char *strPrefix) {
    EXPECT_EQ(nt.nt_iLastViewed, -1);
    for (INDEX i = 0; i < 3; i++) AddTo(nt, NewMessage((std::string(strPrefix) + char('1' + i)).c_str()), i);
  };
  // Destroyed in place.
  alignas(COrvantaTheme2) UBYTE aub[sizeof(COrvantaTheme2)];
  // aub is raw aligned storage, so nothing may touch it as a category before this call. The
  // matching destruct ends the object but leaves the storage to the stack.
  pfConstruct(pdt, aub);
  Fill(*reinterpret_cast<COrvantaTheme2 *>(aub), "p");
  pfDestruct(pdt, aub);
  EXPECT_EQ(_astrFreed, (std::vector<std::string>{"p3", "p2", "p1"}));
  // One deleted.
  _astrFreed.clear();
  CMetaPointer mpOne;
  // A count of -1 stands for a single object, and the array below passes 2. The delete call must
  // be given the same count as the new call.
  pfNew(mpOne, pdt, -1);
  ASSERT_NE(mpOne.mp_pvObject, nullptr);
  Fill(*static_cast<COrvantaTheme2 *>(mpOne.mp_pvObject), "o");
  pfDelete(pdt, mpOne.mp_pvObject, -1);
  EXPECT_EQ(_astrFreed, (std::vector<std::string>{"o3", "o2", "o1"}));
  // An array deleted: each category newest first.
  _astrFreed.clear();
  CMetaPointer mpArray;
  pfNew(mpArray, pdt, 2);
  ASSERT_NE(mpArray.mp_pvObject, nullptr);
  COrvantaTheme2 *ant = static_cast<COrvantaTheme2 *>(mpArray.mp_pvObject);
  Fill(ant[0], "a");
  Fill(ant[1], "b");
  pfDelete(pdt, mpArray.mp_pvObject, 2);
  ASSERT_EQ(_astrFreed.size(), 6u);
  std::vector<std::string> astrA, astrB;
  // Splits the names by category and keeps their order, so the test fixes the order within each
  // category but not which category goes first.
  for (const std::string &str : _astrFreed) (str[0] == 'a' ? astrA : astrB).push_back(str);
  EXPECT_EQ(astrA, (std::vector<std::string>{"a3", "a2", "a1"}));
  EXPECT_EQ(astrB, (std::vector<std::string>{"b3", "b2", "b1"}));
  // A message another category still holds stays.
  _astrFreed.clear();
  {
    COrvantaTheme2 ntKeeper;
    {
      COrvantaTheme2 nt;
      Fill(nt, "s");
      // Both categories now hold the three messages. The end of the inner scope drops one set of
      // references and frees nothing; the end of the outer scope drops the last.
      ntKeeper = nt;
    }
    EXPECT_TRUE(_astrFreed.empty());
  }
  EXPECT_EQ(_astrFreed, (std::vector<std::string>{"s3", "s2", "s1"}));
}

}  // namespace
