// The store environment: which environment the module's factory makes, its
// answers about the local user, its texts and languages, the player card,
// and the end of the program when its service cannot start.
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/GameEnv/GameEnvModule.h"
#include "Network/Store/SteamSockets.h"
#include "Network/Sockets/UdpSockets.h"
#include "Network/Tests/Store/SteamEnvTestService.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Platform/Store/StoreIDs.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>
#include <memory>

using ::testing::AllOf;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The rendezvous port of this file's tests alone, so that parallel shards
// do not meet.
#define SET_PORT 25837

// Sets the start variable for the object's life.
class CLoopbackStoreVariable {
public:
  BOOL lsv_bBefore;
  explicit CLoopbackStoreVariable(BOOL b) : lsv_bBefore(genv_bLoopbackStore) { genv_bLoopbackStore = b; }
  ~CLoopbackStoreVariable() { genv_bLoopbackStore = lsv_bBefore; }
};

void StartWhereNoFolderCanBeMade(const std::string &strUserData) {
  PrepareDeathTestChild();
  filSetUserDataFolder(strUserData.c_str());
  genv_bLoopbackStore = TRUE;
  CSteamGameEnvInterface sgei;
  sgei.Initialize("");
}

}  // namespace

TEST(SteamEnvironment, TheFactoryMakesTheStoreEnvironmentOnlyWithTheStartVariable) {
  {
    CLoopbackStoreVariable lsv(FALSE);
    std::unique_ptr<CGameEnvInterface> pgei(genvSteamCreateInterface());
    EXPECT_EQ(dynamic_cast<CSteamGameEnvInterface *>(pgei.get()), nullptr);
    EXPECT_EQ(pgei->GetEnvironmentKind(), 0);
    EXPECT_FALSE(pgei->UsesPlatformSessions());
  }
  {
    CLoopbackStoreVariable lsv(TRUE);
    std::unique_ptr<CGameEnvInterface> pgei(genvSteamCreateInterface());
    CSteamGameEnvInterface *psgei = dynamic_cast<CSteamGameEnvInterface *>(pgei.get());
    ASSERT_NE(psgei, nullptr);
    EXPECT_EQ(pgei->GetEnvironmentKind(), 110);
    EXPECT_TRUE(pgei->UsesPlatformSessions());
    EXPECT_TRUE(pgei->CanPlayOnline(0, 0));
    // Nothing made before Initialize.
    EXPECT_EQ(pgei->GetSocketsAPI(), nullptr);
    EXPECT_FALSE(pgei->IsOverlayActive());
    EXPECT_FALSE(psgei->IsInPlatformSession());
  }
}

TEST(SteamEnvironment, PlatformTextsMatchTheirKeysWithoutRegardToCase) {
  CSteamGameEnvInterface sgei;
  const struct {
    const char *strKey;
    const char *strText;
  } acases[] = {
    {"PlayerCard", "RORUPlayerList.SteamID=SteamID"},
    {"playercard", "RORUPlayerList.SteamID=SteamID"},
    {"MUSTCONNECTTO", "RORUSteam.LogOnToSteam=Log on to Steam to access online content."},
    // Translated: without tables, the default after the "=".
    {"connectionlost", "Connection to Steam lost. Please log on to Steam."},
    {"AchievementsUnavailableOffline", "You must be logged in to Steam to unlock or view Achievements."},
    {"PlayerCards", ""},
    {"", ""},
  };
  for (const auto &c : acases) {
    CString strText = "left over";
    sgei.GetPlatformText(strText, c.strKey);
    EXPECT_STREQ(strText, c.strText) << c.strKey;
  }
}

TEST(SteamEnvironment, LanguagesMapToLocaleCodesWithoutRegardToCase) {
  const struct {
    const char *strLanguage;
    const char *strCode;
  } acases[] = {
    {"english", "enu"}, {"German", "deu"}, {"FRENCH", "fra"}, {"spanish", "esp"},
    {"Italian", "itl"}, {"polish", ""},    {"", ""},          {"englishx", ""},
  };
  for (const auto &c : acases) {
    EXPECT_STREQ(CSteamGameEnvInterface::LanguageCode(c.strLanguage), c.strCode) << c.strLanguage;
  }
  EXPECT_STREQ(CSteamGameEnvInterface::LanguageCode(nullptr), "");
}

TEST(SteamEnvironment, APlayerCardNeedsAValidIdentifier) {
  CSteamGameEnvInterface sgei;
  CLogLines ll(LL_ALL);
  sgei.ShowPlayerCard("xyz");
  sgei.ShowPlayerCard("1234");   // hexadecimal, but no valid identifier
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Invalid steam id \"xyz\" requested!\n",
                                                   "Invalid steam id \"1234\" requested!\n"}));
}

TEST(SteamEnvironmentDeathTest, AServiceThatCannotStartEndsTheProgramWithOneErrorLine) {
  CTempFolder tf("VimoEnvFail.");
  // A file stands where the user's data folder would be.
  const std::string strFile = tf.tf_strPath + "/NotAFolder";
  std::ofstream(strFile) << "x";
  EXPECT_EXIT(StartWhereNoFolderCanBeMade(strFile + "/Vimo"), ExitedWithCode(1),
              AllOf(HasSubstr("ERR:  The store service cannot start: "), Not(HasSubstr("WRN:"))));
}
