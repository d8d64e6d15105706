#include "Game/Weapons/ShotgunPellets.h"

static CStaticArray<Vector2f> MakePattern(const Vector2f *avOffsets, INDEX ctOffsets) {
  CStaticArray<Vector2f> av;
  av.New(ctOffsets);
  for (INDEX i = 0; i < ctOffsets; i++) av[i] = avOffsets[i];
  return av;
}

static const Vector2f _avSingle[] = {
  {-0.06f, 0.02f}, {0.0f, 0.02f}, {0.06f, 0.02f},
  {-0.08f, -0.02f}, {-0.02f, -0.02f}, {0.02f, -0.02f}, {0.08f, -0.02f},
};
static const Vector2f _avDouble[] = {
  {-0.09f, 0.045f}, {0.0f, 0.045f}, {0.09f, 0.045f},
  {-0.12f, 0.015f}, {-0.03f, 0.015f}, {0.03f, 0.015f}, {0.12f, 0.015f},
  {-0.09f, -0.015f}, {0.0f, -0.015f}, {0.09f, -0.015f},
  {-0.12f, -0.045f}, {-0.03f, -0.045f}, {0.03f, -0.045f}, {0.12f, -0.045f},
};

const CStaticArray<Vector2f> wpn_avSingleShotgunPellets = MakePattern(_avSingle, 7);
const CStaticArray<Vector2f> wpn_avDoubleShotgunPellets = MakePattern(_avDouble, 14);
