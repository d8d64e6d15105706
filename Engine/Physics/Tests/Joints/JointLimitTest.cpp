// The limit-and-drive record of one joint coordinate: its defaults and
// setters, the stop and drive rows of an angle and of a distance, and its
// stored member numbers.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Joints/JointLimit.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>
#include <string>

namespace {

constexpr FLOAT T = 0.01f;          // the substep
constexpr FLOAT GAIN = 0.2f / T;    // per unit of error

// What one call wrote into a fresh block of three rows.
struct SWritten {
  INDEX ctRows = 0;
  UWORD uwActive = 0;
  FLOAT afJSrc[3][6] = {};
  FLOAT afJDst[3][6] = {};
  FLOAT afBias[3] = {};
  FLOAT afLow[3] = {}, afHigh[3] = {}, afRelaxation[3] = {};
};

}  // namespace

class JointLimitTest : public BodyFixture {
protected:
  SSolverEquations m_se;
  CDynamicBody *m_pboSrc = nullptr;
  CDynamicBody *m_pboDst = nullptr;
  CHybridBody *m_pboHybrid = nullptr;
  const Vector3f m_vAxis = Vector3f(0, 0, 1);

  void SetUp() override {
    BodyFixture::SetUp();
    m_pboSrc = NewBodyOf<CDynamicBody>();
    m_pboDst = NewBodyOf<CDynamicBody>();
    m_pboHybrid = NewBodyOf<CHybridBody>();
  }
  void Reset(INDEX ctRows) {
    m_se.SetupRows(ctRows);
    m_se.ResetRows();
    m_se.se_fStepTime = T;
  }
  SWritten Collect(INDEX ctRows, UWORD uwActive) const {
    SWritten w;
    w.ctRows = ctRows;
    w.uwActive = uwActive;
    for (INDEX r = 0; r < ctRows && r < 3; r++) {
      for (INDEX j = 0; j < 6; j++) {
        w.afJSrc[r][j] = m_se.se_mJacobianSrc[r * 6 + j];
        w.afJDst[r][j] = m_se.se_mJacobianDst[r * 6 + j];
      }
      w.afBias[r] = m_se.se_afBias[r];
      w.afLow[r] = m_se.se_afLow[r];
      w.afHigh[r] = m_se.se_afHigh[r];
      w.afRelaxation[r] = m_se.se_afRelaxation[r];
    }
    return w;
  }
  // The rows of the limit at the angle, kinds 4, 5 and 6, from a mask whose
  // bits are all set.
  SWritten Angular(const CJointLimit &jol, FLOAT fAngle, const CBody *pboDst, UWORD uwStart = 0xFFFF) {
    Reset(3);
    INDEX iRow = 0;
    UWORD uw = uwStart;
    jol.AddAngularRows(m_se, m_vAxis, fAngle, m_pboSrc, pboDst, iRow, uw, 4);
    return Collect(iRow, uw);
  }
  SWritten Linear(const CJointLimit &jol, FLOAT fPosition, const CBody *pboDst, UWORD uwStart = 0xFFFF) {
    Reset(3);
    INDEX iRow = 0;
    UWORD uw = uwStart;
    jol.AddLinearRows(m_se, m_vAxis, fPosition, m_pboSrc, pboDst, iRow, uw, 4);
    return Collect(iRow, uw);
  }
  static CJointLimit Stops(FLOAT fLo, FLOAT fHi) {
    CJointLimit jol;
    jol.jol_fLoStop = fLo;
    jol.jol_fHiStop = fHi;
    return jol;
  }
};

TEST_F(JointLimitTest, ANewLimitIsOpenWithoutDriveOrDesiredPosition) {
  const CJointLimit jol;
  EXPECT_EQ(jol.jol_fLoStop, -3e38f);
  EXPECT_EQ(jol.jol_fHiStop, 3e38f);
  EXPECT_EQ(jol.jol_fStopCsp, 1e-5f);
  EXPECT_EQ(jol.jol_fBounce, 0.0f);
  EXPECT_EQ(jol.jol_fFmax, 0.0f);
  EXPECT_EQ(jol.jol_fVelocity, 0.0f);
  EXPECT_EQ(jol.jol_fDesiredPosition, -3e38f);
  EXPECT_EQ(jol.jol_bSameAngPosition, 1);
  EXPECT_EQ(jol.jol_bAngVelocityUpdated, 0);
  EXPECT_TRUE(jol.IsSamePosition());
}

TEST_F(JointLimitTest, SettersCountChangesAboveOneDegree) {
  CJointLimit jol;
  jol.SetVelocity(0.0175f);
  EXPECT_EQ(jol.jol_fVelocity, 0.0175f);
  EXPECT_TRUE(jol.jol_bAngVelocityUpdated);
  jol.SetVelocity(-0.017f);
  EXPECT_EQ(jol.jol_fVelocity, -0.017f);
  EXPECT_FALSE(jol.jol_bAngVelocityUpdated);
  jol.SetVelocity(-0.5f);
  EXPECT_TRUE(jol.jol_bAngVelocityUpdated);

  // A new position is taken; one within a degree of it keeps it.
  jol.SetDesiredPosition(0.5f);
  EXPECT_EQ(jol.jol_fDesiredPosition, 0.5f);
  EXPECT_FALSE(jol.IsSamePosition());
  EXPECT_TRUE(jol.jol_bAngVelocityUpdated);
  jol.SetDesiredPosition(0.5f + 0.017f);
  EXPECT_EQ(jol.jol_fDesiredPosition, 0.5f);
  EXPECT_TRUE(jol.IsSamePosition());
  EXPECT_FALSE(jol.jol_bAngVelocityUpdated);
  jol.SetDesiredPosition(0.5f - 0.018f);
  EXPECT_EQ(jol.jol_fDesiredPosition, 0.5f - 0.018f);
  EXPECT_FALSE(jol.IsSamePosition());
  jol.SetMaxForce(25.0f);
  EXPECT_EQ(jol.jol_fFmax, 25.0f);
}

TEST_F(JointLimitTest, AnAngleBeyondAStopGetsTheStopRowOfTheNearerStop) {
  struct SCase {
    FLOAT fLo, fHi, fAngle;
    BOOL bRow;
    FLOAT fError, fLow, fHigh;
  } acase[] = {
    // Past the high stop by 0.5: high side, pushing back only.
    {-1, 1, 1.5f, TRUE, -0.5f, -3e38f, 0.0f},
    // 5.0 is -1.283 modulo 2 pi: 0.283 short of the low stop.
    {-1, 1, 5.0f, TRUE, 0.2831853f, 0.0f, 3e38f},
    {-1, 1, -1.5f, TRUE, 0.5f, 0.0f, 3e38f},
    // Inside the range: no stop row.
    {-1, 1, 0.3f, FALSE, 0, 0, 0},
    {-1, 1, 1.0f, FALSE, 0, 0, 0},
    // Equal stops lock the angle both ways.
    {0.5f, 0.5f, 1.0f, TRUE, -0.5f, -3e38f, 3e38f},
    {0.5f, 0.5f, 0.2f, TRUE, 0.3f, -3e38f, 3e38f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fAngle);
    const SWritten w = Angular(Stops(c.fLo, c.fHi), c.fAngle, m_pboDst);
    // The reserved kind and the drive (no force) are never active.
    EXPECT_EQ(w.uwActive & 0x10, 0);
    EXPECT_EQ(w.uwActive & 0x40, 0);
    EXPECT_EQ(w.uwActive & ~0x70, 0xFFFF & ~0x70);
    if (!c.bRow) {
      EXPECT_EQ(w.ctRows, 0);
      EXPECT_EQ(w.uwActive & 0x20, 0);
      continue;
    }
    ASSERT_EQ(w.ctRows, 1);
    EXPECT_NE(w.uwActive & 0x20, 0);
    EXPECT_NEAR(w.afBias[0], GAIN * c.fError, 1e-3f);
    EXPECT_EQ(w.afLow[0], c.fLow);
    EXPECT_EQ(w.afHigh[0], c.fHigh);
    EXPECT_EQ(w.afRelaxation[0], 1e-5f);
    // Angular parts only: the axis for the source, minus it for a
    // destination that turns.
    const FLOAT afSrc[6] = {0, 0, 0, 0, 0, 1};
    const FLOAT afDst[6] = {0, 0, 0, 0, 0, -1};
    for (INDEX j = 0; j < 6; j++) {
      EXPECT_EQ(w.afJSrc[0][j], afSrc[j]) << j;
      EXPECT_EQ(w.afJDst[0][j], afDst[j]) << j;
    }
  }
  // A destination that does not turn, or none, takes no part.
  for (const CBody *pboDst : {(const CBody *)m_pboHybrid, (const CBody *)nullptr}) {
    const SWritten w = Angular(Stops(-1, 1), 1.5f, pboDst);
    ASSERT_EQ(w.ctRows, 1);
    for (INDEX j = 0; j < 6; j++) EXPECT_EQ(w.afJDst[0][j], 0.0f);
  }
}

TEST_F(JointLimitTest, TheAngularDriveKeepsItsSpeedWithinTheStopsAndSeeksItsDesiredPosition) {
  CJointLimit jol = Stops(-1, 1);
  jol.jol_fFmax = 10.0f;
  jol.jol_fVelocity = 2.0f;
  // Free: the velocity as set, bounded by the largest force.
  SWritten w = Angular(jol, 0.0f, m_pboDst);
  ASSERT_EQ(w.ctRows, 1);
  EXPECT_EQ(w.uwActive & 0x70, 0x40);
  EXPECT_EQ(w.afBias[0], 2.0f);
  EXPECT_EQ(w.afLow[0], -10.0f);
  EXPECT_EQ(w.afHigh[0], 10.0f);
  EXPECT_EQ(w.afRelaxation[0], 0.01f);
  EXPECT_EQ(w.afJSrc[0][5], 1.0f);
  // 0.01 below the high stop: at most what reaches it within the step.
  w = Angular(jol, 0.99f, m_pboDst);
  EXPECT_NEAR(w.afBias[0], 1.0f, 1e-3f);
  jol.jol_fVelocity = -2.0f;
  w = Angular(jol, -0.995f, m_pboDst);
  EXPECT_NEAR(w.afBias[0], -0.5f, 1e-3f);
  // Past a stop the stop row comes first.
  w = Angular(jol, 1.5f, m_pboDst);
  ASSERT_EQ(w.ctRows, 2);
  EXPECT_EQ(w.uwActive & 0x70, 0x60);
  EXPECT_EQ(w.afHigh[0], 0.0f);
  EXPECT_EQ(w.afHigh[1], 10.0f);

  // Towards a desired position: 0.2 / t of the way, within the velocity's
  // size, the shorter way round.
  jol = Stops(-10, 10);
  jol.jol_fFmax = 10.0f;
  jol.jol_fVelocity = -2.0f;
  jol.jol_fDesiredPosition = 0.05f;
  w = Angular(jol, 0.0f, m_pboDst);
  EXPECT_NEAR(w.afBias[0], GAIN * 0.05f, 1e-4f);
  jol.jol_fDesiredPosition = 0.3f;
  w = Angular(jol, 0.0f, m_pboDst);
  EXPECT_NEAR(w.afBias[0], 2.0f, 1e-5f);
  jol.jol_fDesiredPosition = 6.0f;   // -0.283 the short way
  w = Angular(jol, 0.0f, m_pboDst);
  EXPECT_NEAR(w.afBias[0], -2.0f, 1e-5f);
  // Within 0.001 x t / 0.2 of the angle: no drive row, its bit as it was.
  jol.jol_fDesiredPosition = 1.0f + 0.9f * 0.001f * T / 0.2f;
  for (UWORD uwStart : {(UWORD)0xFFFF, (UWORD)0x0000}) {
    w = Angular(jol, 1.0f, m_pboDst, uwStart);
    EXPECT_EQ(w.ctRows, 0);
    EXPECT_EQ(w.uwActive & 0x40, uwStart & 0x40);
  }
}

TEST_F(JointLimitTest, ADistanceBeyondAStopGetsAStopRowAndTheDriveReturnsWithinAStep) {
  struct SCase {
    FLOAT fLo, fHi, fX;
    BOOL bRow;
    FLOAT fError, fLow, fHigh;
  } acase[] = {
    {-1, 1, 0.0f, FALSE, 0, 0, 0},
    {-1, 1, -1.5f, TRUE, 0.5f, 0.0f, 3e38f},
    {-1, 1, 1.5f, TRUE, -0.5f, -3e38f, 0.0f},
    // At a stop counts as beyond it.
    {-1, 1, 1.0f, TRUE, 0.0f, -3e38f, 0.0f},
    // Equal stops: the high side wins.
    {0.5f, 0.5f, 0.5f, TRUE, 0.0f, -3e38f, 0.0f},
    // Stops the wrong way round hold nothing.
    {1, -1, 3.0f, FALSE, 0, 0, 0},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.fX);
    const SWritten w = Linear(Stops(c.fLo, c.fHi), c.fX, m_pboHybrid);
    EXPECT_EQ(w.uwActive & 0x20, 0);
    if (!c.bRow) {
      EXPECT_EQ(w.ctRows, 0);
      EXPECT_EQ(w.uwActive & 0x10, 0);
      continue;
    }
    ASSERT_EQ(w.ctRows, 1);
    EXPECT_NE(w.uwActive & 0x10, 0);
    EXPECT_NEAR(w.afBias[0], GAIN * c.fError, 1e-4f);
    EXPECT_EQ(w.afLow[0], c.fLow);
    EXPECT_EQ(w.afHigh[0], c.fHigh);
    EXPECT_EQ(w.afRelaxation[0], 1e-5f);
    // Linear parts only, the destination's whatever it can turn.
    EXPECT_EQ(w.afJSrc[0][2], 1.0f);
    EXPECT_EQ(w.afJDst[0][2], -1.0f);
    EXPECT_EQ(w.afJSrc[0][5], 0.0f);
  }

  CJointLimit jol = Stops(-1, 1);
  jol.jol_fFmax = 10.0f;
  jol.jol_fVelocity = 3.0f;
  jol.jol_fStopCsp = 0.25f;
  // Below the low stop it asks for (low - x) / t, above the high stop for
  // (high - x) / t, with the stop's softness.
  SWritten w = Linear(jol, -1.5f, nullptr);
  ASSERT_EQ(w.ctRows, 2);
  EXPECT_NEAR(w.afBias[1], (-1.0f - -1.5f) / T, 1e-3f);
  EXPECT_EQ(w.afRelaxation[1], 0.25f);
  EXPECT_EQ(w.afLow[1], -10.0f);
  EXPECT_EQ(w.afHigh[1], 10.0f);
  EXPECT_EQ(w.afJDst[1][2], 0.0f);
  w = Linear(jol, 1.5f, nullptr);
  EXPECT_NEAR(w.afBias[1], (1.0f - 1.5f) / T, 1e-3f);
  w = Linear(jol, 0.0f, nullptr);
  ASSERT_EQ(w.ctRows, 1);
  EXPECT_EQ(w.afBias[0], 3.0f);
  EXPECT_EQ(w.uwActive & 0x30, 0x20);
  // Towards a desired position within the velocity as set.
  jol.jol_fDesiredPosition = 0.1f;
  w = Linear(jol, 0.0f, nullptr);
  EXPECT_NEAR(w.afBias[0], GAIN * 0.1f, 1e-4f);
  jol.jol_fDesiredPosition = 0.5f;
  w = Linear(jol, 0.0f, nullptr);
  EXPECT_EQ(w.afBias[0], 3.0f);
  jol.jol_fDesiredPosition = 0.0f;
  w = Linear(jol, 0.0f, nullptr, 0x0000);
  EXPECT_EQ(w.ctRows, 0);
  EXPECT_EQ(w.uwActive & 0x20, 0);
}

TEST_F(JointLimitTest, RowsPastTheBlockOrBitsPastTheMaskAreNeverWritten) {
  CJointLimit jol = Stops(-1, 1);
  jol.jol_fFmax = 10.0f;
  jol.jol_fVelocity = 1.0f;
  // A block of one row: the second row is counted, not written, and the
  // code guard tells once.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Reset(1);
  INDEX iRow = 0;
  UWORD uw = 0;
  jol.AddAngularRows(m_se, m_vAxis, 1.5f, m_pboSrc, m_pboDst, iRow, uw, 0);
  EXPECT_EQ(iRow, 2);
  EXPECT_EQ(m_se.se_mJacobianSrc.size(), 6u);
  EXPECT_EQ(m_se.se_afBias.size(), 1u);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Kinds past the 16 bits of the mask: nothing.
  Reset(3);
  iRow = 0;
  uw = 0;
  jol.AddAngularRows(m_se, m_vAxis, 1.5f, m_pboSrc, m_pboDst, iRow, uw, 14);
  jol.AddLinearRows(m_se, m_vAxis, 1.5f, m_pboSrc, m_pboDst, iRow, uw, 15);
  EXPECT_EQ(iRow, 0);
  EXPECT_EQ(uw, 0);
  // A block without a usable step writes nothing either.
  m_se.se_fStepTime = 0.0f;
  jol.AddLinearRows(m_se, m_vAxis, 1.5f, m_pboSrc, m_pboDst, iRow, uw, 0);
  EXPECT_EQ(iRow, 0);
}

TEST_F(JointLimitTest, StoredRecordsNameTheMembersByTheirNumbers) {
  const CDataType *pdt = mdFindDataTypeByName("CJointLimit");
  ASSERT_NE(pdt, nullptr);
  CJointLimit jol;
  jol.jol_fLoStop = -0.25f;
  jol.jol_fHiStop = 0.75f;
  jol.jol_fStopCsp = 0.5f;
  jol.jol_fBounce = 0.125f;
  jol.jol_fFmax = 40.0f;
  jol.jol_fVelocity = -3.0f;
  jol.jol_fDesiredPosition = 1.5f;
  jol.jol_bSameAngPosition = FALSE;
  jol.jol_bAngVelocityUpdated = TRUE;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, const_cast<CDataType *>(pdt), &jol);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The file names the members by number, never by their code names.
  const CMemStreamImp *pms = static_cast<const CMemStreamImp *>(strm.GetImp());
  const std::string strBytes((const char *)pms->ms_pubData, (size_t)pms->Size());
  EXPECT_EQ(strBytes.find("jol_"), std::string::npos);
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, pdt);
  const CJointLimit &jolRead = *static_cast<const CJointLimit *>(mp.mp_pvObject);
  EXPECT_EQ(jolRead.jol_fLoStop, -0.25f);
  EXPECT_EQ(jolRead.jol_fHiStop, 0.75f);
  EXPECT_EQ(jolRead.jol_fStopCsp, 0.5f);
  EXPECT_EQ(jolRead.jol_fBounce, 0.125f);
  EXPECT_EQ(jolRead.jol_fFmax, 40.0f);
  EXPECT_EQ(jolRead.jol_fVelocity, -3.0f);
  EXPECT_EQ(jolRead.jol_fDesiredPosition, 1.5f);
  EXPECT_FALSE(jolRead.jol_bSameAngPosition);
  EXPECT_TRUE(jolRead.jol_bAngVelocityUpdated);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  EXPECT_NE(mdFindDataTypeByName("CJointLimit[2]"), nullptr);
}
