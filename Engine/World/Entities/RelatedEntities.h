#pragma once
// The entities related to one entity, gathered for a caller that wants
// only those of one class (derived classes included).

#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CRelatedEntities {
public:
  // Null takes entities of every class.
  CDataType *re_pdtClass = nullptr;
  CDynamicContainer<CEntity> re_cenEntities;

  explicit CRelatedEntities(CDataType *pdtClass) : re_pdtClass(pdtClass) {}
  // Adds the entity once when it is of the class; null adds nothing.
  void AddIfOfClass(CEntity *pen);
};
