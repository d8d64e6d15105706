/*
 * Builds the two fixed shotgun pellet patterns at program start from tables of offsets.
 */
#include "Game/Weapons/ShotgunPellets.h"

namespace {

// Seven pellets, three above four; the double shotgun has fourteen in rows of 3, 4, 3 and 4.
const Vector2f _avSingleShotgunPellets[] = {
  {-0.06f, 0.02f}, {0.0f, 0.02f}, {0.06f, 0.02f},
  {-0.08f, -0.02f}, {-0.02f, -0.02f}, {0.02f, -0.02f}, {0.08f, -0.02f},
};
const Vector2f _avDoubleShotgunPellets[] = {
  {-0.09f, 0.045f}, {0.0f, 0.045f}, {0.09f, 0.045f},
  {-0.12f, 0.015f}, {-0.03f, 0.015f}, {0.03f, 0.015f}, {0.12f, 0.015f},
  {-0.09f, -0.015f}, {0.0f, -0.015f}, {0.09f, -0.015f},
  {-0.12f, -0.045f}, {-0.03f, -0.045f}, {0.03f, -0.045f}, {0.12f, -0.045f},
};

// The count comes from the array's type, so a pellet added to a table needs no other change.
template<INDEX ct> CPattern MakeShotgunPattern(const Vector2f (&avOffsets)[ct]) {
  CPattern pat;
  pat.pat_avPattern.New(ct);
  for (INDEX i = 0; i < ct; i++) pat.pat_avPattern[i] = avOffsets[i];
  return pat;
}

}  // namespace

const CPattern wpn_patSingleShotgun = MakeShotgunPattern(_avSingleShotgunPellets);
const CPattern wpn_patDoubleShotgun = MakeShotgunPattern(_avDoubleShotgunPellets);
