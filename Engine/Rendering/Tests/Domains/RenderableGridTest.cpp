#include "Engine/Rendering/Domains/RenderingDomain.h"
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
