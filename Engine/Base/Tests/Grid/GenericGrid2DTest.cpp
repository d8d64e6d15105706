#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <random>
#include <set>
#include <vector>

namespace {

struct SGridCellsCase {
  Box2f box;
  INDEX iLevel, ix0, ix1, iy0, iy1;
};

std::vector<INDEX> GridFind(CGenericGrid2D &gg, const Box2f &box) {
  CStaticStackArray<INDEX> ai;
  gg.FindItemsInBox(ai, box);
  std::vector<INDEX> aiOut;
  for (INDEX i = 0; i < ai.Count(); i++) aiOut.push_back(ai[i]);
  return aiOut;
}

INDEX GridUsedNodes(const CGenericGrid2D &gg) { return gg.gg_agnNodes.Count() - gg.gg_aiFreeNodes.Count(); }

// Nodes in use that hold neither a link nor a child, the root not counted.
INDEX GridEmptyNodes(const CGenericGrid2D &gg) {
  std::set<INDEX> siFree;
  for (INDEX i = 0; i < gg.gg_aiFreeNodes.Count(); i++) siFree.insert(gg.gg_aiFreeNodes[i]);
  INDEX ct = 0;
  for (INDEX i = 1; i < gg.gg_agnNodes.Count(); i++) {
    const CGridNode2D &gn = gg.gg_agnNodes[i];
    const BOOL bEmpty = gn.gn_iFirstLink == -1 && gn.gn_aiChild[0] == -1 && gn.gn_aiChild[1] == -1 &&
                        gn.gn_aiChild[2] == -1 && gn.gn_aiChild[3] == -1;
    if (bEmpty && siFree.count(i) == 0) ct++;
  }
  return ct;
}

void ExpectGridConsistent(const CGenericGrid2D &gg) {
  CString strReason;
  EXPECT_TRUE(gg.IsConsistent(strReason)) << strReason.ConstData();
}

}  // namespace

TEST(GenericGrid2D, LevelAndCellsOfABox) {
  CGenericGrid2D gg;
  gg.Reset(12, 4096.0f, -1);
  const SGridCellsCase acases[] = {
    {Box2f(0.0f, 0.0f, 1.0f, 1.0f), 12, 2048, 2049, 2048, 2049},   // one unit: deepest level
    {Box2f(0.25f, 0.25f, 0.75f, 0.75f), 12, 2048, 2048, 2048, 2048},
    {Box2f(-2048.0f, -2048.0f, 2048.0f, 2048.0f), 0, 0, 0, 0, 0},  // the whole grid: the root
    {Box2f(-9000.0f, -9000.0f, 9000.0f, 9000.0f), 0, 0, 0, 0, 0},  // larger still
    {Box2f(-1024.0f, -1024.0f, 1024.0f, 1024.0f), 1, 0, 1, 0, 1},  // straddles the centre
    {Box2f(5000.0f, -5001.0f, 5001.0f, -5000.0f), 12, 4095, 4095, 0, 0},  // beyond: border cells
    {Box2f(0.0f, 0.0f, 1000.0f, 10.0f), 2, 2, 2, 2, 2},            // the wider axis decides
  };
  for (const SGridCellsCase &c : acases) {
    INDEX ix0, ix1, iy0, iy1, iLevel;
    gg.GetItemCells(c.box, ix0, ix1, iy0, iy1, iLevel);
    EXPECT_EQ(iLevel, c.iLevel) << c.box.x0 << " " << c.box.x1;
    EXPECT_EQ(ix0, c.ix0);
    EXPECT_EQ(ix1, c.ix1);
    EXPECT_EQ(iy0, c.iy0);
    EXPECT_EQ(iy1, c.iy1);
  }
}

TEST(GenericGrid2D, IdsComeInOrderAndARemovedIdIsReusedFirst) {
  CGenericGrid2D gg;
  gg.Reset(12, 4096.0f, -1);
  for (INDEX i = 0; i < 20; i++) EXPECT_EQ(gg.AddItem(Box2f(i * 10.0f, 0.0f, i * 10.0f + 1.0f, 1.0f)), i);
  gg.RemoveItem(7);
  // Removing a free id again must not hand it out twice.
  gg.RemoveItem(7);
  gg.MoveItem(7, Box2f(5.0f, 5.0f, 6.0f, 6.0f));
  EXPECT_EQ(gg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f)), 7);
  EXPECT_EQ(gg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f)), 20);
  ExpectGridConsistent(gg);

  // Expected entries are made up front, ids 0.. in the order of adding.
  gg.Reset(12, 4096.0f, 3);
  EXPECT_EQ(gg.gg_aglEntries.Count(), 3);
  EXPECT_EQ(gg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f)), 0);
  EXPECT_EQ(gg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f)), 1);
  ExpectGridConsistent(gg);
}

TEST(GenericGrid2D, QueryReportsEachItemOnceByItsCells) {
  CGenericGrid2D gg;
  EXPECT_TRUE(GridFind(gg, Box2f(-1e9f, -1e9f, 1e9f, 1e9f)).empty());  // never reset

  gg.Reset(12, 4096.0f, -1);
  const INDEX iFour = gg.AddItem(Box2f(-0.5f, -0.5f, 0.5f, 0.5f));  // four cells around the centre
  const INDEX iRoot = gg.AddItem(Box2f(-3000.0f, -3000.0f, 3000.0f, 3000.0f));
  const INDEX iFar = gg.AddItem(Box2f(1500.0f, 1500.0f, 1501.0f, 1501.0f));
  EXPECT_EQ(gg.gg_aglEntries[iFour].ge_ix1 - gg.gg_aglEntries[iFour].ge_ix0, 1);

  EXPECT_EQ(GridFind(gg, Box2f(-1.0f, -1.0f, 1.0f, 1.0f)), (std::vector<INDEX>{iRoot, iFour}));
  // The root's items always come out, even for a box off the grid's items.
  EXPECT_EQ(GridFind(gg, Box2f(-1500.0f, 1000.0f, -1400.0f, 1100.0f)), (std::vector<INDEX>{iRoot}));
  std::vector<INDEX> aiAll = GridFind(gg, Box2f(-2048.0f, -2048.0f, 2048.0f, 2048.0f));
  std::sort(aiAll.begin(), aiAll.end());
  EXPECT_EQ(aiAll, (std::vector<INDEX>{iFour, iRoot, iFar}));
  // The marks are cleared: the same query gives the same answer.
  EXPECT_EQ(GridFind(gg, Box2f(-1.0f, -1.0f, 1.0f, 1.0f)).size(), 2u);
}

TEST(GenericGrid2D, NodesGrowByBlocksAndEmptyNodesAreFreedUpToTheRoot) {
  CGenericGrid2D gg;
  gg.Reset(12, 4096.0f, -1);
  EXPECT_EQ(gg.gg_agnNodes.Count(), 16);
  EXPECT_EQ(GridUsedNodes(gg), 1);
  // A deepest-level item needs 12 nodes below the root; a second one in the
  // far corner 12 more, which takes the 17th node and a second block.
  const INDEX iA = gg.AddItem(Box2f(-2048.0f, -2048.0f, -2047.5f, -2047.5f));
  EXPECT_EQ(GridUsedNodes(gg), 13);
  const INDEX iB = gg.AddItem(Box2f(2047.5f, 2047.5f, 2048.0f, 2048.0f));
  EXPECT_EQ(GridUsedNodes(gg), 25);
  EXPECT_EQ(gg.gg_agnNodes.Count(), 32);
  gg.RemoveItem(iA);
  EXPECT_EQ(GridUsedNodes(gg), 13);
  gg.RemoveItem(iB);
  EXPECT_EQ(GridUsedNodes(gg), 1);
  EXPECT_EQ(gg.gg_aglEntries[iB].ge_iSubLevel, -1);
  EXPECT_EQ(gg.gg_aglEntries[iB].ge_ix1, -1);
  ExpectGridConsistent(gg);
}

TEST(GenericGrid2D, MovingRelinksOnlyWhatChanged) {
  CGenericGrid2D gg;
  gg.Reset(12, 4096.0f, -1);
  const INDEX i = gg.AddItem(Box2f(10.0f, 10.0f, 10.5f, 10.5f));
  const INDEX ctFreeLinks = gg.gg_aiFreeLinks.Count();
  const INDEX iFirstLink = gg.gg_aiFreeLinks.Count() > 0 ? gg.gg_aiFreeLinks[0] : -1;
  // Within the same cell: no link taken or given back.
  gg.MoveItem(i, Box2f(10.1f, 10.1f, 10.6f, 10.6f));
  EXPECT_EQ(gg.gg_aiFreeLinks.Count(), ctFreeLinks);
  EXPECT_EQ(gg.gg_aiFreeLinks.Count() > 0 ? gg.gg_aiFreeLinks[0] : -1, iFirstLink);
  // Across a cell border at the same level: only the difference moves, and
  // the branch left behind is freed.
  gg.MoveItem(i, Box2f(-600.0f, 300.0f, -599.5f, 300.5f));
  EXPECT_EQ(GridEmptyNodes(gg), 0);
  // To a coarser level: linked there, the old branch freed.
  gg.MoveItem(i, Box2f(-1000.0f, -1000.0f, 1000.0f, 1000.0f));
  EXPECT_EQ(gg.gg_aglEntries[i].ge_iSubLevel, 1);
  EXPECT_EQ(GridUsedNodes(gg), 5);
  EXPECT_EQ(GridEmptyNodes(gg), 0);
  ExpectGridConsistent(gg);
  EXPECT_EQ(GridFind(gg, Box2f(-2000.0f, 1500.0f, -1900.0f, 1600.0f)), (std::vector<INDEX>{i}));
  EXPECT_TRUE(GridFind(gg, Box2f(1500.0f, 1500.0f, 1600.0f, 1600.0f)).size() == 1u);
}

// Many random adds, moves and removes: the grid stays consistent and a box
// inside the grid finds exactly the items whose cells meet it.
TEST(GenericGrid2D, RandomUseMatchesTheCellsOfEveryItem) {
  CGenericGrid2D gg;
  gg.Reset(8, 1000.0f, -1);
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> fPos(-700.0f, 700.0f), fSize(0.0f, 300.0f);
  auto RandomBox = [&]() {
    const float x = fPos(rng), y = fPos(rng);
    return Box2f(x, y, x + fSize(rng), y + fSize(rng) * 0.2f);
  };
  std::set<INDEX> siLive;
  for (INDEX iStep = 0; iStep < 2000; iStep++) {
    const INDEX iOp = rng() % 3;
    if (iOp == 0 || siLive.size() < 5) {
      siLive.insert(gg.AddItem(RandomBox()));
    } else {
      auto it = siLive.begin();
      std::advance(it, rng() % siLive.size());
      if (iOp == 1) {
        gg.MoveItem(*it, RandomBox());
      } else {
        gg.RemoveItem(*it);
        siLive.erase(it);
      }
    }
  }
  ExpectGridConsistent(gg);
  std::uniform_real_distribution<float> fIn(-500.0f, 500.0f);
  for (INDEX iQuery = 0; iQuery < 200; iQuery++) {
    const float x0 = fIn(rng), y0 = fIn(rng);
    const Box2f box(x0, y0, std::min(500.0f, x0 + fSize(rng)), std::min(500.0f, y0 + fSize(rng)));
    std::set<INDEX> siExpected;
    for (INDEX i : siLive) {
      const CNewGridEntry2D &ge = gg.gg_aglEntries[i];
      const float fCell = 1000.0f / (float)(1 << ge.ge_iSubLevel);
      const float fx0 = -500.0f + ge.ge_ix0 * fCell, fx1 = -500.0f + (ge.ge_ix1 + 1) * fCell;
      const float fy0 = -500.0f + ge.ge_iy0 * fCell, fy1 = -500.0f + (ge.ge_iy1 + 1) * fCell;
      if (fx0 <= box.x1 && fx1 >= box.x0 && fy0 <= box.y1 && fy1 >= box.y0) siExpected.insert(i);
    }
    const std::vector<INDEX> aiFound = GridFind(gg, box);
    EXPECT_EQ(std::set<INDEX>(aiFound.begin(), aiFound.end()), siExpected);
    EXPECT_EQ(aiFound.size(), siExpected.size());
  }
}

// Grid data read from a file is checked before use: each broken form is
// caught, and its owner's check leaves an empty grid that works, with one
// warning naming the owner, its extent and its level count (clamped).
TEST(GenericGrid2D, BrokenReadDataIsCaughtAndTheGridEmptied) {
  struct SBreak {
    const char *strName;
    void (*pfBreak)(CGenericGrid2D &gg);
  };
  const SBreak abreaks[] = {
    {"levels", [](CGenericGrid2D &gg) { gg.gg_iGridLevels = 40; }},
    {"size", [](CGenericGrid2D &gg) { gg.gg_fGridWorldSize = -1.0f; }},
    {"child index", [](CGenericGrid2D &gg) { gg.gg_agnNodes[0].gn_aiChild[2] = 999; }},
    {"child is the root", [](CGenericGrid2D &gg) { gg.gg_agnNodes[1].gn_aiChild[0] = 0; }},
    {"shared child", [](CGenericGrid2D &gg) {
       gg.gg_agnNodes[0].gn_aiChild[3] = gg.gg_agnNodes[0].gn_aiChild[0];
     }},
    {"link loop", [](CGenericGrid2D &gg) {
       const INDEX iLink = gg.gg_agnNodes[0].gn_iFirstLink;
       gg.gg_aglLinks[iLink].gl_iNextLink = iLink;
     }},
    {"link entry", [](CGenericGrid2D &gg) { gg.gg_aglLinks[gg.gg_agnNodes[0].gn_iFirstLink].gl_iEntry = 77; }},
    {"entry level", [](CGenericGrid2D &gg) { gg.gg_aglEntries[0].ge_iSubLevel = 13; }},
    {"entry cells", [](CGenericGrid2D &gg) { gg.gg_aglEntries[1].ge_ix1 = 5000; }},
    {"free index", [](CGenericGrid2D &gg) { gg.gg_aiFreeEntries.Push(-3); }},
    {"free node in use", [](CGenericGrid2D &gg) { gg.gg_aiFreeNodes.Push(1); }},
    {"orphaned node", [](CGenericGrid2D &gg) { gg.gg_agnNodes[0].gn_aiChild[3] = -1; }},
    {"free entry in use", [](CGenericGrid2D &gg) { gg.gg_aiFreeEntries.Push(1); }},
    {"linked twice in a cell", [](CGenericGrid2D &gg) {
       const INDEX iLink = gg.gg_agnNodes[0].gn_iFirstLink;
       const INDEX iFree = gg.gg_aiFreeLinks.Pop();
       gg.gg_aglLinks[iFree] = gg.gg_aglLinks[iLink];
       gg.gg_aglLinks[iFree].gl_iNextLink = iLink;
       gg.gg_agnNodes[0].gn_iFirstLink = iFree;
     }},
    {"cell without its link", [](CGenericGrid2D &gg) {
       const INDEX iLink = gg.gg_agnNodes[0].gn_iFirstLink;
       gg.gg_agnNodes[0].gn_iFirstLink = gg.gg_aglLinks[iLink].gl_iNextLink;
       gg.gg_aiFreeLinks.Push(iLink);
     }},
  };
  for (const SBreak &b : abreaks) {
    CGenericGrid2D gg;
    gg.Reset(12, 4096.0f, -1);
    gg.AddItem(Box2f(-3000.0f, -3000.0f, 3000.0f, 3000.0f));  // at the root
    gg.AddItem(Box2f(100.0f, 100.0f, 101.0f, 101.0f));
    ExpectGridConsistent(gg);
    b.pfBreak(gg);
    CString strReason;
    EXPECT_FALSE(gg.IsConsistent(strReason)) << b.strName;
    const FLOAT fSize = gg.gg_fGridWorldSize;
    CLogLines ll(LL_ERROR | LL_WARNING);
    gg.mdPostRead();
    EXPECT_TRUE(gg.CheckAfterRead("the test's owner")) << b.strName;
    EXPECT_EQ(ll.Count(LL_WARNING, "The grid of the test's owner is damaged"), 1) << b.strName;
    EXPECT_EQ(ll.Lines().size(), 1u) << b.strName;
    EXPECT_EQ(gg.gg_iGridLevels, b.strName == std::string("levels") ? 30 : 12) << b.strName;
    if (std::isfinite(fSize) && fSize > 0.0f) { EXPECT_EQ(gg.gg_fGridWorldSize, fSize) << b.strName; }
    ExpectGridConsistent(gg);
    EXPECT_TRUE(GridFind(gg, Box2f(-5000.0f, -5000.0f, 5000.0f, 5000.0f)).empty()) << b.strName;
    EXPECT_EQ(gg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f)), 0);
  }
}

// A read grid that no owner checks is checked by its first operation,
// before anything walks it.
TEST(GenericGrid2D, AnUncheckedReadGridIsCheckedBeforeItIsWalked) {
  CGenericGrid2D gg;
  gg.Reset(12, 4096.0f, -1);
  gg.AddItem(Box2f(100.0f, 100.0f, 101.0f, 101.0f));
  gg.gg_agnNodes[0].gn_iFirstLink = 5;   // a loop through a free link would be walked
  gg.gg_aglLinks[5].gl_iNextLink = 5;
  gg.gg_aglLinks[5].gl_iEntry = 0;
  CLogLines ll(LL_WARNING);
  gg.mdPostRead();
  EXPECT_TRUE(GridFind(gg, Box2f(-5000.0f, -5000.0f, 5000.0f, 5000.0f)).empty());
  EXPECT_EQ(ll.Count(LL_WARNING, "The grid of an unnamed owner is damaged"), 1);
  // A sound grid is checked once, silently.
  gg.AddItem(Box2f(0.0f, 0.0f, 1.0f, 1.0f));
  gg.mdPostRead();
  EXPECT_FALSE(gg.CheckAfterRead("the test's owner"));
  EXPECT_EQ(GridFind(gg, Box2f(-1.0f, -1.0f, 1.0f, 1.0f)).size(), 1u);
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST(GenericGrid2D, OlderEntriesAreConvertedAfterReading) {
  CGenericGrid2D gg;
  gg.Reset(12, 4096.0f, -1);
  const INDEX i = gg.AddItem(Box2f(100.0f, 100.0f, 101.0f, 101.0f));
  const CNewGridEntry2D ge = gg.gg_aglEntries[i];
  // The same grid as an older file holds it: its entries in the old form.
  gg.gg_aOLD.New(gg.gg_aglEntries.Count());
  for (INDEX j = 0; j < gg.gg_aglEntries.Count(); j++) {
    const CNewGridEntry2D &geNew = gg.gg_aglEntries[j];
    gg.gg_aOLD[j] = CGridEntry2D{geNew.ge_ix0, geNew.ge_ix1, geNew.ge_iy0, geNew.ge_iy1, geNew.ge_iSubLevel};
  }
  gg.gg_aglEntries.Clear();
  gg.mdPostRead();
  EXPECT_EQ(gg.gg_aOLD.Count(), 0);
  EXPECT_EQ(gg.gg_aglEntries[i].ge_ix0, ge.ge_ix0);
  EXPECT_EQ(gg.gg_aglEntries[i].ge_iSubLevel, ge.ge_iSubLevel);
  EXPECT_EQ(gg.gg_aglEntries[i].ge_iValue, -1);
  EXPECT_EQ(GridFind(gg, Box2f(100.0f, 100.0f, 100.5f, 100.5f)), (std::vector<INDEX>{i}));

  // An older entry whose rectangle does not fit its level is not kept: it
  // becomes an empty entry, and the links that name it fail the check.
  gg.Reset(4, 4096.0f, -1);
  gg.gg_aOLD.New(2);
  gg.gg_aOLD[0] = CGridEntry2D{0, 0, 0, 0, 0};      // the root's one cell, unlinked
  gg.gg_aOLD[1] = CGridEntry2D{0, 99, 0, 0, 3};     // past level 3's eight columns
  gg.gg_aglEntries.Clear();
  gg.mdPostRead();
  EXPECT_EQ(gg.gg_aglEntries[1].ge_iSubLevel, -1);
  EXPECT_EQ(gg.gg_aglEntries[1].ge_ix1, -1);
  EXPECT_EQ(gg.gg_aglEntries[0].ge_iSubLevel, 0);
}

TEST(GenericGrid2D, NodesAndLinksComeFromTheirFreeStacksLowestNewIndexFirst) {
  CGenericGrid2D gg;
  gg.gg_aiFreeNodes.SetAllocationStep(4);
  // An empty stack grows the array by the stack's step.
  EXPECT_EQ(gg.AllocateNode(), 0);
  EXPECT_EQ(gg.gg_agnNodes.Count(), 4);
  EXPECT_EQ(gg.AllocateNode(), 1);
  // A node given back is handed out again with every field -1.
  gg.gg_agnNodes[1].gn_aiChild[2] = 0;
  gg.gg_agnNodes[1].gn_iFirstLink = 3;
  gg.gg_aiFreeNodes.Push(1);
  EXPECT_EQ(gg.AllocateNode(), 1);
  const CGridNode2D &gn = gg.gg_agnNodes[1];
  EXPECT_EQ(gn.gn_iFirstLink, -1);
  for (INDEX iq = 0; iq < 4; iq++) EXPECT_EQ(gn.gn_aiChild[iq], -1);

  // The entries of a node chain newest first, ended by -1.
  const INDEX iFirst = gg.AddLinkToNode(10, 0);
  const INDEX iSecond = gg.AddLinkToNode(11, 0);
  EXPECT_EQ(iFirst, 0);
  EXPECT_EQ(iSecond, 1);
  EXPECT_EQ(gg.gg_aglLinks.Count(), 16);
  EXPECT_EQ(gg.gg_agnNodes[0].gn_iFirstLink, iSecond);
  EXPECT_EQ(gg.gg_aglLinks[iSecond].gl_iEntry, 11);
  EXPECT_EQ(gg.gg_aglLinks[iSecond].gl_iNextLink, iFirst);
  EXPECT_EQ(gg.gg_aglLinks[iFirst].gl_iEntry, 10);
  EXPECT_EQ(gg.gg_aglLinks[iFirst].gl_iNextLink, -1);
}

TEST(GenericGrid2D, ResizedNodeAndLinkArraysKeepTheirHeadAndFillWithNone) {
  CStaticArray<CGridNode2D> agn;
  agn.New(2);
  agn[1].gn_iFirstLink = 5;
  agn.Resize(4);
  ASSERT_EQ(agn.Count(), 4);
  EXPECT_EQ(agn[1].gn_iFirstLink, 5);
  EXPECT_EQ(agn[3].gn_iFirstLink, -1);
  EXPECT_EQ(agn[3].gn_aiChild[0], -1);
  agn.Resize(1);
  EXPECT_EQ(agn.Count(), 1);
  agn.Resize(0);
  EXPECT_EQ(agn.Count(), 0);
  EXPECT_EQ(agn.sa_pItems, nullptr);

  CStaticArray<CGridLink2D> agl;
  agl.New(1);
  agl[0].gl_iEntry = 2;
  agl.Resize(3);
  EXPECT_EQ(agl[0].gl_iEntry, 2);
  EXPECT_EQ(agl[2].gl_iEntry, -1);
  EXPECT_EQ(agl[2].gl_iNextLink, -1);
}
