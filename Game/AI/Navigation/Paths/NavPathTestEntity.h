#pragma once
// The editor's path test: a box that shows the path from itself to the
// test named as its end marker, found anew whenever either of them moves,
// or only whether the straight move between them is free.

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Handle.h"

class CEditorPrimitiveRenderable;
class CTriangularNavPathRenderable;
class CTriangularPathFinder;

class CNavPathTestProperties : public CBaseProperties {
public:
  Handle<CEntityProperties> ep_hepNavPathTest;   // the other end's properties
  FLOAT ep_fStepUp = 0.0f;
  FLOAT ep_fStepDn = 0.0f;
  BOOL ep_bUseNavMeshRayCast = FALSE;

  CDataType *mdGetDataType(void) const override;
};

class CNavPathTestEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hrePrimitive;         // transient
  CTriangularNavPathRenderable *en_prenTriagularRenderable = nullptr;  // transient
  CTriangularPathFinder *en_ptpfTriangularPathFinder = nullptr;        // owned
  Handle<CNavPathTestEntity> en_henDstMarker;
  Handle<CNavPathTestEntity> en_henSrcMarker;
  FLOAT en_fStepUp = 0.0f;
  FLOAT en_fStepDn = 0.0f;
  BOOL en_bUseNavMeshRayCast = FALSE;

  ~CNavPathTestEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  using CEntity::GetPlacement;

  // Drops the old path finder and, with a destination, tests the way to it
  // again.
  void RecomputePath(void);

private:
  void DeletePathFinder(void);
};
