#pragma once
// The two layers most joint kinds stand on:
// - CAnchoredJoint keeps the joint frame as each body sees it (Attach hands
//   it over) and writes the point rows that hold the two anchors together;
// - CWarmStartedJoint also keeps the force of each of its first row kinds
//   from one substep to the next (and one physics step to the next), so the
//   solver starts from the forces that held the joint last time.
//
// Row kind i of a joint is the i-th row in the kind's own fixed order,
// whether or not the rows before it were written; bit i of
// jo_uwActiveEquation is set while row kind i was written in this substep
// and not yet read back. The warm-started kinds are always the first rows
// a kind writes, so the packed rows of a substep match the kept forces.

#include "Engine/Physics/Joints/Joint.h"

// Row kinds a joint can have (the bits of its active mask).
constexpr INDEX PHY_MAX_JOINT_ROW_KINDS = 16;

class CAnchoredJoint : public CJoint {
public:
  // The joint frame seen from the source body, and from the destination
  // body (the absolute frame without a destination).
  QuatVect jo_qvPosInSrc = QuatVect::Identity();
  QuatVect jo_qvPosInDst = QuatVect::Identity();

  BOOL SetAnchors(const QuatVect &qvInSrc, const QuatVect &qvInDst) override;
  void GetAnchors(QuatVect &qvInSrc, QuatVect &qvInDst) const override;
  QuatVect GetPlacementInSource(void) const override { return jo_qvPosInSrc; }

  // The source's and the destination's placement in the block (the
  // identity without a destination).
  void GetBodyStates(const SSolverEquations &se, QuatVect &qvSrc, QuatVect &qvDst) const;
  // The three point rows at se_ctRows: the source's anchor a_s moves with
  // v_s + w_s x r_s along each world axis (minus the destination's), asking
  // for 0.2 / step time x (a_d - a_s); without a destination a_d is the
  // position of jo_qvPosInDst. Sets the bits of row kinds iFirstBit to
  // iFirstBit + 2 and advances se_ctRows by 3.
  void AddPointRows(SSolverEquations &se, UWORD &uwActive, INDEX iFirstBit) const;
};

class CWarmStartedJoint : public CAnchoredJoint {
public:
  // The force each row kind carried at the end of the last substep.
  FLOAT jo_afSolution[PHY_MAX_JOINT_ROW_KINDS] = {};
  UWORD jo_uwActiveEquation = 0;

  // How many of the first row kinds carry their forces over.
  virtual INDEX GetWarmStartedRows(void) const = 0;
  // For each warm-started kind in order: a set bit takes the next force from
  // the first row on and is cleared; a clear bit makes its force 0.
  void ReadSolution(const FLOAT *afForces, INDEX iFirstRow) override;
  // The kept force of each warm-started kind whose bit is set, into
  // consecutive entries from the first row on.
  void WriteWarmStart(FLOAT *afForces, INDEX iFirstRow) override;

  // After reading (saved games): the mask keeps only the bits of the kind's
  // row kinds, and kept forces that are not finite become 0.
  void mdPostRead(void);

private:
  INDEX WarmStartedRowKinds(void) const;
};
