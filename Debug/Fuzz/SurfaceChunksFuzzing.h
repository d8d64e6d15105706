#pragma once
// What the surface map's fuzz entry does with one input, shared with the
// test that runs it over damaged files: the bytes are read as a whole
// surface map into a main layer, until the end or the first refusal.
// Whatever the bytes, no read passes the end, the layers nest no deeper
// than the reader allows, every colour is opaque and every ratio the reader
// makes from the file's values lies in 0..1.

#include "Debug/Editor/Terrain/SurfaceChunks.h"
#include "Engine/Base/Fuzz/FuzzStream.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Rendering/Terrain/TerrainSurface.h"
#include <cmath>
#include <string>
#include <vector>

// The layers under the layer, itself included, checked on the way.
inline INDEX dbgCheckSurfaceLayers(const CTerrainLayer &tl, INDEX iDepth) {
  FUZZ_CHECK(iDepth <= SRF_MAX_LAYER_DEPTH);
  FUZZ_CHECK((tl.tl_colColor >> 24) == 0xFF);
  for (const CTerrainLayerConstraint *ptlc : {&tl.tl_tlcMinSlope, &tl.tl_tlcMaxSlope}) {
    FUZZ_CHECK(ptlc->tlc_fValue >= 0.0f && ptlc->tlc_fValue <= 1.0f);
    FUZZ_CHECK(ptlc->tlc_fFade >= 0.0f && ptlc->tlc_fFade <= 1.0f);
  }
  FUZZ_CHECK(std::isfinite(tl.tl_fCoverage) && std::isfinite(tl.tl_fNoise) && tl.tl_fNoise >= 0.0f);
  INDEX ct = 1;
  for (INDEX i = 0; i < tl.tl_aChildren.Count(); i++) ct += dbgCheckSurfaceLayers(tl.tl_aChildren[i], iDepth + 1);
  return ct;
}

// The number of layers read (the main layer counts as one).
inline INDEX dbgFuzzSurfaceChunks(const uint8_t *pubData, size_t ctBytes) {
  CStream strm;
  fuzzFillStream(strm, pubData, ctBytes);
  CExceptionContext ec;
  CTerrainLayer tlMain;
  ReadSurfaceMap_t(ec, strm, tlMain);
  FUZZ_CHECK(strm.GetPos() <= strm.GetSize());
  // A whole read takes the whole file.
  FUZZ_CHECK(ec.HasException() || strm.GetPos() == strm.GetSize());
  return dbgCheckSurfaceLayers(tlMain, 1);
}

// A chunk's identifier and size as the file holds them.
inline void dbgPutChunkHeader(std::string &str, const char *strID, ULONG ulSize) {
  str.append(strID, 4);
  for (INDEX i = 0; i < 4; i++) str.push_back((char)(ulSize >> (8 * i)));
}

// A whole chunk: its header and its data.
inline std::string dbgSurfaceChunk(const char *strID, const std::string &strData) {
  std::string str;
  dbgPutChunkHeader(str, strID, (ULONG)strData.size());
  return str + strData;
}

// The stored form of 32-bit values.
inline std::string dbgSurfaceWord(ULONG ul) {
  std::string str;
  for (INDEX i = 0; i < 4; i++) str.push_back((char)(ul >> (8 * i)));
  return str;
}
inline std::string dbgSurfaceFloats(std::initializer_list<FLOAT> af) {
  std::string str;
  for (FLOAT f : af) {
    ULONG ul = 0;
    memcpy(&ul, &f, sizeof(ul));
    str += dbgSurfaceWord(ul);
  }
  return str;
}

// A "NAME" chunk and its padding to a multiple of 4 from the parent's
// start, when the count before it was one.
inline std::string dbgSurfaceName(const std::string &strName) {
  std::string str = dbgSurfaceChunk("NAME", dbgSurfaceWord((ULONG)strName.size()) + strName);
  str.append((4 - str.size() % 4) % 4, '\0');
  return str;
}

// A "TERM" chunk with the colour's three values.
inline std::string dbgSurfaceColour(SWORD swRed, SWORD swGreen, SWORD swBlue) {
  std::string strValues;
  for (SWORD sw : {swRed, swGreen, swBlue}) {
    strValues.push_back((char)(sw & 0xFF));
    strValues.push_back((char)((UWORD)sw >> 8));
  }
  return dbgSurfaceChunk("TERM", dbgSurfaceChunk("DIFC", strValues) + std::string(2, '\0'));
}

// The file's magic and type, then the chunks.
inline std::string dbgSurfaceMap(const std::string &strChunks) { return "TERRAGENSURFMAP2" + strChunks; }

// Good files: an empty main layer; a named main layer with its colour and
// densities, an unknown chunk, and a child with a child of its own.
inline std::vector<std::string> dbgSurfaceChunkSeeds(void) {
  const std::string strDens = dbgSurfaceChunk(
    "DENS", dbgSurfaceChunk("COVR", dbgSurfaceFloats({0.25f})) + dbgSurfaceChunk("VARI", dbgSurfaceFloats({0.16f})) +
              dbgSurfaceChunk("ALTE", dbgSurfaceFloats({1, 0})) + dbgSurfaceChunk("ALTL", dbgSurfaceFloats({-4, 32})) +
              dbgSurfaceChunk("ALTF", dbgSurfaceFloats({5, 14})) + dbgSurfaceChunk("SLPE", dbgSurfaceFloats({0, 1})) +
              dbgSurfaceChunk("SLPL", dbgSurfaceFloats({1, 0})) + dbgSurfaceChunk("SLPF", dbgSurfaceFloats({0.5f, 9})) +
              dbgSurfaceChunk("OTHR", "abcd"));
  const std::string strGrandchild = dbgSurfaceChunk("SRFL", dbgSurfaceName("Snow"));
  const std::string strChild = dbgSurfaceChunk("SRFL", dbgSurfaceName("Rock") + dbgSurfaceColour(300, -3, 128) + strGrandchild);
  const std::string strMain =
    dbgSurfaceChunk("SRFL", dbgSurfaceName("Ground") + dbgSurfaceColour(10, 20, 30) + strDens +
                              dbgSurfaceChunk("SKIP", "xyz") + std::string(1, '\0') + strChild);
  return {dbgSurfaceMap(dbgSurfaceChunk("SRFL", "")), dbgSurfaceMap(dbgSurfaceChunk("HEAD", "1234") + strMain)};
}
