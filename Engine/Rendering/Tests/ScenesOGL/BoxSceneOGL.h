#pragma once
// A test world of box renderables drawn through the whole frame on the GL
// device into a 256 x 144 texture canvas: the camera at the origin looking
// down -z with a 90-degree field of view, a few coloured boxes, a wall and
// one box hidden behind it. Shared by the scene pictures and the occlusion
// tests; puts back every setting it changes.

#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <vector>

#define BOX_SCENE_WIDTH 256
#define BOX_SCENE_HEIGHT 144

class CBoxSceneOGL {
public:
  CGfxDeviceOGL *bs_pgd = nullptr;
  CWorld *bs_pwo = nullptr;
  CTextureCanvas *bs_ptc = nullptr;
  std::vector<CBoxRenderable *> bs_apbr;
  CBoxRenderable *bs_pbrWall = nullptr;
  CBoxRenderable *bs_pbrHidden = nullptr;

  // FALSE with the reason when the device or the canvas cannot be had.
  BOOL Start(std::string &strWhy) {
    if (!COGLTestEnvironment::Start(strWhy)) return FALSE;
    bs_pgd = COGLTestEnvironment::Device();
    shaRegisterEngineSources();
    // Views into RGBE canvases (mirrors) encode through the colour conversion.
    svcStartColorConvShader();
    // The renderer's environment and the canvas leases of the reduced view.
    renStartRendererService();
    // The frames' HDR buffers are the scene's: its first frame chooses the
    // mode afresh, and the stop deletes them.
    renStartHDRRenderingService();
    texStartTextureCanvasPool();
    bs_ptc = bs_pgd->CreateTextureCanvas(BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    if (bs_ptc == nullptr) {
      strWhy = "no texture canvas";
      return FALSE;
    }
    // The world's scripting domain runs no scripts here.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    bs_pwo = new (mdTypeOf<CWorld>()) CWorld;
    bs_pwo->wo_prdRendering->SetGrid(8, 1024.0f);
    wldSetCurrentWorld(bs_pwo, FALSE);
    AddBox(Vector3f(-3, 0, -10), Vector3f(1, 1, 1), 0.0f, 0xFFFF3030UL);
    AddBox(Vector3f(3.5f, 0.5f, -12), Vector3f(1.5f, 1.5f, 1.5f), 30.0f, 0xFF30FF30UL);
    AddBox(Vector3f(0, -2.5f, -8), Vector3f(0.75f, 0.75f, 0.75f), 45.0f, 0xFF3060FFUL);
    bs_pbrWall = AddBox(Vector3f(0, 1, -16), Vector3f(4, 2.5f, 0.25f), 0.0f, 0xFF909090UL);
    bs_pbrHidden = AddBox(Vector3f(0, 1, -22), Vector3f(1, 1, 1), 0.0f, 0xFFFFFF30UL);
    return TRUE;
  }
  void Stop(void) {
    for (CBoxRenderable *pbr : bs_apbr) pbr->DeleteSubtree();
    bs_apbr.clear();
    if (bs_pwo != nullptr) {
      // The current world's reference was the last one.
      wldSetCurrentWorld(nullptr, FALSE);
      bs_pwo = nullptr;
      scrSetInterfaceFactory(nullptr);
    }
    if (bs_ptc != nullptr) bs_pgd->DeleteCanvas(bs_ptc);
    bs_ptc = nullptr;
    if (bs_pgd != nullptr) {
      texStopTextureCanvasPool();
      renStopHDRRenderingService();
      renStopRendererService();
      svcStopColorConvShader();
    }
  }

  // A box of the half sizes, turned about the vertical by the degrees,
  // registered in the world.
  CBoxRenderable *AddBox(const Vector3f &vPosition, const Vector3f &vHalf, FLOAT fHeading, COLOR col) {
    CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(-vHalf, vHalf), col);
    pbr->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, fHeading * MTH_PI / 180.0f), vPosition));
    pbr->Activate();
    bs_apbr.push_back(pbr);
    return pbr;
  }
  void MoveBox(CBoxRenderable *pbr, const Vector3f &vPosition) {
    pbr->SetAbsolutePlacement(QuatVect(pbr->GetAbsolutePlacement().q, vPosition));
  }

  // One frame of the view into the canvas.
  void RenderFrame(void) {
    Matrix44f mProjection;
    mthPerspectiveFromHorizontalFOV(mProjection, MTH_PI / 2, (FLOAT)BOX_SCENE_WIDTH / BOX_SCENE_HEIGHT, 0.1f, 500.0f);
    bs_pgd->SetDrawPort(bs_ptc->cv_pdpDrawPort, 0);
    bs_pgd->SetViewPlacement(Matrix34f::Identity());
    bs_pgd->SetProjection(mProjection);
    renRenderView();
    bs_pgd->Finish(FALSE);
  }
  // The canvas's pixels (0xAARRGGBB, top row first).
  std::vector<ULONG> Grab(void) {
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = bs_pgd->GrabDrawPort(bs_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
    std::vector<ULONG> aul;
    if (pub != nullptr) {
      aul.assign((const ULONG *)pub, (const ULONG *)pub + (size_t)pixW * pixH);
      memFree(pub);
    }
    return aul;
  }
};
