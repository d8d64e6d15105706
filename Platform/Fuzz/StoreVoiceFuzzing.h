#pragma once
// Any bytes as a voice block from another player: decoding answers a result
// and never writes past the buffer it is given, whatever the bytes.

#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreVoice.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

inline void stofuzzVoiceBlock(const uint8_t *pubData, size_t ctSize) {
  static CStoreService ss;
  CStoreVoice &voice = ss.Voice();
  // The first byte picks the buffer's size, so small buffers are tried too.
  const size_t ctBuffer = ctSize > 0 ? (size_t)pubData[0] * 180 : 0xB000;
  // A guard after the buffer shows a write past its end.
  std::vector<uint8_t> aub(ctBuffer + 64, 0xA5);
  ULONG ulWritten = 0xFFFFFFFF;
  const INDEX iResult = voice.DecompressVoice(pubData, (ULONG)ctSize, aub.data(), (ULONG)ctBuffer, ulWritten);
  if (iResult != STO_VOICE_OK && ulWritten != 0) abort();
  if (ulWritten > ctBuffer || ulWritten % 2 != 0) abort();
  for (size_t i = ctBuffer; i < aub.size(); i++) {
    if (aub[i] != 0xA5) abort();
  }
}
