// The neighbourhood of a frame's puppets: every puppet within the distance
// once, as a look at all of them finds them, across cells, negative
// coordinates, ranges wider than the cells, null entries and far-off points.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Puppet/AI/PuppetNeighbourhood.h"
#include <algorithm>
#include <limits>
#include <vector>

namespace {

class PuppetNeighbourhood : public PuppetAIFixture {};

std::vector<CEntity *> Sorted(const CStaticStackArray<CEntity *> &apen) {
  std::vector<CEntity *> apenSorted;
  for (INDEX i = 0; i < apen.Count(); i++) apenSorted.push_back(apen[i]);
  std::sort(apenSorted.begin(), apenSorted.end());
  return apenSorted;
}

}  // namespace

TEST_F(PuppetNeighbourhood, FindsEveryPuppetWithinTheRangeOnceAsALookAtAllDoes) {
  // 300 puppets over 60 m about the origin, some exactly on cell borders.
  std::vector<CEntity *> apen;
  std::vector<Vector3f> av;
  ULONG ulSeed = 0x1234567UL;
  const auto Next = [&ulSeed]() {
    ulSeed = ulSeed * 1664525UL + 1013904223UL;
    return (FLOAT)(ulSeed >> 8) * (1.0f / 16777216.0f);
  };
  for (INDEX i = 0; i < 300; i++) {
    const Vector3f v = i % 25 == 0 ? Vector3f((FLOAT)(i / 25 * 5 - 30), 1.0f, 5.0f)
                                   : Vector3f(Next() * 60.0f - 30.0f, Next() * 4.0f, Next() * 60.0f - 30.0f);
    apen.push_back(NewPuppet(0, v));
    av.push_back(v);
  }
  apen.push_back(nullptr);
  const struct {
    FLOAT fCellSize, fRange;
  } atc[] = {{5.0f, 5.0f}, {5.0f, 2.5f}, {2.0f, 7.0f}, {5.0f, 0.0f}, {0.0f, 3.0f}, {5.0f, 500.0f}};
  for (const auto &tc : atc) {
    CPuppetNeighbourhood pnh;
    pnh.Build(apen.data(), (INDEX)apen.size(), tc.fCellSize);
    EXPECT_EQ(pnh.Count(), 300);
    for (INDEX iCenter = 0; iCenter < 300; iCenter += 7) {
      CStaticStackArray<CEntity *> apenFound;
      pnh.FindWithin(apen[iCenter], av[iCenter], tc.fRange, apenFound);
      CStaticStackArray<CEntity *> apenAll;
      for (INDEX i = 0; i < 300; i++) {
        if (i != iCenter && LengthSquared(av[i] - av[iCenter]) <= tc.fRange * tc.fRange) apenAll.Push(apen[i]);
      }
      EXPECT_EQ(Sorted(apenFound), Sorted(apenAll)) << tc.fCellSize << " " << tc.fRange << " " << iCenter;
    }
  }
  // Points off every puppet: far away, and no number.
  CPuppetNeighbourhood pnh;
  pnh.Build(apen.data(), (INDEX)apen.size(), 5.0f);
  CStaticStackArray<CEntity *> apenFound;
  pnh.FindWithin(nullptr, Vector3f(1e30f, 0, -1e30f), 5.0f, apenFound);
  pnh.FindWithin(nullptr, Vector3f(0, 0, 0), -1.0f, apenFound);
  pnh.FindWithin(nullptr, Vector3f(0, 0, 0), std::numeric_limits<FLOAT>::quiet_NaN(), apenFound);
  EXPECT_EQ(apenFound.Count(), 0);
  // Made of nothing, it finds nothing.
  pnh.Build(nullptr, 0, 5.0f);
  pnh.FindWithin(nullptr, Vector3f(0, 0, 0), 100.0f, apenFound);
  EXPECT_EQ(apenFound.Count(), 0);
}
