// Summoner markers: their colour, their range as the marker takes it, and
// ranges that are no numbers.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using SummonerMarker = EntityCommandsFixture;

// Exercises summoner markers, which extend path markers with a range copied from their properties
// on creation. A range that is not finite becomes zero at three separate points: when the
// properties are read, when the entity is created from them, and when the entity itself is read.
// Each test makes its own objects and deletes the entity before the properties it was created
// from.
TEST_F(SummonerMarker, ANewMarkerIsLightGreenAndTakesItsRange) {
  auto *psmp = new (mdTypeOf<CVQ1SummonerMarkerProperties>()) CVQ1SummonerMarkerProperties;
  EXPECT_EQ(psmp->ep_colColor, 0xFF7FFF7FUL);
  EXPECT_EQ(psmp->ep_fMarkerRange, 0.0f);
  psmp->ep_fMarkerRange = 6.5f;
  auto *pen = new (mdTypeOf<CVQ1SummonerMarkerEntity>()) CVQ1SummonerMarkerEntity;
  wldAddEntity(pen);
  psmp->ep_penEntity = pen;
  pen->OnCreate(psmp);
  EXPECT_EQ(pen->en_fMarkerRange, 6.5f);
  // A path marker still: its visual and links are the path marker's.
  EXPECT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CPathMarkerEntity>()));
  pen->Delete();
  obDeleteObject(psmp);
}

TEST_F(SummonerMarker, ARangeThatIsNoFiniteNumberIsZero) {
  for (FLOAT f : {std::nanf(""), std::numeric_limits<FLOAT>::infinity(), -std::numeric_limits<FLOAT>::infinity()}) {
    auto *psmp = new (mdTypeOf<CVQ1SummonerMarkerProperties>()) CVQ1SummonerMarkerProperties;
    psmp->ep_fMarkerRange = f;
    psmp->mdPostRead();
    EXPECT_EQ(psmp->ep_fMarkerRange, 0.0f);
    // Reading has just zeroed the range, so the bad value is put back to show that OnCreate does
    // its own check.
    psmp->ep_fMarkerRange = f;
    auto *pen = new (mdTypeOf<CVQ1SummonerMarkerEntity>()) CVQ1SummonerMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(psmp);
    EXPECT_EQ(pen->en_fMarkerRange, 0.0f);
    // Creation also left a zero. The bad value is written again to reach the entity's check after
    // reading.
    pen->en_fMarkerRange = f;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_fMarkerRange, 0.0f);
    pen->Delete();
    obDeleteObject(psmp);
  }
}

}  // namespace
