#pragma once
// A world for road tests: the road classes registered, a recording device,
// a material that takes decals, a decal configuration, and a flat test
// terrain (a 40 x 40 grid at y = 0 owned by a terrain entity) that roads
// can be laid on. Puts back the device, the decal settings and the code
// guard's sites.

#include "Game/Environment/Roads/RoadEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CShader;
class CShaderPreset;
class CMesh;
class CModelConfiguration;

// The terrain: one model renderable of the test's grid, placed at the
// properties' placement.
class CRdtTerrainProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CRdtTerrainEntity : public CBaseEntity {
public:
  CModelRenderable *te_pmr = nullptr;  // owned
  static CModelConfiguration *te_pmcModel;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  CModelRenderable *GetModelRenderable(void) override { return te_pmr; }
};

class RoadTestWorld : public EntityCommandsFixture {
protected:
  CGfxDevice *rtw_pgdPrevious = nullptr;
  ULONG rtw_ulCapabilitiesPrevious = 0;
  GfxAPI rtw_gaPrevious{};
  INDEX rtw_iDynamicUpdateLevel = 0;
  CRecordingDevice rtw_rd;
  Ptr<CShader> rtw_psh;
  Ptr<CShaderPreset> rtw_psp;
  Ptr<CDecalConfig> rtw_pdc;
  Ptr<CMesh> rtw_pmesh;
  Ptr<CModelConfiguration> rtw_pmc;
  CEntityClass *rtw_pecRoad = nullptr;
  CEntityClass *rtw_pecMarker = nullptr;
  CEntityClass *rtw_pecTerrain = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;
  // Unplaced properties at the position, facing along -Z (turned by the
  // heading in radians about +Y).
  CRoadProperties *NewRoad(const Vector3f &vPosition, FLOAT fHeading = 0.0f);
  CRoadMarkerProperties *NewMarker(const Vector3f &vPosition, FLOAT fHeading = 0.0f);
  CRdtTerrainProperties *NewTerrain(void);
  static CEntity *Place(CEntityProperties *pep);
  // A road of the control points at (0, 0, 0), (0, 0, -10), (10, 0, -20)
  // laid on a placed terrain; the markers are placed after the road.
  CRoadEntity *PlaceThreeMarkerRoad(CRoadProperties *&prp, CRoadMarkerProperties *aprmp[3]);
  // The triangles of the decal of the ID on the instance.
  static INDEX DecalTriangles(CModelInstance *pmi, ULONG ulDecalID);
  static INDEX AllDecalTriangles(CModelInstance *pmi);
};
