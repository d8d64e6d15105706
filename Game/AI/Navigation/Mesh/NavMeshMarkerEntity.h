#pragma once
// CNavMeshMarkerEntity: a placed point from which the navigation mesh
// builder grows the mesh; what the seeds do not reach is left out. In the
// editor it shows as a cone pointing down.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

// The primitive's look.
#define NAV_MARKER_SHAPE PRT_CONE
#define NAV_MARKER_COLOR 0xFFBFBFFFUL

class CNavMeshMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CNavMeshMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned; the editor's view of the marker

  CDataType *mdGetDataType(void) const override;
  // Makes the primitive when missing, at the properties' placement pitched
  // by -pi.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Deletes the primitive.
  void OnDelete(void) override;
  // The marker's placement is its primitive's; the identity without one.
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};
