// Installing the game's global parameters hands each part to its reader,
// and removing them takes every part back.
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

namespace {

TEST(GlobalGameJorrParams, InstallingHandsOverDecalGroupsTrailsAndFramework) {
  rttDeclareCore("Engine");
  mdDeclareModuleBlocks("BrovikVimo_Project");
  CGlobalGameJorrParams ggp;
  Ptr<CDecalGroupHolder> pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  ggp.ggp_pdgpDecalGroups = pdgh.Get();
  prjSetGlobalGameJorrParams(&ggp);
  EXPECT_EQ(prjGetGlobalGameJorrParams(), &ggp);
  EXPECT_EQ(ggpGetGlobalGameParams(), &ggp);
  EXPECT_EQ(renGetCurrentDecalGroups(), pdgh.Get());
  EXPECT_EQ(renGetBulletParameters(), &ggp.ggp_bpBulletParams);
  // The current holder is kept by reference while installed.
  EXPECT_EQ(pdgh->so_ctReferences, 3);
  prjSetGlobalGameJorrParams(nullptr);
  EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
  EXPECT_EQ(ggpGetGlobalGameParams(), nullptr);
  EXPECT_EQ(renGetCurrentDecalGroups(), nullptr);
  EXPECT_EQ(renGetBulletParameters(), nullptr);
  EXPECT_EQ(pdgh->so_ctReferences, 2);
}

}  // namespace
