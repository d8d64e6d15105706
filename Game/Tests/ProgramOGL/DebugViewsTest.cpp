// Debugging harness: VIMO_VIEWS="x y z h p;..." frames from the free camera.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Game/Environment/Backgrounds/CubeBackgroundEntity.h"
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"
#include <SDL2/SDL.h>
#include <chrono>
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {
// Photographs a list of camera views, each for ten frames of the running level. The test parses
// the views from the environment into dv_aViews and runs the program with OnFrame as its callback,
// which places the camera or pushes key events for the current view and asks for a screenshot on
// the view's last frame. dv_iFrame counts the frames that have a world and dv_iStart is the frame
// of the first view; together they select the view. Headings above 900 are not angles but switches
// that leave the game's own camera on.
struct SView { float x, y, z, h, p; };
std::vector<SView> dv_aViews;
int dv_iFrame = 0;
int dv_iStart = 60;
void OnFrame(void *) {
  // Frames without a world info are not counted, so the time before the level is up uses none of
  // the views' frames.
  if (wldGetWorldInfo() == nullptr) return;
  dv_iFrame++;
  if (dv_iFrame == 5) {
    CWorld *pwo = wldGetCurrentWorld();
    CRenderingDomain *prd = pwo->wo_prdRendering;
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      CCubeBackgroundEntity *pen = dynamic_cast<CCubeBackgroundEntity *>(pwo->wo_cenEntities[i]);
      if (pen == nullptr) continue;
      CRenderable *pre = pen->en_pre;
      // In the three membership columns, -1 means that the entity has no renderable, while 0 and 1
      // are the answers of the domain's containers.
      printf("CUBE pre=%p flags=%x inall=%d inroot=%d inhi=%d viewer=%p\n", (void*)pre, pre ? pre->as_ulFlags : 0,
             pre ? prd->rd_creRenderables.Contains(pre) : -1, pre ? prd->rd_creRootRenderables.Contains(pre) : -1,
             pre ? prd->rd_creHiPriRenderables.Contains(pre) : -1, (void*)pen->en_pbvViewer);
    }
  }
  // The quit test has to stand before the return below, which leaves on the same condition. With
  // the start at 60 and three views, the views take frames 60 to 89 and frame 90 asks to quit.
  if ((dv_iFrame - dv_iStart) / 10 >= (int)dv_aViews.size()) sys_iQuitAfterFrames = 1;
  const int i = (dv_iFrame - dv_iStart) / 10;
  if (dv_iFrame < dv_iStart || i >= (int)dv_aViews.size()) return;
  const SView &v = dv_aViews[i];
  const int iIn = (dv_iFrame - dv_iStart) % 10;
  auto Key = [](Uint32 ulType, SDL_Scancode sc, SDL_Keycode kc) {
    SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
    SDL_Event e = {};
    e.type = ulType;
    e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
    e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = kc;
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&e);
  };
  {
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
    CPlayerPuppetEntity *ppup = pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
    CBaseWeaponEntity *pw = ppup ? dynamic_cast<CBaseWeaponEntity *>(ppup->en_henCurrentRightHandWeapon.Get()) : nullptr;
    // Set on the first pass through here, which is the first view's first frame, so the first time
    // printed is close to zero.
    static auto tPrev = std::chrono::steady_clock::now();
    const auto tNow = std::chrono::steady_clock::now();
    if (getenv("VIMO_VIEWS_FRAMETIME")) printf("ft %d %.1f ms\n", dv_iFrame, std::chrono::duration<double, std::milli>(tNow - tPrev).count());
    tPrev = tNow;
    if (getenv("VIMO_VIEWS_UP") && ppup != nullptr) {
      QuatVect qv;
      ppup->GetPlacement(qv);
      const Vector3f vUp = qv.q.Rotate(Vector3f(0, 1, 0));
      printf("up %d pos %.2f %.2f %.2f up %.3f %.3f %.3f\n", dv_iFrame, qv.v.x, qv.v.y, qv.v.z, vUp.x, vUp.y, vUp.z);
    }
    if (getenv("VIMO_VIEWS_TRACE")) printf("frame %d weapon %s state %d lastfire %g flash %s\n", dv_iFrame,
      pw ? pw->mdGetDataType()->GetName().GetName() : "-", pw ? (int)pw->en_wsState : -1,
      pw ? (double)pw->en_tmLastFire.value / 4294967296.0 : 0.0, pw ? pw->en_idMuzzleFlash.GetName() : "");
  }
  // Heading 998 holds the right Ctrl key from frame 0 to frame 2 of the view and takes pictures of
  // frames 1 to 4, besides the one on frame 9. The half-unit margins spare an exact float
  // comparison.
  if (v.h > 997.5f && v.h < 998.5f) {
    if (iIn == 0) Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, SDLK_RCTRL);
    if (iIn == 2) Key(SDL_KEYUP, SDL_SCANCODE_RCTRL, SDLK_RCTRL);
    if (iIn >= 1 && iIn <= 4) gfuTakeScreenShot();
  }
  // Heading 997 taps the 1 key, down on one frame and up on the next.
  if (v.h > 996.5f && v.h < 997.5f) {
    if (iIn == 0) Key(SDL_KEYDOWN, SDL_SCANCODE_1, SDLK_1);
    if (iIn == 1) Key(SDL_KEYUP, SDL_SCANCODE_1, SDLK_1);
  }
  if (v.h > 900) { inp_mcManualCamera.mc_bOn = FALSE; }
  else {
    inp_mcManualCamera.mc_bOn = TRUE;
    inp_mcManualCamera.mc_vPosition = Vector3f(v.x, v.y, v.z);
    // Views are given in degrees and the camera gets radians: a heading of 90 becomes about 1.571.
    inp_mcManualCamera.mc_vAngles = Vector3f(v.h * 3.14159265f / 180, v.p * 3.14159265f / 180, 0);
  }
  if ((dv_iFrame - dv_iStart) % 10 == 9) gfuTakeScreenShot();
}
TEST(DebugViews, Views) {
  const char *str = getenv("VIMO_VIEWS");
  if (str == nullptr) GTEST_SKIP();
  std::stringstream ss(str);
  std::string strItem;
  while (std::getline(ss, strItem, ';')) {
    SView v{};
    // Numbers left out at the end stay zero, so "1 2 3" looks from that point with heading and
    // pitch 0. An empty item between two semicolons still counts as a view, at the origin.
    std::stringstream si(strItem);
    si >> v.x >> v.y >> v.z >> v.h >> v.p;
    dv_aViews.push_back(v);
  }
  if (getenv("VIMO_VIEWS_START")) dv_iStart = atoi(getenv("VIMO_VIEWS_START"));
  const char *strExtra = getenv("VIMO_VIEWS_ARGS");
  // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char strFolder[] = "/tmp/VimoDebugViewsXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "DebugViews",
                  std::string("+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 360 +fullscreen 0"
                  " +winwidth 640 +winheight 360 +maxfps 30 ") + (strExtra ? strExtra : ""),
                  OnFrame);
  printf("log: %s\n", strFolder);
}
}  // namespace
