#pragma once
// The fast-light entity: a cheap animated point light placed in a world or
// spawned by code (animation events, effects). It owns a fast-light
// renderable made from its properties; an entity's light is persistent,
// and code that spawns a one-shot light clears flre_bPersistent so that the
// light ends with its animation.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CFastLightParams;
class CFastLightRenderable;

class CFastLightProperties : public SBaseProperties {
public:
  Ptr<CFastLightParams> ep_pflpParams;  // "Fast light params"
  FLOAT ep_fPreviewSize = 0.0f;         // "Preview size"
  IDENT ep_idParentPart;                // "Parent part"
  CAspect *ep_pasParent = nullptr;      // not stored: the aspect a spawned light hangs under
  BOOL ep_bClassify = TRUE;             // FALSE: never classified into sectors

  CDataType *mdGetDataType(void) const override;
};

class CFastLightEntity : public SBaseEntity {
public:
  CFastLightRenderable *en_pflre = nullptr;  // owned
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  ~CFastLightEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the renderable from fast-light properties: their parameters (a
  // default set when none), persistent, at their absolute placement, under
  // the not-stored parent aspect when one is given.
  void OnCreate(CEntityProperties *pep) override;
  // Deletes the renderable.
  void OnDelete(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // A light that code spawned ends with its animation; nothing for an
  // entity that is not a fast light.
  static void EndWithAnimation(CEntity *pen);
};
