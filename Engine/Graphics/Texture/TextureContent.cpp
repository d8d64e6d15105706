// The stored encodings of texture content: the size check that guards
// every use of content bytes, zlib packing, the split-plane encoding and
// byte swapping. Content is trusted only after ValidateContentSize.

#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Archives/ZlibStream.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>
#include <cstring>
#include <utility>

// Lets callers refuse a stream before allocating for its claimed size: 1000 packed bytes are
// accepted for at most 1000 * 1032 + 64 = 1032064 bytes. The multiplication is done in 64 bits, so
// large counts do not wrap.
BOOL texCouldInflateTo(SQUAD sqPacked, SQUAD sqSize) {
  // Deflate expands by at most 1032 to 1, plus the zlib header.
  return sqPacked >= 0 && sqPacked * 1032 + 64 >= sqSize;
}

// A negative expected size means the header itself makes no sense, so it fails even when sqSize is
// the same negative number. Callers use that by passing -1 just to get the error logged.
BOOL CBaseTexture::ValidateContentSize(SQUAD sqSize, BOOL bAsRGBA8, BOOL bSplit) {
  const SQUAD sqExpected = GetExpectedContentSize(bAsRGBA8, bSplit);
  if (sqExpected >= 0 && sqSize == sqExpected) return TRUE;
  CString strFile = obGetOwningFileName(this);
  if (!strHasSuffix(strFile, ".tex")) strFile = "";
  conError("Texture '%7' has content of wrong size (%1x%2, F:%3, %4 instead of %5 bytes)! (%6)\n", tx_pixWidth,
           tx_pixHeight, (INDEX)tx_eFormat, sqSize, sqExpected,
           CString::FromObjectAddress(this, mdGetDataType()->GetNameText()), strFile);
  return FALSE;
}

// Zeroing the size and format, not just the bytes, is what makes the refusal stick: LoadContent
// and mdPreWrite return early on such a texture, so the bad content is neither fetched again nor
// written.
void CBaseTexture::DropBadContent(void) {
  tx_pixWidth = tx_pixHeight = 0;
  tx_eFormat = TXF_NONE;
  tx_aubContent.Clear();
  FreeUnpacked();
}

void CBaseTexture::FreeUnpacked(void) {
  memFree(tx_pubUnpacked);
  tx_pubUnpacked = nullptr;
  tx_slUnpackedSize = 0;
}

// Works only on content that is not packed yet; the flag is the caller's to check. Content of a
// wrong size is dropped, while a failed or useless compression leaves the bytes and flags as they
// were.
void CBaseTexture::PackContent(void) {
  const SQUAD sqSize = tx_aubContent.Count();
  if (!ValidateContentSize(sqSize, FALSE, (tx_ulFlags & TXF_SPLIT) != 0)) {
    DropBadContent();
    return;
  }
  // The bound of 1.1 x size + 32 bytes, in 64 bits.
  const SQUAD sqBound = sqSize + sqSize / 10 + 32;
  // 1000 bytes need a bound of 1000 + 100 + 32 = 1132. Content whose bound passes the limit simply
  // stays unpacked.
  if (sqBound > TEX_MAX_CONTENT_BYTES) return;
  CStaticArray<UBYTE> aubPacked;
  aubPacked.New((INDEX)sqBound);
  SLONG slPacked = (SLONG)sqBound;
  // slPacked goes in as the capacity and comes back as the packed size. A result that saves
  // nothing is thrown away.
  if (!zlib_Compressor.Compress(tx_aubContent.sa_pItems, (SLONG)sqSize, aubPacked.sa_pItems, slPacked) ||
      slPacked >= sqSize) {
    return;
  }
  aubPacked.Resize(slPacked);
  tx_aubContent = std::move(aubPacked);
  tx_ulFlags |= TXF_PACKED;
}

// Returns the number of bytes written, at most sqSize; it does not judge them, so the caller must
// pass the result to ValidateContentSize.
SQUAD CBaseTexture::UnpackContent(UBYTE *pubTarget, SQUAD sqSize) {
  SLONG slUnpacked = (SLONG)std::min<SQUAD>(sqSize, TEX_MAX_CONTENT_BYTES);
  if (zlib_Compressor.Decompress(tx_aubContent.sa_pItems, tx_aubContent.Count(), pubTarget, slUnpacked)) {
    return slUnpacked;
  }
  // Not a zlib stream: the bytes as they are; a wrong size shows in the
  // size check that follows.
  const SQUAD sqCopied = std::min<SQUAD>(sqSize, tx_aubContent.Count());
  if (sqCopied > 0) memcpy(pubTarget, tx_aubContent.sa_pItems, (size_t)sqCopied);
  // With the flag gone, later calls treat the stored bytes as raw instead of trying to inflate
  // them.
  tx_ulFlags &= ~(ULONG)TXF_PACKED;
  return sqCopied;
}

// ---- Split-plane encoding

namespace {

// The planes of a 32-bit format: byte indices into the pixel (0 blue, 1
// green, 2 red, 3 alpha), 4 for luminance.
struct STexPlanes {
  INDEX ct;
  INDEX ai[4];
};

// Only the first ct entries count, the zeros after them are filler. A count of 0 (compressed and
// remaining formats) tells SplitContent and JoinContent to use blocks or a straight copy. The
// 16-bit formats are listed with the 32-bit ones because their content also has four bytes a
// pixel.
STexPlanes SplitPlanesOf(TexFormat tf) {
  switch (tf) {
    case TXF_RGB8: case TXF_RGB5: return {3, {2, 1, 0, 0}};
    case TXF_RGBA8: case TXF_RGBA4: case TXF_RGBE8: return {4, {2, 1, 0, 3}};
    case TXF_L8: return {1, {4, 0, 0, 0}};
    case TXF_LA8: return {2, {4, 3, 0, 0}};
    case TXF_A8: return {1, {3, 0, 0, 0}};
    default: return {0, {0, 0, 0, 0}};
  }
}

// The weights add up to 256, so a grey pixel keeps its value (200 * 256 >> 8 = 200) and a
// luminance texture survives repeated splitting and joining.
UBYTE TexLuminance(const UBYTE *pubPixel) {
  return (UBYTE)((55 * pubPixel[2] + 182 * pubPixel[1] + 19 * pubPixel[0]) >> 8);
}

// Stores each plane as differences between neighbouring pixels, modulo 256: values 10, 12, 5
// become 10, 2, 249. The previous value restarts at 0 for every plane, and JoinPixels must do the
// same.
void SplitPixels(const UBYTE *pubPlain, UBYTE *pubSplit, SQUAD ctPixels, const STexPlanes &tp) {
  for (INDEX iPlane = 0; iPlane < tp.ct; iPlane++) {
    UBYTE *pubPlane = pubSplit + iPlane * ctPixels;
    const INDEX iByte = tp.ai[iPlane];
    UBYTE ubPrevious = 0;
    for (SQUAD i = 0; i < ctPixels; i++) {
      const UBYTE *pubPixel = pubPlain + i * 4;
      const UBYTE ub = iByte == 4 ? TexLuminance(pubPixel) : pubPixel[iByte];
      pubPlane[i] = (UBYTE)(ub - ubPrevious);
      ubPrevious = ub;
    }
  }
}

void JoinPixels(const UBYTE *pubSplit, UBYTE *pubPlain, SQUAD ctPixels, const STexPlanes &tp) {
  // Missing alpha is opaque; alpha-only pixels are black.
  for (SQUAD i = 0; i < ctPixels; i++) {
    pubPlain[i * 4 + 0] = pubPlain[i * 4 + 1] = pubPlain[i * 4 + 2] = 0;
    pubPlain[i * 4 + 3] = 255;
  }
  for (INDEX iPlane = 0; iPlane < tp.ct; iPlane++) {
    const UBYTE *pubPlane = pubSplit + iPlane * ctPixels;
    const INDEX iByte = tp.ai[iPlane];
    UBYTE ub = 0;
    for (SQUAD i = 0; i < ctPixels; i++) {
      // The byte cast undoes the wrap of the split: 10, 2, 249 sums to 10, 12 and 261, which is 5
      // again.
      ub = (UBYTE)(ub + pubPlane[i]);
      UBYTE *pubPixel = pubPlain + i * 4;
      if (iByte == 4) {
        pubPixel[0] = pubPixel[1] = pubPixel[2] = ub;
      } else {
        pubPixel[iByte] = ub;
      }
    }
  }
}

// DXT blocks in 16-bit words: colour 0 of every block (delta), colour 1
// (delta), the index words, then the alpha words of 16-byte blocks.
void SplitBlocks(const UBYTE *pubPlain, UBYTE *pubSplit, SQUAD ctBlocks, INDEX ctBlockWords) {
  const UWORD *puwPlain = (const UWORD *)pubPlain;
  UWORD *puwSplit = (UWORD *)pubSplit;
  const INDEX iColor = ctBlockWords - 4;  // the colour block follows the alpha block
  UWORD uwPrevious0 = 0, uwPrevious1 = 0;
  for (SQUAD i = 0; i < ctBlocks; i++) {
    const UWORD *puwBlock = puwPlain + i * ctBlockWords;
    // For 100 blocks the words land at 0 for colour 0, 100 for colour 1, 200 for the indices and
    // 400 for alpha. JoinBlocks relies on the same offsets. Blocks of 4 words have iColor 0, so
    // the alpha loop does nothing.
    puwSplit[i] = (UWORD)(puwBlock[iColor] - uwPrevious0);
    puwSplit[ctBlocks + i] = (UWORD)(puwBlock[iColor + 1] - uwPrevious1);
    uwPrevious0 = puwBlock[iColor];
    uwPrevious1 = puwBlock[iColor + 1];
    puwSplit[2 * ctBlocks + 2 * i] = puwBlock[iColor + 2];
    puwSplit[2 * ctBlocks + 2 * i + 1] = puwBlock[iColor + 3];
    for (INDEX j = 0; j < iColor; j++) puwSplit[4 * ctBlocks + 4 * i + j] = puwBlock[j];
  }
}

// Mirrors SplitBlocks by summing the colour differences modulo 65536. A sum carries from the low
// byte to the high one, so the words must be in this machine's order before the call.
void JoinBlocks(const UBYTE *pubSplit, UBYTE *pubPlain, SQUAD ctBlocks, INDEX ctBlockWords) {
  const UWORD *puwSplit = (const UWORD *)pubSplit;
  UWORD *puwPlain = (UWORD *)pubPlain;
  const INDEX iColor = ctBlockWords - 4;
  UWORD uw0 = 0, uw1 = 0;
  for (SQUAD i = 0; i < ctBlocks; i++) {
    UWORD *puwBlock = puwPlain + i * ctBlockWords;
    uw0 = (UWORD)(uw0 + puwSplit[i]);
    uw1 = (UWORD)(uw1 + puwSplit[ctBlocks + i]);
    puwBlock[iColor] = uw0;
    puwBlock[iColor + 1] = uw1;
    puwBlock[iColor + 2] = puwSplit[2 * ctBlocks + 2 * i];
    puwBlock[iColor + 3] = puwSplit[2 * ctBlocks + 2 * i + 1];
    for (INDEX j = 0; j < iColor; j++) puwBlock[j] = puwSplit[4 * ctBlocks + 4 * i + j];
  }
}

// Words of one DXT block of the format (0 for uncompressed formats).
INDEX BlockWordsOf(TexFormat tf) {
  if (tf == TXF_RGBc) return 4;
  if (tf == TXF_RGBAc || tf == TXF_RGBcA) return 8;
  return 0;
}

}  // namespace

// Expects plain content of the right size in this machine's order; null means the texture's own
// content. The result is built in a separate array, so the source may be the very content it
// replaces. Only TXF_SPLIT is set here; clearing TXF_PACKED is up to the caller.
void CBaseTexture::SplitContent(const UBYTE *pubPlain, SQUAD sqSize) {
  if (pubPlain == nullptr) {
    pubPlain = tx_aubContent.sa_pItems;
    sqSize = tx_aubContent.Count();
  }
  const SQUAD sqSplit = texSplitSize(tx_eFormat, sqSize);
  CStaticArray<UBYTE> aubSplit;
  aubSplit.New((INDEX)sqSplit);
  const INDEX ctBlockWords = BlockWordsOf(tx_eFormat);
  const STexPlanes tp = SplitPlanesOf(tx_eFormat);
  if (ctBlockWords > 0) {
    SplitBlocks(pubPlain, aubSplit.sa_pItems, sqSize / (ctBlockWords * 2), ctBlockWords);
  } else if (tp.ct > 0) {
    SplitPixels(pubPlain, aubSplit.sa_pItems, sqSize / 4, tp);
  } else if (sqSplit > 0) {
    memcpy(aubSplit.sa_pItems, pubPlain, (size_t)sqSplit);
  }
  tx_aubContent = std::move(aubSplit);
  tx_ulFlags |= TXF_SPLIT;
}

// With null it joins the texture's content in place and clears the split and swap state. With a
// buffer it leaves content and flags alone and puts the result into tx_pubUnpacked. FALSE means
// the size did not fit and nothing was changed.
BOOL CBaseTexture::JoinContent(UBYTE *pubSplit, SQUAD sqSize) {
  const BOOL bContent = pubSplit == nullptr;
  if (bContent) {
    pubSplit = tx_aubContent.sa_pItems;
    sqSize = tx_aubContent.Count();
  }
  if (sqSize != GetExpectedContentSize(FALSE, TRUE)) return FALSE;
  const SQUAD sqPlain = GetExpectedContentSize(FALSE, FALSE);
  const INDEX ctBlockWords = BlockWordsOf(tx_eFormat);
  const STexPlanes tp = SplitPlanesOf(tx_eFormat);
  // Delta-coded words must be summed in this machine's order.
  if (ctBlockWords > 0 && tx_bSwapPending) SwapContentBytes(sqSize, TRUE, pubSplit);
  UBYTE *pubPlain = (UBYTE *)memAllocateRaw((size_t)std::max<SQUAD>(sqPlain, 1));
  if (ctBlockWords > 0) {
    JoinBlocks(pubSplit, pubPlain, sqPlain / (ctBlockWords * 2), ctBlockWords);
  } else if (tp.ct > 0) {
    JoinPixels(pubSplit, pubPlain, sqPlain / 4, tp);
  } else if (sqPlain > 0) {
    memcpy(pubPlain, pubSplit, (size_t)sqPlain);
  }
  if (bContent) {
    tx_aubContent.New((INDEX)sqPlain);
    if (sqPlain > 0) memcpy(tx_aubContent.sa_pItems, pubPlain, (size_t)sqPlain);
    memFree(pubPlain);
    tx_ulFlags &= ~(ULONG)TXF_SPLIT;
    tx_bSwapPending = FALSE;
  } else {
    // MakeContentUsable passes tx_pubUnpacked itself as the source, so it may be freed only now
    // that the join has read it.
    memFree(tx_pubUnpacked);
    tx_pubUnpacked = pubPlain;
    tx_slUnpackedSize = (SLONG)sqPlain;
  }
  return TRUE;
}

// Reverses 2-byte words for compressed content and 4-byte pixels otherwise; leftover bytes shorter
// than a word stay. A second call undoes the first, so tx_bSwapPending must be kept exact.
void CBaseTexture::SwapContentBytes(SQUAD sqSize, BOOL bCompressed, UBYTE *pubBytes) {
  const SQUAD sqWord = bCompressed ? 2 : 4;
  for (SQUAD i = 0; i + sqWord <= sqSize; i += sqWord) std::reverse(pubBytes + i, pubBytes + i + sqWord);
}

// The unpacked buffer, when there is one, always holds plain content in
// this machine's byte order; the content keeps the file's encoding (and
// the swap pending with it) until it is made plain itself.
UBYTE *CBaseTexture::MakeContentUsable(void) {
  // Returns a pointer the texture owns, either the unpacked buffer or the content itself, which
  // callers compare with tx_pubUnpacked to tell which. Null means there was no content or it was
  // bad and has been dropped.
  const BOOL bSplit = (tx_ulFlags & TXF_SPLIT) != 0;
  const BOOL bCompressed = texIsCompressed(tx_eFormat);
  if (tx_pubUnpacked != nullptr) {
    if (ValidateContentSize(tx_slUnpackedSize, FALSE, FALSE)) return tx_pubUnpacked;
    DropBadContent();
    return nullptr;
  }
  if (tx_aubContent.Count() == 0) return nullptr;
  if (tx_ulFlags & TXF_PACKED) {
    const SQUAD sqExpected = GetExpectedContentSize(FALSE, bSplit);
    if (sqExpected < 0) {
      ValidateContentSize(-1, FALSE, bSplit);
      DropBadContent();
      return nullptr;
    }
    // A stream that cannot hold that much is refused before the buffer.
    if (!texCouldInflateTo(tx_aubContent.Count(), sqExpected) && tx_aubContent.Count() < sqExpected) {
      ValidateContentSize(tx_aubContent.Count(), FALSE, bSplit);
      DropBadContent();
      return nullptr;
    }
    tx_pubUnpacked = (UBYTE *)memAllocateRaw((size_t)std::max<SQUAD>(sqExpected, 1));
    const SQUAD sqUnpacked = UnpackContent(tx_pubUnpacked, sqExpected);
    tx_slUnpackedSize = (SLONG)sqUnpacked;
    if (!ValidateContentSize(sqUnpacked, FALSE, bSplit)) {
      DropBadContent();
      return nullptr;
    }
    if (bSplit) {
      // The size was just checked against the same split expectation, so the join accepts it.
      JoinContent(tx_pubUnpacked, sqUnpacked);
      // Uncompressed planes are single bytes and have no byte order, so joined pixels need no
      // swap.
      if (!bCompressed) return tx_pubUnpacked;
    }
    // Split blocks were already swapped inside the join; a second swap would undo that.
    // tx_bSwapPending stays set because tx_aubContent still holds the file's order.
    if (tx_bSwapPending && !(bSplit && bCompressed)) SwapContentBytes(tx_slUnpackedSize, bCompressed, tx_pubUnpacked);
    return tx_pubUnpacked;
  }
  if (!ValidateContentSize(tx_aubContent.Count(), FALSE, bSplit)) {
    DropBadContent();
    return nullptr;
  }
  // Joining also clears tx_bSwapPending, so the swap below touches only content that was never
  // split.
  if (bSplit) JoinContent(nullptr, tx_aubContent.Count());
  if (tx_bSwapPending) {
    SwapContentBytes(tx_aubContent.Count(), bCompressed, tx_aubContent.sa_pItems);
    tx_bSwapPending = FALSE;
  }
  return tx_aubContent.sa_pItems;
}

// Moves the usable form into tx_aubContent and gives up the extra buffer, leaving one plain copy.
// On FALSE there is no content left to work with.
BOOL CBaseTexture::MakeContentPlain(void) {
  UBYTE *pubPlain = MakeContentUsable();
  if (pubPlain == nullptr) return FALSE;
  if (pubPlain == tx_pubUnpacked) {
    tx_aubContent.New(tx_slUnpackedSize);
    if (tx_slUnpackedSize > 0) memcpy(tx_aubContent.sa_pItems, tx_pubUnpacked, (size_t)tx_slUnpackedSize);
    FreeUnpacked();
  }
  tx_ulFlags &= ~(ULONG)(TXF_PACKED | TXF_SPLIT);
  tx_bSwapPending = FALSE;
  return TRUE;
}
