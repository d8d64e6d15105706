/*
 * Keeps copies of RGBA pictures in a map from handle to picture. One mutex guards the map and the
 * handle counter, and each public function holds it while it uses them. A reader asks for the size
 * first, then passes a buffer of width x height x 4 bytes.
 */
#include "Platform/PlatformImages.h"
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct SPlatformImage {
  PIX pi_pixWidth = 0, pi_pixHeight = 0;
  std::vector<UBYTE> pi_aubRGBA;
};

// Pictures come from the services' thread and are read by the main thread.
std::mutex &PlatformImageMutex(void) {
  static std::mutex mx;
  return mx;
}
std::map<INDEX, SPlatformImage> &PlatformImages(void) {
  static std::map<INDEX, SPlatformImage> mapImages;
  return mapImages;
}
INDEX _iLastPlatformImage = 0;

}  // namespace

INDEX pltAddImage(PIX pixWidth, PIX pixHeight, const UBYTE *pubRGBA) {
  if (pubRGBA == nullptr || pixWidth < 1 || pixHeight < 1 || pixWidth > 16384 || pixHeight > 16384) return 0;
  SPlatformImage pi;
  pi.pi_pixWidth = pixWidth;
  pi.pi_pixHeight = pixHeight;
  // Copied before the lock is taken, so a large picture does not hold up readers. The cast comes
  // first, so 16384 x 16384 x 4 = 1073741824 is worked out in size_t.
  pi.pi_aubRGBA.assign(pubRGBA, pubRGBA + (size_t)pixWidth * pixHeight * 4);
  std::lock_guard<std::mutex> lg(PlatformImageMutex());
  // Counting up first makes the first handle 1 and leaves 0 for failure.
  const INDEX iImage = ++_iLastPlatformImage;
  PlatformImages()[iImage] = std::move(pi);
  return iImage;
}

void pltRemoveImage(INDEX iImage) {
  std::lock_guard<std::mutex> lg(PlatformImageMutex());
  PlatformImages().erase(iImage);
}

BOOL pltGetImageSize(INDEX iImage, PIX &pixWidth, PIX &pixHeight) {
  std::lock_guard<std::mutex> lg(PlatformImageMutex());
  auto it = PlatformImages().find(iImage);
  pixWidth = it != PlatformImages().end() ? it->second.pi_pixWidth : 0;
  pixHeight = it != PlatformImages().end() ? it->second.pi_pixHeight : 0;
  return it != PlatformImages().end();
}

BOOL pltGetImageRGBA(INDEX iImage, UBYTE *pubRGBA, SQUAD sqBytes) {
  std::lock_guard<std::mutex> lg(PlatformImageMutex());
  auto it = PlatformImages().find(iImage);
  if (it == PlatformImages().end() || pubRGBA == nullptr || sqBytes != (SQUAD)it->second.pi_aubRGBA.size()) return FALSE;
  memcpy(pubRGBA, it->second.pi_aubRGBA.data(), (size_t)sqBytes);
  return TRUE;
}
