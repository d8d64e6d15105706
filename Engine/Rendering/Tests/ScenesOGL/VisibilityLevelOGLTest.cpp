// A level of four rooms joined by doorways, built in code around the lit
// scene, drawn through the whole frame on the GL device: the camera stands
// in the first room and sees the second through a doorway; the third (with
// the far model group) is shown only by a monitor whose camera stands in
// it, and the fourth lies behind the first room's side wall. A wall mirror
// (on the first room's right wall, at the picture's right edge),
// a sky in the background view, haze, a fog volume in the second room,
// primitives, a rope and a cloth complete the picture.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Rendering/Tests/Support/TestMirrors.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPass.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <gtest/gtest.h>

namespace {

// A 4 x 4 sky picture: light at the bottom, the colour above.
Ptr<CStaticTexture> LevelSkyPicture(COLOR colTop) {
  std::vector<ULONG> aul(16);
  for (INDEX i = 0; i < 16; i++) aul[(size_t)i] = i < 8 ? colTop : 0xFFC8D8F0UL;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// The first scope of that name below the node, breadth first.
const CProfileTimer *FindScope(const CProfileTimer *ppt, const IDENT &idName) {
  std::vector<const CProfileTimer *> appt = {ppt};
  for (size_t i = 0; i < appt.size(); i++) {
    for (const CProfileTimer *pptChild = appt[i]->GetFirstChild(); pptChild != nullptr;
         pptChild = pptChild->GetNextSibling()) {
      if (pptChild->pt_idName == idName) return pptChild;
      appt.push_back(pptChild);
    }
  }
  return nullptr;
}

class VisibilityLevelOGL : public CLitSceneOGL {
protected:
  CVisibilityRooms *vl_pvr = nullptr;
  INDEX vl_aiRooms[4] = {-1, -1, -1, -1};
  std::vector<Ptr<CStaticTexture>> vl_aptxSky;
  Ptr<CCanvasTexture> vl_pctCamera;
  CTestRopeSoftBody vl_rsb;
  CTestClothSoftBody vl_csb;
  CFogRenderable *vl_pfr = nullptr;
  CCameraRenderable *vl_pcr = nullptr;
  BOOL vl_bProfiling = FALSE;

  void SetUp(void) override {
    CLitSceneOGL::SetUp();
    if (IsSkipped()) return;
    // The rooms: 1 around the camera, 2 beyond the doorway ahead, 3 beyond
    // 2's far wall (the model group), 4 beside 1 on the right.
    CVisibilityDomain &vd = *ls_bs.bs_pwo->wo_pvdVisibility;
    vl_pvr = new CVisibilityRooms(vd);
    vl_aiRooms[0] = vl_pvr->AddRoom("Entrance", Box3f(-10, -2, -14, 10, 8, 2));
    vl_aiRooms[1] = vl_pvr->AddRoom("Hall", Box3f(-10, -2, -34, 10, 8, -14));
    vl_aiRooms[2] = vl_pvr->AddRoom("Depot", Box3f(-10, -2, -70, 10, 8, -34));
    vl_aiRooms[3] = vl_pvr->AddRoom("Side", Box3f(10, -2, -14, 30, 8, 2));
    vl_pvr->AddPortal(vl_aiRooms[0], vl_aiRooms[1], Box3f(-2, -2, -14, 2, 3, -14));
    vl_pvr->AddPortal(vl_aiRooms[1], vl_aiRooms[2], Box3f(6, -2, -34, 9, 1, -34));
    vl_pvr->AddPortal(vl_aiRooms[0], vl_aiRooms[3], Box3f(10, -2, 0, 10, 2, 1));
    vl_pvr->Build();
    // Everything shown so far is classified again into the rooms.
    for (CRenderable *pre : ls_apre) {
      if (pre->IsInDomain()) vd.ClassifyRenderable(pre);
    }

    // The walls the doorways are cut into: between the entrance and the
    // hall, and between the hall and the depot.
    CShaderPreset *pspWall = Material(0xFF8C7C6CUL);
    Model(Configuration(tstNewBoxMesh(Vector3f(4, 5, 0.25f), pspWall), 500.0f), Vector3f(-6, -2, -14));
    Model(Configuration(tstNewBoxMesh(Vector3f(4, 5, 0.25f), pspWall), 500.0f), Vector3f(6, -2, -14));
    Model(Configuration(tstNewBoxMesh(Vector3f(2, 2.5f, 0.25f), pspWall), 500.0f), Vector3f(0, 3, -14));
    Model(Configuration(tstNewBoxMesh(Vector3f(8, 5, 0.25f), pspWall), 500.0f), Vector3f(-2, -2, -34));
    Model(Configuration(tstNewBoxMesh(Vector3f(0.5f, 5, 0.25f), pspWall), 500.0f), Vector3f(9.5f, -2, -34));
    Model(Configuration(tstNewBoxMesh(Vector3f(1.5f, 3.5f, 0.25f), pspWall), 500.0f), Vector3f(7.5f, 1, -34));
    // A wall mirror on the entrance's right wall, facing into the room; the
    // camera sees its far end, which shows the doorway wall.
    CMirrorRenderable *pmr = tstCreateMirror(Vector3f(9.9f, 1.5f, -9.5f), Vector3f(-1, 0, 0), 6.0f, 3.0f, FALSE);
    pmr->Activate();
    ls_apre.push_back(pmr);

    // The sky: a cube around a background viewer far above the level.
    const QuatVect qvSky(Quaternion::Identity(), Vector3f(0, 5000, 0));
    ls_apre.push_back(tstPlaceBackgroundViewer(qvSky, 100.0f, Box3f(-1000, -1000, -1000, 1000, 1000, 1000)));
    CTexture *aptx[6];
    const COLOR acolSky[6] = {0xFF4060C0UL, 0xFF5070D0UL, 0xFF3050B0UL, 0xFF6080E0UL, 0xFF405020UL, 0xFF2040A0UL};
    for (INDEX i = 0; i < 6; i++) {
      vl_aptxSky.push_back(LevelSkyPicture(acolSky[i]));
      aptx[i] = vl_aptxSky.back().Get();
    }
    ls_apre.push_back(tstPlaceCube(100.0f, qvSky, aptx));

    // A camera in the depot looking at the model group, and its monitor on
    // the entrance's left.
    vl_pctCamera = tstNewCameraTexture();
    CCameraRenderable *pcr = vl_pcr = tstPlaceCamera(QuatVect(litHeadingPitch(0.0f, -5.0f), Vector3f(0, 1, -40)),
                                            Vector2l(128, 64), vl_pctCamera.Get());
    ls_apre.push_back(pcr);
    ls_apre.push_back(tstPlaceMonitor(pcr, Vector3f(3, 1.5f, 0.1f),
                                      QuatVect(litHeadingPitch(35.0f, 0.0f), Vector3f(-6, 2.2f, -9))));

    // Primitives, a rope and a cloth in the entrance.
    ls_apre.push_back(tstPlacePrimitive(CPrimitiveDesc(PRT_CAPSULE, 0.8f, 2.0f, 0.8f), 0xFFE0C020UL,
                                        QuatVect(Quaternion::Identity(), Vector3f(0.5f, -1.0f, -11))));
    ls_apre.push_back(tstPlacePrimitive(CPrimitiveDesc(PRT_SPHERE, 1.2f, 1.2f, 1.2f), 0x8020FF60UL,
                                        QuatVect(Quaternion::Identity(), Vector3f(-0.3f, -1.2f, -8))));
    tstFillRopeNodes(vl_rsb, Vector3f(2.2f, 3.0f, -8.5f), Vector3f(1.6f, -1.5f, -8.5f), 8, 0.08f);
    ls_apre.push_back(tstPlaceRope(vl_rsb, QuatVect::Identity(), Material(0xFFB07040UL)));
    tstFillClothNodes(vl_csb, 6, 4, 2.4f, 1.4f);
    for (INDEX i = 6; i < 24; i++) vl_csb.csb_avNodesCurrent[i].z += 0.15f * (FLOAT)((i % 6) & 1);
    ls_apre.push_back(tstPlaceCloth(vl_csb, QuatVect(Quaternion::Identity(), Vector3f(-1.4f, 3.2f, -12)),
                                    Material(0xFFD04080UL)));

    // Haze over the whole level; a bluish fog volume filling the hall, which
    // is the hall's fog slot.
    CHazeEffectRenderable *phr = new (mdTypeOf<CHazeEffectRenderable>()) CHazeEffectRenderable;
    phr->as_ulFlags |= ASF_OWNERLESS;
    phr->re_boxInfluence = Box3f(-100, -100, -100, 100, 100, 100);
    phr->re_fFadeDistance = 1.0f;
    phr->re_ahdDirections.New(1);
    phr->re_ahdDirections[0].hd_vcolHaze = Color4f(0.6f, 0.55f, 0.5f, 1.0f);
    phr->re_ahdDirections[0].hd_fNear = 5.0f;
    phr->re_ahdDirections[0].hd_fFar = 120.0f;
    phr->SetAbsolutePlacement(QuatVect::Identity());
    phr->Activate();
    ls_apre.push_back(phr);
    vl_pfr = new (mdTypeOf<CFogRenderable>()) CFogRenderable;
    vl_pfr->as_ulFlags |= ASF_OWNERLESS;
    vl_pfr->re_boxInfluence = Box3f(-10, -2, -10, 10, 4, 10);
    vl_pfr->re_vcolFog = Color4f(0.3f, 0.4f, 0.8f, 1.0f);
    vl_pfr->re_fDensity = 0.02f;
    vl_pfr->re_fGraduation = 0.2f;
    vl_pfr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -24)));
    vl_pfr->Activate();
    ls_apre.push_back(vl_pfr);
    const INDEX iSlot = vd.AddSectorFogEntry(Handle<CFogRenderable>(vl_pfr));
    vd.vd_avfFogs[iSlot].vf_iRefCount++;
    vd.vd_avnNodes[vl_pvr->GetRoomNode(vl_aiRooms[1])].vn_iVisFogIndex = iSlot;
  }
  void TearDown(void) override {
    if (vl_bProfiling) {
      prfRequestProfiling(FALSE);
      prfUpdateProfilingSwitch();
      prfSetCurrentNode(nullptr);
    }
    CLitSceneOGL::TearDown();
    delete vl_pvr;
    vl_pctCamera = nullptr;
    vl_aptxSky.clear();
  }
};

TEST_F(VisibilityLevelOGL, TheCameraSeesTwoRoomsAndTheLevelMatchesItsPicture) {
  // One frame to let the leases settle, then the counted one.
  ls_bs.RenderFrame();
  vl_bProfiling = TRUE;
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  CProfileTimer *pptBase = prfGetChildNode(prfGetRootNode(), IDENT("Test.VisibilityLevel"));
  // The nodes live as long as the process: a repeated run counts afresh.
  prfResetNodes();
  prfSetCurrentNode(pptBase);
  ls_bs.RenderFrame();
  EXPECT_TRUE(vl_pctCamera->HasCanvas());
  // The root view's pass: the first collection scope holds it.
  const CProfileTimer *pptCollect = FindScope(pptBase, IDENT("Collect render commands"));
  ASSERT_NE(pptCollect, nullptr);
  const CProfileTimer *pptCollector = pptCollect->FindChild(IDENT("Visibility collector"));
  ASSERT_NE(pptCollector, nullptr);
  const CProfileTimer *pptSectors = pptCollector->FindChild(IDENT("Collected sectors"));
  const CProfileTimer *pptRenderables = pptCollector->FindChild(IDENT("Collected renderables"));
  ASSERT_TRUE(pptSectors != nullptr && pptRenderables != nullptr);
  EXPECT_EQ(pptSectors->pt_fSampleSum, 2.0f);
  // The same pass again: what it collects is what was counted, and nothing
  // of the depot or the side room is among it.
  CVisibilityDomain &vd = *ls_bs.bs_pwo->wo_pvdVisibility;
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, MTH_PI / 2, (FLOAT)BOX_SCENE_WIDTH / BOX_SCENE_HEIGHT, 0.1f, 500.0f);
  ASSERT_TRUE(vd.BeginViewPass(BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, Matrix34f::Identity(), mProjection, FALSE, TRUE,
                               nullptr));
  CDynamicContainer<CRenderable> cre;
  CStaticStackArray<INDEX> aiInside, aiNodes;
  vd.CollectVisible(cre, aiInside, aiNodes);
  ASSERT_EQ(aiNodes.Count(), 2);
  EXPECT_EQ(aiNodes[0], vl_pvr->GetRoomNode(vl_aiRooms[0]));
  EXPECT_EQ(aiNodes[1], vl_pvr->GetRoomNode(vl_aiRooms[1]));
  EXPECT_EQ(pptRenderables->pt_fSampleSum, (FLOAT)cre.Count());
  EXPECT_FALSE(cre.Contains(ls_pmgr));
  EXPECT_FALSE(cre.Contains(vl_pcr));
  const std::vector<ULONG> aul = ls_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("VisibilityLevel.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

}  // namespace
