// What a world file keeps of its navigation domain: the mesh, but not the
// grid of moving obstacles, which belongs to a run. Worlds saved while the
// grid was stored still read.

#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Lets a test turn bytes back into a world and takes care of deleting every resource file that
// comes up on the way.
class NavigationDomainStorage : public testing::Test {
protected:
  CWorld *nds_pwoBefore = nullptr;
  // Files to delete in TearDown, both those created and those read. A domain returned by
  // ReadDomain lives inside one of them, so it stays valid until then.
  std::vector<CResourceFile *> nds_aprf;
  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    nds_pwoBefore = wldGetCurrentWorld();
  }
  void TearDown() override {
    // No world is current while the files go, since the current one may belong to a file being
    // deleted. The world from before the test returns last.
    wldSetCurrentWorld(nullptr, FALSE);
    for (CResourceFile *prf : nds_aprf) obDeleteObject(prf);
    wldSetCurrentWorld(nds_pwoBefore, FALSE);
  }
  // The domain of the world the bytes hold.
  CNavigationDomain *ReadDomain(const std::vector<UBYTE> &aub) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    strm.Write_t(ec, aub.data(), (SLONG)aub.size());
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // An ASSERT cannot be used in a function that returns a value, so the failure is noted above
    // and null is returned here for the caller to assert on.
    if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CResourceFile>()) return nullptr;
    CResourceFile *prf = static_cast<CResourceFile *>(mp.mp_pvObject);
    nds_aprf.push_back(prf);
    // The world's ID in the file is not assumed; the first four are tried and the type decides.
    for (INDEX iID = 0; iID < 4; iID++) {
      CResource *pres = prf->GetResourceByID(iID).Get();
      if (pres != nullptr && pres->mdGetDataType() == mdTypeOf<CWorld>()) {
        return static_cast<CWorld *>(pres)->wo_pndNavigation;
      }
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(NavigationDomainStorage, TheMeshIsStoredAndTheObstacleGridIsNot) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  nds_aprf.push_back(pwo->GetFile());
  CTriangularNavMesh &tnm = *pwo->wo_pndNavigation->nd_ptnmTriNavMesh;
  for (const Vector3f &v : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)}) tnm.tnm_avVertices.Push() = v;
  for (UWORD uw : {0, 2, 1}) tnm.tnm_auwNodeVertices.Push() = uw;
  for (INDEX i = 0; i < 3; i++) tnm.tnm_auwNodeLinks.Push() = NAV_NONE;
  tnm.FillGrid(12, 4096.0f);
  tnm.MarkCurrentAsStatic();
  // 5 levels and one item differ from the 12 levels and no entries expected after reading, so a
  // stored grid could not pass for a fresh one.
  pwo->wo_pndNavigation->SetGrid(5, 512.0f);
  pwo->wo_pndNavigation->nd_pggDynObstaclesGrid->AddItem(Box2f(1, 1, 2, 2));
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  // The resource file is the root that is written, which is the type ReadDomain demands back.
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), pwo->GetFile());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());

  CNavigationDomain *pnd = ReadDomain(aub);
  ASSERT_NE(pnd, nullptr);
  // Makes sure the checks below look at the copy that was read and not at the domain still in
  // memory.
  ASSERT_NE(pnd, pwo->wo_pndNavigation);
  EXPECT_EQ(pnd->nd_ptnmTriNavMesh->GetTriangleCount(), 1);
  EXPECT_EQ(pnd->nd_ptnmTriNavMesh->tnm_ctStaticTriangles, 1);
  ASSERT_NE(pnd->nd_pggDynObstaclesGrid, nullptr);
  // The grid is not merely absent: the domain that was read has one of its own, ready for use.
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_iGridLevels, 12);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_aglEntries.Count(), 0);
}

// Written while the grid (5 levels, 512, one entry) was stored with it.
TEST_F(NavigationDomainStorage, AWorldThatStoredTheObstacleGridReadsWithAFreshOne) {
  std::ifstream is(testSourcePath("Game/Tests/Data/nav_domain_format1.bin"), std::ios::binary);
  ASSERT_TRUE(is.good());
  // The extra parentheses around the first argument keep the line from being parsed as a function
  // declaration.
  const std::vector<UBYTE> aub((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  CNavigationDomain *pnd = ReadDomain(aub);
  ASSERT_NE(pnd, nullptr);
  // The mesh has to survive even though the grid stored beside it is dropped.
  EXPECT_EQ(pnd->nd_ptnmTriNavMesh->GetTriangleCount(), 1);
  ASSERT_NE(pnd->nd_pggDynObstaclesGrid, nullptr);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_iGridLevels, 12);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_aglEntries.Count(), 0);
}
