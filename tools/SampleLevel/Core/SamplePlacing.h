#pragma once
// Placing an entity in the sample level as the world would make it from its
// properties. The world file keeps the live entity only, so the properties
// go once the entity is set up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// The entity with the ID, created and updated from the properties, which
// stay (another entity may find it through them until they go).
template<class TEntity> TEntity *smpPlaceEntityKeepingProperties(CWorld *pwo, CEntityProperties *pep, ULONG ulEntityID) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = pep->ep_strName;
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  return pen;
}

// The same, and the properties are deleted.
template<class TEntity> TEntity *smpPlaceEntity(CWorld *pwo, CEntityProperties *pep, ULONG ulEntityID) {
  TEntity *pen = smpPlaceEntityKeepingProperties<TEntity>(pwo, pep, ulEntityID);
  obDeleteObject(pep);
  return pen;
}

// The entity with the ID and name, created from properties that stay with
// it: set pieces whose properties link to one another resolve their links
// once every entity of the set exists.
template<class TEntity>
TEntity *smpCreateLinkedEntity(CWorld *pwo, ULONG ulEntityID, const char *strName, CEntityProperties *pep) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = strName;
  pwo->wo_ulEntityID = ulEntityID;
  pep->ep_ulEntityID = ulEntityID;
  pep->ep_penEntity = pen;
  pep->ep_strName = strName;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  return pen;
}

// A colour key of a light's gradient.
inline void smpAddGradientKey(CGradient4f &grad, FLOAT fRatio, const Color4f &col) {
  CColor4fKeyFrame &ckf = grad.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = fRatio;
  ckf.ckf_vcolColor = col;
  ckf.UpdateCode();
}

// Every entity of the world of its class, its template named by its ID, as
// a loaded level's are: the entities find their components through the
// class when the level boots, and server and client, each from its own
// copy of the file, hold the same template of it by that name.
inline void smpSetClassesAndTemplates(CWorld *pwo) {
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen->GetClass() == nullptr) pen->SetClass(CEntityClass::GetClassOfType(pen->mdGetDataType()));
    if (pen->en_ulEntityID != 0xFFFFFFFFUL) pen->SetTemplateID(pen->en_ulEntityID);
  }
}

// A new entity of the class with the ID and name, made from the
// properties, which go then.
template<class TEntity> TEntity *smpCreateFromProperties(CWorld *pwo, ULONG ulEntityID, const char *strName,
                                                         CEntityProperties *pep) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = strName;
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  obDeleteObject(pep);
  return pen;
}
