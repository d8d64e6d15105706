#include "Platform/Audio/AudioADPCM.h"
#include <SDL2/SDL.h>
#include <cstring>
#include <vector>

// The RIFF image's ceiling: SDL's reader takes a chunk size of 32 bits.
#define AUD_ADPCM_MAX_IMAGE 0x7FFFFF00

static void AudPutLong(std::vector<UBYTE> &aub, ULONG ul) {
  for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)(ul >> (8 * i)));
}

static void AudPutTag(std::vector<UBYTE> &aub, const char *strTag) { aub.insert(aub.end(), strTag, strTag + 4); }

SWORD *pltDecodeADPCM(const void *pvFormat, SLONG slFormatBytes, const void *pvData, SLONG slBytes,
                      SLONG &slFrames) {
  slFrames = 0;
  if (pvFormat == nullptr || slFormatBytes < 18 || slBytes <= 0 || pvData == nullptr) return nullptr;
  if ((SQUAD)slFormatBytes + slBytes + 64 > AUD_ADPCM_MAX_IMAGE) return nullptr;
  const UBYTE *pubFormat = static_cast<const UBYTE *>(pvFormat);
  const UWORD uwChannels = (UWORD)(pubFormat[2] | (pubFormat[3] << 8));
  // RIFF chunks keep even sizes; a pad byte follows an odd one.
  std::vector<UBYTE> aubImage;
  aubImage.reserve((size_t)slFormatBytes + (size_t)slBytes + 48);
  AudPutTag(aubImage, "RIFF");
  AudPutLong(aubImage, 0);
  AudPutTag(aubImage, "WAVE");
  AudPutTag(aubImage, "fmt ");
  AudPutLong(aubImage, (ULONG)slFormatBytes);
  aubImage.insert(aubImage.end(), pubFormat, pubFormat + slFormatBytes);
  // The record says how many extra bytes follow it: exactly those it holds.
  const UWORD uwExtra = (UWORD)(slFormatBytes - 18);
  aubImage[20 + 16] = (UBYTE)uwExtra;
  aubImage[20 + 17] = (UBYTE)(uwExtra >> 8);
  if (slFormatBytes & 1) aubImage.push_back(0);
  AudPutTag(aubImage, "data");
  AudPutLong(aubImage, (ULONG)slBytes);
  const UBYTE *pubData = static_cast<const UBYTE *>(pvData);
  aubImage.insert(aubImage.end(), pubData, pubData + slBytes);
  if (slBytes & 1) aubImage.push_back(0);
  const ULONG ulRiff = (ULONG)aubImage.size() - 8;
  for (INDEX i = 0; i < 4; i++) aubImage[4 + i] = (UBYTE)(ulRiff >> (8 * i));

  SDL_RWops *prw = SDL_RWFromConstMem(aubImage.data(), (int)aubImage.size());
  if (prw == nullptr) return nullptr;
  SDL_AudioSpec as;
  Uint8 *pubPCM = nullptr;
  Uint32 ulPCMBytes = 0;
  if (SDL_LoadWAV_RW(prw, 1, &as, &pubPCM, &ulPCMBytes) == nullptr) return nullptr;
  const ULONG ulFrameBytes = 2UL * uwChannels;
  if (as.format != AUDIO_S16LSB || as.channels != uwChannels || uwChannels == 0 || ulPCMBytes < ulFrameBytes) {
    SDL_FreeWAV(pubPCM);
    return nullptr;
  }
  slFrames = (SLONG)(ulPCMBytes / ulFrameBytes);
  return reinterpret_cast<SWORD *>(pubPCM);
}

void pltFreeDecodedAudio(SWORD *psw) { SDL_FreeWAV(reinterpret_cast<Uint8 *>(psw)); }
