#pragma once
// Summoner markers: path markers with a range. A chain of them is where a
// summoner may appear, anywhere within a marker's range; one more is where
// it dies.

#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

#define SUMMONER_MARKER_DEFAULT_COLOR 0xFF7FFF7FUL

class CVQ1SummonerMarkerProperties : public CPathMarkerProperties {
public:
  FLOAT ep_fMarkerRange = 0.0f;

  CVQ1SummonerMarkerProperties() { ep_colColor = SUMMONER_MARKER_DEFAULT_COLOR; }
  CDataType *mdGetDataType(void) const override;
  // A range that is no finite number is 0.
  void mdPostRead(void) override;
};

class CVQ1SummonerMarkerEntity : public CPathMarkerEntity {
public:
  FLOAT en_fMarkerRange = 0.0f;

  CDataType *mdGetDataType(void) const override;
  // The path marker's creation, then the range.
  void OnCreate(CEntityProperties *pep) override;
  // A range that is no finite number is 0.
  void mdPostRead(void) override;
};

// The range as a summoner uses it: what is not a finite number is 0.
FLOAT aiFiniteRange(FLOAT fRange);
