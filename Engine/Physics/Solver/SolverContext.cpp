/*
 * Hands out the per-thread solver contexts and runs the stages that carry body data into an
 * island's solve. Velocities, forces and inverse masses go from the bodies into flat arrays
 * indexed by position in the island, so the stages must see the bodies in the same order. Forces
 * are saved once and put back before every substep, because PrepareBodies adds gravity to the
 * body's own force and would otherwise pile it up. Results stay in the context until ClearResults.
 */
#include "Engine/Physics/Solver/SolverContext.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>
#include <memory>

SolverContext *phyGetSolverContext(INDEX iContext) {
  static std::unique_ptr<SolverContext> _apscContexts[PHY_MAX_SOLVER_CONTEXTS] = {};
  // The first call fills the whole array inside a static initialiser, which C++ runs once even
  // when several threads arrive together; the others wait, so none sees a half-filled array.
  static const BOOL _bCreated = [] {
    for (auto &psc : _apscContexts) psc = std::make_unique<SolverContext>();
    return TRUE;
  }();
  (void)_bCreated;
  if (iContext < 0 || iContext >= PHY_MAX_SOLVER_CONTEXTS) return nullptr;
  return _apscContexts[iContext].get();
}

void SolverContext::PrepareStep(INDEX ctBodies) {
  CWorld *pwo = wldGetCurrentWorld();
  sc_vGravity = pwo != nullptr ? pwo->GetGravity() : Vector3f(0, 0, 0);
  const FLOAT fDampingCoeff = pwo != nullptr ? pwo->wo_vDampingCoeff : 0.0f;
  const FLOAT fStep = prjGetTimeStep();
  sc_ctSubsteps = 1;
  // A step that is not a finite positive length gets one substep, so the
  // count stays a small integer.
  if (ctBodies != 1 && std::isfinite(fStep) && fStep > 0.0f) {
    // A step of 0.025 s gives ceil(2.5) = 3 substeps of about 0.0083 s, while a lone body takes it
    // whole.
    sc_ctSubsteps = std::max((INDEX)std::ceil(fStep / PHY_MAX_SUBSTEP), (INDEX)1);
  }
  sc_seEquations.se_fStepTime = fStep / (FLOAT)sc_ctSubsteps;
  // The exponential makes the total decay independent of the substep count: n factors of exp(-h x
  // c) multiply to exp(-T x c). Without a world c is 0 and the factor 1.
  sc_fDampingFactor = std::exp(-sc_seEquations.se_fStepTime * fDampingCoeff);
}

void SolverContext::SetupBodies(CBody *const *apbo, INDEX ctBodies) {
  sc_ctBodies = ctBodies;
  const size_t ctFloats = (size_t)ctBodies * 6;
  sc_seEquations.SetupBodies(ctBodies);
  sc_afForces.assign(ctFloats, 0.0f);
  sc_afSavedForces.assign(ctFloats, 0.0f);
  sc_afVelocityChanges.assign(ctFloats, 0.0f);
  sc_afInverseMass.assign((size_t)ctBodies * 18, 0.0f);
  for (INDEX i = 0; i < ctBodies; i++) {
    CBody *pbo = apbo[i];
    pbo->bo_iIslandIndex = i;
    sc_seEquations.SetBodyState(i, pbo->as_qvAbsPlacement);
    FLOAT *pf = &sc_seEquations.se_afBodyVelocities[(size_t)i * 6];
    pf[0] = pbo->bo_vVelocity.x;
    pf[1] = pbo->bo_vVelocity.y;
    pf[2] = pbo->bo_vVelocity.z;
    // Otherwise the angular part keeps the 0 that the block's SetupBodies wrote, so a spin left on
    // a sleeping body does not enter the solve.
    if ((pbo->as_ulFlags & ASF_ACTIVE) && pbo->bo_iDof == 6) {
      pf[3] = pbo->bo_vAngVelocity.x;
      pf[4] = pbo->bo_vAngVelocity.y;
      pf[5] = pbo->bo_vAngVelocity.z;
    }
  }
}

// Must follow SetupBodies, which zeroes the saved array: the torque slots of a body without 6 DOF
// are not written here and rely on that.
void SolverContext::SaveForces(CBody *const *apbo, INDEX ctBodies) {
  if (sc_afSavedForces.size() < (size_t)ctBodies * 6) sc_afSavedForces.resize((size_t)ctBodies * 6, 0.0f);
  for (INDEX i = 0; i < ctBodies; i++) {
    const CBody *pbo = apbo[i];
    FLOAT *pf = &sc_afSavedForces[(size_t)i * 6];
    pf[0] = pbo->bo_vForce.x;
    pf[1] = pbo->bo_vForce.y;
    pf[2] = pbo->bo_vForce.z;
    if (pbo->bo_iDof == 6) {
      pf[3] = pbo->bo_vTorque.x;
      pf[4] = pbo->bo_vTorque.y;
      pf[5] = pbo->bo_vTorque.z;
    }
  }
}

// iBody has to be the body's position in the array given to SaveForces.
void SolverContext::RestoreForces(CBody *pbo, INDEX iBody) {
  const FLOAT *pf = &sc_afSavedForces[(size_t)iBody * 6];
  pbo->bo_vForce = Vector3f(pf[0], pf[1], pf[2]);
  if (pbo->bo_iDof == 6) pbo->bo_vTorque = Vector3f(pf[3], pf[4], pf[5]);
}

// 1/x for a finite x above 0, else 0: a body without a usable mass or
// inertia on an axis (0 from a mass-0 template or a zero-size shape, NaN,
// infinite, negative) is immovable there rather than a source of NaNs that
// would spread to every body of its island.
static inline FLOAT SafeInverse(FLOAT f) {
  if (!(std::isfinite(f) && f > 0.0f)) return 0.0f;
  const FLOAT fInv = 1.0f / f;
  // A tiny positive value can still overflow: 1 / 1e-39 exceeds the float range, so it counts as
  // immovable too.
  return std::isfinite(fInv) ? fInv : 0.0f;
}

void SolverContext::PrepareBodies(CBody *const *apbo, INDEX ctBodies) {
  const Vector3f vGravity = sc_vGravity;
  for (INDEX i = 0; i < ctBodies; i++) {
    CBody *pbo = apbo[i];
    const ULONG ulFlags = pbo->as_ulFlags;
    const BOOL bKinematic = (ulFlags & ASF_KINEMATIC) != 0;
    FLOAT *pfV = &sc_seEquations.se_afBodyVelocities[(size_t)i * 6];
    FLOAT *pfF = &sc_afForces[(size_t)i * 6];
    FLOAT *pfM = &sc_afInverseMass[(size_t)i * 18];
    if ((ulFlags & ASF_DAMPING) && !bKinematic) {
      for (INDEX j = 0; j < 6; j++) pfV[j] *= sc_fDampingFactor;
    }
    if (bKinematic) {
      pbo->bo_vForce = Vector3f(0, 0, 0);
      pbo->bo_vTorque = Vector3f(0, 0, 0);
    }
    // An active kinematic body still gets gravity added to its own force, but its inverse mass of
    // 0 keeps that out of sc_afForces.
    if ((ulFlags & ASF_ACTIVE) && !(ulFlags & ASF_NOGRAVITY)) {
      pbo->bo_vForce += vGravity * pbo->bo_fMass * pbo->bo_fGravityMultiplier;
    }
    const FLOAT fInvMass = bKinematic ? 0.0f : SafeInverse(pbo->bo_fMass);
    for (INDEX j = 0; j < 18; j++) pfM[j] = 0.0f;
    pfM[0] = pfM[4] = pfM[8] = fInvMass;
    // The force only ever acts through the inverse mass; one that cannot
    // act is not stored, so an unusable mass times gravity (0 x NaN) stays
    // out of the sums.
    if (fInvMass != 0.0f) {
      pfF[0] = pbo->bo_vForce.x;
      pfF[1] = pbo->bo_vForce.y;
      pfF[2] = pbo->bo_vForce.z;
    } else {
      pfF[0] = pfF[1] = pfF[2] = 0.0f;
    }
    if ((ulFlags & ASF_ACTIVE) && pbo->bo_iDof == 6) {
      Vector3f vInvI(0, 0, 0);
      if (!bKinematic) vInvI = Vector3f(SafeInverse(pbo->bo_vI.x), SafeInverse(pbo->bo_vI.y), SafeInverse(pbo->bo_vI.z));
      const Matrix33f mR = mthQuaternionToMatrix(sc_seEquations.GetBodyState(i).q);
      const Matrix33f mInvI = Matrix33f(vInvI.x, 0, 0, 0, vInvI.y, 0, 0, 0, vInvI.z);
      // The diagonal inverse inertia is in the body's own axes; R x D x R^T turns it into world
      // axes. A quarter turn about z makes diag(1, 2, 3) into diag(2, 1, 3).
      const Matrix33f mW = mR * mInvI * mR.Transposed();
      pfM[9] = mW.m00, pfM[10] = mW.m01, pfM[11] = mW.m02;
      pfM[12] = mW.m10, pfM[13] = mW.m11, pfM[14] = mW.m12;
      pfM[15] = mW.m20, pfM[16] = mW.m21, pfM[17] = mW.m22;
      // Likewise a torque about axes none of which can turn.
      if (vInvI.x != 0.0f || vInvI.y != 0.0f || vInvI.z != 0.0f) {
        pfF[3] = pbo->bo_vTorque.x;
        pfF[4] = pbo->bo_vTorque.y;
        pfF[5] = pbo->bo_vTorque.z;
      } else {
        pfF[3] = pfF[4] = pfF[5] = 0.0f;
      }
    } else {
      pfF[3] = pfF[4] = pfF[5] = 0.0f;
    }
  }
}

void SolverContext::ClearForces(CBody *const *apbo, INDEX ctBodies) {
  for (INDEX i = 0; i < ctBodies; i++) {
    apbo[i]->bo_vForce = Vector3f(0, 0, 0);
    apbo[i]->bo_vTorque = Vector3f(0, 0, 0);
  }
}

// Island marks hold indices into the result lists, so they have to be emptied together; the queued
// notifications are left alone.
void SolverContext::ClearResults(void) {
  sc_asrResults.clear();
  sc_apboResultBodies.clear();
  sc_airIslands.clear();
  sc_afbFrozen.clear();
}
