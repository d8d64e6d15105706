// Texture coordinate transforms and planar mapping.
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include <gtest/gtest.h>
#include <cmath>

// Checks the two rows of four floats that a UV transform is made into, and the four weights chosen
// by a UV map's name. A row holds the factors of u and v, an unused third element and the offset.
// The comparison is exact here, so whole turns must not leave the small sine error that 360
// degrees has in floats.
TEST(UVMapping, WholeTurnsGiveTheUnturnedRows) {
  FLOAT afZero[8], afTurn[8], afBack[8];
  shaMakeUVTransform(0.0f, 0.5f, 0.5f, 2.0f, 3.0f, 0.25f, 0.75f, afZero);
  const FLOAT afExpected[8] = {2, 0, 0, 0.25f, 0, 3, 0, 0.75f};
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(afZero[i], afExpected[i]) << i;
  shaMakeUVTransform(360.0f, 0.5f, 0.5f, 2.0f, 3.0f, 0.25f, 0.75f, afTurn);
  shaMakeUVTransform(-720.0f, 0.5f, 0.5f, 2.0f, 3.0f, 0.25f, 0.75f, afBack);
  for (INDEX i = 0; i < 8; i++) {
    EXPECT_EQ(afTurn[i], afZero[i]) << i;
    EXPECT_EQ(afBack[i], afZero[i]) << i;
  }
}

TEST(UVMapping, QuarterTurnRotatesAboutThePivot) {
  FLOAT af[8];
  shaMakeUVTransform(90.0f, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, af);
  // u' = -v + 1, v' = u: the pivot stays where it is.
  const FLOAT afExpected[8] = {0, -1, 0, 1, 1, 0, 0, 0};
  for (INDEX i = 0; i < 8; i++) EXPECT_NEAR(af[i], afExpected[i], 1e-5f) << i;
  // Puts the pivot through both rows: 0 * 0.5 - 1 * 0.5 + 1 = 0.5 and 1 * 0.5 + 0 * 0.5 + 0 = 0.5.
  const FLOAT fU = af[0] * 0.5f + af[1] * 0.5f + af[3], fV = af[4] * 0.5f + af[5] * 0.5f + af[7];
  EXPECT_NEAR(fU, 0.5f, 1e-5f);
  EXPECT_NEAR(fV, 0.5f, 1e-5f);
  // Not finite: no rotation rather than garbage.
  shaMakeUVTransform(NAN, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, af);
  EXPECT_EQ(af[0], 1.0f);
  EXPECT_EQ(af[1], 0.0f);
}

TEST(UVMapping, PlanarMappingByMapName) {
  struct SCase { const char *strName; FLOAT af[4]; };
  // Case counts: "x-plane" is no plane name and gets the same 0, 0, 0, 1 as "Texture".
  static const SCase acCases[] = {
    {"X-plane", {1, 0, 1, 0}}, {"Y-plane", {0, 0, 1, 0}}, {"Z-plane", {0, 1, 1, 0}},
    {"", {0, 0, 0, 0}},        {"Texture", {0, 0, 0, 1}}, {"x-plane", {0, 0, 0, 1}},
  };
  for (const SCase &c : acCases) {
    FLOAT af[4];
    shaGetPlanarMapping(IDENT(c.strName), af);
    for (INDEX i = 0; i < 4; i++) EXPECT_EQ(af[i], c.af[i]) << c.strName << " " << i;
  }
}
