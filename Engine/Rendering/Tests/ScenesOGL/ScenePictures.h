#pragma once
// Reference pictures of the scene tests: 24-bit TGA inside a gzip layer
// (the engine's own writers and readers), kept under Tests/Data. A picture
// matches when at most 1 % of its pixels differ from the reference by more
// than 8 in a channel. A missing reference is written from the picture and
// the test skips with its path; under CI=true a missing reference fails.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The scene pictures' references are kept here unless a test names the
// Data folder of its own subsystem.
#define SCENE_PICTURE_FOLDER "Engine/Rendering/Tests/Data/"

inline std::string scenePicturePath(const char *strName, const char *strFolder = SCENE_PICTURE_FOLDER) {
  return testSourcePath(strFolder) + strName;
}

// Writes the pixels (0xAARRGGBB, top row first) as a gzipped 24-bit TGA.
inline BOOL scenePictureWrite(const std::string &strPath, PIX pixWidth, PIX pixHeight, const std::vector<ULONG> &aul) {
  CExceptionContext ec;
  CStream strmMemory;
  strmMemory.CreateMemoryStream();
  {
    CStreamStack ss;
    ss.SetMode("w");
    ss.OpenStream(ec, &strmMemory);
    if (!ec.HasException()) ss.PushCompressedLayer(ec);
    if (ec.HasException()) return FALSE;
    CStream &strm = ss.Build();
    texSaveTGA(ec, strm, aul.data(), pixWidth, pixHeight, FALSE);
    if (!ec.HasException()) ss.Finish_t(ec);
    if (ec.HasException()) return FALSE;
  }
  const SLONG slSize = strmMemory.GetSize();
  std::vector<UBYTE> aub((size_t)slSize);
  strmMemory.SetPos_t(ec, 0);
  if (slSize > 0) strmMemory.Read_t(ec, aub.data(), slSize);
  if (ec.HasException()) return FALSE;
  FILE *pf = fopen(strPath.c_str(), "wb");
  if (pf == nullptr) return FALSE;
  const BOOL bWritten = fwrite(aub.data(), 1, aub.size(), pf) == aub.size();
  return fclose(pf) == 0 && bWritten;
}

// Reads a gzipped TGA of the size; FALSE when it is missing or differs in
// shape (a damaged file fails through the readers' own checks).
inline BOOL scenePictureRead(const std::string &strPath, PIX pixWidth, PIX pixHeight, std::vector<ULONG> &aul) {
  FILE *pf = fopen(strPath.c_str(), "rb");
  if (pf == nullptr) return FALSE;
  std::vector<UBYTE> aubFile;
  UBYTE aubChunk[4096];
  for (size_t ct; (ct = fread(aubChunk, 1, sizeof(aubChunk), pf)) > 0;) aubFile.insert(aubFile.end(), aubChunk, aubChunk + ct);
  fclose(pf);
  CExceptionContext ec;
  CStream strmMemory;
  strmMemory.CreateMemoryStream_t(ec, aubFile.data(), (SLONG)aubFile.size());
  CStreamStack ss;
  ss.SetMode("r");
  if (!ec.HasException()) ss.OpenStream(ec, &strmMemory);
  if (!ec.HasException()) ss.PushCompressedLayer(ec);
  if (ec.HasException()) return FALSE;
  CStream &strm = ss.Build();
  PIX pixW = 0, pixH = 0;
  BOOL bAlpha = FALSE;
  ULONG *pul = texLoadTGA(ec, strm, pixW, pixH, bAlpha);
  if (pul == nullptr) return FALSE;
  const BOOL bShape = pixW == pixWidth && pixH == pixHeight;
  if (bShape) aul.assign(pul, pul + (size_t)pixW * pixH);
  memFree(pul);
  return bShape;
}

enum ScenePictureResult { SPR_MATCHES, SPR_DIFFERS, SPR_WRITTEN, SPR_UNREADABLE };

inline ScenePictureResult scenePictureCompare(const char *strName, PIX pixWidth, PIX pixHeight,
                                              const std::vector<ULONG> &aul, INDEX &ctDifferent, std::string &strPath,
                                              const char *strFolder = SCENE_PICTURE_FOLDER) {
  strPath = scenePicturePath(strName, strFolder);
  ctDifferent = -1;
  if (aul.size() != (size_t)pixWidth * pixHeight) return SPR_UNREADABLE;
  std::vector<ULONG> aulReference;
  if (!scenePictureRead(strPath, pixWidth, pixHeight, aulReference)) {
    const char *strCI = getenv("CI");
    if (strCI != nullptr && std::string(strCI) == "true") return SPR_UNREADABLE;
    return scenePictureWrite(strPath, pixWidth, pixHeight, aul) ? SPR_WRITTEN : SPR_UNREADABLE;
  }
  ctDifferent = gfxTestCountDifferentPixels(aul.data(), aulReference.data(), (INDEX)aul.size(), 8);
  return ctDifferent * 100 <= (INDEX)aul.size() ? SPR_MATCHES : SPR_DIFFERS;
}

// The same with the reference in another folder below the source root.
#define SCENE_PICTURE_EXPECT_MATCH_IN(strFolder, strName, pixWidth, pixHeight, aul)                    \
  do {                                                                                                \
    INDEX ctDifferent_ = -1;                                                                          \
    std::string strPath_;                                                                             \
    const ScenePictureResult spr_ =                                                                   \
      scenePictureCompare(strName, pixWidth, pixHeight, aul, ctDifferent_, strPath_, strFolder);     \
    if (spr_ == SPR_WRITTEN) GTEST_SKIP() << "reference written: " << strPath_;                       \
    ASSERT_NE(spr_, SPR_UNREADABLE) << "no reference image " << strPath_;                            \
    EXPECT_EQ(spr_, SPR_MATCHES) << ctDifferent_ << " pixels differ from " << strPath_;               \
  } while (0)
#define SCENE_PICTURE_EXPECT_MATCH(strName, pixWidth, pixHeight, aul) \
  SCENE_PICTURE_EXPECT_MATCH_IN(SCENE_PICTURE_FOLDER, strName, pixWidth, pixHeight, aul)
