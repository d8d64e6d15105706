#pragma once
// For the tests of the navigation, enemy and beacon markers: entities made
// from their properties as a world makes them, and the check of the names
// a class shows.

#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Properties the test made, deleted after every entity of the world.
class CMarkerPropertiesList {
public:
  std::vector<CEntityProperties *> mpl_apep;

  template<class TProperties> TProperties *New(const QuatVect &qv = QuatVect::Identity()) {
    TProperties *pep = new (mdTypeOf<TProperties>()) TProperties;
    pep->ep_qvPlacement = qv;
    mpl_apep.push_back(pep);
    return pep;
  }
  // The world's entities go first: they may still name their properties.
  void DeleteWithEntitiesOf(CWorld *pwo) {
    while (pwo != nullptr && pwo->wo_cenEntities.Count() > 0) pwo->wo_cenEntities[0]->Delete();
    for (CEntityProperties *pep : mpl_apep) obDeleteObject(pep);
    mpl_apep.clear();
  }
};

// The entity of the properties in the current world, created from them.
template<class TEntity> TEntity *mtsMake(CEntityProperties *pep) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  wldAddEntity(pen);
  if (pep != nullptr) pep->ep_penEntity = pen;
  pen->OnCreate(pep);
  return pen;
}

// The class's shown name, former name ("" for none) and its own members
// with their shown names ("" for none), in order.
inline IDENT mtsIdent(const char *str) { return str[0] != 0 ? IDENT(str) : IDENT(); }

inline void mtsExpectNames(const char *strClass, const char *strDisplay, const char *strFormer,
                           const std::vector<std::pair<const char *, const char *>> &aMembers) {
  SCOPED_TRACE(strClass);
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(strClass));
  ASSERT_NE(pdts, nullptr);
  EXPECT_EQ(pdts->dtst_idDisplayName, mtsIdent(strDisplay));
  EXPECT_EQ(pdts->dtst_idFormerName, mtsIdent(strFormer));
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)aMembers.size());
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, mtsIdent(aMembers[i].first));
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, mtsIdent(aMembers[i].second));
  }
}
