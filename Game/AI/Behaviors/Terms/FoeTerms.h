#pragma once
// The terms on the foe (the foe manager's en_henFoe, a brain, and its
// puppet): whether there is one or candidates for one, whether it is a
// player, knocked out or hit in melee, its distance and its direction.

#include "Game/AI/Behaviors/ValidityTerm.h"

class CBAVTHasFoe : public CBAValidityTerm {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Has foe"; }
};

class CBAVTHasFoeCandidate : public CBAValidityTerm {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Has foe candidates"; }
};

class CBAVTFoeIsPlayer : public CBAValidityTerm {
public:
  CDataType *mdGetDataType(void) const override;
  // The foe is a player's brain.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Is player foe"; }
};

// Legged foes only.
class CBAVTKnockOut : public CBAValidityTerm {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Foe is in KO"; }
};

// Legged foes only: the foe's own melee hit its foe.
class CBAVTMeleeSuccess : public CBAValidityTerm {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Melee success"; }
};

class CBAVTFoeDistance : public CBAValidityTerm {
public:
  FLOAT fd_fCloserThan = -1.0f;   // metres; used when above 0
  FLOAT fd_fGreaterThan = -1.0f;  // metres; else used when not negative

  CDataType *mdGetDataType(void) const override;
  // The distance in all three axes from the puppet to the foe.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override;
};

// Where the foe is seen from the puppet's facing, in degrees: the heading
// and pitch of the direction to it less the puppet's own, both wrapped into
// [-180, 180), within the bounds (inclusive).
class CBAVTFoeAngle : public CBAValidityTerm {
public:
  FLOAT fa_fHeadingMin = -180.0f;
  FLOAT fa_fHeadingMax = -180.0f;
  FLOAT fa_fPitchMin = -90.0f;
  FLOAT fa_fPitchMax = 90.0f;

  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override;
};
