// The remote camera and the remote monitor in a test world: what their
// renderables get from the properties (a target texture made when there is
// none), the editor guides, the camera a monitor shows, the parent a camera
// rides on, the texture sides a camera renders, other properties classes,
// and properties read back from storage with values that are no numbers.

#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Game/Tests/Support/AspectTestParts.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Tests/Support/ReadBackInFormat.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <limits>
#include <vector>

namespace {

// Places remote cameras and monitors in a test world and checks what their renderables take from
// the properties. NewProperties and Place do the usual set-up: properties are made through the
// registered class, filled in by the test and then turned into an entity. A monitor's properties
// name the camera's properties, and the link to the camera's renderable is found through the
// entity those point to. OnUpdateProperties and OnBoot look links up again, so tests change the
// properties or the parts behind them and call one of the two. The last tests read properties and
// a whole world back from storage.
class RemoteCameras : public EntityCommandsFixture {
protected:
  CEntityClass *rc_pecCamera = nullptr;
  CEntityClass *rc_pecMonitor = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    // Cleared before and after a test, so that reports about repaired values do not carry over
    // from one test to the next.
    gmForgetValueRepairReports();
    rc_pecCamera = RegisterClass("CRemoteCameraEntity", "CRemoteCameraProperties", 0x1801D);
    rc_pecMonitor = RegisterClass("CRemoteMonitorEntity", "CRemoteMonitorProperties", 0x1801E);
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // The cast is unchecked: P must be the properties class that pec was registered with. The
  // placement is set here because the entity takes it over when it is placed.
  template<class P> P *NewProperties(CEntityClass *pec, const QuatVect &qv = QuatVect::Identity()) {
    P *pep = static_cast<P *>(pec->CreateProperties());
    pep->SetPlacement(qv);
    return pep;
  }
  template<class E> static E *Place(CEntityProperties *pep) {
    // The qualified name calls the base's CreateEntity even where a derived class overrides it.
    // The new entity is then read from ep_penEntity.
    pep->CEntityProperties::CreateEntity();
    E *pen = dynamic_cast<E *>(pep->ep_penEntity);
    // ASSERT_NE cannot be used in a function that returns a value, so callers check the result for
    // null themselves.
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

}  // namespace

TEST_F(RemoteCameras, ACameraWithoutATargetGetsANewCanvasTextureInItsProperties) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera, qv);
  prcp->ep_slWidth = 200;
  prcp->ep_slHeight = 20;
  prcp->ep_fFOV = 90.0f;
  // Makes sure that the texture found below was made by placing the camera.
  ASSERT_EQ(prcp->ep_ptxTarget.Get(), nullptr);
  CRemoteCameraEntity *pen = Place<CRemoteCameraEntity>(prcp);
  ASSERT_NE(pen, nullptr);
  CCanvasTexture *pct = prcp->ep_ptxTarget.Get();
  ASSERT_NE(pct, nullptr);
  CCameraRenderable *pcr = pen->en_hre.Get();
  ASSERT_NE(pcr, nullptr);
  // Properties and renderable must share one texture object; a second one would leave the
  // properties with an image that is not rendered into.
  EXPECT_EQ(pcr->cr_ptxTarget.Get(), pct);
  // The size is kept as wanted, 200 x 20. Rounding to powers of two comes later, in
  // renGetCameraTextureSide.
  EXPECT_EQ(pcr->ct_vTextureSize.x, 200);
  EXPECT_EQ(pcr->ct_vTextureSize.y, 20);
  // Degrees in the properties, radians in the renderable: 90 becomes about 1.5708.
  EXPECT_FLOAT_EQ(pcr->cr_fCameraFOV, 90.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(pcr->as_penOwner, pen);
  tstExpectNearVector(pcr->GetAbsolutePlacement().v, qv.v);
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  EXPECT_TRUE(pen->en_idParentPart.IsEmpty());

  // Two boxes, the body at the camera's position and a flat one 0.2 further along -z: from (1, 2,
  // 3) to (1, 2, 2.8).
  const std::vector<CEditorPrimitiveRenderable *> apepr = tstEditorGuides(pcr);
  ASSERT_EQ(apepr.size(), 2u);
  const struct {
    Vector3f vSize, vPosition;
  } aguides[] = {{Vector3f(0.3f, 0.3f, 0.5f), Vector3f(1, 2, 3)}, {Vector3f(0.5f, 0.5f, 0.1f), Vector3f(1, 2, 2.8f)}};
  for (size_t i = 0; i < apepr.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(apepr[i]->re_pdPrimitive.pd_prtType, PRT_BOX);
    tstExpectNearVector(apepr[i]->re_pdPrimitive.GetSize(), aguides[i].vSize);
    EXPECT_EQ(apepr[i]->re_colColor, REMOTE_CAMERA_GUIDE_COLOR);
    EXPECT_EQ(apepr[i]->as_penOwner, pen);
    tstExpectNearVector(apepr[i]->GetAbsolutePlacement().v, aguides[i].vPosition);
  }
  // Deletes the entity and not its properties, which go on holding the texture for the next
  // placement.
  pen->Delete();

  // A camera placed again keeps the texture its properties hold.
  CRemoteCameraEntity *penAgain = Place<CRemoteCameraEntity>(prcp);
  ASSERT_NE(penAgain, nullptr);
  EXPECT_EQ(penAgain->en_hre.Get()->cr_ptxTarget.Get(), pct);
  penAgain->Delete();
}

TEST_F(RemoteCameras, TheCameraRendersPowerOfTwoSidesWithinTheLimit) {
  // A global setting that the loop changes, saved here and written back at the end.
  const INDEX iSavedMax = ren_pixMaxCameraTextureSize;
  // The side is a power of two, but not always the nearest: 200 goes down to 128 although 256 is
  // closer, while 230 goes up to 256. 20 and -5 end at 32, and the last two rows are cut to the
  // limit in iMax.
  const struct {
    SLONG slWanted;
    INDEX iMax;
    PIX pixSide;
  } acase[] = {{200, 2048, 128}, {230, 2048, 256}, {256, 2048, 256}, {20, 2048, 32}, {-5, 2048, 32},
               {4000, 2048, 2048}, {1000, 512, 512}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.slWanted);
    CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
    prcp->ep_slWidth = c.slWanted;
    CRemoteCameraEntity *pen = Place<CRemoteCameraEntity>(prcp);
    ASSERT_NE(pen, nullptr);
    // Set after placing the camera: the limit is an argument of the calculation and is not part of
    // the stored size.
    ren_pixMaxCameraTextureSize = c.iMax;
    EXPECT_EQ(renGetCameraTextureSide(pen->en_hre.Get()->ct_vTextureSize.x, ren_pixMaxCameraTextureSize), c.pixSide);
    // The height is left at its default, which gives 256 in all the rows, also under the limit of
    // 512.
    EXPECT_EQ(renGetCameraTextureSide(pen->en_hre.Get()->ct_vTextureSize.y, ren_pixMaxCameraTextureSize), 256);
    pen->Delete();
  }
  ren_pixMaxCameraTextureSize = iSavedMax;
}

TEST_F(RemoteCameras, MonitorsShowTheRemoteCameraTheyName) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(0, 3, -4));
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  CRemoteCameraEntity *penCamera = Place<CRemoteCameraEntity>(prcp);
  ASSERT_NE(penCamera, nullptr);
  std::vector<CRemoteMonitorEntity *> apen;
  for (INDEX i = 0; i < 2; i++) {
    CRemoteMonitorProperties *prmp = NewProperties<CRemoteMonitorProperties>(rc_pecMonitor, qv);
    prmp->ep_vSize = Vector3f(4, 2, 0.1f);
    // The camera already has its entity, so the link is found while the monitor is being placed.
    prmp->ep_hepCamera = prcp;
    CRemoteMonitorEntity *pen = Place<CRemoteMonitorEntity>(prmp);
    ASSERT_NE(pen, nullptr);
    apen.push_back(pen);
    CMonitorRenderable *pmr = pen->en_hre.Get();
    ASSERT_NE(pmr, nullptr);
    // The monitor refers to the camera's renderable, not to its texture or its entity.
    EXPECT_EQ(pmr->mr_hCamera.Get(), penCamera->en_hre.Get());
    tstExpectNearVector(pmr->mr_vSize, Vector3f(4, 2, 0.1f));
    EXPECT_EQ(pmr->as_penOwner, pen);
    tstExpectNearVector(pmr->GetAbsolutePlacement().v, qv.v);
    const std::vector<CEditorPrimitiveRenderable *> apepr = tstEditorGuides(pmr);
    ASSERT_EQ(apepr.size(), 1u);
    tstExpectNearVector(apepr[0]->re_pdPrimitive.GetSize(), Vector3f(4, 2, 0.1f));
    EXPECT_EQ(apepr[0]->re_colColor, REMOTE_MONITOR_GUIDE_COLOR);
    EXPECT_EQ(apepr[0]->as_penOwner, pen);
  }
  // Both show the one texture of the one camera.
  EXPECT_EQ(apen[0]->en_hre.Get()->mr_hCamera.Get(), apen[1]->en_hre.Get()->mr_hCamera.Get());

  // A source whose entity is gone, or none: no camera.
  CRemoteMonitorProperties *prmp = dynamic_cast<CRemoteMonitorProperties *>(wldFindEntityProperties(apen[0]));
  ASSERT_NE(prmp, nullptr);
  penCamera->Delete();
  // The properties still name prcp, but the entity behind it is deleted. The update must clear the
  // link instead of keeping the old one.
  apen[0]->OnUpdateProperties(prmp);
  EXPECT_EQ(apen[0]->en_hre.Get()->mr_hCamera.Get(), nullptr);
  prmp->ep_hepCamera = nullptr;
  apen[0]->OnBoot();
  EXPECT_EQ(apen[0]->en_hre.Get()->mr_hCamera.Get(), nullptr);
  for (CRemoteMonitorEntity *pen : apen) pen->Delete();
}

TEST_F(RemoteCameras, AMonitorLinksACameraPlacedAfterItAtBoot) {
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  CRemoteMonitorProperties *prmp = NewProperties<CRemoteMonitorProperties>(rc_pecMonitor);
  prmp->ep_hepCamera = prcp;
  CRemoteMonitorEntity *pen = Place<CRemoteMonitorEntity>(prmp);
  ASSERT_NE(pen, nullptr);
  // The named properties have no entity yet, so the link stays empty and that is no error.
  EXPECT_EQ(pen->en_hre.Get()->mr_hCamera.Get(), nullptr);
  CRemoteCameraEntity *penCamera = Place<CRemoteCameraEntity>(prcp);
  ASSERT_NE(penCamera, nullptr);
  // By boot the camera exists whatever the order of placing, so the link is looked up again here.
  pen->OnBoot();
  EXPECT_EQ(pen->en_hre.Get()->mr_hCamera.Get(), penCamera->en_hre.Get());
  pen->Delete();
  penCamera->Delete();
}

TEST_F(RemoteCameras, ACameraRidesOnItsParentsAspectAndHangsOnItAgainAtBoot) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  // A test entity whose aspect is whatever atp_pas points to, so the test can give it one and take
  // it away again.
  CAspectTestParent *penParent = memNewTypedObject<CAspectTestParent>(mdTypeOf<CWitEntity>());
  phu->as_penOwner = penParent;
  penParent->atp_pas = phu;
  CRemoteCameraProperties *prcpParent = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  // The parent is found through properties, so this object just leads from ep_pepParent to the
  // test entity.
  prcpParent->ep_penEntity = penParent;
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  CRemoteCameraEntity *pen = Place<CRemoteCameraEntity>(prcp);
  ASSERT_NE(pen, nullptr);
  CCameraRenderable *pcr = pen->en_hre.Get();
  prcp->ep_pepParent = prcpParent;
  // The parent was named after the camera had been placed, so the update has to attach it.
  pen->OnUpdateProperties(prcp);
  EXPECT_EQ(pcr->as_pasParent, phu);
  EXPECT_EQ(pen->en_henParent.Get(), penParent);
  // Takes the renderable off the hull while the properties still name the parent, so that
  // attaching it again can only come from OnBoot.
  pcr->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pcr->as_pasParent, phu);
  // Without a parent's aspect it rides on nothing.
  penParent->atp_pas = nullptr;
  pen->OnUpdateProperties(prcp);
  // The properties still name a parent, yet without an aspect to hang on the entity's own parent
  // handle is cleared as well.
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  // The links are undone before the objects go: the camera comes off the hull, and prcpParent
  // forgets the test entity before that is deleted. The test entity was not added to the world, so
  // it is freed directly.
  prcp->ep_pepParent = nullptr;
  pcr->SetParent(nullptr);
  pen->Delete();
  prcpParent->ep_penEntity = nullptr;
  phu->DeleteSubtree();
  obDeleteObject(penParent);
}

TEST_F(RemoteCameras, EditorBoxesAndTheMonitorsEditorSize) {
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  const Box3f boxCamera = prcp->GetEditorBox();
  tstExpectNearVector(Vector3f(boxCamera.x0, boxCamera.y0, boxCamera.z0), Vector3f(-0.5f, -0.5f, -0.5f));
  tstExpectNearVector(Vector3f(boxCamera.x1, boxCamera.y1, boxCamera.z1), Vector3f(0.5f, 0.5f, 0.5f));
  CRemoteMonitorProperties *prmp = NewProperties<CRemoteMonitorProperties>(rc_pecMonitor);
  // The size is a full extent around the centre, so (2, 4, 6) gives a box from (-1, -2, -3) to (1,
  // 2, 3). The camera's box above does not depend on a size.
  EXPECT_TRUE(prmp->SetEditorSize(Vector3f(2, 4, 6)));
  Vector3f vSize(0, 0, 0);
  EXPECT_TRUE(prmp->GetEditorSize(vSize));
  tstExpectNearVector(vSize, Vector3f(2, 4, 6));
  const Box3f boxMonitor = prmp->GetEditorBox();
  tstExpectNearVector(Vector3f(boxMonitor.x0, boxMonitor.y0, boxMonitor.z0), Vector3f(-1, -2, -3));
  tstExpectNearVector(Vector3f(boxMonitor.x1, boxMonitor.y1, boxMonitor.z1), Vector3f(1, 2, 3));
}

TEST_F(RemoteCameras, PropertiesOfAnotherClassReportOnceAndMakeNothing) {
  // A guard site reports once until it is rearmed. Without this, an earlier report from the same
  // place would make the count below too low.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  CRemoteMonitorProperties *prmp = NewProperties<CRemoteMonitorProperties>(rc_pecMonitor);
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  for (INDEX i = 0; i < 2; i++) {
    // Made by hand, since Place would give the properties an entity of their own matching class.
    CRemoteCameraEntity *penCamera = new (mdTypeOf<CRemoteCameraEntity>()) CRemoteCameraEntity;
    wldAddEntity(penCamera);
    penCamera->OnCreate(prmp);
    EXPECT_EQ(penCamera->en_hre.Get(), nullptr);
    penCamera->Delete();
    CRemoteMonitorEntity *penMonitor = new (mdTypeOf<CRemoteMonitorEntity>()) CRemoteMonitorEntity;
    wldAddEntity(penMonitor);
    penMonitor->OnCreate(prcp);
    EXPECT_EQ(penMonitor->en_hre.Get(), nullptr);
    penMonitor->Delete();
  }
  // Handing the camera's properties to a monitor must not create a texture in them either.
  EXPECT_EQ(prcp->ep_ptxTarget.Get(), nullptr);
  // Four wrong calls in two rounds give two reports, one for the camera and one for the monitor.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 2);
}

TEST_F(RemoteCameras, ReadValuesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CRemoteCameraProperties *prcp = new (mdTypeOf<CRemoteCameraProperties>()) CRemoteCameraProperties;
  prcp->ep_fFOV = fNaN;
  // A good value beside the bad one shows that the repair replaces single fields and does not
  // reset the whole object.
  prcp->ep_slWidth = 300;
  // Goes through storage in the class's current format, so the repair that is tested is the one
  // done on reading.
  CRemoteCameraProperties *prcpRead = tstReadBackInFormat(prcp, mdTypeOf<CRemoteCameraProperties>()->dt_slFormat);
  ASSERT_NE(prcpRead, nullptr);
  EXPECT_EQ(prcpRead->ep_fFOV, 80.0f);
  EXPECT_EQ(prcpRead->ep_slWidth, 300);
  obDeleteObject(prcpRead);
  CRemoteMonitorProperties *prmp = new (mdTypeOf<CRemoteMonitorProperties>()) CRemoteMonitorProperties;
  // Infinity is replaced like NaN, and component by component: (3, NaN, infinity) is read as (3,
  // 1, 1).
  prmp->ep_vSize = Vector3f(3, fNaN, std::numeric_limits<FLOAT>::infinity());
  CRemoteMonitorProperties *prmpRead = tstReadBackInFormat(prmp, mdTypeOf<CRemoteMonitorProperties>()->dt_slFormat);
  ASSERT_NE(prmpRead, nullptr);
  tstExpectNearVector(prmpRead->ep_vSize, Vector3f(3, 1, 1));
  obDeleteObject(prmpRead);
}

// A level goes through storage as live entities: the monitor keeps its
// screen's size and the camera it shows.
TEST_F(RemoteCameras, AReadMonitorKeepsItsSizeAndItsCamera) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  CRemoteCameraProperties *prcp = NewProperties<CRemoteCameraProperties>(rc_pecCamera);
  CRemoteCameraEntity *penCamera = new (mdTypeOf<CRemoteCameraEntity>()) CRemoteCameraEntity;
  // The entities are put together by hand here, with fixed and different IDs, in place of the
  // Place helper.
  penCamera->en_ulEntityID = 1;
  // Must be set before the monitor is created, which finds the camera's entity through these
  // properties.
  prcp->ep_penEntity = penCamera;
  wldAddEntity(penCamera);
  penCamera->OnCreate(prcp);
  // The camera goes through both calls before the monitor does, so that its renderable exists when
  // the monitor looks for it.
  penCamera->OnUpdateProperties(prcp);
  CRemoteMonitorProperties *prmp = NewProperties<CRemoteMonitorProperties>(rc_pecMonitor);
  prmp->ep_vSize = Vector3f(4, 2, 0.1f);
  prmp->ep_hepCamera = prcp;
  CRemoteMonitorEntity *penMonitor = new (mdTypeOf<CRemoteMonitorEntity>()) CRemoteMonitorEntity;
  penMonitor->en_ulEntityID = 2;
  wldAddEntity(penMonitor);
  penMonitor->OnCreate(prmp);
  penMonitor->OnUpdateProperties(prmp);
  ASSERT_NE(penMonitor->en_hre.Get(), nullptr);
  // Without a link before saving, the check after reading would prove nothing about storage.
  ASSERT_NE(penMonitor->en_hre.Get()->mr_hCamera.Get(), nullptr);
  // The properties are gone before the world is read back, so size and camera have to come from
  // what the entities themselves stored.
  obDeleteObject(prmp);
  obDeleteObject(prcp);
  ASSERT_NE(wfr.ReadBack(), nullptr);
  CRemoteCameraEntity *penReadCamera = wfr.FindEntity<CRemoteCameraEntity>();
  CRemoteMonitorEntity *penReadMonitor = wfr.FindEntity<CRemoteMonitorEntity>();
  ASSERT_NE(penReadCamera, nullptr);
  ASSERT_NE(penReadMonitor, nullptr);
  CMonitorRenderable *pmr = penReadMonitor->en_hre.Get();
  ASSERT_NE(pmr, nullptr);
  tstExpectNearVector(pmr->mr_vSize, Vector3f(4, 2, 0.1f));
  // Checked before the comparison, because two null pointers would be equal too.
  EXPECT_NE(pmr->mr_hCamera.Get(), nullptr);
  // The link has to lead to the renderable of the camera that was read, not to the one from before
  // saving.
  EXPECT_EQ(pmr->mr_hCamera.Get(), penReadCamera->en_hre.Get());
}
