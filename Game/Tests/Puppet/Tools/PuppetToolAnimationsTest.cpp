// A puppet's tools through their animations: a tool grows in while its
// draw animation's event says so (and takes its full size when the
// animation has no such event), a picked entity's model moves from where
// it stands into the hand, a throw lets it go, and a dying puppet throws
// the tools marked for it.
#include "Game/Tests/Puppet/Tools/ToolFixture.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"

namespace {

// Plays the tool states by hand: a test makes a wish or attaches a tool directly, feeds animation
// events with a length of its own and moves the clock, then reads the action, stretch and offset.
// UpdateToolActions turns wishes into attachments and marks tools that lost their wish; StepTools
// carries an attached tool on to its next action. ToolStepAt runs StepTools first, so a wish
// changed before a call shows as a "ready" action after it and is acted on only by the next call.
// Growth and movement are measured from the time of the event, so the order and the times of the
// calls matter.
class PuppetToolAnimations : public ToolFixture {};

TEST_F(PuppetToolAnimations, ADrawnToolGrowsOverTheDrawEventsPeriod) {
  Ptr<CCharacterTool> pct = NewTool("Axe", "Draw");
  pct->ct_fStretch = 2.0f;
  tf_pen->DrawTool(pct.Get(), FALSE);
  tf_pen->UpdateToolActions();
  // Attaching and starting the animation are two steps: the update hangs the tool on the limb at
  // minimum stretch, and the next StepTools starts "Draw".
  ASSERT_EQ(Action(pct.Get()), CTA_READY_FOR_DRAWING);
  EXPECT_EQ(Attachment(pct.Get())->GetModelInstance()->GetStretch().x, MDL_MIN_STRETCH);
  ToolStepAt(1.0);
  EXPECT_EQ(Action(pct.Get()), CTA_DRAWING);
  EXPECT_EQ(ToolAnimation(), "Draw/2");
  // Tool events carry only the number of the animation they come from. The relation made when the
  // animation started leads from that number back to the tool.
  const ULONG ulAnim = NewestAnim();
  EXPECT_EQ(tf_pen->GetToolOfAnim(ulAnim), pct.Get());

  // With a null tool the event means the tool related to the animation. The length passed here,
  // 0.4 seconds from time 1.0, sets the growth, not the animation's own half second.
  tf_pen->OnDrawToolAnimEvent(0.4f, ulAnim, nullptr);
  EXPECT_EQ(Action(pct.Get()), CTA_DRAWING_AND_RESIZING);
  // This form of the event also overwrites the dynamic identifier, which NewTool set to "Axe".
  // Attachment still finds the model child because it searches by act_idTool, the name kept from
  // the time of attaching.
  EXPECT_EQ(pct->ct_idDynamicID, IDENT("KeyItem"));
  EXPECT_EQ(tf_pen->GetToolOfAnim(ulAnim), pct.Get());  // the relation stays
  // 0.1 of the 0.4 seconds have passed, a quarter of the way to the full stretch of 2, which gives
  // 0.5.
  ToolStepAt(1.1);
  EXPECT_NEAR(Attachment(pct.Get())->GetModelInstance()->GetStretch().y, 0.5f, 1e-4f);
  // The growth ended at 1.4. From then on the size is the full one and no longer an interpolated
  // value, so it can be compared exactly.
  ToolStepAt(1.45);
  EXPECT_EQ(Action(pct.Get()), CTA_DRAWN);
  EXPECT_EQ(Attachment(pct.Get())->GetModelInstance()->GetStretch(), Vector3f(2, 2, 2));
}

TEST_F(PuppetToolAnimations, ADrawAnimationWithoutDrawEventLeavesTheToolDrawnAtFullSize) {
  const struct {
    const char *strDraw;
    BOOL bStretchWithOwner;
    // Expected stretch relative to the owner's model. With a tool stretch of 1.5 and an owner of
    // (2, 3, 1), dividing the owner out gives 1.5/2 = 0.75, 1.5/3 = 0.5 and 1.5/1 = 1.5.
    Vector3f vStretch;
  } aCases[] = {
    {"Wave", TRUE, Vector3f(1.5f, 1.5f, 1.5f)},    // the animation has no draw event
    {"Missing", TRUE, Vector3f(1.5f, 1.5f, 1.5f)},  // the model has no such animation
    {"Wave", FALSE, Vector3f(0.75f, 0.5f, 1.5f)},   // the owner's stretch divided out
  };
  for (const auto &c : aCases) {
    // Three different factors, so that a mixed-up axis shows in the divided case.
    tf_pen->ttp_pmr->SetStretch(Vector3f(2, 3, 1));
    Ptr<CCharacterTool> pct = NewTool("Axe", c.strDraw);
    pct->ct_fStretch = 1.5f;
    pct->ct_bStretchWithOwner = c.bStretchWithOwner;
    tf_pen->DrawTool(pct.Get(), FALSE);
    tf_pen->UpdateToolActions();
    // A single step takes the tool from ready to drawn: with no draw event to wait for, it would
    // otherwise stay at minimum stretch.
    ToolStepAt(1.0);
    EXPECT_EQ(Action(pct.Get()), CTA_DRAWN) << c.strDraw;
    EXPECT_EQ(tf_pen->FindAttachedTool(pct.Get())->act_vFullToolStretch, c.vStretch);
    const Vector3f v = Attachment(pct.Get())->GetModelInstance()->GetStretch();
    EXPECT_NEAR(v.x, c.vStretch.x, 1e-5f);
    EXPECT_NEAR(v.y, c.vStretch.y, 1e-5f);
    EXPECT_NEAR(v.z, c.vStretch.z, 1e-5f);
    // Attachments and wishes are separate lists. Both are emptied so that the next case starts
    // without a tool of the same name on the same limb.
    tf_pen->DetachAllTools();
    tf_pen->en_adctDesiredCharacterTools.Clear();
  }
}

TEST_F(PuppetToolAnimations, ADrawEventNamingAToolWantsThatToolAtOnce) {
  Ptr<CCharacterTool> pctHeld = NewTool("Axe", "Draw");
  Ptr<CCharacterTool> pctNamed = NewTool("Key", "", "", "LeftHand");
  tf_pen->AttachTool(pctHeld.Get(), CTA_DRAWING, nullptr);
  // AttachTool puts the tool straight into the drawing action without starting an animation, so
  // the relation the event looks up has to be added by hand.
  tf_pen->AddToolAnimRelation(pctHeld.Get());
  tf_pen->OnDrawToolAnimEvent(0.5f, NewestAnim(), pctNamed.Get());
  EXPECT_EQ(Action(pctHeld.Get()), CTA_DRAWING);
  // The held tool was attached without a wish, so the one wish found here can only come from the
  // event. The held tool neither starts to grow nor gets a new identifier, unlike with a null
  // tool.
  ASSERT_EQ(tf_pen->en_adctDesiredCharacterTools.Count(), 1);
  EXPECT_EQ(tf_pen->en_adctDesiredCharacterTools[0].dct_pctTool.Get(), pctNamed.Get());
  EXPECT_TRUE(tf_pen->en_adctDesiredCharacterTools[0].dct_bImmediatelly);
  EXPECT_EQ(pctHeld->ct_idDynamicID, IDENT("Axe"));
}

TEST_F(PuppetToolAnimations, APickedEntityMovesFromWhereItStandsIntoTheHand) {
  Ptr<CCharacterTool> pct = NewTool("Crate");
  pct->ct_idPickAnimationTerm = IDENT("Pick");
  // The offset at which the hand finally holds the model. It differs from the crate's place on two
  // axes, so the movement between them can be checked on both.
  pct->ct_qvTargetOffset = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  CToolTestProp *penCrate = NewProp();
  penCrate->ttp_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(3, 0, 0));
  penCrate->ttp_pmr->SetStretch(Vector3f(2, 2, 2));

  tf_pen->PickTool(penCrate, FALSE, pct.Get());
  EXPECT_EQ(tf_pen->en_henToolEntityToPick.Get(), penCrate);
  tf_pen->UpdateToolActions();
  EXPECT_EQ(Action(pct.Get()), CTA_READY_FOR_PICKING);
  // The attachment exists already but stays hidden, because the crate still stands in the world
  // and would otherwise be seen twice. Neither the entity nor the brain hears of the pick before
  // the attach event.
  EXPECT_TRUE(CModelConfigChild::IsHidden(Attachment(pct.Get())));
  EXPECT_TRUE(penCrate->ttp_astrCalls.empty());
  EXPECT_TRUE(ps_pbr->rb_astrCalls.empty());
  ToolStepAt(1.0);
  EXPECT_EQ(Action(pct.Get()), CTA_PICKING);
  EXPECT_EQ(ToolAnimation(), "Pick/2");

  tf_pen->OnAttachToolAnimEvent(1.0f, NewestAnim());
  CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct.Get());
  EXPECT_EQ(pact->act_ctaAction, CTA_PICKING_AND_LERPING);
  EXPECT_EQ(pact->act_henPickedEntity.Get(), penCrate);
  // The starting offset is the crate's place as seen from the hand. The puppet's model has not
  // been moved, so it equals the world position (3, 0, 0).
  EXPECT_EQ(pact->act_qvInitialTargetOffset.v, Vector3f(3, 0, 0));
  EXPECT_EQ(pact->act_qvFinalTargetOffset.v, Vector3f(0, 1, 0));
  EXPECT_FALSE(CModelConfigChild::IsHidden(Attachment(pct.Get())));
  // The attached model takes over the stretch of the entity it replaces, so its size does not jump
  // when it is shown.
  EXPECT_EQ(Attachment(pct.Get())->GetModelInstance()->GetStretch(), Vector3f(2, 2, 2));
  EXPECT_EQ(penCrate->ttp_astrCalls, std::vector<std::string>({"Picked"}));
  // The attach event ends the relation, whereas the draw event keeps it. A second event of this
  // animation would find no tool.
  EXPECT_EQ(tf_pen->GetToolOfAnim(NewestAnim()), nullptr);

  // Half of the one second has passed, so the offset is midway between (3, 0, 0) and (0, 1, 0):
  // (1.5, 0.5, 0).
  ToolStepAt(1.5);
  const Vector3f vHalf = Attachment(pct.Get())->GetTargetOffset().v;
  EXPECT_NEAR(vHalf.x, 1.5f, 1e-4f);
  EXPECT_NEAR(vHalf.y, 0.5f, 1e-4f);
  ToolStepAt(2.05);
  EXPECT_EQ(Action(pct.Get()), CTA_PICKED);
  EXPECT_EQ(Attachment(pct.Get())->GetTargetOffset().v, Vector3f(0, 1, 0));

  // Thrown: no throw animation, so it is let go at once, back in the world
  // where the hand holds it.
  tf_pen->RemoveDesiredTool(pct.Get());
  // StepTools runs while the tool still counts as picked; only the update after it sees the
  // missing wish and marks the tool. The throw itself waits for the next call.
  ToolStepAt(2.1);
  EXPECT_EQ(Action(pct.Get()), CTA_READY_FOR_THROWING);
  ToolStepAt(2.15);
  EXPECT_EQ(Action(pct.Get()), CTA_THROWN);
  EXPECT_EQ(penCrate->ttp_astrCalls, std::vector<std::string>({"Picked", "Released"}));
  // The entity reappears at the hand's offset (0, 1, 0), not at (3, 0, 0) where it was picked up.
  EXPECT_EQ(penCrate->ttp_qvPlacement.v, Vector3f(0, 1, 0));
  EXPECT_EQ(tf_pen->en_henLastThrownToolEntity.Get(), penCrate);
  // A thrown tool stays in the list for the rest of its step and is detached by the next one.
  ToolStepAt(2.2);
  EXPECT_FALSE(tf_pen->IsToolAttached(pct.Get()));
  obDeleteObject(penCrate);
}

TEST_F(PuppetToolAnimations, PickingWithoutUsablePickAnimationGivesUpWithoutTouchingTheEntity) {
  Ptr<CCharacterTool> pct = NewTool("Crate");
  pct->ct_idPickAnimationTerm = IDENT("Wave");  // no attach event
  CToolTestProp *penCrate = NewProp();
  tf_pen->PickTool(penCrate, FALSE, pct.Get());
  tf_pen->UpdateToolActions();
  ToolStepAt(1.0);
  EXPECT_EQ(Action(pct.Get()), CTA_THROWN);
  // The wish has to go together with the failed pick; if it stayed, the update would attach the
  // tool again after it was detached.
  EXPECT_FALSE(tf_pen->HasDesiredTool(pct.Get()));
  ToolStepAt(1.05);
  EXPECT_FALSE(tf_pen->IsToolAttached(pct.Get()));
  EXPECT_TRUE(penCrate->ttp_astrCalls.empty());
  obDeleteObject(penCrate);
}

TEST_F(PuppetToolAnimations, PickToolRefusesMissingToolsAnimationsAndInvisibleEntities) {
  Ptr<CCharacterTool> pctNoPick = NewTool("Crate");
  Ptr<CCharacterTool> pctPick = NewTool("Box");
  pctPick->ct_idPickAnimationTerm = IDENT("Pick");
  CToolTestProp *penVisible = NewProp();
  CToolTestProp *penHidden = NewProp(FALSE);
  CToolTestProp *penEarlier = NewProp();
  const struct {
    const char *strCase;
    CEntity *pen;
    CCharacterTool *pct;
    CCharacterTool *pctGeneric;
    // The first line logged; empty when the call is refused silently.
    const char *strLog;
  } aCases[] = {
    {"no tool, no generic tool", penVisible, nullptr, nullptr,
     "CPuppet::macPickTool - invalid tool provided and generic entity tool is not present in global game params!\n"},
    {"no pick term", penVisible, pctNoPick.Get(), nullptr, "Invalid picking animation specified for tool \"Crate\".\n"},
    {"generic tool without pick term", penVisible, nullptr, pctNoPick.Get(),
     "Invalid picking animation specified for tool \"Crate\".\n"},
    {"hidden model", penHidden, pctPick.Get(), nullptr, ""},
    {"no entity", nullptr, pctPick.Get(), nullptr, ""},
  };
  for (const auto &c : aCases) {
    // An earlier pick is pending in each case, which shows that a refused call leaves it alone
    // instead of clearing or replacing it.
    tf_pen->en_henToolEntityToPick = penEarlier;
    ps_ggp.ggp_pctGenericEntityTool = c.pctGeneric;
    tf_ll.Take();
    tf_pen->PickTool(c.pen, FALSE, c.pct);
    EXPECT_EQ(tf_pen->en_henToolEntityToPick.Get(), penEarlier) << c.strCase;
    EXPECT_EQ(tf_pen->en_adctDesiredCharacterTools.Count(), 0) << c.strCase;
    const std::vector<std::string> astr = tf_ll.Take();
    EXPECT_EQ(astr.empty() ? std::string() : astr[0], c.strLog) << c.strCase;
  }
  // The generic tool stands in for a missing one.
  ps_ggp.ggp_pctGenericEntityTool = pctPick;
  // The argument 1 asks for the tool at once, so one update reaches the picked action without
  // playing "Pick", and entity and brain are told in the same call.
  tf_pen->ScriptPickTool(Handle<CEntity>(penVisible), 1, Ptr<CCharacterTool>());
  tf_pen->UpdateToolActions();
  EXPECT_EQ(Action(pctPick.Get()), CTA_PICKED);
  EXPECT_EQ(penVisible->ttp_astrCalls, std::vector<std::string>({"Picked"}));
  EXPECT_EQ(ps_pbr->rb_astrCalls, std::vector<std::string>({"ToolPicked"}));
  ps_ggp.ggp_pctGenericEntityTool = nullptr;
  tf_pen->DetachAllTools();
  for (CToolTestProp *pen : {penVisible, penHidden, penEarlier}) obDeleteObject(pen);
}

TEST_F(PuppetToolAnimations, ADyingPuppetThrowsOnlyTheToolsMarkedForItLastFirst) {
  Ptr<CCharacterTool> pctSword = NewTool("Sword");
  Ptr<CCharacterTool> pctShield = NewTool("Shield", "", "", "LeftHand");
  Ptr<CCharacterTool> pctHelmet = NewTool("Helmet", "", "", "Head");
  // Only the shield stands for a world entity, so it alone can be reported as released and
  // remembered as last thrown.
  CToolTestProp *penShield = NewProp();
  pctSword->ct_bThrownWhenOwnerDies = TRUE;
  pctShield->ct_bThrownWhenOwnerDies = TRUE;
  tf_pen->SetDesiredTool(pctSword.Get(), TRUE, nullptr);
  tf_pen->SetDesiredTool(pctShield.Get(), TRUE, penShield);
  tf_pen->SetDesiredTool(pctHelmet.Get(), TRUE, nullptr);
  tf_pen->UpdateToolActions();
  ASSERT_EQ(tf_pen->en_aactAttachedTools.Count(), 3);
  // The death throw does not wait for steps or animations: attachments, model children and wishes
  // of the marked tools are gone when it returns.
  tf_pen->ThrowToolsOnDeath();
  ASSERT_EQ(tf_pen->en_aactAttachedTools.Count(), 1);
  EXPECT_EQ(tf_pen->en_aactAttachedTools[0].act_pctTool.Get(), pctHelmet.Get());
  ASSERT_EQ(tf_pen->en_adctDesiredCharacterTools.Count(), 1);
  EXPECT_EQ(Instance()->GetAttachedChildCount(), 1);
  EXPECT_EQ(penShield->ttp_astrCalls, std::vector<std::string>({"Picked", "Released"}));
  EXPECT_EQ(tf_pen->en_henLastThrownToolEntity.Get(), penShield);
  tf_pen->DetachAllTools();
  EXPECT_EQ(Instance()->GetAttachedChildCount(), 0);
  // Detaching everything also gives back the array's memory instead of only setting its count to
  // zero.
  EXPECT_EQ(tf_pen->en_aactAttachedTools.sa_ctCapacity, 0);
  obDeleteObject(penShield);
}

TEST_F(PuppetToolAnimations, WithoutAModelNothingIsHeldAndADetachEventWithoutToolDoesNothing) {
  // The test puppet owns its renderable, so the subtree is deleted before the pointer is cleared;
  // afterwards the destructor skips it.
  tf_pen->ttp_pmr->DeleteSubtree();
  tf_pen->ttp_pmr = nullptr;
  Ptr<CCharacterTool> pct = NewTool("Axe", "Draw");
  EXPECT_EQ(tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr), nullptr);
  tf_pen->DrawTool(pct.Get(), FALSE);
  tf_pen->UpdateToolActions();
  ToolStepAt(1.0);
  EXPECT_EQ(tf_pen->en_aactAttachedTools.Count(), 0);
  // No tool is related to this animation number, so both events must return without effect.
  tf_pen->OnDetachToolAnimEvent(12345);
  tf_pen->OnAttachToolAnimEvent(1.0f, 12345);
  tf_pen->DetachAllTools();
  EXPECT_EQ(tf_pen->GetToolPlacement(nullptr), QuatVect::Identity());
}

}  // namespace

namespace {

// A creator that notes what it was asked to make and makes nothing.
class CNotingCreator : public CToolEntityCreator {
public:
  // Not owned, and used without a null check, so it must be set before a release and the vector
  // must outlive the creator's use.
  std::vector<std::string> *nc_pastrCalls = nullptr;
  Handle<CEntity> CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &, const QuatVect &qv,
                               const Vector3f &, const Vector3f &, const Vector3f &vStretch) override {
    // std::to_string prints six decimals, which is why the expected strings read like "4.500000".
    nc_pastrCalls->push_back("owner " + std::to_string(penOwner != nullptr) + " y " + std::to_string(qv.v.y) +
                             " stretch " + std::to_string(vStretch.x) + " " + std::to_string(vStretch.y) + " " +
                             std::to_string(vStretch.z));
    return Handle<CEntity>();
  }
};

class PuppetToolRelease : public ToolFixture {};

TEST_F(PuppetToolRelease, AStraightenedReleaseKeepsOnlyTheHeadingOfTheHand) {
  const Vector3f vAngles(0.5f, 0.3f, 0.2f);
  // The tool has no offset of its own, so the release placement is that of the model: angles (0.5,
  // 0.3, 0.2) at (1, 2, 3).
  tf_pen->ttp_pmr->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(vAngles), Vector3f(1, 2, 3)));
  for (BOOL bStraighten : {FALSE, TRUE}) {
    Ptr<CCharacterTool> pct = NewTool("Crate");
    pct->ct_bStraightenUpWhenThrowing = bStraighten;
    CToolTestProp *pen = NewProp();
    tf_pen->AttachTool(pct.Get(), CTA_PICKED, pen);
    tf_pen->ReleaseTool(pct.Get());
    EXPECT_EQ(Action(pct.Get()), CTA_THROWN);
    const Vector3f vGot = mthQuaternionToAngles(pen->ttp_qvPlacement.q);
    // Straightening keeps the first angle, the heading, and sets the other two to zero. The
    // position is the same either way, hence the single check of y against 2.
    const Vector3f vWant = bStraighten ? Vector3f(0.5f, 0, 0) : vAngles;
    EXPECT_NEAR(vGot.x, vWant.x, 1e-4f) << bStraighten;
    EXPECT_NEAR(vGot.y, vWant.y, 1e-4f) << bStraighten;
    EXPECT_NEAR(vGot.z, vWant.z, 1e-4f) << bStraighten;
    EXPECT_NEAR(pen->ttp_qvPlacement.v.y, 2.0f, 1e-5f);
    tf_pen->DetachAllTools();
    obDeleteObject(pen);
  }
}

TEST_F(PuppetToolRelease, ALivingPuppetsThrowMakesItsEntityOnTheAuthorityOnly) {
  tf_pen->ttp_pmr->SetStretch(Vector3f(2, 3, 1));
  const struct {
    const char *strCase;
    BOOL bAuthority;
    BOOL bAlive;
    BOOL bExploded;
    BOOL bStretchWithOwner;
    // The tool's stretch of 1.5 times the owner's (2, 3, 1) gives 3, 4.5 and 1.5; without the
    // owner's stretch it is 1.5 on each axis.
    const char *strCall;  // empty: nothing made
  } aCases[] = {
    {"living on a client", FALSE, TRUE, FALSE, TRUE, ""},
    {"dead on a client", FALSE, FALSE, FALSE, TRUE, "owner 1 y 0.000000 stretch 3.000000 4.500000 1.500000"},
    {"exploded on a client", FALSE, TRUE, TRUE, FALSE, "owner 1 y 0.000000 stretch 1.500000 1.500000 1.500000"},
    {"living on the server", TRUE, TRUE, FALSE, TRUE, "owner 1 y 0.000000 stretch 3.000000 4.500000 1.500000"},
  };
  for (const auto &c : aCases) {
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = !c.bAuthority;
    ns.ns_bAuthority = c.bAuthority;
    netSetState(ns);
    tf_pen->en_pnfNetFlags = c.bAlive ? (ULONG)PNF_ALIVE : 0UL;
    tf_pen->en_plfLocalFlags = c.bExploded ? (ULONG)PLF_EXPLODED : 0UL;
    std::vector<std::string> astrCalls;
    Ptr<CCharacterTool> pct = NewTool("Grenade");
    pct->ct_fStretch = 1.5f;
    pct->ct_bStretchWithOwner = c.bStretchWithOwner;
    CNotingCreator *pnc = new (mdTypeOf<CToolEntityCreator>()) CNotingCreator;
    pnc->nc_pastrCalls = &astrCalls;
    pct->ct_ptecToolEntityCreator = pnc;
    // Held without a picked entity, so the release has nothing to put back into the world and must
    // ask the creator.
    tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
    tf_pen->ReleaseTool(pct.Get());
    // The tool counts as thrown even where no entity was made, so a client's puppet lets go of it
    // all the same.
    EXPECT_EQ(Action(pct.Get()), CTA_THROWN) << c.strCase;
    EXPECT_EQ(astrCalls.empty() ? std::string() : astrCalls[0], c.strCall) << c.strCase;
    tf_pen->DetachAllTools();
  }
  tf_pen->en_plfLocalFlags = 0;
  tf_pen->en_pnfNetFlags = PNF_ALIVE;
}

}  // namespace
