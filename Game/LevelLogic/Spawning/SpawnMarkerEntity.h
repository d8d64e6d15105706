#pragma once
// CSpawnMarkerEntity: a place and a direction in a level that the game
// rules find by its class (where deathmatch players appear, where scripts
// move things). It shows as a box with an arrow in the editor; the box
// holds its placement.

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Handle.h"

class CEditorPrimitiveRenderable;

class CSpawnMarkerProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpawnMarkerEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hprBox;    // not reflected
  Handle<CEditorPrimitiveRenderable> en_hprArrow;  // not reflected; child of the box
  // The box's placement, saved: a level read back rebuilds the shapes there.
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A marker read from a saved level gets its shapes back.
  void OnBoot(void) override;
  // The box's placement; the identity without the box.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  // Moves the box there; a marker placed by code gets its shapes there.
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The box's bounds; a 2 m box about the origin without the box.
  void GetBoundingBox(Box3f &boxBounds) const override;

private:
  void CreateShapes(const QuatVect &qvBox);
};
