#pragma once
// CMachineParticleEffect: the general particle emitter. Its emitter life
// spawns particles from an emitter shape at a frequency, its particle life
// changes them over their life (colour, size, speed, weight under the
// particle gravity vector, spin, turning, rising), and its shape draws each
// particle as a camera-facing square, a line along its motion, a square in
// its own plane or a section of a continuous line. Each instance keeps its
// living particles (CMachineParticleEffectInstance).
//
// The prebaked records are stored with the effect; the live simulation
// draws every frame from the instance's particles. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Effects/Particles/ParticleEffect.h"
#include "Engine/Effects/Particles/ParticleLife.h"

class CEmitterShape;

// How a machine particle is drawn.
enum ParticleShape : INDEX {
  PS_FACE_FORWARD_SQUARE = 0,
  PS_LINE = 1,
  PS_3D = 2,
  PS_CONTINUOUS_3D_LINE = 3,
};

// The emitter: its shape and the graphs of emission, evaluated over the
// effect's life.
class CMachineParticleEffectLife {
public:
  CEmitterShape *mpel_pesEmitterShape = nullptr;  // owned; a sphere when made
  CGraphHolder mpel_ghEmittingFreq = CGraphHolder(50.0f);
  CGraphHolder mpel_ghEmittedParticleLifeMin = CGraphHolder(0.5f);
  CGraphHolder mpel_ghEmittedParticleLifeMax = CGraphHolder(1.0f);
  CGraphHolder mpel_ghEmitVelocityMin = CGraphHolder(5.0f);
  CGraphHolder mpel_ghEmitVelocityMax = CGraphHolder(10.0f);
  CGraphHolder mpel_ghLaunchSpinMin = CGraphHolder(0.0f);  // degrees per second
  CGraphHolder mpel_ghLaunchSpinMax = CGraphHolder(0.0f);
  CGraphHolder mpel_ghBirthSizeMin = CGraphHolder(0.125f);
  CGraphHolder mpel_ghBirthSizeMax = CGraphHolder(0.25f);
  CGraphHolder mpel_ghEmitDirHMin = CGraphHolder(0.0f);    // degrees
  CGraphHolder mpel_ghEmitDirHMax = CGraphHolder(360.0f);
  CGraphHolder mpel_ghEmitDirPMin = CGraphHolder(0.0f);
  CGraphHolder mpel_ghEmitDirPMax = CGraphHolder(90.0f);
  BOOL mpel_bEmitRndB = TRUE;
  BOOL mpel_bEmitOnlyOnGround = FALSE;

  CMachineParticleEffectLife();
  CMachineParticleEffectLife(const CMachineParticleEffectLife &) = delete;
  CMachineParticleEffectLife &operator=(const CMachineParticleEffectLife &) = delete;
  // Deletes the emitter shape.
  ~CMachineParticleEffectLife();
};

class CParticlesCollision {
public:
  BOOL pc_bCollide = FALSE;
  FLOAT pc_fBounciness = 0.5f;
  FLOAT pc_fElastic = 0.5f;          // how much a line stretches with its speed
  FLOAT pc_fElasticityGrow = 0.0f;   // seconds until the stretch is full
};

class CParticleBaking {
public:
  BOOL pb_bDisablePrebaking = FALSE;
  BOOL pb_bForcePrebaking = FALSE;
  FLOAT pb_fRecordingFrequency = 0.1f;
  ULONG pb_ulOccupiedMemory = 0;
  BOOL pb_bBakeInGravity = FALSE;
  Box3f pb_boxForcedClassificationBB = Box3f::Empty();
  FLOAT pb_fLoopDuration = 0.0f;
};

class CBakedFrameInfo {
public:
  INDEX bfi_iFrameOffset = 0;
  INDEX bfi_ctParticlesInFrame = 0;
  Box3f bfi_boxFrame = Box3f::Empty();
};

// One prebaked particle in one frame (36 bytes when stored).
class CBakedParticleData {
public:
  COLOR bpd_colDiffuse = 0;
  COLOR bpd_colDiffuseNext = 0;
  COLOR bpd_colIllumRGBE = 0;
  COLOR bpd_colIllumRGBENext = 0;
  UWORD bpd_auwPos[3] = {0, 0, 0};
  UWORD bpd_uwLivingDuration = 0;
  UBYTE bpd_aubNextPosDelta[3] = {0, 0, 0};
  UBYTE bpd_ubRotationAngle = 0;
  UBYTE bpd_ubRotationAngleDelta = 0;
  UBYTE bpd_ubSize = 0;
  UBYTE bpd_ubNextSize = 0;
  UBYTE bpd_ubFrameStopExistingRatio = 0;
  UBYTE bpd_ubID = 0;
  UBYTE bpd_ubWeight = 0;
  UBYTE bpd_ubVelocity = 0;
  UBYTE bpd_ubNextVelocity = 0;
};

// Prebaking records ten steps for every frame it stores, and never more
// than two minutes of them.
#define MPE_STEPS_PER_BAKED_FRAME 10
#define MPE_MAX_LOOP_DURATION 120.0f
// The work of one prebake: at most twice the steps that the longest
// recording takes at the default recording frequency (0.1 s a frame), and at most
// this many raw particle records (44 bytes each) over all of them. An effect
// past either is not prebaked and plays live, with a warning.
#define MPE_MAX_PREBAKE_STEPS 24000
#define MPE_MAX_PREBAKE_RECORDS (1 << 22)

// However often an effect emits (content sets the frequencies), one frame
// emits at most this many particles and an instance keeps at most this many
// living ones.
#define MPE_MAX_EMITTED_PER_FRAME 65536
#define MPE_MAX_LIVE_PARTICLES 65536

static_assert(sizeof(CBakedParticleData) == 36, "a baked particle record is 36 bytes");

// One living particle.
class CParticleInstance {
public:
  Vector3f pi_vPosition = Vector3f(0, 0, 0);  // emitter space when relative to the emitter
  FLOAT pi_fVelocity = 0.0f;                  // speed along the front direction
  FLOAT pi_fSpinAngle = 0.0f;                 // radians
  FLOAT pi_fSpin = 0.0f;                      // radians per second
  FLOAT pi_fSize = 1.0f;
  Vector3f pi_vFrontDir = Vector3f(0, 0, 0);
  Vector3f pi_vUpDir = Vector3f(0, 0, 0);
  FLOAT pi_fLaunchSize = 1.0f;
  Time pi_tmBirthTime = tim_tmCurrentTime;
  FLOAT pi_fLifeTime = 0.0f;                  // negative: does not age out
  COLOR pi_colColor = 0xFF7F7F7FUL;
  COLOR pi_colIllumRGBE = 0x80000000UL;
  FLOAT pi_fWeight = 10.0f;
  FLOAT pi_fRnd = 0.0f;
  INDEX pi_iIndex = 0;
};

class CMachineParticleEffectInstance : public CParticleEffectInstance {
public:
  Time mpei_tmLastSpawnedInLastFrame = Time{0};
  QuatVect mpei_qvLastFrameEmiterPos = QuatVect::Identity();
  INDEX mpei_ctEmittedParticles = 0;
  CStaticStackArray<CParticleInstance> mpei_apiEmittedParticles;

  CMachineParticleEffectInstance();
  CDataType *mdGetDataType(void) const override;
  void Clear(void) override;
  // The placement to identity; the first particle is due at the start
  // delay; no last emitter placement; nothing emitted.
  void Reinitialize(CParticleEffect &pe) override;
  // The spawn clock and every birth time move forward by the seconds.
  void SkipTime(FLOAT fSeconds) override;
};

class CMachineParticleEffect : public CParticleEffect {
public:
  CMachineParticleEffectLife mpe_mpelEffectLife;
  CParticleLife mpe_plParticleLife;
  CParticlesCollision mpe_pcCollision;
  FLOAT mpe_fLineRatio = 5.0f;
  ParticleShape mpe_pesShape = PS_FACE_FORWARD_SQUARE;
  BOOL mpe_bLineIsBehind = TRUE;
  BOOL mpe_bConnectContinuousLinesWithEmitter = FALSE;
  BOOL mpe_bAddEmitterVelocity = FALSE;
  BOOL mpe_bWindInfulence = FALSE;
  BOOL mpe_bRelativeToEmiter = FALSE;
  CGraphHolder mpe_ghStretchOverDistance = CGraphHolder(1.0f);
  CParticleBaking mpe_pbBaking;
  CStaticStackArray<CBakedParticleData> mpe_abpdBakedFrames;
  CStaticStackArray<CBakedFrameInfo> mpe_abfiFrameInfo;
  Vector3f mpe_vMinPos = Vector3f(0, 0, 0);
  Vector3f mpe_vPosMul = Vector3f(0, 0, 0);
  Vector3f mpe_vMinPosDelta = Vector3f(0, 0, 0);
  Vector3f mpe_vPosDeltaMul = Vector3f(0, 0, 0);
  FLOAT mpe_fSizeMul = 0.0f;
  FLOAT mpe_fElasticityMul = 0.0f;
  FLOAT mpe_fMinWeight = 0.0f;
  FLOAT mpe_fWeightMul = 0.0f;
  FLOAT mpe_fDamping = 0.0f;
  FLOAT mpe_fMinVelocity = 0.0f;
  FLOAT mpe_fVelocityMul = 0.0f;
  FLOAT mpe_fVelocityOverLife = 0.0f;
  BOOL mpe_bPrebakingReported = FALSE;  // not stored
  // The format of the machine part when it was read (-1: not read).
  SLONG mpe_slReadFormat = -1;

  CMachineParticleEffect();
  CDataType *mdGetDataType(void) const override;

  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  INDEX GetPlacementsToRecord(void) override;
  // The longest particle life for looping effects; else the start delay,
  // the emission time and the longest particle life.
  FLOAT GetExistanceTime(EffectLifeType fxlt, FLOAT fLifeTime) override;
  ULONG GetOccupiedMemory(void) override;
  // Reports a stretch over distance other than 1 at distance 0.
  void CheckSettings(CEffect &ef) override;
  INDEX GetParticleCount(CParticleEffectInstance &pei) override;
  // The base upgrade; below format 9 the emitter velocity flag of the base.
  void OnAfterRead(void) override;
  void Rebake(CEffect &ef) override;
  void BakeIfNeeded(CEffect &ef) override;

  // The live simulation's parts (MachineParticleUpdate.cpp).
  // Emits the particles due; returns how many.
  INDEX EmitParticles(CEffectInstance &ei, CMachineParticleEffectInstance &mpei, const QuatVect &qvPlacement,
                      const Vector3f &vVelocity, FLOAT fScale);
  // One step of one particle; FALSE when it died.
  BOOL StepParticle(CParticleInstance &pi, FLOAT fScale);
  // Appends one particle's geometry (the emitter matrix places particles
  // kept relative to the emitter); while prebaking, squares and lines are
  // recorded instead.
  void DrawParticle(const CParticleInstance &pi, const Matrix34f &mEmitter);

  // Simulates the particle effect once into quantised frames (when it asks
  // for it and can be); the out box grows by every frame's box.
  void Prebake(CEffect &ef, BOOL bReportEveryTime, Box3f &boxOut) override;
  // Draws frame by frame from the prebaked records, their positions and
  // sizes scaled by the stretch.
  BOOL RenderBaked(CEffectInstance &ei, FLOAT fStretch, Box3f &boxAbs, const QuatVect &qvPlacement);
  // Whether the stored frames can be replayed: every frame inside the
  // records and a finite loop above 0.
  BOOL HasValidPrebakedFrames(void) const;
};

// A value of [min, min + range] as a byte, rounded to nearest (ties to
// even), and as a word, truncated; 0 for a range of at most 0.00001, and
// values outside the range held to its ends.
UBYTE prtQuantizeToByte(FLOAT fValue, FLOAT fMin, FLOAT fRange);
UWORD prtQuantizeToWord(FLOAT fValue, FLOAT fMin, FLOAT fRange);

// How much of a baked particle shows at an emit factor: the identity
// classes 0 to 7 fade out one after another as the factor falls.
FLOAT pfxBakedVisibility(UBYTE ubID, FLOAT fEmitFactor);

// The time between two particles at this many a second (frequencies below
// 0.001, or not finite, emit at 0.001). Rounded down, so that n periods
// always fit in n / frequency seconds.
Time pfxMachineEmitPeriod(FLOAT fFrequency);

