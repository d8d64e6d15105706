// The level and episode info files and the player models the lists are
// filled from.

#include "Game/Loading/LevelInfoFiles.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

TEST(LevelInfoFiles, KeywordLinesNeedTheirQuotedValue) {
  const struct {
    const char *strLine;
    const char *strValue;  // null: no match
  } acases[] = {
    {"NAME=\"Level one\"", "Level one"},
    {"NAME=\"x\" trailing", "x"},
    {"NAME=Level", nullptr},
    {"NAME=\"\"", nullptr},
    {"NAME=\"open", nullptr},
    {"NAMES=\"x\"", nullptr},
    {"name=\"x\"", nullptr},
  };
  for (const auto &c : acases) {
    CString strValue;
    const BOOL bMatch = lvlGetKeywordValue(c.strLine, "NAME", strValue);
    EXPECT_EQ(bMatch, c.strValue != nullptr) << c.strLine;
    if (bMatch && c.strValue != nullptr) {
      EXPECT_STREQ(strValue, c.strValue) << c.strLine;
    }
  }
}

class LevelInfoFileRead : public ::testing::Test {
protected:
  CFileTestRoot lif_ftr;
  CExceptionContext lif_ec;
  CStream lif_strm;
  void Open(const char *strName, const std::string &strText) {
    lif_ftr.Write(strName, strText);
    lif_strm.Open_t(lif_ec, strName, "rU");
    ASSERT_FALSE(lif_ec.HasException()) << lif_ec.GetText();
  }
};

TEST_F(LevelInfoFileRead, LevelFileGivesItsWorldTitleAndThumbnail) {
  Open("Content/BrovikVimo/Levels/Ep1/A.nfo",
       "LEVEL\n  NAME=\"RORULevelTest.A=Alpha\"  \nETA=\"00:10:00\"\nTIMEBONUSMUL=\"4\"\nTHUMBNAIL=\"Thumbs/A.tex\"\nNAME=Ignored\n");
  SLevelInfo li;
  EXPECT_TRUE(lvlReadLevelInfo(lif_ec, lif_strm, "Episode One", li));
  EXPECT_STREQ(li.li_strWorldFileName, "Content/BrovikVimo/Levels/Ep1/A.wld");
  EXPECT_STREQ(li.li_strTitle, "Alpha");
  EXPECT_STREQ(li.li_strThumbnailFileName, "Thumbs/A.tex");
  EXPECT_STREQ(li.li_strEstimatedTime, "00:10:00");
  EXPECT_STREQ(li.li_strTimeBonusMultiplier, "4");
}

TEST_F(LevelInfoFileRead, LevelFileMustStartWithItsKeyword) {
  // A level file saved with a UTF-8 signature is not one.
  Open("Content/BrovikVimo/Levels/Ep1/B.nfo", "\xEF\xBB\xBFLEVEL\nNAME=\"RORULevelTest.B=B\"\n");
  CLogLines ll(LL_WARNING);
  SLevelInfo li;
  EXPECT_FALSE(lvlReadLevelInfo(lif_ec, lif_strm, "Episode One", li));
  EXPECT_TRUE(ll.HasPrefix("Info file does not contain LEVEL keyword! ("));
}

TEST_F(LevelInfoFileRead, EpisodeFileNamesItsEpisode) {
  // An episode file may carry a UTF-8 signature.
  Open("Content/BrovikVimo/Levels/Ep1.nfo", "\xEF\xBB\xBF" "EPISODE\nNAME=\"Episode One\"\nTHUMBNAIL=\"T.tex\"\n");
  SEpisodeInfo ei;
  EXPECT_TRUE(lvlReadEpisodeInfo(lif_ec, lif_strm, ei));
  EXPECT_STREQ(ei.ei_strName, "Episode One");
  EXPECT_STREQ(ei.ei_strThumbnailFileName, "T.tex");
  EXPECT_STREQ(ei.ei_strInfoFileName, "Content/BrovikVimo/Levels/Ep1.nfo");
}

TEST_F(LevelInfoFileRead, EpisodeFileWithoutANameIsRefused) {
  Open("Content/BrovikVimo/Levels/Ep2.nfo", "EPISODE\nTHUMBNAIL=\"T.tex\"\n");
  CLogLines ll(LL_ERROR);
  SEpisodeInfo ei;
  EXPECT_FALSE(lvlReadEpisodeInfo(lif_ec, lif_strm, ei));
  EXPECT_TRUE(ll.HasPrefix("Episode info file does not contain episode name! ("));
}

TEST(LevelInfoFiles, FillersOfAnEmptyContentGiveEmptyLists) {
  CFileTestRoot ftr;
  CLogLines ll(LL_LOG | LL_ERROR | LL_WARNING);
  CStaticStackArray<SLevelInfo> ali;
  ali.Push().li_strWorldFileName = "stale";
  CStaticStackArray<SEpisodeInfo> aei;
  lvlFillLevelList(ali, aei);
  CStaticStackArray<SPlayerModelInfo> apmi;
  lvlFillPlayerModelList(apmi);
  EXPECT_EQ(ali.Count(), 0);
  EXPECT_EQ(apmi.Count(), 0);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Level list: 0 levels.\n", "Player-model list: 0 models.\n"}));
}

}  // namespace
