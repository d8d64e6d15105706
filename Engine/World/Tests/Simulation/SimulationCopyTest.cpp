// The runnable copy of a loaded world: its entities come with what they keep
// in the world's file but never copy (here a hull), its collision domain
// lists its own hulls only, and the other resources of the world's file stay
// shared with the source. A world that cannot go through a file is still
// copied, with a warning.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <string>
#include <vector>

// A test entity with a hull of its own in the world's collision domain and
// a note among the resources of its world's file.
class CHullKeepingTestEntity : public CSimTestEntity {
public:
  CPrimitiveHull *hke_phu = nullptr;  // owned; written with the entity, never copied
  Ptr<CTextResource> hke_ptrNote;
  ~CHullKeepingTestEntity() override {
    if (hke_phu != nullptr) hke_phu->DeleteSubtree();
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CHullKeepingTestEntity>(); }
};

static constexpr SDeclMember _admHullKeepingTestEntity[] = {
  MD_MEMBER(CHullKeepingTestEntity, hke_phu, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CHullKeepingTestEntity, hke_ptrNote, mdByIndex(1)),
};
static constexpr SDeclRecord _adrSimulationCopyTest[] = {
  mdPointerType(0, "CPrimitiveHull*", "CPrimitiveHull"),
  mdSmartPointerType(1, "Ptr<CTextResource>", "CTextResource"),
  mdStruct<CHullKeepingTestEntity>("CHullKeepingTestEntity").Base("CSimTestEntity").Members(_admHullKeepingTestEntity),
};
MD_DECLARE_BLOCK("SimulationTest", "Copy", _adrSimulationCopyTest);

namespace {

constexpr char COPY_WORLD_FILE[] = "Temp/Simulation/CopyKeepsHulls.wld";

class SimulationCopy : public SimulationFixture {
protected:
  INDEX m_ctStockBefore = 0;

  void SetUp() override {
    SimulationFixture::SetUp();
    thrRegisterMainThread();
    svcStartResourceLoader();
    m_ctStockBefore = resGetStockCount();
  }
  void TearDown() override {
    resFreeUnusedProxies();
    svcStopResourceLoader();
    thrUnregisterMainThread();
    SimulationFixture::TearDown();
  }

  // A level of two hull-keeping entities, apart, sharing one note of the
  // file.
  void WriteHullWorld(void) {
    WriteWorldFile(COPY_WORLD_FILE, [](CWorld *pwo) {
      CTextResource *ptr = new (mdTypeOf<CTextResource>()) CTextResource;
      ptr->tr_str = "kept in the file";
      pwo->GetFile()->AssignResourceID(ptr, -1);
      for (INDEX i = 0; i < 2; i++) {
        CHullKeepingTestEntity *pen = new (mdTypeOf<CHullKeepingTestEntity>()) CHullKeepingTestEntity;
        pwo->wo_cenEntities.Add(pen);
        CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
        phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
        phu->as_penOwner = pen;
        phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10.0f * i, 0, 0)));
        phu->Activate();
        pen->hke_phu = phu;
        pen->hke_ptrNote = ptr;
      }
    });
  }
  // The hulls of the current world's collision domain near the hull.
  static std::vector<CHull *> HullsNear(CHull *phu) {
    Box3f box;
    phu->GetAbsoluteBox(box);
    CDynamicContainer<CHull> chu;
    wldFindHullsNearBox(chu, box);
    std::vector<CHull *> aphu;
    for (INDEX i = 0; i < chu.Count(); i++) aphu.push_back(chu[i]);
    return aphu;
  }
};

TEST_F(SimulationCopy, ACopyKeepsTheHullsItsEntitiesKeepInTheFileAndFindsOnlyItsOwn) {
  WriteHullWorld();
  Ptr<CResource> pres;
  CWorld *pwo = wldtObtainWorld(COPY_WORLD_FILE, pres);
  ASSERT_NE(pwo, nullptr);
  CResourceFile *prfStock = pwo->GetFile();
  // Trusted as the program's signed content is: a read refers only to
  // trusted files.
  prfStock->rf_iCredentials = 3;
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 2);
  auto *penStock = dynamic_cast<CHullKeepingTestEntity *>(pwo->wo_cenEntities[0]);
  ASSERT_NE(penStock, nullptr);
  ASSERT_NE(penStock->hke_phu, nullptr);

  CSimulation sim;
  sim.sim_iInPlace = 0;
  CLogLines ll(LL_WARNING | LL_ERROR);
  CWorld *pwoCopy = sim.PrepareWorld(pwo, nullptr);
  ASSERT_NE(pwoCopy, nullptr);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
  ASSERT_NE(pwoCopy, pwo);
  EXPECT_TRUE(simIsRunnableWorldFile(pwoCopy->GetFile()));
  EXPECT_TRUE(wldIsCurrentWorld(pwoCopy));
  ASSERT_EQ(pwoCopy->wo_cenEntities.Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    auto *pen = dynamic_cast<CHullKeepingTestEntity *>(pwoCopy->wo_cenEntities[i]);
    ASSERT_NE(pen, nullptr);
    auto *penSource = static_cast<CHullKeepingTestEntity *>(pwo->wo_cenEntities[i]);
    // A hull of its own, where the source's is, in the copy's domain alone.
    CPrimitiveHull *phu = pen->hke_phu;
    ASSERT_NE(phu, nullptr);
    EXPECT_NE(phu, penSource->hke_phu);
    EXPECT_EQ(phu->as_penOwner, pen);
    EXPECT_EQ(phu->GetAbsolutePlacement().v, penSource->hke_phu->GetAbsolutePlacement().v);
    EXPECT_EQ(HullsNear(phu), std::vector<CHull *>{phu});
    // Waking what is near looks through the copy's grid.
    phu->WakeUpSurroundings();
    // The file's note is the source's, not a copy.
    EXPECT_EQ(pen->hke_ptrNote.Get(), penSource->hke_ptrNote.Get());
  }
  EXPECT_TRUE(pwoCopy->wo_pcdCollision->cd_chuHulls.Contains(static_cast<CHullKeepingTestEntity *>(pwoCopy->wo_cenEntities[1])->hke_phu));
  EXPECT_FALSE(pwoCopy->wo_pcdCollision->cd_chuHulls.Contains(penStock->hke_phu));
  ASSERT_NE(penStock->hke_ptrNote.Get(), nullptr);
  EXPECT_EQ(penStock->hke_ptrNote->GetFile(), prfStock);
  EXPECT_STREQ(penStock->hke_ptrNote->tr_str.ConstData(), "kept in the file");

  // The source is as it was: its hull in its own domain.
  wldSetCurrentWorld(pwo, FALSE);
  EXPECT_EQ(HullsNear(penStock->hke_phu), std::vector<CHull *>{penStock->hke_phu});
  wldSetCurrentWorld(m_pwo, FALSE);
  obDeleteObject(pwoCopy->GetFile());
  pres = nullptr;
  resFreeUnusedProxies();
  obDeleteObject(prfStock);
  EXPECT_EQ(resGetStockCount(), m_ctStockBefore);
}

TEST_F(SimulationCopy, AWorldThatUsesResourcesMadeInMemoryIsCopiedWithAWarning) {
  // The fixture's entity class lives in a file of no name: no file can
  // refer to it.
  CWorld *pwo = NewFileWorld();
  pwo->GetFile()->SetName("Temp/Simulation/CopyInMemory.wld");
  wldSetCurrentWorld(pwo, FALSE);
  NewPlaced("Placed");
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 1);
  CSimulation sim;
  sim.sim_iInPlace = 0;
  CLogLines ll(LL_WARNING);
  CWorld *pwoCopy = sim.PrepareWorld(pwo, nullptr);
  ASSERT_NE(pwoCopy, nullptr);
  EXPECT_NE(pwoCopy, pwo);
  EXPECT_TRUE(simIsRunnableWorldFile(pwoCopy->GetFile()));
  EXPECT_EQ(pwoCopy->wo_cenEntities.Count(), 1);
  EXPECT_TRUE(ll.HasPrefix("CSimulation::PrepareWorld(): World Temp/Simulation/CopyInMemory.wld copied without what "
                           "its entities keep in files: "));
  wldSetCurrentWorld(m_pwo, FALSE);
  obDeleteObject(pwoCopy->GetFile());
}

}  // namespace
