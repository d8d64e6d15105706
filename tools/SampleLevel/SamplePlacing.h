#pragma once
// Placing an entity in the sample level as the world would make it from its
// properties. The world file keeps the live entity only, so the properties
// go once the entity is set up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// The entity with the ID, created and updated from the properties, which are
// deleted.
template<class TEntity> TEntity *smpPlaceEntity(CWorld *pwo, CEntityProperties *pep, ULONG ulEntityID) {
  TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
  pen->en_ulEntityID = ulEntityID;
  pen->en_strName = pep->ep_strName;
  pwo->wo_ulEntityID = ulEntityID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  obDeleteObject(pep);
  return pen;
}

// A colour key of a light's gradient.
inline void smpAddGradientKey(CGradient4f &grad, FLOAT fRatio, const Color4f &col) {
  CColor4fKeyFrame &ckf = grad.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = fRatio;
  ckf.ckf_vcolColor = col;
  ckf.UpdateCode();
}
