/*
 * Packs bottom-up by joining images of equal size. Callers queue rectangles with AddRectangle, run
 * Pack and then read GetPage. Pack takes the smallest size in the work list, gathers its images
 * and hands them to PackSquares or PackRectangles. Both take the whole group off the work list,
 * through Merge, which appends a larger image, or by setting images aside, so sizes grow until the
 * loop ends. The lists hold plain pointers; ap_aimgOwned keeps the images alive as long as the
 * packer.
 */
#include "Engine/Graphics/Texture/Atlas/AtlasPacker.h"

BOOL texSetAsideAtlasImages(CAtlasPacker &ap, CAtlasPackImage *pimg1, CAtlasPackImage *pimg2, CAtlasPackImage *pimg3,
                            CAtlasPackImage *pimg4, SQUAD sqWaste) {
  const SQUAD sqThreshold = ap.ap_slThreshold;
  // With the default threshold of 2048 the limit is 4194304 pixels. Three 2048 squares waste
  // exactly that and are merged; a single one wastes 12582912 and is set aside.
  if (sqThreshold > 32766 || sqThreshold * sqThreshold >= sqWaste) return FALSE;
  CAtlasPackImage *apimg[4] = {pimg1, pimg2, pimg3, pimg4};
  for (CAtlasPackImage *pimg : apimg) {
    if (pimg == nullptr) continue;
    ap.ap_cimgWork.RemoveKeepOrder(pimg);
    ap.ap_cimgSetAside.Add(pimg);
  }
  return TRUE;
}

namespace {

BOOL IsSquare(const CAtlasPackImage &img) { return img.api_pixWidth == img.api_pixHeight; }

// The merge order of sizes: smaller area first, rectangles before squares,
// then the narrower.
BOOL MergesBefore(const CAtlasPackImage &img1, const CAtlasPackImage &img2) {
  // Of 64x256 and 128x128, both 16384 pixels, the rectangle goes first: two of them become
  // 128x256, which PackSquares can then complete with two of the squares.
  if (img1.GetArea() != img2.GetArea()) return img1.GetArea() < img2.GetArea();
  if (IsSquare(img1) != IsSquare(img2)) return !IsSquare(img1);
  return img1.api_pixWidth < img2.api_pixWidth;
}

// Limits are inclusive, so a 2048 square may still double but a 4096 one may not. Zero must be
// refused because doubling would never make it grow.
BOOL FitsPage(PIX pixWidth, PIX pixHeight) {
  return pixWidth >= 1 && pixHeight >= 1 && pixWidth <= ATLAS_MAX_PAGE_SIZE && pixHeight <= ATLAS_MAX_PAGE_SIZE;
}

}  // namespace

CAtlasPackImage *CAtlasPacker::NewImage(PIX pixWidth, PIX pixHeight) {
  // Allocated singly, so the pointers in the lists stay valid when the vector grows, and a part
  // already merged can still be read.
  ap_aimgOwned.push_back(std::make_unique<CAtlasPackImage>());
  CAtlasPackImage *pimg = ap_aimgOwned.back().get();
  pimg->api_pixWidth = pixWidth;
  pimg->api_pixHeight = pixHeight;
  return pimg;
}

CAtlasPackImage *CAtlasPacker::AddRectangle(INDEX iRect, PIX pixWidth, PIX pixHeight) {
  if (!FitsPage(pixWidth, pixHeight)) return nullptr;
  CAtlasPackImage *pimg = NewImage(pixWidth, pixHeight);
  // The index is handed back unchanged in the page's members, so the caller must keep its own
  // array in step, adding an entry only when the result is not null.
  pimg->api_aapmMembers.push_back({iRect, 0, 0});
  ap_cimgWork.Add(pimg);
  return pimg;
}

void CAtlasPacker::Merge(PIX pixWidth, PIX pixHeight, CAtlasPackImage *const *apimgParts, const PIX (*apixOffsets)[2],
                         INDEX ctParts) {
  CAtlasPackImage *pimgMerged = NewImage(pixWidth, pixHeight);
  for (INDEX i = 0; i < ctParts; i++) {
    CAtlasPackImage *pimgPart = apimgParts[i];
    for (const SAtlasPackMember &apm : pimgPart->api_aapmMembers) {
      // Positions are kept flat, relative to the new image: a member at (64, 0) of a part placed
      // at (0, 128) ends at (64, 128).
      pimgMerged->api_aapmMembers.push_back(
        {apm.apm_iRect, apm.apm_pixX + apixOffsets[i][0], apm.apm_pixY + apixOffsets[i][1]});
    }
    ap_cimgWork.RemoveKeepOrder(pimgPart);
  }
  ap_cimgWork.Add(pimgMerged);
}

// Width and height must match as given, since nothing is rotated: 64x128 does not answer a search
// for 128x64.
CAtlasPackImage *CAtlasPacker::FindWorkImage(PIX pixWidth, PIX pixHeight) const {
  for (INDEX i = 0; i < ap_cimgWork.Count(); i++) {
    CAtlasPackImage *pimg = ap_cimgWork[i];
    if (pimg->api_pixWidth == pixWidth && pimg->api_pixHeight == pixHeight) return pimg;
  }
  return nullptr;
}

// Expects a non-empty group of one size in work list order. With seven 64 squares, four fill a 128
// square; a waiting 128x64 or 64x128 takes two more, and the last is padded to 128 or set aside.
void CAtlasPacker::PackSquares(std::vector<CAtlasPackImage *> &aimg) {
  const PIX s = aimg[0]->api_pixWidth;
  const INDEX ct = (INDEX)aimg.size();
  INDEX i = 0;
  if (FitsPage(2 * s, 2 * s)) {
    static const PIX apixQuads[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    PIX apixOffsets[4][2];
    for (INDEX j = 0; j < 4; j++) {
      apixOffsets[j][0] = apixQuads[j][0] * s;
      apixOffsets[j][1] = apixQuads[j][1] * s;
    }
    for (; ct - i >= 4; i += 4) Merge(2 * s, 2 * s, &aimg[i], apixOffsets, 4);
    // A double rectangle with the two squares that complete it.
    if (ct - i >= 2) {
      CAtlasPackImage *pimgWide = FindWorkImage(2 * s, s);
      CAtlasPackImage *pimgTall = pimgWide == nullptr ? FindWorkImage(s, 2 * s) : nullptr;
      if (pimgWide != nullptr || pimgTall != nullptr) {
        CAtlasPackImage *apimg[3] = {pimgWide != nullptr ? pimgWide : pimgTall, aimg[i], aimg[i + 1]};
        const PIX apixWide[3][2] = {{0, 0}, {0, s}, {s, s}};
        const PIX apixTall[3][2] = {{0, 0}, {s, 0}, {s, s}};
        Merge(2 * s, 2 * s, apimg, pimgWide != nullptr ? apixWide : apixTall, 3);
        i += 2;
      }
    }
    const INDEX ctLeft = ct - i;
    // Two squares fill their rectangle completely, so the threshold is not consulted.
    if (ctLeft == 2) {
      const PIX apixPair[2][2] = {{0, 0}, {0, s}};
      Merge(s, 2 * s, &aimg[i], apixPair, 2);
      return;
    }
    if (ctLeft == 1 || ctLeft == 3) {
      // Three quarters, or one, of a square of twice the side.
      CAtlasPackImage *apimg[4] = {aimg[i], nullptr, nullptr, nullptr};
      // The filled slots come first and Merge gets ctLeft as its count, so it does not reach the
      // null ones.
      if (ctLeft == 3) apimg[1] = aimg[i + 1], apimg[2] = aimg[i + 2];
      const SQUAD sqArea = aimg[i]->GetArea();
      const SQUAD sqWaste = 4 * sqArea - ctLeft * sqArea;
      // On TRUE the images have already changed lists; merging them as well would put them in two
      // places.
      if (!texSetAsideAtlasImages(*this, apimg[0], apimg[1], apimg[2], apimg[3], sqWaste)) {
        Merge(2 * s, 2 * s, apimg, apixOffsets, ctLeft);
      }
    }
    // The last group was handled without advancing i, so falling through would set aside images
    // that were just merged.
    return;
  }
  // Too large to merge: nothing more can happen to them.
  for (; i < ct; i++) {
    ap_cimgWork.RemoveKeepOrder(aimg[i]);
    ap_cimgSetAside.Add(aimg[i]);
  }
}

void CAtlasPacker::PackRectangles(std::vector<CAtlasPackImage *> &aimg) {
  const PIX w = aimg[0]->api_pixWidth;
  const PIX h = aimg[0]->api_pixHeight;
  // Side by side along the shorter side, which brings the pair nearer a square.
  const BOOL bSideBySide = w < h;
  const PIX pixMergedW = bSideBySide ? 2 * w : w;
  const PIX pixMergedH = bSideBySide ? h : 2 * h;
  const INDEX ct = (INDEX)aimg.size();
  // Only the shorter side doubles, so this fails when that side is above 2048: a pair of 2100x3000
  // would be 4200 wide.
  if (!FitsPage(pixMergedW, pixMergedH)) {
    for (CAtlasPackImage *pimg : aimg) {
      ap_cimgWork.RemoveKeepOrder(pimg);
      ap_cimgSetAside.Add(pimg);
    }
    return;
  }
  const PIX apixPair[2][2] = {{0, 0}, {bSideBySide ? w : 0, bSideBySide ? 0 : h}};
  INDEX i = 0;
  for (; ct - i >= 2; i += 2) Merge(pixMergedW, pixMergedH, &aimg[i], apixPair, 2);
  if (i < ct) {
    const SQUAD sqArea = aimg[i]->GetArea();
    // The waste passed is three times the rectangle's area. At the default threshold 512x2048
    // gives 3145728 and is padded to 1024x2048; 1024x2048 gives 6291456 and is set aside.
    if (!texSetAsideAtlasImages(*this, aimg[i], nullptr, nullptr, nullptr, 4 * sqArea - sqArea)) {
      Merge(pixMergedW, pixMergedH, &aimg[i], apixPair, 1);
    }
  }
}

void CAtlasPacker::Pack(void) {
  while (ap_cimgWork.Count() > 0) {
    CAtlasPackImage *pimgFirst = ap_cimgWork[0];
    for (INDEX i = 1; i < ap_cimgWork.Count(); i++) {
      if (MergesBefore(*ap_cimgWork[i], *pimgFirst)) pimgFirst = ap_cimgWork[i];
    }
    // Copied out before packing, because Merge changes the work list while the group is being
    // walked.
    std::vector<CAtlasPackImage *> aimg;
    for (INDEX i = 0; i < ap_cimgWork.Count(); i++) {
      CAtlasPackImage *pimg = ap_cimgWork[i];
      if (pimg->api_pixWidth == pimgFirst->api_pixWidth && pimg->api_pixHeight == pimgFirst->api_pixHeight) {
        aimg.push_back(pimg);
      }
    }
    // The last image is the page as it stands.
    if (ap_cimgWork.Count() == 1) return;
    // Other images are still waiting here, so padding a lone one can pay off: a 64 square beside a
    // 128 square is padded to 128, and the two then make 128x256.
    if (IsSquare(*pimgFirst)) {
      PackSquares(aimg);
    } else {
      PackRectangles(aimg);
    }
  }
}

CAtlasPackImage *CAtlasPacker::GetPage(void) const {
  CAtlasPackImage *pimgPage = nullptr;
  const CDynamicContainer<CAtlasPackImage> *apcimg[2] = {&ap_cimgWork, &ap_cimgSetAside};
  for (const CDynamicContainer<CAtlasPackImage> *pcimg : apcimg) {
    for (INDEX i = 0; i < pcimg->Count(); i++) {
      CAtlasPackImage *pimg = (*pcimg)[i];
      // Members count, not area. On a tie the earlier image stays, and the work list is searched
      // before the set-aside one. The packer still owns the result.
      if (pimgPage == nullptr || pimg->api_aapmMembers.size() > pimgPage->api_aapmMembers.size()) pimgPage = pimg;
    }
  }
  return pimgPage;
}
