#pragma once
// The effects scene of the scene pictures on the GL device: two boxes of
// models made in code carrying decals cut out of their faces, the right one
// mirrored, under a distant light. A fixture for the pictures drawn from
// it; puts back what it changes.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Shaders/Plain/PlainShaderService.h"

// An 8 x 8 decal picture that shows which way it faces: a red stripe on
// the left, a dark bar along the top, yellow elsewhere.
inline Ptr<CStaticTexture> fxsDecalPicture(void) {
  std::vector<ULONG> aul(64);
  for (INDEX y = 0; y < 8; y++) {
    for (INDEX x = 0; x < 8; x++) {
      ULONG ul = 0xFFFFD020UL;
      if (x < 3) ul = 0xFFD02020UL;
      if (y < 2) ul = 0xFF202020UL;
      aul[(size_t)(y * 8 + x)] = ul;
    }
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

class CEffectsSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL fs_bs;
  BOOL fs_bPrograms = FALSE;
  std::vector<Ptr<CShaderPreset>> fs_apsp;
  std::vector<Ptr<CMesh>> fs_apmesh;
  std::vector<Ptr<CModelConfiguration>> fs_apmc;
  std::vector<CRenderable *> fs_apre;  // deleted in reverse order
  std::vector<CLightSource *> fs_apls;
  Ptr<CStaticTexture> fs_ptxDecal;
  Ptr<CDecalConfig> fs_pdc;
  CModelRenderable *fs_pmrLeft = nullptr;
  CModelRenderable *fs_pmrRight = nullptr;

  void SetUp(void) override {
    std::string strWhy;
    if (!fs_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    for (CBoxRenderable *pbr : fs_bs.bs_apbr) pbr->DeleteSubtree();
    fs_bs.bs_apbr.clear();
    tstStartModelDrawing();
    svcStartPlainShader();
    fs_bPrograms = TRUE;
    shaSetDecalHolderRenderer(shaRenderDecalHolder);
    BuildScene();
  }
  void TearDown(void) override {
    shaSetDecalHolderRenderer(nullptr);
    for (auto it = fs_apre.rbegin(); it != fs_apre.rend(); ++it) (*it)->DeleteSubtree();
    fs_apre.clear();
    for (CLightSource *pls : fs_apls) pls->DeleteSubtree();
    fs_apls.clear();
    fs_apmc.clear();
    fs_apmesh.clear();
    fs_apsp.clear();
    fs_pdc = nullptr;
    fs_ptxDecal = nullptr;
    dcl_dbdBuildData.Clear();
    if (fs_bPrograms) {
      svcStopPlainShader();
      tstStopModelDrawing();
    }
    fs_bs.Stop();
  }

  CShaderPreset *Material(COLOR col) {
    Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    psp->sc_ascShaderConfigs.New(1);
    psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
    CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
    psa->sp_colBase.value = col;
    psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    fs_apsp.push_back(psp);
    return psp;
  }
  CModelConfiguration *Configuration(CMesh *pmesh, FLOAT fMaxDistance) {
    fs_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, fMaxDistance);
    fs_apmc.push_back(pmc);
    return pmc;
  }
  CModelRenderable *Model(CModelConfiguration *pmc, const Vector3f &vPosition, FLOAT fHeading = 0.0f) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS | ASF_DYNAMIC_DECALS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(litHeadingPitch(fHeading, 0.0f), vPosition));
    pmr->mr_vAmbientBias = Vector3f(0.15f, 0.15f, 0.18f);
    pmr->Activate();
    fs_apre.push_back(pmr);
    return pmr;
  }
  // The decal material: the plain shader over the decal picture on the
  // decal's own coordinates.
  CDecalConfig *DecalConfig(void) {
    fs_ptxDecal = fxsDecalPicture();
    CShaderPreset *psp = cubePictureNewPlainMaterial();
    fs_apsp.push_back(psp);
    auto *psa = static_cast<CPlainShaderArgs *>(psp->sc_ascShaderConfigs[0].sc_pspParams);
    psa->sp_idBaseUVMap.value = IDENT("Texture");
    psa->sp_ptxBase.value = fs_ptxDecal.Get();
    psa->sp_colBase.value = 0xFFFFFFFFUL;
    fs_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    fs_pdc->dc_vSize = Vector2f(1.2f, 1.2f);
    fs_pdc->dc_pspShader = psp;
    return fs_pdc;
  }
  // A decal on the front face (facing the viewer) of a box standing at the
  // position with half size 1.
  static Matrix34f FrontFace(const Vector3f &vBox, FLOAT fX) {
    return Matrix34f(1, 0, 0, vBox.x + fX, 0, 1, 0, vBox.y + 1.0f, 0, 0, 1, vBox.z + 1.0f);
  }

  void BuildScene(void) {
    CModelConfiguration *pmcFloor = Configuration(tstNewFloorMesh(30.0f, Material(0xFF708060UL)), 1000.0f);
    Model(pmcFloor, Vector3f(0, -2, -20));
    CModelConfiguration *pmcBox = Configuration(tstNewBoxMesh(Vector3f(1, 1, 1), Material(0xFF9090A0UL)), 500.0f);
    const Vector3f vLeft(-2.6f, -2, -7), vRight(2.6f, -2, -7);
    fs_pmrLeft = Model(pmcBox, vLeft);
    fs_pmrRight = Model(pmcBox, vRight);
    fs_pmrRight->SetStretch(Vector3f(-1, 1, 1));
    CDecalConfig *pdc = DecalConfig();
    // The same decal on both: the mirrored box shows it as in the world.
    CStaticStackArray<SDecalTarget> adt;
    renCollectModelDecals(1, pdc, FrontFace(vLeft, 0.2f), Box2f(0, 0, 1, 1), 89.0f, 0.0f, Vector2f(1, 1), adt);
    renCollectModelDecals(2, pdc, FrontFace(vRight, 0.2f), Box2f(0, 0, 1, 1), 89.0f, 0.0f, Vector2f(1, 1), adt);
    // And one mirrored by its size factors on the left box's side.
    const Matrix34f mSide(0, 0, 1, vLeft.x + 1.0f, 0, 1, 0, vLeft.y + 1.2f, -1, 0, 0, vLeft.z);
    renCollectModelDecals(3, pdc, mSide, Box2f(0, 0, 1, 1), 89.0f, 0.0f, Vector2f(-0.6f, 0.6f), adt);

    Light<CDistantLightSource>(QuatVect(litHeadingPitch(-35.0f, -50.0f), Vector3f(0, 0, 0)), Color3f(0.8f, 0.8f, 0.7f),
                               Box3f(-50, -50, -100, 50, 50, 100));
  }
  template<class T> T *Light(const QuatVect &qv, const Color3f &col, const Box3f &boxInfluence) {
    T *pls = new (mdTypeOf<T>()) T;
    pls->as_ulFlags |= ASF_OWNERLESS;
    pls->ls_vcolDiffuse = col;
    pls->ls_boxInfluence = boxInfluence;
    pls->SetAbsolutePlacement(qv);
    pls->Activate();
    fs_apls.push_back(pls);
    return pls;
  }
};
