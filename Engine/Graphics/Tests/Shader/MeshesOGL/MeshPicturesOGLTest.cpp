// Pictures of the GL device on llvmpipe: the default cube drawn through the
// mesh renderer with the default, the standard and the plain shader, and a
// particle section over it, and decals on its faces, each against its
// reference image. Set VIMO_WRITE_REFERENCE=1 (or delete the image) to make
// a reference again from this run.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include "Shaders/Plain/PlainShaderService.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <gtest/gtest.h>

namespace {

#define MPO_CLEAR_COLOR 0xFF203040UL
#define MPO_DECAL_COLOR 0xFFFF3020UL

// A quad of half size 0.3 in the face of the cube whose outward normal is
// the axis (sign, index), appended as one decal.
void MpoAddFaceDecal(CDecalHolder &dh, CDecalConfig *pdc, FLOAT fSign, INDEX iAxis, ULONG ulDecalID) {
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

// The cube with a decal on every face, drawn by the mesh renderer with the
// decal holder of its one surface while the view draws model decals.
void MpoDrawCubeWithDecals(CShaderPreset *pspCube, CDecalConfig *pdc) {
  CModelInstance mi;
  mi.mi_pmdhDecals = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
  psdh->sdh_iMeshLOD = psdh->sdh_iMeshSurface = psdh->sdh_iMeshInstance = 0;
  psdh->sdh_pdh = dclNewDecalHolder();
  mi.mi_pmdhDecals->mdh_csdh.Add(psdh);
  ULONG ulID = 1;
  for (FLOAT fSign : {-1.0f, 1.0f}) {
    for (INDEX iAxis = 0; iAxis < 3; iAxis++) MpoAddFaceDecal(*psdh->sdh_pdh, pdc, fSign, iAxis, ulID++);
  }
  CViewRenCmd vrc;
  vrc.vrc_bModelDecalsDrawn = TRUE;
  CViewRenCmd *pvrcOld = renSetCurrentView(&vrc);
  shaSetDecalHolderRenderer(shaRenderDecalHolder);
  cubePictureDrawCube(pspCube, &mi);
  shaSetDecalHolderRenderer(nullptr);
  renSetCurrentView(pvrcOld);
}

class MeshPicturesOGL : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    prjRegisterEmbeddedFiles();
    modCreateEngineModuleFile();
    svcStartDefaultShader();
    svcStartConsole();
    mpo_bStarted = TRUE;
  }
  void TearDown() override {
    if (!mpo_bStarted) return;
    svcStopConsole();
    svcStopDefaultShader();
  }
  // The cube with the material, grabbed from a new canvas.
  std::vector<ULONG> Picture(CShaderPreset *psp) {
    return PictureOf([psp]() { cubePictureDrawCube(psp); });
  }
  // The view cleared, then the drawing.
  template<class FDraw> std::vector<ULONG> PictureOf(FDraw fDraw) {
    return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [&fDraw](CDrawPort *pdp) {
      renResetShaderLights();
      cubePictureDrawInView(pdp, MPO_CLEAR_COLOR, fDraw);
    });
  }

private:
  BOOL mpo_bStarted = FALSE;
};

}  // namespace

TEST_F(MeshPicturesOGL, TheCubeWithTheDefaultShader) {
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  const std::vector<ULONG> aul = Picture(psp);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  // The same picture twice: nothing of one draw leaks into the next.
  EXPECT_EQ(Picture(psp), aul);
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_default.ppm", aul);
}

// The base texture slot keeps the device's default for the diffuse role:
// the default cube has no tangents, and the standard programs sample the
// base texture through a tangent frame.
TEST_F(MeshPicturesOGL, TheCubeWithTheStandardShaderLitByTheDefaultLight) {
  shaSetupStandardShaderPrograms();
  Ptr<CShaderPreset> psp = cubePictureNewStandardMaterial(FALSE);
  const std::vector<ULONG> aul = Picture(psp);
  shaReleaseStandardShaderPrograms();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  // Lit from above: the top is brighter than the sides.
  EXPECT_GT(aul[18 * CUBE_PICTURE_SIZE + 32] & 0xFF, aul[40 * CUBE_PICTURE_SIZE + 32] & 0xFF);
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_standard.ppm", aul);
}

TEST_F(MeshPicturesOGL, TheCubeWithThePlainShader) {
  svcStartPlainShader();
  Ptr<CShaderPreset> psp = cubePictureNewPlainMaterial();
  const std::vector<ULONG> aul = Picture(psp);
  svcStopPlainShader();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_plain.ppm", aul);
}

TEST_F(MeshPicturesOGL, AParticleSectionOverTheCube) {
  svcStartParticleShader();
  Ptr<CShaderPreset> pspCube = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  Ptr<CShaderPreset> pspParticles = cubePictureNewParticleMaterial();
  INDEX ctDrawn = 0;
  const std::vector<ULONG> aul = PictureOf([&]() {
    cubePictureDrawCube(pspCube);
    ctDrawn = cubePictureDrawParticles(pspParticles);
  });
  svcStopParticleShader();
  EXPECT_EQ(ctDrawn, 3);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("ogl_particles.ppm", aul);
}

TEST_F(MeshPicturesOGL, DecalsLieOverTheCubesFacesWithoutDepthFighting) {
  Ptr<CShaderPreset> pspCube = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  Ptr<CShaderPreset> pspDecal = cubePictureNewPlainMaterial();
  auto *psa = static_cast<CPlainShaderArgs *>(pspDecal->sc_ascShaderConfigs[0].sc_pspParams);
  psa->sp_colBase.value = MPO_DECAL_COLOR;
  psa->sp_idBaseUVMap.value = IDENT("Texture");
  psa->sp_ptxBase.value = nullptr;  // the device's white: the decal is its colour
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdc->dc_pspShader = pspDecal;

  svcStartPlainShader();
  const auto Draw = [&]() { return PictureOf([&]() { MpoDrawCubeWithDecals(pspCube, pdc); }); };
  const std::vector<ULONG> aul = Draw();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  // A window inside the decal of the face turned most to the viewer: every
  // pixel is the decal's, none of the cube's showing through.
  const ULONG ulCentre = aul[33 * CUBE_PICTURE_SIZE + 42];
  EXPECT_GT((ulCentre >> 16) & 0xFF, 2 * ((ulCentre >> 8) & 0xFF)) << std::hex << ulCentre;
  for (INDEX y = 30; y <= 36; y++) {
    for (INDEX x = 39; x <= 45; x++) EXPECT_EQ(aul[y * CUBE_PICTURE_SIZE + x], ulCentre) << x << "," << y;
  }
  EXPECT_EQ(Draw(), aul);
  svcStopPlainShader();
  dcl_dbdBuildData.Clear();
  CUBE_PICTURE_EXPECT_MATCH("ogl_decals.ppm", aul);
}
