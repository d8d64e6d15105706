// The lit scene with a sky in its background view, a monitor showing a
// camera's view, coloured primitives, a rope and a cloth, drawn through the
// whole frame on the GL device and compared with its reference picture.
#include "Engine/Rendering/Tests/ScenesOGL/LitSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/SimpleRenderables.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include <gtest/gtest.h>

namespace {

// A 4 x 4 sky picture: a colour fading to a lighter one towards the bottom
// row, with a dark band across its middle.
Ptr<CStaticTexture> SkyPicture(COLOR colTop, COLOR colBottom) {
  std::vector<ULONG> aul(16);
  for (INDEX y = 0; y < 4; y++) {
    for (INDEX x = 0; x < 4; x++) aul[(size_t)(y * 4 + x)] = y == 2 ? 0xFF202830UL : y < 2 ? colTop : colBottom;
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

class ChildViewsSceneOGL : public CLitSceneOGL {
protected:
  std::vector<Ptr<CStaticTexture>> cs_aptxSky;
  Ptr<CCanvasTexture> cs_pctCamera;
  CTestRopeSoftBody cs_rsb;
  CTestClothSoftBody cs_csb;

  void SetUp(void) override {
    CLitSceneOGL::SetUp();
    if (IsSkipped()) return;
    // The sky: a cube around a background viewer far above the scene.
    const QuatVect qvSky(Quaternion::Identity(), Vector3f(0, 5000, 0));
    ls_apre.push_back(tstPlaceBackgroundViewer(qvSky, 100.0f, Box3f(-1000, -1000, -1000, 1000, 1000, 1000)));
    const COLOR acolTop[6] = {0xFF4060C0UL, 0xFF5070D0UL, 0xFF3050B0UL, 0xFF6080E0UL, 0xFF405020UL, 0xFF2040A0UL};
    CTexture *aptx[6];
    for (INDEX i = 0; i < 6; i++) {
      cs_aptxSky.push_back(SkyPicture(acolTop[i], 0xFFC0D0F0UL));
      aptx[i] = cs_aptxSky.back().Get();
    }
    ls_apre.push_back(tstPlaceCube(100.0f, qvSky, aptx));

    // A camera right of the scene looking across it, and its monitor on the left.
    cs_pctCamera = tstNewCameraTexture();
    CCameraRenderable *pcr = tstPlaceCamera(QuatVect(litHeadingPitch(60.0f, -10.0f), Vector3f(8, 1, -8)),
                                            Vector2l(128, 64), cs_pctCamera.Get());
    ls_apre.push_back(pcr);
    ls_apre.push_back(tstPlaceMonitor(pcr, Vector3f(3, 1.5f, 0.1f),
                                      QuatVect(litHeadingPitch(25.0f, 0.0f), Vector3f(-5, 2.2f, -9))));

    // Primitives: an opaque capsule and a translucent sphere in front of it.
    ls_apre.push_back(tstPlacePrimitive(CPrimitiveDesc(PRT_CAPSULE, 0.8f, 2.0f, 0.8f), 0xFFE0C020UL,
                                        QuatVect(Quaternion::Identity(), Vector3f(0.5f, -1.0f, -11))));
    ls_apre.push_back(tstPlacePrimitive(CPrimitiveDesc(PRT_SPHERE, 1.2f, 1.2f, 1.2f), 0x8020FF60UL,
                                        QuatVect(Quaternion::Identity(), Vector3f(-0.3f, -1.2f, -8))));

    // A rope hanging at the right, a cloth in the middle.
    tstFillRopeNodes(cs_rsb, Vector3f(2.2f, 3.0f, -8.5f), Vector3f(1.6f, -1.5f, -8.5f), 8, 0.08f);
    ls_apre.push_back(tstPlaceRope(cs_rsb, QuatVect::Identity(), Material(0xFFB07040UL)));
    tstFillClothNodes(cs_csb, 6, 4, 2.4f, 1.4f);
    for (INDEX i = 6; i < 24; i++) cs_csb.csb_avNodesCurrent[i].z += 0.15f * (FLOAT)((i % 6) & 1);
    ls_apre.push_back(tstPlaceCloth(cs_csb, QuatVect(Quaternion::Identity(), Vector3f(-1.4f, 3.2f, -12)),
                                    Material(0xFFD04080UL)));
  }
  void TearDown(void) override {
    CLitSceneOGL::TearDown();
    cs_pctCamera = nullptr;
    cs_aptxSky.clear();
  }
};

TEST_F(ChildViewsSceneOGL, SkyMonitorPrimitivesRopeAndClothMatchTheirPicture) {
  ls_bs.RenderFrame();
  EXPECT_TRUE(cs_pctCamera->HasCanvas());
  const std::vector<ULONG> aul = ls_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("ChildViewsScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

}  // namespace
