// The properties forest of hostile content: loops and stray links are cut,
// one error line each, so that the placement and ancestry walks end.

#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/World/Properties/PropertiesForest.h"
#include <functional>
#include <set>

namespace {

// One row of the test table. fc_ctCuts is both the number of cuts the repair has to return and the
// number of error lines it has to log.
struct SForestCase {
  const char *fc_strName;
  // Links the five objects A..E badly.
  std::function<void(CEntityProperties **)> fc_pfBreak;
  INDEX fc_ctCuts;
};

// Every chain of every object ends, holds only children of its owner, and
// every object with a parent is in that parent's chain exactly once.
::testing::AssertionResult ForestIsSound(CEntityProperties **apep, INDEX ct) {
  for (INDEX i = 0; i < ct; i++) {
    std::set<CEntityProperties *> setChain;
    for (CEntityProperties *pep = apep[i]->ep_pepFirstChild; pep != nullptr; pep = pep->ep_pepNextSibling) {
      // insert reports an object that is already in the set, so the walk ends at the first repeat
      // even if the chain loops.
      if (!setChain.insert(pep).second) return ::testing::AssertionFailure() << "chain of " << i << " loops";
      if (pep->ep_pepParent != apep[i]) return ::testing::AssertionFailure() << "stray child in chain of " << i;
    }
    CEntityProperties *pepParent = apep[i]->ep_pepParent;
    if (pepParent == nullptr) continue;
    if (apep[i]->IsDescendantOf(apep[i])) return ::testing::AssertionFailure() << i << " is its own ancestor";
    INDEX ctIn = 0;
    for (CEntityProperties *pep = pepParent->ep_pepFirstChild; pep != nullptr; pep = pep->ep_pepNextSibling) ctIn += pep == apep[i];
    if (ctIn != 1) return ::testing::AssertionFailure() << i << " is " << ctIn << " times in its parent's chain";
  }
  return ::testing::AssertionSuccess();
}

// Writes the three pointers directly, as SetParent would refuse a loop. The child goes to the head
// of the chain, so the one linked last comes first.
void Link(CEntityProperties *pepChild, CEntityProperties *pepParent) {
  pepChild->ep_pepParent = pepParent;
  pepChild->ep_pepNextSibling = pepParent->ep_pepFirstChild;
  pepParent->ep_pepFirstChild = pepChild;
}

}  // namespace

TEST_F(PropertiesFixture, BrokenForestLinksAreCutOnceEach) {
  // In "sibling loop" the two links give the chain a[2], a[1], and pointing a[1] back to a[2]
  // closes it. In "stray chain member" a[2] belongs to a[3] but is also reached through a[1] in
  // the chain of a[0].
  const SForestCase afc[] = {
    {"sound forest", [](CEntityProperties **a) { Link(a[1], a[0]); Link(a[2], a[0]); Link(a[3], a[2]); }, 0},
    {"parent loop", [](CEntityProperties **a) { Link(a[1], a[0]); Link(a[0], a[1]); }, 1},
    {"own parent", [](CEntityProperties **a) { Link(a[0], a[0]); }, 1},
    {"long parent loop", [](CEntityProperties **a) { Link(a[1], a[0]); Link(a[2], a[1]); Link(a[3], a[2]); Link(a[0], a[3]); }, 1},
    {"sibling loop", [](CEntityProperties **a) { Link(a[1], a[0]); Link(a[2], a[0]); a[1]->ep_pepNextSibling = a[2]; }, 1},
    {"missing child", [](CEntityProperties **a) { a[1]->ep_pepParent = a[0]; }, 1},
    {"unlisted looping parent", [](CEntityProperties **a) { Link(a[4], a[3]); Link(a[3], a[4]); }, 1},
    {"stray chain member", [](CEntityProperties **a) { Link(a[1], a[0]); Link(a[2], a[3]); a[1]->ep_pepNextSibling = a[2]; }, 1},
  };
  for (const SForestCase &fc : afc) {
    CEntityProperties *apep[5];
    CStaticStackArray<CEntityProperties *> apepList;
    for (INDEX i = 0; i < 5; i++) {
      apep[i] = NewProperties("P");
      // IDs 100 to 104 make every error line contain "(ID: 10", whichever object it names.
      apep[i]->ep_ulEntityID = 100 + i;
      apep[i]->ep_qvPlacement.v = Vector3f((FLOAT)i, 0, 0);
    }
    // The last is only found through the links.
    for (INDEX i = 0; i < 4; i++) apepList.Push(apep[i]);
    fc.fc_pfBreak(apep);
    CLogLines ll(LL_ERROR);
    EXPECT_EQ(epRepairPropertiesForest(apepList), fc.fc_ctCuts) << fc.fc_strName;
    EXPECT_EQ((INDEX)ll.Lines().size(), fc.fc_ctCuts) << fc.fc_strName;
    for (const std::string &strLine : ll.Lines()) EXPECT_NE(strLine.find("(ID: 10"), std::string::npos) << strLine;
    EXPECT_TRUE(ForestIsSound(apep, 5)) << fc.fc_strName;
    // A second run has to find nothing, so one run must cut everything.
    EXPECT_EQ(epRepairPropertiesForest(apepList), 0) << fc.fc_strName;
    // All links are cleared before the first deletion, so that no object is deleted while another
    // still points to it.
    for (CEntityProperties *pep : apep) pep->ep_pepParent = pep->ep_pepFirstChild = pep->ep_pepNextSibling = nullptr;
    for (CEntityProperties *pep : apep) obDeleteObject(pep);
  }
}

TEST_F(PropertiesFixture, AChildMissingFromItsParentsChainStaysWhereItWas) {
  CPrpTestProperties *pepParent = NewPlaced("Parent");
  CPrpTestProperties *pepChild = NewPlaced("Child");
  // The quaternion has unit length, as 0.36 + 0.64 = 1, and turns the child's offset, so a
  // placement left relative would differ clearly from the absolute one.
  pepParent->ep_qvPlacement = QuatVect(Quaternion(0, 0.6f, 0, 0.8f), Vector3f(1, 2, 3));
  pepChild->ep_qvPlacement.v = Vector3f(0, 0, 5);
  // Only the child's side is written, so the parent's chain does not list it.
  pepChild->ep_pepParent = pepParent;
  // Read before the repair, while ep_pepParent still leads to the parent. The child then becomes a
  // root, and its stored placement has to take this value.
  const QuatVect qvAbsolute = pepChild->GetAbsolutePlacement();
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(wldRepairPropertiesForest(m_pwo), 1);
  EXPECT_TRUE(ll.Has("wldRepairPropertiesForest(): Entity properties (ID: 1) are missing from their parent's child chain; "
                     "they are made a root.\n"));
  EXPECT_EQ(pepChild->ep_pepParent, nullptr);
  EXPECT_TRUE(prtNear(pepChild->ep_qvPlacement, qvAbsolute));
}
