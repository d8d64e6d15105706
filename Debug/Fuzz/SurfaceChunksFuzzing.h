#pragma once
// What the layered surface file's fuzz entry does with one input, shared
// with the test that runs it over damaged files: the bytes are walked as a
// file of chunks, "TERM" ones read into a layer and all others skipped, until
// the end or the first error. Whatever the bytes, no read passes the end,
// and each chunk read whole counts exactly the bytes the stream moved by.

#include "Debug/Surface/SurfaceChunks.h"
#include "Engine/Base/Fuzz/FuzzStream.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstring>
#include <string>
#include <vector>

// The number of "TERM" chunks read whole.
inline INDEX dbgFuzzSurfaceChunks(const uint8_t *pubData, size_t ctBytes) {
  CStream strm;
  fuzzFillStream(strm, pubData, ctBytes);
  CExceptionContext ec;
  SSurfaceLayer sl;
  INDEX ctLayers = 0;
  ULONG ulCount = 0;
  while (!ec.HasException() && strm.GetSize() - strm.GetPos() >= 4) {
    const SLONG slStart = strm.GetPos();
    char achID[5] = {0, 0, 0, 0, 0};
    strm.Peek_t(ec, achID, 4);
    FUZZ_CHECK(!ec.HasException());
    const ULONG ulBefore = ulCount;
    if (strcmp(achID, "TERM") == 0) {
      const ULONG ulTaken = ReadTERMChunk_t(ec, strm, sl);
      if (ec.HasException()) {
        FUZZ_CHECK(ulTaken == 0);
        break;
      }
      FUZZ_CHECK(ulTaken >= 8 && (SLONG)ulTaken == strm.GetPos() - slStart);
      FUZZ_CHECK((sl.sl_colDiffuse >> 24) == 0xFF);
      ulCount += ulTaken;
      SkipChunkPadding_t(ec, strm, ulCount);
      ctLayers++;
    } else {
      SkipChunk_t(ec, strm, ulCount);
    }
    FUZZ_CHECK(strm.GetPos() <= strm.GetSize());
    if (ec.HasException()) break;
    FUZZ_CHECK(strm.GetPos() > slStart);
    FUZZ_CHECK((SLONG)(ulCount - ulBefore) == strm.GetPos() - slStart);
    FUZZ_CHECK(ulCount % 4 == 0);
  }
  return ctLayers;
}

// A chunk's identifier and size as the file holds them.
inline void dbgPutChunkHeader(std::string &str, const char *strID, ULONG ulSize) {
  str.append(strID, 4);
  for (INDEX i = 0; i < 4; i++) str.push_back((char)(ulSize >> (8 * i)));
}

// Good files: an empty layer; a layer with its colour (300, -5, 128) and an
// unknown sub-chunk of 5 bytes, then another chunk that is skipped.
inline std::vector<std::string> dbgSurfaceChunkSeeds(void) {
  std::string strEmpty;
  dbgPutChunkHeader(strEmpty, "TERM", 0);
  std::string strLayer;
  dbgPutChunkHeader(strLayer, "TERM", 32);
  dbgPutChunkHeader(strLayer, "DIFC", 6);
  strLayer.append("\x2c\x01\xfb\xff\x80\x00\x00\x00", 8);
  dbgPutChunkHeader(strLayer, "SLOP", 5);
  strLayer.append("abcde\0\0\0", 8);
  dbgPutChunkHeader(strLayer, "BLOK", 2);
  strLayer.append("xy\0\0", 4);
  return {strEmpty, strLayer};
}
