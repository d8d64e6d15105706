// Script entities: the variables they bind, the editor's check of the
// variables a script names, and their start by the start-scripts pass or
// on request, with the script's lines where they were.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

namespace {

CScriptInterface *ScriptEntityCreateInterface(void) { return scrCreateInterface(); }

// Every test gets a fresh current world, a script entity class registered in a module of its own,
// and a factory for the script interface. The helpers split the making of a script in two:
// NewProperties gives bare properties that a test can still change, and CreateEntity then gives
// them an entity in whichever world is current.
class ScriptEntities : public ::testing::Test {
protected:
  CResourceFile *m_prfModule = nullptr;
  CEntityClass *m_pecScript = nullptr;
  Ptr<CWorld> m_pwoOther;  // a second world, kept while the test runs

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&ScriptEntityCreateInterface);
    m_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    m_pecScript = new (mdTypeOf<CEntityClass>()) CEntityClass("CScriptEntity", "CScriptProperties");
    CEntityClass::RegisterInModule(m_pecScript, m_prfModule, 1);
    wldSetCurrentWorld(new (mdTypeOf<CWorld>()) CWorld, FALSE);
  }
  void TearDown() override {
    // Both worlds are let go before the module, since the script class their properties were made
    // from is registered there.
    wldSetCurrentWorld(nullptr, FALSE);
    m_pwoOther = nullptr;
    obDeleteObject(m_prfModule);
    scrSetInterfaceFactory(nullptr);
  }

  // New script properties with the script text, not placed yet.
  CScriptProperties *NewProperties(const char *strName, const char *strScript = nullptr) {
    CScriptProperties *psp = static_cast<CScriptProperties *>(m_pecScript->CreateProperties());
    psp->ep_strName = strName;
    if (strScript != nullptr) {
      psp->ep_pssScriptSource = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
      psp->ep_pssScriptSource->SetText(strScript);
    }
    return psp;
  }
  // Placed in the current world, with its entity.
  CScriptProperties *NewPlaced(const char *strName, const char *strScript = nullptr) {
    CScriptProperties *psp = NewProperties(strName, strScript);
    // The qualified call names the base class's CreateEntity directly, so an override in a derived
    // class would not be taken.
    psp->CEntityProperties::CreateEntity();
    return psp;
  }
  // Placed in the second world (made on first use); the first stays current.
  CScriptProperties *NewPlacedElsewhere(const char *strName) {
    CWorld *pwoHere = wldGetCurrentWorld();
    if (m_pwoOther.Get() == nullptr) m_pwoOther = new (mdTypeOf<CWorld>()) CWorld;
    // The fixture keeps no pointer to the first world, so this reference keeps it alive while the
    // second one is current. It is dropped only after the first is current again.
    CSmartObject::AddReference(pwoHere);
    wldSetCurrentWorld(m_pwoOther.Get(), FALSE);
    CScriptProperties *psp = NewPlaced(strName);
    wldSetCurrentWorld(pwoHere, FALSE);
    CSmartObject::RemoveReference(pwoHere);
    return psp;
  }
  static CScriptEntity *EntityOf(CEntityProperties *pep) { return static_cast<CScriptEntity *>(pep->ep_penEntity); }
  static CMetaHandle HandleOf(CEntityProperties *pep) { return CMetaHandle(pep, pep->mdGetDataType()); }
  static void AddVariable(CScriptProperties *psp, const char *strName, const CVariant &vnt) {
    CEntityPropertyVariable &epv = psp->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT(strName);
    epv.epv_vntValue = vnt;
  }
  static std::string Format(const char *strTemplate, ULONG ulID, const char *strVar) {
    // The formatted CString is a temporary, so its text is copied into the returned std::string
    // before it goes.
    return CString::PrintF(strTemplate, ulID, strVar).ConstData();
  }
  // A field of worldGlobals in the current interface, as text.
  static std::string WorldGlobal(const char *strName) {
    // The cast needs the current interface to be a Lua one. The chunk turns the field into text
    // first, so a number 1 reads as "1" and a field never set as "nil"; "?" would mean that no
    // text was left in shown.
    CLuaScriptInterface *plsi = static_cast<CLuaScriptInterface *>(conGetCurrentConsole());
    EXPECT_TRUE(plsi->RunChunk((std::string("worldGlobals.shown = tostring(worldGlobals.") + strName + ")").c_str(), 0));
    lua_State *L = plsi->lsi_pState;
    lua_getglobal(L, "worldGlobals");
    lua_getfield(L, -1, "shown");
    const std::string str = lua_isstring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, 0);
    return str;
  }
};

// Six variables are pushed and seven entries come out, because entry 0 is thisScript, the entity
// itself; variable i of the properties lands in entry i + 1. A refused variable keeps its entry
// with an empty name, so the ones after it do not shift: count is variable 1 and entry 2, the
// unnamed one is entry 3.
TEST_F(ScriptEntities, VariablesBindEntitiesOfThisWorldAndPlainValues) {
  CScriptProperties *pspTarget = NewPlaced("Target");
  CScriptProperties *pspAway1 = NewPlacedElsewhere("Away1");
  CScriptProperties *pspAway2 = NewPlacedElsewhere("Away2");
  CScriptProperties *psp = NewProperties("Script");
  AddVariable(psp, "target", CVariant::FromHandle(HandleOf(pspTarget)));
  AddVariable(psp, "count", CVariant::FromIndex(5));
  AddVariable(psp, "", CVariant::FromIndex(1));
  AddVariable(psp, "elsewhere", CVariant::FromHandle(HandleOf(pspAway1)));
  CStaticStackArray<CMetaHandle> amhAway;
  amhAway.Push() = HandleOf(pspAway1);
  amhAway.Push() = HandleOf(pspAway2);
  AddVariable(psp, "awayGroup", CVariant::FromMetaHandleArray(amhAway));
  CStaticStackArray<CMetaHandle> amhMixed;
  amhMixed.Push() = HandleOf(pspAway2);
  amhMixed.Push() = HandleOf(pspTarget);
  AddVariable(psp, "mixedGroup", CVariant::FromMetaHandleArray(amhMixed));

  CLogLines ll;
  psp->CEntityProperties::CreateEntity();
  CScriptEntity *pen = EntityOf(psp);
  ASSERT_NE(pen, nullptr);
  const ULONG ulID = psp->ep_ulEntityID;
  const CStaticStackArray<CScriptVariable> &ascrv = pen->en_ascrvVariables;
  ASSERT_EQ(ascrv.Count(), 7);
  EXPECT_STREQ(ascrv[0].scrv_idName.GetName(), "thisScript");
  EXPECT_EQ(ascrv[0].scrv_vntValue.GetMetaHandle().GetObject(), pen);
  EXPECT_STREQ(ascrv[1].scrv_idName.GetName(), "target");
  // The variable was given the target's properties; the script gets the entity made from them.
  EXPECT_EQ(ascrv[1].scrv_vntValue.GetMetaHandle().GetObject(), pspTarget->ep_penEntity);
  EXPECT_STREQ(ascrv[2].scrv_idName.GetName(), "count");
  EXPECT_EQ(ascrv[2].scrv_vntValue, CVariant::FromIndex(5));
  EXPECT_TRUE(ascrv[3].scrv_idName.IsEmpty());
  EXPECT_TRUE(ll.Has(Format("Invalid script variable (script ID: %1, var: %2)!\n", ulID, "")));
  EXPECT_TRUE(ascrv[4].scrv_idName.IsEmpty());
  EXPECT_TRUE(ll.Has(Format("Entity targetted by script (script ID: %1, var: %2) is not a valid member of this world.\n",
                            ulID, "elsewhere")));
  // A group whose members are all elsewhere: an empty array, each member and
  // the empty group reported.
  EXPECT_STREQ(ascrv[5].scrv_idName.GetName(), "awayGroup");
  EXPECT_TRUE(ascrv[5].scrv_vntValue.IsMetaHandleArray());
  EXPECT_EQ(ascrv[5].scrv_vntValue.GetMetaHandleArray().Count(), 0);
  // Members are numbered from 1 in the messages, and each refused one is reported under its own
  // number. In mixedGroup the first member is elsewhere and the second is Target, so only [1] is
  // named.
  for (const char *strMember : {"awayGroup[1]", "awayGroup[2]", "mixedGroup[1]"}) {
    EXPECT_TRUE(ll.Has(Format("Entity targetted by script (script ID: %1, var: %2) is not a valid member of this world.\n",
                              ulID, strMember)))
      << strMember;
  }
  EXPECT_TRUE(ll.Has(Format("Script variable (script ID: %1, var: %2) is an empty group variable, which can cause a "
                            "runtime error when the script is ran.\n",
                            ulID, "awayGroup")));
  const CStaticStackArray<CMetaHandle> amhBound = ascrv[6].scrv_vntValue.GetMetaHandleArray();
  ASSERT_EQ(amhBound.Count(), 1);
  EXPECT_EQ(amhBound[0].GetObject(), pspTarget->ep_penEntity);
  EXPECT_FALSE(ll.HasSubstring("var: mixedGroup) is an empty group"));

  // The properties name what their variables refer to.
  CDynamicContainer<CEntityProperties> cepReferred;
  psp->ListReferredProperties(cepReferred);
  // Each reference counts, even to the same properties: target 1, elsewhere 1, awayGroup 2 and
  // mixedGroup 2 make 6, though only three different properties are referred to. The world they
  // stand in makes no difference here.
  EXPECT_EQ(cepReferred.Count(), 6);
  EXPECT_TRUE(cepReferred.Contains(pspTarget));
  EXPECT_TRUE(cepReferred.Contains(pspAway2));
}

// CheckProperties sorts the variables three ways: named in the code, kept with neither message;
// found only in a comment, kept with a notice; neither of these, removed with a notice.
TEST_F(ScriptEntities, TheCheckKeepsVariablesTheScriptNamesOrMentions) {
  CScriptProperties *psp = NewProperties("Checked",
                                         "-- opens door and Hatch_2 later\n"
                                         "local s = 'inString' .. Lever.state\n"
                                         "guard:Alert() --[[ block\n mentions plank ]] LAMP.on = true\n");
  // The comment has Hatch_2, where the underscore and the digit carry the word on, so Hatch alone
  // does not match it.
  const struct {
    const char *strVar;
    BOOL bKept;
    BOOL bCommentOnly;
  } acases[] = {
    {"Lever", TRUE, FALSE},      // a name
    {"state", TRUE, FALSE},      // after "."
    {"Alert", TRUE, FALSE},      // after ":"
    {"lamp", TRUE, FALSE},       // letter case ignored
    {"door", TRUE, TRUE},        // only in a line comment
    {"plank", TRUE, TRUE},       // only in a long comment
    {"Hatch", FALSE, FALSE},     // not a whole word of the comment
    {"inString", FALSE, FALSE},  // inside a string is no use
    {"Missing", FALSE, FALSE},
  };
  for (const auto &c : acases) AddVariable(psp, c.strVar, CVariant::FromIndex(1));
  CLogLines ll;
  psp->CheckProperties();
  for (const auto &c : acases) {
    BOOL bFound = FALSE;
    // Searched by name, since the positions in acases no longer hold once variables have been
    // removed.
    for (INDEX i = 0; i < psp->ep_aevEntityVariables.Count(); i++) {
      bFound = bFound || strcmp(psp->ep_aevEntityVariables[i].epv_idVar.GetName(), c.strVar) == 0;
    }
    EXPECT_EQ(bFound, c.bKept) << c.strVar;
    const std::string strComment =
      CString::PrintF("Script variable '%1' in script entity '%2' (id=%3) is not used! It is only mentioned in comment.\n",
                      c.strVar, "Checked", psp->ep_ulEntityID).ConstData();
    const std::string strRemoved =
      CString::PrintF("Removing script variable '%1' from script entity '%2' (id=%3) since it is no longer used.\n",
                      c.strVar, "Checked", psp->ep_ulEntityID).ConstData();
    EXPECT_EQ(ll.Has(strComment), (bool)c.bCommentOnly) << c.strVar;
    EXPECT_EQ(ll.Has(strRemoved), !c.bKept) << c.strVar;
  }
  EXPECT_EQ(psp->ep_aevEntityVariables.Count(), 6);
  // These properties were never placed in a world, so the test deletes them itself.
  obDeleteObject(psp);
}

TEST_F(ScriptEntities, TheStartScriptsPassRunsAutoRunScriptsOnce) {
  // The counter starts itself at 0 when missing, so runs tells how often the script ran, not
  // merely that it did.
  const char *strCount = "if worldGlobals.runs == nil then worldGlobals.runs = 0 end\n"
                         "worldGlobals.runs = worldGlobals.runs + 1\n";
  CScriptProperties *psp = NewPlaced("Counter", strCount);
  CScriptProperties *pspOff = NewProperties("Off", "worldGlobals.off = 1");
  // Set before CreateEntity, so that the entity is made with the setting.
  pspOff->ep_bAutoRun = FALSE;
  pspOff->CEntityProperties::CreateEntity();
  CScriptEntity *pen = EntityOf(psp);
  ASSERT_NE(pen, nullptr);
  // The box shows whether it runs on its own.
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->re_colColor, 0xFFFF7F3FUL);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.GetSize(), Vector3f(0.75f, 0.75f, 0.75f));
  EXPECT_EQ(EntityOf(pspOff)->en_pre->re_colColor, 0xFF7F3F00UL);

  CStartScriptsIterator itStart;
  wldIterateEntities(itStart);
  EXPECT_EQ(WorldGlobal("runs"), "1");
  EXPECT_TRUE(pen->en_bRunning);
  // The script already counts as running, so the second pass leaves it alone and runs stays at 1.
  wldIterateEntities(itStart);
  EXPECT_EQ(WorldGlobal("runs"), "1");
  EXPECT_EQ(WorldGlobal("off"), "nil");
  // A shut-down lets the next boot start it again.
  COnShutDownIterator itShutDown;
  wldIterateEntities(itShutDown);
  EXPECT_FALSE(pen->en_bRunning);
  wldIterateEntities(itStart);
  EXPECT_EQ(WorldGlobal("runs"), "2");
  // Asked for by a script, it runs whatever its auto-run setting.
  CStaticStackArray<SScriptVariable> asv;
  asv.Push().sv_idName = IDENT("off");
  asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(EntityOf(pspOff), mdTypeOf<CScriptEntity>()));
  ASSERT_TRUE(conGetCurrentConsole()->RunChunkWithVariables(
    "off:StartScript() worldGlobals.neb = off:GetNetBehavior()", &asv, 0));
  EXPECT_EQ(WorldGlobal("off"), "1");
  EXPECT_EQ(WorldGlobal("neb"), std::to_string((INDEX)EntityOf(pspOff)->GetNetBehavior()));

  // A client has no authority: nothing runs.
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  pen->StartScript();
  // The state is set through a free function and would outlast this test, leaving later ones to
  // run as a client.
  netSetState(SNetworkState());
  EXPECT_EQ(WorldGlobal("runs"), "2");

  CLogLines ll(LL_ERROR);
  // Only the entity's own pointer to the source is cleared; the properties keep theirs.
  pen->en_pssScriptSource = nullptr;
  pen->StartScript();
  EXPECT_TRUE(ll.Has(CString::PrintF("Script entity with id %1 does not have a script source set!\n",
                                     pen->en_ulEntityID).ConstData()));
}

// The header is a Lua long comment put on the script's first line, with no line break, so line n
// of the script is still line n in an error message. The fault in Faulty stands on its second line
// and is reported as :2:.
TEST_F(ScriptEntities, TheHeaderKeepsTheScriptsLines) {
  EXPECT_STREQ(scrPrependScriptEntityHeader("x = 1", 7, "Door").ConstData(), "--[[@Script entity id = 7 (Door)-@]] x = 1");
  CScriptProperties *psp = NewPlaced("Faulty", "local a = nil\nlocal b = a.broken\n");
  CLogLines ll(LL_ERROR);
  EntityOf(psp)->StartScript();
  EXPECT_TRUE(ll.HasSubstring("(Faulty)]:2: attempt to index local 'a'"));
  // A name cannot end the comment or break its line.
  EXPECT_STREQ(scrPrependScriptEntityHeader("x = 1", 8, "a]] x = 1 --[[\nb").ConstData(),
               "--[[@Script entity id = 8 (a)) x = 1 --(( b)-@]] x = 1");
  CScriptProperties *pspOdd = NewPlaced("odd]] error('injected') --[[\n", "local a = nil\nlocal b = a.odd\n");
  // The message from Faulty holds the text looked for below, so the lines gathered so far are
  // taken away first.
  ll.Take();
  EntityOf(pspOdd)->StartScript();
  EXPECT_TRUE(ll.HasSubstring(":2: attempt to index local 'a'"));
  EXPECT_FALSE(ll.HasSubstring("near"));
}

// The start pass runs the script only as far as Wait; the rest runs inside ProcessSignaledFilters
// once the second is over. The printed false shows that thisScript is still bound after the wait.
TEST_F(ScriptEntities, AScriptThatWaitsADelayGoesOnAfterThatTime) {
  CScriptProperties *psp = NewPlaced("Waiter", "Wait(Delay(1))\nprint('a second later', thisScript == nil)\n");
  CLogLines ll(LL_INFO);
  CStartScriptsIterator itStart;
  wldIterateEntities(itStart);
  CScriptInterface *psi = conGetCurrentConsole();
  psi->ProcessSignaledFilters(sltSeconds(0.5));
  EXPECT_FALSE(ll.Has("a second later false\n"));
  psi->ProcessSignaledFilters(sltSeconds(1.0));
  EXPECT_TRUE(ll.Has("a second later false\n"));
  // The script has reached its end, yet the flag stays set: it tells that the script was started,
  // and so a further start pass would skip it.
  EXPECT_TRUE(EntityOf(psp)->en_bRunning);
}

TEST_F(ScriptEntities, EditorCommandsOpenTheSourceEditor) {
  CScriptProperties *psp = NewProperties("Edited", "x = 1");
  CString strCaption, strCommand;
  CVariantList vl;
  psp->GetExecutionCommand_EDT(strCommand, vl);
  EXPECT_STREQ(strCommand.ConstData(), "Command.OpenScriptSourceEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 3);
  EXPECT_EQ(vl.vl_avnt[2].GetMetaPointer().mp_pvObject, psp);
  const struct {
    INDEX iIndex;
    BOOL bResult;
    const char *strCaption;
    INDEX ctArguments;
  } acases[] = {{0, TRUE, "Op&en in script editor", 3}, {1, TRUE, "Open in &new script editor", 4}, {2, FALSE, "", 0}};
  // Caption and arguments are emptied before each call, so what is compared comes from that call
  // alone. Index 2 is past the last command: the result is FALSE and both stay empty.
  for (const auto &c : acases) {
    strCaption.Clear();
    vl.vl_avnt.PopAll();
    EXPECT_EQ(psp->GetContextCommands_EDT(c.iIndex, strCaption, strCommand, vl), c.bResult) << c.iIndex;
    EXPECT_STREQ(strCaption.ConstData(), c.strCaption);
    EXPECT_EQ(vl.vl_avnt.Count(), c.ctArguments);
  }
  obDeleteObject(psp);
}

TEST_F(ScriptEntities, PropertiesReadBackKeepTheirScriptAndVariablesAndGetTheirOwnEditInterface) {
  CScriptProperties *psp = NewProperties("Stored", "print(count)");
  psp->ep_bAutoRun = FALSE;
  AddVariable(psp, "count", CVariant::FromIndex(3));
  // The test's class lives in a module file without a name, which a written
  // file cannot refer to.
  psp->ep_pecClass = nullptr;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, psp->mdGetDataType(), psp);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the position at the end of the stream, so it goes back to the start before
  // reading.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CScriptProperties>());
  CScriptProperties *pspRead = static_cast<CScriptProperties *>(mp.mp_pvObject);
  EXPECT_FALSE(pspRead->ep_bAutoRun);
  ASSERT_EQ(pspRead->ep_aevEntityVariables.Count(), 1);
  EXPECT_STREQ(pspRead->ep_aevEntityVariables[0].epv_idVar.GetName(), "count");
  EXPECT_EQ(pspRead->ep_aevEntityVariables[0].epv_vntValue, CVariant::FromIndex(3));
  ASSERT_NE(pspRead->ep_pssScriptSource.Get(), nullptr);
  EXPECT_STREQ(pspRead->ep_pssScriptSource->GetText().ConstData(), "print(count)");
  ASSERT_NE(pspRead->ep_pesseiEditInterface, nullptr);
  // The edit interface does not cross with the file as a shared object: the properties read back
  // have one of their own, and it points to them, not to the ones written.
  EXPECT_NE(pspRead->ep_pesseiEditInterface, psp->ep_pesseiEditInterface);
  EXPECT_EQ(pspRead->ep_pesseiEditInterface->esei_hspProperties.Get(), pspRead);
  mdDeleteObject(mp.mp_pdtDataType, pspRead);
  obDeleteObject(psp);
}

}  // namespace
