// A script entity's edit interface as an editor uses it: names for dragged
// entities, the classified tokens of the script, the world information
// bound on first use, assigning variables and the guards of bad calls.

#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The editor's selection as the test sets it.
std::set<CObject *> &ScriptEditTestSelected(void) {
  // One set for the whole process, reached by the tests and the provider alike, so a test can
  // change the selection without holding the provider. TearDown empties it for the next test.
  static std::set<CObject *> _setSelected;
  return _setSelected;
}

// Answers from the shared set above. No test creates one: they find it in the edit interface's
// esei_pspSelection, which depends on the registered name below.
class CScriptEditTestSelection : public CSelectionProvider {
public:
  INDEX sets_ctNotified = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CScriptEditTestSelection>(); }
  BOOL IsObjectSelected(CObject *pob) override { return ScriptEditTestSelected().count(pob) != 0; }
  void NotifySelection(void) override { sets_ctNotified++; }
};

constexpr SDeclRecord _adrScriptEditTest[] = {
  // Registered under the name an editor gives its provider.
  mdStruct<CScriptEditTestSelection>("CEntitySelectionProvider").Base("CSelectionProvider"),
};

}  // namespace

// The block name is the one SetUp passes to sltDeclareScriptLua.
MD_DECLARE_BLOCK("ScriptEditTest", "ScriptEditTest", _adrScriptEditTest);

namespace {

CScriptInterface *ScriptEditCreateInterface(void) { return scrCreateInterface(); }

// Builds what a script entity needs: declared types, an interface factory, a module with the
// script class in it and a current world. Each test then places its own entities.
class ScriptSourceEditing : public ::testing::Test {
protected:
  CResourceFile *m_prfModule = nullptr;
  CEntityClass *m_pecScript = nullptr;

  void SetUp() override {
    sltDeclareScriptLua("ScriptEditTest");
    // Declarations outlast a single test, so a module that is already there is not declared again.
    for (const char *strModule : {"Engine", "BrovikVimo_Project"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    scrSetInterfaceFactory(&ScriptEditCreateInterface);
    m_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    m_pecScript = new (mdTypeOf<CEntityClass>()) CEntityClass("CScriptEntity", "CScriptProperties");
    CEntityClass::RegisterInModule(m_pecScript, m_prfModule, 1);
    wldSetCurrentWorld(new (mdTypeOf<CWorld>()) CWorld, FALSE);
  }
  void TearDown() override {
    ScriptEditTestSelected().clear();
    // The link to the world info is cut before the world is dropped, since one test points it at
    // an entity it placed itself.
    if (CWorld *pwo = wldGetCurrentWorld()) pwo->wo_penWorldInfo = nullptr;
    wldSetCurrentWorld(nullptr, FALSE);
    // The class was registered in this module, and only the module is deleted here. The factory
    // goes last.
    obDeleteObject(m_prfModule);
    scrSetInterfaceFactory(nullptr);
  }

  // Creates properties through the script class and then their entity. The name and the source are
  // set first, so that the entity is made with them; without a script the source is left as
  // CreateProperties made it.
  CScriptProperties *NewPlaced(const char *strName, const char *strScript = nullptr) {
    CScriptProperties *psp = static_cast<CScriptProperties *>(m_pecScript->CreateProperties());
    psp->ep_strName = strName;
    if (strScript != nullptr) {
      psp->ep_pssScriptSource = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
      psp->ep_pssScriptSource->SetText(strScript);
    }
    psp->CEntityProperties::CreateEntity();
    return psp;
  }
  // The type word comes from the object itself, not from the static type of the pointer.
  static CVariant HandleOf(CEntityProperties *pep) {
    return CVariant::FromHandle(CMetaHandle(pep, pep->mdGetDataType()));
  }
  // Appends to the properties directly: no check for a name already there and no new entity,
  // unlike SetVariable. A test sees the change in the tokens after the next refresh.
  static void AddVariable(CScriptProperties *psp, const char *strName, const CVariant &vnt) {
    CEntityPropertyVariable &epv = psp->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT(strName);
    epv.epv_vntValue = vnt;
  }
  // The refreshed tokens of the script as "kind:text", names and comments only.
  static std::string Classified(CScriptProperties *psp) {
    CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
    pei->Refresh();
    std::string str;
    for (INDEX i = 0; i < pei->GetTokens().Count(); i++) {
      const SScriptToken &st = pei->GetTokens()[i];
      // Kinds below STK_NAME, such as the punctuation, are left out of the text. Positions in the
      // result are therefore not token indices: in "x = door" the name door comes second here but
      // is the third token.
      if (st.st_ulKind < STK_NAME) continue;
      if (!str.empty()) str += " | ";
      str += std::to_string(st.st_ulKind) + ":" + st.st_strText.ConstData();
    }
    return str;
  }
};

TEST_F(ScriptSourceEditing, DraggedEntitiesAndGroupsGetFreeNames) {
  CScriptProperties *psp = NewPlaced("Script");
  CScriptProperties *pspDoor = NewPlaced("Big Door");
  CScriptProperties *pspOtherDoor = NewPlaced("Big Door");
  CScriptProperties *pspNameless = NewPlaced("   ");
  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  // The space is dropped, since the name has to work as a script identifier.
  EXPECT_STREQ(pei->MakeVariableName(HandleOf(pspDoor)).GetName(), "BigDoor");
  AddVariable(psp, "BigDoor", HandleOf(pspDoor));
  // The plain name now belongs to another entity, so a number is added. The entity that already
  // has a variable gets that variable's name back, as the next line shows.
  EXPECT_STREQ(pei->MakeVariableName(HandleOf(pspOtherDoor)).GetName(), "BigDoor_01");
  EXPECT_STREQ(pei->MakeVariableName(HandleOf(pspDoor)).GetName(), "BigDoor");
  AddVariable(psp, "BigDoor_01", HandleOf(pspOtherDoor));
  AddVariable(psp, "BigDoor_02", CVariant::FromIndex(2));
  // A third door finds BigDoor, _01 and _02 taken. That _02 holds a plain number makes no
  // difference: a name in use is skipped whatever its value.
  EXPECT_STREQ(pei->MakeVariableName(HandleOf(NewPlaced("Big Door"))).GetName(), "BigDoor_03");
  // A name of blanks leaves nothing to build on, and a plain number below is no entity; both give
  // the empty identifier.
  EXPECT_TRUE(pei->MakeVariableName(HandleOf(pspNameless)).IsEmpty());
  EXPECT_TRUE(pei->MakeVariableName(CVariant::FromIndex(5)).IsEmpty());

  const CVariant vntGroup = CVariant::FromMetaHandleArray(CStaticStackArray<CMetaHandle>());
  EXPECT_STREQ(pei->MakeVariableName(vntGroup).GetName(), "Group_01");
  // Numbers below 10 are padded by the format, giving Group_01 to Group_98. That leaves 99 as the
  // last free name, and once it is taken the answer is empty instead of a third digit.
  for (INDEX i = 1; i <= 98; i++) AddVariable(psp, CString::PrintF(i < 10 ? "Group_0%1" : "Group_%1", i), vntGroup);
  EXPECT_STREQ(pei->MakeVariableName(vntGroup).GetName(), "Group_99");
  AddVariable(psp, "Group_99", vntGroup);
  EXPECT_TRUE(pei->MakeVariableName(vntGroup).IsEmpty());
}

TEST_F(ScriptSourceEditing, TypeCommentsDeclareTheClassOfLaterNames) {
  CScriptProperties *psp = NewPlaced("Script",
                                     "door.Open()\n"
                                     "-- door : CDoorEntity\n"
                                     "door.Open() door:Open() x = door\n"
                                     "-- lamp : CNoSuchClassAnywhere\n"
                                     "--[[ Door : CScriptEntity ]] lamp.On() Door.Go()\n");
  // A type comment works from its place onwards: door is 48 before it and 57 after. The member
  // Open changes with it, from 48 to 53 after a dot and 52 after a colon. The comment itself is 58
  // when its class is found and 54 when it is not, and then lamp stays 48.
  EXPECT_EQ(Classified(psp), "48:door | 48:Open | 58:-- door : CDoorEntity | 57:door | 53:Open | 57:door | 52:Open | "
                             "48:x | 57:door | 54:-- lamp : CNoSuchClassAnywhere | "
                             "58:--[[ Door : CScriptEntity ]] | 48:lamp | 48:On | 57:Door | 53:Go");
  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  // Names are compared with case: door and Door hold different classes, and DOOR has none.
  EXPECT_EQ(pei->FindDeclaredType("door"), mdFindDataTypeByName("CDoorEntity"));
  EXPECT_EQ(pei->FindDeclaredType("Door"), mdTypeOf<CScriptEntity>());
  EXPECT_EQ(pei->FindDeclaredType("DOOR"), nullptr);
  EXPECT_EQ(pei->FindDeclaredType("lamp"), nullptr);
  // A type comment looks the class up and names nothing new.
  psp->ep_pssScriptSource->SetText("-- gate : CNoClassOfThisNameEither\ngate.Open()");
  // Counted after the text is set and before the refresh, so an identifier made for the unknown
  // class would raise the number.
  const INDEX ctNames = IDENT::GetNameCount();
  EXPECT_EQ(Classified(psp), "54:-- gate : CNoClassOfThisNameEither | 48:gate | 48:Open");
  EXPECT_EQ(IDENT::GetNameCount(), ctNames);
}

TEST_F(ScriptSourceEditing, VariablesAreKnownBySelectionAndValue) {
  CScriptProperties *psp = NewPlaced("Script", "guard:Alert() lever.pull = spare lever:Pull() other.x\n");
  CScriptProperties *pspGuard = NewPlaced("Guard");
  CScriptProperties *pspLever = NewPlaced("Lever");
  AddVariable(psp, "guard", HandleOf(pspGuard));
  AddVariable(psp, "lever", HandleOf(pspLever));
  // A variable that exists but holds no value, which is a case of its own below.
  AddVariable(psp, "spare", CVariant());
  // The selection holds the properties object, the same one the variable's handle refers to.
  ScriptEditTestSelected().insert(pspGuard);
  ASSERT_NE(psp->ep_pesseiEditInterface->esei_pspSelection, nullptr);
  // The four states of a name: guard is selected (50), lever has a value (49), spare is void (51)
  // and other is no variable (48). Members of known entities are 52 or 53, while x after the
  // unknown other stays 48.
  EXPECT_EQ(Classified(psp), "50:guard | 52:Alert | 49:lever | 53:pull | 51:spare | 49:lever | 52:Pull | 48:other | 48:x");
  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  // Variable kinds and plain names are variable tokens; members are not.
  EXPECT_TRUE(pei->IsVariableToken(0));
  // Indices count punctuation too: 0 is guard, 1 the colon and 2 the member Alert. The third from
  // the end is other, a plain name.
  EXPECT_FALSE(pei->IsVariableToken(2));
  EXPECT_TRUE(pei->IsVariableToken(pei->GetTokens().Count() - 3));

  // A group is selected when any member is.
  CStaticStackArray<CMetaHandle> amh;
  // The unselected lever goes first, so a check of the first member alone would fail.
  amh.Push(HandleOf(pspLever).GetMetaHandle());
  amh.Push(HandleOf(pspGuard).GetMetaHandle());
  AddVariable(psp, "both", CVariant::FromMetaHandleArray(amh));
  EXPECT_TRUE(pei->IsVariableSelected(IDENT("both")));
  ScriptEditTestSelected().clear();
  EXPECT_FALSE(pei->IsVariableSelected(IDENT("both")));
  // The handles refer to properties, yet the answer is the class of the entity they make, which is
  // what a script works with.
  EXPECT_EQ(pei->GetVariableType(IDENT("both")), mdTypeOf<CScriptEntity>());
  EXPECT_EQ(pei->GetVariableType(IDENT("guard")), mdTypeOf<CScriptEntity>());
  EXPECT_EQ(pei->GetVariableType(IDENT("missing")), nullptr);
  // A plain value has no class; a dangling handle falls back to the declared one.
  AddVariable(psp, "count", CVariant::FromIndex(3));
  EXPECT_EQ(pei->GetVariableType(IDENT("count")), nullptr);
  // An empty handle leads to no object, so the type set by SetVariableType is all there is to
  // answer with.
  AddVariable(psp, "gone", CVariant::FromHandle(CMetaHandle()));
  pei->SetVariableType(IDENT("gone"), mdTypeOf<CScriptProperties>());
  EXPECT_EQ(pei->GetVariableType(IDENT("gone")), mdTypeOf<CScriptProperties>());
  EXPECT_TRUE(pei->HasVariableValue(IDENT("count")));
  EXPECT_FALSE(pei->HasVariableValue(IDENT("spare")));
  EXPECT_EQ(pei->GetVariable(IDENT("count")), CVariant::FromIndex(3));
  EXPECT_TRUE(pei->GetVariable(IDENT("missing")).IsVoid());

  // The cast holds because the provider registered above is the class the interface finds under
  // that name.
  auto *psel = static_cast<CScriptEditTestSelection *>(pei->esei_pspSelection);
  pei->NotifySelection();
  EXPECT_EQ(psel->sets_ctNotified, 1);
  EXPECT_TRUE(pei->IsForCurrentWorld());
  pei->SetWorld(nullptr);
  EXPECT_FALSE(pei->IsForCurrentWorld());
}

TEST_F(ScriptSourceEditing, WorldInfoIsBoundOnFirstUseWhenTheWorldHasOne) {
  const char *strScript = "worldInfo:Pause() local w = worldInfo\n";
  CScriptProperties *pspBefore = NewPlaced("Script", strScript);
  // Without a world info the name stays plain and no variable is added, so a refresh alone does
  // not change the properties.
  EXPECT_EQ(Classified(pspBefore), "48:worldInfo | 48:Pause | 48:w | 48:worldInfo");
  EXPECT_FALSE(pspBefore->ep_pesseiEditInterface->IsVariable(IDENT("worldInfo")));

  CScriptProperties *pspInfo = NewPlaced("World info");
  // The world links to the entity, while the bound variable holds a handle to its properties, as
  // the check of GetVariable shows.
  wldGetCurrentWorld()->wo_penWorldInfo = pspInfo->ep_penEntity;
  CScriptProperties *psp = NewPlaced("Script", strScript);
  // Kept only to compare addresses; the refresh replaces this entity, so it must not be used
  // afterwards.
  CEntity *penBefore = psp->ep_penEntity;
  EXPECT_EQ(Classified(psp), "49:worldInfo | 52:Pause | 48:w | 49:worldInfo");
  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  EXPECT_EQ(pei->GetVariable(IDENT("worldInfo")), HandleOf(pspInfo));
  // The entity was made again and binds the new variable.
  ASSERT_NE(psp->ep_penEntity, nullptr);
  EXPECT_NE(psp->ep_penEntity, penBefore);
  // Two on the entity against one on the properties: the entity has one of its own ahead of them,
  // which is why the next test reads index 1.
  EXPECT_EQ(static_cast<CScriptEntity *>(psp->ep_penEntity)->en_ascrvVariables.Count(), 2);
  // Again: the variable is found, none is added.
  EXPECT_EQ(Classified(psp), "49:worldInfo | 52:Pause | 48:w | 49:worldInfo");
  EXPECT_EQ(psp->ep_aevEntityVariables.Count(), 1);
}

TEST_F(ScriptSourceEditing, SetVariableRemakesTheEntityAndGuardsCatchBadCalls) {
  CScriptProperties *psp = NewPlaced("Script", "print(count)");
  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  // No variable has this name yet, so count starts as a plain name.
  EXPECT_EQ(Classified(psp), "48:print | 48:count");
  CEntity *penBefore = psp->ep_penEntity;
  // One call adds the missing variable, makes the entity again and refreshes the tokens. Pointers
  // to the old entity end here.
  pei->SetVariable(IDENT("count"), CVariant::FromIndex(7));
  ASSERT_EQ(psp->ep_aevEntityVariables.Count(), 1);
  EXPECT_EQ(psp->ep_aevEntityVariables[0].epv_vntValue, CVariant::FromIndex(7));
  EXPECT_NE(psp->ep_penEntity, penBefore);
  EXPECT_EQ(static_cast<CScriptEntity *>(psp->ep_penEntity)->en_ascrvVariables[1].scrv_vntValue, CVariant::FromIndex(7));
  // The tokens follow at once.
  EXPECT_EQ(pei->GetTokens()[2].st_ulKind, (ULONG)STK_VARIABLE);
  // Setting an existing name overwrites its value, so the list stays at one entry.
  pei->SetVariable(IDENT("count"), CVariant::FromIndex(8));
  EXPECT_EQ(psp->ep_aevEntityVariables.Count(), 1);

  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The index just past the end and a negative one both answer FALSE, but the two calls together
  // add a single report.
  EXPECT_FALSE(pei->IsVariableToken(pei->GetTokens().Count()));
  EXPECT_FALSE(pei->IsVariableToken(-1));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  // Without its properties the interface answers nothing and says why.
  CEntityScriptSourceEditInterface *peiOrphan =
    memNewTypedObject<CEntityScriptSourceEditInterface>(mdTypeOf<CEntityScriptSourceEditInterface>());
  CLogLines ll(LL_ERROR);
  // The message is compared letter for letter, spelling included. The queries after it give empty
  // answers and do not touch the missing properties.
  peiOrphan->SetVariable(IDENT("door"), CVariant::FromIndex(1));
  EXPECT_TRUE(ll.Has("Error seting variable \"door\". Edited script is not attached to valid script entity!\n"));
  EXPECT_FALSE(peiOrphan->IsVariable(IDENT("door")));
  EXPECT_TRUE(peiOrphan->MakeVariableName(HandleOf(psp)).IsEmpty());
  EXPECT_TRUE(peiOrphan->GetVariable(IDENT("door")).IsVoid());
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  peiOrphan->Refresh();
  // Refresh reports through the code guard, where SetVariable logged an error, and leaves the
  // token list empty.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  EXPECT_EQ(peiOrphan->GetTokens().Count(), 0);
  // No properties own this interface, so the test deletes it.
  obDeleteObject(peiOrphan);
}

}  // namespace
