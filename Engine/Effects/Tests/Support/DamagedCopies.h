#pragma once
// Damaged copies of a file's bytes for the bad-input tests: the file cut at
// a few lengths, and about forty single bytes each set to 0xFF, 0x7F and 0.
// Each copy is handed to a function with the length to read.

#include <gtest/gtest.h>
#include <algorithm>
#include <cstddef>
#include <string>

template<class F> void fxtForEachDamagedCopy(const std::string &strSeed, F fnPlay) {
  const size_t ctSize = strSeed.size();
  for (size_t ctCut : {(size_t)0, (size_t)1, (size_t)12, ctSize / 3, ctSize / 2, ctSize - 1}) {
    SCOPED_TRACE(ctCut);
    fnPlay(strSeed, std::min(ctCut, ctSize));
  }
  for (size_t iAt = 0; iAt < ctSize; iAt += std::max<size_t>(ctSize / 40, 1)) {
    SCOPED_TRACE(iAt);
    for (unsigned char ubValue : {(unsigned char)0xFF, (unsigned char)0x7F, (unsigned char)0x00}) {
      std::string strDamaged = strSeed;
      strDamaged[iAt] = (char)ubValue;
      fnPlay(strDamaged, strDamaged.size());
    }
  }
}
