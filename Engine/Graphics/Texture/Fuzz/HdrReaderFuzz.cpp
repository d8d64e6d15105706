// The Radiance reader on outside bytes: a picture of the size it reports or
// a refusal, no access out of bounds, and no picture larger than the bytes
// can encode.

#include "Engine/Graphics/Texture/Fuzz/PictureReaderFuzz.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzPictureReader(pubData, ctBytes, TEX_HDR_MAX_SIDE, texLoadHDR, fuzzTouchPixels);
  return 0;
}
