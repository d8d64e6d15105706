// Lua sources as resources, and script files run by name.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Sources/ScriptFiles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <filesystem>

namespace {

class ScriptSource : public ::testing::Test {
protected:
  void SetUp() override { sltDeclareScriptLua(); }
};

TEST_F(ScriptSource, TextsSplitIntoHardLines) {
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  const struct {
    const char *strText;
    INDEX ctLines;
    const char *strLast;
  } acases[] = {
    {"a\nb", 2, "b"},
    {"a\nb\n", 2, "b\n"},
    {"", 1, ""},
    {"\n\n", 2, "\n"},
  };
  for (const auto &c : acases) {
    const UQUAD uqBefore = pss->rs_uqChangeCounter;
    scrSetText(*pss, c.strText);
    EXPECT_EQ(pss->txt_chlHardLines.Count(), c.ctLines) << c.strText;
    EXPECT_STREQ(pss->txt_chlHardLines[pss->txt_chlHardLines.Count() - 1]->tl_strText.ConstData(), c.strLast);
    EXPECT_STREQ(scrGetText(*pss).ConstData(), c.strText);
    EXPECT_EQ(pss->rs_uqChangeCounter, uqBefore + 1);
  }
  obDeleteObject(pss);
}

TEST_F(ScriptSource, OnlyLuaNamesLoad) {
  CScriptSourceFileType sft;
  EXPECT_TRUE(sft.CanLoad("Content/Levels/Door.lua"));
  EXPECT_TRUE(sft.CanLoad("Content/Levels/DOOR.LUA"));
  EXPECT_FALSE(sft.CanLoad("Content/Levels/Door.lua.bak"));
  EXPECT_FALSE(sft.CanLoad("Content/Levels/Door"));
}

TEST_F(ScriptSource, AMissingFileIsLoggedAndFails) {
  CTestLuaInterface tli(SENV_CONSOLE);
  CScriptInterface *psiOld = conGetMainConsole();
  conSetMainConsole(tli.tli_plsi.get());
  CLogLines ll(LL_ALL);
  EXPECT_FALSE(scrExecuteFile("Content/NoSuchScript.cfg", 0));
  EXPECT_TRUE(ll.Has("Processing file Content/NoSuchScript.cfg\n"));
  EXPECT_EQ(ll.Count(LL_ERROR, "NoSuchScript.cfg"), 1);
  conSetMainConsole(psiOld);
}

TEST_F(ScriptSource, LuaFilesLoadThroughTheStockWhenTheyReadAsText) {
  CFileTestRoot ftr;
  resRegisterCoreFileTypes();
  scrRegisterScriptSourceFileType();
  ftr.Write("Content/Door.lua", "\xEF\xBB\xBFopen = 1\nclose = 2\n");
  ftr.Write("Content/Plain.lua", "x = 1");
  ftr.Write("Content/Binary.lua", std::string("\x1bLua\x51\0\x01", 7));
  const struct {
    const char *strFile;
    const char *strText;  // null: not loaded
  } acases[] = {
    {"Content/Door.lua", "open = 1\nclose = 2\n"},
    {"Content/Plain.lua", "x = 1"},
    {"Content/Binary.lua", nullptr},
  };
  for (const auto &c : acases) {
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, c.strFile, 0);
    if (c.strText == nullptr) {
      EXPECT_TRUE(ec.HasException()) << c.strFile;
      continue;
    }
    ASSERT_FALSE(ec.HasException()) << c.strFile << ": " << ec.GetText();
    Ptr<CResource> pres = prf->GetDefaultResource();
    ASSERT_EQ(pres.Get()->mdGetDataType(), mdTypeOf<CScriptSource>()) << c.strFile;
    const CScriptSource *pss = static_cast<const CScriptSource *>(pres.Get());
    EXPECT_STREQ(scrGetText(*pss).ConstData(), c.strText) << c.strFile;
    EXPECT_EQ(pss->rs_uqChangeCounter, 0u) << c.strFile;
  }
  resFreeAllStock();
  scrUnregisterScriptSourceFileType();
  resUnregisterCoreFileTypes();
}

// Scripts run scripts below Content/ and in the user's data folder only:
// climbing out, other folders of the installation and links that lead out
// are refused before any file is opened.
TEST_F(ScriptSource, ScriptsRunContentAndUserScriptsOnly) {
  CFileTestRoot ftr;
  ftr.Write("Content/Ok.lua", "ran = (ran or 0) + 1\n");
  ftr.Write("User/Mine.lua", "ran = (ran or 0) + 1\n");
  ftr.Write("DevKeys/ContentKey.der", "ran = (ran or 0) + 1\n");
  ftr.Write("Outside.lua", "ran = (ran or 0) + 1\n");
  std::filesystem::create_symlink(ftr.Path("Outside.lua"), ftr.Path("Content/Link.lua"));
  filSetUserDataFolder(ftr.Path("User").c_str());
  CTestLuaInterface tli(SENV_CONSOLE);
  CScriptInterface *psiOld = conGetMainConsole();
  conSetMainConsole(tli.tli_plsi.get());
  const struct {
    std::string strPath;
    bool bAllowed;
  } acases[] = {
    {"Content/Ok.lua", true},
    {"$" + ftr.Path("User/Mine.lua"), true},
    {"../x.lua", false},
    {"Content/../../x.lua", false},
    {"/etc/passwd", false},
    {"$x", false},
    {"C:/x.lua", false},
    {"DevKeys/ContentKey.der", false},
    {"Outside.lua", false},
    {"Content/Link.lua", false},
  };
  for (const auto &c : acases) {
    const std::string &strPath = c.strPath;
    const std::string strChunk = "ran = nil\n"
                                 "okDo, errDo = pcall(dofile, '" + strPath + "')\n"
                                 "fLoad, errLoad = loadfile('" + strPath + "')\n"
                                 "okLoad = fLoad ~= nil\n"
                                 "executed = scrExecuteFile('" + strPath + "')\n";
    CLogLines ll(LL_ALL);
    ASSERT_TRUE(tli->RunChunk(strChunk.c_str(), 0)) << strPath;
    EXPECT_EQ(tli.Global("okDo"), c.bAllowed ? "true" : "false") << strPath;
    EXPECT_EQ(tli.Global("okLoad"), c.bAllowed ? "true" : "false") << strPath;
    EXPECT_EQ(tli.Global("executed"), c.bAllowed ? "1" : "0") << strPath;
    EXPECT_EQ(tli.Global("ran"), c.bAllowed ? "2" : "nil") << strPath;
    if (!c.bAllowed) {
      EXPECT_NE(tli.Global("errDo").find("only scripts below Content/"), std::string::npos) << strPath;
      EXPECT_NE(tli.Global("errLoad").find("only scripts below Content/"), std::string::npos) << strPath;
      EXPECT_FALSE(ll.Has("Processing file " + strPath + "\n")) << strPath;
      EXPECT_EQ(ll.Count(LL_ERROR, "Refusing to run a script outside Content/ and the user's data folder"), 3) << strPath;
    }
    CLogLines llExecute(LL_ALL);
    ASSERT_TRUE(tli->RunChunk(("ran = nil ExecuteScript('" + strPath + "')").c_str(), 0)) << strPath;
    EXPECT_EQ(tli.Global("ran"), c.bAllowed ? "1" : "nil") << strPath;
    EXPECT_EQ(llExecute.Count(LL_ERROR, "Refusing to run a script"), c.bAllowed ? 0 : 1) << strPath;
  }
  conSetMainConsole(psiOld);
  filSetUserDataFolder(nullptr);
}

}  // namespace
