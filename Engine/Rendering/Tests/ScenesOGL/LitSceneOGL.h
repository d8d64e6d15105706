#pragma once
// The lit scene of the scene pictures on the GL device: a floor and boxes of
// models made in code with the standard shader, a row of equal columns drawn
// as one instance group, a distant light with its cascades, an omni light
// with its cube shadow, a spot light with a projector texture in front of
// the boxes, and a model group far enough away to draw as its baked batch.
// A fixture for the pictures drawn from it; puts back what it changes.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <gtest/gtest.h>

// An 8 x 8 projector picture: a warm checkerboard.
inline Ptr<CStaticTexture> litProjectorPicture(void) {
  std::vector<ULONG> aul(64);
  for (INDEX y = 0; y < 8; y++) {
    for (INDEX x = 0; x < 8; x++) aul[(size_t)(y * 8 + x)] = ((x ^ y) & 2) ? 0xFFFFE0A0UL : 0xFF402010UL;
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

inline Quaternion litHeadingPitch(FLOAT fHeading, FLOAT fPitch) {
  return mthAxisAngleToQuaternion(0, 1, 0, fHeading * MTH_PI / 180.0f) *
         mthAxisAngleToQuaternion(1, 0, 0, fPitch * MTH_PI / 180.0f);
}

// A light source of the kind, active, with the shadow-buffer renderable
// through which the views that see its volume ask for its shadows; the
// light goes to apls and the shadow renderable to apre.
template<class T>
T *litNewLight(const QuatVect &qv, const Color3f &col, const Box3f &boxInfluence, std::vector<CLightSource *> &apls,
               std::vector<CRenderable *> &apre) {
  T *pls = new (mdTypeOf<T>()) T;
  pls->as_ulFlags |= ASF_OWNERLESS;
  pls->ls_vcolDiffuse = col;
  pls->ls_boxInfluence = boxInfluence;
  pls->SetAbsolutePlacement(qv);
  pls->Activate();
  apls.push_back(pls);
  CShadowBufferRenderable *psbr = new (mdTypeOf<CShadowBufferRenderable>()) CShadowBufferRenderable;
  psbr->as_ulFlags |= ASF_OWNERLESS;
  psbr->sbr_plsLight = pls;
  psbr->SetAbsolutePlacement(qv);
  psbr->Activate();
  apre.push_back(psbr);
  return pls;
}

class CLitSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL ls_bs;
  BOOL ls_bPrograms = FALSE;
  std::vector<Ptr<CShaderPreset>> ls_apsp;
  std::vector<Ptr<CMesh>> ls_apmesh;
  std::vector<Ptr<CModelConfiguration>> ls_apmc;
  std::vector<CRenderable *> ls_apre;     // deleted in reverse order
  std::vector<CLightSource *> ls_apls;
  CModelGroupRenderable *ls_pmgr = nullptr;
  Ptr<CStaticTexture> ls_ptxProjector;

  void SetUp(void) override {
    std::string strWhy;
    if (!ls_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    for (CBoxRenderable *pbr : ls_bs.bs_apbr) pbr->DeleteSubtree();
    ls_bs.bs_apbr.clear();
    tstStartModelDrawing();
    ls_bPrograms = TRUE;
    BuildScene();
  }
  void TearDown(void) override {
    for (auto it = ls_apre.rbegin(); it != ls_apre.rend(); ++it) (*it)->DeleteSubtree();
    ls_apre.clear();
    for (CLightSource *pls : ls_apls) pls->DeleteSubtree();
    ls_apls.clear();
    ls_apmc.clear();
    ls_apmesh.clear();
    ls_apsp.clear();
    ls_ptxProjector = nullptr;
    if (ls_bPrograms) {
      tstStopModelDrawing();
    }
    ls_bs.Stop();
  }

  CShaderPreset *Material(COLOR col) {
    CShaderPreset *psp = tstNewStandardMaterial(col);
    ls_apsp.push_back(psp);
    return psp;
  }
  CModelConfiguration *Configuration(CMesh *pmesh, FLOAT fMaxDistance) {
    ls_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, fMaxDistance);
    ls_apmc.push_back(pmc);
    return pmc;
  }
  CModelRenderable *Model(CModelConfiguration *pmc, const Vector3f &vPosition, FLOAT fHeading = 0.0f,
                          BOOL bActivate = TRUE) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(litHeadingPitch(fHeading, 0.0f), vPosition));
    // A little light where no light reaches.
    pmr->mr_vAmbientBias = Vector3f(0.08f, 0.08f, 0.1f);
    if (bActivate) pmr->Activate();
    ls_apre.push_back(pmr);
    return pmr;
  }
  template<class T> T *Light(const QuatVect &qv, const Color3f &col, const Box3f &boxInfluence) {
    return litNewLight<T>(qv, col, boxInfluence, ls_apls, ls_apre);
  }

  // Steps frames until the model group's batch is finished (it bakes one
  // member a frame); FALSE when it never finished.
  BOOL RenderUntilBatched(void) {
    for (INDEX ctFrames = 0; ctFrames < 20; ctFrames++) {
      ls_bs.RenderFrame();
      if (ls_pmgr->mgr_pmgcCache != nullptr && ls_pmgr->mgr_pmgcCache->mgc_bFinished) return TRUE;
    }
    return FALSE;
  }

  void BuildScene(void) {
    CModelConfiguration *pmcFloor = Configuration(tstNewFloorMesh(40.0f, Material(0xFF909090UL)), 1000.0f);
    Model(pmcFloor, Vector3f(0, -2, -30));
    CModelConfiguration *pmcBox = Configuration(tstNewBoxMesh(Vector3f(1, 1, 1), Material(0xFFC04040UL)), 500.0f);
    Model(pmcBox, Vector3f(-3, -2, -10), 20.0f);
    CModelConfiguration *pmcCrate = Configuration(tstNewBoxMesh(Vector3f(0.75f, 1.5f, 0.75f), Material(0xFF40A0C0UL)), 500.0f);
    Model(pmcCrate, Vector3f(3, -2, -12), -30.0f);
    // Equal columns: one instance group.
    CModelConfiguration *pmcColumn = Configuration(tstNewColumnMesh(0.4f, 5.0f, 30.0f, Material(0xFFD0D0B0UL)), 500.0f);
    for (INDEX i = 0; i < 6; i++) Model(pmcColumn, Vector3f(-7.5f + 3.0f * i, -2, -18));
    // A group of small boxes far away, drawn as its batch.
    ls_pmgr = new (mdTypeOf<CModelGroupRenderable>()) CModelGroupRenderable;
    ls_pmgr->as_ulFlags |= ASF_OWNERLESS;
    ls_pmgr->mgr_fStartDistance = 40.0f;
    ls_pmgr->mgr_fStopDistance = 400.0f;
    ls_pmgr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -2, -60)));
    CModelConfiguration *pmcSmall = Configuration(tstNewBoxMesh(Vector3f(1.0f, 0.75f, 1.0f), Material(0xFF60C060UL)), 500.0f);
    for (INDEX i = 0; i < 5; i++) {
      CModelRenderable *pmr = Model(pmcSmall, Vector3f(-8.0f + 4.0f * i, -2, -60.0f - (i & 1) * 3.0f), 15.0f * i, FALSE);
      ls_pmgr->AddModel(pmr, 32);
    }
    ls_pmgr->Activate();
    ls_apre.push_back(ls_pmgr);

    // The sun from behind the viewer's left, its box around the scene.
    Light<CDistantLightSource>(QuatVect(litHeadingPitch(-35.0f, -50.0f), Vector3f(0, 0, 0)), Color3f(0.7f, 0.7f, 0.6f),
                               Box3f(-50, -50, -100, 50, 50, 100));
    COmniLightSource *pols = Light<COmniLightSource>(QuatVect(Quaternion::Identity(), Vector3f(1, 0.5f, -9)),
                                                     Color3f(1.0f, 0.6f, 0.3f), Box3f(-6, -6, -6, 6, 6, 6));
    pols->ls_fMaxRange = 6.0f;
    ls_ptxProjector = litProjectorPicture();
    CSpotLightSource *psls = Light<CSpotLightSource>(QuatVect(litHeadingPitch(0.0f, -80.0f), Vector3f(0.5f, 3, -6)),
                                                     Color3f(1.5f, 1.5f, 2.5f), Box3f(-5, -5, -10, 5, 5, 0));
    psls->ls_fMaxRange = 10.0f;
    psls->ls_fInnerConeCos = 0.9f;
    psls->ls_fOuterConeCos = 0.8f;
    psls->ls_ptxProjector = ls_ptxProjector.Get();
  }
};
