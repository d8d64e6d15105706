// Packing atlas rectangles: the set-aside decision, the three merge rules
// and, over random sets, pages that fit and members that never overlap.
#include "Engine/Graphics/Texture/Atlas/AtlasPacker.h"
#include "Engine/Graphics/Texture/Pixels/PixelRect.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Checks the atlas packer from the inside out: the function that sets images aside, single merges
// with known coordinates, then random sets judged only by whether the page is sound. The pixel
// copy between images is checked at the end. PackRects adds each rectangle under its index in the
// list, so a member's apm_iRect leads back to its width and height. Pack runs once on a packer
// here; each case makes a new one.
struct SPackRect {
  PIX w, h;
};

// Packs the rectangles (those that fit a page) and gives the page.
const CAtlasPackImage *PackRects(CAtlasPacker &ap, const std::vector<SPackRect> &arc) {
  for (INDEX i = 0; i < (INDEX)arc.size(); i++) ap.AddRectangle(i, arc[i].w, arc[i].h);
  ap.Pack();
  return ap.GetPage();
}

// Every member inside the page, no two overlapping, none twice.
void ExpectSoundPage(const CAtlasPackImage &img, const std::vector<SPackRect> &arc) {
  // Rectangles missing from the page are no failure here, as the packer may refuse some or set
  // them aside.
  EXPECT_LE(img.api_pixWidth, 4096);
  EXPECT_LE(img.api_pixHeight, 4096);
  std::vector<bool> abSeen(arc.size(), false);
  const std::vector<SAtlasPackMember> &aapm = img.api_aapmMembers;
  for (size_t i = 0; i < aapm.size(); i++) {
    const SAtlasPackMember &apm = aapm[i];
    // An ASSERT leaves only this function, not the test that called it, so the caller has to look
    // at HasFatalFailure itself.
    ASSERT_FALSE(abSeen[apm.apm_iRect]);
    abSeen[apm.apm_iRect] = true;
    const SPackRect &rc = arc[apm.apm_iRect];
    EXPECT_GE(apm.apm_pixX, 0);
    EXPECT_GE(apm.apm_pixY, 0);
    EXPECT_LE(apm.apm_pixX + rc.w, img.api_pixWidth);
    EXPECT_LE(apm.apm_pixY + rc.h, img.api_pixHeight);
    // Comparing with the earlier members alone meets each pair once.
    for (size_t j = 0; j < i; j++) {
      const SAtlasPackMember &apmOther = aapm[j];
      const SPackRect &rcOther = arc[apmOther.apm_iRect];
      // Two rectangles are apart when one ends where the other starts, or before, on either axis.
      // Touching edges are allowed: a member 16 wide at x 0 and another at x 16 give 0 + 16 <= 16.
      const bool bApart = apm.apm_pixX + rc.w <= apmOther.apm_pixX || apmOther.apm_pixX + rcOther.w <= apm.apm_pixX ||
                          apm.apm_pixY + rc.h <= apmOther.apm_pixY || apmOther.apm_pixY + rcOther.h <= apm.apm_pixY;
      ASSERT_TRUE(bApart) << "members " << apm.apm_iRect << " and " << apmOther.apm_iRect << " overlap";
    }
  }
}

}  // namespace

TEST(AtlasMergeStep, SetsAsideOnlyGroupsWastingMoreThanTheThreshold) {
  CAtlasPacker ap;
  CAtlasPackImage *apimg[4];
  for (INDEX i = 0; i < 4; i++) apimg[i] = ap.AddRectangle(i, 16, 16);
  ap.ap_slThreshold = 0;
  // Four images of one area leave nothing empty: merged.
  EXPECT_FALSE(texSetAsideAtlasImages(ap, apimg[0], apimg[1], apimg[2], apimg[3], 4 * 256 - 4 * 256));
  // A threshold above 32766 never sets aside, whatever the waste.
  ap.ap_slThreshold = 32767;
  // Absent images are passed as null. The waste here needs more than 32 bits, so it also shows
  // that the argument is not cut short.
  EXPECT_FALSE(texSetAsideAtlasImages(ap, apimg[0], nullptr, nullptr, nullptr, 0x7FFFFFFFFFFFLL));
  // A refusal moves nothing: the four images are still in the work list.
  EXPECT_EQ(ap.ap_cimgWork.Count(), 4);
  EXPECT_EQ(ap.ap_cimgSetAside.Count(), 0);
  // With images 2 and 4 absent, 1 and 3 move in that order; the others keep theirs.
  ap.ap_slThreshold = 8;
  // Four cells of 16 by 16 are 1024 pixels and the two images present fill 512, so 512 are wasted.
  // The numbering in the comment above starts from one: image 1 is apimg[0] and image 3 is
  // apimg[2].
  EXPECT_TRUE(texSetAsideAtlasImages(ap, apimg[0], nullptr, apimg[2], nullptr, 4 * 256 - 2 * 256));
  ASSERT_EQ(ap.ap_cimgSetAside.Count(), 2);
  EXPECT_EQ(ap.ap_cimgSetAside[0], apimg[0]);
  EXPECT_EQ(ap.ap_cimgSetAside[1], apimg[2]);
  ASSERT_EQ(ap.ap_cimgWork.Count(), 2);
  EXPECT_EQ(ap.ap_cimgWork[0], apimg[1]);
  EXPECT_EQ(ap.ap_cimgWork[1], apimg[3]);
}

TEST(AtlasPacker, EqualSizesMergeByTheThreeRules) {
  struct SCase {
    const char *strWhat;
    std::vector<SPackRect> arc;
    PIX pixPageW, pixPageH;
    // Each entry is the rectangle's index in arc, then its x and y on the page.
    std::vector<SAtlasPackMember> aapm;  // where each rectangle lands
  };
  // The last case needs two rounds. The four 8 by 8 squares first become one of 16 by 16, which
  // then joins rectangles 4, 5 and 6 as the fourth square at (16, 16). Rectangle 3 sat at (8, 8)
  // in the small square, so it ends at (24, 24).
  const SCase acs[] = {
    {"four squares into one of twice the side", {{16, 16}, {16, 16}, {16, 16}, {16, 16}}, 32, 32,
     {{0, 0, 0}, {1, 16, 0}, {2, 0, 16}, {3, 16, 16}}},
    {"two rectangles into a square", {{8, 16}, {8, 16}}, 16, 16, {{0, 0, 0}, {1, 8, 0}}},
    {"two wide rectangles one above the other", {{32, 8}, {32, 8}}, 32, 16, {{0, 0, 0}, {1, 0, 8}}},
    {"a double rectangle with the two squares that complete it", {{32, 16}, {16, 16}, {16, 16}}, 32, 32,
     {{0, 0, 0}, {1, 0, 16}, {2, 16, 16}}},
    {"a tall one likewise", {{16, 32}, {16, 16}, {16, 16}}, 32, 32, {{0, 0, 0}, {1, 16, 0}, {2, 16, 16}}},
    {"a lone texture stays as it is", {{64, 32}}, 64, 32, {{0, 0, 0}}},
    {"merged nodes merge on", {{8, 8}, {8, 8}, {8, 8}, {8, 8}, {16, 16}, {16, 16}, {16, 16}}, 32, 32,
     {{4, 0, 0}, {5, 16, 0}, {6, 0, 16}, {0, 16, 16}, {1, 24, 16}, {2, 16, 24}, {3, 24, 24}}},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strWhat);
    CAtlasPacker ap;
    const CAtlasPackImage *pimg = PackRects(ap, cs.arc);
    ASSERT_NE(pimg, nullptr);
    EXPECT_EQ(pimg->api_pixWidth, cs.pixPageW);
    EXPECT_EQ(pimg->api_pixHeight, cs.pixPageH);
    // With the counts equal and every wanted index found below, the page holds exactly the wanted
    // members. Their order on the page does not matter.
    ASSERT_EQ(pimg->api_aapmMembers.size(), cs.aapm.size());
    for (const SAtlasPackMember &apmWanted : cs.aapm) {
      bool bFound = false;
      for (const SAtlasPackMember &apm : pimg->api_aapmMembers) {
        if (apm.apm_iRect != apmWanted.apm_iRect) continue;
        bFound = true;
        EXPECT_EQ(apm.apm_pixX, apmWanted.apm_pixX) << "rectangle " << apm.apm_iRect;
        EXPECT_EQ(apm.apm_pixY, apmWanted.apm_pixY) << "rectangle " << apm.apm_iRect;
      }
      EXPECT_TRUE(bFound) << "rectangle " << apmWanted.apm_iRect;
    }
  }
}

TEST(AtlasPacker, WhatCannotShareAPageStaysOut) {
  // Two full-size pages cannot merge; a rectangle past the limit never enters.
  CAtlasPacker ap;
  // The last rectangle has no width; like the one that is too wide, it must not turn up on the
  // page.
  const std::vector<SPackRect> arc = {{4096, 4096}, {4096, 4096}, {8192, 16}, {0, 16}};
  const CAtlasPackImage *pimg = PackRects(ap, arc);
  ASSERT_NE(pimg, nullptr);
  EXPECT_EQ(pimg->api_pixWidth, 4096);
  ASSERT_EQ(pimg->api_aapmMembers.size(), 1u);
  EXPECT_EQ(pimg->api_aapmMembers[0].apm_iRect, 0);
  // A lone small image with no company is set aside rather than blown up to
  // a nearly empty square when the waste passes the threshold.
  CAtlasPacker apSmall;
  apSmall.ap_slThreshold = 4;
  // In a 64 by 64 square the small image would fill 256 of 4096 pixels and leave 3840 empty.
  const std::vector<SPackRect> arcSmall = {{16, 16}, {64, 64}};
  const CAtlasPackImage *pimgSmall = PackRects(apSmall, arcSmall);
  EXPECT_EQ(apSmall.ap_cimgSetAside.Count(), 1);
  ASSERT_NE(pimgSmall, nullptr);
  EXPECT_EQ(pimgSmall->api_aapmMembers.size(), 1u);
}

TEST(AtlasPacker, RandomSetsGivePagesThatFitWithoutOverlap) {
  // The seed is fixed and the standard lays down the output of mt19937, so a failing set number
  // fails again on the next run.
  std::mt19937 rng(38);
  const PIX apixPowers[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
  for (INDEX iSet = 0; iSet < 300; iSet++) {
    SCOPED_TRACE(iSet);
    std::vector<SPackRect> arc(1 + rng() % 60);
    // Sets 0, 3, 6 and so on use sizes of any value up to 300; the others use powers of two.
    const bool bPowers = iSet % 3 != 0;
    for (SPackRect &rc : arc) {
      if (bPowers) {
        // Widths stop at 1024 while heights reach 4096, so tall, narrow rectangles come up too.
        // About half are square, which gives the merge rules equal sizes to work with.
        rc.w = apixPowers[rng() % 11];
        rc.h = rng() % 2 ? rc.w : apixPowers[rng() % 13];
      } else {
        rc.w = 1 + (PIX)(rng() % 300);
        rc.h = rng() % 2 ? rc.w : 1 + (PIX)(rng() % 300);
      }
    }
    CAtlasPacker ap;
    // About one set in three gets 40000, above the 32766 from which nothing is set aside; the
    // others get 0 to 2999.
    ap.ap_slThreshold = (SLONG)(rng() % 3 == 0 ? 40000 : rng() % 3000);
    const CAtlasPackImage *pimg = PackRects(ap, arc);
    // Each rectangle has sides from 1 to 4096, so there is always at least one that can make a
    // page.
    ASSERT_NE(pimg, nullptr);
    ExpectSoundPage(*pimg, arc);
    if (HasFatalFailure()) return;
  }
}

TEST(PixelRect, CopiesOnlyEqualRectanglesInsideBothImages) {
  std::vector<ULONG> aulSource(4 * 3);
  // Pixel (x, y) of the source holds y * 4 + x + 1, so a wrong row or column shows in the value.
  for (size_t i = 0; i < aulSource.size(); i++) aulSource[i] = (ULONG)i + 1;
  std::vector<ULONG> aulTarget(5 * 5, 0);
  // The boxes give the first corner and the one just past the last pixel. Columns 1 and 2 of rows
  // 1 and 2 hold 6, 7, 10 and 11, and they land from (2, 3) on.
  EXPECT_TRUE(texCopyPixelRect(aulSource.data(), 4, 3, aulTarget.data(), 5, 5, {1, 1, 3, 3}, {2, 3, 4, 5}));
  EXPECT_EQ(aulTarget[3 * 5 + 2], 6u);
  EXPECT_EQ(aulTarget[3 * 5 + 3], 7u);
  EXPECT_EQ(aulTarget[4 * 5 + 2], 10u);
  EXPECT_EQ(aulTarget[4 * 5 + 3], 11u);
  EXPECT_EQ(aulTarget[2 * 5 + 2], 0u);
  const std::vector<ULONG> aulBefore = aulTarget;
  // The last pair has equal sizes of -2 and corners inside both images, so comparing sizes and
  // limits alone would not turn it down.
  const Box2l arcRefused[][2] = {
    {{0, 0, 2, 2}, {0, 0, 3, 2}},    // widths differ
    {{0, 0, 2, 2}, {0, 0, 2, 1}},    // heights differ
    {{3, 0, 5, 2}, {0, 0, 2, 2}},    // past the source
    {{0, 0, 2, 2}, {4, 4, 6, 6}},    // past the target
    {{-1, 0, 1, 2}, {0, 0, 2, 2}},   // before the source
    {{2, 2, 0, 0}, {2, 2, 0, 0}},    // turned round
  };
  for (const auto &arc : arcRefused) {
    EXPECT_FALSE(texCopyPixelRect(aulSource.data(), 4, 3, aulTarget.data(), 5, 5, arc[0], arc[1]));
  }
  // A refused copy must write nothing at all, not even the part that would have fitted.
  EXPECT_EQ(aulTarget, aulBefore);
}
