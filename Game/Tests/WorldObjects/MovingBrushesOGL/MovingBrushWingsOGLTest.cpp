// Two moving-brush wings of one door in a test world with the GL device up
// (the offscreen driver): each slides on a two-marker loop between its open
// marker and its closed one, which blocks visibility and stops it. A view
// from the first room through the doorway sees the box in the second room
// until both wings rest at their closed markers, and again as soon as one
// of them opens.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/DoorwayVisibility.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// A doorway 2 m wide (z -1 to 1) and 3 m high in the plane x = 0; room 0
// lies below it in x, room 1 above.
const Vector3f MWO_CENTRE(0, 1.5f, 0);
constexpr FLOAT MWO_STEP = 0.05f;

class OGLMovingBrushWings : public testing::Test {
protected:
  CFixedTimeGame mwo_game;
  CWorld *mwo_pwo = nullptr;
  Time mwo_tmSaved{0};
  std::vector<CEntityProperties *> mwo_apep;
  std::vector<Handle<CEntity>> mwo_ahen;
  CBoxRenderable *mwo_pbrFar = nullptr;
  SDoorwayVisibility mwo_dv;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    prjRegisterCollisionCategories();
    mwo_tmSaved = tim_tmCurrentTime;
    prjSetProjectInstance(&mwo_game);
    mwo_game.ftg_fStep = MWO_STEP;
    mwo_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mwo_pwo, FALSE);
    StepTo(Time{100 * TIM_ONESECOND});
  }
  void TearDown() override {
    if (mwo_pwo == nullptr) return;
    for (INDEX i = (INDEX)mwo_ahen.size() - 1; i >= 0; i--) {
      if (CEntity *pen = mwo_ahen[i].Get()) pen->Delete();
    }
    mwo_pwo->wo_psdScripting->DeleteScheduledEntities();
    for (CEntityProperties *pep : mwo_apep) {
      pep->ep_penEntity = nullptr;
      obDeleteObject(pep);
    }
    if (mwo_pbrFar != nullptr) mwo_pbrFar->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    prjSetProjectInstance(nullptr);
    scrSetInterfaceFactory(nullptr);
    timSetCurrentTime(mwo_tmSaved);
  }
  void StepTo(Time tm) {
    mwo_game.ftg_tmNow = tm;
    timSetCurrentTime(tm);
    mwo_pwo->wo_psdScripting->Step();
  }
  void StepSeconds(FLOAT fSeconds) {
    for (INDEX i = 0; i < (INDEX)(fSeconds / MWO_STEP + 0.5f); i++) {
      StepTo(mwo_game.ftg_tmNow + timFromSeconds(MWO_STEP));
      mwo_pwo->wo_ppdPhysics->Step();
      mwo_pwo->wo_psdScripting->PostPhysicsStep();
    }
  }
  CVQ1MovingBrushMarkerProperties *Marker(const Vector3f &v) {
    auto *pmp = new (mdTypeOf<CVQ1MovingBrushMarkerProperties>()) CVQ1MovingBrushMarkerProperties;
    pmp->SetPlacement(QuatVect(Quaternion::Identity(), v));
    mwo_apep.push_back(pmp);
    return pmp;
  }
  // A wing of half the doorway on a loop from its open marker (a metre
  // aside) to its closed one.
  CVQ1MovingBrushProperties *Wing(FLOAT fSide) {
    auto *pmpOpen = Marker(MWO_CENTRE + Vector3f(0, 0, 1.5f * fSide));
    auto *pmpClosed = Marker(MWO_CENTRE + Vector3f(0, 0, 0.5f * fSide));
    pmpOpen->ep_hepTarget = pmpClosed;
    pmpClosed->ep_hepTarget = pmpOpen;
    pmpOpen->ep_bStopMoving = pmpClosed->ep_bStopMoving = TRUE;
    pmpClosed->ep_bBlockVisibility = TRUE;
    auto *pbp = new (mdTypeOf<CVQ1MovingBrushProperties>()) CVQ1MovingBrushProperties;
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    pmc->SetBoundingBox(Box3f(Vector3f(-0.1f, -1.5f, -0.5f), Vector3f(0.1f, 1.5f, 0.5f)));
    pbp->ep_pmcModel = pmc;
    pbp->ep_hepTarget = pmpOpen;
    pbp->ep_fSpeed = 0.5f;
    pbp->SetPlacement(pmpOpen->ep_qvPlacement);
    mwo_apep.push_back(pbp);
    return pbp;
  }
  // The entities of every properties made, linked and booted as a loaded
  // level's.
  void Realize(void) {
    for (CEntityProperties *pep : mwo_apep) {
      const BOOL bBrush = dynamic_cast<CVQ1MovingBrushProperties *>(pep) != nullptr;
      CEntity *pen = bBrush ? (CEntity *)new (mdTypeOf<CVQ1MovingBrushEntity>()) CVQ1MovingBrushEntity
                            : (CEntity *)new (mdTypeOf<CVQ1MovingBrushMarkerEntity>()) CVQ1MovingBrushMarkerEntity;
      pep->ep_penEntity = pen;
      wldAddEntity(pen);
      pen->OnCreate(pep);
      mwo_ahen.emplace_back(pen);
    }
    for (CEntityProperties *pep : mwo_apep) pep->ep_penEntity->OnUpdateProperties(pep);
    for (CEntityProperties *pep : mwo_apep) static_cast<CBaseEntity *>(pep->ep_penEntity)->OnBoot();
  }
  // Whether a view from room 0, 3 m before the doorway and looking at it,
  // sees the box 2 m behind it in room 1.
  BOOL FarBoxSeen(void) {
    Matrix44f mProjection;
    mthPerspectiveFromHorizontalFOV(mProjection, MTH_PI / 2, 4.0f / 3.0f, 0.1f, 100.0f);
    // Looking down +x: heading -90 degrees about +y.
    const Quaternion q(0, -0.7071068f, 0, 0.7071068f);
    const Matrix34f mView =
      mthInvertRigidMatrix(Matrix34f(mthQuaternionToMatrix(q), MWO_CENTRE + Vector3f(-3, 0, 0)));
    CVisibilityDomain *pvd = mwo_pwo->wo_pvdVisibility;
    if (!pvd->BeginViewPass(320, 240, mView, mProjection, FALSE, TRUE, nullptr)) return FALSE;
    CDynamicContainer<CRenderable> cre;
    CStaticStackArray<INDEX> aiInside, aiNodes;
    pvd->CollectVisible(cre, aiInside, aiNodes);
    for (INDEX i = 0; i < cre.Count(); i++) {
      if (cre[i] == mwo_pbrFar) return TRUE;
    }
    return FALSE;
  }
  BOOL DoorwayClosed(void) {
    return renIsPortalClosed(mwo_dv.dv_avplPortal[0]) && renIsPortalClosed(mwo_dv.dv_avplPortal[1]);
  }
};

}  // namespace

TEST_F(OGLMovingBrushWings, TheDoorwayHidesTheFarRoomOnlyWhileBothWingsRestShut) {
  ASSERT_NE(COGLTestEnvironment::Device(), nullptr);
  CVQ1MovingBrushProperties *pbpLeft = Wing(-1.0f);
  CVQ1MovingBrushProperties *pbpRight = Wing(1.0f);
  pbpLeft->ep_hepOtherDoorWing = pbpRight;
  Realize();
  auto *penLeft = dynamic_cast<CVQ1MovingBrushEntity *>(pbpLeft->ep_penEntity);
  auto *penRight = dynamic_cast<CVQ1MovingBrushEntity *>(pbpRight->ep_penEntity);
  ASSERT_NE(penLeft, nullptr);
  ASSERT_NE(penRight, nullptr);
  mwo_pbrFar = tstCreateBoxRenderable(Box3f(Vector3f(-0.3f, -0.3f, -0.3f), Vector3f(0.3f, 0.3f, 0.3f)), 0xFF00FF00UL);
  mwo_pbrFar->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), MWO_CENTRE + Vector3f(2, 0, 0)));
  mwo_pbrFar->Activate();
  mwo_dv = tstBuildDoorwayVisibility(MWO_CENTRE, 2.0f, 3.0f, mwo_pwo);
  ASSERT_GE(mwo_dv.dv_aiSector[1], 0);
  EXPECT_TRUE(FarBoxSeen());

  // One wing shut: the far room is still seen past the other.
  penLeft->HandleEvent(EStart());
  StepSeconds(1.0f);
  EXPECT_FALSE(penLeft->en_bMoving);
  EXPECT_FALSE(DoorwayClosed());
  EXPECT_TRUE(FarBoxSeen());
  // Both shut: hidden.
  penRight->HandleEvent(EStart());
  StepSeconds(1.0f);
  EXPECT_FALSE(penRight->en_bMoving);
  EXPECT_TRUE(DoorwayClosed());
  EXPECT_FALSE(FarBoxSeen());
  // One opening: seen again at once.
  penRight->HandleEvent(EStart());
  EXPECT_FALSE(DoorwayClosed());
  EXPECT_TRUE(FarBoxSeen());
  StepSeconds(1.0f);
  EXPECT_TRUE(FarBoxSeen());
}
