#pragma once
// For tests of the macro entity: a current world, the macro entity class and
// a target entity class (whose reflected Ping counts calls) registered in a
// test module's file, a running game at a fixed time, and placed macro
// properties made from program text.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Entity/MacroEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <initializer_list>

class CMetTarget : public CBaseEntity {
public:
  INDEX mtt_ctPings = 0;
  CDataType *mdGetDataType(void) const override;
  void Ping(void) { mtt_ctPings++; }
};

class CMetTargetProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class MacroEntityTest : public MacroTest {
protected:
  CResourceFile *m_prfModule = nullptr;
  CEntityClass *m_pecMacro = nullptr;
  CEntityClass *m_pecTarget = nullptr;
  CWorld *m_pwo = nullptr;
  CFixedTimeGame m_game;

  void SetUp() override;
  void TearDown() override;

  // A parsed program without errors, with identifiers given.
  static CMacroProgram *NewProgram(const char *strText);
  // New macro properties (not placed) with the program (null: none).
  CMacroProperties *NewMacroProperties(CMacroProgram *pmp);
  // Places the properties: their entity is made in the current world.
  static CMacroEntity *Place(CMacroProperties *pmp);
  // A placed target.
  CMetTargetProperties *NewTarget(const char *strName);
  // A handle value of properties, and a group of them.
  static CVariant HandleOf(CEntityProperties *pep);
  static CVariant GroupOf(std::initializer_list<CEntityProperties *> apep);
  static void AddVariable(CMacroProperties *pmp, const char *strName, const CVariant &vnt);
};
