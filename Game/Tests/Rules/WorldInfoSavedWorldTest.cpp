// A world information written with its world and read back keeps its
// debug and navigation-mesh renderables, and initialising the read one
// puts those same renderables into the read world.
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>

namespace {

// The world needs no scripts here.
CScriptInterface *WisNoInterface(void) { return nullptr; }

// Keeps the written and the read resource file side by side, so the test can show that the read
// world refers to its own objects and not to those it was written from.
class WorldInfoSavedWorld : public testing::Test {
protected:
  // Both files are deleted in TearDown and stay null until the test has made them, so a test that
  // stops at an early assertion still cleans up what exists.
  CResourceFile *wis_prfWritten = nullptr;
  CResourceFile *wis_prfRead = nullptr;
  CWorld *wis_pwoCurrentBefore = nullptr;

  // The script and project types have to be declared before the test creates, writes or reads
  // objects of those types. The world that was current is remembered here and put back last.
  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&WisNoInterface);
    wis_pwoCurrentBefore = wldGetCurrentWorld();
  }
  // No world may be current while the files go, since the current one belongs to one of them. The
  // earlier world is made current again after both are deleted.
  void TearDown() override {
    wldSetCurrentWorld(nullptr, FALSE);
    if (wis_prfRead != nullptr) obDeleteObject(wis_prfRead);
    if (wis_prfWritten != nullptr) obDeleteObject(wis_prfWritten);
    scrSetInterfaceFactory(nullptr);
    wldSetCurrentWorld(wis_pwoCurrentBefore, FALSE);
  }
  // Returns the first match in the world's entity order, or null if there is none. A dynamic_cast
  // of a null entry gives null, so empty places are passed over.
  static CWorldInfoEntity *FirstWorldInfo(CWorld *pwo) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CWorldInfoEntity *>(pwo->wo_cenEntities[i])) return pen;
    }
    return nullptr;
  }
};

}  // namespace

// Goes through create, write, read, compare and initialise. The comparisons come in two rounds,
// since the renderables must be right straight after reading and must still be the same objects
// after OnCreate.
TEST_F(WorldInfoSavedWorld, ItsRenderablesAreWrittenAndReadWithIt) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  wis_prfWritten = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  CWorldInfoProperties *pwip = new (mdTypeOf<CWorldInfoProperties>()) CWorldInfoProperties;
  // Size and placement are values to recognise later: 2048 should come back as the grid's world
  // size, and (3, 4, -5) as the position of the navigation mesh renderable.
  pwip->ep_fWorldSize = 2048;
  pwip->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 4, -5)));
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  wldAddEntity(pwie);
  pwie->OnCreate(pwip);
  // The properties can go now: the world information has taken over their values, and the 2048
  // checked after reading comes from its own field.
  obDeleteObject(pwip);
  ASSERT_NE(pwie->en_hreTriNavMesh.Get(), nullptr);
  // The living puppets and the war measure's samples.
  CPuppetEntity *penPuppet = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(penPuppet);
  penPuppet->en_baAlignment = BA_EVIL;
  pwie->AddPuppetInExisting(penPuppet);
  // One sample and the entry index get distinct values, so a field that was not written would
  // show.
  pwie->en_aiHostilityGraph[59] = 7;
  pwie->en_iHostilityEntry = 3;

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), wis_prfWritten);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The read happens with no world current, so nothing read can end up in the written world by way
  // of the current one.
  wldSetCurrentWorld(nullptr, FALSE);
  // Writing left the stream at its end; reading has to start from the beginning.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The pointer that was read is untyped, so its type is checked before the cast below relies on
  // it.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CResourceFile>());
  wis_prfRead = static_cast<CResourceFile *>(mp.mp_pvObject);
  CWorld *pwoRead = nullptr;
  // The world's resource ID is not assumed: the first four are tried, and unused ones give null.
  // The cast follows an exact match of the type.
  for (INDEX iID = 0; iID < 4; iID++) {
    CResource *pres = wis_prfRead->GetResourceByID(iID).Get();
    if (pres != nullptr && pres->mdGetDataType() == mdTypeOf<CWorld>()) pwoRead = static_cast<CWorld *>(pres);
  }
  ASSERT_NE(pwoRead, nullptr);
  ASSERT_NE(pwoRead, pwo);

  CWorldInfoEntity *pwieRead = FirstWorldInfo(pwoRead);
  ASSERT_NE(pwieRead, nullptr);
  EXPECT_EQ(pwieRead->en_fGridWorldSize, 2048.0f);
  ASSERT_EQ(pwieRead->en_cenPuppetsInExisting.Count(), 1);
  ASSERT_NE(pwieRead->en_cenPuppetsInExisting[0], nullptr);
  // The registry's pointer has to lead to the puppet that was read. One still leading to penPuppet
  // would tie the two worlds together.
  EXPECT_NE(pwieRead->en_cenPuppetsInExisting[0], penPuppet);
  EXPECT_EQ(pwieRead->en_cenPuppetsInExisting[0]->en_baAlignment, BA_EVIL);
  EXPECT_EQ(pwieRead->en_aiHostilityGraph[59], 7);
  EXPECT_EQ(pwieRead->en_iHostilityEntry, 3);
  // The navigation mesh is at index 3, which the checks below use. The array also keeps the
  // pointers for comparison after OnCreate.
  CRenderable *apre[] = {pwieRead->en_hreDebugInfo2D.Get(), pwieRead->en_hreDebugInfo3D.Get(),
                         pwieRead->en_hreTranslucentDebugInfo3D.Get(), pwieRead->en_hreTriNavMesh.Get()};
  for (CRenderable *pre : apre) {
    ASSERT_NE(pre, nullptr);
    // The owner link, too, has to lead to the world information that was read.
    EXPECT_EQ(pre->GetOwner(), pwieRead);
  }
  EXPECT_NE(apre[3], pwie->en_hreTriNavMesh.Get());
  EXPECT_EQ(apre[3]->GetAbsolutePlacement().v, Vector3f(3, 4, -5));

  // Initialised in its world, it keeps the read renderables and they join it.
  wldSetCurrentWorld(pwoRead, FALSE);
  // Passing no properties leaves the values that were read in place. Renderables that exist are
  // taken over, and the pointer comparisons below would fail if new ones were made.
  pwieRead->OnCreate(nullptr);
  EXPECT_EQ(pwieRead->en_hreDebugInfo2D.Get(), apre[0]);
  EXPECT_EQ(pwieRead->en_hreTriNavMesh.Get(), apre[3]);
  EXPECT_EQ(apre[3]->GetAbsolutePlacement().v, Vector3f(3, 4, -5));
  for (CRenderable *pre : apre) {
    EXPECT_TRUE(pre->IsInitialized());
    // Joining the world means being in its rendering domain; being initialised alone would not
    // show which world a renderable went to.
    EXPECT_EQ(pre->re_prdDomain, pwoRead->wo_prdRendering);
  }
}
