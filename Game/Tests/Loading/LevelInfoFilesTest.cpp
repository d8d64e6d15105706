// The level and episode info files and the player models the lists are
// filled from.

#include "Game/Loading/LevelInfoFiles.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include <gtest/gtest.h>

namespace {

// Checks the reading of level, episode and player model info files, from a single keyword line up
// to the fillers that build whole lists from the content folders. The single-file tests write a
// file, open it as a stream and pass that to the reader, while the filler tests write signed files
// and let the filler find them. Expected warnings and errors are caught by a log collector, which
// has to exist before the call that logs.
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
    // The second condition keeps a wrong match from comparing against a null string, since the
    // expectation above reports the mismatch without ending the loop.
    if (bMatch && c.strValue != nullptr) {
      EXPECT_STREQ(strValue, c.strValue) << c.strLine;
    }
  }
}

// Info files are content: the fillers read them only when signed. While it
// lives, files written through it are signed with the test key.
class CSignedContent {
public:
  CFileTestRoot sc_ftr;
  CSoundTestSigning sc_sts;
  // The stream calls all report into the one exception context, which is checked once after the
  // file is finished. A failed assertion leaves only this method, and the calling test goes on.
  void Write(const std::string &strName, const std::string &strText) {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strName.c_str(), "wO");
    strm.Write_t(ec, strText.data(), (SLONG)strText.size());
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  // Changes the file's last byte, so that its signature no longer holds.
  void Damage(const std::string &strName) {
    // The bytes go back through the file root and not through a signing stream, so the old
    // signature stays beside changed content. The file must not be empty, as back() needs a last
    // byte.
    std::string strBytes = sc_ftr.Read(strName);
    strBytes.back() ^= 0x55;
    sc_ftr.Write(strName, strBytes);
  }
};

class LevelInfoFileRead : public ::testing::Test {
protected:
  CFileTestRoot lif_ftr;
  CExceptionContext lif_ec;
  CStream lif_strm;
  // Leaves the stream open at the start of the file for the reader under test. It may be called
  // again within a test, as the keyword table does for each of its cases.
  void Open(const char *strName, const std::string &strText) {
    lif_ftr.Write(strName, strText);
    lif_strm.Open_t(lif_ec, strName, "rU");
    ASSERT_FALSE(lif_ec.HasException()) << lif_ec.GetText();
  }
};

TEST_F(LevelInfoFileRead, LevelFileGivesItsWorldTitleAndThumbnail) {
  // The title is what follows the equals sign inside the quotes, so "RORULevelTest.A=Alpha" gives
  // "Alpha". Blanks around the line do no harm, and the later unquoted NAME does not replace the
  // title.
  Open("Content/BrovikVimo/Levels/Ep1/A.nfo",
       "LEVEL\n  NAME=\"RORULevelTest.A=Alpha\"  \nETA=\"00:10:00\"\nTIMEBONUSMUL=\"4\"\nTHUMBNAIL=\"Thumbs/A.tex\"\nNAME=Ignored\n");
  SLevelInfo li;
  EXPECT_TRUE(lvlReadLevelInfo(lif_ec, lif_strm, "Episode One", li));
  // The world file is not named in the text: it is the info file's own path with .nfo exchanged
  // for .wld.
  EXPECT_STREQ(li.li_strWorldFileName, "Content/BrovikVimo/Levels/Ep1/A.wld");
  EXPECT_STREQ(li.li_strTitle, "Alpha");
  EXPECT_STREQ(li.li_strThumbnailFileName, "Thumbs/A.tex");
  EXPECT_STREQ(li.li_strEstimatedTime, "00:10:00");
  EXPECT_STREQ(li.li_strTimeBonusMultiplier, "4");
}

TEST_F(LevelInfoFileRead, LevelFileMustStartWithItsKeyword) {
  // A level file saved with a UTF-8 signature is not one.
  Open("Content/BrovikVimo/Levels/Ep1/B.nfo", "\xEF\xBB\xBFLEVEL\nNAME=\"RORULevelTest.B=B\"\n");
  // Collects from here on, so it must stand before the read that warns.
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
  // A leftover entry shows that the filler empties the list before it fills it.
  ali.Push().li_strWorldFileName = "stale";
  CStaticStackArray<SEpisodeInfo> aei;
  lvlFillLevelList(ali, aei);
  CStaticStackArray<SPlayerModelInfo> apmi;
  lvlFillPlayerModelList(apmi);
  EXPECT_EQ(ali.Count(), 0);
  EXPECT_EQ(apmi.Count(), 0);
  // The whole list is compared, so an extra warning or error about the absent files would fail
  // here too.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Level list: 0 levels.\n", "Player-model list: 0 models.\n"}));
}

TEST_F(LevelInfoFileRead, LevelKeywordsFillTheRecordAndFaultyValuesAreIgnored) {
  // Map types combine as bits: COOP alone gives 2 and DM alone gives 3, so "DM;COOP" is 3 | 2 = 3.
  // Letter case is ignored, and the empty and unknown parts of "COOP;;race" add nothing. A
  // distance that is no number, not finite or too large for a float, such as 1e300, leaves the
  // default 1.0.
  const struct {
    const char *strLines;
    ULONG ulMapTypes;
    BOOL bLocked;
    const char *strTitle;
    FLOAT fDistance;
    BOOL bRotates;
  } acases[] = {
    {"MAP_TYPE=\"DM;COOP\"", 3, FALSE, "", 1.0f, FALSE},
    {"MAP_TYPE=\"CTF\"", 5, FALSE, "", 1.0f, FALSE},
    {"MAP_TYPE=\"dm\"", 3, FALSE, "", 1.0f, FALSE},
    {"MAP_TYPE=\"COOP;;race\"", 2, FALSE, "", 1.0f, FALSE},
    {"NAME=Level", 0, FALSE, "", 1.0f, FALSE},
    {"NAME=\"Unclosed", 0, FALSE, "", 1.0f, FALSE},
    {"NAME=\"%1 %s {0}\"", 0, FALSE, "%1 %s {0}", 1.0f, FALSE},
    {"LOCKED=\"YES\"", 0, TRUE, "", 1.0f, FALSE},
    {"LOCKED=\"1\"", 0, FALSE, "", 1.0f, FALSE},
    {"MODEL_DISTANCE=\"2.5\"\nMODEL_ROTATE=\"Yes\"", 0, FALSE, "", 2.5f, TRUE},
    {"MODEL_DISTANCE=\"nan\"", 0, FALSE, "", 1.0f, FALSE},
    {"MODEL_DISTANCE=\"inf\"", 0, FALSE, "", 1.0f, FALSE},
    {"MODEL_DISTANCE=\"1e300\"", 0, FALSE, "", 1.0f, FALSE},
    {"MODEL_DISTANCE=\"far\"", 0, FALSE, "", 1.0f, FALSE},
  };
  for (const auto &c : acases) {
    Open("Content/BrovikVimo/Levels/Ep1/K.nfo", std::string("LEVEL\r\n") + c.strLines + "\n");
    SLevelInfo li;
    // A faulty value costs only its own keyword, so the read succeeds for every row, and the
    // message names the row that did not.
    ASSERT_TRUE(lvlReadLevelInfo(lif_ec, lif_strm, "", li)) << c.strLines;
    EXPECT_EQ(li.li_ulMapTypes, c.ulMapTypes) << c.strLines;
    EXPECT_EQ(li.li_bLocked, c.bLocked) << c.strLines;
    EXPECT_STREQ(li.li_strTitle, c.strTitle) << c.strLines;
    // Exact comparison is sound here because 1.0 and 2.5 have exact float values.
    EXPECT_EQ(li.li_fModelDistance, c.fDistance) << c.strLines;
    EXPECT_EQ(li.li_bModelRotates, c.bRotates) << c.strLines;
  }
}

TEST_F(LevelInfoFileRead, ListKeywordsAddInFileOrderAndTheDescriptionComesFromItsFile) {
  // Lives to the end of the test, so the signing covers both the writing of the description file
  // and the reading of it.
  CSoundTestSigning sts;
  {
    CExceptionContext ec;
    CStream strm;
    // The description is found by its name: M.dsc lies beside M.nfo and no keyword mentions it.
    strm.Open_t(ec, "Content/BrovikVimo/Levels/Ep1/M.dsc", "wO");
    strm.PutLine_t(ec, "Two");
    strm.Write_t(ec, "lines", 5);
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  // INTRO_MOVIE appears twice with another keyword between, to show that the entries add up in
  // file order instead of replacing each other. The last line has no line end and must still be
  // read.
  Open("Content/BrovikVimo/Levels/Ep1/M.nfo",
       "LEVEL\nINTRO_MOVIE=\"First.ogv\"\nOUTRO_MOVIE=\"Out.ogv\"\nINTRO_MOVIE=\"Second.ogv\"\n"
       "MODEL_ANIMATION=\"Idle\"\nEPISODE_MOVIE=\"E.ogv\"\nLOADING_SCREEN=\"L.tex\"\nLOADING_MODEL=\"M.mdl\"\n"
       "MODEL_NAME=\"Hero\"");
  SLevelInfo li;
  ASSERT_TRUE(lvlReadLevelInfo(lif_ec, lif_strm, "Custom", li));
  ASSERT_EQ(li.li_astrIntroMovies.Count(), 2);
  EXPECT_STREQ(li.li_astrIntroMovies[0], "First.ogv");
  EXPECT_STREQ(li.li_astrIntroMovies[1], "Second.ogv");
  ASSERT_EQ(li.li_astrOutroMovies.Count(), 1);
  ASSERT_EQ(li.li_astrEpisodeMovies.Count(), 1);
  ASSERT_EQ(li.li_astrModelAnimations.Count(), 1);
  EXPECT_STREQ(li.li_strLoadingScreen, "L.tex");
  EXPECT_STREQ(li.li_strLoadingModel, "M.mdl");
  EXPECT_STREQ(li.li_strModelName, "Hero");
  // PutLine_t ended the first line with a carriage return and line feed, and the description keeps
  // both.
  EXPECT_STREQ(li.li_strDescription, "Two\r\nlines");
  EXPECT_STREQ(li.li_strEpisodeName, "Custom");
  // The episode name "Custom" passed to the reader is what marks the level as custom.
  EXPECT_TRUE(li.li_bCustomLevel);
  // The defaults of what the file leaves out.
  EXPECT_STREQ(li.li_strEstimatedTime, "00:00:00");
  EXPECT_STREQ(li.li_strTimeBonusMultiplier, "1");
}

TEST_F(LevelInfoFileRead, AFileWithoutTheInfoExtensionGivesNoWorld) {
  // The content is a valid level, so the refusal comes from the extension alone: without .nfo no
  // .wld path can be formed.
  Open("Content/BrovikVimo/Levels/Ep1/A.txt", "LEVEL\nNAME=\"A\"\n");
  CLogLines ll(LL_ERROR);
  SLevelInfo li;
  EXPECT_FALSE(lvlReadLevelInfo(lif_ec, lif_strm, "", li));
  EXPECT_TRUE(ll.HasPrefix("Could not create world path from "));
}

TEST_F(LevelInfoFileRead, EpisodeWithoutThumbnailKeepsTheDefault) {
  Open("Content/BrovikVimo/Levels/Ep3.nfo", "EPISODE\nNAME=\"Three\"");
  CLogLines ll(LL_WARNING);
  SEpisodeInfo ei;
  // Unlike a missing name, a missing thumbnail is only a warning and the record stays usable.
  EXPECT_TRUE(lvlReadEpisodeInfo(lif_ec, lif_strm, ei));
  EXPECT_STREQ(ei.ei_strThumbnailFileName, "Content/BrovikVimo/Textures/Thumbnails/Default.tex");
  EXPECT_TRUE(ll.HasPrefix("Episode info file does not contain episode thumbnail (default used)! ("));
}

TEST(LevelInfoFiles, EpisodesCollectTheLevelsOfTheirOwnFolderOnly) {
  CSignedContent ftr;
  const std::string strLevels = LVL_LEVELS_FOLDER;
  ftr.Write(strLevels + "Episode1.nfo", "EPISODE\nNAME=\"One\"\n");
  // "Episode1" is also the beginning of "Episode10", so a plain prefix comparison would give B.nfo
  // to the wrong episode.
  ftr.Write(strLevels + "Episode10.nfo", "EPISODE\nNAME=\"Custom\"\n");
  ftr.Write(strLevels + "Episode1/A.nfo", "LEVEL\nNAME=\"A\"\n");
  ftr.Write(strLevels + "Episode10/B.nfo", "LEVEL\nNAME=\"B\"\n");
  // Refused for its UTF-8 signature, which a level file may not have, so three of the four level
  // files are listed.
  ftr.Write(strLevels + "Episode10/Bad.nfo", "\xEF\xBB\xBFLEVEL\nNAME=\"Bad\"\n");
  ftr.Write(strLevels + "Multiplayer/M.nfo", "LEVEL\nNAME=\"M\"\nMAP_TYPE=\"DM\"\n");
  CLogLines ll(LL_LOG);
  CStaticStackArray<SLevelInfo> ali;
  CStaticStackArray<SEpisodeInfo> aei;
  lvlFillLevelList(ali, aei);
  ASSERT_EQ(aei.Count(), 2);
  EXPECT_STREQ(aei[0].ei_strName, "One");
  EXPECT_STREQ(aei[1].ei_strName, "Custom");
  ASSERT_EQ(ali.Count(), 3);
  // The level outside both episode folders is still listed, with an empty episode name and not as
  // custom.
  const struct {
    const char *strWorld;
    const char *strEpisode;
    BOOL bCustom;
  } aexpected[] = {
    {"Episode1/A.wld", "One", FALSE},
    {"Episode10/B.wld", "Custom", TRUE},
    {"Multiplayer/M.wld", "", FALSE},
  };
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_STREQ(ali[i].li_strWorldFileName, (strLevels + aexpected[i].strWorld).c_str());
    EXPECT_STREQ(ali[i].li_strEpisodeName, aexpected[i].strEpisode);
    EXPECT_EQ(ali[i].li_bCustomLevel, aexpected[i].bCustom);
  }
  EXPECT_TRUE(ll.Has("Level list: 3 levels.\n"));
}

TEST(LevelInfoFiles, PlayerModelsAreListedByNameWithTheirGender) {
  CSignedContent ftr;
  const std::string strModels = LVL_PLAYER_MODELS_FOLDER;
  // The folders list Zed, Ann, Max, while the expected order is Ann, Max, Zed, so the result has
  // to come from sorting by name.
  ftr.Write(strModels + "A/Zed.nfo", "NAME=\"Zed\"\nMODEL=\"Models/Zed.mdl\"\nANIMATION=\"Wave\"\n");
  ftr.Write(strModels + "B/Ann.nfo", "NAME=\"Ann\"\nMODEL=\"Models/Ann.mdl\"\nGENDER=\"female\"\n"
                                     "DESCRIPTION=\"Quick\"\n");
  ftr.Write(strModels + "C/Max.nfo", "NAME=\"Max\"\nGENDER=\"Male\"\n");
  CStaticStackArray<SPlayerModelInfo> apmi;
  lvlFillPlayerModelList(apmi);
  ASSERT_EQ(apmi.Count(), 3);
  EXPECT_STREQ(apmi[0].pmi_strName, "Ann");
  EXPECT_FALSE(apmi[0].pmi_bMale);
  EXPECT_STREQ(apmi[0].pmi_strDescription, "Quick");
  EXPECT_STREQ(apmi[1].pmi_strName, "Max");
  EXPECT_TRUE(apmi[1].pmi_bMale);
  EXPECT_STREQ(apmi[2].pmi_strName, "Zed");
  // Zed's file has no GENDER line, and a model without one counts as male.
  EXPECT_TRUE(apmi[2].pmi_bMale);
  EXPECT_STREQ(apmi[2].pmi_strFileName, "Models/Zed.mdl");
  // The hash ignores letter case, so a model path written in other capitals still finds its
  // record.
  EXPECT_EQ(apmi[2].pmi_ulModelPathHash, htHashStringNoCase("models/zed.MDL"));
  EXPECT_TRUE(apmi[2].pmi_idAnimation == IDENT("Wave"));
}

TEST(LevelInfoFiles, AFileThatCannotBeReadCostsOnlyItsLevelButEndsThePlayerModels) {
  CSignedContent sc;
  const std::string strLevels = LVL_LEVELS_FOLDER;
  const std::string strModels = LVL_PLAYER_MODELS_FOLDER;
  sc.Write(strLevels + "Ep.nfo", "EPISODE\nNAME=\"Ep\"\nTHUMBNAIL=\"T.tex\"\n");
  for (const char *strLevel : {"A", "B", "C"}) {
    sc.Write(strLevels + "Ep/" + strLevel + ".nfo", std::string("LEVEL\nNAME=\"") + strLevel + "\"\n");
    sc.Write(strModels + strLevel + ".nfo", std::string("NAME=\"") + strLevel + "\"\n");
  }
  // Damaged only after everything is written, with intact files on both sides by name, to show
  // whether reading goes on past the bad one.
  sc.Damage(strLevels + "Ep/B.nfo");
  sc.Damage(strModels + "B.nfo");
  CLogLines ll(LL_ERROR);
  CStaticStackArray<SLevelInfo> ali;
  CStaticStackArray<SEpisodeInfo> aei;
  lvlFillLevelList(ali, aei);
  ASSERT_EQ(ali.Count(), 2);
  // Only the absence of B is checked, so the test does not depend on the order in which A and C
  // come.
  EXPECT_STRNE(ali[0].li_strTitle, "B");
  EXPECT_STRNE(ali[1].li_strTitle, "B");
  // The models are read in listing order up to the damaged one.
  CStaticStackArray<SPlayerModelInfo> apmi;
  lvlFillPlayerModelList(apmi);
  CStaticStackArray<CString> astrListed;
  // The expected count is taken from the same folder listing and not fixed. If B is second in the
  // listing, iDamaged ends at 1 and just the one model before it may be in the list.
  filListFiles(LVL_PLAYER_MODELS_FOLDER, "*.nfo", astrListed);
  INDEX iDamaged = 0;
  while (iDamaged < astrListed.Count() && strcmp(astrListed[iDamaged], (strModels + "B.nfo").c_str()) != 0) iDamaged++;
  EXPECT_EQ(apmi.Count(), iDamaged);
  for (INDEX i = 0; i < apmi.Count(); i++) EXPECT_STRNE(apmi[i].pmi_strName, "B");
  // The error names the file, which tells a failed signature from a model dropped for some other
  // reason.
  EXPECT_TRUE(ll.Has("Block signature verification failed. (" + strModels + "B.nfo).\n"));
}

}  // namespace
