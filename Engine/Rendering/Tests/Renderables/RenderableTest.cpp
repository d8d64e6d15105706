// The renderable base: registration with the current world's domains,
// keeping the grid in step with the placement, the filters of collection and
// the renderable's own sector list.

#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

namespace {

// A renderable that counts what the view asks of it.
class CRtTestRenderable : public CRenderable {
public:
  // The box is in the renderable's own space. A test that changes it places the renderable again
  // afterwards, so that the grid entry is made from the new box.
  Box3f rt_box = Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
  INDEX rt_ctCollected = 0;
  // Holds what the latest collection saw. It starts as FALSE, so a check for FALSE proves
  // something only together with a count showing that the collection ran.
  BOOL rt_bNestedSeen = FALSE;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRtTestRenderable>(); }
  Box3f GetBoundingBox(void) const override { return rt_box; }
  FLOAT TestRay(void) override { return 0.0f; }
  // The count goes up before the null return, so it tells how many calls passed the view's
  // filters, not how many commands came out.
  CObjRenCmd *CollectRenderCommands(void) override {
    rt_ctCollected++;
    rt_bNestedSeen = ren_bNestedView;
    return nullptr;
  }
};

// An entity that refuses its conditional renderables.
class CRtRefusingEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRtRefusingEntity>(); }
  // Refuses whatever renderable it is given, without looking at the pointer, so an owner of this
  // class stands for a definite no.
  BOOL IsRenderableVisible(CRenderable *) override { return FALSE; }
};

constexpr SDeclRecord _adrRenderableTest[] = {
  mdStruct<CRtTestRenderable>("CRtTestRenderable").Base("CRenderable"),
  mdStruct<CRtRefusingEntity>("CRtRefusingEntity").Base("CBaseEntity"),
};

class RenderableFixture : public ::testing::Test {
protected:
  CWorld *m_pwo = nullptr;

  // The types are declared before mdTypeOf<CWorld>() is used to make the world, and the world is
  // made current before a test activates anything, because activation registers with the current
  // world. The factory returns null, so the tests run without a script interface.
  void SetUp() override {
    rttDeclareCore("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    m_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(m_pwo, FALSE);
  }
  void TearDown() override {
    // Taking the world out of use is also what releases it. The fixture has no delete of its own,
    // and m_pwo must not be used after this call.
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  // Goes through m_pwo on each call, so a test that changes worlds has to update m_pwo first, and
  // a grid replaced in the domain is picked up by the next call.
  CRenderingDomain &Domain(void) { return *m_pwo->wo_prdRendering; }
  // Places the renderable but doesn't activate it, so a test can still set flags that activation
  // reads. The test deletes it with DeleteSubtree.
  static CRtTestRenderable *NewRenderable(const Vector3f &vPosition) {
    CRtTestRenderable *pre = new (mdTypeOf<CRtTestRenderable>()) CRtTestRenderable;
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    return pre;
  }
  // Counts matches where a yes or no would hide a duplicate: a renderable entered twice could give
  // 2. The query box is flat in y and 0.2 wide in x and z, so (100, 0, 50) searches x from 99.9 to
  // 100.1 and z from 49.9 to 50.1.
  INDEX FoundAt(const Vector3f &v, CRenderable *pre) {
    CDynamicContainer<CRenderable> cFound;
    m_pwo->FindRenderablesInBox(cFound, Box3f(v.x - 0.1f, v.y, v.z - 0.1f, v.x + 0.1f, v.y, v.z + 0.1f));
    INDEX ct = 0;
    for (INDEX i = 0; i < cFound.Count(); i++) ct += cFound[i] == pre;
    return ct;
  }
};

}  // namespace

MD_DECLARE_BLOCK("RenderableTest", "RenderableTest", _adrRenderableTest);

TEST_F(RenderableFixture, ActivationRegistersOnceAndDestructionLeaves) {
  CRtTestRenderable *pre = NewRenderable(Vector3f(100, 0, 50));
  EXPECT_TRUE(pre->as_ulFlags & ASF_OCCLUSION_CULLING);
  EXPECT_EQ(pre->re_mlMirrorLevel, ML_EVERYTHING);
  // An entry of -1 means not in the grid: placing the renderable before activation has registered
  // nothing.
  EXPECT_EQ(pre->re_iEntry, -1);
  EXPECT_NE(pre->re_ulSerial, 0u);
  pre->Activate();
  pre->Activate();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 1);
  EXPECT_EQ(Domain().rd_creRootRenderables.Count(), 1);
  EXPECT_EQ(Domain().rd_creHiPriRenderables.Count(), 0);
  EXPECT_EQ(FoundAt(Vector3f(100, 0, 50), pre), 1);
  // Activated again after a reactivation: still one entry of everything.
  pre->Reactivate();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 1);
  EXPECT_EQ(FoundAt(Vector3f(100, 0, 50), pre), 1);
  // Freed slots stay in the entries array and are listed apart, so the live entries are the
  // difference. A reactivation that left its old entry behind would give 2 here.
  EXPECT_EQ(Domain().rd_prgRenderables->gg_aglEntries.Count() - Domain().rd_prgRenderables->gg_aiFreeEntries.Count(), 1);

  // Left twice, removed once.
  pre->LeaveWorld();
  pre->LeaveWorld();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 0);
  EXPECT_EQ(pre->re_iEntry, -1);
  EXPECT_FALSE(pre->IsInDomain());
  pre->Activate();
  // Deleted while still active, with no LeaveWorld first: destruction itself has to take it off
  // the lists.
  pre->DeleteSubtree();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 0);
  EXPECT_EQ(Domain().rd_creRootRenderables.Count(), 0);
  EXPECT_EQ(FoundAt(Vector3f(100, 0, 50), nullptr), 0);
}

TEST_F(RenderableFixture, HighPriorityAndChildRenderablesStayOutOfTheGrid) {
  CRtTestRenderable *preHigh = NewRenderable(Vector3f(0, 0, 0));
  // The flags are set before Activate, which chooses the lists by them. Both renderables join the
  // list of all, only this one joins the high-priority list, and neither becomes a root.
  preHigh->as_ulFlags |= ASF_HIGH_PRIORITY;
  CRtTestRenderable *preChild = NewRenderable(Vector3f(0, 0, 0));
  preChild->as_ulFlags |= ASF_CHILD_RENDERABLE;
  preHigh->Activate();
  preChild->Activate();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 2);
  EXPECT_EQ(Domain().rd_creHiPriRenderables.Count(), 1);
  EXPECT_EQ(Domain().rd_creRootRenderables.Count(), 0);
  EXPECT_EQ(preHigh->re_iEntry, -1);
  EXPECT_EQ(preChild->re_iEntry, -1);
  // A move updates the grid for a registered root, but here it must not create an entry that
  // activation withheld.
  preHigh->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 5)));
  EXPECT_EQ(preHigh->re_iEntry, -1);
  preHigh->DeleteSubtree();
  preChild->DeleteSubtree();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 0);
  EXPECT_EQ(Domain().rd_creHiPriRenderables.Count(), 0);
}

TEST_F(RenderableFixture, MovingKeepsTheGridEntryInStep) {
  CRtTestRenderable *pre = NewRenderable(Vector3f(-300, 0, 200));
  pre->Activate();
  pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(700, 0, -900)));
  EXPECT_EQ(FoundAt(Vector3f(-300, 0, 200), pre), 0);
  EXPECT_EQ(FoundAt(Vector3f(700, 0, -900), pre), 1);
  // A turned box covers its turned extent.
  pre->rt_box = Box3f(-10.0f, -1.0f, -1.0f, 10.0f, 1.0f, 1.0f);
  // A quarter turn about y swaps the long and short sides: the reach of 10 along x goes to z, and
  // the reach of 1 along z goes to x. Hence z0 is -10 and x1 is 1.
  pre->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0.0f, 1.0f, 0.0f, 1.5707963f), Vector3f(0, 0, 0)));
  const Box3f box = pre->GetBoundingBoxAbs();
  EXPECT_NEAR(box.z0, -10.0f, 1e-3f);
  EXPECT_NEAR(box.x1, 1.0f, 1e-3f);
  // At z = 9.5 only the turned box can be found, since the unturned one ends at z = 1.
  EXPECT_EQ(FoundAt(Vector3f(0, 0, 9.5f), pre), 1);
  // A regrid of the world keeps what is registered findable.
  m_pwo->wo_iGridSubdivision = 5;
  m_pwo->Regrid();
  EXPECT_EQ(Domain().rd_prgRenderables->gg_iGridLevels, 5);
  EXPECT_EQ(FoundAt(Vector3f(0, 0, 9.5f), pre), 1);
  pre->DeleteSubtree();
}

// A renderable that outlives its world's domain, or is destroyed while
// another world is current, leaves only the domain it entered.
TEST_F(RenderableFixture, ARenderableLeavesTheDomainItEntered) {
  CRtTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  pre->Activate();
  CWorld *pwoOther = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwoOther, FALSE);
  m_pwo = pwoOther;   // the first world is released and deleted
  // The first world took its domain with it, so the renderable's pointer has to be cleared.
  // Otherwise the next Activate or the destructor would reach into a deleted domain.
  EXPECT_EQ(pre->re_prdDomain, nullptr);
  EXPECT_FALSE(pre->IsInDomain());
  pre->Activate();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 1);
  pre->DeleteSubtree();
  EXPECT_EQ(Domain().rd_creRenderables.Count(), 0);
}

TEST_F(RenderableFixture, CollectionFiltersByFlagsViewerAndMirrorLevel) {
  CViewRenCmd vrc;
  CRtTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  CBaseEntity *penOwner = new (mdTypeOf<CRtRefusingEntity>()) CRtRefusingEntity;
  pre->as_penOwner = penOwner;
  // Gives the calls made by one collection, 0 or 1, not the running total. The view is captured by
  // reference, so changes to it between calls take effect.
  auto Collected = [&](void) {
    const INDEX ctBefore = pre->rt_ctCollected;
    pre->CollectVisibleRenderCommands(vrc);
    return pre->rt_ctCollected - ctBefore;
  };
  // The nested-view flag is cleared for the call and restored after.
  ren_bNestedView = TRUE;
  EXPECT_EQ(Collected(), 1);
  EXPECT_FALSE(pre->rt_bNestedSeen);
  EXPECT_TRUE(ren_bNestedView);
  ren_bNestedView = FALSE;

  // Mirror levels: 100 stays out of a view below 100; 0 is in every view.
  vrc.vrc_iMaxMirrorLevel = ML_EFFECTS;
  EXPECT_EQ(Collected(), 0);
  // The renderable keeps this level for the rest of the test, so later refusals come from the flag
  // under test and not from the mirror level.
  pre->re_mlMirrorLevel = ML_NOTHING;
  vrc.vrc_iMaxMirrorLevel = ML_NOTHING;
  EXPECT_EQ(Collected(), 1);
  vrc.vrc_iMaxMirrorLevel = ML_EVERYTHING;

  pre->Hide();
  EXPECT_EQ(Collected(), 0);
  pre->Show();
  EXPECT_EQ(Collected(), 1);

  pre->as_ulFlags |= ASF_EDITOR_RENDERABLE;
  EXPECT_EQ(Collected(), 0);
  renSetEditingMode(TRUE);
  EXPECT_EQ(Collected(), 1);
  renSetEditingMode(FALSE);
  pre->as_ulFlags &= ~ASF_EDITOR_RENDERABLE;

  pre->as_ulFlags |= ASF_IGNORE_AVATAR;
  // The viewer is global and the setter returns the previous one, which is put back below. With
  // the owner as viewer the renderable is skipped; with no viewer it is collected again.
  CEntity *penPrevious = renSetViewerEntity(penOwner);
  EXPECT_EQ(Collected(), 0);
  renSetViewerEntity(nullptr);
  EXPECT_EQ(Collected(), 1);
  renSetViewerEntity(penPrevious);
  pre->as_ulFlags &= ~ASF_IGNORE_AVATAR;

  // The owner decides for a conditional renderable; without an owner, no.
  pre->as_ulFlags |= ASF_VIS_CONDITIONAL;
  EXPECT_EQ(Collected(), 0);
  pre->as_penOwner = nullptr;
  EXPECT_EQ(Collected(), 0);
  pre->DeleteSubtree();
  obDeleteObject(penOwner);
}

TEST_F(RenderableFixture, PersistentRenderablesAreListedOnceAndSectorListsFollowTheirText) {
  CRtTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  pre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  pre->Activate();
  // Placing and activating again gives the renderable further chances to be listed twice. The mark
  // in its flags goes with the one entry.
  pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 0, 0)));
  pre->Activate();
  CVisibilityDomain &vd = *m_pwo->wo_pvdVisibility;
  EXPECT_EQ(vd.vd_ahrePersistents.Count(), 1);
  EXPECT_TRUE(pre->as_ulFlags & ASF_VIS_PERSISTENTMARK);

  pre->SetRenderingGroup("");
  EXPECT_EQ(pre->re_pvslCustom, nullptr);
  renSetRenderingGroup(&vd, pre, "Hall,Cellar");
  ASSERT_NE(pre->re_pvslCustom, nullptr);
  EXPECT_STREQ(pre->re_pvslCustom->vsl_strSectorList.ConstData(), "Hall,Cellar");
  // Pretends that the list was built from the old text. New text has to set the age back to -1, or
  // sectors found for "Hall,Cellar" would pass for those of "Attic".
  pre->re_pvslCustom->vsl_iBuildAge = 7;
  pre->SetRenderingGroup("Attic");
  EXPECT_EQ(pre->re_pvslCustom->vsl_iBuildAge, -1);
  // The entities' custom sectors set the same list.
  pre->SetCustomVisSectors("Hall");
  ASSERT_NE(pre->re_pvslCustom, nullptr);
  EXPECT_STREQ(pre->re_pvslCustom->vsl_strSectorList.ConstData(), "Hall");
  pre->SetCustomVisSectors("");
  EXPECT_EQ(pre->re_pvslCustom, nullptr);
  pre->DeleteSubtree();   // frees the list
  EXPECT_EQ(vd.vd_ahrePersistents.Count(), 0);
}
