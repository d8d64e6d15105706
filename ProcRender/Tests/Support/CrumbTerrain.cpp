/*
 * Builds terrain and crumb meshes in memory and wires them through configurations to a layout and
 * an instance. One height function shapes the terrain's vertices and later fills the crumb map, so
 * the two agree. Make must run before FillMap, which uses the layout, the terrain's box and the
 * amplitude that Make stored. Make begins with Free, so an object can be made again.
 */
#include "ProcRender/Tests/Support/CrumbTerrain.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <vector>

// The two halved waves sum to between -1 and 1, and the added 1 keeps the height from going
// negative. At the origin it is 1.5 x fAmplitude.
FLOAT tstCrumbTerrainHeight(FLOAT fX, FLOAT fZ, FLOAT fAmplitude) {
  return fAmplitude * (1.0f + 0.5f * std::sin(fX * 0.4f) + 0.5f * std::cos(fZ * 0.3f));
}

// Indices are 16-bit, so ctX x ctZ may not exceed 65536, and both counts must be at least 2 to
// give any triangle. vHalf.y is the half size along z.
CMesh *tstNewCrumbGridMesh(INDEX ctX, INDEX ctZ, const Vector2f &vHalf, FLOAT fAmplitude, CShaderPreset *psp) {
  const INDEX ctVertices = ctX * ctZ;
  std::vector<FLOAT> afPositions, afNormals, afTangents, afUVs;
  Box3f box = Box3f::Empty();
  for (INDEX z = 0; z < ctZ; z++) {
    for (INDEX x = 0; x < ctX; x++) {
      // The max keeps a single column from dividing by zero. With 33 columns and a half size of
      // 16, columns 0, 16 and 32 lie at -16, 0 and 16.
      const FLOAT fX = -vHalf.x + 2.0f * vHalf.x * (FLOAT)x / (FLOAT)std::max<INDEX>(ctX - 1, 1);
      const FLOAT fZ = -vHalf.y + 2.0f * vHalf.y * (FLOAT)z / (FLOAT)std::max<INDEX>(ctZ - 1, 1);
      const FLOAT fY = tstCrumbTerrainHeight(fX, fZ, fAmplitude);
      box.Include(Vector3f(fX, fY, fZ));
      afPositions.insert(afPositions.end(), {fX, fY, fZ});
      // The slope's normal from the height function's derivatives.
      const FLOAT fDX = fAmplitude * 0.2f * std::cos(fX * 0.4f), fDZ = -fAmplitude * 0.15f * std::sin(fZ * 0.3f);
      const Vector3f vN = Normalize(Vector3f(-fDX, 1.0f, -fDZ));
      afNormals.insert(afNormals.end(), {vN.x, vN.y, vN.z});
      afTangents.insert(afTangents.end(), {1.0f, 0.0f, 0.0f, 1.0f});
      afUVs.insert(afUVs.end(), {(FLOAT)x / (FLOAT)std::max<INDEX>(ctX - 1, 1), (FLOAT)z / (FLOAT)std::max<INDEX>(ctZ - 1, 1)});
    }
  }
  // Counter-clockwise seen from above.
  std::vector<UWORD> auwIndices;
  for (INDEX z = 0; z + 1 < ctZ; z++) {
    for (INDEX x = 0; x + 1 < ctX; x++) {
      // With 33 columns the first cell has corners 0, 1, 33 and 34 and gives the triangles 0, 33,
      // 34 and 0, 34, 1.
      const UWORD i00 = (UWORD)(z * ctX + x), i10 = (UWORD)(i00 + 1), i01 = (UWORD)(i00 + ctX), i11 = (UWORD)(i01 + 1);
      auwIndices.insert(auwIndices.end(), {i00, i01, i11, i00, i11, i10});
    }
  }
  // The attributes lie in whole blocks, one after another, and the byte offsets set below depend
  // on this order: 12 bytes a vertex for positions, 12 for normals, 16 for tangents. For 8
  // vertices the blocks start at 0, 96, 192 and 320.
  std::vector<FLOAT> afVertices = afPositions;
  afVertices.insert(afVertices.end(), afNormals.begin(), afNormals.end());
  afVertices.insert(afVertices.end(), afTangents.begin(), afTangents.end());
  afVertices.insert(afVertices.end(), afUVs.begin(), afUVs.end());

  CMesh *pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 1.0e6f, box);
  const INDEX ctTriangles = (INDEX)auwIndices.size() / 3;
  const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, auwIndices.data(), (SLONG)(auwIndices.size() * 2));
  const INDEX iVertices = pmesh->AddVertexBuffer(afVertices.data(), (SLONG)(afVertices.size() * sizeof(FLOAT)));
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_idName = IDENT("Default");
  rms.rms_ctTriangles = ctTriangles;
  rms.rms_ctVertices = ctVertices;
  rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
  rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
  rms.rms_rmepNormals.Set(RMET_FLOAT3, iVertices, ctVertices * 12);
  rms.rms_rmepTangents.Set(RMET_FLOAT4, iVertices, ctVertices * 24);
  rms.rms_ctUVMaps = 1;
  rms.rms_aidUVMapIDs[0] = IDENT("Default");
  rms.rms_armepUVMaps[0].Set(RMET_FLOAT2, iVertices, ctVertices * 40);
  rms.SetShaderPreset(psp, nullptr);
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  // The shadow surface shares the index and vertex buffers of the visible one and reads just the
  // positions.
  CCombinedMeshSurface &cms = rm.rm_aMeshLODs[0].rml_rmepShadows;
  cms.cms_ctTriangles = ctTriangles;
  cms.cms_ctUsedVertices = ctVertices;
  cms.cms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
  cms.cms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
  cms.cms_pvbIndex = rm.rm_avbIndexBuffers[iIndices].vbh_vb;
  rm.rm_fMaxDistance = 1.0e6f;
  rm.rm_fFadeLength = 0.0f;
  rm.rm_aMeshLODs[0].UpdateFlags();
  pmesh->Finish();
  return pmesh;
}

CModelConfiguration *tstNewCrumbModelConfiguration(CMesh *pmesh) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(pmesh->GetRenderMesh()->GetBoundingBox());
  pmc->mc_fMaxDistance = pmc->mc_fFadeOutStart = pmc->mc_fFadeOutEnd = 1.0e6f;
  return pmc;
}

void CTstCrumbTerrain::Make(CShaderPreset *pspTerrain, CShaderPreset *pspCrumb, FLOAT fHalf, INDEX ctCells,
                            FLOAT fAmplitude, const QuatVect &qvPlacement) {
  Free();
  ctt_fAmplitude = fAmplitude;
  ctt_pmcTerrain = tstNewCrumbModelConfiguration(
    tstNewCrumbGridMesh(ctCells + 1, ctCells + 1, Vector2f(fHalf, fHalf), fAmplitude, pspTerrain));
  // 2 x 4 vertices give three cells, so six triangles; amplitude 0 keeps them flat at height 0.
  ctt_pmcCrumb = tstNewCrumbModelConfiguration(tstNewCrumbGridMesh(2, 4, Vector2f(0.1f, 0.1f), 0.0f, pspCrumb));
  ctt_pccConfig = new (mdTypeOf<CCrumbConfig>()) CCrumbConfig;
  CCrumbKind &ck = ctt_pccConfig->cc_ackKinds[0];
  ck.ck_pmcModel = ctt_pmcCrumb.Get();
  ck.ck_grMultiplier.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF60C040UL;
  ctt_pclLayout = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
  ctt_pclLayout->cl_cmbMapBaker = new (mdTypeOf<CCrumbMapBaker>()) CCrumbMapBaker;
  ctt_pclLayout->cl_ctTilesX = ctt_pclLayout->cl_ctTilesZ = 8;
  ctt_pmrTarget = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  ctt_pmrTarget->as_ulFlags |= ASF_OWNERLESS;
  ctt_pmrTarget->SetModelConfiguration(ctt_pmcTerrain.Get());
  // The placement moves the renderable alone; the mesh and the map FillMap writes stay in the
  // terrain's own space.
  ctt_pmrTarget->SetAbsolutePlacement(qvPlacement);
  ctt_pci = crmNewInstance();
  ctt_pci->ci_fGapSize = 1.0f;
  ctt_pci->ci_fPositionRndRatio = 0.5f;
  ctt_pci->ci_pccConfig = ctt_pccConfig.Get();
  ctt_pci->ci_pcpLayout = ctt_pclLayout.Get();
  ctt_pci->ci_hmrTarget = ctt_pmrTarget;
}

void CTstCrumbTerrain::FillMap(SLONG slW, SLONG slH, UWORD uwTypeSizes) {
  CCrumbsLayout &cl = *ctt_pclLayout;
  const Box3f box = ctt_pmcTerrain->GetBoundingBox();
  cl.cl_boxArea = box;
  cl.cl_slCrumbMapWidth = slW;
  cl.cl_slCrumbMapHeight = slH;
  cl.cl_acmdCrumbMap.New(slW * slH);
  const FLOAT fSizeY = box.y1 - box.y0;
  for (SLONG r = 0; r < slH; r++) {
    for (SLONG c = 0; c < slW; c++) {
      const FLOAT fX = box.x0 + (box.x1 - box.x0) * ((FLOAT)c + 0.5f) / (FLOAT)slW;
      const FLOAT fZ = box.z0 + (box.z1 - box.z0) * ((FLOAT)r + 0.5f) / (FLOAT)slH;
      // A flat terrain has a box of no height, so the fraction is set to 0 instead of dividing by
      // zero.
      const FLOAT fF = fSizeY > 0.0f ? (tstCrumbTerrainHeight(fX, fZ, ctt_fAmplitude) - box.y0) / fSizeY : 0.0f;
      CCrumbMapData &cmd = cl.cl_acmdCrumbMap[r * slW + c];
      // Heights are stored as 1 to 65535 and never 0: the box's bottom gives 1, its middle 32768,
      // its top 65535. The clamp catches texel centres where the wave goes slightly beyond the
      // box, which was measured at the vertices.
      cmd.cmd_uwHeight = (UWORD)std::clamp(1.0f + 65534.0f * fF, 1.0f, 65535.0f);
      cmd.cmd_uwTypeSizes = uwTypeSizes;
      cmd.cmd_colLight = gfxEncodeRGBE8(0.25f, 0.25f, 0.25f);
      cmd.cmd_colDiffuse = 0x80A0A0A0UL;
    }
  }
  cl.cl_ulBakingAge++;
}

// The instance goes first because it refers to the configuration, the layout and the target, and
// the target goes before the terrain model it shows. Make and the destructor also call this on an
// empty object, and the cleared pointers keep a second call from deleting anything twice.
void CTstCrumbTerrain::Free(void) {
  crmDeleteInstance(ctt_pci);
  ctt_pci = nullptr;
  if (ctt_pmrTarget != nullptr) ctt_pmrTarget->DeleteSubtree();
  ctt_pmrTarget = nullptr;
  ctt_pclLayout = nullptr;
  ctt_pccConfig = nullptr;
  ctt_pmcCrumb = nullptr;
  ctt_pmcTerrain = nullptr;
}
