// The configuration scripts of start-up come from the disk: the user's own
// file, else the installation's default; an archive never stands in for
// either (an archive is content, and content may come from strangers).

#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"

namespace {

class ConfigScripts : public ::testing::Test {
protected:
  CFileTestRoot m_ftr;
  std::unique_ptr<CTestLuaInterface> m_ptli;
  CScriptInterface *m_psiOldMain = nullptr;

  void SetUp() override {
    sltDeclareScriptLua();
    filSetUserDataFolder(m_ftr.Path("User").c_str());
    m_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    m_psiOldMain = conGetMainConsole();
    conSetMainConsole(m_ptli->tli_plsi.get());
  }
  void TearDown() override {
    conSetMainConsole(m_psiOldMain);
    m_ptli.reset();
    filFreeMountedArchives();
    filSetUserDataFolder(nullptr);
  }
  // An archive of the project's content folder with both scripts in it.
  void MountArchiveWithScripts(void) {
    m_ftr.Write("Content/BrovikVimo/Pack.gro",
                MakeZip({{"Content/BrovikVimo/Config/autoexec.cfg", "fromArchive = 'autoexec'\n"},
                         {"Content/BrovikVimo/Config/user.cfg", "fromArchive = 'user'\n"}}));
    filLoadGroupFiles("Content/BrovikVimo/");
  }
};

TEST_F(ConfigScripts, TheUsersFilesWinAndNoArchiveStandsInForThem) {
  MountArchiveWithScripts();
  m_ftr.Write("User/user.cfg", "ran = (ran or '') .. 'user'\n");
  m_ftr.Write("Content/BrovikVimo/Config/autoexec.cfg", "ran = (ran or '') .. 'default,'\n");
  m_ftr.Write("Content/BrovikVimo/Config/user.cfg", "ran = (ran or '') .. 'shipped user,'\n");
  appRunConfigScripts();
  EXPECT_EQ(m_ptli->Global("ran"), "default,user");
  EXPECT_EQ(m_ptli->Global("fromArchive"), "nil");
}

TEST_F(ConfigScripts, AnArchiveAloneRunsNothing) {
  MountArchiveWithScripts();
  CLogLines ll;
  appRunConfigScripts();
  EXPECT_EQ(m_ptli->Global("fromArchive"), "nil");
  EXPECT_FALSE(ll.HasPrefix("Processing file"));
}

}  // namespace
