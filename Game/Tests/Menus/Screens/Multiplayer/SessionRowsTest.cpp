// The join-game rows: player counts and pings from other hosts kept in
// range, the texts of a row, the filters' player range, the cooperative
// query, and the row builder's fuzz seeds and random bytes.
#include "Game/Menus/Screens/Multiplayer/Join/SessionRows.h"
#include "Game/Menus/Screens/Fuzz/Multiplayer/SessionRowsFuzzing.h"
#include "Game/Menus/Screens/Fuzz/Multiplayer/SessionRowsSeeds.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Widgets/Network/ConnectionQualityWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Engine/Base/Text/StringMap.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The filters and the ping display as they were.
class CSrFilters {
public:
  // The initializers read the globals when the object is built, so an instance has to be declared
  // before a test changes a filter. The destructor writes them back even when a failed ASSERT
  // leaves the test early.
  CString srf_strLevel = men_strServerFilterLevel;
  EGameDifficulty srf_gd = men_gdServerFilterDifficulty;
  INDEX srf_iCustom = men_iServerFilterCustomDifficulty;
  INDEX srf_ctMin = men_ctServerFilterPlayersMin, srf_ctMax = men_ctServerFilterPlayersMax;
  BOOL srf_bSymbolic = prj_bSymbolicPingDisplay;
  ~CSrFilters() {
    men_strServerFilterLevel = srf_strLevel;
    men_gdServerFilterDifficulty = srf_gd;
    men_iServerFilterCustomDifficulty = srf_iCustom;
    men_ctServerFilterPlayersMin = srf_ctMin;
    men_ctServerFilterPlayersMax = srf_ctMax;
    prj_bSymbolicPingDisplay = srf_bSymbolic;
  }
};

// Builds the query and returns it as "key=value" strings in the map's own order, so callers
// compare order as well as content. The "Stale" entry is put in first and is in no expected list,
// so the comparison also shows that the builder drops what the map held before.
std::vector<std::string> SrQuery(void) {
  CStringMap sm;
  sm.SetValue("Stale", "1");
  menBuildCoopSessionQuery(sm);
  std::vector<std::string> astr;
  for (INDEX i = 0; i < sm.Count(); i++) astr.push_back(std::string(sm.GetKey(i)) + "=" + sm.GetValue(i).ConstData());
  return astr;
}

TEST(SessionRows, CountsFromAnotherHostStayWithinTheSessionLimits) {
  // Read as a signed 32-bit number this is -5, a slot count that no host could really have.
  const ULONG ulMinus5 = 0xFFFFFFFBUL;
  // The expected players are the two full counts added and held to 0..16, and the capacity is the
  // free counts added to that held number, again held to 0..16. With 6 free and -5 and 2 full, the
  // players are -3, held to 0, and the capacity is 6 + 0 = 6. Adding the raw counts would give 3
  // instead.
  const struct {
    ULONG ulFreePublic, ulFullPublic, ulFreePrivate, ulFullPrivate;
    INDEX ctPlayers, ctCapacity;
  } aCases[] = {
    {2, 1, 1, 0, 1, 4},
    {0, 20, 0, 3, 16, 16},
    {0, ulMinus5, 0, 2, 0, 0},
    {6, ulMinus5, 0, 2, 0, 6},
    {ulMinus5, 4, 0, 0, 4, 0},
    {0x7FFFFFFFUL, 0x7FFFFFFFUL, 0x7FFFFFFFUL, 0x7FFFFFFFUL, 16, 16},
    {0x80000000UL, 0x80000000UL, 0x80000000UL, 0x80000000UL, 0, 0},
  };
  for (const auto &c : aCases) {
    CEnumeratedSession es;
    es.es_ulFreePublicSlots = c.ulFreePublic;
    es.es_ulFullPublicSlots = c.ulFullPublic;
    es.es_ulFreePrivateSlots = c.ulFreePrivate;
    es.es_ulFullPrivateSlots = c.ulFullPrivate;
    // Sums must not wrap: 0x7FFFFFFF twice would be -2 in 32 bits and come out as 0, but 16 is
    // expected. 0x80000000 is the lowest signed 32-bit value, so that case has to end at 0.
    const SSessionRowTexts srt = menGetSessionRowTexts(es);
    EXPECT_EQ(srt.srt_ctPlayers, c.ctPlayers) << c.ulFullPublic << " " << c.ulFullPrivate;
    EXPECT_EQ(srt.srt_ctCapacity, c.ctCapacity) << c.ulFreePublic;
    EXPECT_STREQ(srt.srt_astrCells[SRC_PLAYERS], CString::PrintF("%1/%2", c.ctPlayers, c.ctCapacity));
  }
  // The text stops at four digits, so 12000 shows as 9999 while 9999 itself is unchanged.
  EXPECT_STREQ(menGetSessionPingText(12000), "9999");
  EXPECT_STREQ(menGetSessionPingText(9999), "9999");
  EXPECT_STREQ(menGetSessionPingText(45), "45");
  // The largest unsigned value must count as a very slow ping and not as -1.
  EXPECT_STREQ(menGetSessionPingText(0xFFFFFFFFUL), "9999");
}

TEST(SessionRows, TheRowTextsAreTheHostsValuesShownAsText) {
  CEnumeratedSession es;
  es.es_ulFullPublicSlots = 2;
  es.es_ulFreePublicSlots = 2;
  CStringMap &sm = es.es_smProperties;
  // The name holds a placeholder and a tag, and both must come out as plain characters, neither
  // filled in nor taken as formatting.
  sm.SetValue("Server", "RORU %1 <b>");
  sm.SetValue("Level", "Content/Nowhere.wld");
  sm.SetValue("Difficulty", "Hard");
  sm.SetValue("Scoremultiplier", "3");
  sm.SetValue("DifficultyCustomized", "1");
  SSessionRowTexts srt = menGetSessionRowTexts(es);
  EXPECT_STREQ(srt.srt_astrCells[SRC_SERVER], "RORU %1 <b>");
  // A level path that the game does not know is not shown as the host sent it.
  EXPECT_STREQ(srt.srt_astrCells[SRC_LEVEL], "Unknown");
  EXPECT_STREQ(srt.srt_astrCells[SRC_DIFFICULTY], "Hard (x3)");
  EXPECT_STREQ(srt.srt_astrCells[SRC_CUSTOMIZED], "Yes");
  EXPECT_STREQ(srt.srt_astrCells[SRC_PLAYERS], "2/4");
  // Numbers that do not read count as 0.
  sm.SetValue("Scoremultiplier", "x3");
  sm.SetValue("DifficultyCustomized", "yes");
  // An empty difficulty is still followed by the multiplier, which is why the expected text begins
  // with a space.
  sm.SetValue("Difficulty", "");
  srt = menGetSessionRowTexts(es);
  EXPECT_STREQ(srt.srt_astrCells[SRC_DIFFICULTY], " (x0)");
  EXPECT_STREQ(srt.srt_astrCells[SRC_CUSTOMIZED], "No");
}

TEST(SessionRows, OnlyPlayerCountsWithinTheFiltersAreListed) {
  CSrFilters srf;
  men_ctServerFilterPlayersMin = 1;
  men_ctServerFilterPlayersMax = 16;
  // With limits of 1 and 16 both ends are included and 0 falls just outside.
  EXPECT_FALSE(menIsSessionPlayerCountListed(0));
  EXPECT_TRUE(menIsSessionPlayerCountListed(1));
  EXPECT_TRUE(menIsSessionPlayerCountListed(16));
  const struct {
    INDEX ctMin, ctMax, ctMinOut, ctMaxOut;
  } aCases[] = {{0, 16, 1, 16}, {10, 16, 10, 16}, {5, 3, 3, 3}, {4, 40, 4, 16}, {0, 0, 1, 1}, {-3, -7, 1, 1}};
  // The maximum is held to 1..16 first and the minimum then to 1..maximum. For 5 and 3 the maximum
  // stays 3 and pulls the minimum down to 3; for -3 and -7 the maximum becomes 1 and so does the
  // minimum.
  for (const auto &c : aCases) {
    men_ctServerFilterPlayersMin = c.ctMin;
    men_ctServerFilterPlayersMax = c.ctMax;
    menNormalizeSessionPlayerFilters();
    EXPECT_EQ(men_ctServerFilterPlayersMin, c.ctMinOut) << c.ctMin << " " << c.ctMax;
    EXPECT_EQ(men_ctServerFilterPlayersMax, c.ctMaxOut) << c.ctMin << " " << c.ctMax;
  }
}

TEST(SessionRows, TheCoopQueryCarriesTheFilters) {
  CSrFilters srf;
  const struct {
    const char *strLevel;
    // GD_NONE and a value outside the known difficulties, such as 9, both leave the difficulty out
    // of the query.
    EGameDifficulty gd;
    // 0 and 1 are sent as DifficultyCustomized, while 2 stands for no filter and adds no entry.
    INDEX iCustom;
    std::vector<std::string> astrQuery;
  } aCases[] = {
    {"", GD_NONE, 2, {"QueryName=Coop", "GameType=Standard", "GameMode=Cooperative"}},
    {"Content/BrovikVimo/Levels/00_Sunlands/0_01_Ruvuzivede.wld", GD_HARD, 2,
     {"QueryName=Coop", "GameType=Standard", "GameMode=Cooperative", "Level=0_01_Ruvuzivede", "Difficulty=Hard"}},
    {"", GD_CASUAL, 1, {"QueryName=Coop", "GameType=Standard", "GameMode=Cooperative", "Difficulty=Casual",
                        "DifficultyCustomized=1"}},
    {"", GD_FRANTIC, 0, {"QueryName=Coop", "GameType=Standard", "GameMode=Cooperative", "Difficulty=Frantic",
                         "DifficultyCustomized=0"}},
    {"", (EGameDifficulty)9, 2, {"QueryName=Coop", "GameType=Standard", "GameMode=Cooperative"}},
  };
  for (const auto &c : aCases) {
    // The filter holds a whole path, but the query carries just the file name without its
    // extension, here 0_01_Ruvuzivede.
    men_strServerFilterLevel = c.strLevel;
    men_gdServerFilterDifficulty = c.gd;
    men_iServerFilterCustomDifficulty = c.iCustom;
    EXPECT_EQ(SrQuery(), c.astrQuery) << c.strLevel << " " << (INDEX)c.gd << " " << c.iCustom;
  }
}

TEST(SessionRows, ARowHasSixCellsAndItsPingAsTextOrAsBars) {
  CSrFilters srf;
  // A host's text that reads like a translation key is shown as it is.
  const CString astrCells[SRC_COUNT] = {"RORUMenu.Yes=Host", "L", "D", "C", "1/2"};
  for (const BOOL bSymbolic : {FALSE, TRUE}) {
    // The display mode decides which widget the row gets, so it has to be set before the row is
    // added.
    prj_bSymbolicPingDisplay = bSymbolic;
    CHolderWidget *pwidParent = new CHolderWidget;
    // The five cells and the ping make six children. The null ping text lets the number 12000
    // decide what the last one shows.
    CButtonWidget *pbw = menAddSessionRow(pwidParent, astrCells, 12000, nullptr);
    ASSERT_EQ(pbw->wid_cwidWidgets.Count(), 6);
    auto *plwServer = dynamic_cast<CLabelWidget *>(pbw->wid_cwidWidgets[0]);
    ASSERT_NE(plwServer, nullptr);
    EXPECT_EQ(plwServer->wid_tfmFitMode, TFM_TEXT_CLIP);
    // The cell has the form of a key with a default text, yet a host's row shows all of it, equals
    // sign included.
    EXPECT_STREQ(plwServer->wid_mtxtText.GetDisplayText(), "RORUMenu.Yes=Host");
    EXPECT_EQ(plwServer->wid_boxRelative, Box2f(1000000, 0, -999760, 1000000));
    CWidget *pwidPing = pbw->wid_cwidWidgets[5];
    EXPECT_EQ(pwidPing->wid_boxRelative, Box2f(-999050, 0, 1000000, 1000000));
    if (bSymbolic) {
      auto *pcqw = dynamic_cast<CConnectionQualityWidget *>(pwidPing);
      ASSERT_NE(pcqw, nullptr);
      // The bars keep the raw number, while the text form of the same ping stops at 9999.
      EXPECT_EQ(pcqw->wid_iPing, 12000);
    } else {
      auto *plw = dynamic_cast<CLabelWidget *>(pwidPing);
      ASSERT_NE(plw, nullptr);
      EXPECT_STREQ(plw->wid_mtxtText.GetStoredText(), "9999");
    }
    // A ping text wins over both.
    CButtonWidget *pbwHeader = menAddSessionRow(pwidParent, astrCells, 5, "Ping");
    auto *plwHeaderPing = dynamic_cast<CLabelWidget *>(pbwHeader->wid_cwidWidgets[5]);
    ASSERT_NE(plwHeaderPing, nullptr);
    EXPECT_STREQ(plwHeaderPing->wid_mtxtText.GetStoredText(), "Ping");
    // The header's cells are keys to translate.
    auto *plwHeaderServer = dynamic_cast<CLabelWidget *>(pbwHeader->wid_cwidWidgets[0]);
    ASSERT_NE(plwHeaderServer, nullptr);
    // It is the same cell as in the row above, but read as a key it shows just the part after the
    // equals sign.
    EXPECT_STREQ(plwHeaderServer->wid_mtxtText.GetDisplayText(), "Host");
    delete pwidParent;
  }
}

TEST(SessionRowsBytes, TheSeedsShowTheirRows) {
  CSrFilters srf;
  // Whether a seed is listed depends on these limits, so they are fixed here and not taken from
  // the current settings.
  men_ctServerFilterPlayersMin = 1;
  men_ctServerFilterPlayersMax = 16;
  // The entries are matched to srSeeds() by position, so both have to keep the same order.
  const struct {
    const char *strName;
    const char *strServer;
    const char *strPlayers;
    INDEX iPing;
    BOOL bListed;
  } aExpected[] = {
    {"plain", "Host", "1/4", 45, TRUE},
    {"crowded", "Big", "16/16", 10, TRUE},
    {"below-zero", "Odd", "0/0", 10, FALSE},
    {"slow", "Far", "1/4", 9999, TRUE},
    {"unreadable", "RORU%1=<b>", "16/16", 9999, TRUE},
  };
  const auto aSeeds = srSeeds();
  // The loop below indexes aExpected by the seed's number, so a seed without an entry has to stop
  // the test here before it reads past the array.
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const std::string &str = aSeeds[i].second;
    const SSessionRowsRun srr = srFuzzSessionRows((const uint8_t *)str.data(), str.size());
    EXPECT_STREQ(srr.srr_srt.srt_astrCells[SRC_SERVER], aExpected[i].strServer) << aSeeds[i].first;
    EXPECT_STREQ(srr.srr_srt.srt_astrCells[SRC_PLAYERS], aExpected[i].strPlayers) << aSeeds[i].first;
    EXPECT_EQ(srr.srr_srt.srt_iPing, aExpected[i].iPing) << aSeeds[i].first;
    // The "below-zero" seed ends at 0 players, under the minimum of 1, and is the one row that is
    // not listed.
    EXPECT_EQ(srr.srr_bListed, aExpected[i].bListed) << aSeeds[i].first;
  }
}

TEST(SessionRowsBytes, RandomBytesBreakNoProperty) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 rng(20270101);
  // Property names, separators and digits let random inputs get past the first parsing steps. The
  // last three entries are bytes that are not complete UTF-8 characters on their own.
  static const char *const astrSome[] = {"Server=", "Level=", "Difficulty=", "Scoremultiplier=", "DifficultyCustomized=",
                                         "HostID=", "\n", "=", "1", "-", "9", "RORU", "%1", "\xD0", "\x80", "\xFF"};
  for (INDEX iRun = 0; iRun < 1000; iRun++) {
    std::string str;
    // Between 0 and 23 raw bytes come first, so some inputs end before all the numbers at the
    // front are there.
    const INDEX ctSlotBytes = (INDEX)(rng() % 24);
    for (INDEX i = 0; i < ctSlotBytes; i++) str += (char)(rng() % 256);
    const INDEX ctParts = (INDEX)(rng() % 12);
    for (INDEX i = 0; i < ctParts; i++) {
      // About one part in three is a random byte, and the rest are picked from the fragments
      // above.
      if (rng() % 3 == 0) {
        str += (char)(rng() % 256);
      } else {
        str += astrSome[rng() % std::size(astrSome)];
      }
    }
    // Random input has no expected row, so the result is dropped and what counts is that the call
    // gets through.
    srFuzzSessionRows((const uint8_t *)str.data(), str.size());
  }
  // Empty input with a null pointer has to be accepted too.
  srFuzzSessionRows(nullptr, 0);
}

}  // namespace
