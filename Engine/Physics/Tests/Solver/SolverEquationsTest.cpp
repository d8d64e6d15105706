// The equation block between the solver and the joints: its defaults and
// row helpers, the order in which a cluster's joints are asked for rows,
// and what happens to a joint that writes more than it announced.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <list>
#include <vector>

namespace {

// Writes, per call, the next count of rows of its plan (along y on the
// source, asking for its own number), and counts the solver's calls.
class CCountingJoint : public CJoint {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CJoint>(); }
  // The announced maximum is kept apart from the rows really written, so a test can make the joint
  // write fewer or more than it announced.
  INDEX cj_ctMax = 3;
  // One entry per call of SetupEquations; the last one repeats for later calls. It needs at least
  // one entry, since size() - 1 wraps around on an empty list.
  std::vector<INDEX> cj_actRowsPerCall = {3};
  FLOAT cj_fBias = 1.0f;
  INDEX cj_ctSetups = 0, cj_ctWarmStarts = 0, cj_ctSolutions = 0;

  INDEX GetMaxEquations(void) const override { return cj_ctMax; }
  void SetupEquations(SSolverEquations &se) override {
    // With {0, 3} the first call writes no rows and each later one writes three. The setup counter
    // is the place in this plan, so setting it to 0 starts the plan again.
    const INDEX ct = cj_actRowsPerCall[std::min<size_t>(cj_ctSetups, cj_actRowsPerCall.size() - 1)];
    cj_ctSetups++;
    for (INDEX i = 0; i < ct; i++) {
      const INDEX iRow = se.se_ctRows + i;
      // A row past the block is not written but is still counted below, which is how the solver
      // can tell that the joint went too far.
      if (!se.IsRowInBlock(iRow)) continue;
      se.SetRowVector(se.se_mJacobianSrc, iRow, 0, Vector3f(0, 1, 0));
      se.se_afBias[iRow] = cj_fBias;
      // Differs from the default of -3e38, so a row that was put back to its defaults can be told
      // from a written one.
      se.se_afLow[iRow] = -7.0f;
    }
    se.se_ctRows += ct;
  }
  void WriteWarmStart(FLOAT *, INDEX) override { cj_ctWarmStarts++; }
  void ReadSolution(const FLOAT *, INDEX) override { cj_ctSolutions++; }
};

}  // namespace

class SolverEquationsTest : public BodyFixture {
protected:
  SolverContext &m_sc = *phyGetSolverContext(0);
  // A list keeps its elements in place as it grows. m_apjo holds their addresses, which a growing
  // vector would make invalid.
  std::list<CCountingJoint> m_ljo;
  std::vector<CJoint *> m_apjo;

  void TearDown() override {
    // The pointers go first, then the joints, and the bodies they are linked to last.
    m_apjo.clear();
    m_ljo.clear();
    BodyFixture::TearDown();
  }
  CDynamicBody *NewAwakeBody(const Vector3f &vPos) {
    CDynamicBody *pbo = NewBodyOf<CDynamicBody>();
    pbo->SetRelativePlacement(QuatVect(Quaternion::Identity(), vPos));
    pbo->Activate();
    return pbo;
  }
  CCountingJoint *NewJoint(CBody *pboSrc, CBody *pboDst) {
    CCountingJoint *pjo = &m_ljo.emplace_back();
    pjo->Link(pboSrc, pboDst);
    pjo->SetEnabled(TRUE);
    m_apjo.push_back(pjo);
    return pjo;
  }
};

TEST_F(SolverEquationsTest, RowsStartFromTheirDefaultsAndTheHelpersWriteInsideTheBlockOnly) {
  SSolverEquations se;
  se.SetupRows(4);
  se.se_afLow.assign(4, 5.0f);
  se.ResetRows();
  for (INDEX r = 0; r < 4; r++) {
    EXPECT_EQ(se.se_afBias[r], 0.0f);
    EXPECT_EQ(se.se_afLow[r], -3e38f);
    EXPECT_EQ(se.se_afHigh[r], 3e38f);
    EXPECT_EQ(se.se_afRelaxation[r], 0.0f);
    EXPECT_EQ(se.se_afCompliance[r], 0.0f);
    EXPECT_EQ(se.se_aiFrictionRow[r], -1);
    for (INDEX j = 0; j < 6; j++) EXPECT_EQ(se.se_mJacobianSrc[r * 6 + j], 0.0f);
  }
  EXPECT_EQ(se.se_ctRows, 0);
  // A vector at column 0 or 3; a block into three rows; three values.
  se.SetRowVector(se.se_mJacobianDst, 1, 3, Vector3f(1, 2, 3));
  // Row 1 starts at value 6, so column 3 puts the vector at 9 to 11 and leaves the first three at
  // zero.
  EXPECT_EQ(std::vector<FLOAT>(se.se_mJacobianDst.begin() + 6, se.se_mJacobianDst.begin() + 12),
            (std::vector<FLOAT>{0, 0, 0, 1, 2, 3}));
  se.SetRowBlock(se.se_mJacobianSrc, 1, 3, mthCrossMatrix(Vector3f(1, 2, 3)));
  // The cross matrix of (1, 2, 3) has the rows (0, -3, 2), (3, 0, -1) and (-2, 1, 0). Placed at
  // row 1 and column 3, its second value lands in column 4.
  EXPECT_EQ(se.JacobianSrc(1)[4], -3.0f);
  EXPECT_EQ(se.JacobianSrc(2)[3], 3.0f);
  EXPECT_EQ(se.JacobianSrc(3)[4], 1.0f);
  se.SetRowValues(se.se_afBias, 0, Vector3f(4, 5, 6));
  EXPECT_EQ(std::vector<FLOAT>(se.se_afBias.begin(), se.se_afBias.begin() + 4), (std::vector<FLOAT>{4, 5, 6, 0}));
  // Past the block: nothing written, the code guard told once.
  dbgRearmCodeGuardSites();
  // The guard sites are rearmed before the count is read, so a report made earlier cannot keep
  // this one from being counted.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // From row 2 on, the block would need rows 2, 3 and 4 of a block of four: two are written and
  // the last is dropped. The next call likewise writes just the first of its three values.
  se.SetRowBlock(se.se_mJacobianSrc, 2, 0, Matrix33f::Identity());
  se.SetRowValues(se.se_afBias, 3, Vector3f(7, 8, 9));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(se.JacobianSrc(2)[0], 1.0f);
  EXPECT_EQ(se.JacobianSrc(3)[1], 1.0f);
  EXPECT_EQ(se.se_afBias[3], 7.0f);
  // The arrays have not grown to take the surplus: 4 * 6 values and 4.
  EXPECT_EQ(se.se_mJacobianSrc.size(), 24u);
  EXPECT_EQ(se.se_afBias.size(), 4u);
}

TEST_F(SolverEquationsTest, AClusterWhoseJointsWriteNoRowsIsIntegratedWithoutAnyJointCall) {
  SetTime(100.0, 0.02f);
  CDynamicBody *pboA = NewAwakeBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewAwakeBody(Vector3f(0, 5, 0));
  CCountingJoint *pjo = NewJoint(pboA, pboB);
  // With a maximum of 0 the joint is not even asked for its rows.
  pjo->cj_ctMax = 0;
  pjo->cj_actRowsPerCall = {0};
  Domain().Step();
  EXPECT_EQ(pjo->cj_ctSetups, 0);
  EXPECT_EQ(pjo->cj_ctWarmStarts, 0);
  EXPECT_EQ(pjo->cj_ctSolutions, 0);
  // Gravity moved both.
  EXPECT_LT(pboA->bo_vVelocity.y, 0.0f);
  EXPECT_LT(pboB->bo_vVelocity.y, 0.0f);
}

TEST_F(SolverEquationsTest, LaterSubstepsAskTheJointsOnlyWhileTheSubstepBeforeProducedRows) {
  // Two bodies and a tick of 0.02 s: two substeps.
  SetTime(100.0, 0.02f);
  CDynamicBody *pboA = NewAwakeBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewAwakeBody(Vector3f(0, 5, 0));
  CCountingJoint *pjo = NewJoint(pboA, pboB);
  // The first substep gets no rows, so the second does not ask, although the plan has three rows
  // waiting for it.
  pjo->cj_actRowsPerCall = {0, 3};
  Domain().Step();
  EXPECT_EQ(pjo->cj_ctSetups, 1);
  EXPECT_EQ(pjo->cj_ctWarmStarts, 0);
  pjo->cj_ctSetups = 0;
  pjo->cj_actRowsPerCall = {3};
  Domain().Step();
  // Both substeps ask now, and each also loads a warm start and hands a solution back.
  EXPECT_EQ(pjo->cj_ctSetups, 2);
  EXPECT_EQ(pjo->cj_ctWarmStarts, 2);
  EXPECT_EQ(pjo->cj_ctSolutions, 2);
}

TEST_F(SolverEquationsTest, AJointWritingFewerRowsThanItsMaximumLeavesNoGap) {
  CDynamicBody *pboA = NewAwakeBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewAwakeBody(Vector3f(0, 5, 0));
  CCountingJoint *pjo1 = NewJoint(pboA, pboB);
  CCountingJoint *pjo2 = NewJoint(pboB, nullptr);
  pjo1->cj_actRowsPerCall = {1};
  pjo1->cj_fBias = 1.0f;
  pjo2->cj_actRowsPerCall = {2};
  pjo2->cj_fBias = 2.0f;
  CBody *apbo[] = {pboA, pboB};
  m_sc.PrepareStep(2);
  m_sc.SetupBodies(apbo, 2);
  // Two joints with a maximum of three rows each.
  m_sc.SetupRows(6, 2);
  m_sc.ResetRows();
  // The count is of the rows written, 1 + 2, and not of the six reserved.
  ASSERT_EQ(m_sc.SetupJointEquations(m_apjo.data(), 2), 3);
  const SSolverEquations &se = m_sc.sc_seEquations;
  // The bias tells whose row it is: row 0 is from pjo1, rows 1 and 2 from pjo2, and row 3 is
  // untouched.
  EXPECT_EQ(se.se_afBias[0], 1.0f);
  EXPECT_EQ(se.se_afBias[1], 2.0f);
  EXPECT_EQ(se.se_afBias[2], 2.0f);
  EXPECT_EQ(se.se_afBias[3], 0.0f);
  EXPECT_EQ(m_sc.sc_actRowsPerJoint[0], 1);
  EXPECT_EQ(m_sc.sc_actRowsPerJoint[1], 2);
  // Row 1 is the first of pjo2, whose source is the island's second body at 1 * 6 and which has no
  // destination.
  EXPECT_EQ(m_sc.sc_aiBodyA[1], 6);
  EXPECT_EQ(m_sc.sc_aiBodyB[1], -1);
}

TEST_F(SolverEquationsTest, AJointWritingPastItsMaximumLosesItsRowsAndTheNextStartsClean) {
  CDynamicBody *pboA = NewAwakeBody(Vector3f(0, 0, 0));
  CCountingJoint *pjoOver = NewJoint(pboA, nullptr);
  CCountingJoint *pjoNext = NewJoint(pboA, nullptr);
  pjoOver->cj_ctMax = 1;
  pjoOver->cj_actRowsPerCall = {2};
  pjoNext->cj_ctMax = 2;
  // The next joint writes nothing, so it cannot cover up what the first one left in row 1.
  pjoNext->cj_actRowsPerCall = {0};
  CBody *apbo[] = {pboA};
  m_sc.PrepareStep(1);
  m_sc.SetupBodies(apbo, 1);
  // The block has 1 + 2 = 3 rows, so the surplus row still fits in it and IsRowInBlock lets it
  // pass. The overrun shows only against the joint's own maximum.
  m_sc.SetupRows(3, 2);
  m_sc.ResetRows();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(m_sc.SetupJointEquations(m_apjo.data(), 2), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The joint loses both rows, also the one that was within its maximum.
  EXPECT_EQ(m_sc.sc_actRowsPerJoint[0], 0);
  // What it wrote is back to the defaults.
  const SSolverEquations &se = m_sc.sc_seEquations;
  for (INDEX r = 0; r < 3; r++) {
    EXPECT_EQ(se.se_afBias[r], 0.0f) << r;
    EXPECT_EQ(se.se_afLow[r], -3e38f) << r;
    EXPECT_EQ(se.se_mJacobianSrc[r * 6 + 1], 0.0f) << r;
  }
}
