/*
 * Puts a recording graphics device in place of the current one, makes the material, decal and grid
 * terrain that roads are laid on, and takes it all down after each test. SetUp keeps the global
 * device, capabilities, API and decal update level in fixture fields, and TearDown writes them
 * back. The terrain entity finds its model through a static pointer set by SetUp, so a terrain can
 * be placed only between the two. Tests make unplaced properties with the New methods, link them,
 * then hand them to Place, which creates the entity.
 */
#include "Game/Tests/Environment/Roads/RoadTestWorld.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>

namespace {

// Draws nothing and reports 1 from every Render call. The argument prototype is stored as the
// pointer passed in.
class CRdtShader : public CShader {
public:
  explicit CRdtShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

constexpr SDeclRecord _adrRoadTestWorld[] = {
  mdStruct<CRdtTerrainProperties>("CRdtTerrainProperties").Base("CBaseProperties"),
  mdStruct<CRdtTerrainEntity>("CRdtTerrainEntity").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("RoadTestWorld", "Types", _adrRoadTestWorld);

}  // namespace

// A plain pointer shared by all terrain entities. The fixture's rtw_pmc holds the reference, so
// the pointer is valid only while that one is set.
CModelConfiguration *CRdtTerrainEntity::te_pmcModel = nullptr;

CDataType *CRdtTerrainProperties::mdGetDataType(void) const { return mdTypeOf<CRdtTerrainProperties>(); }
CDataType *CRdtTerrainEntity::mdGetDataType(void) const { return mdTypeOf<CRdtTerrainEntity>(); }

// Owner, decal flag, model and placement are all set before Activate, so the renderable never
// becomes active half filled in.
void CRdtTerrainEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  te_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  te_pmr->as_penOwner = this;
  te_pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
  te_pmr->SetModelConfiguration(te_pmcModel);
  te_pmr->SetAbsolutePlacement(pep->GetAbsolutePlacement());
  te_pmr->Activate();
}

void CRdtTerrainEntity::OnDelete(void) {
  // The null test covers an entity deleted before OnCreate made its renderable. Clearing the
  // pointer makes GetModelRenderable return null from here on.
  if (te_pmr != nullptr) te_pmr->DeleteSubtree();
  te_pmr = nullptr;
  CBaseEntity::OnDelete();
}

void RoadTestWorld::SetUp(void) {
  EntityCommandsFixture::SetUp();
  // Declared again when present: another test may have declared the engine
  // module anew, and the terrain types must name its types.
  if (modFindModule("RoadTestWorld") == nullptr) mdDeclareModule("RoadTestWorld");
  else mdDeclareModuleBlocks("RoadTestWorld");
  // Read before the tables are forgotten and the recording device is initialized, so that TearDown
  // restores the state from before the test.
  rtw_pgdPrevious = gfx_pGfxDevice;
  rtw_ulCapabilitiesPrevious = gfx_ulCapabilities;
  rtw_gaPrevious = gfx_gaCurrentAPI;
  rtw_iDynamicUpdateLevel = dcl_iDynamicUpdateLevel;
  GfxTestForgetTables();
  CExceptionContext ec;
  PIX w = 0, h = 0;
  rtw_rd.Initialize(ec, w, h, 0);
  gfx_pGfxDevice = &rtw_rd;
  // Built under the reflected type of CShader, because CRdtShader has no record of its own in the
  // block declared above.
  rtw_psh = memNewTypedObject<CRdtShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
  rtw_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  rtw_psp->sc_ascShaderConfigs.New(1);
  rtw_psp->sc_ascShaderConfigs[0].sc_pshShader = rtw_psh.Get();
  // The preset gets its own clone of the default arguments, so changing them leaves the shader's
  // defaults as they were.
  rtw_psp->sc_ascShaderConfigs[0].sc_pspParams = rtw_psh->GetDefaultArgs()->Clone();
  rtw_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  rtw_pdc->dc_vSize = Vector2f(1.0f, 1.0f);
  // The 20 is half the side, which gives the 40 x 40 grid.
  rtw_pmesh = tstNewGridMesh(20.0f, 8, FALSE, rtw_psp);
  rtw_pmc = tstNewModelConfiguration(rtw_pmesh, 1000.0f);
  CRdtTerrainEntity::te_pmcModel = rtw_pmc.Get();
  rtw_pecRoad = RegisterClass("CRoadEntity", "CRoadProperties", 0x11);
  rtw_pecMarker = RegisterClass("CRoadMarkerEntity", "CRoadMarkerProperties", 0x12);
  rtw_pecTerrain = RegisterClass("CRdtTerrainEntity", "CRdtTerrainProperties", 0x7E0001);
  dbgRearmCodeGuardSites();
}

// Entities go first, while the model, material and recording device they use still exist. The loop
// takes index 0 each time and ends because deletion removes the entity from the container.
void RoadTestWorld::TearDown(void) {
  while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
  CRdtTerrainEntity::te_pmcModel = nullptr;
  rtw_pmc = nullptr;
  rtw_pmesh = nullptr;
  rtw_pdc = nullptr;
  rtw_psp = nullptr;
  rtw_psh = nullptr;
  dcl_dbdBuildData.Clear();
  dcl_iDynamicUpdateLevel = rtw_iDynamicUpdateLevel;
  EntityCommandsFixture::TearDown();
  GfxTestForgetTables();
  // The previous device returns only after the base fixture has torn down its world, so that work
  // still meets the recording device.
  gfx_pGfxDevice = rtw_pgdPrevious;
  gfx_ulCapabilities = rtw_ulCapabilitiesPrevious;
  gfx_gaCurrentAPI = rtw_gaPrevious;
  dbgRearmCodeGuardSites();
}

// A turn of h about +Y is the quaternion (0, sin(h/2), 0, cos(h/2)). A heading of -1.5707964 gives
// about (0, -0.707, 0, 0.707), which turns -Z to +X.
CRoadProperties *RoadTestWorld::NewRoad(const Vector3f &vPosition, FLOAT fHeading) {
  CRoadProperties *prp = static_cast<CRoadProperties *>(rtw_pecRoad->CreateProperties());
  prp->ep_qvPlacement = QuatVect(Quaternion(0, std::sin(fHeading * 0.5f), 0, std::cos(fHeading * 0.5f)), vPosition);
  return prp;
}

CRoadMarkerProperties *RoadTestWorld::NewMarker(const Vector3f &vPosition, FLOAT fHeading) {
  CRoadMarkerProperties *prmp = static_cast<CRoadMarkerProperties *>(rtw_pecMarker->CreateProperties());
  prmp->ep_qvPlacement = QuatVect(Quaternion(0, std::sin(fHeading * 0.5f), 0, std::cos(fHeading * 0.5f)), vPosition);
  return prmp;
}

CRdtTerrainProperties *RoadTestWorld::NewTerrain(void) {
  return static_cast<CRdtTerrainProperties *>(rtw_pecTerrain->CreateProperties());
}

CEntity *RoadTestWorld::Place(CEntityProperties *pep) {
  pep->CreateEntity();
  return pep->ep_penEntity;
}

// The terrain is placed first because the road is glued to its properties. Handles chain road to
// marker 0, then 1, then 2, and the last marker names no next one. All links are set before the
// road's entity is created.
CRoadEntity *RoadTestWorld::PlaceThreeMarkerRoad(CRoadProperties *&prp, CRoadMarkerProperties *aprmp[3]) {
  CRdtTerrainProperties *ptp = NewTerrain();
  Place(ptp);
  prp = NewRoad(Vector3f(0, 0, 0));
  prp->ep_pepGlueTarget = ptp;
  prp->ep_pdcDecal = rtw_pdc;
  aprmp[0] = NewMarker(Vector3f(0, 0, -10));
  aprmp[1] = NewMarker(Vector3f(10, 0, -20), -1.5707964f);
  aprmp[2] = NewMarker(Vector3f(15, 0, -20), -1.5707964f);
  prp->ep_hepRoadMarker = aprmp[0]->GetHandle();
  aprmp[0]->ep_hepNextMarker = aprmp[1]->GetHandle();
  aprmp[1]->ep_hepNextMarker = aprmp[2]->GetHandle();
  CRoadEntity *pen = dynamic_cast<CRoadEntity *>(Place(prp));
  for (INDEX i = 0; i < 3; i++) Place(aprmp[i]);
  return pen;
}

// Sums over every holder and batch, since decals of one ID can lie in several: 4 triangles in one
// batch and 6 in another give 10. An instance that is null or has no decals gives 0.
INDEX RoadTestWorld::DecalTriangles(CModelInstance *pmi, ULONG ulDecalID) {
  if (pmi == nullptr || pmi->mi_pmdhDecals == nullptr) return 0;
  INDEX ct = 0;
  CModelDecalHolder &mdh = *pmi->mi_pmdhDecals;
  for (INDEX i = 0; i < mdh.mdh_csdh.Count(); i++) {
    CDecalHolder *pdh = mdh.mdh_csdh[i]->sdh_pdh;
    if (pdh == nullptr) continue;
    for (INDEX iBatch = 0; iBatch < pdh->dh_cdtbBatches.Count(); iBatch++) {
      const CDecalTypeBatch &dtb = *pdh->dh_cdtbBatches[iBatch];
      for (INDEX iDecal = 0; iDecal < dtb.m_adgDecals.Count(); iDecal++) {
        if (dtb.m_adgDecals[iDecal].dg_ulDecalID == ulDecalID) ct += dtb.m_adgDecals[iDecal].dg_ctTriangles;
      }
    }
  }
  return ct;
}

INDEX RoadTestWorld::AllDecalTriangles(CModelInstance *pmi) {
  return pmi != nullptr && pmi->mi_pmdhDecals != nullptr ? pmi->mi_pmdhDecals->CountTriangles() : 0;
}
