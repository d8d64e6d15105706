#pragma once
// An entity class: the pairing of a live entity class with the properties
// class its placed objects are stored as. A class is a resource, normally one
// of its module's resource file, and every class stays in one global list
// from its construction to its destruction. The data types find their class
// back through the class link (GetClassOfType).
//
//   CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CFogEntity", "CFogProperties");
//   CEntityClass::RegisterInModule(pec, prfModule, 12);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"

class CDataType;
class CEntityProperties;
class CResourceFile;
// The replication layout of an entity type (Network/Replication/ReplicatedMembers.h).
class CNetworkUpdateLayout;

class CEntityClass : public CResource {
public:
  CDataType *ec_pdtEntity = nullptr;          // the live entity's class
  CDataType *ec_pdtProperties = nullptr;      // the properties' class
  CNetworkUpdateLayout *ec_pnulUpdate = nullptr;  // null: the type replicates nothing
  // By component type index (mdGetComponentTypeIndex): the position of the
  // entity's member holding that component, -1 where it has none.
  CStaticStackArray<INDEX> ec_aiComponentTable;

  // Both types none (the reflection's new); still joins the global list.
  CEntityClass();
  // Finds both types by name, links them to this class and joins the list.
  CEntityClass(const char *strEntityType, const char *strPropertiesType);
  CEntityClass(const CEntityClass &) = delete;
  CEntityClass &operator=(const CEntityClass &) = delete;
  // Unlinks the types and leaves the global list.
  ~CEntityClass() override;

  CDataType *mdGetDataType(void) const override;
  // The value of the properties type's "thumbnail" hint, "" without one.
  void GetThumbnailName(CString &strOut) override;
  // A new properties object of the class with ep_pecClass set; null (and the
  // error logged) when the reflection cannot make one.
  virtual CEntityProperties *CreateProperties(void);

  // The entity type's name, "" without one.
  CString mdGetName(void);

  // Adds the class to the module's file (when given) under the ID, named
  // after the properties type's display name when that type has a
  // "thumbnail" hint, else unnamed; then takes the entity type's
  // replication layout (netGetReplicatedMembers) and builds
  // the component table.
  static void RegisterInModule(CEntityClass *pec, CResourceFile *prfModule, INDEX iID);
  // Fills the component table from the owned component members of the
  // entity type and its bases.
  void BuildComponentTable(void);
  // The offset of the entity member holding the component of that type
  // index; -1 outside the table and where the class has none.
  INDEX GetComponentOffset(INDEX iComponentType) const;

  // The first class of the global list whose properties type is the
  // properties' own type; null when none.
  static CEntityClass *FindClassOfProperties(CEntityProperties *pep);
  // The class linked to a data type (entity or properties type): the last
  // constructed class naming it; null when none.
  static CEntityClass *GetClassOfType(CDataType *pdt);
  // The global list, in order of construction.
  static const CStaticStackArray<CEntityClass *> &GetClassList(void);
};

// The component index of a data type, handed out 0, 1, 2 ... on the first
// request and kept for the type; -1 for null.
INDEX mdGetComponentTypeIndex(CDataType *pdt);

// The value of a hint of a type by key (ASCII case ignored); "" when the type
// has no such hint or the key is empty.
CString mdGetDataTypeHint(CDataType *pdt, const char *strKey);
