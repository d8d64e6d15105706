// A level run whole: a world file with a script entity and two entities
// wired by an event link is loaded by a simulation on the loader thread,
// taken over and stepped; the script waits for the link's event and then
// for one simulated second. Written while the script waits and read back
// as a saved game, the world resumes the script where it waited.

#include "Engine/World/Tests/EndToEnd/LevelRunSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"

namespace {

// The world's script interface.
CLuaScriptInterface *E2eWorldInterface(CWorld *pwo) {
  if (pwo == nullptr || pwo->wo_psdScripting == nullptr) return nullptr;
  return dynamic_cast<CLuaScriptInterface *>(pwo->wo_psdScripting->sd_psiScriptInterface);
}

}  // namespace

TEST_F(LevelRunFixture, ALevelLoadsRunsItsScriptAndResumesItAfterARestore) {
  WriteLevel(e2e_strLevelFile);
  CLogLines ll;
  StartLevel(e2e_strLevelFile, nullptr);
  EXPECT_TRUE(ll.Has(std::string("Started loading world ") + e2e_strLevelFile + "\n"));
  EXPECT_TRUE(ll.Has("Finished loading world.\n"));
  // The relay entities were read by the loader's thread.
  EXPECT_EQ(e2eGetNotes().en_ctReadOnLoader, 2);
  EXPECT_EQ(e2eGetNotes().en_ctReadElsewhere, 0);
  // The start-scripts pass ran the script, and the frame that took the
  // world over ticked once: the relay started its target, whose HandleEvent
  // got the start, and the waiting script heard of it with the relay as its
  // causer. Now it waits for one second.
  CWorld *pwo = m_psim->GetWorld();
  ASSERT_NE(pwo, nullptr);
  CScriptEntity *pense = FindScriptEntity(pwo);
  ASSERT_NE(pense, nullptr);
  EXPECT_TRUE(pense->en_bRunning);
  EXPECT_EQ(e2eGetNotes().en_astrEvents, std::vector<std::string>{"target 1"});
  EXPECT_TRUE(ll.Has("Level script: started by the relay\n"));

  // Written while the script waits: its Lua state goes with the world.
  const std::string strSaved = SaveState();
  ASSERT_FALSE(strSaved.empty());
  CLuaScriptInterface *plsi = E2eWorldInterface(pwo);
  ASSERT_NE(plsi, nullptr);
  ASSERT_GT(plsi->lsi_aubSerializedLuaState.Count(), 4);

  // Half a second later it still waits; past one second it prints once.
  Ticks(5);
  EXPECT_FALSE(ll.Has("Level script: one second later\n"));
  Ticks(7);
  EXPECT_EQ(ll.Count(LL_ALL, "Level script: one second later"), 1);

  // Read back as a saved game, the world goes on from where it was saved:
  // nothing is booted or started again, and the coroutine resumes in its
  // wait for the delay.
  StopLevel();
  ASSERT_EQ(wldtWriteFile(e2e_strRestoredFile, strSaved), "");
  e2eGetNotes().Clear();
  CLogLines llRestored;
  // On the engine heap, as every object that may be handled by handle.
  CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
  StartLevel(e2e_strRestoredFile, psg);
  CWorld *pwoRestored = m_psim->GetWorld();
  ASSERT_NE(pwoRestored, nullptr);
  CLuaScriptInterface *plsiRestored = E2eWorldInterface(pwoRestored);
  ASSERT_NE(plsiRestored, nullptr);
  EXPECT_EQ(plsiRestored->lsi_aubSerializedLuaState.Count(), 0);
  EXPECT_EQ(llRestored.Count(LL_ERROR, ""), 0) << llRestored.Lines()[0];
  EXPECT_EQ(e2eGetNotes().en_ctBoots, 0);
  Ticks(5);
  EXPECT_FALSE(llRestored.Has("Level script: one second later\n"));
  Ticks(7);
  EXPECT_EQ(llRestored.Count(LL_ALL, "Level script: one second later"), 1);
  EXPECT_FALSE(llRestored.HasSubstring("Level script: started"));
  // The relay sent its event before the save: it does not send again.
  EXPECT_TRUE(e2eGetNotes().en_astrEvents.empty());
  StopLevel();
  obDeleteObject(psg);
}
