#pragma once
// For tests of worlds: the properties fixture (a test entity class in a test
// module's file, a fresh current world) with the core file types, worlds in
// files of their own, and the writing and reading of world files.

#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Aspects/Aspect.h"
#include <vector>

// An aspect of nothing but its links.
class CWldTestAspect : public CAspect {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWldTestAspect>(); }
};

// An entity that owns two aspects (stored with it).
class CWldAspectEntity : public CBaseEntity {
public:
  CAspect *ae_pasA = nullptr;
  CAspect *ae_pasB = nullptr;
  ~CWldAspectEntity() override;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWldAspectEntity>(); }
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};

class WorldFixture : public PropertiesFixture {
protected:
  std::vector<CResourceFile *> m_aprfWorlds;  // deleted at the end unless gone

  void SetUp() override;
  void TearDown() override;
  // A world in a new file of its own (the file is deleted at the end).
  CWorld *NewFileWorld(void);
  // Deletes the file of a world made by NewFileWorld now.
  void DeleteFileOf(CWorld *pwo);
  // New test properties placed in the world's list without an entity (as a
  // read file holds them).
  CPrpTestProperties *AddUnplaced(CWorld *pwo, CDynamicContainer<CEntityProperties> &cep, const char *strName);
};

// The bytes of the world's file as the metadata writer writes it.
std::string wldtWriteToMemory(CWorld *pwo);
// Writes the bytes as a file under the name; the error text.
std::string wldtWriteFile(const char *strFileName, const std::string &strBytes);
// The default world of the file through the stock (credentials 0), or null.
CWorld *wldtObtainWorld(const char *strFileName, Ptr<CResource> &pHolder);
