// The editor's own renderables: what a new one carries next to its
// ordinary base, and how a view lists them apart from what it draws.

#include "Engine/Rendering/Renderables/EditorModelRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

namespace {

// Counts how often a view asks it for commands; draws nothing.
class CErtCountingRenderable : public CRenderable {
public:
  // Runs on until a test zeroes it, so it has to be reset before each collection whose count
  // matters.
  INDEX ert_ctAsked = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CErtCountingRenderable>(); }
  Box3f GetBoundingBox(void) const override { return Box3f(-1, -1, -1, 1, 1, 1); }
  FLOAT TestRay(void) override { return 0.0f; }
  // The null return hands the view no command, so the counter is the only trace a collection
  // leaves in this object.
  CObjRenCmd *CollectRenderCommands(void) override {
    ert_ctAsked++;
    return nullptr;
  }
};

constexpr SDeclRecord _adrEditorRenderablesTest[] = {
  mdStruct<CErtCountingRenderable>("CErtCountingRenderable").Base("CRenderable"),
};

}  // namespace

MD_DECLARE_BLOCK("EditorRenderablesTest", "EditorRenderablesTest", _adrEditorRenderablesTest);

// Builds the editor primitive next to an ordinary one, so whatever the two should share is
// compared between live objects instead of against copied constants.
TEST(EditorRenderables, ANewEditorPrimitiveIsARoseUnitSphereWithTheEditorFlag) {
  rttDeclareCore("Engine");
  CEditorPrimitiveRenderable *pep = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  CPrimitiveRenderable *ppr = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  // All 32 bits are compared, the top byte included. A new billboard has the same lower 24 bits
  // with a zero top byte.
  EXPECT_EQ(pep->re_colColor, 0xFFC87878UL);
  // Pins the number behind the flag. If ASF_EDITOR_RENDERABLE were given another bit, the XOR
  // check below would still pass and only this line would fail.
  EXPECT_EQ(pep->as_ulFlags & 0x200000UL, 0x200000UL);
  EXPECT_EQ(pep->re_pdPrimitive, CPrimitiveDesc(PRT_SPHERE, 1, 1, 1));
  EXPECT_EQ(pep->mdGetDataType(), mdTypeOf<CEditorPrimitiveRenderable>());
  // An ordinary primitive is drawn in play.
  EXPECT_EQ(ppr->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  // Nothing else of a renderable's flags tells the two apart.
  EXPECT_EQ(pep->as_ulFlags ^ ppr->as_ulFlags, (ULONG)ASF_EDITOR_RENDERABLE);
  // A primitive in all else: the shape it is given is measured as any.
  EXPECT_TRUE(mdIsDerivedFrom(pep->mdGetDataType(), mdTypeOf<CPrimitiveRenderable>()));
  EXPECT_EQ(pep->re_pdPrimitive, ppr->re_pdPrimitive);
  EXPECT_EQ(pep->re_bDoubleSided, FALSE);
  EXPECT_TRUE(pep->re_strCustomVisSectors.IsEmpty());
  // The same cone goes in through two overloads, once as a type with a size vector and once as a
  // finished descriptor. The equalities that follow therefore hold the overloads together as well
  // as the classes.
  pep->SetShape(PRT_CONE, Vector3f(2, 3, 4));
  ppr->SetShape(CPrimitiveDesc(PRT_CONE, 2, 3, 4));
  EXPECT_EQ(pep->re_pdPrimitive, ppr->re_pdPrimitive);
  EXPECT_EQ(pep->GetBoundingBox(), ppr->GetBoundingBox());
  EXPECT_EQ(pep->GetCullDistance(), ppr->GetCullDistance());
  obDeleteObject(ppr);
  obDeleteObject(pep);
}

TEST(EditorRenderables, AnEditorModelDiffersFromAModelOnlyInTheFlagAndItsType) {
  rttDeclareCore("Engine");
  CEditorModelRenderable *pem = new (mdTypeOf<CEditorModelRenderable>()) CEditorModelRenderable;
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  // XOR keeps just the bits in which the two differ, so equality with one flag rules out any other
  // difference. It does not tell which of the two carries the flag.
  EXPECT_EQ(pem->as_ulFlags ^ pmr->as_ulFlags, (ULONG)ASF_EDITOR_RENDERABLE);
  EXPECT_NE(pem->mdGetDataType(), pmr->mdGetDataType());
  // The inequality above matters here: without it, two objects reporting one and the same type
  // could satisfy the relation.
  EXPECT_TRUE(mdIsDerivedFrom(pem->mdGetDataType(), pmr->mdGetDataType()));
  EXPECT_EQ(pem->GetStretch(), pmr->GetStretch());
  EXPECT_EQ(pem->GetBoundingBox(), pmr->GetBoundingBox());
  EXPECT_EQ(pem->GetCullDistance(), pmr->GetCullDistance());
  EXPECT_EQ(pem->re_mlMirrorLevel, pmr->re_mlMirrorLevel);
  EXPECT_NE(pem->GetModelInstance(), nullptr);
  obDeleteObject(pmr);
  obDeleteObject(pem);
}

namespace {

// Gives the test a current world of its own and puts the global state back: editing mode, current
// view, frame domain, current world and script factory.
class EditorRenderablesInAView : public ::testing::Test {
protected:
  CWorld *erv_pwo = nullptr;
  CRenderingDomain *erv_prdPrevious = nullptr;

  void SetUp() override {
    rttDeclareCore("Engine");
    // The factory answers null, so the world is set up with no script interface behind it. It is
    // installed before the world is constructed and removed last in the teardown.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    erv_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(erv_pwo, FALSE);
    erv_prdPrevious = ren_sfFrame.sf_prdDomain;
    renSetCurrentView(nullptr);
  }
  // A failed ASSERT leaves the test body at once, perhaps with editing still on, so the mode is
  // switched off here and not at the end of the test. The current view is cleared before the frame
  // is freed.
  void TearDown() override {
    renSetEditingMode(FALSE);
    renSetCurrentView(nullptr);
    renFreeFrame();
    ren_sfFrame.sf_prdDomain = erv_prdPrevious;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  // Adds the flags to those the constructor set instead of replacing them, and does so before
  // activation. The caller deletes the result with DeleteSubtree.
  static CErtCountingRenderable *NewActive(ULONG ulFlags) {
    CErtCountingRenderable *pre = new (mdTypeOf<CErtCountingRenderable>()) CErtCountingRenderable;
    pre->as_ulFlags |= ulFlags;
    pre->Activate();
    return pre;
  }
  // A view of this world's domain, as the scene's preparation makes one.
  CViewRenCmd *CollectedView(void) {
    // Set before Setup and Collect so that the view works on this world's domain; the teardown
    // restores the domain saved in SetUp.
    ren_sfFrame.sf_prdDomain = erv_pwo->wo_prdRendering;
    CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
    pvrc->Activate();
    pvrc->Setup(Matrix34f::Identity(), Matrix44f::Identity(), CDrawPort(), 0.0f, 1.0f, 5);
    pvrc->Collect();
    return pvrc;
  }
};

}  // namespace

TEST_F(EditorRenderablesInAView, AViewListsFlaggedRenderablesApartAndDrawsThemOnlyWhileEditing) {
  CErtCountingRenderable *preGame = NewActive(0);
  CErtCountingRenderable *preEditor = NewActive(ASF_EDITOR_RENDERABLE);
  CErtCountingRenderable *preEditorHiPri = NewActive(ASF_EDITOR_RENDERABLE | ASF_HIGH_PRIORITY);
  struct SCase {
    BOOL bEditing;
    INDEX ctGameAsked, ctEditorAsked;
  };
  // The return to FALSE after TRUE shows that a pass in editing mode leaves nothing behind that a
  // later view would still draw.
  const SCase acs[] = {{FALSE, 1, 0}, {TRUE, 1, 1}, {FALSE, 1, 0}};
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.bEditing);
    renSetEditingMode(c.bEditing);
    for (CErtCountingRenderable *pre : {preGame, preEditor, preEditorHiPri}) pre->ert_ctAsked = 0;
    CViewRenCmd *pvrc = CollectedView();
    ASSERT_EQ(pvrc->vrc_apreEditorRenderables.Count(), 2);
    // The high priority one was activated last and is still listed first.
    EXPECT_EQ(pvrc->vrc_apreEditorRenderables[0], preEditorHiPri);
    EXPECT_EQ(pvrc->vrc_apreEditorRenderables[1], preEditor);
    EXPECT_EQ(preGame->ert_ctAsked, c.ctGameAsked);
    // Asked once at most, though a flagged one is also a candidate.
    EXPECT_EQ(preEditor->ert_ctAsked, c.ctEditorAsked);
    // Both editor renderables are listed in each pass; the mode decides only whether they are
    // asked for commands.
    EXPECT_EQ(preEditorHiPri->ert_ctAsked, c.ctEditorAsked);
    // Ends the life of this pass's view, so pvrc must not be used after it.
    renFreeFrame();
  }
  // A flag cleared in play takes the renderable back among the drawn ones.
  preEditor->as_ulFlags &= ~(ULONG)ASF_EDITOR_RENDERABLE;
  preEditor->ert_ctAsked = 0;
  // Editing is still off after the last case, so the count of one below can come only from the
  // cleared flag. The high priority renderable keeps its flag and stays listed.
  CViewRenCmd *pvrc = CollectedView();
  EXPECT_EQ(pvrc->vrc_apreEditorRenderables.Count(), 1);
  EXPECT_EQ(preEditor->ert_ctAsked, 1);
  for (CErtCountingRenderable *pre : {preGame, preEditor, preEditorHiPri}) pre->DeleteSubtree();
}
