// Tactics: what a tactic takes from its properties (limits, a copy of the
// mover, the visual that places it, the links to the next tactic and to
// its marker), what its deletion leaves, and a brain walking a chain of
// tactics that lead to each other.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/GenericBehaviors/Tactics/TacticEntity.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Makes properties and entities without a level: NewProperties allocates the description, Make
// turns it into an entity in the world, and a test then calls OnUpdateProperties where links
// between them matter. The fixture deletes the properties, while the world deletes the entities.
class TacticEntity : public MoverFixture {
protected:
  // Holds each object made by NewProperties until TearDown, so a test must not delete one itself.
  std::vector<CEntityProperties *> te_apep;

  void TearDown(void) override {
    // The world deletes the entities; the properties are in none of its lists.
    for (CEntityProperties *pep : te_apep) {
      // The link is cut before the properties go. The base TearDown runs last, so the entities
      // still exist at this point.
      pep->ep_penEntity = nullptr;
      obDeleteObject(pep);
    }
    MoverFixture::TearDown();
  }
  // The new properties have no entity until Make is called for them, which some tests use as a
  // case of its own.
  template<class TProperties> TProperties *NewProperties(const QuatVect &qv = QuatVect::Identity()) {
    TProperties *pep = new (mdTypeOf<TProperties>()) TProperties;
    pep->ep_qvPlacement = qv;
    te_apep.push_back(pep);
    return pep;
  }
  // The entity made from the properties, as a world makes it.
  template<class TEntity> TEntity *Make(CEntityProperties *pep) {
    // The order matters: the entity is in the world and the properties point to it before OnCreate
    // runs. Links to other tactics can't be found while those have no entity, hence the later
    // OnUpdateProperties calls.
    TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
    wldAddEntity(pen);
    pep->ep_penEntity = pen;
    pen->OnCreate(pep);
    return pen;
  }
  // The template passes to the properties, whose member is flagged as owning it, so the caller
  // must not delete it. Null stands for a tactic without a mover.
  CTacticProperties *NewTacticProperties(SMoveCharacter *pmcTemplate) {
    CTacticProperties *ptp = NewProperties<CTacticProperties>();
    ptp->ep_hmcCharacterMover = pmcTemplate;
    return ptp;
  }
  // Its mover asks to be replaced at its first step, so a tactic that holds it is taken up and
  // ended within one moving step.
  static CMvtCountingMover *EndingMover(void) {
    CMvtCountingMover *pmc = NewMover<CMvtCountingMover>();
    pmc->cm_cmrAnswer = CMR_REPLACE_ME;
    return pmc;
  }
};

// For places that went through a rotation, where rounding rules out an exact comparison. Values
// that are passed on unchanged are compared with EXPECT_EQ instead.
void TeExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f);
}

}  // namespace

TEST_F(TacticEntity, TheClassesShowTheirNamesAndTheirMembersTexts) {
  const CDataType_Struct *pdtsProperties =
    static_cast<const CDataType_Struct *>(mdFindDataTypeByName("CTacticProperties"));
  const CDataType_Struct *pdtsEntity = static_cast<const CDataType_Struct *>(mdFindDataTypeByName("CTacticEntity"));
  ASSERT_NE(pdtsProperties, nullptr);
  ASSERT_NE(pdtsEntity, nullptr);
  EXPECT_EQ(pdtsProperties->dtst_idDisplayName, IDENT("Tactic"));
  EXPECT_EQ(pdtsEntity->dtst_idDisplayName, IDENT("Tactic"));
  EXPECT_EQ(pdtsProperties->dtst_idFormerName, IDENT("STacticProperties"));
  EXPECT_EQ(pdtsEntity->dtst_idFormerName, IDENT("STacticEntity"));
  // The order of this table is part of the test: entry i is held against member i, and the
  // ownership check at the end relies on the mover being member 0.
  const std::vector<std::pair<const char *, const char *>> aMembers = {
    {"ep_hmcCharacterMover", "Character mover"}, {"ep_hepNextTactic", "Next tactic"},
    {"ep_hepTacticMarker", "Tactic marker"},     {"ep_fAutoOffTime", "Auto off time"},
    {"ep_fAutoOffDistance", "Auto off distance"}, {"ep_bStopTacticWhenHasFoe", "Stop tactic when has foe"},
    {"ep_colColor", "Color"},
  };
  // This has to stop the test on a mismatch, because the loop below indexes aMembers by the type's
  // own member count.
  ASSERT_EQ(pdtsProperties->dtst_ctMembers, (INDEX)aMembers.size());
  for (INDEX i = 0; i < pdtsProperties->dtst_ctMembers; i++) {
    EXPECT_EQ(pdtsProperties->dtst_astmMembers[i].stm_idName, IDENT(aMembers[i].first));
    EXPECT_EQ(pdtsProperties->dtst_astmMembers[i].stm_idDisplayName, IDENT(aMembers[i].second));
  }
  // The mover template belongs to the properties.
  EXPECT_TRUE(pdtsProperties->dtst_astmMembers[0].stm_ulFlags & MDF_OWNS);
}

TEST_F(TacticEntity, ATacticStandsAsABoxWithACrossBarRaisedAlongItsOwnUpAxis) {
  // Banked a quarter turn: "raised" is along the placement's own y axis.
  const Quaternion qTurn = mthAnglesToQuaternion(Vector3f(0.4f, 0.0f, 1.5707964f));
  CTacticProperties *ptp = NewProperties<CTacticProperties>(QuatVect(qTurn, Vector3f(4, 2, -6)));
  ptp->ep_colColor = 0xFF00FF00UL;
  CTacticEntity *pen = Make<CTacticEntity>(ptp);
  CEditorPrimitiveRenderable *peprBox = pen->en_hre.Get();
  CEditorPrimitiveRenderable *peprBar = pen->en_hreChild.Get();
  ASSERT_NE(peprBox, nullptr);
  ASSERT_NE(peprBar, nullptr);
  EXPECT_EQ(peprBox->re_pdPrimitive.pd_prtType, PRT_BOX);
  // The box is 2 m tall and its centre is raised by 1 m, half of that, so its foot stands on the
  // placement.
  EXPECT_EQ(peprBox->re_pdPrimitive.GetSize(), Vector3f(0.5f, 2.0f, 0.5f));
  EXPECT_EQ(peprBox->re_colColor, 0xFF00FF00UL);
  EXPECT_EQ(peprBox->GetOwner(), pen);
  EXPECT_TRUE(peprBox->IsInitialized());
  TeExpectNear(peprBox->GetAbsolutePlacement().v, Vector3f(4, 2, -6) + qTurn.Rotate(Vector3f(0, 1, 0)));
  EXPECT_EQ(peprBar->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(peprBar->re_pdPrimitive.GetSize(), Vector3f(2.0f, 0.5f, 0.5f));
  EXPECT_EQ(peprBar->re_colColor, 0xFF00FF00UL);
  EXPECT_EQ(peprBar->GetOwner(), pen);
  EXPECT_EQ(peprBar->as_pasParent, peprBox);
  // 1.25 is half the box's height plus half the bar's thickness, 1 + 0.25, so the bar rests on top
  // of the box. Being relative to the box, it needs no rotation and can be compared exactly.
  EXPECT_EQ(peprBar->GetRelativePlacement().v, Vector3f(0, 1.25f, 0));
  EXPECT_EQ(peprBar->GetRelativePlacement().q, Quaternion::Identity());
  // The tactic stands where its box stands.
  const QuatVect qv = pen->GetPlacement();
  TeExpectNear(qv.v, peprBox->GetAbsolutePlacement().v);
  EXPECT_EQ(qv.q, peprBox->GetAbsolutePlacement().q);

  // Deleting it lets another entity's aspect hung below the box go free.
  CEditorPrimitiveRenderable *peprForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  CTacticEntity *penOther = Make<CTacticEntity>(NewProperties<CTacticProperties>());
  // The aspect hangs below pen's box but names another tactic as its owner. The deletion has to go
  // by owner, not simply take whatever is attached.
  peprForeign->as_penOwner = penOther;
  peprForeign->SetParent(peprBox);
  const Handle<CEditorPrimitiveRenderable> hreBox = pen->en_hre, hreBar = pen->en_hreChild;
  // Read while the parent still exists: once it is unhooked, the aspect must keep this world place
  // rather than fall back to its offset from the box.
  const Vector3f vForeign = peprForeign->GetAbsolutePlacement().v;
  pen->Delete();
  EXPECT_EQ(hreBox.Get(), nullptr);
  EXPECT_EQ(hreBar.Get(), nullptr);
  EXPECT_EQ(peprForeign->as_pasParent, nullptr);
  TeExpectNear(peprForeign->GetAbsolutePlacement().v, vForeign);
  // The other tactic was only named as owner and holds no handle to this aspect, so the test
  // deletes it itself.
  obDeleteObject(static_cast<CAspect *>(peprForeign));
}

TEST_F(TacticEntity, WithoutAVisualATacticSaysItsPlacementIsInvalidAndAnswersTheIdentity) {
  // Added to the world without OnCreate, so no box was made for GetPlacement to read.
  CTacticEntity *pen = new (mdTypeOf<CTacticEntity>()) CTacticEntity;
  wldAddEntity(pen);
  // The log has to be listened to before the call that writes the line.
  CLogLines ll(LL_INFO);
  const QuatVect qv = pen->GetPlacement();
  EXPECT_TRUE(ll.Has("Tactic entity returns invalid placement\n"));
  EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  EXPECT_EQ(qv.q, Quaternion::Identity());
}

TEST_F(TacticEntity, ATacticKeepsItsOwnCopyOfAMovingTypeAndItsLimits) {
  CMCAwayFromFoe *pmcTemplate = NewMover<CMCAwayFromFoe>();
  pmcTemplate->mc_fSpeedMultiplier = 1.5f;
  CTacticProperties *ptp = NewTacticProperties(pmcTemplate);
  ptp->ep_fAutoOffTime = 7.0f;
  ptp->ep_fAutoOffDistance = 4.0f;
  ptp->ep_bStopTacticWhenHasFoe = TRUE;
  CTacticEntity *pen = Make<CTacticEntity>(ptp);
  ASSERT_NE(pen->en_hmcCharacterMover, nullptr);
  // A different object of the same type with the same speed multiplier: a true copy, not the
  // template shared and not a plain SMoveCharacter.
  EXPECT_NE(pen->en_hmcCharacterMover, pmcTemplate);
  EXPECT_EQ(pen->en_hmcCharacterMover->mdGetDataType(), mdTypeOf<CMCAwayFromFoe>());
  EXPECT_EQ(pen->en_hmcCharacterMover->mc_fSpeedMultiplier, 1.5f);
  EXPECT_EQ(pen->en_fAutoOffTime, 7.0f);
  EXPECT_EQ(pen->en_fAutoOffDistance, 4.0f);
  EXPECT_TRUE(pen->en_bStopTacticWhenHasFoe);
  // Made again, the copy is replaced; deleting the tactic takes it along.
  pen->OnCreate(ptp);
  ASSERT_NE(pen->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(pen->en_hmcCharacterMover->mc_fSpeedMultiplier, 1.5f);
  // OnDelete is called directly instead of Delete, so the entity object remains and its cleared
  // members can still be read.
  pen->OnDelete();
  EXPECT_EQ(pen->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(pen->en_hre.Get(), nullptr);
  // Properties without a mover give none.
  CTacticEntity *penNone = Make<CTacticEntity>(NewTacticProperties(nullptr));
  EXPECT_EQ(penNone->en_hmcCharacterMover, nullptr);
}

TEST_F(TacticEntity, TheNextTacticAndTheMarkerAreLinkedOnlyToTacticsAndPathMarkers) {
  CTacticProperties *ptp = NewTacticProperties(nullptr);
  CTacticEntity *pen = Make<CTacticEntity>(ptp);
  CTacticProperties *ptpNext = NewTacticProperties(nullptr);
  CTacticEntity *penNext = Make<CTacticEntity>(ptpNext);
  CPathMarkerProperties *ppmp = NewProperties<CPathMarkerProperties>();
  CPathMarkerEntity *penMarker = Make<CPathMarkerEntity>(ppmp);
  ptp->ep_hepNextTactic = ptpNext;
  ptp->ep_hepTacticMarker = ppmp;
  // The properties name other properties, and this call turns them into handles to the entities
  // made from them. Both targets were made above, so both are found.
  pen->OnUpdateProperties(ptp);
  EXPECT_EQ(pen->en_henNextTactic.Get(), penNext);
  EXPECT_EQ(pen->en_henTacticMarker.Get(), penMarker);
  // Properties whose entity is of another kind, and properties without one.
  CTacticProperties *ptpWrong = NewTacticProperties(nullptr);
  // The properties are of the right type here and only their entity is not. A check on the type of
  // the properties alone would let the path marker through as a next tactic.
  ptpWrong->ep_penEntity = penMarker;
  CPathMarkerProperties *ppmpWrong = NewProperties<CPathMarkerProperties>();
  ppmpWrong->ep_penEntity = penNext;
  ptp->ep_hepNextTactic = ptpWrong;
  ptp->ep_hepTacticMarker = ppmpWrong;
  pen->OnUpdateProperties(ptp);
  EXPECT_EQ(pen->en_henNextTactic.Get(), nullptr);
  EXPECT_EQ(pen->en_henTacticMarker.Get(), nullptr);
  ptp->ep_hepNextTactic = NewTacticProperties(nullptr);
  ptp->ep_hepTacticMarker = nullptr;
  pen->OnUpdateProperties(ptp);
  EXPECT_EQ(pen->en_henNextTactic.Get(), nullptr);
  EXPECT_EQ(pen->en_henTacticMarker.Get(), nullptr);
  // A puppet that names the tactic in its properties takes it as its default.
  NewWalker(Vector3f(0, 0, 0));
  EXPECT_TRUE(mf_pen->IsTacticEntity(pen));
  // The question is answered by the kind of entity, so a path marker is refused, and null is a
  // plain no rather than an error.
  EXPECT_FALSE(mf_pen->IsTacticEntity(penMarker));
  EXPECT_FALSE(mf_pen->IsTacticEntity(nullptr));
}

TEST_F(TacticEntity, TwoTacticsLeadingToEachOtherAlternateWhileTheirMoversEndAndATacticWithoutNextEndsTheChain) {
  NewWalker(Vector3f(0, 0, 0));
  SetFoeAt(Vector3f(0, 0, -30));
  CTacticProperties *ptpA = NewTacticProperties(EndingMover());
  CTacticProperties *ptpB = NewTacticProperties(EndingMover());
  CTacticEntity *penA = Make<CTacticEntity>(ptpA);
  CTacticEntity *penB = Make<CTacticEntity>(ptpB);
  ptpA->ep_hepNextTactic = ptpB;
  ptpB->ep_hepNextTactic = ptpA;
  // A ring can't be linked while it is being made, since A's OnCreate would come before B exists.
  // Both are updated once both entities are there.
  penA->OnUpdateProperties(ptpA);
  penB->OnUpdateProperties(ptpB);

  // A mover that goes on keeps its tactic current.
  CMvtCountingMover *pmcA = static_cast<CMvtCountingMover *>(penA->en_hmcCharacterMover);
  pmcA->cm_cmrAnswer = CMR_OK;
  // Desired is a request: the next step moves it to current and clears it, as the checks below
  // show.
  mf_pen->en_henDesiredTacticEntity = penA;
  mf_pbr->MovingStep();
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_TACTIC);
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), penA);
  EXPECT_EQ(mf_pen->en_henDesiredTacticEntity.Get(), nullptr);
  mf_pbr->MovingStep();
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), penA);

  // Once it ends, each tactic's end makes the other one desired.
  static_cast<CMvtCountingMover *>(mf_pbr->en_hmcCharacterMover)->cm_cmrAnswer = CMR_REPLACE_ME;
  pmcA->cm_cmrAnswer = CMR_REPLACE_ME;
  // Step 0 ends A, which is already running, and leaves B desired. Step 1 takes up B, ends it and
  // leaves A desired, and so on, until step 4 ends A with B desired.
  CTacticEntity *apenTaken[] = {penA, penB, penA, penB, penA};
  for (INDEX i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    // After the first, each step takes up the desired tactic and runs its mover.
    mf_pbr->MovingStep();
    // No tactic is current between steps, because each ends in the step that ran it. Only the
    // desired handle carries the chain on.
    EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), nullptr);
    EXPECT_EQ(mf_pen->en_henDesiredTacticEntity.Get(), apenTaken[i] == penA ? penB : penA);
    EXPECT_EQ(mf_pbr->en_hmcCharacterMover, nullptr);
  }

  // A tactic without a next one ends the chain: the area mover follows.
  CTacticEntity *penLast = Make<CTacticEntity>(NewTacticProperties(EndingMover()));
  // Replaces B, which the loop left as desired, so the ring is broken here.
  mf_pen->en_henDesiredTacticEntity = penLast;
  mf_pbr->MovingStep();
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), nullptr);
  EXPECT_EQ(mf_pen->en_henDesiredTacticEntity.Get(), nullptr);
  // The step before took up penLast and ended it. With nothing desired any more, this one falls
  // through to the area mover.
  mf_pbr->MovingStep();
  EXPECT_EQ(mf_pbr->en_mrMoverReason, MR_AREA);
  EXPECT_EQ(mf_pen->en_henCurrentTacticEntity.Get(), nullptr);
}
