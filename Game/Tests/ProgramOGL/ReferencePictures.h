#pragma once
// Reference pictures of the program tests: kept gzipped in Game/Tests/Data/
// (a 640 x 480 PPM is mostly flat colour) and compared with a run's
// screenshot. VIMO_WRITE_REFERENCE=1 writes the screenshot as the new
// reference.

#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include <gtest/gtest.h>
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

namespace prg {

// The reference is kept gzipped (a 640 x 480 PPM is mostly black): it is
// unpacked into a PPM of the build folder's own, which the readers take.
inline std::string UnpackedReference(const std::string &strPacked, const std::string &strUnpacked) {
  gzFile gz = gzopen(strPacked.c_str(), "rb");
  if (gz == nullptr) return "";
  std::string strBytes;
  char ach[65536];
  for (int ct; (ct = gzread(gz, ach, sizeof(ach))) > 0;) strBytes.append(ach, (size_t)ct);
  gzclose(gz);
  FILE *pf = fopen(strUnpacked.c_str(), "wb");
  if (pf == nullptr) return "";
  const bool bOK = fwrite(strBytes.data(), 1, strBytes.size(), pf) == strBytes.size();
  return fclose(pf) == 0 && bOK ? strUnpacked : "";
}

// VIMO_WRITE_REFERENCE=1 writes the picture as the new reference.
inline void PackReference(const std::string &strPacked, const std::string &strUnpacked, PIX pixWidth, PIX pixHeight,
                   const std::vector<ULONG> &aul) {
  ASSERT_TRUE(gfxTestWritePPM(strUnpacked, pixWidth, pixHeight, aul.data()));
  FILE *pf = fopen(strUnpacked.c_str(), "rb");
  ASSERT_NE(pf, nullptr);
  std::string strBytes;
  char ach[65536];
  for (size_t ct; (ct = fread(ach, 1, sizeof(ach), pf)) > 0;) strBytes.append(ach, ct);
  fclose(pf);
  gzFile gz = gzopen(strPacked.c_str(), "wb9");
  ASSERT_NE(gz, nullptr);
  EXPECT_EQ(gzwrite(gz, strBytes.data(), (unsigned)strBytes.size()), (int)strBytes.size());
  EXPECT_EQ(gzclose(gz), Z_OK);
}

// The one screenshot the run took into the folder; false when there is not
// exactly one or it cannot be read.
inline bool ReadTheScreenshot(const std::filesystem::path &pathShots, PIX &pixWidth, PIX &pixHeight,
                              std::vector<ULONG> &aul) {
  std::error_code ec;
  std::vector<std::filesystem::path> apathShots;
  for (const auto &de : std::filesystem::directory_iterator(pathShots, ec)) apathShots.push_back(de.path());
  return apathShots.size() == 1 && gfxTestReadTGA(apathShots[0].string(), pixWidth, pixHeight, aul);
}

// The run's one screenshot, which is to be of the given size.
inline void ReadTheScreenshotOfSize(const std::filesystem::path &pathShots, const char *strFolder, PIX pixWidth,
                                    PIX pixHeight, std::vector<ULONG> &aul) {
  PIX pixReadWidth = 0, pixReadHeight = 0;
  ASSERT_TRUE(ReadTheScreenshot(pathShots, pixReadWidth, pixReadHeight, aul)) << "log: " << strFolder;
  ASSERT_EQ(pixReadWidth, pixWidth);
  ASSERT_EQ(pixReadHeight, pixHeight);
}

// The share of the picture's pixels that are drawn: brighter than 1 % of
// full white in grey (the pixels are 0xAARRGGBB).
inline FLOAT DrawnShare(const std::vector<ULONG> &aul) {
  if (aul.empty()) return 0.0f;
  size_t ctDrawn = 0;
  for (const ULONG ul : aul) {
    const ULONG ulR = (ul >> 16) & 0xFF, ulG = (ul >> 8) & 0xFF, ulB = ul & 0xFF;
    // Rec. 601 grey, as image tools measure it.
    if (299 * ulR + 587 * ulG + 114 * ulB > 1000 * 255 / 100) ctDrawn++;
  }
  return (FLOAT)ctDrawn / (FLOAT)aul.size();
}

// How many colours the picture holds.
inline INDEX DistinctColours(const std::vector<ULONG> &aul) {
  std::vector<ULONG> aulSorted(aul.size());
  for (size_t i = 0; i < aul.size(); i++) aulSorted[i] = aul[i] & 0x00FFFFFFUL;
  std::sort(aulSorted.begin(), aulSorted.end());
  return (INDEX)(std::unique(aulSorted.begin(), aulSorted.end()) - aulSorted.begin());
}

// A rectangle of a picture, its right and bottom edges outside it.
struct SPicRegion {
  PIX pr_x0, pr_y0, pr_x1, pr_y1;
};

// The share of the region's pixels whose colours differ by more than the
// tolerance in a channel (pictures of the given width, the region clipped
// to them).
inline FLOAT DifferentShare(const std::vector<ULONG> &aulA, const std::vector<ULONG> &aulB, PIX pixWidth,
                            const SPicRegion &rg, INDEX iTolerance) {
  const PIX pixHeight = pixWidth > 0 ? (PIX)(aulA.size() / (size_t)pixWidth) : 0;
  if (aulB.size() != aulA.size()) return 1.0f;
  INDEX ct = 0, ctDifferent = 0;
  for (PIX y = std::max<PIX>(rg.pr_y0, 0); y < std::min(rg.pr_y1, pixHeight); y++) {
    for (PIX x = std::max<PIX>(rg.pr_x0, 0); x < std::min(rg.pr_x1, pixWidth); x++) {
      const ULONG ulA = aulA[(size_t)y * pixWidth + x], ulB = aulB[(size_t)y * pixWidth + x];
      BOOL bDifferent = FALSE;
      for (INDEX iShift : {0, 8, 16}) {
        bDifferent |= std::abs((INDEX)((ulA >> iShift) & 0xFF) - (INDEX)((ulB >> iShift) & 0xFF)) > iTolerance;
      }
      ctDifferent += bDifferent;
      ct++;
    }
  }
  return ct > 0 ? (FLOAT)ctDifferent / (FLOAT)ct : 0.0f;
}

// A reference worth comparing with shows the world: nearly half of it at
// least is drawn (a saved game's picture keeps its bottom half clear).
constexpr FLOAT PRG_MIN_REFERENCE_DRAWN = 0.45f;

// The reference picture, unpacked into the test's folder; false (with a
// failure) when it cannot be read, is of another size or is mostly black:
// a black reference pins nothing of what a player sees.
inline bool ReadPackedReference(const std::string &strPacked, const std::string &strFolder, PIX pixWidth,
                                PIX pixHeight, const std::vector<ULONG> &aul, std::vector<ULONG> &aulReference) {
  const std::string strUnpacked = strFolder + "/Reference.ppm";
  const char *strWrite = getenv("VIMO_WRITE_REFERENCE");
  if (strWrite != nullptr && strWrite[0] == '1') PackReference(strPacked, strUnpacked, pixWidth, pixHeight, aul);
  if (!gfxTestReadPPM(UnpackedReference(strPacked, strUnpacked), pixWidth, pixHeight, aulReference) ||
      aulReference.size() != aul.size()) {
    ADD_FAILURE() << strPacked << ": the reference cannot be read as a " << pixWidth << " x " << pixHeight
                  << " picture";
    return false;
  }
  if (DrawnShare(aulReference) < PRG_MIN_REFERENCE_DRAWN) {
    ADD_FAILURE() << strPacked << ": the reference is mostly black (" << DrawnShare(aulReference) * 100.0f
                  << " % drawn)";
    return false;
  }
  return true;
}

// How the picture differs from its reference, region by region: the
// overlays (text, bars, boxes) the game draws the same way each run, and the
// world under them, which a physics step or a thread's timing may move by a
// few pixels between runs. Colours within 24 of the reference are the same.
constexpr INDEX PRG_REFERENCE_TOLERANCE = 24;
inline FLOAT ShareDifferentFromReference(const char *strReference, const std::string &strFolder, PIX pixWidth,
                                         PIX pixHeight, const std::vector<ULONG> &aul, const SPicRegion &rg) {
  std::vector<ULONG> aulReference;
  if (!ReadPackedReference(testSourcePath("Game/Tests/Data/") + strReference, strFolder, pixWidth, pixHeight, aul,
                           aulReference)) {
    return 1.0f;
  }
  return DifferentShare(aul, aulReference, pixWidth, rg, PRG_REFERENCE_TOLERANCE);
}

// The build folder's screenshots, emptied before a run so that the run's
// picture is the only one there.
inline std::filesystem::path EmptyTheScreenshots(void) {
  const std::filesystem::path pathShots = std::filesystem::path(VIMO_TEST_CONTENT_ROOT) / "Temp" / "ScreenShots";
  std::error_code ec;
  std::filesystem::remove_all(pathShots, ec);
  return pathShots;
}

// Removes what a picture run left: its screenshots and its own folder.
inline void RemoveThePictureRun(const std::filesystem::path &pathShots, const char *strFolder) {
  std::error_code ec;
  std::filesystem::remove_all(pathShots, ec);
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace prg
