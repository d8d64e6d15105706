#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

// The renderable query takes the x/z extent of a 3D box and answers the
// renderables of the ids found, skipping free slots, in the order found.
TEST(RenderableGrid, FindsTheRenderablesOfTheCellsMetByTheBoxXZExtent) {
  CRenderableGrid rg;
  rg.Reset(12, 4096.0f, -1);
  // Stand-ins for renderables: only their addresses are used.
  int aiRenderables[3] = {0, 0, 0};
  CRenderable *aprRenderables[3];
  for (INDEX i = 0; i < 3; i++) aprRenderables[i] = reinterpret_cast<CRenderable *>(&aiRenderables[i]);
  const INDEX iNear = rg.AddItem(Box2f(10.0f, 20.0f, 11.0f, 21.0f));     // x 10..11, z 20..21
  const INDEX iUnset = rg.AddItem(Box2f(10.0f, 20.0f, 11.0f, 21.0f));    // in the grid, no renderable
  const INDEX iFar = rg.AddItem(Box2f(-1500.0f, -1500.0f, -1499.0f, -1499.0f));
  rg.rg_creRenderables.Push(aprRenderables[iNear]);
  rg.rg_creRenderables.Push(nullptr);
  rg.rg_creRenderables.Push(aprRenderables[iFar]);
  ASSERT_EQ(iUnset, 1);

  CDynamicContainer<CRenderable> cFound;
  // The height (y) plays no part: a box far above still finds it.
  rg.FindRenderablesInBox(cFound, Box3f(10.2f, 900.0f, 20.2f, 10.8f, 901.0f, 20.8f));
  ASSERT_EQ(cFound.Count(), 1);
  EXPECT_EQ(cFound[0], aprRenderables[iNear]);
  // Results are appended; the whole grid finds both, each once.
  rg.FindRenderablesInBox(cFound, Box3f(-2048.0f, 0.0f, -2048.0f, 2048.0f, 0.0f, 2048.0f));
  ASSERT_EQ(cFound.Count(), 3);
  std::vector<CRenderable *> aprAll = {cFound[1], cFound[2]};
  EXPECT_NE(std::find(aprAll.begin(), aprAll.end(), aprRenderables[iNear]), aprAll.end());
  EXPECT_NE(std::find(aprAll.begin(), aprAll.end(), aprRenderables[iFar]), aprAll.end());
  cFound.Clear();
}

namespace {

// A light whose influence box the test sets.
class CRgTestLight : public CLightSource {
public:
  Box3f rgl_box = Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
  CDataType *mdGetDataType(void) const override { return nullptr; }
  Box3f GetInfluenceBoxAbs(void) const override { return rgl_box; }
  void GiveToShader(void) override {}
};

BOOL RgFindsLight(CLightGrid &lg, CLightSource *pls, const Box3f &box) {
  CDynamicContainer<CLightSource> cFound;
  lg.FindLightsInBox(cFound, box, FALSE, FALSE);
  const BOOL bFound = cFound.Contains(pls);
  cFound.Clear();
  return bFound;
}

}  // namespace

TEST(RenderableGrid, LightsAreAddedMovedAndRemovedByTheirInfluenceBoxes) {
  rttDeclareCore("Engine");
  CRenderingDomain rd;
  rd.SetGrid(12, 4096.0f);
  CRgTestLight lsA;
  lsA.rgl_box = Box3f(100.0f, 0.0f, 100.0f, 110.0f, 5.0f, 110.0f);
  rd.AddLight(&lsA);
  rd.AddLight(&lsA);
  EXPECT_EQ(rd.rd_cliLights.Count(), 1);
  EXPECT_EQ(lsA.ls_iEntry, 0);
  EXPECT_TRUE(RgFindsLight(*rd.rd_plgLightGrid, &lsA, Box3f(105.0f, 0.0f, 105.0f, 106.0f, 0.0f, 106.0f)));
  lsA.rgl_box = Box3f(-500.0f, 0.0f, -500.0f, -490.0f, 5.0f, -490.0f);
  rd.OnLightMoved(&lsA);
  EXPECT_FALSE(RgFindsLight(*rd.rd_plgLightGrid, &lsA, Box3f(105.0f, 0.0f, 105.0f, 106.0f, 0.0f, 106.0f)));
  EXPECT_TRUE(RgFindsLight(*rd.rd_plgLightGrid, &lsA, Box3f(-495.0f, 0.0f, -495.0f, -494.0f, 0.0f, -494.0f)));
  rd.RemoveLight(&lsA);
  rd.RemoveLight(&lsA);
  EXPECT_EQ(lsA.ls_iEntry, -1);
  EXPECT_EQ(rd.rd_cliLights.Count(), 0);
  // A light not in the grid is added by a move.
  rd.rd_plgLightGrid->UpdateLight(&lsA);
  EXPECT_EQ(lsA.ls_iEntry, 0);
  rd.rd_plgLightGrid->RemoveLight(&lsA);
}

// A stored renderable grid that does not fit is reset with one warning that
// names it, instead of being walked; the read domain's grids are empty and
// keep their sizes.
TEST(RenderableGrid, ADamagedStoredGridIsResetWithAWarning) {
  rttDeclareCore("Engine");
  CRenderingDomain rd;
  rd.SetGrid(9, 2000.0f);
  CRenderableGrid &rg = *rd.rd_prgRenderables;
  rg.AddItem(Box2f(10.0f, 10.0f, 11.0f, 11.0f));
  rg.gg_agnNodes[0].gn_aiChild[1] = 4000;    // past the node array
  rg.mdPostRead();
  CLogLines ll(LL_WARNING | LL_ERROR);
  rd.mdPostRead();
  EXPECT_EQ(ll.Count(LL_WARNING, "The grid of CRenderingDomain::rd_prgRenderables is damaged"), 1);
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(rg.gg_iGridLevels, 9);
  EXPECT_EQ(rg.gg_fGridWorldSize, 2000.0f);
  CDynamicContainer<CRenderable> cFound;
  rg.FindRenderablesInBox(cFound, Box3f(-1000.0f, 0.0f, -1000.0f, 1000.0f, 0.0f, 1000.0f));
  EXPECT_EQ(cFound.Count(), 0);
  EXPECT_EQ(rg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f)), 0);
}
