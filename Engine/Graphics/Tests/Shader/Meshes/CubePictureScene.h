#pragma once
// The picture scene of the mesh renderer: the default cube, turned so that
// three faces show, drawn through shaRenderPrecachedModel with a material
// into a 64 x 64 draw port under a perspective view, as the renderers draw
// a model. Compared with reference images in Tests/Data; a missing
// reference is written from the image and the test is skipped (a failure
// when CI=true).

#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#define CUBE_PICTURE_SIZE 64

// The cube's placement: turned 35 degrees about the vertical and tipped
// 25 degrees towards the viewer.
inline Matrix34f cubePictureCubePlacement(void) {
  const Matrix33f mHeading = mthAxisAngleToMatrix(0, 1, 0, 35.0f * 3.14159265f / 180.0f);
  const Matrix33f mPitch = mthAxisAngleToMatrix(1, 0, 0, 25.0f * 3.14159265f / 180.0f);
  return Matrix34f(mPitch * mHeading, Vector3f(0, 0, 0));
}

// Clears the draw port to the colour with depth 1, and sets a 50-degree
// perspective with the viewer 2.4 units in front of the origin (views look
// down -Z).
inline void cubePictureBeginView(CGfxDevice *pgd, COLOR colClear) {
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetCullFace(GFX_NONE);
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, colClear, 1.0f, 0);
  Matrix44f mProjection;
  mthPerspectiveFromVerticalFOV(mProjection, 50.0f * 3.14159265f / 180.0f, 1.0f, 0.1f, 100.0f);
  pgd->SetProjection(mProjection);
  pgd->SetViewPlacement(Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -2.4f));
}

// Draws the default cube with the material (every surface) as the scene's
// model renderer would: precache, object placement, hardware-skinning flag,
// and every model record from 1 with record 1 as the root. The instance
// drawn is the given one (its decals, its mutator) or a plain one.
inline void cubePictureDrawCube(CShaderPreset *pspMaterial, CModelInstance *pmi = nullptr) {
  Ptr<CMesh> pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  CModelInstance miPlain;
  CModelInstance &mi = pmi != nullptr ? *pmi : miPlain;
  Ptr<CModelConfiguration> pmcOld = mi.mi_pmcConfiguration;
  mi.SetConfiguration(pmc);
  const Matrix34f mPlacement = cubePictureCubePlacement();
  CPrecacheSettingsScope pss(SPrecacheSettings{});
  mdlClearPrecacheTables();
  mdlPrecacheModelData(&mi, mPlacement, SModelRenderParams());
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX i = 0; i < mp.mp_apsuSurfaces.Count(); i++) mp.mp_apsuSurfaces[i].psu_pmtrMaterial = pspMaterial;
  shaSetObjectPlacement(mPlacement, pmesh->GetRenderMesh()->GetBoundingBox(), TRUE, FALSE);
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  const BOOL bOldSkinning = pds.pds_bHardwareSkinning;
  const ULONG ulOldMask = pds.pds_ulAllowedLockMask;
  pds.pds_bHardwareSkinning = mdl_bHardwareSkinning;
  pds.pds_ulAllowedLockMask = MDL_LOCK_ALL;
  pds.pds_iRootModel = 1;
  for (INDEX i = 1; i < mp.mp_apmModels.Count(); i++) shaRenderPrecachedModel(i);
  pds.pds_bHardwareSkinning = bOldSkinning;
  pds.pds_ulAllowedLockMask = ulOldMask;
  pds.pds_iRootModel = 0;
  mdlClearPrecacheTables();
  mi.SetConfiguration(pmcOld);
}

// Into a draw port: the clear, the view, then the drawing.
template<class FDraw> void cubePictureDrawInView(CDrawPort *pdp, COLOR colClear, FDraw fDraw) {
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, 0);
  cubePictureBeginView(gfx_pGfxDevice, colClear);
  fDraw();
  shaResetStreams();
}

// Three overlapping translucent particle quads in front of the cube, in
// the frame's particle batch (memory mode, sorted far to near), drawn as
// one section with the material; returns the quads drawn.
inline INDEX cubePictureDrawParticles(CShaderPreset *pspMaterial) {
  CParticleBatch &pb = renGetParticleBatch();
  pb.Clear();
  pb.pb_bOn = TRUE;
  pb.pb_iMode = 2;
  pb.pb_pspMaterial = pspMaterial;
  const FLOAT afCentre[3][3] = {{-0.45f, 0.25f, 0.9f}, {0.0f, -0.05f, 1.0f}, {0.45f, 0.25f, 1.1f}};
  const COLOR acol[3] = {0xC0FF4020UL, 0xA040FF40UL, 0x904080FFUL};
  for (INDEX iQuad = 0; iQuad < 3; iQuad++) {
    // The viewer stands 2.4 in front of the origin.
    pb.pb_apskKeys.Push().psk_iQuad = iQuad;
    pb.pb_apskKeys[iQuad].psk_fDepth = 2.4f - afCentre[iQuad][2];
    const FLOAT x = afCentre[iQuad][0], y = afCentre[iQuad][1], z = afCentre[iQuad][2], r = 0.3f;
    const Vector3f av[4] = {Vector3f(x - r, y + r, z), Vector3f(x - r, y - r, z), Vector3f(x + r, y - r, z),
                            Vector3f(x + r, y + r, z)};
    const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    for (INDEX i = 0; i < 4; i++) {
      pb.pb_avPositions.Push(av[i]);
      pb.pb_avTexCoords.Push(avUV[i]);
      pb.pb_acolColors.Push(acol[iQuad]);
      pb.pb_acolIllumination.Push(0xFFFFFFFFUL);
      pb.pb_appPivots.Push();
    }
  }
  pb.pb_ctVertices = 12;
  const INDEX ctDrawn = renFlushParticleSection(REN_FLUSH_ALL);
  pb.Clear();
  return ctDrawn;
}

// A material of one configuration: the shader with its own copy of the
// arguments (or of the shader's defaults when none are given).
inline CShaderPreset *cubePictureNewMaterial(CShader *psh, const CShaderArgs *psa) {
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  CShaderConfig &sc = psp->sc_ascShaderConfigs[0];
  sc.sc_pshShader = psh;
  if (psa == nullptr) psa = psh->GetDefaultArgs();
  sc.sc_pspParams = psa != nullptr ? psa->Clone() : nullptr;
  psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;
  return psp;
}

// The materials of the pictures. The standard shader's base texture, when
// asked for, is the engine's default texture on the "Default" UV map.
inline CShaderPreset *cubePictureNewStandardMaterial(BOOL bBaseTexture) {
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  if (bBaseTexture) {
    Ptr<CTexture> ptxDefault = texCreateDefaultTexture();
    psa->sp_ptxBase.value = ptxDefault;
    psa->sp_idBaseUVMap.value = IDENT("Default");
  }
  CShaderPreset *psp = cubePictureNewMaterial(psh, psa);
  obDeleteObject(psa);
  return psp;
}

// A plain surface: the default texture tinted warm, its ambient from the
// default light and a little illumination of its own.
inline CShaderPreset *cubePictureNewPlainMaterial(void) {
  Ptr<CPlainShader> psh = new (mdTypeOf<CPlainShader>()) CPlainShader;
  CPlainShaderArgs sa;
  Ptr<CTexture> ptxDefault = texCreateDefaultTexture();
  sa.sp_ptxBase.value = ptxDefault;
  sa.sp_idBaseUVMap.value = IDENT("Default");
  sa.sp_colBase.value = 0xFFFFD0A0UL;
  sa.sp_vcolIlluminate.value = Color3f(0.2f, 0.2f, 0.2f);
  return cubePictureNewMaterial(psh, &sa);
}

// Translucent, double-sided particles in their own colours.
inline CShaderPreset *cubePictureNewParticleMaterial(void) {
  Ptr<CParticleShader> psh = new (mdTypeOf<CParticleShader>()) CParticleShader;
  CParticleShaderArgs sa;
  sa.sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  sa.sp_bDoubleSided.value = TRUE;
  sa.sp_colShade.value = 0xFF7F7F7FUL;
  return cubePictureNewMaterial(psh, &sa);
}

enum CubePictureResult { CPR_MATCHES, CPR_DIFFERS, CPR_WRITTEN, CPR_UNREADABLE };

// Compares the picture with its reference; a missing reference is written
// from it (never under CI=true). ctDifferent gets the pixels that differ by
// more than the tolerance in a channel.
inline CubePictureResult cubePictureCompare(const char *strName, const std::vector<ULONG> &aul, INDEX iTolerance,
                                            INDEX ctAllowed, INDEX &ctDifferent, std::string &strPath) {
  const PIX pixSize = CUBE_PICTURE_SIZE;
  strPath = gfxTestDataPath(strName);
  ctDifferent = -1;
  if (aul.size() != (size_t)pixSize * pixSize) return CPR_UNREADABLE;
  std::vector<ULONG> aulReference;
  if (!gfxTestReadPPM(strPath, pixSize, pixSize, aulReference)) {
    const char *strCI = getenv("CI");
    if (strCI != nullptr && std::string(strCI) == "true") return CPR_UNREADABLE;
    return gfxTestWritePPM(strPath, pixSize, pixSize, aul.data()) ? CPR_WRITTEN : CPR_UNREADABLE;
  }
  ctDifferent = gfxTestCountDifferentPixels(aul.data(), aulReference.data(), (INDEX)aul.size(), iTolerance);
  return ctDifferent <= ctAllowed ? CPR_MATCHES : CPR_DIFFERS;
}

// The test's verdict on a picture; skips it when its reference was just
// written.
#define CUBE_PICTURE_EXPECT_MATCH(strName, aul)                                                            \
  do {                                                                                                      \
    INDEX ctDifferent_ = -1;                                                                                \
    std::string strPath_;                                                                                   \
    const CubePictureResult cpr_ = cubePictureCompare(strName, aul, 4, 16, ctDifferent_, strPath_);         \
    if (cpr_ == CPR_WRITTEN) GTEST_SKIP() << "reference written: " << strPath_;                             \
    ASSERT_NE(cpr_, CPR_UNREADABLE) << "no reference image " << strPath_;                                  \
    EXPECT_EQ(cpr_, CPR_MATCHES) << ctDifferent_ << " pixels differ from " << strPath_;                     \
  } while (0)

// The picture is neither one colour nor the clear colour alone: the cube
// covers the centre and leaves the corners.
inline BOOL cubePictureShowsTheCube(const std::vector<ULONG> &aul, COLOR colClear) {
  if (aul.size() != (size_t)CUBE_PICTURE_SIZE * CUBE_PICTURE_SIZE) return FALSE;
  const ULONG ulCentre = aul[(CUBE_PICTURE_SIZE / 2) * CUBE_PICTURE_SIZE + CUBE_PICTURE_SIZE / 2] & 0xFFFFFF;
  const ULONG ulCorner = aul[1 * CUBE_PICTURE_SIZE + 1] & 0xFFFFFF;
  return ulCorner == (colClear & 0xFFFFFF) && ulCentre != ulCorner;
}
