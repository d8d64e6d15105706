#pragma once
// For tests of the scripting domain: a test entity that records its steps and
// thinks, a running game whose time the test sets, and a fixture with an
// active domain of a world that has a started world script interface.

#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What the test entities did, in order: "step A", "post A", "think A".
inline std::vector<std::string> &scrtEvents(void) {
  static std::vector<std::string> astr;
  return astr;
}

class CScrTestEntity : public CEntity {
public:
  std::string ste_strName;
  // Called from OnStep / a think, when set.
  void (*ste_pfOnStep)(CScrTestEntity *) = nullptr;
  void (*ste_pfOnThink)(CScrTestEntity *) = nullptr;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CScrTestEntity>(); }
  void OnStep(void) override {
    scrtEvents().push_back("step " + ste_strName);
    if (ste_pfOnStep != nullptr) ste_pfOnStep(this);
  }
  void OnPostPhysicsStep(void) override { scrtEvents().push_back("post " + ste_strName); }
  // The think the tests schedule (a declared, script-callable method).
  void Think(void) {
    scrtEvents().push_back("think " + ste_strName);
    if (ste_pfOnThink != nullptr) ste_pfOnThink(this);
  }
  CMetaHandle MetaHandle(void) { return CMetaHandle(this, mdTypeOf<CScrTestEntity>()); }
};

// The declared thunk of CScrTestEntity::Think.
FFunctionThunk scrtThinkThunk(void);

// A running game whose current time the test sets.
typedef CFixedTimeGame CScrTestGame;

inline CScriptInterface *scrtCreateLuaInterface(void) { return scrCreateInterface(); }

class ScriptingFixture : public ::testing::Test {
protected:
  CScrTestGame m_game;
  CScriptingDomain *m_psd = nullptr;
  std::vector<Handle<CEntity>> m_ahen;  // every entity made, deleted or not

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    if (modFindModule("ScriptingTest") == nullptr) mdDeclareModule("ScriptingTest");
    // As the program does once its modules are declared.
    mdUpdateDataTypes();
    scrSetInterfaceFactory(&scrtCreateLuaInterface);
    prjSetProjectInstance(&m_game);
    scrtEvents().clear();
    m_psd = new (mdTypeOf<CScriptingDomain>()) CScriptingDomain;
    m_psd->Activate();
  }
  void TearDown() override {
    for (const Handle<CEntity> &hen : m_ahen) {
      if (CEntity *pen = hen.Get()) obDeleteObject(pen);
    }
    m_psd->Deactivate();
    obDeleteObject(m_psd);
    prjSetProjectInstance(nullptr);
    scrSetInterfaceFactory(nullptr);
  }
  CScrTestEntity *NewEntity(const char *strName) {
    CScrTestEntity *pen = memNewTypedObject<CScrTestEntity>(mdTypeOf<CScrTestEntity>());
    pen->ste_strName = strName;
    m_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  void SetTime(double dSeconds) { m_game.ftg_tmNow = sltSeconds(dSeconds); }
  std::vector<std::string> TakeEvents(void) {
    std::vector<std::string> astr = scrtEvents();
    scrtEvents().clear();
    return astr;
  }
};
