// The 3D scene through renRenderView on the GL device against its reference
// picture: debug points (opaque and translucent), a line, a box, a plane and
// an angle with their labels and the panel, and a lens flare beside a box
// that covers half of its measured square. The flare's visibility comes
// from the previous frame's query, so the picture is of the third frame.
// "Solid" and "Line" are at least half opaque: they draw in the depth-writing
// pass, which draws no labels. The panel's dark background lies over the
// black clear colour, so only its text shows; the flare's glare then
// lightens the whole frame.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A 16 x 16 round glow, white in the middle and black at the rim.
Ptr<CStaticTexture> GlowPicture(void) {
  std::vector<ULONG> aul(256);
  for (INDEX y = 0; y < 16; y++) {
    for (INDEX x = 0; x < 16; x++) {
      const FLOAT fX = (x + 0.5f - 8.0f) / 8.0f, fY = (y + 0.5f - 8.0f) / 8.0f;
      const FLOAT f = std::max(0.0f, 1.0f - std::sqrt(fX * fX + fY * fY));
      const ULONG ul = (ULONG)(f * f * 255.0f);
      aul[(size_t)(y * 16 + x)] = 0xFF000000UL | (ul << 16) | (ul << 8) | ul;
    }
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(16, 16, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

class DebugSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL ds_bs;
  BOOL ds_bStartedConfig = FALSE;
  CFontInstance *ds_pfiOld = nullptr;
  CFontInstance ds_fi;
  CFlareRenderable *ds_pfr = nullptr;
  Ptr<CStaticTexture> ds_ptxGlow;
  INDEX ds_iQuality = efx_iLensFlareQuality;

  void SetUp(void) override {
    std::string strWhy;
    if (!ds_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    // Only the box beside the flare stays of the box world.
    for (CBoxRenderable *pbr : ds_bs.bs_apbr) pbr->DeleteSubtree();
    ds_bs.bs_apbr.clear();
    // Its right edge in front of the flare's centre: half of the measured square
    // is behind it.
    ds_bs.AddBox(Vector3f(-1.0625f, 1.0f, -11.0f), Vector3f(1.5f, 1.0f, 0.5f), 0.0f, 0xFF707888UL);
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      ds_bStartedConfig = TRUE;
    }
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    dbgGetDebugConfig()->dc_bPutVariableNameTo3DView = TRUE;
    ds_pfiOld = gfxGetDefaultFont();
    ds_fi.SetFont(fntCreateBuiltInFont());
    ds_fi.SetSize(FNT_ABSOLUTE, 9.0f);
    gfxSetDefaultFont(&ds_fi);
  }
  void TearDown(void) override {
    if (ds_bs.bs_pgd == nullptr) return;
    if (ds_pfr != nullptr) ds_pfr->DeleteSubtree();
    ds_ptxGlow = nullptr;
    efx_iLensFlareQuality = ds_iQuality;
    dbgRemoveAllDebugObjects();
    dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
    if (ds_bStartedConfig) svcStopDebugConfig();
    gfxSetDefaultFont(ds_pfiOld);
    ds_bs.Stop();
  }
  template<class T> T *Add(const char *strName, const char *strText) {
    T *pt = new T;
    pt->do_strName = strName;
    pt->do_strText = strText;
    pt->do_bDrawLabel = TRUE;
    pt->do_colLabel = 0xFFFFFFFFUL;
    pt->do_colBackground = 0x80000000UL;
    pt->do_ulLabelFlags = DOLF_LINE_END;
    dbgAddDebugObject(pt);
    return pt;
  }
  void AddDebugObjects(void) {
    // The floor first: the labels of the others go over it.
    CDebugViewPlane *pdvpl = Add<CDebugViewPlane>("Floor", "");
    pdvpl->dvpl_vPosition = Vector3f(0.0f, -3.0f, 0.0f);
    pdvpl->dvpl_col = 0x30FFFFFFUL;
    pdvpl->do_bDrawLabel = FALSE;
    CDebugViewPoint *pdvpSolid = Add<CDebugViewPoint>("Solid", "");
    pdvpSolid->dvp_vPoint = Vector3f(-4.0f, 2.0f, -9.0f);
    pdvpSolid->dvp_fRadius = 0.4f;
    pdvpSolid->dvp_col = 0xFFE03030UL;
    CDebugViewPoint *pdvpGlass = Add<CDebugViewPoint>("Glass", "half");
    pdvpGlass->dvp_vPoint = Vector3f(-3.0f, -1.5f, -7.0f);
    pdvpGlass->dvp_fRadius = 0.5f;
    pdvpGlass->dvp_col = 0x6030E030UL;
    CDebugViewLine *pdvl = Add<CDebugViewLine>("Line", "");
    pdvl->dvl_v0 = Vector3f(-5.0f, -2.5f, -10.0f);
    pdvl->dvl_v1 = Vector3f(-1.0f, 0.5f, -8.0f);
    pdvl->dvl_col = 0xFFFFFF40UL;
    CDebugViewBoundingBox *pdvb = Add<CDebugViewBoundingBox>("Box", "1 x 1");
    pdvb->dvb_vPosition = Vector3f(4.0f, -1.0f, -9.0f);
    pdvb->dvb_qRotation = mthAxisAngleToQuaternion(0, 1, 0, 0.5f);
    pdvb->dvb_box = Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
    pdvb->dvb_colFill = 0x503060FFUL;
    pdvb->dvb_colLine = 0xFF80A0FFUL;
    CDebugViewAngleH *pdva = Add<CDebugViewAngleH>("Heading", "45");
    pdva->dva_vPosition = Vector3f(2.5f, -2.0f, -6.0f);
    pdva->dva_fAngle0 = 0.0f;
    pdva->dva_fAngle1 = 0.785398f;
    pdva->dva_col = 0xA0FF8020UL;
  }
  void AddFlare(void) {
    ds_ptxGlow = GlowPicture();
    Ptr<CFlareConfiguration> pfc = new (mdTypeOf<CFlareConfiguration>()) CFlareConfiguration;
    pfc->fc_fCoverage = 0.5f;
    pfc->fc_fGlaring = 0.3f;
    const struct { FLOAT fOffset, fSize; COLOR col; } apd[] = {
      {0.0f, 0.6f, 0xFFFFF0C0UL}, {0.5f, 0.15f, 0xFF40C0FFUL}, {1.0f, 0.1f, 0xFFFF80FFUL}, {1.6f, 0.25f, 0xFF80FF80UL},
    };
    pfc->fc_afpParts.New(4);
    for (INDEX i = 0; i < 4; i++) {
      CFlarePart &fp = pfc->fc_afpParts[i];
      fp.fp_ptxTexture = ds_ptxGlow.Get();
      fp.fp_fOffset = apd[i].fOffset;
      fp.fp_fSizeOverScreen = apd[i].fSize;
      fp.fp_colColor = apd[i].col;
      fp.fp_ulFlags = FLF_FADEBYINTENSITY;
      fp.fp_fRotationFactor = 0.0f;
      fp.fp_fLightDesaturation = 0.0f;
    }
    ds_pfr = new (mdTypeOf<CFlareRenderable>()) CFlareRenderable;
    ds_pfr->re_pfcConfig = pfc;
    ds_pfr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.5f, 1.5f, -12.0f)));
    ds_pfr->Activate();
  }
};

}  // namespace

TEST_F(DebugSceneOGL, PictureMatchesTheReference) {
  efx_iLensFlareQuality = 3;
  AddDebugObjects();
  AddFlare();
  ds_bs.RenderFrame();
  ds_bs.RenderFrame();
  ds_bs.RenderFrame();
  const std::vector<ULONG> aul = ds_bs.Grab();
  ASSERT_EQ(aul.size(), (size_t)BOX_SCENE_WIDTH * BOX_SCENE_HEIGHT);
  SCENE_PICTURE_EXPECT_MATCH("DebugScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}
