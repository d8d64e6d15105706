#pragma once
// Where a destruction effect spawns: a distribution gives a number of spawn
// placements relative to its frame (which may hang from a bone of the
// destroyed model) and a launch direction for each. Every random choice
// comes from the shifted random-vector table, so the same seed always gives
// the same placements.
//
//   for (INDEX i = 0; i < pdd->GetPlacementCount(); i++) pdd->GetPlacement(qv, i, iSeed + i);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"
#include <cmath>

class CModelRenderable;

// Counts of placements come from content files: past this many a
// distribution gives this many, so that a broken count cannot stall a spawn.
#define DFX_MAX_PLACEMENTS 1024
inline INDEX dfxLimitPlacementCount(INDEX ct) {
  return ct < 0 ? 0 : (ct > DFX_MAX_PLACEMENTS ? DFX_MAX_PLACEMENTS : ct);
}

// Sizes, radii and distances from content that are not finite count as 0.
inline FLOAT dfxFiniteOrZero(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

// Seeds are identities summed and squared: they wrap in 32 bits as the
// random table's indices do, never overflowing a signed integer.
inline INDEX dfxSeedSum(INDEX iA, INDEX iB) { return (INDEX)((ULONG)iA + (ULONG)iB); }
inline INDEX dfxSeedSquare(INDEX n, ULONG ulFactor) { return (INDEX)((ULONG)n * (ULONG)n * ulFactor); }

// Weights of the entries a kind chooses from come from content: a negative
// one counts as 0 and sums are taken in 64 bits.
template <class WeightAt>
SQUAD dfxTotalWeight(INDEX ctEntries, WeightAt weightAt) {
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < ctEntries; i++) sqTotal += weightAt(i) > 0 ? (SQUAD)weightAt(i) : 0;
  return sqTotal;
}

// The entry a placement gets: the placements (at most as many as the total
// weight) are dealt a permutation of the weight's units, so over a full
// round every entry comes up in proportion to its weight and further
// placements repeat the round. -1 when nothing has weight.
template <class WeightAt>
INDEX dfxChooseWeighted(FLOAT fRndBase, INDEX iPlacement, INDEX ctPlacements, SQUAD sqTotalWeight, INDEX ctEntries,
                        WeightAt weightAt) {
  SQUAD sqSlots = ctPlacements < sqTotalWeight ? (SQUAD)ctPlacements : sqTotalWeight;
  if (sqSlots <= 0) sqSlots = 1;
  const INDEX ctSlots = (INDEX)sqSlots;
  // A negative index of a broken caller still lands on a slot.
  const INDEX iSlot = ((iPlacement % ctSlots) + ctSlots) % ctSlots;
  const SQUAD sqPick = mthRandomPermutationIndex(fRndBase, iSlot, ctSlots);
  SQUAD sqRunning = 0;
  for (INDEX i = 0; i < ctEntries; i++) {
    sqRunning += weightAt(i) > 0 ? (SQUAD)weightAt(i) : 0;
    if (sqRunning > sqPick) return i;
  }
  return -1;
}

// A random turn within bounds, in degrees.
class CDisturbOrientation {
public:
  FLOAT do_fHMin = 0.0f, do_fHMax = 0.0f;
  FLOAT do_fPMin = 0.0f, do_fPMax = 0.0f;
  FLOAT do_fBMin = 0.0f, do_fBMax = 0.0f;

  void GetRotation(Quaternion &qRotation, INDEX iSeed) const;
};

// The base distribution: one placement, at the frame's origin.
class CDFXDistribution : public CObject {
public:
  IDENT dfxd_idBoneName;
  QuatVect dfxd_qvRelPlacement = QuatVect::Identity();
  CDisturbOrientation dfxd_doDisturbOrientation;

  ~CDFXDistribution() override = default;
  CDataType *mdGetDataType(void) const override;
  virtual INDEX GetPlacementCount(void) const { return 1; }
  // The placement of index i relative to the distribution's frame.
  virtual void GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const;
  // The unit launch direction from the origin to the placement; its
  // forward axis (-Z) when the two meet.
  virtual void GetDirection(Vector3f &vDirection, const Vector3f &vOrigin, const QuatVect &qvPlacement,
                            INDEX iSeed) const;
  // The distribution's frame relative to the model renderable: the relative
  // placement, hung from the named bone when the model has it.
  void GetRelativePlacement(QuatVect &qvRelative, CModelRenderable *pmr) const;

protected:
  // The rotation turned further by the disturbance of the seed.
  void Disturb(Quaternion &qRotation, INDEX iSeed) const;
};

// Uniform placements inside a box centred on the frame.
class CDFXDistributionBox : public CDFXDistribution {
public:
  Vector3f dfxdb_vSize = Vector3f(10, 10, 10);
  INDEX dfxdb_ctPlacements = 5;
  BOOL dfxdl_bResetOrientation = TRUE;

  CDataType *mdGetDataType(void) const override;
  INDEX GetPlacementCount(void) const override { return dfxLimitPlacementCount(dfxdb_ctPlacements); }
  void GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const override;
};

// Placements between two radii and within heading and pitch bounds.
class CDFXDistributionSphere : public CDFXDistribution {
public:
  INDEX dfxds_ctPlacements = 5;
  FLOAT dfxds_fRMin = 0.0f, dfxds_fRMax = 5.0f;
  FLOAT dfxds_fHMin = 0.0f, dfxds_fHMax = 360.0f;
  FLOAT dfxds_fPMin = -90.0f, dfxds_fPMax = 90.0f;
  BOOL dfxds_bResetOrientation = TRUE;

  CDataType *mdGetDataType(void) const override;
  INDEX GetPlacementCount(void) const override { return dfxLimitPlacementCount(dfxds_ctPlacements); }
  void GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const override;
};

// Placements spaced along the frame's X axis, displaced around it.
class CDFXDistributionLine : public CDFXDistribution {
public:
  FLOAT dfxdl_fLength = 10.0f;
  FLOAT dfxdl_fRadius = 0.0f;
  FLOAT dfxdl_fAngleMin = 0.0f, dfxdl_fAngleMax = 360.0f;
  FLOAT dfxdl_fRndOffsetRatio = 0.0f;
  INDEX dfxdl_ctPlacements = 5;
  BOOL dfxdl_bResetOrientation = TRUE;

  CDataType *mdGetDataType(void) const override;
  INDEX GetPlacementCount(void) const override { return dfxLimitPlacementCount(dfxdl_ctPlacements); }
  void GetPlacement(QuatVect &qvPlacement, INDEX iPlacement, INDEX iSeed) const override;
  void GetDirection(Vector3f &vDirection, const Vector3f &vOrigin, const QuatVect &qvPlacement,
                    INDEX iSeed) const override;
};

// The process-wide distribution of effects without one of their own.
CDFXDistribution *dfxGetDefaultDistribution(void);
