// The joint-row stages of an island's substep: the joints write their rows,
// the rows are scaled and warm-started, then swept by projected Gauss-Seidel
// for their multipliers (forces), whose effect M^-1 J^T lambda accumulates in
// the velocity changes that the integrator adds.

#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <algorithm>
#include <cmath>
#include <cstring>

#define PHY_SCOPE(var, name)                \
  CProfileScope var;                        \
  if (prfIsProfilingActive()) {             \
    static const IDENT idScope_##var(name); \
    var.Begin(idScope_##var);               \
  }

// Rows fetched ahead of the one being solved in a sweep.
static constexpr INDEX SWEEP_PREFETCH = 8;

// Grows an array to at least the size; it never shrinks, so islands of
// changing sizes reuse what earlier ones left.
template<class T> static void GrowTo(std::vector<T> &a, size_t ct) {
  if (a.size() < ct) a.resize(ct);
}

void SolverContext::SetupRows(INDEX ctMaxRows, INDEX ctJoints) {
  sc_seEquations.SetupRows(ctMaxRows);
  const size_t ctRows = (size_t)sc_seEquations.se_ctMaxRows;
  const size_t ctRowFloats = ctRows * 6;
  GrowTo(sc_afBA, ctRowFloats);
  GrowTo(sc_afBB, ctRowFloats);
  GrowTo(sc_aiBodyA, ctRows);
  GrowTo(sc_aiBodyB, ctRows);
  GrowTo(sc_aiBodyADof, ctRows);
  GrowTo(sc_aiBodyBDof, ctRows);
  GrowTo(sc_afScale, ctRows);
  GrowTo(sc_afRhs, ctRows);
  GrowTo(sc_afLambda, ctRows);
  GrowTo(sc_aekOrder, ctRows);
  GrowTo(sc_asrSolveRows, ctRows);
  GrowTo(sc_afLastChange, ctRows);
  GrowTo(sc_actRowsPerJoint, (size_t)ctJoints);
  // Every island starts its sweep order from zero changes: values left by
  // another island would make the order depend on which thread solved what.
  std::fill_n(sc_afLastChange.begin(), ctRows, 0.0f);
  std::fill_n(sc_actRowsPerJoint.begin(), ctJoints, 0);
}

void SolverContext::ResetRows(void) {
  sc_seEquations.ResetRows();
  // Each substep solves its multipliers afresh; what carries over comes
  // from the joints' warm start.
  std::fill_n(sc_afLambda.begin(), (size_t)sc_seEquations.se_ctMaxRows, 0.0f);
  std::fill(sc_afVelocityChanges.begin(), sc_afVelocityChanges.end(), 0.0f);
}

INDEX SolverContext::SetupJointEquations(CJoint *const *apjo, INDEX ctJoints) {
  PHY_SCOPE(ps, "Setup joint equations");
  SSolverEquations &se = sc_seEquations;
  se.se_ctRows = 0;
  for (INDEX iJoint = 0; iJoint < ctJoints; iJoint++) {
    CJoint *pjo = apjo[iJoint];
    const INDEX iFirst = se.se_ctRows;
    if (pjo->IsEnabled()) pjo->SetupEquations(se);
    // A joint never writes more than it announced, nor takes rows back: it
    // loses this substep's rows, and what it wrote goes back to the
    // defaults, so that the next joint's rows start clean.
    if (CODEGUARD_CHECK(se.se_ctRows < iFirst || se.se_ctRows > iFirst + pjo->GetMaxEquations() ||
                        se.se_ctRows > se.se_ctMaxRows)) {
      se.ResetRowRange(iFirst, se.se_ctMaxRows);
      se.se_ctRows = iFirst;
    }
    sc_actRowsPerJoint[iJoint] = se.se_ctRows - iFirst;
    const CBody *pboA = pjo->jo_pboSrc;
    const CBody *pboB = pjo->jo_pboDst;
    const INDEX iA = pboA != nullptr ? pboA->bo_iIslandIndex * 6 : -1;
    const INDEX iADof = pboA != nullptr ? pboA->bo_iDof : -1;
    const INDEX iB = pboB != nullptr ? pboB->bo_iIslandIndex * 6 : -1;
    const INDEX iBDof = pboB != nullptr ? pboB->bo_iDof : -1;
    for (INDEX iRow = iFirst; iRow < se.se_ctRows; iRow++) {
      sc_aiBodyA[iRow] = iA;
      sc_aiBodyADof[iRow] = iADof;
      sc_aiBodyB[iRow] = iB;
      sc_aiBodyBDof[iRow] = iBDof;
    }
  }
  return se.se_ctRows;
}

// B = M^-1 J^T of one body: the linear part by the inverse mass, the
// angular part by the world inverse inertia (0 for a body that does not
// turn).
static void ResponseRow(const FLOAT *pfM, INDEX iDof, const FLOAT *pfJ, FLOAT *pfB) {
  const FLOAT fInvMass = pfM[0];
  pfB[0] = fInvMass * pfJ[0];
  pfB[1] = fInvMass * pfJ[1];
  pfB[2] = fInvMass * pfJ[2];
  if (iDof == 6) {
    pfB[3] = pfM[9] * pfJ[3] + pfM[10] * pfJ[4] + pfM[11] * pfJ[5];
    pfB[4] = pfM[12] * pfJ[3] + pfM[13] * pfJ[4] + pfM[14] * pfJ[5];
    pfB[5] = pfM[15] * pfJ[3] + pfM[16] * pfJ[4] + pfM[17] * pfJ[5];
  } else {
    pfB[3] = pfB[4] = pfB[5] = 0.0f;
  }
}

// J . (v / h + M^-1 f) of one body: what the row's velocity would become
// per second without constraint forces.
static FLOAT FreeAcceleration(const FLOAT *pfJ, const FLOAT *pfV, const FLOAT *pfF, const FLOAT *pfM, INDEX iDof,
                              FLOAT fInvH) {
  const FLOAT fInvMass = pfM[0];
  FLOAT f = pfJ[0] * (pfV[0] * fInvH + fInvMass * pfF[0]) + pfJ[1] * (pfV[1] * fInvH + fInvMass * pfF[1]) +
            pfJ[2] * (pfV[2] * fInvH + fInvMass * pfF[2]);
  if (iDof == 6) {
    const FLOAT fAx = pfM[9] * pfF[3] + pfM[10] * pfF[4] + pfM[11] * pfF[5];
    const FLOAT fAy = pfM[12] * pfF[3] + pfM[13] * pfF[4] + pfM[14] * pfF[5];
    const FLOAT fAz = pfM[15] * pfF[3] + pfM[16] * pfF[4] + pfM[17] * pfF[5];
    f += pfJ[3] * (pfV[3] * fInvH + fAx) + pfJ[4] * (pfV[4] * fInvH + fAy) + pfJ[5] * (pfV[5] * fInvH + fAz);
  }
  return f;
}

static inline FLOAT Dot6(const FLOAT *pf1, const FLOAT *pf2) {
  return pf1[0] * pf2[0] + pf1[1] * pf2[1] + pf1[2] * pf2[2] + pf1[3] * pf2[3] + pf1[4] * pf2[4] + pf1[5] * pf2[5];
}

void SolverContext::InitSolverCore(void) {
  PHY_SCOPE(ps, "InitSolverCore");
  SSolverEquations &se = sc_seEquations;
  const FLOAT fH = se.se_fStepTime;
  const FLOAT fInvH = 1.0f / fH;
  for (INDEX r = 0; r < se.se_ctRows; r++) {
    FLOAT *pfJA = &se.se_mJacobianSrc[(size_t)r * 6];
    FLOAT *pfJB = &se.se_mJacobianDst[(size_t)r * 6];
    FLOAT *pfBA = &sc_afBA[(size_t)r * 6];
    FLOAT *pfBB = &sc_afBB[(size_t)r * 6];
    const INDEX iA = sc_aiBodyA[r];
    const INDEX iB = sc_aiBodyB[r];
    FLOAT fW = 0.0f;
    FLOAT fQ = 0.0f;
    if (iA >= 0) {
      const FLOAT *pfM = &sc_afInverseMass[(size_t)iA * 3];
      ResponseRow(pfM, sc_aiBodyADof[r], pfJA, pfBA);
      fW += Dot6(pfJA, pfBA);
      fQ += FreeAcceleration(pfJA, &se.se_afBodyVelocities[iA], &sc_afForces[iA], pfM, sc_aiBodyADof[r], fInvH);
    } else {
      for (INDEX j = 0; j < 6; j++) pfBA[j] = 0.0f;
    }
    if (iB >= 0) {
      const FLOAT *pfM = &sc_afInverseMass[(size_t)iB * 3];
      ResponseRow(pfM, sc_aiBodyBDof[r], pfJB, pfBB);
      fW += Dot6(pfJB, pfBB);
      fQ += FreeAcceleration(pfJB, &se.se_afBodyVelocities[iB], &sc_afForces[iB], pfM, sc_aiBodyBDof[r], fInvH);
    } else {
      for (INDEX j = 0; j < 6; j++) pfBB[j] = 0.0f;
    }
    const FLOAT fS1 = se.se_afRelaxation[r];
    const FLOAT fS2 = se.se_afCompliance[r];
    // A row that no body can move (w = 0) gets the cap, not an infinity.
    FLOAT fScale = 1.0f / ((fS1 * fInvH + 1.0f) * fW + fS2 * fInvH);
    if (!(fScale <= PHY_MAX_ROW_SCALE)) fScale = PHY_MAX_ROW_SCALE;
    sc_afRhs[r] = (se.se_afBias[r] * fInvH - fQ) * fScale;
    for (INDEX j = 0; j < 6; j++) {
      pfJA[j] *= fScale;
      pfJB[j] *= fScale;
    }
    sc_afScale[r] = (fS1 * fW + fS2) * fInvH * fScale;

    SSolveRow &sr = sc_asrSolveRows[r];
    for (INDEX j = 0; j < 6; j++) {
      sr.sr_afJA[j] = pfJA[j];
      sr.sr_afBA[j] = pfBA[j];
      sr.sr_afJB[j] = pfJB[j];
      sr.sr_afBB[j] = pfBB[j];
    }
    sr.sr_fRhs = sc_afRhs[r];
    sr.sr_fRegularisation = sc_afScale[r];
    sr.sr_fLower = se.se_afLow[r];
    sr.sr_fUpper = se.se_afHigh[r];
    sr.sr_iParent = se.se_aiFrictionRow[r];
    sr.sr_iBodyA = iA;
    sr.sr_iBodyB = iB;
  }
}

// Four and two floats in lanes. Each lane rounds its product and its sum
// as a sum of its own would: the results are those of six scalar sums.
typedef FLOAT FLOAT4 __attribute__((vector_size(16)));
typedef FLOAT FLOAT2 __attribute__((vector_size(8)));

// v += f x B over the six entries of one body, in two lane groups.
static inline void AddScaled(FLOAT *pfV, FLOAT f, const FLOAT *pfB) {
  FLOAT4 v4, b4;
  FLOAT2 v2, b2;
  memcpy(&v4, pfV, sizeof(v4));
  memcpy(&b4, pfB, sizeof(b4));
  memcpy(&v2, pfV + 4, sizeof(v2));
  memcpy(&b2, pfB + 4, sizeof(b2));
  v4 += f * b4;
  v2 += f * b2;
  memcpy(pfV, &v4, sizeof(v4));
  memcpy(pfV + 4, &v2, sizeof(v2));
}

void SolverContext::WarmStart(CJoint *const *apjo, INDEX ctJoints) {
  PHY_SCOPE(ps, "Warm starting");
  INDEX iFirst = 0;
  for (INDEX iJoint = 0; iJoint < ctJoints; iJoint++) {
    if (sc_actRowsPerJoint[iJoint] > 0) apjo[iJoint]->WriteWarmStart(sc_afLambda.data(), iFirst);
    iFirst += sc_actRowsPerJoint[iJoint];
  }
  for (INDEX r = 0; r < sc_seEquations.se_ctRows; r++) {
    const FLOAT fLambda = sc_afLambda[r] * PHY_WARM_START_FACTOR;
    sc_afLambda[r] = fLambda;
    if (fLambda == 0.0f) continue;
    // A body that does not turn has no angular response, so all six
    // entries serve either kind.
    const INDEX iA = sc_aiBodyA[r];
    const INDEX iB = sc_aiBodyB[r];
    if (iA >= 0) AddScaled(&sc_afVelocityChanges[iA], fLambda, &sc_afBA[(size_t)r * 6]);
    if (iB >= 0) AddScaled(&sc_afVelocityChanges[iB], fLambda, &sc_afBB[(size_t)r * 6]);
  }
}

void SolverContext::Iterate(void) {
  PHY_SCOPE(ps, "Iteration loop");
  const INDEX ctRows = sc_seEquations.se_ctRows;
  sc_ctSweepsDone = 0;
  for (INDEX iSweep = 0; iSweep < PHY_SOLVER_SWEEPS; iSweep++) {
    {
      PHY_SCOPE(psOrder, "Reorder equations");
      for (INDEX r = 0; r < ctRows; r++) sc_aekOrder[r] = SEquationKey{r, sc_afLastChange[r]};
      mthSortEquationsAscending(sc_aekOrder.data(), ctRows, sc_aekOrderScratch);
    }
    BOOL bChanging = FALSE;
    {
      PHY_SCOPE(psSolve, "Constraint solving");
      FLOAT *afDV = sc_afVelocityChanges.data();
      FLOAT *afLambda = sc_afLambda.data();
      FLOAT *afLastChange = sc_afLastChange.data();
      const SSolveRow *asr = sc_asrSolveRows.data();
      const SEquationKey *aekOrder = sc_aekOrder.data();
      for (INDEX iOrder = 0; iOrder < ctRows; iOrder++) {
        // The order jumps through the rows: fetch the rows a few ahead.
        if (iOrder + SWEEP_PREFETCH < ctRows) {
          const char *pch = (const char *)&asr[aekOrder[iOrder + SWEEP_PREFETCH].ek_iEquation];
          __builtin_prefetch(pch);
          __builtin_prefetch(pch + 64);
        }
        const INDEX r = aekOrder[iOrder].ek_iEquation;
        const SSolveRow &sr = asr[r];
        const FLOAT fLambda = afLambda[r];
        FLOAT fLo, fHi;
        const INDEX iParent = sr.sr_iParent;
        if (iParent >= 0) {
          fHi = std::fabs(afLambda[iParent] * sr.sr_fUpper);
          fLo = -fHi;
        } else {
          fLo = sr.sr_fLower;
          fHi = sr.sr_fUpper;
        }
        const INDEX iA = sr.sr_iBodyA;
        const INDEX iB = sr.sr_iBodyB;
        FLOAT fX = sr.sr_fRhs + fLambda - fLambda * sr.sr_fRegularisation;
        if (iA >= 0) fX -= Dot6(sr.sr_afJA, &afDV[iA]);
        if (iB >= 0) fX -= Dot6(sr.sr_afJB, &afDV[iB]);
        if (fX < fLo) fX = fLo;
        if (fX > fHi) fX = fHi;
        const FLOAT fD = fX - fLambda;
        if (iA >= 0) AddScaled(&afDV[iA], fD, sr.sr_afBA);
        if (iB >= 0) AddScaled(&afDV[iB], fD, sr.sr_afBB);
        afLastChange[r] = std::fabs(fD);
        afLambda[r] = fX;
        if (std::fabs(fD) > std::fabs(fX * PHY_SOLVER_TOLERANCE)) bChanging = TRUE;
      }
    }
    sc_ctSweepsDone = iSweep + 1;
    if (!bChanging) break;
  }
  if (prfIsProfilingActive()) {
    static const IDENT idEquations("Equations");
    static const IDENT idIterations("Iterations");
    prfAddToScope(idEquations, (FLOAT)(ctRows * PHY_SOLVER_SWEEPS));
    prfAddToScope(idIterations, (FLOAT)PHY_SOLVER_SWEEPS);
  }
}

void SolverContext::StoreForWarmStart(CJoint *const *apjo, INDEX ctJoints) {
  PHY_SCOPE(ps, "Store for warm starting");
  INDEX iFirst = 0;
  for (INDEX iJoint = 0; iJoint < ctJoints; iJoint++) {
    if (sc_actRowsPerJoint[iJoint] > 0) apjo[iJoint]->ReadSolution(sc_afLambda.data(), iFirst);
    iFirst += sc_actRowsPerJoint[iJoint];
  }
}

// The linear constraint force on a body: its mass times the length of its
// linear velocity change (all joints of the island together).
static FLOAT LinearLoad(const SolverContext &sc, const CBody *pbo) {
  if (pbo == nullptr) return 0.0f;
  const FLOAT *pf = &sc.sc_afVelocityChanges[(size_t)pbo->bo_iIslandIndex * 6];
  return pbo->bo_fMass * std::sqrt(pf[0] * pf[0] + pf[1] * pf[1] + pf[2] * pf[2]);
}

void SolverContext::BreakJoints(CJoint *const *apjo, INDEX ctJoints) {
  PHY_SCOPE(ps, "BreakJoints");
  for (INDEX iJoint = 0; iJoint < ctJoints; iJoint++) {
    CJoint *pjo = apjo[iJoint];
    const FLOAT fBreak = pjo->jo_fBreakForce;
    if (fBreak <= 0.0f || sc_actRowsPerJoint[iJoint] < 3) continue;
    const FLOAT fLoad = std::max(LinearLoad(*this, pjo->jo_pboSrc), LinearLoad(*this, pjo->jo_pboDst));
    if (!(fBreak < fLoad)) continue;
    pjo->jo_fOverloadForce = fLoad;
    CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
    if (ppd == nullptr) continue;
    CSyncLock sl(ppd->pd_smOverloadLock);
    ppd->pd_ajoOverloadedJoints.Push() = pjo;
  }
}
