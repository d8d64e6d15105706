// The parameters of a game: their defaults, the records made by their former
// names, the display texts of the enumerations and the normalisation of the
// difficulty options.
#include "Game/Rules/ProjectParams.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// The fixture has no code of its own: it lends the tests below a suite name and the set-up of
// GameTypesFixture.
class ProjectParams : public GameTypesFixture {};

TEST_F(ProjectParams, ANewRecordIsASinglePlayerGameOfNormalDifficultyOnNoLevel) {
  // Nothing is assigned to this record, so the values checked below are the ones its constructor
  // leaves.
  const CProjectParams pp;
  EXPECT_EQ(pp.sgp_esgaStartAs, START_SINGLEPLAYER);
  EXPECT_FALSE(pp.sgp_bDedicatedServer);
  EXPECT_TRUE(pp.sgp_strLevel.IsEmpty());
  EXPECT_TRUE(pp.pp_strWorld.IsEmpty());
  EXPECT_EQ(pp.sgp_gtGameType, GT_SINGLEPLAYER);
  EXPECT_EQ(pp.sgp_ctMaxPlayers, 4);
  EXPECT_EQ(pp.sgp_ctPrivateSlots, 0);
  EXPECT_EQ(pp.sgp_ctFragsLimit, 20);
  EXPECT_EQ(pp.sgp_ctTimeLimit, 10);
  // An identity rotation has w = 1, so the default start position does not hold one.
  EXPECT_EQ(pp.pp_qvStartPos.q.w, 0.0f);
  const CDifficultyOptions &dop = pp.sgp_doDifficulty;
  EXPECT_EQ(dop.do_gdDifficulty, GD_NORMAL);
  EXPECT_EQ(dop.do_iRespawnCredits, -1);
  EXPECT_FALSE(dop.do_bCustomizedDifficulty);
  for (BOOL b : {dop.do_bExtraMPEnemies, dop.do_bWeaponsStay, dop.do_bAmmoStays, dop.do_bHealthStays,
                 dop.do_bArmorStays, dop.do_bPowerupsStay, dop.do_bRespawnInPlace, dop.do_bInvulnerableAfterSpawning,
                 dop.do_bAllowHealthItems, dop.do_bAllowArmorItems, dop.do_bAllowPowerupItems,
                 dop.do_bAllowBrovikBombItems}) {
    EXPECT_TRUE(b);
  }
  EXPECT_FALSE(dop.do_bFriendlyFire);
  EXPECT_FALSE(dop.do_bInfiniteAmmo);
}

TEST_F(ProjectParams, TheFormerNamesMakeRecordsAndTheEnumerationsHaveTheirTexts) {
  const struct {
    const char *strName;
    CDataType *pdtExpected;
  } aCases[] = {{"CJorrTestRunParams", mdTypeOf<CProjectParams>()}, {"CBaseTestRunParams", mdTypeOf<IProjectParams>()}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    CDataType *pdt = mdFindDataTypeAnyName(IDENT(c.strName));
    // Types are compared by pointer, so a former name must lead to the very type object of its
    // successor. A mismatch stops the test, as a wrong or null type must not reach the creation
    // below.
    ASSERT_EQ(pdt, c.pdtExpected);
    CExceptionContext ec;
    CMetaPointer mp;
    mdCreateObject_t(mp, ec, pdt);
    // Creation reports a failure through ec, so that is looked at before the object is used.
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_NE(mp.mp_pvObject, nullptr);
    // The object must name the expected type itself, which shows that the type found by the former
    // name is also the one that built it.
    EXPECT_EQ(static_cast<IProjectParams *>(mp.mp_pvObject)->mdGetDataType(), c.pdtExpected);
    // The test owns the created object and deletes it with the type that came back beside the
    // pointer.
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  }
  // Plain numbers stand here instead of enumerators: a value inserted in the middle of an
  // enumeration shifts the texts and shows up.
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EGameType"), 5), "Capture The Flag");
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EGameDifficulty"), 6), "Frantic");
  EXPECT_STREQ(mdGetEnumValueName(IDENT("EStartGameAs"), 3), "Menu");
}

TEST_F(ProjectParams, NormalisationResetsUncustomisedOptionsAndForcesTheMultiplayerOnes) {
  // Not customised: every option but the base difficulty back to its default.
  CDifficultyOptions dop;
  dop.do_gdDifficulty = GD_HARD;
  dop.do_bWeaponsStay = FALSE;
  dop.do_iExtraEnemyStrength = 40;
  dop.do_bInfiniteAmmo = TRUE;
  // The customised flag is still FALSE from the constructor, so the reset happens even though the
  // multiplayer flag is passed.
  dop.Normalize(TRUE);
  EXPECT_EQ(dop.do_gdDifficulty, GD_HARD);
  EXPECT_TRUE(dop.do_bWeaponsStay);
  EXPECT_EQ(dop.do_iExtraEnemyStrength, 0);
  EXPECT_FALSE(dop.do_bInfiniteAmmo);

  // Customised, without the multiplayer flag: friendly fire goes anyway.
  dop = CDifficultyOptions();
  // Without this flag the reset shown above would clear friendly fire as well, and the check would
  // prove nothing about the rule.
  dop.do_bCustomizedDifficulty = TRUE;
  dop.do_bFriendlyFire = TRUE;
  dop.Normalize(FALSE);
  EXPECT_FALSE(dop.do_bFriendlyFire);

  // Infinite ammunition makes ammunition stay; items not allowed stay.
  dop = CDifficultyOptions();
  dop.do_bCustomizedDifficulty = TRUE;
  // Both "stays" switches are on by default, so they are turned off first to show that Normalize
  // turns them on again.
  dop.do_bAmmoStays = FALSE;
  dop.do_bInfiniteAmmo = TRUE;
  dop.do_bHealthStays = FALSE;
  dop.do_bAllowHealthItems = FALSE;
  dop.Normalize(TRUE);
  EXPECT_TRUE(dop.do_bAmmoStays);
  EXPECT_TRUE(dop.do_bHealthStays);

  // Customised in a cooperative game: the counts are clamped.
  dop = CDifficultyOptions();
  dop.do_bCustomizedDifficulty = TRUE;
  // Values outside the range go to its nearest end: 5000 credits become 1000, a strength of -3
  // becomes 0 and 900 per player becomes 500.
  dop.do_iRespawnCredits = 5000;
  dop.do_iExtraEnemyStrength = -3;
  dop.do_iExtraEnemyStrengthPerPlayer = 900;
  dop.Normalize(TRUE);
  EXPECT_EQ(dop.do_iRespawnCredits, 1000);
  EXPECT_EQ(dop.do_iExtraEnemyStrength, 0);
  EXPECT_EQ(dop.do_iExtraEnemyStrengthPerPlayer, 500);
}

TEST_F(ProjectParams, SpawnFlagsComeFromValidValuesOnly) {
  const struct {
    // Plain INDEX fields, not the enumerations, let the table hold numbers that no enumerator has.
    INDEX iDifficulty, iGameType;
    // Difficulty gives a low bit and game type a high one: GD_HARD is 0x8, GT_DEATHMATCH is
    // 0x40000, together 0x40008. GD_FRANTIC shares the bit of GD_HARD. An invalid half adds
    // nothing and leaves the other alone, so GD_NORMAL with -5 is still 0x4; 7 and 6 lie just past
    // the last valid values.
    ULONG ulFlags;
  } aCases[] = {
    {GD_HARD, GT_DEATHMATCH, 0x40008},  {GD_CASUAL, GT_SINGLEPLAYER, 0x10002}, {GD_NONE, GT_SINGLEPLAYER, 0x10000},
    {GD_BROVIK, GT_CAPTURETHEFLAG, 0x100010}, {GD_FRANTIC, GT_NONE, 0x8},    {7, 6, 0},
    {-1, 0x7FFFFFFF, 0},                {GD_NORMAL, -5, 0x4},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(prjComputeSpawnFlags(c.iDifficulty, c.iGameType), c.ulFlags) << c.iDifficulty << " " << c.iGameType;
  }
}

}  // namespace
