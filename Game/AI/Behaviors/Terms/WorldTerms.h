#pragma once
// The terms on the world around the brain: the level's war measure, the
// distance to the closest player and the game difficulty.

#include "Game/AI/Behaviors/ValidityTerm.h"

// The flag of a difficulty is 1 shifted left by its EGameDifficulty.
enum EGameDifficultyFlags : ULONG {
  GDF_NONE = 0,
  GDF_CASUAL = 2,
  GDF_EASY = 4,
  GDF_NORMAL = 8,
  GDF_HARD = 16,
  GDF_BROVIK = 32,
  GDF_FRANTIC = 64,
};

// FALSE without a world info.
class CBAVTWarMeasure : public CBAValidityTerm {
public:
  INDEX wm_iWarMeasure = 1;
  FLOAT wm_fPastPeriod = 1.0f;  // seconds, 1 to 60

  CDataType *mdGetDataType(void) const override;
  // The largest war measure of the past period is at least the minimum.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "War measure"; }
};

class CBAVTPlayerDistance : public CBAValidityTerm {
public:
  FLOAT pd_fPlayerDistance = 8.0f;  // metres

  CDataType *mdGetDataType(void) const override;
  // A living player is at most that far from the puppet.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Closest player distance"; }
};

// FALSE without a current application state.
class CBAVTGameDifficulty : public CBAValidityTerm {
public:
  ULONG gd_ulDifficultyFlags = GDF_NONE;  // EGameDifficultyFlags

  CDataType *mdGetDataType(void) const override;
  // The flag of the current difficulty is in the set.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Game difficulty"; }
};
