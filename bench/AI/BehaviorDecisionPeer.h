#pragma once
// The Lua 5.1 peer of the behaviour decision benchmark, in a unit of its
// own (Debian's Lua headers would hide the engine's): the same selection as
// a Lua function over tables.

#include <vector>

struct SBehaviorPeerAction {
  float bpa_fWeight;
  std::vector<float> bpa_afDistanceCurve, bpa_afHealthCurve, bpa_afAreaCurve;  // x0, y0, x1, y1, ...
};
struct SBehaviorPeerArea {
  float bpr_fDistance;
  std::vector<SBehaviorPeerAction> bpr_aActions;
};

// Whether the peer was built (Debian's Lua 5.1 found).
bool benchBehaviorPeerAvailable(void);
// Loads the tables, the foe distances (one per brain, taken in turn), the
// draws (two per decision) and the function into a new state; frees the last.
void benchBehaviorPeerLoad(const std::vector<SBehaviorPeerArea> &aAreas, float fActiveRange, float fHealthRatio,
                           const std::vector<float> &afFoeDistances, const std::vector<float> &afDraws);
// Runs ct decisions; the count of handled ones.
double benchBehaviorPeerRun(int ct);
void benchBehaviorPeerFree(void);
