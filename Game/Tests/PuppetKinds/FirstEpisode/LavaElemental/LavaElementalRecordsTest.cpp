// The lava elemental's records: the state's texts, the placed record's
// defaults and names, the members' ids and network marks, the read checks
// and the projectile records of each size.
#include "Game/Tests/PuppetKinds/FirstEpisode/LavaElemental/LavaElementalWorld.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the lava elemental's reflected types in two settings. Most tests read type data or make
// bare objects, look at them and delete them, while the sizes test makes elementals in the
// fixture's world. The member tests share one lookup over a struct's member table and walk rows of
// expected values. The read checks call mdPostRead directly on objects whose state was forced, so
// no stream takes part.
class LavaElementalRecords : public GameTypesFixture {};

// Walks the type's member array and compares identifiers. The cast is unchecked, so pdt must be a
// struct type. An unknown name gives null, which the callers assert on before they use the result.
const CDataType_StructMember *LerFindMember(CDataType *pdt, const char *strName) {
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strName)) return &pdts->dtst_astmMembers[i];
  }
  return nullptr;
}

TEST_F(LavaElementalRecords, ThePlacedRecordHasItsNamesIdsAndDefaults) {
  CDataType *pdt = mdTypeOf<CVQ1LavaElementalPuppetProperties>();
  EXPECT_STREQ(static_cast<const CDataType_Struct *>(pdt)->dtst_idDisplayName.GetName(), "VQ1 Lava Elemental");
  // The ids are kept as text in the alias, so they are compared as strings. The empty display text
  // in the last row is an expectation too: that member must have no display name.
  const struct {
    const char *strMember, *strAlias, *strDisplay;
  } aMembers[] = {
    {"ep_bSpawnOnWound", "1", "Spawn on wound"},
    {"ep_bSpawnOnDeath", "2", "Spawn on death"},
    {"ep_lesStartState", "3", "Start state"},
    {"ep_bAddedToKilledCount", "4", ""},
  };
  for (const auto &m : aMembers) {
    const CDataType_StructMember *pstm = LerFindMember(pdt, m.strMember);
    ASSERT_NE(pstm, nullptr) << m.strMember;
    EXPECT_STREQ(pstm->stm_idAlias.GetName(), m.strAlias);
    EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), m.strDisplay);
  }
  CVQ1LavaElementalPuppetProperties *ppr = new (pdt) CVQ1LavaElementalPuppetProperties;
  EXPECT_TRUE(ppr->ep_bSpawnOnWound);
  EXPECT_TRUE(ppr->ep_bSpawnOnDeath);
  EXPECT_EQ(ppr->ep_lesStartState, LES_NORMAL);
  EXPECT_TRUE(ppr->ep_bAddedToKilledCount);
  obDeleteObject(ppr);
}

// One row for each member checked, with the marks it must and must not have. The ids jump from 4
// to 7, and each is tied to its member by name, so a renumbered member fails here.
TEST_F(LavaElementalRecords, TheEntitysMembersCarryTheirIdsAndMarks) {
  CDataType *pdt = mdTypeOf<CVQ1LavaElementalPuppetEntity>();
  const struct {
    const char *strMember, *strAlias;
    BOOL bSync, bOwned;
  } aMembers[] = {
    {"en_bSpawnOnWound", "1", FALSE, FALSE},
    {"en_bSpawnOnDeath", "2", FALSE, FALSE},
    {"en_lesCurrentState", "3", TRUE, FALSE},
    {"en_tmTransitionToNormalEnd", "4", FALSE, FALSE},
    {"en_pepSmallerLavaElementalProjectile", "7", FALSE, TRUE},
    {"en_pepNextSmallerLavaElementalProjectile", "8", FALSE, TRUE},
    {"en_bAddedToKilledCount", "9", TRUE, FALSE},
    {"en_bNetStartTransitionToNormal", "10", TRUE, FALSE},
  };
  for (const auto &m : aMembers) {
    const CDataType_StructMember *pstm = LerFindMember(pdt, m.strMember);
    ASSERT_NE(pstm, nullptr) << m.strMember;
    EXPECT_STREQ(pstm->stm_idAlias.GetName(), m.strAlias);
    // Compared as a yes or no in both directions: a member that gains the mark by mistake fails
    // just like one that loses it.
    EXPECT_EQ(pstm->FindHint("sync") != nullptr, m.bSync) << m.strMember;
    // One column drives both flags. The two projectile records are owned by the elemental and
    // neither saved nor copied, which is why a restore has to make them again.
    EXPECT_EQ((pstm->stm_ulFlags & MDF_NOTSAVEDORCOPIED) != 0, m.bOwned) << m.strMember;
    EXPECT_EQ((pstm->stm_ulFlags & MDF_OWNS) != 0, m.bOwned) << m.strMember;
  }
  CVQ1LavaElementalPuppetEntity *pen = new (pdt) CVQ1LavaElementalPuppetEntity;
  EXPECT_TRUE(pen->en_bSpawnOnWound);
  EXPECT_TRUE(pen->en_bAddedToKilledCount);
  EXPECT_EQ(pen->en_lesCurrentState, LES_NORMAL);
  EXPECT_FALSE(pen->IsTransitionRunning());
  // The elemental was only constructed, never booted, so these are its initial values. An end time
  // of -1 goes with no rise running.
  EXPECT_EQ(pen->en_tmTransitionToNormalEnd.value, -1);
  EXPECT_FALSE(pen->en_bNetStartTransitionToNormal);
  obDeleteObject(pen);
}

TEST_F(LavaElementalRecords, TheStateHasItsTexts) {
  const char *astrTexts[] = {"Normal", "Puddle of lava", "Lava projectile"};
  for (SLONG i = 0; i < 3; i++) {
    // Starts at -1, which is no state, so a lookup that leaves it untouched cannot pass for value
    // 0.
    SLONG sl = -1;
    EXPECT_TRUE(mdFindEnumValueByText(IDENT("LavaElementalState"), astrTexts[i], sl)) << i;
    EXPECT_EQ(sl, i);
  }
  EXPECT_STREQ(mdGetEnumValueName(IDENT("LavaElementalState"), 1).ConstData(), "Puddle of lava");
}

TEST_F(LavaElementalRecords, AStateOutsideItsValuesReadsAsNormal) {
  // The two valid values next to normal must survive the read. 3 is the first value past the end,
  // and -1 and the largest number stand for the far sides; these three must fall back to normal.
  const struct {
    SLONG slRead;
    LavaElementalState les;
  } aCases[] = {{1, LES_PUDDLE}, {2, LES_PROJECTILE}, {3, LES_NORMAL}, {-1, LES_NORMAL}, {0x7FFFFFFF, LES_NORMAL}};
  for (const auto &c : aCases) {
    CVQ1LavaElementalPuppetProperties *ppr =
      new (mdTypeOf<CVQ1LavaElementalPuppetProperties>()) CVQ1LavaElementalPuppetProperties;
    // The cast forces the raw number into the field as a read could, and mdPostRead then has to
    // repair it. The entity's own state goes through the same check below.
    ppr->ep_lesStartState = (LavaElementalState)c.slRead;
    ppr->mdPostRead();
    EXPECT_EQ(ppr->ep_lesStartState, c.les) << c.slRead;
    obDeleteObject(ppr);
    CVQ1LavaElementalPuppetEntity *pen = new (mdTypeOf<CVQ1LavaElementalPuppetEntity>()) CVQ1LavaElementalPuppetEntity;
    pen->en_lesCurrentState = (LavaElementalState)c.slRead;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_lesCurrentState, c.les) << c.slRead;
    obDeleteObject(pen);
  }
}

class LavaElementalSizes : public LavaElementalWorldFixture {};

TEST_F(LavaElementalSizes, EachSizeKeepsTheRecordsOfTheSizesBelowIt) {
  // Large has two sizes below it and holds both records, Big has one and holds only the first, and
  // Small has none. A character name that is no known size also gets none.
  const struct {
    const char *strCharacter;
    BOOL bSmaller, bNext;
  } aCases[] = {
    {"LavaElementalLarge", TRUE, TRUE},
    {"LavaElementalBig", TRUE, FALSE},
    {"LavaElementalSmall", FALSE, FALSE},
    {"SomethingElse", FALSE, FALSE},
  };
  for (const auto &c : aCases) {
    CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties(c.strCharacter, LES_NORMAL));
    EXPECT_STREQ(pen->GetCharacterName().ConstData(), c.strCharacter);
    EXPECT_EQ(pen->en_pepSmallerLavaElementalProjectile != nullptr, c.bSmaller) << c.strCharacter;
    EXPECT_EQ(pen->en_pepNextSmallerLavaElementalProjectile != nullptr, c.bNext) << c.strCharacter;
    // A saved game keeps none: the restore makes them again.
    pen->OnAfterRestore();
    // The same expectations hold after the restore, so it may neither lose a record nor give one
    // to a size that had none.
    EXPECT_EQ(pen->en_pepSmallerLavaElementalProjectile != nullptr, c.bSmaller) << c.strCharacter;
    EXPECT_EQ(pen->en_pepNextSmallerLavaElementalProjectile != nullptr, c.bNext) << c.strCharacter;
  }
}

}  // namespace
