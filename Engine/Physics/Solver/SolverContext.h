#pragma once
// The solver context: the working storage of one solver thread. The physics
// step solves each island (bodies joined by joints) in the context of the
// thread that took it; 16 contexts exist for the whole program, context i
// used only by the thread with index i, and results stay in the context
// until the collect step applies them on the main thread
// (CPhysicsDomain::ApplySolutionResults).
//
// Per-body stages, in the order an island's solve calls them:
//   PrepareStep(n)          substep plan, gravity, damping
//   SetupBodies(bodies)     island indices, arrays sized, placements and
//                           velocities taken from the bodies
//   SaveForces(bodies)
//   per substep:  RestoreForces(body, i) for each body, ResetRows,
//                 PrepareBodies(bodies); with joint rows
//                 SetupJointEquations(joints), InitSolverCore,
//                 WarmStart(joints), Iterate, StoreForWarmStart(joints),
//                 BreakJoints(joints); then Integrate(bodies, bHasRows)
//   UpdatePlacementsAndVelocities(bodies)   write-back into the results
//   ClearForces(bodies)
//
// Per-body vectors hold 6 floats per body at offset island index x 6: three
// linear, then three angular. Per-row vectors of 6 floats (Jacobian and
// response rows) hold the same layout at offset row x 6. What the joints
// read and write (their rows, the bodies' states and velocities, the step
// time) is the context's equation block sc_seEquations (SolverEquations.h);
// the arrays of the sweeps are the context's own. The joint rows are
// solved by projected Gauss-Seidel sweeps for multipliers at the level of
// forces; a row is stored scaled by its scale factor, so a sweep needs no
// division. Arrays only grow, so a steady scene solves without allocation.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Solver/SolverEquations.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Sort/EquationOrder.h"
#include <vector>

class CAspect;
class CBody;
class CEntity;
class CJoint;
class CPhysicsDomain;

// Solver contexts of the program, one per solver thread index.
constexpr INDEX PHY_MAX_SOLVER_CONTEXTS = 16;
// A substep is never longer than this, except for single-body islands.
constexpr FLOAT PHY_MAX_SUBSTEP = 0.01f;
// Sweeps of the joint rows per substep, at most.
constexpr INDEX PHY_SOLVER_SWEEPS = 10;
// A sweep changes a row when the row's multiplier moved by more than this
// part of its new value.
constexpr FLOAT PHY_SOLVER_TOLERANCE = 0.1f;
// Multipliers a joint carries into the next substep are scaled by this.
constexpr FLOAT PHY_WARM_START_FACTOR = 0.9f;
// The scale of a row that no body can move (w = 0) is capped here.
constexpr FLOAT PHY_MAX_ROW_SCALE = 1e16f;
// Speeds below which a body counts as resting, and the quick-sleep ones.
constexpr FLOAT PHY_REST_SPEED = 0.0316228f;
constexpr FLOAT PHY_QUICKSLEEP_LINEAR_SPEED = 0.1f;
constexpr FLOAT PHY_QUICKSLEEP_ANGULAR_SPEED = 0.707107f;
// A body that has rested this long (seconds) falls asleep.
constexpr FLOAT PHY_SLEEP_DELAY = 0.5f;
// Speed limits of the write-back: linear 300 m/s, angular about 78.54 rad/s.
constexpr FLOAT PHY_MAX_LINEAR_SPEED_SQ = 90000.0f;
constexpr FLOAT PHY_MAX_ANGULAR_SPEED_SQ = 6168.503f;
// Tries of the write-back to fit a blocked move, and the part of the move
// below which it gives up.
constexpr INDEX PHY_MAX_MOVE_ATTEMPTS = 10;
constexpr FLOAT PHY_MIN_MOVE_FRACTION = 0.01f;
// Bodies that fall below this height are stopped there.
constexpr FLOAT PHY_WORLD_FLOOR = -4000.0f;
// A kinematic body slower than this (squared) pushes nothing; a push and
// the obstacle behind the pushed body count when their normals line up at
// least this well.
constexpr FLOAT PHY_BLOCKING_MIN_SPEED_SQ = 1e-6f;
constexpr FLOAT PHY_BLOCKING_ALIGNMENT = 0.95f;

// A body the write-back froze, reported by the collect step.
struct SFrozenBody {
  CEntity *fb_penOwner = nullptr;              // null for a body of no entity
  Vector3f fb_vPosition = Vector3f(0, 0, 0);   // where it stays
  Vector3f fb_vVelocity = Vector3f(0, 0, 0);   // the solver's, which ran away
  BOOL fb_bFellOff = FALSE;                    // below the floor, not infinite
};

// A placement the collect step gives an aspect.
struct SSolverResult {
  CAspect *sr_pasAspect = nullptr;
  QuatVect sr_qvPlacement = QuatVect::Identity();
};

// 0.5 x (w as a pure quaternion) x q: the rate of change of orientation q
// under angular velocity w.
Quaternion phyQuaternionRate(const Quaternion &q, const Vector3f &w);
// All seven numbers finite.
BOOL phyIsPlacementValid(const QuatVect &qv);

// One prepared row as the sweeps read it: the scaled Jacobian and the
// response of each side, the scaled right-hand side, the regularisation,
// the bounds and the bodies' offsets (-1: none). Kept together so that a
// sweep touches one place per row.
struct alignas(64) SSolveRow {
  FLOAT sr_afJA[6];
  FLOAT sr_afBA[6];
  FLOAT sr_afJB[6];
  FLOAT sr_afBB[6];
  FLOAT sr_fRhs;
  FLOAT sr_fRegularisation;
  FLOAT sr_fLower;
  FLOAT sr_fUpper;
  INDEX sr_iParent;
  INDEX sr_iBodyA;
  INDEX sr_iBodyB;
};

// Where one island's share of a context's results begins, and the time
// its resting bodies are measured against. The collect step applies the
// islands in the order they were taken, whichever context solved them, so
// the outcome (placements, bodies put to sleep and thus the order of the
// awake list, notifications) does not depend on the threads' timing.
struct SIslandResults {
  INDEX ir_iIsland;           // the number the domain gave it; -1 without
  size_t ir_iFirstResult;     // in sc_asrResults
  size_t ir_iFirstBody;       // in sc_apboResultBodies
  INDEX ir_iFirstTouch;       // in the touch list of sc_cnqNotifications
  INDEX ir_iFirstBlocked;     // in its blocked list
  Time ir_tmSleepThreshold;   // the island's own (its substeps move it)
};

class SolverContext {
public:
  // Per island and substep.
  INDEX sc_ctSubsteps = -1;              // -1 until the first solve
  FLOAT sc_fDampingFactor = 1.0f;        // exp(-h x wo_vDampingCoeff)
  Vector3f sc_vGravity = Vector3f(0, 0, 0);
  Time sc_tmStep{0};                     // simulation time of this step
  Time sc_tmSleepThreshold{0};           // bodies resting since then sleep
  INDEX sc_ctBodies = 0;                 // bodies of the island
  // Constants of the contact rows.
  FLOAT sc_fErrorReduction = 0.2f;
  FLOAT sc_fEpsilon = 0.00001f;
  // The joints' equation block: rows, body states and velocities, contact
  // corrections, the row counter and the substep's duration h
  // (se_fStepTime).
  SSolverEquations sc_seEquations;
  // Sweeps the last Iterate ran (at most PHY_SOLVER_SWEEPS).
  INDEX sc_ctSweepsDone = 0;

  // Per-body vectors, 6 floats per body (the velocities being solved are
  // se_afBodyVelocities of the block).
  std::vector<FLOAT> sc_afForces;        // force and torque of this substep
  std::vector<FLOAT> sc_afSavedForces;   // taken at the start of the solve
  std::vector<FLOAT> sc_afVelocityChanges;  // accumulated M^-1 J^T lambda
  // Per body a 6 x 3 block: rows 0-2 diag(1/m), rows 3-5 the world inverse
  // inertia; 18 floats, row-major.
  std::vector<FLOAT> sc_afInverseMass;
  // Per-row arrays of the sweeps, at least se_ctMaxRows long (they only
  // grow); the rows themselves are the block's (Jacobians scaled in place).
  std::vector<FLOAT> sc_afBA, sc_afBB;   // M^-1 J^T of body A and B, 6 per row
  std::vector<INDEX> sc_aiBodyA, sc_aiBodyB;        // island index x 6, or -1
  std::vector<INDEX> sc_aiBodyADof, sc_aiBodyBDof;  // bo_iDof, or -1
  std::vector<FLOAT> sc_afScale;         // row scale, then its regularisation
  std::vector<FLOAT> sc_afRhs;           // b, scaled
  std::vector<FLOAT> sc_afLambda;        // multipliers
  std::vector<FLOAT> sc_afLastChange;    // |change| of lambda in the last sweep
  std::vector<SSolveRow> sc_asrSolveRows;  // the rows prepared for the sweeps
  std::vector<SEquationKey> sc_aekOrder;  // sweep order
  std::vector<SEquationKey> sc_aekOrderScratch;
  // Rows each joint of the island wrote in this substep (one entry per
  // joint at least).
  std::vector<INDEX> sc_actRowsPerJoint;

  // Filled by the write-back, emptied by the collect step.
  std::vector<SSolverResult> sc_asrResults;
  std::vector<CBody *> sc_apboResultBodies;
  // The islands solved here since the last collect, in the order solved.
  std::vector<SIslandResults> sc_airIslands;
  // Bodies frozen by the write-back; the collect step reports their owners
  // once per physics domain. One list per context, so the solver threads
  // share nothing.
  std::vector<SFrozenBody> sc_afbFrozen;
  // The bodies one kinematic body pushes (blocking check).
  std::vector<CBody *> sc_apboPushed;
  // Touch and blocked notifications of this context's islands, delivered by
  // the collect step after the results.
  CContactNotificationQueue sc_cnqNotifications;
  // Reset for every physics step; used by the moves of the write-back.
  CCollisionRayCaster sc_rcRayCaster;
  // The notifications of one checked move of the write-back.
  CStaticStackArray<SPairNotification> sc_acneMoveHits;

  SolverContext() = default;
  SolverContext(const SolverContext &) = delete;
  SolverContext &operator=(const SolverContext &) = delete;

  // Gravity of the current world; one substep for a lone body, else
  // ceil(T / 0.01); h = T / substeps; the damping factor. T is the
  // simulation's time step.
  void PrepareStep(INDEX ctBodies);
  // Island indices, per-body arrays sized and cleared, each body's absolute
  // placement as its orientation row, its velocities (angular only awake
  // with 6 DOF).
  void SetupBodies(CBody *const *apbo, INDEX ctBodies);
  void SaveForces(CBody *const *apbo, INDEX ctBodies);
  void RestoreForces(CBody *pbo, INDEX iBody);
  // Sizes the per-row arrays (the block's and the sweeps') for ctMaxRows
  // rows and the per-joint counts for ctJoints; the last changes start at 0
  // for the island.
  void SetupRows(INDEX ctMaxRows, INDEX ctJoints);
  // The block's rows to their defaults (Jacobians and biases 0, bounds
  // -3e38 and 3e38, softness 0, no friction row), its contact corrections 0;
  // multipliers and velocity changes 0.
  void ResetRows(void);
  // Damping, kinematic forces cleared, gravity, inverse mass blocks and the
  // substep's forces.
  void PrepareBodies(CBody *const *apbo, INDEX ctBodies);
  // One substep of the integrator for every body, then the rest test.
  void Integrate(CBody *const *apbo, INDEX ctBodies, BOOL bHasRows);

  // Each enabled joint writes its rows at se_ctRows of the block; the rows
  // take the island offsets and DOFs of the joint's bodies. A joint that
  // wrote more than its maximum (or took rows back) loses this substep's
  // rows and reports the code guard once. Gives the row count.
  INDEX SetupJointEquations(CJoint *const *apjo, INDEX ctJoints);
  // Response rows, row scales, right-hand sides and regularisations; the
  // rows are scaled.
  void InitSolverCore(void);
  // The joints load their kept multipliers, which are scaled by 0.9 and
  // applied to the velocity changes.
  void WarmStart(CJoint *const *apjo, INDEX ctJoints);
  // At most 10 sweeps over the rows in the order of their last change; ends
  // after a sweep that changed no row.
  void Iterate(void);
  // The joints keep the multipliers of their rows.
  void StoreForWarmStart(CJoint *const *apjo, INDEX ctJoints);
  // Joints whose load on a body exceeds their break force are reported to
  // the current world's physics domain.
  void BreakJoints(CJoint *const *apjo, INDEX ctJoints);

  // Before the substeps: a kinematic body that pushes a body against a
  // static or another kinematic obstacle ahead is told it is blocked (one
  // notification per pushed body).
  void CheckBlocking(CBody *const *apbo, INDEX ctBodies);

  // After the last substep: each body's new placement (normalised) and its
  // velocities, limited to the speed limits, go into the results and the
  // body. A body whose placement left the numbers or fell below the floor
  // keeps its old placement and stops (FreezeRunaway).
  void UpdatePlacementsAndVelocities(CBody *const *apbo, INDEX ctBodies);
  // The part of a body's move from qvOld towards qvNew that its hulls' move
  // checks allow: qvNew when nothing blocks it, else the move cut back to
  // the blocking hull (at most PHY_MAX_MOVE_ATTEMPTS tries, qvOld when none
  // is allowed). The hits' notifications join the touch list.
  QuatVect SweepBodyMove(CBody *pbo, const QuatVect &qvOld, const QuatVect &qvNew);
  // When the target placement or velocities are not finite, or the target
  // lies below the floor: the body is noted as frozen, qvTarget becomes its
  // old placement and both velocities zero; TRUE then.
  BOOL FreezeRunaway(CBody *pbo, QuatVect &qvTarget, Vector3f &v, Vector3f &w);
  void ClearForces(CBody *const *apbo, INDEX ctBodies);

  // On the main thread: the frozen bodies' messages, once for each owner
  // entity of the domain (bodies of no entity every time); the list ends
  // empty.
  void ReportFrozen(CPhysicsDomain &pd);
  // Empties the results, the island marks and the frozen bodies (capacity
  // stays).
  void ClearResults(void);

  // Solves one island: set-up, the substeps (forces restored, bodies
  // prepared, integrated), the write-back into the results and the forces
  // cleared. The island's results are marked with its number.
  void SolveIsland(CBody *const *apbo, INDEX ctBodies, CJoint *const *apjo, INDEX ctJoints, INDEX iIsland = -1);
};

// Solves an island in the context of the thread; nothing for an island
// without bodies, and a thread index without a context is reported once.
void phySolveIsland(INDEX iThread, CBody *const *apbo, INDEX ctBodies, CJoint *const *apjo, INDEX ctJoints,
                    INDEX iIsland = -1);

// Context i of the program (created on first use, destroyed at exit); null
// for an index outside 0..15.
SolverContext *phyGetSolverContext(INDEX iContext);
