// The write-back's swept move: the body is moved as far as its hulls' move
// checks allow, cutting the move back by the allowed fraction each time, at
// most ten times and never below a hundredth of the step's move.
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <vector>

namespace {

// A hull whose move check allows the fractions it is given, one per
// attempt (the last one again once they are used up), and notes the
// placements it was asked about.
class CScriptedMoveHull : public CPhyTestHull {
public:
  std::vector<FLOAT> smh_afFractions;
  std::vector<QuatVect> smh_aqvTrials;

  CDataType *mdGetDataType(void) const override;
  void CheckMove(const QuatVect &, const QuatVect &qvNew, CCollisionRayCaster *, SContactNotification *pcn,
                 CStaticStackArray<SPairNotification> *) override {
    const size_t i = std::min(smh_aqvTrials.size(), smh_afFractions.size() - 1);
    smh_aqvTrials.push_back(qvNew);
    if (pcn != nullptr) pcn->cn_fDepth = std::min(pcn->cn_fDepth, smh_afFractions[i]);
  }
};

}  // namespace

CDataType *CScriptedMoveHull::mdGetDataType(void) const { return mdTypeOf<CScriptedMoveHull>(); }
static constexpr SDeclRecord _adrSweptMoveTest[] = {
  mdStruct<CScriptedMoveHull>("CScriptedMoveHull").Base("CPhyTestHull"),
};
MD_DECLARE_BLOCK("PhysicsTest", "SweptMoveTypes", _adrSweptMoveTest);

class SweptMoveTest : public BodyFixture {};

TEST_F(SweptMoveTest, TheMoveIsCutBackByTheAllowedFractionsUntilOneFitsOrTooLittleIsLeft) {
  struct SCase {
    std::vector<FLOAT> afFractions;
    size_t ctAttempts;
    FLOAT fX;   // where the body ends; the full move ends at 1
  } aCases[] = {
    {{1.0f}, 1, 1.0f},
    {{0.5f, 1.0f}, 2, 0.5f},
    {{0.5f, 0.5f, 1.0f}, 3, 0.25f},
    // Blocked at the start: the body does not move in this step.
    {{0.0f}, 1, 0.0f},
    // Less than a hundredth of the move is left: given up.
    {{0.005f}, 1, 0.0f},
    {{0.2f, 0.04f}, 2, 0.0f},
    // Ten attempts at most.
    {{0.9f}, 10, 0.0f},
  };
  SetTime(100.0, 0.01f);
  for (const SCase &c : aCases) {
    CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
    pbo->as_ulFlags |= ASF_NOGRAVITY;
    pbo->as_ulFlags &= ~ASF_DAMPING;
    pbo->Activate();
    pbo->bo_vVelocity = Vector3f(100, 0, 0);
    CScriptedMoveHull *phu = new (mdTypeOf<CScriptedMoveHull>()) CScriptedMoveHull;
    phu->smh_afFractions = c.afFractions;
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    phu->Activate();
    CBody *apbo[] = {pbo};
    phySolveIsland(0, apbo, 1, nullptr, 0);
    Domain().ApplySolutionResults(0);
    ASSERT_EQ(phu->smh_aqvTrials.size(), c.ctAttempts) << c.afFractions[0];
    FLOAT fE = 1.0f;
    for (size_t i = 0; i < c.ctAttempts; i++) {
      EXPECT_FLOAT_EQ(phu->smh_aqvTrials[i].v.x, fE) << c.afFractions[0] << " " << i;
      fE *= c.afFractions[std::min(i, c.afFractions.size() - 1)];
    }
    EXPECT_FLOAT_EQ(pbo->as_qvAbsPlacement.v.x, c.fX) << c.afFractions[0];
    // The velocity is the solver's; contacts deal with the obstacle next.
    EXPECT_EQ(pbo->bo_vVelocity, Vector3f(100, 0, 0));
    phu->DeleteSubtree();
    DeleteBody(pbo);
  }
}
