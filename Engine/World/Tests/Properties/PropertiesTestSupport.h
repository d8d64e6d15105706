#pragma once
// For tests of entity properties: a test entity class that counts what it
// hears, properties classes that refer to other properties, the classes
// registered in a test module's resource file, and a fresh current world.

#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>

class CPrpTestEntity : public CBaseEntity {
public:
  INDEX te_ctUpdates = 0;
  INDEX te_ctBoots = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPrpTestEntity>(); }
  void OnUpdateProperties(CEntityProperties *pep) override {
    CBaseEntity::OnUpdateProperties(pep);
    te_ctUpdates++;
  }
  void OnCreatedAtRunTime(void) override { te_ctBoots++; }
};

// Properties that point to other properties without owning them.
class CPrpTestProperties : public CBaseProperties {
public:
  CEntityProperties *tp_pepTarget = nullptr;
  INDEX tp_ctScriptPostReads = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPrpTestProperties>(); }
  void mdScriptPostRead(void) override { tp_ctScriptPostReads++; }
};

// Properties whose type carries a "thumbnail" hint.
class CPrpThumbProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPrpThumbProperties>(); }
};

class PropertiesFixture : public ::testing::Test {
protected:
  CResourceFile *m_prfModule = nullptr;
  CEntityClass *m_pecTest = nullptr;
  CWorld *m_pwo = nullptr;

  void SetUp() override;
  void TearDown() override;

  // New properties of the test class (not yet placed).
  CPrpTestProperties *NewProperties(const char *strName);
  // New properties made placed: created with their entity in the world.
  CPrpTestProperties *NewPlaced(const char *strName);
  CPrpTestEntity *EntityOf(CEntityProperties *pep) { return static_cast<CPrpTestEntity *>(pep->ep_penEntity); }
};

// Placements compared up to rounding.
::testing::AssertionResult prtNear(const QuatVect &qvA, const QuatVect &qvB);
