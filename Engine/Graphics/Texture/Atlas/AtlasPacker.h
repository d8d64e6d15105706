#pragma once
// Packing the rectangles of one atlas group into one page of at most
// 4096 x 4096 pixels by merging rectangles of equal size: four squares into
// a square of twice the side, two equal rectangles (squares too) into one,
// a rectangle of twice the width or height with the two squares that
// complete it. Each merged image remembers where its members lie. Images
// that would leave much of a merged node empty are set aside and no longer
// merged; the page is the image holding the most members, and members of
// the others stay unplaced.
//
// Merge order: the smallest size first (by area, rectangles before squares
// of the same area, then by width); within a size the images in the order
// they entered the work list (textures in registration order, merged
// images after them in the order made), taken from the front.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include <memory>
#include <vector>

#define ATLAS_MAX_PAGE_SIZE 4096

// A rectangle inside a merged image.
struct SAtlasPackMember {
  INDEX apm_iRect;       // index of the input rectangle
  PIX apm_pixX, apm_pixY;
};

// A texture's rectangle, or a node of merged ones.
class CAtlasPackImage {
public:
  PIX api_pixWidth = 0;
  PIX api_pixHeight = 0;
  std::vector<SAtlasPackMember> api_aapmMembers;
  SQUAD GetArea(void) const { return (SQUAD)api_pixWidth * api_pixHeight; }
};

class CAtlasPacker {
public:
  CDynamicContainer<CAtlasPackImage> ap_cimgWork;      // still to merge
  CDynamicContainer<CAtlasPackImage> ap_cimgSetAside;  // no longer merged
  // Side of the largest empty area a merge may leave; above 32766 any.
  SLONG ap_slThreshold = 2048;

  // A new image for an input rectangle at the end of the work list; null
  // (and nothing added) for a size that cannot be in a page.
  CAtlasPackImage *AddRectangle(INDEX iRect, PIX pixWidth, PIX pixHeight);
  // Merges until no image can merge further.
  void Pack(void);
  // The image that becomes the page; null when there is none.
  CAtlasPackImage *GetPage(void) const;

private:
  std::vector<std::unique_ptr<CAtlasPackImage>> ap_aimgOwned;

  CAtlasPackImage *NewImage(PIX pixWidth, PIX pixHeight);
  // Removes the parts from the work list and appends their merge.
  void Merge(PIX pixWidth, PIX pixHeight, CAtlasPackImage *const *apimgParts, const PIX (*apixOffsets)[2], INDEX ctParts);
  void PackSquares(std::vector<CAtlasPackImage *> &aimg);
  void PackRectangles(std::vector<CAtlasPackImage *> &aimg);
  CAtlasPackImage *FindWorkImage(PIX pixWidth, PIX pixHeight) const;
};

// The set-aside decision for a group of up to four images (image 1 given,
// absent images null) with the waste limit w = 4 A - S (A the area of image
// 1, S the sum of the present images' areas). With a threshold s above
// 32766, or s x s >= w, it is FALSE and nothing changes: the group is merged.
// Otherwise the present images move, image 1 first, from the work list
// (keeping its order) to the set-aside list: TRUE.
BOOL texSetAsideAtlasImages(CAtlasPacker &ap, CAtlasPackImage *pimg1, CAtlasPackImage *pimg2, CAtlasPackImage *pimg3,
                            CAtlasPackImage *pimg4, SQUAD sqWaste);
