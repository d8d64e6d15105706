#pragma once
// Reading pictures from bytes and taking back the bytes a writer wrote, for
// the picture file tests.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The result of reading bytes: the pixels, or the error text.
struct SPictureRead {
  std::vector<ULONG> pr_aul;
  PIX pr_pixW = 0, pr_pixH = 0;
  std::string pr_strError;
};

// fRead(ec, strm, pixW, pixH) is the reader.
template<class FRead> SPictureRead pftReadPicture(const std::vector<UBYTE> &aub, FRead fRead) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  SPictureRead pr;
  ULONG *pul = fRead(ec, strm, pr.pr_pixW, pr.pr_pixH);
  pr.pr_strError = ec.GetText();
  EXPECT_EQ(pul == nullptr, ec.HasException() != 0);
  if (pul != nullptr) {
    pr.pr_aul.assign(pul, pul + (size_t)pr.pr_pixW * pr.pr_pixH);
    memFree(pul);
  }
  return pr;
}

// Every byte of a memory stream.
inline std::vector<UBYTE> pftStreamBytes(CStream &strm) {
  CExceptionContext ec;
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  if (!aub.empty()) strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  return aub;
}
