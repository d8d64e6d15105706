// The OpenEXR reader on outside bytes: a picture of the size it reports or a
// refusal, no access out of bounds, and no picture larger than the bytes
// hold.

#include "Engine/Graphics/Texture/Fuzz/PictureReaderFuzz.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzPictureReader(pubData, ctBytes, TEX_EXR_MAX_SIDE, texLoadEXR, fuzzTouchPixels);
  return 0;
}
