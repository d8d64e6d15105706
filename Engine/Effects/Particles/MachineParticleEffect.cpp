/*
 * Keeps the emission clock and settings of machine particles and describes their types to the
 * reflection system, which reads them from files. Reinitialize sets an instance's clock from the
 * emitting frequency, and SkipTime moves that clock and the particles' births together. On
 * reading, ReadMachineNotingFormat_t notes the stored format, which OnAfterRead then needs to
 * settle the emitter velocity flag. BakeIfNeeded goes through Rebake to Prebake only while no
 * baked frames are held. The type table at the end is addressed by index from the member tables
 * above it, so the two must change together.
 */
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Emitters/EmitterShape.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>

// The machine format from which the emitter velocity flag is its own.
#define MPE_FORMAT_OWN_EMITTER_VELOCITY 9
// Moving emitters' placements are recorded 0.05 s apart.
#define MPE_PLACEMENT_TICK 0.05f

// A new emitter life starts with a sphere as its shape and owns it; the destructor deletes
// whatever shape is held by then.
CMachineParticleEffectLife::CMachineParticleEffectLife() {
  mpel_pesEmitterShape = memNewTypedObject<CSphereEmitterShape>(mdTypeOf<CSphereEmitterShape>());
}

CMachineParticleEffectLife::~CMachineParticleEffectLife() {
  // The shape can be of any emitter kind, so it is deleted through its own data type rather than
  // through the base pointer's. A null shape is skipped.
  if (mpel_pesEmitterShape != nullptr) mdDeleteObject(mpel_pesEmitterShape->mdGetDataType(), mpel_pesEmitterShape);
  mpel_pesEmitterShape = nullptr;
}

CMachineParticleEffectInstance::CMachineParticleEffectInstance() { mpei_apiEmittedParticles.SetAllocationStep(16); }

CDataType *CMachineParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CMachineParticleEffectInstance>();
}

void CMachineParticleEffectInstance::Clear(void) { mpei_apiEmittedParticles.Clear(); }

// Restarts the emission clock for the given effect. The base part is reinitialized first.
void CMachineParticleEffectInstance::Reinitialize(CParticleEffect &pe) {
  CParticleEffectInstance::Reinitialize(pe);
  // An effect of another kind gives null here, and the frequency then falls back to 1 per second.
  CMachineParticleEffect *pmpe = dynamic_cast<CMachineParticleEffect *>(&pe);
  // A frequency that is not positive emits as the emission does, at its
  // least frequency.
  const FLOAT fFrequency =
    pmpe != nullptr ? pmpe->mpe_mpelEffectLife.mpel_ghEmittingFreq.GetFiniteValueAt(0.0f) : 1.0f;
  const Time tmPeriod = pfxMachineEmitPeriod(fFrequency);
  // The last spawn is set one period before the start, so that the first emission falls due
  // exactly when the delay ends. With a delay of 2 s and 10 particles per second the period is 0.1
  // s: the last spawn lies at now + 1.9 s and the next at now + 2 s.
  mpei_tmLastSpawnedInLastFrame = tim_tmCurrentTime + pfxSecondsToTime(pe.pe_fStartDelay) - tmPeriod;
  // All zero: no emission has been placed yet.
  mpei_qvLastFrameEmiterPos = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(0, 0, 0));
  mpei_ctEmittedParticles = 0;
}

// The time between two emissions, in Time units of 2^32 to the second. 10 particles per second
// give floor(4294967296 / 10) = 429496729 units. The result is at least 1, since a frequency above
// 2^32 would otherwise round down to a period of 0 and the emission clock would stand still.
Time pfxMachineEmitPeriod(FLOAT fFrequency) {
  // Written as a negated comparison so that NaN fails it too. NaN, infinity, zero, negative and
  // tiny frequencies all become 0.001, about one particle in 1000 s, which also keeps the division
  // finite.
  if (!(fFrequency >= 0.001f) || !std::isfinite(fFrequency)) fFrequency = 0.001f;
  return Time{std::max<SQUAD>(1, (SQUAD)std::floor(4294967296.0 / (DOUBLE)fFrequency))};
}

// Moves the instance over a stretch of time as if it had not passed. Ages are the current time
// minus the birth time, so both ends must move alike: a particle born at 10 s is 2 s old at 12 s,
// and after a skip of 5 s it counts as born at 15 s and is still 2 s old at 17 s.
void CMachineParticleEffectInstance::SkipTime(FLOAT fSeconds) {
  const Time tmSkip = pfxSecondsToTime(fSeconds);
  // Without this shift the skipped stretch would count as time since the last spawn, and its
  // emissions would all be due at once.
  mpei_tmLastSpawnedInLastFrame = mpei_tmLastSpawnedInLastFrame + tmSkip;
  for (INDEX i = 0; i < mpei_apiEmittedParticles.Count(); i++) {
    mpei_apiEmittedParticles[i].pi_tmBirthTime = mpei_apiEmittedParticles[i].pi_tmBirthTime + tmSkip;
  }
}

CMachineParticleEffect::CMachineParticleEffect() {
  mpe_abpdBakedFrames.SetAllocationStep(16);
  mpe_abfiFrameInfo.SetAllocationStep(16);
}

CDataType *CMachineParticleEffect::mdGetDataType(void) const { return mdTypeOf<CMachineParticleEffect>(); }

// How many emitter placements prebaking wants recorded: 0 unless prebaking is forced, otherwise 2
// plus the whole ticks in the loop, so never fewer than 2. A NaN duration passes through the clamp
// unchanged and is caught by the comparison of fLoop with itself, which makes it count as 0 ticks.
INDEX CMachineParticleEffect::GetPlacementsToRecord(void) {
  if (!mpe_pbBaking.pb_bForcePrebaking) return 0;
  // A loop duration read from a file is held to what prebaking records.
  const FLOAT fLoop = std::clamp(mpe_pbBaking.pb_fLoopDuration, 0.0f, MPE_MAX_LOOP_DURATION);
  // In double precision: a loop of 1 s gives 19.9999997 ticks of the
  // single-precision 0.05, so 21 placements.
  return 2 + (INDEX)(fLoop == fLoop ? (DOUBLE)fLoop / (DOUBLE)MPE_PLACEMENT_TICK : 0.0);
}

// How long the effect can still show something. A looping effect answers with its longest particle
// life alone. Any other adds the start delay, the emission and the life of a particle born at its
// very end: a delay of 1 s, a life time of 5 s, 20 particles at 10 per second and a longest life
// of 3 s give 1 + min(5, 2) + 3 = 6 s.
FLOAT CMachineParticleEffect::GetExistanceTime(EffectLifeType fxlt, FLOAT fLifeTime) {
  const CMachineParticleEffectLife &mpel = mpe_mpelEffectLife;
  // Held at 0 or above so that a curve below zero cannot shorten the total.
  const FLOAT fLongestLife = std::max(0.0f, mpel.mpel_ghEmittedParticleLifeMax.GetFiniteMaxValue());
  if (fxlt == FXLT_LOOPING) return fLongestLife;
  const FLOAT fFrequency = mpel.mpel_ghEmittingFreq.GetFiniteMaxValue();
  // The time to emit the full count at the curve's highest frequency. At a frequency of 0 a
  // positive count gives infinity, and the minimum below then picks the life time.
  const FLOAT fEmission = (FLOAT)pe_ctMaxEmitCount / fFrequency;
  return pe_fStartDelay + std::min(fLifeTime, fEmission) + fLongestLife;
}

// Hands back the figure stored with the baking settings; nothing is measured here.
ULONG CMachineParticleEffect::GetOccupiedMemory(void) { return mpe_pbBaking.pb_ulOccupiedMemory; }

// Only prints a message and changes no setting. The curve is judged by its value at distance 0,
// where exactly 1 counts as the default.
void CMachineParticleEffect::CheckSettings(CEffect &ef) {
  if (mpe_ghStretchOverDistance.GetValueAt(0.0f) == 1.0f) return;
  conInfo("Sub effect \"%1\" : \"%2\" uses non default stretch over distance.\n", ef.GetNameForMessages(), pe_strName);
}

// Counts the particles alive in the instance, not those emitted so far. An instance of another
// kind gives 0.
INDEX CMachineParticleEffect::GetParticleCount(CParticleEffectInstance &pei) {
  CMachineParticleEffectInstance *pmpei = dynamic_cast<CMachineParticleEffectInstance *>(&pei);
  return pmpei != nullptr ? pmpei->mpei_apiEmittedParticles.Count() : 0;
}

// Settles the emitter velocity flag after a read. A file of format 8 takes the flag of the base
// effect, while one of format 9 keeps the value read into the machine part.
void CMachineParticleEffect::OnAfterRead(void) {
  CParticleEffect::OnAfterRead();
  // A format of -1 stands for no stored type; the flag then stays as it is.
  if (mpe_slReadFormat >= 0 && mpe_slReadFormat < MPE_FORMAT_OWN_EMITTER_VELOCITY) {
    mpe_bAddEmitterVelocity = pe_bAddEmitterVelocity;
  }
}

void CMachineParticleEffect::Rebake(CEffect &ef) {
  // Prebake has to be given a box to fill; nobody needs it here, so it is dropped.
  Box3f box = Box3f::Empty();
  Prebake(ef, FALSE, box);
}

// An empty frame array is the only sign of a missing bake, so a bake that yields no frames is
// tried again at the next call.
void CMachineParticleEffect::BakeIfNeeded(CEffect &ef) {
  if (mpe_abpdBakedFrames.Count() == 0) Rebake(ef);
}

namespace {

// Notes the format of the machine part in the file.
void ReadMachineNotingFormat_t(CExceptionContext &ec, CMetaValue &mv) {
  // True only where the value is declared as a machine effect itself. The static_cast below relies
  // on it, as it would be wrong for a pointer to anything else.
  const BOOL bOwnPart = mv.mv_pdtDeclared == mdTypeOf<CMachineParticleEffect>();
  // Taken before the default read runs and stored after it, so the note is in place by the time
  // OnAfterRead compares it.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  if (bOwnPart && mv.mv_pvValue != nullptr) static_cast<CMachineParticleEffect *>(mv.mv_pvValue)->mpe_slReadFormat = slFormat;
}
// Replaces the read operation alone, with a function that still calls the default read.
constexpr auto _adoMachineParticleEffect =
  mdGlueWith<CMachineParticleEffect>({{DTOB_READ, &mdOperationOf<&ReadMachineNotingFormat_t>}});

constexpr SDeclEnumEntry _adeeParticleShape[] = {
  {PS_FACE_FORWARD_SQUARE, "PS_FACE_FORWARD_SQUARE", "Face forward square"},
  {PS_LINE, "PS_LINE", "Line"},
  {PS_3D, "PS_3D", "3D"},
  {PS_CONTINUOUS_3D_LINE, "PS_CONTINUOUS_3D_LINE", "Continuous 3D line"},
};

constexpr SDeclHint _adhFreq[] = {{"info", "Count of emitted particles per second"}};
constexpr SDeclHint _adhLifeMin[] = {{"info", "Min life time of emitted particle"}};
constexpr SDeclHint _adhLifeMax[] = {{"info", "Max life time of emitted particle"}};
constexpr SDeclHint _adhSizeMin[] = {{"info", "Minimum size of particle at the birth moment"}};
constexpr SDeclHint _adhSizeMax[] = {{"info", "Maximum size of particle at the birth moment"}};
constexpr SDeclHint _adhDirHMin[] = {{"info", "Min heading angle for emitting direction of particles"}};
constexpr SDeclHint _adhDirHMax[] = {{"info", "Max heading angle for emitting direction of particles"}};
constexpr SDeclHint _adhDirPMin[] = {{"info", "Min pitch angle for emitting direction of particles"}};
constexpr SDeclHint _adhDirPMax[] = {{"info", "Max pitch angle for emitting direction of particles"}};
constexpr SDeclHint _adhRndB[] = {{"info", "Randomly set particle banking angle (spin) at the birth moment"}};
constexpr SDeclHint _adhLineRatio[] = {{"info", "Size ratio for the line type of particle effects"}};
constexpr SDeclHint _adhAddVelocity[] = {{"info", "Add the velocity from moving emitter to the particle at the birth moment"}};
constexpr SDeclHint _adhWind[] = {{"info", "Apply influence of the wind entity"}};
constexpr SDeclHint _adhRelative[] = {{"info", "Particles will be attached to the emiter"}};
constexpr SDeclHint _adhStretch[] = {{"info", "Stretch over the effect distance from viewer"}};

// mdByIndex(0) is the emitter shape pointer type, entry 0 of the record table below. The shape is
// marked as owned, in keeping with the destructor that deletes it.
constexpr SDeclMember _admEffectLife[] = {
  MD_MEMBER(CMachineParticleEffectLife, mpel_pesEmitterShape, mdByIndex(0)).Display("Emitter shape").Alias("21")
    .Flags(MDF_OWNS),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmittingFreq, "CGraphHolder").Display("Emitting frequency").Hints(_adhFreq),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmittedParticleLifeMin, "CGraphHolder").Display("Min particle life")
    .Hints(_adhLifeMin),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmittedParticleLifeMax, "CGraphHolder").Display("Max particle life")
    .Hints(_adhLifeMax),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmitVelocityMin, "CGraphHolder").Display("Min particle launch velocity"),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmitVelocityMax, "CGraphHolder").Display("Max particle launch velocity"),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghLaunchSpinMin, "CGraphHolder").Display("Min particle launch spin [deg/s]"),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghLaunchSpinMax, "CGraphHolder").Display("Max particle launch spin [deg/s]"),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghBirthSizeMin, "CGraphHolder").Display("Min particle birth size")
    .Hints(_adhSizeMin),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghBirthSizeMax, "CGraphHolder").Display("Max particle birth size")
    .Hints(_adhSizeMax),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmitDirHMin, "CGraphHolder").Display("Emit direction min H")
    .Hints(_adhDirHMin),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmitDirHMax, "CGraphHolder").Display("Emit direction max H")
    .Hints(_adhDirHMax),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmitDirPMin, "CGraphHolder").Display("Emit direction min P")
    .Hints(_adhDirPMin),
  MD_MEMBER(CMachineParticleEffectLife, mpel_ghEmitDirPMax, "CGraphHolder").Display("Emit direction max P")
    .Hints(_adhDirPMax),
  MD_MEMBER(CMachineParticleEffectLife, mpel_bEmitRndB, "BOOL").Display("Random emit direction B").Alias("20")
    .Hints(_adhRndB),
  MD_MEMBER(CMachineParticleEffectLife, mpel_bEmitOnlyOnGround, "BOOL").Display("Emmit only on ground").Alias("22"),
};
// The last two entries shape the line particles: the stretch is the elastic value, scaled by age /
// grow period while the particle is younger than that period. An elastic value of 0.5 and a period
// of 2 s give a stretch of 0.25 at 1 s; at a speed of 4 the line is then (0.25 * 4 + 1) = 2 sizes
// long.
constexpr SDeclMember _admCollision[] = {
  MD_MEMBER(CParticlesCollision, pc_bCollide, "BOOL").Display("Collide"),
  MD_MEMBER(CParticlesCollision, pc_fBounciness, "FLOAT").Display("Bounciness"),
  MD_MEMBER(CParticlesCollision, pc_fElastic, "FLOAT").Display("Elastic"),
  MD_MEMBER(CParticlesCollision, pc_fElasticityGrow, "FLOAT").Display("Elasticity grow period"),
};
// The loop duration has an alias but no display name. GetPlacementsToRecord reads it, and only
// when prebaking is forced.
constexpr SDeclMember _admBaking[] = {
  MD_MEMBER(CParticleBaking, pb_bDisablePrebaking, "BOOL").Display("Disable prebaking").Alias("10"),
  MD_MEMBER(CParticleBaking, pb_bForcePrebaking, "BOOL").Display("Force prebaking").Alias("13"),
  MD_MEMBER(CParticleBaking, pb_fRecordingFrequency, "FLOAT").Display("Recording frequency").Alias("2"),
  MD_MEMBER(CParticleBaking, pb_ulOccupiedMemory, "ULONG").Display("Occupied memory").Alias("3"),
  MD_MEMBER(CParticleBaking, pb_bBakeInGravity, "BOOL").Display("Bake in gravity influence").Alias("12"),
  MD_MEMBER(CParticleBaking, pb_boxForcedClassificationBB, "Box3f").Display("Forced classification bounding box")
    .Alias("14"),
  MD_MEMBER(CParticleBaking, pb_fLoopDuration, "FLOAT").Alias("6"),
};
constexpr SDeclMember _admFrameInfo[] = {
  MD_MEMBER(CBakedFrameInfo, bfi_iFrameOffset, "INDEX").Alias("1"),
  MD_MEMBER(CBakedFrameInfo, bfi_ctParticlesInFrame, "INDEX").Alias("2"),
  MD_MEMBER(CBakedFrameInfo, bfi_boxFrame, "Box3f").Alias("3"),
};
// The aliases do not follow the order of the entries: 411 and 414 are absent, and the weight's 416
// stands before the velocity's 415. Check a new number against the whole list, not just the last
// line.
constexpr SDeclMember _admBakedParticle[] = {
  MD_MEMBER(CBakedParticleData, bpd_colDiffuse, "COLOR").Alias("400"),
  MD_MEMBER(CBakedParticleData, bpd_colDiffuseNext, "COLOR").Alias("401"),
  MD_MEMBER(CBakedParticleData, bpd_colIllumRGBE, "COLOR").Alias("402"),
  MD_MEMBER(CBakedParticleData, bpd_colIllumRGBENext, "COLOR").Alias("403"),
  MD_MEMBER(CBakedParticleData, bpd_auwPos, mdByIndex(1)).Alias("404"),
  MD_MEMBER(CBakedParticleData, bpd_uwLivingDuration, "UWORD").Alias("405"),
  MD_MEMBER(CBakedParticleData, bpd_aubNextPosDelta, mdByIndex(2)).Alias("406"),
  MD_MEMBER(CBakedParticleData, bpd_ubRotationAngle, "UBYTE").Alias("407"),
  MD_MEMBER(CBakedParticleData, bpd_ubRotationAngleDelta, "UBYTE").Alias("408"),
  MD_MEMBER(CBakedParticleData, bpd_ubSize, "UBYTE").Alias("409"),
  MD_MEMBER(CBakedParticleData, bpd_ubNextSize, "UBYTE").Alias("410"),
  MD_MEMBER(CBakedParticleData, bpd_ubFrameStopExistingRatio, "UBYTE").Alias("412"),
  MD_MEMBER(CBakedParticleData, bpd_ubID, "UBYTE").Alias("413"),
  MD_MEMBER(CBakedParticleData, bpd_ubWeight, "UBYTE").Alias("416"),
  MD_MEMBER(CBakedParticleData, bpd_ubVelocity, "UBYTE").Alias("415"),
  MD_MEMBER(CBakedParticleData, bpd_ubNextVelocity, "UBYTE").Alias("417"),
};
// The birth is stored as an absolute Time, not as an age, which is why SkipTime has to shift it.
// These aliases are out of order as well.
constexpr SDeclMember _admParticleInstance[] = {
  MD_MEMBER(CParticleInstance, pi_vPosition, "Vector3f").Alias("1"),
  MD_MEMBER(CParticleInstance, pi_fVelocity, "FLOAT").Alias("17"),
  MD_MEMBER(CParticleInstance, pi_fSpinAngle, "FLOAT").Alias("16"),
  MD_MEMBER(CParticleInstance, pi_fSpin, "FLOAT").Alias("19"),
  MD_MEMBER(CParticleInstance, pi_fSize, "FLOAT").Alias("4"),
  MD_MEMBER(CParticleInstance, pi_vFrontDir, "Vector3f").Alias("18"),
  MD_MEMBER(CParticleInstance, pi_vUpDir, "Vector3f").Alias("13"),
  MD_MEMBER(CParticleInstance, pi_fLaunchSize, "FLOAT").Alias("6"),
  MD_MEMBER(CParticleInstance, pi_tmBirthTime, "Time").Alias("7"),
  MD_MEMBER(CParticleInstance, pi_fLifeTime, "FLOAT").Alias("8"),
  MD_MEMBER(CParticleInstance, pi_colColor, "COLOR").Alias("10"),
  MD_MEMBER(CParticleInstance, pi_colIllumRGBE, "COLOR").Alias("22"),
  MD_MEMBER(CParticleInstance, pi_fWeight, "FLOAT").Alias("11"),
  MD_MEMBER(CParticleInstance, pi_fRnd, "FLOAT").Alias("12"),
  MD_MEMBER(CParticleInstance, pi_iIndex, "INDEX").Alias("23"),
};
// Holds the emission clock, the last emitter placement and the emitted count, which Reinitialize
// sets, together with the living particles.
constexpr SDeclMember _admMachineInstance[] = {
  MD_MEMBER(CMachineParticleEffectInstance, mpei_tmLastSpawnedInLastFrame, "Time").Alias("1"),
  MD_MEMBER(CMachineParticleEffectInstance, mpei_qvLastFrameEmiterPos, "QuatVect").Alias("4"),
  MD_MEMBER(CMachineParticleEffectInstance, mpei_ctEmittedParticles, "INDEX").Alias("2"),
  MD_MEMBER(CMachineParticleEffectInstance, mpei_apiEmittedParticles, mdByIndex(3)).Alias("3"),
};
// The baked frames are members like the settings, so an effect that was read with them makes
// BakeIfNeeded do nothing. mpe_slReadFormat is deliberately not an entry: it describes the file
// just read and is set by the read operation.
constexpr SDeclMember _admMachine[] = {
  MD_MEMBER(CMachineParticleEffect, mpe_mpelEffectLife, "CMachineParticleEffectLife").Display("Emmiter life").Alias("1"),
  MD_MEMBER(CMachineParticleEffect, mpe_plParticleLife, "CParticleLife").Display("Particle life").Alias("2"),
  MD_MEMBER(CMachineParticleEffect, mpe_pcCollision, "CParticlesCollision").Display("Collision").Alias("3"),
  MD_MEMBER(CMachineParticleEffect, mpe_fLineRatio, "FLOAT").Display("Line ratio (height/width)").Alias("4")
    .Hints(_adhLineRatio),
  MD_MEMBER(CMachineParticleEffect, mpe_pesShape, "ParticleShape").Display("Shape").Alias("5"),
  MD_MEMBER(CMachineParticleEffect, mpe_bLineIsBehind, "BOOL").Display("Line is behind").Alias("10"),
  MD_MEMBER(CMachineParticleEffect, mpe_bConnectContinuousLinesWithEmitter, "BOOL").Display("Connect lines with emitter")
    .Alias("6"),
  MD_MEMBER(CMachineParticleEffect, mpe_bAddEmitterVelocity, "BOOL").Display("Add emitter velocity").Alias("7")
    .Hints(_adhAddVelocity),
  MD_MEMBER(CMachineParticleEffect, mpe_bWindInfulence, "BOOL").Display("Influenced by wind").Alias("8").Hints(_adhWind),
  MD_MEMBER(CMachineParticleEffect, mpe_bRelativeToEmiter, "BOOL").Display("Relative to emiter").Alias("9")
    .Hints(_adhRelative),
  MD_MEMBER(CMachineParticleEffect, mpe_ghStretchOverDistance, "CGraphHolder").Display("Stretch over distance")
    .Alias("11").Hints(_adhStretch),
  MD_MEMBER(CMachineParticleEffect, mpe_pbBaking, "CParticleBaking").Display("Baking").Alias("12"),
  MD_MEMBER(CMachineParticleEffect, mpe_abpdBakedFrames, mdByIndex(4)).Alias("13"),
  MD_MEMBER(CMachineParticleEffect, mpe_abfiFrameInfo, mdByIndex(5)).Alias("16"),
  MD_MEMBER(CMachineParticleEffect, mpe_vMinPos, "Vector3f").Alias("30"),
  MD_MEMBER(CMachineParticleEffect, mpe_vPosMul, "Vector3f").Alias("31"),
  MD_MEMBER(CMachineParticleEffect, mpe_vMinPosDelta, "Vector3f").Alias("32"),
  MD_MEMBER(CMachineParticleEffect, mpe_vPosDeltaMul, "Vector3f").Alias("33"),
  MD_MEMBER(CMachineParticleEffect, mpe_fSizeMul, "FLOAT").Alias("34"),
  MD_MEMBER(CMachineParticleEffect, mpe_fElasticityMul, "FLOAT").Alias("35"),
  MD_MEMBER(CMachineParticleEffect, mpe_fMinWeight, "FLOAT").Alias("38"),
  MD_MEMBER(CMachineParticleEffect, mpe_fWeightMul, "FLOAT").Alias("39"),
  MD_MEMBER(CMachineParticleEffect, mpe_fDamping, "FLOAT").Alias("40"),
  MD_MEMBER(CMachineParticleEffect, mpe_fMinVelocity, "FLOAT").Alias("41"),
  MD_MEMBER(CMachineParticleEffect, mpe_fVelocityMul, "FLOAT").Alias("42"),
  MD_MEMBER(CMachineParticleEffect, mpe_fVelocityOverLife, "FLOAT").Alias("43"),
};
// A single dimension of three elements, shared by the UWORD and UBYTE array types.
constexpr SLONG _aslThree[] = {3};

// The first argument of the leading entries is the number that mdByIndex uses in the member
// tables, so renumbering one means changing both. Format(9) is the format given to the machine
// effect; if it is raised, the limit tested in OnAfterRead must stay at 9, or files of format 9
// would lose their own velocity flag.
constexpr SDeclRecord _adrMachineParticleEffect[] = {
  mdPointerType(0, "CEmitterShape*", "CEmitterShape"),
  mdArrayType(1, "UWORD[3]", "UWORD", (SLONG)sizeof(UWORD), _aslThree),
  mdArrayType(2, "UBYTE[3]", "UBYTE", (SLONG)sizeof(UBYTE), _aslThree),
  mdStaticStackArrayType(3, "CStaticStackArray<CParticleInstance>", "CParticleInstance"),
  mdStaticStackArrayType(4, "CStaticStackArray<CBakedParticleData>", "CBakedParticleData"),
  mdStaticStackArrayType(5, "CStaticStackArray<CBakedFrameInfo>", "CBakedFrameInfo"),
  mdEnum<ParticleShape>("ParticleShape", _adeeParticleShape),
  mdStruct<CMachineParticleEffectLife>("CMachineParticleEffectLife").Members(_admEffectLife),
  mdStruct<CParticlesCollision>("CParticlesCollision").Members(_admCollision),
  mdStruct<CParticleBaking>("CParticleBaking").Members(_admBaking),
  mdStruct<CBakedFrameInfo>("CBakedFrameInfo").Members(_admFrameInfo),
  mdStruct<CBakedParticleData>("CBakedParticleData").Display("Baked particle data").Members(_admBakedParticle),
  mdStruct<CParticleInstance>("CParticleInstance").Members(_admParticleInstance),
  mdStruct<CMachineParticleEffectInstance>("CMachineParticleEffectInstance").Base("CParticleEffectInstance")
    .Members(_admMachineInstance),
  mdStruct<CMachineParticleEffect>("CMachineParticleEffect").Base("CParticleEffect").Format(9).Members(_admMachine)
    .Operations(mdListOf(_adoMachineParticleEffect)),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/MachineParticleEffect", _adrMachineParticleEffect);
