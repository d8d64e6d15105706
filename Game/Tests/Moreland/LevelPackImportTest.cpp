// The import of the old binary level file: cell codes, start cells carried
// from level to level, the bricks laid outside the walls, and files that
// cannot be read whole.

#include "Game/Tests/Moreland/MorelandTestFiles.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Game/Moreland/GameSession.h"
#include "Engine/Base/Memory/Ptr.h"
#include <filesystem>
#include <iterator>
#include <gtest/gtest.h>

namespace {

class LevelPackImport : public GameTypesFixture {
protected:
  CFileTestRoot lpi_ftr;
  CSoundTestSigning lpi_sts;
  CBinLevelFile lpi_blf;
  Ptr<CLevelPack> lpi_plp;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    lpi_plp = new (mdTypeOf<CLevelPack>()) CLevelPack;
  }
  CLevelPack &Import(void) {
    lpi_blf.Write();
    lpi_plp.Get()->ImportBinLevelPack();
    return *lpi_plp.Get();
  }
  static void ExpectStarts(const CLevelData &ld, INDEX iX, INDEX iY) {
    ASSERT_EQ(ld.ld_apslPlayerStartLocation.Count(), MLV_BIN_STARTS);
    for (INDEX i = 0; i < MLV_BIN_STARTS; i++) {
      EXPECT_EQ(ld.ld_apslPlayerStartLocation[i].psl_iPlayerStartX, iX);
      EXPECT_EQ(ld.ld_apslPlayerStartLocation[i].psl_iPlayerStartY, iY);
    }
  }
};

}  // namespace

TEST_F(LevelPackImport, TheLastStartCellServesAllPlayersAndCarriesOver) {
  // Level 0 has none: (0, 0). Level 1 has two in row order, level 2 none.
  lpi_blf.Set(1, 15, 2, 6);
  lpi_blf.Set(1, 3, 9, 5);
  lpi_blf.Set(1, 2, 4, 6);
  CLevelPack &lp = Import();
  ASSERT_EQ(lp.ls_aldLevels.Count(), MLV_BIN_LEVELS);
  ExpectStarts(lp.ls_aldLevels[0], 0, 0);
  ExpectStarts(lp.ls_aldLevels[1], 3, 9);
  ExpectStarts(lp.ls_aldLevels[2], 3, 9);
  ExpectStarts(lp.ls_aldLevels[199], 3, 9);
  const CLevelData &ld = lp.ls_aldLevels[1];
  EXPECT_EQ(ld.ld_ctColumns, 20);
  EXPECT_EQ(ld.ld_ctRows, 16);
  EXPECT_EQ(ld.ld_aleStaticElements.Count(), 320);
  EXPECT_EQ(ld.ld_aleDynamicElements.Count(), 320);
}

TEST_F(LevelPackImport, EveryCellCodeHasItsElements) {
  struct SCase {
    UBYTE ubCode;
    LevelElementType letStatic;
    LevelElementType letDynamic;
  };
  const SCase acs[] = {
    {0, LET_NOTHING, LET_NOTHING}, {1, LET_BRICK, LET_NOTHING}, {2, LET_NOTHING, LET_PACKET},
    {3, LET_STORE_PLACE, LET_PACKET}, {4, LET_STORE_PLACE, LET_NOTHING}, {5, LET_STORE_PLACE, LET_NOTHING},
    {6, LET_NOTHING, LET_NOTHING}, {7, LET_NOTHING, LET_UNKNOWN}, {11, LET_NOTHING, LET_UNKNOWN},
    {15, LET_NOTHING, LET_UNKNOWN},
  };
  lpi_blf.Wall(0);
  // Inside the wall, one code a cell along row 5 (high and low nibbles).
  for (INDEX i = 0; i < (INDEX)std::size(acs); i++) lpi_blf.Set(0, 3 + i, 5, acs[i].ubCode);
  const CLevelData &ld = Import().ls_aldLevels[0];
  for (INDEX i = 0; i < (INDEX)std::size(acs); i++) {
    const INDEX iCell = 5 * 20 + 3 + i;
    EXPECT_EQ(ld.ld_aleStaticElements[iCell], acs[i].letStatic) << "code " << INDEX(acs[i].ubCode);
    EXPECT_EQ(ld.ld_aleDynamicElements[iCell], acs[i].letDynamic) << "code " << INDEX(acs[i].ubCode);
  }
  // The code 6 at column 9 was the last start cell.
  ExpectStarts(ld, 9, 5);
}

TEST_F(LevelPackImport, CellsOutsideTheWallsBecomeBricks) {
  lpi_blf.Wall(0);
  // A packet outside the wall keeps its place on a brick; a gap in a wall
  // of a pocket lets the outside in.
  lpi_blf.Set(0, 0, 8, 2);
  const CLevelData &ld = Import().ls_aldLevels[0];
  const auto Static = [&ld](INDEX x, INDEX y) { return ld.ld_aleStaticElements[y * 20 + x]; };
  EXPECT_EQ(Static(0, 0), LET_BRICK);
  EXPECT_EQ(Static(19, 15), LET_BRICK);
  EXPECT_EQ(Static(0, 8), LET_BRICK);
  EXPECT_EQ(ld.ld_aleDynamicElements[8 * 20 + 0], LET_PACKET);
  EXPECT_EQ(Static(5, 5), LET_NOTHING);
  EXPECT_EQ(Static(17, 13), LET_NOTHING);
  // Level 1 has no wall: everything is outside.
  const CLevelData &ldOpen = lpi_plp.Get()->ls_aldLevels[1];
  for (INDEX i = 0; i < 320; i++) ASSERT_EQ(ldOpen.ld_aleStaticElements[i], LET_BRICK) << i;
}

TEST_F(LevelPackImport, MarkingFollowsEmptyCellsRoundCorners) {
  // A 5 x 4 level: a wall with a winding corridor from the border.
  CLevelData ld;
  const char *astrRows[] = {"##.##", "#..##", "#.#.#", "#####"};
  for (const char *strRow : astrRows) {
    for (INDEX x = 0; x < 5; x++) ld.ld_aleStaticElements.Push(strRow[x] == '#' ? LET_BRICK : LET_NOTHING);
  }
  MarkOutsideCells(ld, 5, 4);
  // The corridor joins the border; the pocket at (3, 2) stays.
  for (INDEX i = 0; i < 20; i++) EXPECT_EQ(ld.ld_aleStaticElements[i], i == 2 * 5 + 3 ? LET_NOTHING : LET_BRICK) << i;
  // Sizes that the cells do not fill change nothing.
  MarkOutsideCells(ld, 6, 4);
  MarkOutsideCells(ld, 0, 4);
  EXPECT_EQ(ld.ld_aleStaticElements[2 * 5 + 3], LET_NOTHING);
}

TEST_F(LevelPackImport, AFileThatIsShortOrMissingLeavesNoLevels) {
  // A pack that had levels loses them too.
  lpi_plp.Get()->ls_aldLevels.Push();
  {
    lpi_blf.Write(MLV_BIN_FILE_BYTES - 1);
    CLogLines ll(LL_ERROR);
    lpi_plp.Get()->ImportBinLevelPack();
    EXPECT_TRUE(ll.HasPrefix("Can't import old bin level pack: ")) << testing::PrintToString(ll.Lines());
    EXPECT_EQ(lpi_plp.Get()->ls_aldLevels.Count(), 0);
  }
  std::filesystem::remove(lpi_ftr.Path(MLV_BIN_LEVEL_FILE));
  CLogLines ll(LL_ERROR);
  lpi_plp.Get()->ImportBinLevelPack();
  EXPECT_TRUE(ll.HasPrefix("Can't import old bin level pack: "));
  EXPECT_EQ(lpi_plp.Get()->ls_aldLevels.Count(), 0);
  // A longer file is read for its first 32000 bytes.
  lpi_blf.blf_strBytes += std::string(100, '\x11');
  lpi_blf.Write(lpi_blf.blf_strBytes.size());
  lpi_plp.Get()->ImportBinLevelPack();
  EXPECT_EQ(lpi_plp.Get()->ls_aldLevels.Count(), MLV_BIN_LEVELS);
}

TEST_F(LevelPackImport, AnImportedPackReadsBackFromItsFile) {
  lpi_blf.Wall(0);
  lpi_blf.Set(0, 6, 4, 3);
  lpi_blf.Set(0, 9, 9, 5);
  CLevelPack &lp = Import();
  lp.ls_aldLevels[0].ld_strLevelDescription = "First";
  lp.ls_aldLevels[0].ld_apaSolutionActions.Push().pa_letNewDynamicElement = LET_PACKET;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CLevelPack>(), &lp);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CLevelPack>());
  const Ptr<CLevelPack> plpRead = (CLevelPack *)mp.mp_pvObject;
  const CLevelPack &lpRead = *plpRead.Get();
  ASSERT_EQ(lpRead.ls_aldLevels.Count(), MLV_BIN_LEVELS);
  const CLevelData &ld = lpRead.ls_aldLevels[0];
  EXPECT_EQ(ld.ld_ctColumns, 20);
  EXPECT_EQ(ld.ld_ctRows, 16);
  EXPECT_STREQ(ld.ld_strLevelDescription.ConstData(), "First");
  ASSERT_EQ(ld.ld_aleStaticElements.Count(), 320);
  for (INDEX i = 0; i < 320; i++) {
    EXPECT_EQ(ld.ld_aleStaticElements[i], lp.ls_aldLevels[0].ld_aleStaticElements[i]) << i;
    EXPECT_EQ(ld.ld_aleDynamicElements[i], lp.ls_aldLevels[0].ld_aleDynamicElements[i]) << i;
  }
  ExpectStarts(ld, 9, 9);
  ASSERT_EQ(ld.ld_apaSolutionActions.Count(), 1);
  EXPECT_EQ(ld.ld_apaSolutionActions[0].pa_letNewDynamicElement, LET_PACKET);
}
