// Decals on the default cube on the GL device (llvmpipe): quads lying in
// the cube's faces, drawn by the mesh renderer after each surface through
// the decal batch routine, win against the faces under them without depth
// fighting. Compared with a reference image in Tests/Data.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Plain/PlainShaderService.h"
#include <gtest/gtest.h>

namespace {

#define DPO_CLEAR_COLOR 0xFF203040UL
#define DPO_DECAL_COLOR 0xFFFF3020UL

// A quad of half size 0.3 in the face of the cube whose outward normal is
// the axis (sign, index), appended as one decal.
void DpoAddFaceDecal(CDecalHolder &dh, CDecalConfig *pdc, FLOAT fSign, INDEX iAxis, ULONG ulDecalID) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  dbd.Clear();
  const INDEX iU = (iAxis + 1) % 3, iV = (iAxis + 2) % 3;
  for (INDEX i = 0; i < 4; i++) {
    FLOAT af[3];
    af[iAxis] = 0.5f * fSign;
    af[iU] = (i & 1) ? 0.3f : -0.3f;
    af[iV] = (i & 2) ? 0.3f : -0.3f;
    dbd.dbd_avPositions.Push(Vector3f(af[0], af[1], af[2]));
    FLOAT afN[3] = {0, 0, 0};
    afN[iAxis] = fSign;
    dbd.dbd_avNormals.Push(Vector3f(afN[0], afN[1], afN[2]));
    dbd.dbd_avTextureUVs.Push(Vector2f((FLOAT)(i & 1), (FLOAT)(i >> 1)));
  }
  // Both windings: the material is single-sided and faces differ.
  for (UWORD uw : {0, 1, 2, 1, 3, 2, 0, 2, 1, 1, 2, 3}) dbd.dbd_auwIndices.Push(uw);
  dclAddDecalGeometry(&dh.dh_cdtbBatches, pdc, ulDecalID);
}

// The cube as the scene's model renderer draws it, with the decal holder
// of its one surface.
void DpoDrawCubeWithDecals(CShaderPreset *pspCube, CDecalConfig *pdc) {
  Ptr<CMesh> pmesh = static_cast<CMesh *>(resCreateDefaultMesh());
  CModelInstance mi;
  mi.mi_pmdhDecals = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
  psdh->sdh_pdh = new CDecalHolder;
  mi.mi_pmdhDecals->mdh_csdh.Add(psdh);
  ULONG ulID = 1;
  for (FLOAT fSign : {-1.0f, 1.0f}) {
    for (INDEX iAxis = 0; iAxis < 3; iAxis++) DpoAddFaceDecal(*psdh->sdh_pdh, pdc, fSign, iAxis, ulID++);
  }

  const Matrix34f mPlacement = cubePictureCubePlacement();
  mdlClearPrecache();
  const INDEX iModel = mdlPrecacheModelData(&mi, mPlacement, pmesh, 0);
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX i = 0; i < mp.mp_apsuSurfaces.Count(); i++) mp.mp_apsuSurfaces[i].psu_pmtrMaterial = pspCube;
  shaSetObjectPlacement(mPlacement, pmesh->me_boxBounds, TRUE, FALSE);
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_ulAllowedLockMask = MDL_LOCK_ALL;
  pds.pds_iRootModel = 1;
  CViewRenCmd vrc;
  vrc.vrc_bModelDecalsDrawn = TRUE;
  CViewRenCmd *pvrcOld = renSetCurrentView(&vrc);
  shaSetDecalHolderRenderer(shaRenderDecalHolder);
  shaRenderPrecachedModel(iModel);
  shaSetDecalHolderRenderer(nullptr);
  renSetCurrentView(pvrcOld);
  pds.pds_iRootModel = 0;
  mdlClearPrecache();
}

class DecalPicturesOGL : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    modCreateEngineModuleFile();
    svcStartDefaultShader();
    svcStartPlainShader();
    dpo_bStarted = TRUE;
  }
  void TearDown() override {
    if (!dpo_bStarted) return;
    dcl_dbdBuildData.Clear();
    svcStopPlainShader();
    svcStopDefaultShader();
  }

private:
  BOOL dpo_bStarted = FALSE;
};

}  // namespace

TEST_F(DecalPicturesOGL, DecalsLieOverTheCubesFacesWithoutDepthFighting) {
  Ptr<CShaderPreset> pspCube = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  Ptr<CShaderPreset> pspDecal = cubePictureNewPlainMaterial();
  auto *psa = static_cast<CPlainShaderArgs *>(pspDecal->sc_ascShaderConfigs[0].sc_pspParams);
  psa->sp_colBase.value = DPO_DECAL_COLOR;
  psa->sp_idBaseUVMap.value = IDENT("Texture");
  psa->sp_ptxBase.value = nullptr;  // the device's white: the decal is its colour
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdc->dc_pspShader = pspDecal;

  const auto Draw = [&]() {
    return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [&](CDrawPort *pdp) {
      renResetShaderLights();
      cubePictureDrawInView(pdp, DPO_CLEAR_COLOR, [&]() { DpoDrawCubeWithDecals(pspCube, pdc); });
    });
  };
  const std::vector<ULONG> aul = Draw();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, DPO_CLEAR_COLOR));
  // A window inside the decal of the face turned most to the viewer: every
  // pixel is the decal's, none of the cube's showing through.
  const ULONG ulCentre = aul[33 * CUBE_PICTURE_SIZE + 42];
  EXPECT_GT((ulCentre >> 16) & 0xFF, 2 * ((ulCentre >> 8) & 0xFF)) << std::hex << ulCentre;
  for (INDEX y = 30; y <= 36; y++) {
    for (INDEX x = 39; x <= 45; x++) EXPECT_EQ(aul[y * CUBE_PICTURE_SIZE + x], ulCentre) << x << "," << y;
  }
  EXPECT_EQ(Draw(), aul);
  CUBE_PICTURE_EXPECT_MATCH("ogl_decals.ppm", aul);
}
