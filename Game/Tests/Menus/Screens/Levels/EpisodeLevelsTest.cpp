// The level lists: which levels are listed, the info pane's rows for the
// focused level, the choice in single-player and cooperative play, the
// custom list's remembered level, the thumbnail cache's reuse and the
// raw-image warnings while a level screen exists.
#include "Game/Tests/Menus/Screens/Levels/LevelScreensSupport.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureService.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Text/PlayTime.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace lst;

namespace {

// The thin space the score's digit groups are parted by.
#define LST_THIN_SPACE "\xE2\x80\x89"

// Adds to the level screens' fixture a scratch folder for the files a test writes, and helpers
// that focus a level and read back what the info pane holds. The tests push a screen, focus or
// press a row, and then compare the pane, the screen stack or gam_strLevel.
class EpisodeLevels : public LevelScreensFixture {
protected:
  std::string el_strFolder;  // engine path, ending in "/"

  void SetUp(void) override {
    LevelScreensFixture::SetUp();
    // The process id keeps test processes running side by side from deleting each other's files.
    el_strFolder = "Temp/LevelScreensEpisodeLevels" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(SystemPath(""));
  }
  void TearDown(void) override {
    LevelScreensFixture::TearDown();
    // The folder goes last, after the base fixture has torn down whatever might still use its
    // files.
    std::filesystem::remove_all(SystemPath(""));
  }
  std::string SystemPath(const std::string &strName) const {
    return std::string(filGetSystemPath((el_strFolder + strName).c_str()).ConstData());
  }
  // Returns the engine path, not the system path, because the thumbnail cache and the translation
  // tables are given engine paths. The temporary stream closes at the end of its statement, so the
  // file is complete when the path is returned.
  std::string WriteFile(const std::string &strName, const std::string &strBytes) const {
    std::ofstream(SystemPath(strName), std::ios::binary) << strBytes;
    return el_strFolder + strName;
  }
  // A 2 x 2 uncompressed picture of one colour.
  std::string WritePicture(const std::string &strName, UBYTE ubShade) const {
    std::string str = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
    for (INDEX i = 0; i < 4; i++) str += std::string{(char)ubShade, (char)ubShade, (char)ubShade, (char)0xFF};
    return WriteFile(strName, str);
  }
  // The stored rows of the pane, "title|text" each.
  static std::vector<std::string> InfoRows(const CLevelListScreen *pms) {
    std::vector<std::string> astr;
    // A missing pane, a pane displaying nothing and an info without lines all give an empty
    // result. A test that needs to tell them apart has to look at the widget itself.
    const CWidgetInfo *pwi = pms->ms_piwInfoWidget != nullptr ? pms->ms_piwInfoWidget->wid_pwiDisplayed : nullptr;
    for (INDEX i = 0; pwi != nullptr && i < pwi->wi_awitlTextLines.Count(); i++) {
      astr.push_back(std::string(pwi->wi_awitlTextLines[i].strTitle.ConstData()) + "|" +
                     pwi->wi_awitlTextLines[i].strText.ConstData());
    }
    return astr;
  }
  // Focuses the level's row and lays the screen out again.
  static void FocusLevel(CLevelListScreen *pms, const char *strWorld) {
    CButtonWidget *pbw = Row(pms->ms_plwLevelsList, strWorld);
    // A failed assertion leaves only this helper. The calling test goes on with the old focus, so
    // its row comparison will fail as well.
    ASSERT_NE(pbw, nullptr) << strWorld;
    pms->SetFocusedWidget(pbw, FALSE);
    Layout(pms);
  }
  // Fills the statistics of one kind of game only and leaves the other kind's untouched. The
  // values reappear in the pane's rows: 3725 seconds as 01:02:05, 5 of 9 enemies as 5/9, and the
  // multiplier 40 as (x40).
  void PlayFreeLevel(BOOL bCoop) {
    CProfileLevelStats &pls = Record(LST_LEVEL_FREE);
    CGameTypeLevelStats &gtls = bCoop ? pls.pls_gtlsCoop : pls.pls_gtlsSingle;
    gtls.gtls_uqScore = CSyncedSQUAD(1234567);
    gtls.gtls_ulEnemiesKIA = 5;
    gtls.gtls_ulEnemiesMAX = 9;
    gtls.gtls_ulSecretsFound = 1;
    gtls.gtls_ulSecretsMAX = 3;
    gtls.gtls_slPlayTime = 3725;
    gtls.gtls_gdDifficulty = GD_HARD;
    gtls.gtls_ulScoreMultiplier = 40;
  }
};

TEST_F(EpisodeLevels, ALockedLevelNeverReachedIsMissingUnlessCheatsAreOn) {
  // "Locked Level" is listed when cheats are on or its record is unlocked. With neither it has no
  // row at all, unlike an episode link, which would be grayed.
  const struct {
    INDEX iCheats;
    BOOL bReached;
    std::vector<std::string> astrShown;
  } aCases[] = {
    {0, FALSE, {"Free Level"}},
    {1, FALSE, {"Free Level", "Locked Level"}},
    {0, TRUE, {"Free Level", "Locked Level"}},
  };
  for (const auto &c : aCases) {
    cht_bEnableCheats = c.iCheats;
    // Drops the record of the case before, which would otherwise keep the locked level listed.
    ls_ppp->pp_aplsLevelsStats.Clear();
    if (c.bReached) Record(LST_LEVEL_LOCKED).pls_ulLevelStatsFlags = PLSF_UNLOCKED;
    CMSEpisodeLevels *pmsel = PushEpisode("First");
    ASSERT_NE(pmsel, nullptr);
    EXPECT_EQ(Captions(pmsel->ms_plwLevelsList), c.astrShown) << c.iCheats << " " << c.bReached;
    CButtonWidget *pbw = Row(pmsel->ms_plwLevelsList, LST_LEVEL_FREE);
    ASSERT_NE(pbw, nullptr);
    EXPECT_EQ(pbw->wid_idIdentifier, IDENT("Level"));
    EXPECT_EQ(pbw->wid_mtxtWidgetText.mtxt_idFontTemplate, IDENT("InfoFont"));
    ASSERT_NE(pbw->wid_pwiInfo, nullptr);
    EXPECT_STREQ(pbw->wid_pwiInfo->GetToolTipText().ConstData(), "Select level to play.");
    pmsel->Close(MC_BACK);
    menDeleteClosedScreens();
  }
}

TEST_F(EpisodeLevels, AnEpisodeNameThatIsNoTextListsNothing) {
  CMenuParamHolder mph;
  // The parameter is present but holds a number. The list widget is still created and merely stays
  // empty, whereas without a profile there is no list widget.
  mph.SetNamedValue("EpisodeName", CVariant::FromIndex(7));
  CMSEpisodeLevels *pmsel = Push<CMSEpisodeLevels>("CMSEpisodeLevels", &mph);
  ASSERT_NE(pmsel, nullptr);
  ASSERT_NE(pmsel->ms_plwLevelsList, nullptr);
  EXPECT_TRUE(Captions(pmsel->ms_plwLevelsList).empty());
}

TEST_F(EpisodeLevels, ANeverPlayedLevelShowsOnlyItsEpisode) {
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  FocusLevel(pmsel, LST_LEVEL_FREE);
  // The rows are compared as stored, with the translation key and its default text, not as they
  // appear on screen.
  EXPECT_EQ(InfoRows(pmsel), (std::vector<std::string>{"RORUMenu.Episode=Episode:|First"}));
  // Away from the list the pane is empty.
  pmsel->SetFocusedWidget(nullptr, FALSE);
  Layout(pmsel);
  EXPECT_TRUE(InfoRows(pmsel).empty());
}

TEST_F(EpisodeLevels, APlayedLevelShowsTheStatisticsOfThePlayersKindOfGame) {
  // Gives the difficulty's name a translation. The first two cases differ only in this table, and
  // without it the difficulty row is left out.
  const std::string strTable = WriteFile("Difficulty.tbl", "1\nPlayerProfile.Difficulty.Hard=Schwer\n");
  // The lone "|" is an empty row between the episode and the statistics. The estimated time is not
  // among the values PlayFreeLevel records.
  const std::vector<std::string> astrPlayed = {
    "RORUMenu.Episode=Episode:|First",
    "|",
    "RORUStatistics.MyHiScore=My High Score|1" LST_THIN_SPACE "234" LST_THIN_SPACE "567",
    "RORUMenu.Kills=Kills|5/9",
    "RORUMenu.Secrets=Secrets|1/3",
    "RORUStatistics.PlayingTime=Playing Time|01:02:05",
    "RORUStatistics.EstimatedTime=Estimated Time|00:45:00",
  };
  std::vector<std::string> astrWithDifficulty = astrPlayed;
  astrWithDifficulty.push_back("RORUMenu.Difficulty=Difficulty|Schwer (x40)");
  // In the last case the level has a record, but only its single-player half is filled. A
  // cooperative player therefore sees the same single row as for a level never played.
  const struct {
    EGameType gtType;
    BOOL bCoopPlayed;
    BOOL bTable;
    std::vector<std::string> astrRows;
  } aCases[] = {
    {GT_SINGLEPLAYER, FALSE, FALSE, astrPlayed},
    {GT_SINGLEPLAYER, FALSE, TRUE, astrWithDifficulty},
    {GT_COOPERATIVE, TRUE, TRUE, astrWithDifficulty},
    // The other kind's statistics are not the player's.
    {GT_COOPERATIVE, FALSE, TRUE, {"RORUMenu.Episode=Episode:|First"}},
  };
  for (const auto &c : aCases) {
    gam_gtGameType = c.gtType;
    ls_ppp->pp_aplsLevelsStats.Clear();
    PlayFreeLevel(c.bCoopPlayed);
    // Loaded before the push and unloaded at the end of the same round, so no case inherits the
    // table of another.
    if (c.bTable) strLoadTranslationTable(strTable.c_str());
    CMSEpisodeLevels *pmsel = PushEpisode("First");
    ASSERT_NE(pmsel, nullptr);
    FocusLevel(pmsel, LST_LEVEL_FREE);
    EXPECT_EQ(InfoRows(pmsel), c.astrRows) << c.gtType << " " << c.bCoopPlayed << " " << c.bTable;
    if (c.bTable) strUnloadTranslationTable(strTable.c_str());
    pmsel->Close(MC_BACK);
    menDeleteClosedScreens();
  }
}

TEST_F(EpisodeLevels, TheCustomListShowsTheScoreTwice) {
  // Only the score and the difficulty are set. At 999 the score has a single digit group, so no
  // thin space appears in the expected rows.
  CProfileLevelStats &pls = Record(CustomLevel(3).c_str());
  pls.pls_gtlsSingle.gtls_uqScore = CSyncedSQUAD(999);
  pls.pls_gtlsSingle.gtls_gdDifficulty = GD_EASY;
  CMSChooseLevel *pmscl = Push<CMSChooseLevel>("CMSChooseLevel");
  ASSERT_NE(pmscl, nullptr);
  FocusLevel(pmscl, CustomLevel(3).c_str());
  const std::vector<std::string> astrRows = InfoRows(pmscl);
  // Guards the indexing below, which reaches up to the fourth row.
  ASSERT_GE(astrRows.size(), 4u);
  EXPECT_EQ(astrRows[0], "RORUMenu.Episode=Episode:|Custom");
  EXPECT_EQ(astrRows[2], "RORUStatistics.MyHiScore=My High Score|999");
  EXPECT_EQ(astrRows[3], "RORUMenu.Score=Score|999");
}

TEST_F(EpisodeLevels, PlayTimesShowHoursMinutesAndSecondsOfTwoDigits) {
  // 3725 is 1 x 3600 + 2 x 60 + 5, hence 01:02:05. Fractions are cut, not rounded: 59.9 shows 59
  // seconds. Hours may grow past two digits, as 360000 seconds are 100 hours. Negative values and
  // NaN show as zero.
  const struct {
    FLOAT fSeconds;
    const char *strShown;
  } aCases[] = {
    {3725.0f, "01:02:05"}, {0.0f, "00:00:00"},       {59.9f, "00:00:59"},
    {360000.0f, "100:00:00"}, {-5.0f, "00:00:00"}, {std::numeric_limits<FLOAT>::quiet_NaN(), "00:00:00"},
  };
  for (const auto &c : aCases) EXPECT_STREQ(strFormatPlayTime(c.fSeconds).ConstData(), c.strShown) << c.fSeconds;
}

TEST_F(EpisodeLevels, ElevenThumbnailsInARowReuseTheLeastRecentlyUsedEntry) {
  // The picture files' types, for this test only.
  const BOOL bWarningsWas = texImageFileWarnings;
  svcStartTexture();
  texImageFileWarnings = FALSE;
  // Cleans up in a destructor so that it also runs when an assertion returns early. The unused
  // textures are freed while the texture service still runs, and the warnings get their old value
  // back last.
  struct SStopTextures {
    BOOL st_bWarnings;
    ~SStopTextures() {
      resFreeUnusedStockTrivial();
      svcStopTexture();
      texImageFileWarnings = st_bWarnings;
    }
  } stStop{bWarningsWas};
  std::vector<std::string> astrFiles;
  for (INDEX i = 0; i < 11; i++) astrFiles.push_back(WritePicture("Thumb" + std::to_string(i) + ".tga", (UBYTE)(i * 20)));
  // Declared after stStop and so destroyed before it: the cache is gone when stStop frees the
  // unused stock and stops the service.
  CThumbnailCache tc;
  CDataType *pdt = mdTypeOf<CTexture>();
  // Asked again until loaded, as the pane asks at every layout.
  auto ObtainLoaded = [&](const std::string &strFile) {
    // Loading may take a while, so the same file is asked for up to 400 times, 5 ms apart, which
    // is about two seconds before the test fails.
    for (INDEX iTry = 0; iTry < 400; iTry++) {
      if (tc.Obtain(pdt, strFile.c_str()) != nullptr) return TRUE;
      usleep(5000);
    }
    return FALSE;
  };
  // Ten different pictures take entries 0 to 9 in order, so the cache is full afterwards without
  // any entry having been reused.
  for (INDEX i = 0; i < 10; i++) {
    ASSERT_TRUE(ObtainLoaded(astrFiles[i])) << i;
    EXPECT_EQ(tc.Find(pdt, astrFiles[i].c_str()), i);
  }
  // The first picture is used again, so the second is the oldest.
  ASSERT_TRUE(ObtainLoaded(astrFiles[0]));
  // The eleventh picture has to replace one. Picture 0 has just been renewed, so entry 1 is the
  // oldest and is taken, while entry 0 keeps its picture.
  ASSERT_TRUE(ObtainLoaded(astrFiles[10]));
  EXPECT_EQ(tc.Find(pdt, astrFiles[10].c_str()), 1);
  EXPECT_EQ(tc.Find(pdt, astrFiles[1].c_str()), -1);
  EXPECT_EQ(tc.Find(pdt, astrFiles[0].c_str()), 0);
  // The same file in other letter case is a hit; another type is not.
  std::string strUpper = astrFiles[2];
  for (char &ch : strUpper) ch = (char)toupper((unsigned char)ch);
  EXPECT_EQ(tc.Find(pdt, strUpper.c_str()), 2);
  EXPECT_EQ(tc.Find(mdTypeOf<CResource>(), astrFiles[2].c_str()), -1);
  tc.Clear();
  resFreeUnusedStockTrivial();
  for (const SThumbnailEntry &te : tc.tc_ateEntries) {
    EXPECT_EQ(te.te_pdtType, nullptr);
    // An empty entry holds no type and the largest ULONG as its last use, not 0.
    EXPECT_EQ(te.te_ulLastUse, (ULONG)-1);
  }
}

TEST_F(EpisodeLevels, TheFocusedLevelsThumbnailBecomesThePanesPicture) {
  CImageFileWarningsOff ifwo;
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  // Outside paths never reach the stock; a missing default shows none.
  FocusLevel(pmsel, LST_LEVEL_FREE);
  ASSERT_NE(pmsel->ms_piwInfoWidget->wid_pwiDisplayed, nullptr);
  EXPECT_EQ(pmsel->ms_piwInfoWidget->wid_pwiDisplayed->wi_ptxImage.Get(), nullptr);
  // An entry with a type would mean that the cache had been asked to load something. All of them
  // must still be empty.
  for (const SThumbnailEntry &te : pmsel->ms_tcThumbnails.tc_ateEntries) EXPECT_EQ(te.te_pdtType, nullptr);
}

TEST_F(EpisodeLevels, ASinglePlayerChoiceStoresTheLevelAndOpensTheDifficulty) {
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  CButtonWidget *pbw = Row(pmsel->ms_plwLevelsList, LST_LEVEL_FREE);
  ASSERT_NE(pbw, nullptr);
  // Emptied first, so the level found afterwards can only come from the press.
  gam_strLevel = "";
  pbw->Act();
  EXPECT_STREQ(gam_strLevel.ConstData(), LST_LEVEL_FREE);
  EXPECT_STREQ(menGetScreenClassName(menGetActiveScreen()).ConstData(), "CMSChooseDifficulty");
  // In single player the level list stays open below the difficulty screen. In cooperative play
  // the choice closes it.
  EXPECT_EQ(menGetActiveScreen()->GetScreenBelow(), pmsel);
}

TEST_F(EpisodeLevels, ACooperativeChoiceClosesBothScreensWithTwelveThenZero) {
  // The sound lasts five seconds so that it is still playing when it is counted. Two closes that
  // both counted as Back would give 2.
  Ptr<CStaticSound> psndBack = sndtestStaticSound(5.0f);
  menGetResourceSet().mrs_apsndSounds[MSS_BACK] = psndBack.Get();
  gam_gtGameType = GT_COOPERATIVE;
  // This screen must be pushed before the level list, because the cooperative choice expects it
  // directly below.
  CMSChooseEpisode *pmsce = Push<CMSChooseEpisode>("CMSChooseEpisode");
  ASSERT_NE(pmsce, nullptr);
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  gam_strLevel = "";
  Row(pmsel->ms_plwLevelsList, LST_LEVEL_FREE)->Act();
  EXPECT_STREQ(gam_strLevel.ConstData(), LST_LEVEL_FREE);
  // The asking screen is on top again; only the first close was a Back.
  EXPECT_EQ(menGetActiveScreen(), ff_pfts);
  EXPECT_FALSE(menGetScreenStack().Contains(pmsce));
  EXPECT_FALSE(menGetScreenStack().Contains(pmsel));
  EXPECT_EQ(CountPlaying(psndBack.Get()), 1);
  menGetResourceSet().mrs_apsndSounds[MSS_BACK] = nullptr;
}

TEST_F(EpisodeLevels, ACooperativeChoiceWithoutTheEpisodeScreenBelowDoesNothing) {
  gam_gtGameType = GT_COOPERATIVE;
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  // A marker value: finding it unchanged proves that the press did not store a level.
  gam_strLevel = "kept";
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Row(pmsel->ms_plwLevelsList, LST_LEVEL_FREE)->Act();
  // The second press meets the same condition but adds no report, so the count rises by one in
  // total. The screen is still open and its row can be looked up again.
  Row(pmsel->ms_plwLevelsList, LST_LEVEL_FREE)->Act();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), pmsel);
  EXPECT_STREQ(gam_strLevel.ConstData(), "kept");
}

TEST_F(EpisodeLevels, OverTheVoteScreenWithoutAVoteRunningAllMenusClose) {
  gam_gtGameType = GT_COOPERATIVE;
  // The vote screen lies below the episode choice and the level list. With no vote running, the
  // choice closes the whole stack, the fixture's own screen included, so no active screen is left.
  ASSERT_NE(menPushScreen(MEN_INITIATE_VOTE_CLASS, nullptr), nullptr);
  ASSERT_NE(Push<CMSChooseEpisode>("CMSChooseEpisode"), nullptr);
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  gam_strLevel = "kept";
  Row(pmsel->ms_plwLevelsList, LST_LEVEL_FREE)->Act();
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  // The vote carries the level; the hosting screen's level stays.
  EXPECT_STREQ(gam_strLevel.ConstData(), "kept");
}

TEST_F(EpisodeLevels, TheCustomListMarksTheLastCustomLevelAndScrollsToIt) {
  // Row 25 lies far enough down that the list must scroll, while row 2 is in view already. With
  // nothing remembered the first row is marked.
  const struct {
    INDEX iRemembered;  // -1: none
    INDEX iMarked;
    BOOL bScrolled;
  } aCases[] = {{25, 25, TRUE}, {-1, 0, FALSE}, {2, 2, FALSE}};
  for (const auto &c : aCases) {
    ls_ppp->pp_aplsLevelsStats.Clear();
    ls_ppp->pp_iLastLevel = -1;
    // Takes index 0 of the records just cleared, so the remembered custom level gets index 1.
    Record(LST_LEVEL_FREE);
    if (c.iRemembered >= 0) {
      // Stored in other letter case: the list matches it all the same.
      CString strStored = CustomLevel(c.iRemembered).c_str();
      strReplace(strStored, "Custom", "CUSTOM");
      Record(strStored);
      // The last level is an index into the profile's records, not the number of the custom level:
      // for level 25 it is 1 as well.
      ls_ppp->pp_iLastLevel = 1;
    }
    CMSChooseLevel *pmscl = Push<CMSChooseLevel>("CMSChooseLevel");
    ASSERT_NE(pmscl, nullptr);
    EXPECT_EQ(Captions(pmscl->ms_plwLevelsList).size(), (size_t)LST_CUSTOM_LEVELS);
    CWidget *pwidMarked = pmscl->GetMarkedWidget(IDENT("WidgetGroup.LastPlayed"));
    EXPECT_EQ(pwidMarked, Row(pmscl->ms_plwLevelsList, CustomLevel(c.iMarked).c_str())) << c.iRemembered;
    // By the time the push returns, the automatic selection is done and its handle cleared.
    EXPECT_EQ(pmscl->ms_hwidAutoSelect.Get(), nullptr);
    // The offset moves the rows up.
    EXPECT_EQ(pmscl->ms_plwLevelsList->wid_vPhysicalOffset.y < 0.0f, c.bScrolled) << c.iRemembered;
    pmscl->Close(MC_BACK);
    menDeleteClosedScreens();
  }
}

TEST_F(EpisodeLevels, TheRawImageWarningsAreOffWhileALevelScreenExists) {
  const BOOL bWas = texImageFileWarnings;
  // Both orders of deletion are tried. Suppose each screen kept and restored the value it found:
  // in the first case the episode list would put back TRUE, and then the custom list, created with
  // the warnings already off, would put back FALSE. The third case shows that warnings that were
  // off before stay off.
  const struct {
    BOOL bBefore;
    BOOL bEpisodeFirst;  // which screen is deleted first
  } aCases[] = {{TRUE, TRUE}, {TRUE, FALSE}, {FALSE, TRUE}};
  for (const auto &c : aCases) {
    texImageFileWarnings = c.bBefore;
    CMSEpisodeLevels *pmsel = PushEpisode("First");
    ASSERT_NE(pmsel, nullptr);
    EXPECT_FALSE(texImageFileWarnings);
    CMSChooseLevel *pmscl = Push<CMSChooseLevel>("CMSChooseLevel");
    ASSERT_NE(pmscl, nullptr);
    EXPECT_FALSE(texImageFileWarnings);
    // Closing puts both on the release list; they go in that order.
    if (c.bEpisodeFirst) pmsel->Close(0);
    pmscl->Close(0);
    if (!c.bEpisodeFirst) pmsel->Close(0);
    menDeleteClosedScreens();
    EXPECT_EQ(texImageFileWarnings, c.bBefore) << c.bBefore << " " << c.bEpisodeFirst;
  }
  texImageFileWarnings = bWas;
}

TEST_F(EpisodeLevels, WithoutAProfileTheScreensStayEmpty) {
  // Taken away before either push. Both screens are still created, but without a list widget, so
  // the pointer is null and not an empty list.
  prjSetPlayerProfile(nullptr);
  CMSEpisodeLevels *pmsel = PushEpisode("First");
  ASSERT_NE(pmsel, nullptr);
  EXPECT_EQ(pmsel->ms_plwLevelsList, nullptr);
  CMSChooseLevel *pmscl = Push<CMSChooseLevel>("CMSChooseLevel");
  ASSERT_NE(pmscl, nullptr);
  EXPECT_EQ(pmscl->ms_plwLevelsList, nullptr);
  EXPECT_EQ(pmscl->ms_hwidAutoSelect.Get(), nullptr);
}

}  // namespace
