// The player profile in the store's remote storage: the store
// environment's game-data store writes the profile's signed bytes whole as
// "PlayerProfile.dat", refuses a profile above the maximum size without
// touching the remote file, and loads only a remote file of a sound size
// whose signature checks out.
#include "Network/Store/SteamGameDataManagerImp.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Tests/Store/StatsTestService.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The rendezvous port of this file's tests alone, so that parallel shards
// do not meet.
#define STATS_PROFILE_TEST_PORT 25877

class StoreProfile : public testing::Test {
protected:
  std::unique_ptr<CStatsTestService> sp_psts;
  CSteamGameDataManagerImp *sp_pgdm = nullptr;
  SLONG sp_slMax = 0;

  void SetUp() override {
    rttDeclareCore("Engine");
    sgntestPrepareKeys();
    sp_psts = std::make_unique<CStatsTestService>(STATS_PROFILE_TEST_PORT);
    // The store environment's own store.
    CSteamGameEnvInterface sgei;
    sp_pgdm = dynamic_cast<CSteamGameDataManagerImp *>(sgei.CreateGameDataManager());
    ASSERT_NE(sp_pgdm, nullptr);
    sp_slMax = sp_pgdm->gdmi_gds.GetMaxPlayerProfileSize();
  }
  void TearDown() override {
    if (sp_pgdm != nullptr) obDeleteObject(sp_pgdm);
    sp_psts.reset();
  }

  std::string RemoteFile(void) const { return sp_psts->CloudFile(STEAM_PROFILE_FILE); }
  std::string ReadRemote(void) const {
    std::ifstream is(RemoteFile(), std::ios::binary);
    std::ostringstream os;
    os << is.rdbuf();
    return os.str();
  }
  void WriteRemote(const std::string &strBytes) const {
    std::filesystem::create_directories(std::filesystem::path(RemoteFile()).parent_path());
    std::ofstream(RemoteFile(), std::ios::binary) << strBytes;
  }
  static std::string BottomBytes(CStreamStack &ss) {
    CStream &strm = ss.GetBottomStream();
    std::string str((size_t)strm.GetSize(), '\0');
    CExceptionContext ec;
    strm.SetPos_t(ec, 0);
    if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return str;
  }
};

// A profile object's stored bytes, as the game prepares them.
void StatsProfileSigned(CStreamStack &ss, CSavedGame &sg, SLONG slMax) {
  CExceptionContext ec;
  savPrepareProfileStack_t(ec, ss, mdTypeOf<CSavedGame>(), &sg, slMax);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
}

// A stack of exactly that many bytes.
void StatsProfileOfSize(CStreamStack &ss, SLONG slSize) {
  ss.SetMode("w");
  CExceptionContext ec;
  ss.OpenMemory(ec);
  const std::string strBytes((size_t)slSize, 'p');
  ss.Build().Write_t(ec, strBytes.data(), slSize);
  if (!ec.HasException()) ss.FinishLayers(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
}

}  // namespace

TEST_F(StoreProfile, ASignedProfileIsStoredWholeAndLoadsBack) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  // No remote file: no profile, and nothing to say.
  EXPECT_FALSE(sp_pgdm->LoadPlayerProfile().IsValid());

  CSavedGame sg;
  sg.sg_strIdentifier = "Remote Player";
  CStreamStack ss;
  StatsProfileSigned(ss, sg, sp_slMax);
  ASSERT_TRUE(sp_pgdm->SavePlayerProfile(ss));
  EXPECT_TRUE(ReadRemote() == BottomBytes(ss));

  const CMetaPointer mp = sp_pgdm->LoadPlayerProfile();
  ASSERT_TRUE(mp.IsValid());
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CSavedGame>());
  EXPECT_STREQ(((CSavedGame *)mp.mp_pvObject)->sg_strIdentifier, "Remote Player");
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(StoreProfile, AProfileAboveTheMaximumSizeLeavesTheRemoteFileAlone) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  {
    CStreamStack ss;
    StatsProfileOfSize(ss, sp_slMax + 1);
    EXPECT_FALSE(sp_pgdm->SavePlayerProfile(ss));
    EXPECT_FALSE(std::filesystem::exists(RemoteFile()));
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  {
    CStreamStack ss;
    StatsProfileOfSize(ss, sp_slMax);
    EXPECT_TRUE(sp_pgdm->SavePlayerProfile(ss));
    EXPECT_TRUE(ReadRemote() == std::string((size_t)sp_slMax, 'p'));
  }
  {
    CStreamStack ss;
    StatsProfileOfSize(ss, sp_slMax + 1);
    EXPECT_FALSE(sp_pgdm->SavePlayerProfile(ss));
    EXPECT_TRUE(ReadRemote() == std::string((size_t)sp_slMax, 'p'));
  }
  // The code guard's report is all that is said.
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), ll.Count(LL_ERROR, "Code guard"));
}

TEST_F(StoreProfile, ARemoteFileOfABadSizeOrSignatureIsNotLoaded) {
  CSavedGame sg;
  sg.sg_strIdentifier = "Remote Player";
  CStreamStack ssSigned;
  StatsProfileSigned(ssSigned, sg, sp_slMax);
  std::string strDamaged = BottomBytes(ssSigned);
  strDamaged[strDamaged.size() / 2] ^= 0x40;

  // The same metadata without the signed layer.
  std::string strUnsigned;
  {
    CStreamStack ss;
    ss.SetMode("w");
    CExceptionContext ec;
    ss.OpenMemory(ec);
    if (!ec.HasException()) ss.PushCompressedLayer(ec);
    if (!ec.HasException()) mdWriteMetaDataFile_t(ec, ss.Build(), mdTypeOf<CSavedGame>(), &sg);
    if (!ec.HasException()) ss.FinishLayers(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    strUnsigned = BottomBytes(ss);
  }

  const std::string strSize = "Invalid player profile size reported by steam cloud\n";
  struct SCase {
    const char *strWhat;
    std::string strBytes;
    bool bSizeRefused;  // refused by its size alone, with that one line
  };
  const SCase acases[] = {
    {"empty", std::string(), true},
    {"one byte too large", std::string((size_t)sp_slMax + 1, 'p'), true},
    {"unsigned", strUnsigned, false},
    {"damaged", strDamaged, false},
    {"not a profile", std::string("plain words"), false},
  };
  for (const SCase &c : acases) {
    WriteRemote(c.strBytes);
    CLogLines ll(LL_ERROR | LL_WARNING);
    EXPECT_FALSE(sp_pgdm->LoadPlayerProfile().IsValid()) << c.strWhat;
    if (c.bSizeRefused) {
      EXPECT_EQ(ll.Lines(), std::vector<std::string>{strSize}) << c.strWhat;
    } else {
      // The signature's reader says why, as an error.
      EXPECT_GE(ll.Count(LL_ERROR, ""), 1) << c.strWhat;
      EXPECT_EQ(ll.Count(LL_WARNING, ""), 0) << c.strWhat;
      EXPECT_EQ(ll.Count(LL_ERROR, "size reported"), 0) << c.strWhat;
    }
  }
}
