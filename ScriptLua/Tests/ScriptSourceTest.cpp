// Lua sources as resources, and script files run by name.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Sources/ScriptFiles.h"
#include "Engine/Base/MemoryObjects.h"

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

}  // namespace
