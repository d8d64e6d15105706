// A region decal of many regions (a long road) is cut in runs of regions:
// every run's geometry lands, under the one identifier, and covers what a
// single region over the same strip covers.
#include "Engine/Rendering/Decals/RegionDecals.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

class CLrdShader : public CShader {
public:
  explicit CLrdShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

// The strip x0..x1 by z0..z1 on the floor, as one region.
void AddStrip(CStaticStackArray<CRoadSegmentRegion> &arsr, FLOAT fX0, FLOAT fX1, FLOAT fZ0, FLOAT fZ1) {
  CRoadSegmentRegion &rsr = arsr.Push();
  rsr.rsr_avPlanes.Push(Vector4f(1, 0, 0, -fX0));
  rsr.rsr_avPlanes.Push(Vector4f(0, 0, -1, fZ1));
  rsr.rsr_avPlanes.Push(Vector4f(-1, 0, 0, fX1));
  rsr.rsr_avPlanes.Push(Vector4f(0, 0, 1, -fZ0));
  const Vector3f avCorners[4] = {Vector3f(fX0, 0, fZ0), Vector3f(fX0, 0, fZ1), Vector3f(fX1, 0, fZ1),
                                 Vector3f(fX1, 0, fZ0)};
  for (INDEX i = 0; i < 4; i++) rsr.rsr_avCorners[i] = avCorners[i];
  rsr.rsr_boxRegion = Box3f(fX0, -0.25f, fZ0, fX1, 0.25f, fZ1);
}

// The area of the instance's decal triangles of the identifier.
FLOAT DecalArea(CModelInstance *pmi, ULONG ulDecalID) {
  FLOAT fArea = 0.0f;
  const CModelDecalHolder *pmdh = pmi->mi_pmdhDecals;
  for (INDEX s = 0; pmdh != nullptr && s < pmdh->mdh_csdh.Count(); s++) {
    const CDecalHolder *pdh = pmdh->mdh_csdh[s]->sdh_pdh;
    for (INDEX b = 0; pdh != nullptr && b < pdh->dh_cdtbBatches.Count(); b++) {
      CDecalTypeBatch &dtb = *pdh->dh_cdtbBatches[b];
      const CStaticArray<UBYTE> &aubVertices = dtb.m_pvbVertex->GetData();
      const CStaticArray<UBYTE> &aubIndices = dtb.m_pibIndex->GetData();
      INDEX iTriangle = 0;
      for (INDEX d = 0; d < dtb.m_adgDecals.Count(); d++) {
        const CDecalGeometry &dg = dtb.m_adgDecals[d];
        for (INDEX t = iTriangle; dg.dg_ulDecalID == ulDecalID && t < iTriangle + dg.dg_ctTriangles; t++) {
          Vector3f av[3];
          for (INDEX k = 0; k < 3; k++) {
            UWORD uw;
            memcpy(&uw, &aubIndices[(t * 3 + k) * 2], 2);
            memcpy(&av[k].x, &aubVertices[dtb.m_ulPositionOffset + uw * 12], 12);
          }
          fArea += 0.5f * Length(Cross(av[1] - av[0], av[2] - av[0]));
        }
        iTriangle += dg.dg_ctTriangles;
      }
    }
  }
  return fArea;
}

}  // namespace

TEST(LongRegionDecals, ManyRegionsCoverWhatOneRegionOverTheSameStripCovers) {
  rttDeclareCore("Engine");
  CCurrentDevice cd;
  Ptr<CLrdShader> psh = memNewTypedObject<CLrdShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
  psp->sc_ascShaderConfigs[0].sc_pspParams = psh->GetDefaultArgs()->Clone();
  Ptr<CMesh> pmesh = tstNewGridMesh(10.0f, 50, TRUE, psp);
  Ptr<CModelConfiguration> pmc = tstNewModelConfiguration(pmesh, 1000.0f);
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(pmc);
  CModelInstance *pmi = pmr->GetModelInstance();
  const Box3f boxAll(-100, -100, -100, 100, 100, 100);

  // 300 strips of 5 cm from x = -7.5 to 7.5, 2 m wide; the third of them
  // cannot be used (a plane that is not finite).
  CStaticStackArray<CRoadSegmentRegion> arsrLong;
  for (INDEX i = 0; i < 300; i++) AddStrip(arsrLong, -7.5f + i * 0.05f, -7.5f + (i + 1) * 0.05f, -1.0f, 1.0f);
  arsrLong[2].rsr_avPlanes[0].x = NAN;
  CStaticStackArray<CRoadSegmentRegion> arsrOne;
  AddStrip(arsrOne, -7.5f, 7.5f, -1.0f, 1.0f);

  EXPECT_GT(renAddModelDecal(arsrLong, 5, pmi, pdc, 3.2f, boxAll, Vector3f(0, -1, 0)), 0);
  EXPECT_GT(renAddModelDecal(arsrOne, 6, pmi, pdc, 3.2f, boxAll, Vector3f(0, -1, 0)), 0);
  EXPECT_NEAR(DecalArea(pmi, 5), 30.0f - 0.1f, 0.01f);
  EXPECT_NEAR(DecalArea(pmi, 6), 30.0f, 0.01f);
  // Every run went under the one identifier: removing it leaves the other.
  mdlRemoveModelDecals(pmi, 5);
  EXPECT_EQ(DecalArea(pmi, 5), 0.0f);
  EXPECT_NEAR(DecalArea(pmi, 6), 30.0f, 0.01f);
  EXPECT_EQ(pmi->mi_pmdhDecals->mdh_ctTriangles, pmi->mi_pmdhDecals->CountTriangles());

  pmr->DeleteSubtree();
  dcl_dbdBuildData.Clear();
}
