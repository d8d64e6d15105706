#pragma once
// What the mixer's tests share: 16-bit tones, and the measures taken of
// rendered frames (frequency by zero crossings, loudness).

#include "Engine/Base/Types.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A sine tone of the frequency, frames of the channels (every channel the
// same unless only one is asked for), at the amplitude of a full scale.
inline std::vector<SWORD> attTone(FLOAT fHz, ULONG ulRate, INDEX ctFrames, INDEX ctChannels = 1,
                                  FLOAT fAmplitude = 0.5f, INDEX iOnlyChannel = -1) {
  std::vector<SWORD> asw((size_t)ctFrames * ctChannels, 0);
  for (INDEX i = 0; i < ctFrames; i++) {
    const SWORD sw = (SWORD)lrint(32767.0 * fAmplitude * sin(2.0 * 3.14159265358979 * fHz * i / ulRate));
    for (INDEX c = 0; c < ctChannels; c++) {
      if (iOnlyChannel < 0 || iOnlyChannel == c) asw[(size_t)i * ctChannels + c] = sw;
    }
  }
  return asw;
}

// One channel of interleaved frames, from frame iFirst on (ct frames, all
// that are left for -1).
inline std::vector<FLOAT> attChannel(const std::vector<FLOAT> &af, INDEX ctChannels, INDEX iChannel,
                                     INDEX iFirst = 0, INDEX ct = -1) {
  std::vector<FLOAT> afOut;
  const INDEX ctFrames = (INDEX)af.size() / ctChannels;
  const INDEX iEnd = ct < 0 ? ctFrames : std::min(ctFrames, iFirst + ct);
  for (INDEX i = iFirst; i < iEnd; i++) afOut.push_back(af[(size_t)i * ctChannels + iChannel]);
  return afOut;
}

// The frequency of a tone from its rising zero crossings, measured between
// the first and the last one.
inline DOUBLE attFrequency(const std::vector<FLOAT> &af, ULONG ulRate) {
  INDEX iFirst = -1, iLast = -1, ctCrossings = 0;
  for (size_t i = 1; i < af.size(); i++) {
    if (af[i - 1] < 0.0f && af[i] >= 0.0f) {
      if (iFirst < 0) iFirst = (INDEX)i;
      iLast = (INDEX)i;
      ctCrossings++;
    }
  }
  if (ctCrossings < 2) return 0.0;
  return (DOUBLE)(ctCrossings - 1) * ulRate / (DOUBLE)(iLast - iFirst);
}

inline DOUBLE attRMS(const std::vector<FLOAT> &af) {
  DOUBLE dSum = 0.0;
  for (FLOAT f : af) dSum += (DOUBLE)f * f;
  return af.empty() ? 0.0 : sqrt(dSum / (DOUBLE)af.size());
}

inline FLOAT attPeak(const std::vector<FLOAT> &af) {
  FLOAT fPeak = 0.0f;
  for (FLOAT f : af) fPeak = std::max(fPeak, std::fabs(f));
  return fPeak;
}

// An environment variable set (or unset, for null) while the object lives,
// given back after.
class CAttEnvironment {
public:
  CAttEnvironment(const char *strName, const char *strValue) : ae_strName(strName) {
    const char *strOld = getenv(strName);
    ae_bHad = strOld != nullptr;
    if (ae_bHad) ae_strOld = strOld;
    if (strValue != nullptr) {
      setenv(strName, strValue, 1);
    } else {
      unsetenv(strName);
    }
  }
  ~CAttEnvironment() {
    if (ae_bHad) {
      setenv(ae_strName.c_str(), ae_strOld.c_str(), 1);
    } else {
      unsetenv(ae_strName.c_str());
    }
  }
  CAttEnvironment(const CAttEnvironment &) = delete;
  CAttEnvironment &operator=(const CAttEnvironment &) = delete;

private:
  std::string ae_strName, ae_strOld;
  bool ae_bHad = false;
};

// The interleaved float frames of a raw file that SDL's disk driver wrote.
inline std::vector<FLOAT> attReadRawFrames(const std::string &strPath) {
  std::vector<FLOAT> af;
  FILE *pf = fopen(strPath.c_str(), "rb");
  if (pf == nullptr) return af;
  FLOAT afChunk[1024];
  size_t ct;
  while ((ct = fread(afChunk, sizeof(FLOAT), 1024, pf)) > 0) af.insert(af.end(), afChunk, afChunk + ct);
  fclose(pf);
  return af;
}

// The frames from the first one louder than the threshold on, up to ct.
inline std::vector<FLOAT> attFromOnset(const std::vector<FLOAT> &af, INDEX ctChannels, FLOAT fThreshold,
                                       INDEX ct) {
  const INDEX ctFrames = (INDEX)af.size() / ctChannels;
  for (INDEX i = 0; i < ctFrames; i++) {
    for (INDEX c = 0; c < ctChannels; c++) {
      if (std::fabs(af[(size_t)i * ctChannels + c]) <= fThreshold) continue;
      const INDEX iEnd = std::min(ctFrames, i + ct);
      return std::vector<FLOAT>(af.begin() + (size_t)i * ctChannels, af.begin() + (size_t)iEnd * ctChannels);
    }
  }
  return std::vector<FLOAT>();
}

inline void attPutWord(std::vector<UBYTE> &aub, UWORD uw) {
  aub.push_back((UBYTE)uw);
  aub.push_back((UBYTE)(uw >> 8));
}

// A mono ADPCM (tag 2) format record of 256-byte blocks of 500 samples at
// 22050 Hz, with the seven standard coefficient pairs: 50 bytes.
inline std::vector<UBYTE> attADPCMFormat(void) {
  std::vector<UBYTE> aub;
  attPutWord(aub, 2);  // tag
  attPutWord(aub, 1);  // channels
  attPutWord(aub, 22050);
  attPutWord(aub, 0);
  attPutWord(aub, 11155);  // bytes a second
  attPutWord(aub, 0);
  attPutWord(aub, 256);  // block alignment
  attPutWord(aub, 4);    // bits
  attPutWord(aub, 32);   // extra bytes
  attPutWord(aub, 500);  // samples per block
  attPutWord(aub, 7);
  const SWORD aswCoefficients[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  for (SWORD sw : aswCoefficients) attPutWord(aub, (UWORD)sw);
  return aub;
}

// One 256-byte ADPCM block: predictor 0, a delta, the two first samples,
// then nibbles of 0 (each sample predicted as the one before): it decodes
// to the first sample, then 499 of the second.
inline std::vector<UBYTE> attADPCMBlock(SWORD swFirst, SWORD swSecond) {
  std::vector<UBYTE> aub;
  aub.push_back(0);
  attPutWord(aub, 16);
  attPutWord(aub, (UWORD)swSecond);  // the block keeps the second sample first
  attPutWord(aub, (UWORD)swFirst);
  aub.resize(256, 0);
  return aub;
}
