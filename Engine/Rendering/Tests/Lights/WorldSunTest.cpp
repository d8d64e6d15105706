// The sun of the current world: the first active distant light, when the
// viewer is within half its box's diagonal of it.
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/WorldSun.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

TEST(WorldSun, TheFirstActiveDistantLightInRangeLightsTheViewer) {
  Vector3f vDir, vColor;
  // No world, no sun.
  EXPECT_FALSE(renGetWorldSun(Vector3f(0, 0, 0), vDir, vColor));
  EXPECT_EQ(vColor, Vector3f(0, 0, 0));

  rttDeclareCore("Engine");
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  pwo->wo_prdRendering = new (mdTypeOf<CRenderingDomain>()) CRenderingDomain;
  wldSetCurrentWorld(pwo, FALSE);
  COmniLightSource lsOther;
  CDistantLightSource dlsOff, dlsSun, dlsLater;
  dlsOff.ls_bDynamic = FALSE;
  // Turned a quarter about X: its Z axis points down, so it shines up.
  dlsSun.SetAbsolutePlacement(QuatVect(Quaternion(0.70710678f, 0, 0, 0.70710678f), Vector3f(10, 0, 0)));
  dlsSun.ls_boxAbsolute = Box3f(Vector3f(-3, -4, 0), Vector3f(3, 4, 0));  // half diagonal 5
  dlsSun.ls_vcolDiffuse = Color3f(1, 0.5f, 0.25f);
  dlsLater.ls_boxAbsolute = Box3f(Vector3f(-1000, -1000, -1000), Vector3f(1000, 1000, 1000));
  CDynamicContainer<CLightSource> &cLights = pwo->wo_prdRendering->rd_cliLights;
  cLights.Add(&lsOther);
  cLights.Add(&dlsOff);
  cLights.Add(&dlsSun);
  cLights.Add(&dlsLater);
  EXPECT_TRUE(renGetWorldSun(Vector3f(10, 4.9f, 0), vDir, vColor));
  EXPECT_NEAR(vDir.x, 0.0f, 1e-5f);
  EXPECT_NEAR(vDir.y, 1.0f, 1e-5f);
  EXPECT_NEAR(vDir.z, 0.0f, 1e-5f);
  EXPECT_EQ(vColor, Vector3f(1, 0.5f, 0.25f));
  // Out of its range the first active light leaves the viewer unlit; the
  // later one does not stand in.
  EXPECT_FALSE(renGetWorldSun(Vector3f(10, 5.0f, 0), vDir, vColor));
  EXPECT_EQ(vDir, Vector3f(0, 0, 0));
  EXPECT_EQ(vColor, Vector3f(0, 0, 0));
  cLights.Clear();
  wldSetCurrentWorld(nullptr, FALSE);
  scrSetInterfaceFactory(nullptr);
}
