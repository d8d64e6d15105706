#pragma once
// Roads: a strip of decal geometry laid straight down onto the model of one
// entity (a terrain or a large static model). The road stands where the strip
// begins and names the first of a chain of road markers; every control point
// (the road's own and each marker's) brings a direction, a tangent length
// and a width. The centre line is a chain of cubic Hermite segments refined
// until each straight piece keeps within the subdivision distance of the
// curve; each pair of consecutive knots becomes one region of the decal.
//
// The road builds from the forward links of the properties, so the order in
// which the entities are made does not matter; markers keep their back links
// and rebuild the road they lead back to whenever their properties change.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CDecalConfig;
class CModelInstance;

// Limits of the values the road takes from its properties.
#define ROAD_MIN_SUBDIVISION_DISTANCE 0.0001f
#define ROAD_MAX_SUBDIVISION_DISTANCE 100000.0f
#define ROAD_MIN_KNOTS 1
#define ROAD_MAX_KNOTS 100000
#define ROAD_MIN_TANGENT_LENGTH 0.0001f
#define ROAD_MAX_TANGENT_LENGTH 100000.0f

class CRoadProperties : public CBaseProperties {
public:
  Handle<CEntityProperties> ep_hepRoadMarker;    // "Road marker": the first marker of the chain
  FLOAT ep_fWidth = 2.0f;                        // "Width" (m); markers may override it
  FLOAT ep_fTextureCoverage = 8.0f;              // "Texture coverage (m)": road per texture repetition
  FLOAT ep_fTangentLength = 10.0f;               // "Tangent length" at the road's own control point
  FLOAT ep_fSubdivisionDistance = 1.0f;          // "Subdivision distance": largest curve-to-piece distance
  FLOAT ep_iMaxNumberOfKnots = 10000.0f;         // "Max number of knots": stored as a FLOAT
  CEntityProperties *ep_pepGlueTarget = nullptr; // "Target model": whose model receives the road
  Ptr<CDecalConfig> ep_pdcDecal;                 // "Decal": size, UV maps and material of the surface

  CDataType *mdGetDataType(void) const override;
  // FLOAT members that are not finite take their defaults.
  void mdPostRead(void) override;
  // The editor's size handles change the tangent length: (L, L, L).
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // Defaults for broken FLOATs, then the clamps (written back).
  void RepairValues(void);
};

class CRoadMarkerProperties : public CBaseProperties {
public:
  Handle<CEntityProperties> ep_hepNextMarker;  // "Next marker"; none ends the road
  FLOAT ep_fTangentLength = 10.0f;             // "Tangent length" at this control point
  FLOAT ep_fWidthOverride = -1.0f;             // "Width override": the width here when above 0
  // Kept by the program, not edited: the previous marker's properties (the
  // road's for the first marker), and the road the chain leads back to.
  Handle<CEntityProperties> ep_hepPrevMarker;
  Handle<CEntityProperties> ep_hepRoad;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  // (-0.25, 0, -0.25) to (0.25, 0.5, 0.25).
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  void RepairValues(void);
};

class CRoadEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hreEditor;  // owned, not saved; the editor sphere
  QuatVect en_qvPlacement = QuatVect::Identity();    // the first control point
  Box3f en_boxRelative = Box3f::Empty();             // box of the strip's edge points
  FLOAT en_fWidth = 2.0f;
  CStaticStackArray<Vector3f> en_avKnots;     // centre line, world space
  CStaticStackArray<FLOAT> en_afWidths;       // width at each knot
  CStaticStackArray<FLOAT> en_afLength;       // distance along the line from the first knot
  CStaticStackArray<Vector3f> en_avEdgeDirs;  // unit direction across the road at each knot
  FLOAT en_fTangentLength = 10.0f;
  CStaticStackArray<Handle<CModelInstance>> en_ahmiTargets;  // instances that carry the decals
  CStaticStackArray<ULONG> en_aulDecalIDs;                   // the decal on the target of the same index

  CRoadEntity();
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // Rebuilds the road unless dynamic decal updates are held back.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnShutDown(void) override;
  void OnBoot(void) override;
  // Editing aid: the strip and the road's tangent.
  void RenderDebugTranslucent3D(void) override;

  // The knots of the centre line, their widths, frames and the relative box
  // from the road and its marker chain.
  void BuildKnots(CEntityProperties *pep);
  // Removes the road's decals and lays the road onto its target anew.
  void BuildDecal(CEntityProperties *pep);
  // Removes every decal the road added (from the instances still alive).
  void RemoveDecals(void);
  // The editor sphere at the road's control point; an older one goes.
  void CreateEditorRenderable(void);
  // One quadrilateral per pair of knots, alternating colours.
  void DrawEditorStrip(void);

private:
  void DeleteEditorRenderable(void);
};

class CRoadMarkerEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, not saved; the editor box (the tangent cone below it)
  Handle<CEntity> en_henNextMarker;           // the next marker's entity, when it is a road marker
  FLOAT en_fTangentLength = 10.0f;
  Handle<CEntity> en_penRoad;                 // the road entity the chain leads back to

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // Relinks the chain and rebuilds the road the marker leads back to.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The editor box's placement (the identity without one).
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
  // The editor box's box ((-1, -1, -1) to (1, 1, 1) without one).
  void GetBoundingBox(Box3f &boxBounds) const override;
  // Editing aid: the road's strip and the marker's tangent.
  void RenderDebugTranslucent3D(void) override;

private:
  void DeleteEditorRenderable(void);
};

// The width at a marker: its override when above 0, else the road's width.
FLOAT envRoadMarkerWidth(const CRoadMarkerProperties &rmp, FLOAT fRoadWidth);
