// The mirror and the environment mirror in a test world: what their
// renderables get from the properties, the editor guides, the portal marker
// a mirror looks through, the parent they ride on, and properties read back
// from storage (older data, values that are no numbers).

#include "Game/Tests/Support/AspectTestParts.h"
#include "Game/Tests/Support/ReadBackInFormat.h"
#include "Game/Environment/Mirrors/MirrorEntity.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/Portals/PortalMarkerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Mirrors/EnvMirrorRenderable.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <limits>
#include <vector>

namespace {

// Compares what a test writes into an entity's properties with what reaches the entity's
// renderable. SetUp registers the entity classes, NewProperties makes a properties object from one
// of them, the test sets fields on it, and Place turns it into an entity whose en_hre is then
// examined. The storage tests make no entity: they pass a properties object through ReadBack and
// check the copy. That copy sits in mi_pepRead, which owns it until Forget runs, so each ReadBack
// must be paired with a Forget before the next one.
class Mirrors : public EntityCommandsFixture {
protected:
  CEntityClass *mi_pecMirror = nullptr;
  CEntityClass *mi_pecEnvMirror = nullptr;
  CEntityClass *mi_pecMarker = nullptr;
  CEntityProperties *mi_pepRead = nullptr;

  // The base fixture comes up first because the classes are registered through it. Repair reports
  // are dropped here and again in TearDown, so none carries over from one test to another.
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    gmForgetValueRepairReports();
    mi_pecMirror = RegisterClass("CMirrorEntity", "CMirrorEntityProperties", 0x1801C);
    mi_pecEnvMirror = RegisterClass("CEnvMirrorEntity", "CEnvMirrorEntityProperties", 0x1801F);
    mi_pecMarker = RegisterClass("CPortalMarkerEntity", "CPortalMarkerProperties", 0x18026);
  }
  // Forget runs first so that a copy left behind when an ASSERT ended a test early is deleted
  // while the base fixture is still up.
  void TearDown(void) override {
    Forget();
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  // The cast is unchecked, so P has to be the properties type that pec creates.
  template<class P> P *NewProperties(CEntityClass *pec, const QuatVect &qv = QuatVect::Identity()) {
    P *pep = static_cast<P *>(pec->CreateProperties());
    pep->SetPlacement(qv);
    return pep;
  }
  // The new entity is picked up from ep_penEntity, and a wrong type comes out as null. ASSERT
  // cannot be used in a function that returns a value, so this only records the failure and
  // callers test the pointer again before using it.
  template<class E> static E *Place(CEntityProperties *pep) {
    pep->CEntityProperties::CreateEntity();
    E *pen = dynamic_cast<E *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // The properties written to storage in the format given and read back;
  // the written ones are deleted, the read ones kept until Forget.
  template<class P> P *ReadBack(P *pep, SLONG slFormat) {
    P *pepRead = tstReadBackInFormat(pep, slFormat);
    mi_pepRead = pepRead;
    return pepRead;
  }
  // Clearing the pointer makes a second call do nothing, which lets TearDown call it after tests
  // that have already done so.
  void Forget(void) {
    if (mi_pepRead != nullptr) obDeleteObject(mi_pepRead);
    mi_pepRead = nullptr;
  }
};

}  // namespace

TEST_F(Mirrors, AMirrorHandsItsSettingsToItsRenderableWithItsGuides) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  CMirrorEntityProperties *pmp = NewProperties<CMirrorEntityProperties>(mi_pecMirror, qv);
  EXPECT_TRUE(pmp->IsImportant());
  Ptr<CTexture> ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  Ptr<CTexture> ptxRefraction = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  pmp->ep_ptxReflection = ptxReflection;
  pmp->ep_ptxRefraction = ptxRefraction;
  pmp->ep_fReflectionQuality = 0.5f;
  // Push hands back the new element itself, so the next two checks see its defaults before the
  // level is changed.
  CPlatformMirrorLevel &pml = pmp->ep_aplmPlatformMirrorLevels.Push();
  EXPECT_EQ(pml.pml_ulPlatform, 0xFFFFFFFFUL);
  EXPECT_EQ(pml.pml_mlMirrorLevel, ML_EVERYTHING);
  pml.pml_mlMirrorLevel = ML_ARCHITECTURE;
  CMirrorEntity *pen = Place<CMirrorEntity>(pmp);
  ASSERT_NE(pen, nullptr);
  CMirrorRenderable *pmr = pen->en_hre.Get();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->as_penOwner, pen);
  EXPECT_EQ(pmr->mr_ptxReflection.Get(), ptxReflection.Get());
  EXPECT_EQ(pmr->mr_ptxRefraction.Get(), ptxRefraction.Get());
  EXPECT_EQ(pmr->mr_fReflectionQuality, 0.5f);
  ASSERT_EQ(pmr->pml_apmlPlatformMirrorLevels.Count(), 1);
  EXPECT_EQ(pmr->pml_apmlPlatformMirrorLevels[0].pml_mlMirrorLevel, ML_ARCHITECTURE);
  // No portal was set in the properties, so there is no marker to look through.
  EXPECT_EQ(pmr->GetPortalMarker(), nullptr);
  tstExpectNearVector(pmr->GetAbsolutePlacement().v, qv.v);
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  EXPECT_TRUE(pen->en_idParentPart.IsEmpty());

  // A box across the surface, its second axis along the mirror's normal,
  // and an arrow along the normal.
  const std::vector<CEditorPrimitiveRenderable *> apepr = tstEditorGuides(pmr);
  ASSERT_EQ(apepr.size(), 3u);
  // The mirror stands at (1, 2, 3) with its normal along -z. The box lies on the surface. The
  // arrow's shaft is 4 long and centred 2 out, at z = 3 - 2 = 1, so it ends at z = -1, where the
  // cone is centred.
  const struct {
    INDEX iKind;
    Vector3f vSize;
    COLOR col;
    Vector3f vPosition;
  } aguides[] = {
    {PRT_BOX, Vector3f(10, 0.001f, 10), MIRROR_GUIDE_COLOR, Vector3f(1, 2, 3)},
    {PRT_CYLINDER, Vector3f(0.2f, 4, 0.2f), MIRROR_ARROW_COLOR, Vector3f(1, 2, 1)},
    {PRT_CONE, Vector3f(1, 0.5f, 1), MIRROR_ARROW_COLOR, Vector3f(1, 2, -1)},
  };
  for (size_t i = 0; i < apepr.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(apepr[i]->re_pdPrimitive.pd_prtType, aguides[i].iKind);
    tstExpectNearVector(apepr[i]->re_pdPrimitive.GetSize(), aguides[i].vSize);
    EXPECT_EQ(apepr[i]->re_colColor, aguides[i].col);
    EXPECT_EQ(apepr[i]->as_penOwner, pen);
    tstExpectNearVector(apepr[i]->GetAbsolutePlacement().v, aguides[i].vPosition);
    // All three primitives are turned alike: their own y axis has to come out as the mirror's
    // normal. Sizes and positions alone would not show a wrong turn.
    tstExpectNearVector(apepr[i]->GetAbsolutePlacement().q.Rotate(Vector3f(0, 1, 0)), Vector3f(0, 0, -1));
  }
  pen->Delete();
}

TEST_F(Mirrors, AMaxDistanceBelowZeroIsUnlimited) {
  // Zero is kept as a real distance of 0; only the negative value is swapped for the huge one.
  const struct {
    FLOAT fStored;
    FLOAT fRenderable;
  } acase[] = {{-1.0f, 3e38f}, {0.0f, 0.0f}, {25.0f, 25.0f}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fStored);
    CMirrorEntityProperties *pmp = NewProperties<CMirrorEntityProperties>(mi_pecMirror);
    pmp->ep_fMaxDistance = c.fStored;
    CMirrorEntity *pen = Place<CMirrorEntity>(pmp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_hre.Get()->mr_fMaxDistance, c.fRenderable);
    pen->Delete();
  }
}

TEST_F(Mirrors, OnlyAPortalMirrorHasDepthAndLooksThroughTheMarker) {
  CPortalMarkerProperties *ppmp = NewProperties<CPortalMarkerProperties>(mi_pecMarker);
  CPortalMarkerEntity *penMarker = Place<CPortalMarkerEntity>(ppmp);
  ASSERT_NE(penMarker, nullptr);
  // The same stored size goes through both rounds, so differences in depth come from the portal
  // alone.
  for (BOOL bPortal : {FALSE, TRUE}) {
    SCOPED_TRACE(bPortal);
    CMirrorEntityProperties *pmp = NewProperties<CMirrorEntityProperties>(mi_pecMirror);
    pmp->ep_vSize = Vector3f(4, 2, 6);
    if (bPortal) pmp->ep_hepPortal = ppmp;
    // The box is centred on the mirror: a stored depth of 6 gives z from -3 to 3 with a portal,
    // while a plain mirror ignores the 6 and gets -0.0005 to 0.0005.
    const FLOAT fDepth = bPortal ? 6.0f : 0.001f;
    EXPECT_EQ(pmp->GetEditorBox(), Box3f(-2, -1, -fDepth / 2, 2, 1, fDepth / 2));
    Vector3f vSize;
    EXPECT_TRUE(pmp->GetEditorSize(vSize));
    // For a plain mirror the editor is told a depth of 1, which is neither the stored 6 nor the
    // 0.001 of the box.
    EXPECT_EQ(vSize, Vector3f(4, 2, bPortal ? 6.0f : 1.0f));
    CMirrorEntity *pen = Place<CMirrorEntity>(pmp);
    ASSERT_NE(pen, nullptr);
    CMirrorRenderable *pmr = pen->en_hre.Get();
    EXPECT_EQ(pmr->mr_vSize, Vector3f(4, 2, fDepth));
    // The property names the marker's properties, but the renderable ends up with the renderable
    // of the entity made from them.
    EXPECT_EQ(pmr->GetPortalMarker(), bPortal ? penMarker->en_hre.Get() : nullptr);
    EXPECT_TRUE(pmp->SetEditorSize(Vector3f(3, 5, 7)));
    // Setting a size on a plain mirror drops the 7 and stores 1 as the depth.
    EXPECT_EQ(pmp->ep_vSize, Vector3f(3, 5, bPortal ? 7.0f : 1.0f));
    pen->Delete();
  }
  // A marker handle whose entity is no portal marker leaves a plain mirror.
  CMirrorEntityProperties *pmp = NewProperties<CMirrorEntityProperties>(mi_pecMirror);
  pmp->ep_hepPortal = ppmp;
  // Deleted after the handle is set, so the properties still name a portal when Place runs but its
  // marker entity is gone.
  penMarker->Delete();
  CMirrorEntity *pen = Place<CMirrorEntity>(pmp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_hre.Get()->GetPortalMarker(), nullptr);
  pen->Delete();
}

TEST_F(Mirrors, BothRideOnTheirParentsAspectAndHangOnItAgainAtBoot) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  CAspectTestParent *penParent = memNewTypedObject<CAspectTestParent>(mdTypeOf<CWitEntity>());
  phu->as_penOwner = penParent;
  // This is the aspect the mirrors are expected to hang on; setting it to null further down stands
  // for a parent without one.
  penParent->atp_pas = phu;
  CMirrorEntityProperties *pmpParent = NewProperties<CMirrorEntityProperties>(mi_pecMirror);
  // No entity is created from these properties. Pointing them at the test parent by hand gives the
  // children a path from ep_pepParent to penParent and on to its hull.
  pmpParent->ep_penEntity = penParent;
  CEntityProperties *apep[] = {NewProperties<CMirrorEntityProperties>(mi_pecMirror),
                               NewProperties<CEnvMirrorEntityProperties>(mi_pecEnvMirror)};
  for (CEntityProperties *pep : apep) {
    SCOPED_TRACE(pep->mdGetDataType()->GetNameText());
    pep->CEntityProperties::CreateEntity();
    CEntity *pen = pep->ep_penEntity;
    ASSERT_NE(pen, nullptr);
    CMirrorEntity *penMirror = dynamic_cast<CMirrorEntity *>(pen);
    CEnvMirrorEntity *penEnv = dynamic_cast<CEnvMirrorEntity *>(pen);
    CRenderable *pre = penMirror != nullptr ? (CRenderable *)penMirror->en_hre.Get() : penEnv->en_hre.Get();
    Handle<CEntity> &henParent = penMirror != nullptr ? penMirror->en_henParent : penEnv->en_henParent;
    // The parent is set only after the entity exists, so it is OnUpdateProperties that has to pick
    // it up.
    pep->ep_pepParent = pmpParent;
    pen->OnUpdateProperties(pep);
    EXPECT_EQ(pre->as_pasParent, phu);
    EXPECT_EQ(henParent.Get(), penParent);
    // Takes the renderable off the hull but leaves the entity's parent handle alone, so the link
    // checked next can only come from OnBoot.
    pre->SetParent(nullptr);
    static_cast<CBaseEntity *>(pen)->OnBoot();
    EXPECT_EQ(pre->as_pasParent, phu);
    // Without a parent's aspect it rides on nothing.
    penParent->atp_pas = nullptr;
    pen->OnUpdateProperties(pep);
    EXPECT_EQ(henParent.Get(), nullptr);
    // The parent is shared by both rounds, so its aspect is put back for the next one. The
    // renderable is then detached before its entity is deleted.
    penParent->atp_pas = phu;
    pep->ep_pepParent = nullptr;
    pre->SetParent(nullptr);
    pen->Delete();
  }
  // Cleared before the parent is deleted, so that the properties, which stay behind in the world,
  // do not point at a freed entity.
  pmpParent->ep_penEntity = nullptr;
  phu->DeleteSubtree();
  obDeleteObject(penParent);
}

TEST_F(Mirrors, AnEnvironmentMirrorClampsItsFaceAndMakesItsCubeTexture) {
  // 2000 comes down to 1024 and 10 goes up to 64, while 256 lies between them and is kept. The
  // middle case also brings its own texture, the others leave the mirror to make one.
  const struct {
    PIX pixStored;
    PIX pixUsed;
    BOOL bTexture;
  } acase[] = {{2000, 1024, FALSE}, {10, 64, TRUE}, {256, 256, FALSE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.pixStored);
    const QuatVect qv(Quaternion::Identity(), Vector3f(0, 1, 0));
    CEnvMirrorEntityProperties *pemp = NewProperties<CEnvMirrorEntityProperties>(mi_pecEnvMirror, qv);
    Ptr<CTexture> ptxGiven;
    if (c.bTexture) {
      ptxGiven = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
      ptxGiven->SetFlags(TXF_MIPMAPS);
      pemp->ep_ptxReflection = ptxGiven;
    }
    pemp->ep_pixEdgeSize = c.pixStored;
    pemp->ep_vSize = Vector3f(2, 4, 6);
    CEnvMirrorEntity *pen = Place<CEnvMirrorEntity>(pemp);
    ASSERT_NE(pen, nullptr);
    // The clamped size is written back into the properties, not just handed to the renderable.
    EXPECT_EQ(pemp->ep_pixEdgeSize, c.pixUsed);
    CTexture *ptx = pemp->ep_ptxReflection.Get();
    ASSERT_NE(ptx, nullptr);
    if (c.bTexture) {
      EXPECT_EQ(ptx, ptxGiven.Get());
      // A given texture is kept and gains the cube flag beside the flags it already had.
      EXPECT_EQ(ptx->GetFlags(), (ULONG)(TXF_MIPMAPS | TXF_CUBEMAP));
    } else {
      EXPECT_NE(dynamic_cast<CCanvasTexture *>(ptx), nullptr);
      EXPECT_EQ(ptx->GetFlags(), (ULONG)TXF_CUBEMAP);
    }
    CEnvMirrorRenderable *pemr = pen->en_hre.Get();
    ASSERT_NE(pemr, nullptr);
    EXPECT_EQ(pemr->mr_vSize, Vector3f(2, 4, 6));
    EXPECT_EQ(pemr->mr_ptxReflection.Get(), ptx);
    EXPECT_EQ(pemr->mr_pixEdgeSize, c.pixUsed);
    EXPECT_EQ(pemr->as_penOwner, pen);
    tstExpectNearVector(pemr->GetAbsolutePlacement().v, qv.v);
    // A thin plate on each face, each with an arrow of two parts.
    INDEX ctPlates = 0, ctArrowParts = 0;
    for (CEditorPrimitiveRenderable *pepr : tstEditorGuides(pemr)) {
      EXPECT_EQ(pepr->as_penOwner, pen);
      if (pepr->re_pdPrimitive.pd_prtType == PRT_BOX) {
        ctPlates++;
        EXPECT_EQ(pepr->re_colColor, MIRROR_GUIDE_COLOR);
        // Measured from the mirror's centre at (0, 1, 0), so a plate on an x face has the offset
        // (1, 0, 0) or (-1, 0, 0).
        const Vector3f vOff = pepr->GetAbsolutePlacement().v - qv.v;
        const Vector3f &vs = pepr->re_pdPrimitive.GetSize();
        // The thin axis is the one the plate sits out on, at half the size.
        const Vector3f avExpected[3] = {Vector3f(0.001f, 4, 6), Vector3f(2, 0.001f, 6), Vector3f(2, 4, 0.001f)};
        const FLOAT afOut[3] = {vOff.x, vOff.y, vOff.z};
        const FLOAT afHalf[3] = {1, 2, 3};
        for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
          // Only the axis the plate is moved along is checked. With size (2, 4, 6), a plate at y
          // offset 2 or -2 has to measure (2, 0.001, 6).
          if (afOut[iAxis] == 0.0f) continue;
          EXPECT_NEAR(std::abs(afOut[iAxis]), afHalf[iAxis], 1e-4f);
          tstExpectNearVector(vs, avExpected[iAxis]);
        }
      } else {
        ctArrowParts++;
        EXPECT_EQ(pepr->re_colColor, MIRROR_ARROW_COLOR);
      }
    }
    EXPECT_EQ(ctPlates, 6);
    // Six faces, each with a shaft and a tip.
    EXPECT_EQ(ctArrowParts, 12);
    pen->Delete();
  }
}

TEST_F(Mirrors, PropertiesOfAnotherClassReportOnceAndMakeNothing) {
  // A guard site that has already reported stays silent, so the sites are rearmed before counting
  // starts.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  CPortalMarkerProperties *ppmp = NewProperties<CPortalMarkerProperties>(mi_pecMarker);
  for (INDEX i = 0; i < 2; i++) {
    CMirrorEntity *penMirror = new (mdTypeOf<CMirrorEntity>()) CMirrorEntity;
    // Added and created by hand, because going through the marker's properties would make a marker
    // entity instead of a mirror.
    wldAddEntity(penMirror);
    penMirror->OnCreate(ppmp);
    EXPECT_EQ(penMirror->en_hre.Get(), nullptr);
    penMirror->Delete();
    CEnvMirrorEntity *penEnv = new (mdTypeOf<CEnvMirrorEntity>()) CEnvMirrorEntity;
    wldAddEntity(penEnv);
    penEnv->OnCreate(ppmp);
    EXPECT_EQ(penEnv->en_hre.Get(), nullptr);
    penEnv->Delete();
  }
  // Four OnCreate calls give two reports: one from each mirror class in the first round, none in
  // the second.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 2);
}

TEST_F(Mirrors, OlderMirrorDataTakesItsSizeFromTheObsoleteMember) {
  // The obsolete member has only two components, so (3, 4) is read as (3, 4, 1). From
  // MIRROR_SIZE_FORMAT on, the stored (7, 8, 9) is used and the obsolete member is ignored.
  const struct {
    SLONG slFormat;
    Vector3f vRead;
  } acase[] = {{5, Vector3f(3, 4, 1)}, {1, Vector3f(3, 4, 1)}, {MIRROR_SIZE_FORMAT, Vector3f(7, 8, 9)}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.slFormat);
    CMirrorEntityProperties *pmp = new (mdTypeOf<CMirrorEntityProperties>()) CMirrorEntityProperties;
    // Both members are filled with different numbers, so the result shows which one was read.
    pmp->ep_vSize = Vector3f(7, 8, 9);
    pmp->ep_vObsolete = Vector2f(3, 4);
    CMirrorEntityProperties *pmpRead = ReadBack(pmp, c.slFormat);
    ASSERT_NE(pmpRead, nullptr);
    EXPECT_EQ(pmpRead->ep_vSize, c.vRead);
    Forget();
  }
}

TEST_F(Mirrors, ReadValuesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (FLOAT fBad : {fNaN, fInf, -fInf}) {
    SCOPED_TRACE(fBad);
    CMirrorEntityProperties *pmp = new (mdTypeOf<CMirrorEntityProperties>()) CMirrorEntityProperties;
    // Repair works by component: the 2 in the middle has to survive while its neighbours become 10
    // and 1.
    pmp->ep_vSize = Vector3f(fBad, 2, fBad);
    pmp->ep_fMaxDistance = fBad;
    pmp->ep_fReflectionQuality = fBad;
    // This format reads ep_vSize itself; an older one would take the size from the obsolete member
    // and hide the bad values.
    CMirrorEntityProperties *pmpRead = ReadBack(pmp, MIRROR_SIZE_FORMAT);
    ASSERT_NE(pmpRead, nullptr);
    EXPECT_EQ(pmpRead->ep_vSize, Vector3f(10, 2, 1));
    // A negative distance means unlimited, so a broken one ends up as no limit.
    EXPECT_EQ(pmpRead->ep_fMaxDistance, -1.0f);
    EXPECT_EQ(pmpRead->ep_fReflectionQuality, 1.0f);
    Forget();

    CEnvMirrorEntityProperties *pemp = new (mdTypeOf<CEnvMirrorEntityProperties>()) CEnvMirrorEntityProperties;
    pemp->ep_vSize = Vector3f(1, fBad, 3);
    // Written in the type's own current format, as no older layout is being tested here.
    CEnvMirrorEntityProperties *pempRead = ReadBack(pemp, mdTypeOf<CEnvMirrorEntityProperties>()->dt_slFormat);
    ASSERT_NE(pempRead, nullptr);
    EXPECT_EQ(pempRead->ep_vSize, Vector3f(1, 5, 3));
    Forget();
    // Dropped after every bad value, so each round starts with no earlier repair on record.
    gmForgetValueRepairReports();
  }
}
