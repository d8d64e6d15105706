/*
 * Builds the small world in which the macro entity tests run and tears it down again. SetUp
 * registers a macro class and a target class in a module file and then makes a world current; the
 * helpers create properties from those classes and place them there. Tests usually parse a
 * program, make properties for it, add variables and call Place last, because placing is what
 * binds the variables to entities.
 */
#include "Macro/Tests/Entity/MacroEntityTestSupport.h"
#include "Macro/Program/MacroProgram.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"

// Lets an object report its concrete class through a base pointer; HandleOf and GroupOf depend on
// this for the type they store.
CDataType *CMetTarget::mdGetDataType(void) const { return mdTypeOf<CMetTarget>(); }
CDataType *CMetTargetProperties::mdGetDataType(void) const { return mdTypeOf<CMetTargetProperties>(); }

namespace {
// The 0 stands for Ping's function type in the table below, so the link and the table have to be
// kept in step.
constexpr SDeclTypeLink _adtlMetTarget[] = {mdByIndex(0)};
constexpr SDeclRecord _adrMacroEntityTest[] = {
  mdFunctionType<&CMetTarget::Ping>(0, "CMetTarget", "Ping", "void").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CMetTarget::Ping>("CMetTarget::Ping", 0),
  mdStruct<CMetTarget>("CMetTarget").Base("CBaseEntity").Methods(_adtlMetTarget),
  mdStruct<CMetTargetProperties>("CMetTargetProperties").Base("CBaseProperties"),
};

CScriptInterface *MetCreateInterface(void) { return scrCreateInterface(); }
}  // namespace

MD_DECLARE_BLOCK("MacroEntityTest", "Types", _adrMacroEntityTest);

void MacroEntityTest::SetUp() {
  MacroTest::SetUp();
  sltDeclareScriptLua("MacroEntityTest");
  scrSetInterfaceFactory(&MetCreateInterface);
  prjSetProjectInstance(&m_game);
  m_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  m_pecMacro = new (mdTypeOf<CEntityClass>()) CEntityClass("CMacroEntity", "CMacroProperties");
  m_pecTarget = new (mdTypeOf<CEntityClass>()) CEntityClass("CMetTarget", "CMetTargetProperties");
  // From here on the module file owns the class, which is why TearDown deletes the file and not
  // the classes.
  CEntityClass::RegisterInModule(m_pecMacro, m_prfModule, 1);
  CEntityClass::RegisterInModule(m_pecTarget, m_prfModule, 2);
  m_pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(m_pwo, FALSE);
}

void MacroEntityTest::TearDown() {
  // Releasing the world deletes it with its properties and entities; the
  // module file then deletes its classes.
  wldSetCurrentWorld(nullptr, FALSE);
  obDeleteObject(m_prfModule);
  scrSetInterfaceFactory(nullptr);
  // The game is a member of the fixture and goes away with it, so the global pointer to it must
  // not stay set.
  prjSetProjectInstance(nullptr);
  MacroTest::TearDown();
}

CMacroProgram *MacroEntityTest::NewProgram(const char *strText) {
  CMacroProgram *pmp = mttParse(strText);
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  // Gives the parsed program its identifiers, which parsing alone does not do.
  pmp->mdPostChange();
  return pmp;
}

CMacroProperties *MacroEntityTest::NewMacroProperties(CMacroProgram *pmp) {
  CMacroProperties *pmpr = static_cast<CMacroProperties *>(m_pecMacro->CreateProperties());
  pmpr->ep_pmpMacroProgram = pmp;
  return pmpr;
}

CMacroEntity *MacroEntityTest::Place(CMacroProperties *pmp) {
  // The qualified name runs the base class's version, even if the macro properties have their own.
  pmp->CEntityProperties::CreateEntity();
  return static_cast<CMacroEntity *>(pmp->ep_penEntity);
}

CMetTargetProperties *MacroEntityTest::NewTarget(const char *strName) {
  CMetTargetProperties *pep = static_cast<CMetTargetProperties *>(m_pecTarget->CreateProperties());
  pep->ep_strName = strName;
  pep->CEntityProperties::CreateEntity();
  return pep;
}

CVariant MacroEntityTest::HandleOf(CEntityProperties *pep) {
  return CVariant::FromHandle(CMetaHandle(pep, pep->mdGetDataType()));
}

CVariant MacroEntityTest::GroupOf(std::initializer_list<CEntityProperties *> apep) {
  CStaticStackArray<CMetaHandle> amh;
  // Each pointer is dereferenced for its type, so null is not allowed; a dead member is made by
  // deleting its properties afterwards.
  for (CEntityProperties *pep : apep) amh.Push(CMetaHandle(pep, pep->mdGetDataType()));
  return CVariant::FromMetaHandleArray(amh);
}

// Appends without looking for an entry of the same name, and changes only the properties: an
// entity that is already placed does not receive the variable.
void MacroEntityTest::AddVariable(CMacroProperties *pmp, const char *strName, const CVariant &vnt) {
  CEntityPropertyVariable &epv = pmp->ep_aevEntityVariables.Push();
  epv.epv_idVar = IDENT(strName);
  epv.epv_vntValue = vnt;
}
