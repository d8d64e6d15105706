#pragma once
// The portal marker: the viewpoint a portal mirror shows instead of its
// reflection. It may ride on a part of its parent entity.
//
//   PortalMarkerEntity.cpp  set-up, the parent part, deletion
//   PortalDeclarations.cpp  reflection (beside the portal's)
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CPortalMarkerRenderable;

// The editor boxes' colour.
#define PORTAL_MARKER_COLOR 0xFFFF7F3FUL

class CPortalMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPortalMarkerEntity : public SBaseEntity {
public:
  Handle<CPortalMarkerRenderable> en_hre;  // owned
  Handle<CEntity> en_henParent;            // the entity it rides on, or none
  IDENT en_idParentPart;                   // always empty: the parent's main aspect

  CPortalMarkerEntity() = default;
  CPortalMarkerEntity(const CPortalMarkerEntity &) = delete;
  CPortalMarkerEntity &operator=(const CPortalMarkerEntity &) = delete;
  ~CPortalMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;

  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // The renderable is not saved: a restored marker builds it again.
  void OnAfterRestore(void) override;

private:
  void CreateRenderable(const QuatVect &qvPlacement);
  void DeleteRenderable(void);
  // The renderable hangs on the aspect, and its owner becomes the parent.
  void AttachTo(CAspect *pasParent);
};
