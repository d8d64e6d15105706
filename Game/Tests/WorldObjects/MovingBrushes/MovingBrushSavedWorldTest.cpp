// A moving brush on its markers written with its world and read back, as
// the sample level's writer makes it: the read brush names the read
// markers, keeps its path and, booted, builds its model and body again at
// the place it was written, and the markers stand where they stood.

#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Tests/Support/MemoryResourceFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Game/Project/CollisionCategories.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Installed as the script interface factory, so that the worlds of this test run without a script
// interface.
CScriptInterface *MbsNoInterface(void) { return nullptr; }

// Holds the two resource files of a round trip, the written one and the one read back from it.
// Both stay alive until TearDown, so a test can compare read entities with written ones.
class MovingBrushSavedWorld : public testing::Test {
protected:
  CResourceFile *mbs_prfWritten = nullptr;
  CResourceFile *mbs_prfRead = nullptr;
  // The current world is global; the one found at the start is put back at the end.
  CWorld *mbs_pwoCurrentBefore = nullptr;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    prjRegisterCollisionCategories();
    scrSetInterfaceFactory(&MbsNoInterface);
    mbs_pwoCurrentBefore = wldGetCurrentWorld();
  }
  void TearDown() override {
    // Each world lives in one of the two files, so none may be current while the files are
    // deleted. The earlier world returns only after that.
    wldSetCurrentWorld(nullptr, FALSE);
    if (mbs_prfRead != nullptr) obDeleteObject(mbs_prfRead);
    if (mbs_prfWritten != nullptr) obDeleteObject(mbs_prfWritten);
    scrSetInterfaceFactory(nullptr);
    wldSetCurrentWorld(mbs_pwoCurrentBefore, FALSE);
  }
  // Goes by the dynamic type, so classes derived from E are included. The order is that of the
  // world's entity list, which callers should not take for the order of the path.
  template<class E> static std::vector<E *> EntitiesOf(CWorld *pwo) {
    std::vector<E *> apen;
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      if (E *pen = dynamic_cast<E *>(pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
};

}  // namespace

TEST_F(MovingBrushSavedWorld, TheReadBrushKeepsItsPathAndBuildsItsModelAtBoot) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  // The file owns the world; deleting it in TearDown disposes of both.
  mbs_prfWritten = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  auto *pmpFrom = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  auto *pmpTo = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
  pmpFrom->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  pmpTo->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 7)));
  pmpFrom->ep_hepTarget = pmpTo;
  // The markers point at each other, 4 m apart along z, which closes the loop.
  pmpTo->ep_hepTarget = pmpFrom;
  auto *pbp = new (mdTypeOf<CVQ1MovingBrushProperties>()) CVQ1MovingBrushProperties;
  CMesh *pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(Box3f(Vector3f(-0.5f, -0.5f, -0.1f), Vector3f(0.5f, 0.5f, 0.1f)));
  // The mesh and the configuration exist only in memory so far. Giving them IDs in the file makes
  // them part of it, so the brush's reference to its model can be written.
  mbs_prfWritten->AssignResourceID(pmesh, -1);
  mbs_prfWritten->AssignResourceID(pmc, -1);
  pbp->ep_pmcModel = pmc;
  pbp->ep_hepTarget = pmpFrom;
  pbp->ep_fSpeed = 2.0f;
  pbp->ep_fWaitTime = 1.0f;
  pbp->SetPlacement(pmpFrom->ep_qvPlacement);
  const std::vector<CEntityProperties *> apep = {pmpFrom, pmpTo, pbp};
  // Two passes are needed. Targets are given as properties and reach their entities through
  // ep_penEntity, so every entity has to exist before the first OnUpdateProperties; with markers
  // that target each other, no order in a single pass would do.
  for (CEntityProperties *pep : apep) {
    CEntity *pen = pep == pbp ? (CEntity *)new (mdTypeOf<CVQ1MovingBrushEntity>()) CVQ1MovingBrushEntity
                              : (CEntity *)new (mdTypeOf<CVQ1MovingBrushMarkerEntity>()) CVQ1MovingBrushMarkerEntity;
    pep->ep_penEntity = pen;
    wldAddEntity(pen);
    pen->OnCreate(pep);
  }
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  auto *penWritten = dynamic_cast<CVQ1MovingBrushEntity *>(pbp->ep_penEntity);
  ASSERT_NE(penWritten, nullptr);
  // Two segments of 1 s wait and 2 s travel each.
  ASSERT_FLOAT_EQ(penWritten->en_fTotalPathDuration, 6.0f);
  // The properties go before the world is written, so the read brush can take its path only from
  // what its entity saved. The pointer is cleared first because the entities live on.
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }

  wldSetCurrentWorld(nullptr, FALSE);
  mbs_prfRead = tstReadBackResourceFile(mbs_prfWritten);
  ASSERT_NE(mbs_prfRead, nullptr);
  CWorld *pwoRead = nullptr;
  // The world's ID is not assumed; the first eight are searched. The exact type is compared before
  // the static cast.
  for (INDEX iID = 0; iID < 8; iID++) {
    CResource *pres = mbs_prfRead->GetResourceByID(iID).Get();
    if (pres != nullptr && pres->mdGetDataType() == mdTypeOf<CWorld>()) pwoRead = static_cast<CWorld *>(pres);
  }
  ASSERT_NE(pwoRead, nullptr);
  wldSetCurrentWorld(pwoRead, FALSE);
  const std::vector<CVQ1MovingBrushEntity *> apenBrush = EntitiesOf<CVQ1MovingBrushEntity>(pwoRead);
  const std::vector<CVQ1MovingBrushMarkerEntity *> apenMarker = EntitiesOf<CVQ1MovingBrushMarkerEntity>(pwoRead);
  ASSERT_EQ(apenBrush.size(), 1u);
  ASSERT_EQ(apenMarker.size(), 2u);
  CVQ1MovingBrushEntity *pen = apenBrush[0];
  // The written world still exists at this point, so different addresses really mean different
  // entities.
  EXPECT_NE(pen, penWritten);
  CVQ1MovingBrushMarkerEntity *penFirst = pen->en_penTarget.Get();
  // Either marker may come first in the list, so the target is only required to be one of the read
  // ones.
  ASSERT_TRUE(penFirst == apenMarker[0] || penFirst == apenMarker[1]);
  EXPECT_FLOAT_EQ(pen->en_fTotalPathDuration, 6.0f);
  EXPECT_FLOAT_EQ(pen->en_fSpeed, 2.0f);

  // The markers boot first, so the brush boots onto a path whose markers are ready.
  for (CVQ1MovingBrushMarkerEntity *penMarker : apenMarker) penMarker->OnBoot();
  pen->OnBoot();
  ASSERT_NE(pen->GetBody(), nullptr);
  EXPECT_TRUE(pen->en_bValidMarker);
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, Vector3f(1, 2, 3));
  penFirst->GetPlacement(qv);
  EXPECT_EQ(qv.v, Vector3f(1, 2, 3));
  // Half way along the first leg after the wait.
  pen->SetPathPosition(2.0f);
  pen->GetPlacement(qv);
  // Of the 2 s, the first is spent waiting and the second is half of the 2 s travel: 3 + 0.5 * 4 =
  // 5.
  EXPECT_NEAR(qv.v.z, 5.0f, 1e-4f);
  // Runs from the end, so an entity that leaves the list when deleted does not shift those still
  // to be visited.
  for (INDEX i = pwoRead->wo_cenEntities.Count() - 1; i >= 0; i--) pwoRead->wo_cenEntities[i]->OnDelete();
}
