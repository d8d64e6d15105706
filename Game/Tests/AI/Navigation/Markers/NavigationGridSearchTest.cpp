// The search for the next marker of the navigation grid: the goal is the
// reachable marker nearest the target, the answer the first step of the
// cheapest way there, and ties go to the first goal met and the first
// marker opened. Cycles, self links and markers at no number all end.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

const FLOAT _fNaN = std::numeric_limits<FLOAT>::quiet_NaN();

class NavigationGridSearch : public EntityCommandsFixture {
protected:
  std::vector<CVQ1NavigationMarkerEntity *> ngs_apen;

  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    EntityCommandsFixture::TearDown();
  }
  // Markers at the positions, in the world, without links.
  void NewGrid(const std::vector<Vector3f> &avPositions) {
    for (CVQ1NavigationMarkerEntity *pen : ngs_apen) pen->Delete();
    ngs_apen.clear();
    for (const Vector3f &v : avPositions) {
      CVQ1NavigationMarkerEntity *pen = new (mdTypeOf<CVQ1NavigationMarkerEntity>()) CVQ1NavigationMarkerEntity;
      wldAddEntity(pen);
      pen->OnCreate(nullptr);
      pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
      ngs_apen.push_back(pen);
    }
  }
  // The marker's slots in order; -1 leaves a slot empty.
  void Link(INDEX iFrom, std::initializer_list<INDEX> aiTo) {
    INDEX iSlot = 0;
    for (INDEX iTo : aiTo) ngs_apen[iFrom]->en_ahenTargets[iSlot++] = iTo >= 0 ? ngs_apen[iTo] : nullptr;
  }
  // The answer as the index of its marker; -1 for none.
  INDEX Next(INDEX iStart, const Vector3f &vTarget) {
    CVQ1NavigationMarkerEntity *pen = navFindNextGridMarker(ngs_apen[iStart], vTarget);
    for (INDEX i = 0; i < (INDEX)ngs_apen.size(); i++) {
      if (ngs_apen[i] == pen) return i;
    }
    return pen == nullptr ? -1 : -2;
  }
};

}  // namespace

TEST_F(NavigationGridSearch, TheAnswerIsTheFirstStepOfTheCheapestWayToTheNearestReachableMarker) {
  struct SCase {
    const char *strName;
    std::vector<Vector3f> avPositions;
    std::vector<std::vector<INDEX>> aaiLinks;
    INDEX iStart;
    Vector3f vTarget;
    INDEX iAnswer;
  };
  const std::vector<SCase> aCases = {
    {"the start is the goal", {{0, 0, 0}, {10, 0, 0}}, {{1}, {}}, 0, {1, 0, 0}, -1},
    {"a line", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, {{1}, {2}, {}}, 0, {11, 0, 0}, 1},
    {"no links", {{0, 0, 0}, {10, 0, 0}}, {{}, {}}, 0, {10, 0, 0}, -1},
    {"links lead one way", {{0, 0, 0}, {10, 0, 0}}, {{1}, {}}, 1, {0, 0, 0}, -1},
    {"only the last slot", {{0, 0, 0}, {10, 0, 0}}, {{-1, -1, -1, -1, -1, 1}, {}}, 0, {10, 0, 0}, 1},
    // The long way is opened first; the short one still wins.
    {"the cheaper way",
     {{0, 0, 0}, {0, 0, 10}, {-20, 0, 5}, {0, 0, 5}},
     {{2, 3}, {}, {1}, {1}},
     0, {0, 0, 10}, 3},
    // Ways of equal cost: the marker opened first.
    {"equal ways, left first", {{0, 0, 0}, {0, 0, 10}, {-5, 0, 5}, {5, 0, 5}}, {{2, 3}, {}, {1}, {1}}, 0, {0, 0, 10}, 2},
    {"equal ways, right first", {{0, 0, 0}, {0, 0, 10}, {-5, 0, 5}, {5, 0, 5}}, {{3, 2}, {}, {1}, {1}}, 0, {0, 0, 10}, 3},
    // Equally near markers: the first met breadth first is the goal.
    {"equal goals, right first", {{0, 0, -50}, {10, 0, 0}, {-10, 0, 0}}, {{1, 2}, {}, {}}, 0, {0, 0, 0}, 1},
    {"equal goals, left first", {{0, 0, -50}, {10, 0, 0}, {-10, 0, 0}}, {{2, 1}, {}, {}}, 0, {0, 0, 0}, 2},
    // A nearer marker the start does not reach is no goal; the cycle and
    // the self and double links end.
    {"a cycle",
     {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {100, 0, 0}},
     {{1, 1, 0}, {2, 1}, {0, 2, 2}, {0}},
     0, {100, 0, 0}, 1},
    // No number: a target there has no goal; a marker there is no goal
    // and no way, and the search ends.
    {"a target at no number", {{0, 0, 0}, {10, 0, 0}}, {{1}, {}}, 0, {_fNaN, 0, 0}, -1},
    {"a marker at no number",
     {{0, 0, 0}, {_fNaN, 0, 0}, {10, 0, 0}},
     {{1, 2}, {2, 0}, {1}},
     0, {10, 0, 0}, 2},
    {"a goal behind a marker at no number", {{0, 0, 0}, {_fNaN, 0, 0}, {10, 0, 0}}, {{1}, {2}, {}}, 0, {10, 0, 0}, 1},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewGrid(c.avPositions);
    for (INDEX i = 0; i < (INDEX)c.aaiLinks.size(); i++) {
      INDEX iSlot = 0;
      for (INDEX iTo : c.aaiLinks[i]) ngs_apen[i]->en_ahenTargets[iSlot++] = iTo >= 0 ? ngs_apen[iTo] : nullptr;
    }
    EXPECT_EQ(Next(c.iStart, c.vTarget), c.iAnswer);
    // A second search over the same markers answers the same.
    EXPECT_EQ(Next(c.iStart, c.vTarget), c.iAnswer);
  }
  EXPECT_EQ(navFindNextGridMarker(nullptr, Vector3f(0, 0, 0)), nullptr);
}

TEST_F(NavigationGridSearch, AGridWhereEveryMarkerLinksBackEndsAndWalksItStepByStep) {
  // A line of 40 markers, each linked to the next and back to the five
  // before it: every step answers the next marker until the far end.
  std::vector<Vector3f> av;
  for (INDEX i = 0; i < 40; i++) av.emplace_back(2.0f * i, 0.0f, 0.0f);
  NewGrid(av);
  for (INDEX i = 0; i < 40; i++) Link(i, {i + 1 < 40 ? i + 1 : -1, i - 1, i - 2, i - 3, i - 4, i - 5});
  INDEX iAt = 0, ctSteps = 0;
  while (ctSteps < 100) {
    const INDEX iNext = Next(iAt, Vector3f(1000, 0, 0));
    if (iNext < 0) break;
    EXPECT_EQ(iNext, iAt + 1);
    iAt = iNext;
    ctSteps++;
  }
  EXPECT_EQ(iAt, 39);
  EXPECT_EQ(ctSteps, 39);
  // And back: the ways along the line cost the same, so only the progress
  // is sure; every step lands on a marker behind.
  iAt = 39;
  for (ctSteps = 0; ctSteps < 100 && iAt != 0; ctSteps++) {
    const INDEX iNext = Next(iAt, Vector3f(0, 0, 0));
    ASSERT_TRUE(iNext >= iAt - 5 && iNext < iAt) << iAt << " " << iNext;
    iAt = iNext;
  }
  EXPECT_EQ(iAt, 0);
  // A deleted marker is no link.
  ngs_apen[38]->Delete();
  ngs_apen.erase(ngs_apen.begin() + 38);
  const INDEX iNext = Next(38, Vector3f(0, 0, 0));
  EXPECT_TRUE(iNext >= 33 && iNext < 38) << iNext;
}

TEST_F(NavigationGridSearch, ASearchAfterLinksOrPlacesChangedAnswersForTheGridAsItIsNow) {
  NewGrid({{0, 0, 0}, {0, 0, 10}, {-5, 0, 5}, {5, 0, 5}, {0, 0, 30}});
  Link(0, {2, 3});
  Link(2, {1});
  Link(3, {1});
  EXPECT_EQ(Next(0, Vector3f(0, 0, 10)), 2);
  // Relinked straight, after a search: the kept links are taken anew.
  Link(0, {3, 2});
  EXPECT_EQ(Next(0, Vector3f(0, 0, 10)), 3);
  Link(0, {-1, -1, -1, 1});
  EXPECT_EQ(Next(0, Vector3f(0, 0, 10)), 1);
  Link(0, {3, 2, -1, -1});
  // Moved: the left way is now the shorter one.
  ngs_apen[3]->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(20, 0, 5)));
  EXPECT_EQ(Next(0, Vector3f(0, 0, 10)), 2);
  // A link to a marker no search reached before.
  EXPECT_EQ(Next(0, Vector3f(0, 0, 40)), 2);
  EXPECT_EQ(Next(1, Vector3f(0, 0, 40)), -1);
  Link(1, {4});
  EXPECT_EQ(Next(1, Vector3f(0, 0, 40)), 4);
  EXPECT_EQ(Next(0, Vector3f(0, 0, 40)), 2);
  EXPECT_EQ(Next(2, Vector3f(0, 0, 40)), 1);
}
