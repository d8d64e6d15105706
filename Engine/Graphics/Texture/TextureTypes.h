#pragma once
// The texture vocabulary: flags, pixel formats, per-platform mip settings
// and the size rules of texture content. Content holds, frame after frame
// and face after face, one full mip chain per face; a chain runs from level
// 0 down to 1 x 1 (level i is max(1, w >> i) x max(1, h >> i), at most 16
// levels). Sizes are 64-bit: a chain of a 32768 x 32768 texture passes 2^32.

#include "Engine/Base/Types.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"

enum TexFlags : ULONG {
  TXF_MIPMAPS = 0x1UL,             // content and device texture carry full chains
  TXF_CUBEMAP = 0x2UL,             // six faces per frame; width equals height
  TXF_CONSTANT = 0x4UL,            // never reduced or compressed by quality settings
  TXF_RESIDENT = 0x8UL,            // keeps its pixel block; never gets a proxy
  TXF_LIGHTMAP = 0x10UL,           // the light-map quality class
  TXF_PACKED = 0x20UL,             // the content bytes are a zlib stream
  TXF_ALTDXTC = 0x40UL,            // saved only; nothing depends on it
  TXF_NORMAP = 0x80UL,             // the normal-map quality class
  TXF_ATLAS = 0x100UL,             // an atlas page (or part of one): never reduced
  TXF_SPLIT = 0x200UL,             // the content is in split-plane encoding
  TXF_NOPWL = 0x400UL,             // no piece-wise linear gamma for Xenon
  TXF_ATLASINGCHECKED = 0x4000000UL,
  TXF_WASSPLIT = 0x8000000UL,      // the content was split in its file
  TXF_DONTPACK = 0x10000000UL,     // do not zlib-pack at the next save
  TXF_ACQUIRED = 0x20000000UL,     // device textures borrowed, never released here
  TXF_MODIFIED = 0x40000000UL,     // the pixel block is newer than the content
  TXF_RELEASE = 0x80000000UL,      // free the content once it is on the device
};

enum TexFormat : INDEX {
  TXF_NONE = 0,
  TXF_YV12 = 1,
  TXF_RGB8 = 2,
  TXF_RGBA8 = 3,
  TXF_RGB5 = 4,
  TXF_RGBA4 = 5,
  TXF_LA8 = 6,
  TXF_L8 = 7,
  TXF_A8 = 8,
  TXF_RGBc = 9,
  TXF_RGBAc = 10,
  TXF_RGBcA = 11,
  TXF_RGBE8 = 12,
};
#define TEX_TXF_MIN 0
#define TEX_TXF_MAX 12

// The largest side of a texture; larger ones are refused as content of the
// wrong size before anything is allocated.
#define TEX_MAX_SIDE 32768
// The largest content in bytes.
#define TEX_MAX_CONTENT_BYTES ((SQUAD)0x7FFFFFF0)
// Levels of the longest chain.
#define TEX_MAX_LEVELS 16
// The most frames a texture's content may hold; more are refused as
// content of the wrong size.
#define TEX_MAX_FRAMES 65535

// One platform's mip settings of a texture (a reflected record).
struct CPlatformMip {
  ULONG pm_ePlatforms = PLA_XENON | PLA_CELL;  // EPlatform flags
  INDEX pm_i1stMip = 1;
  BOOL pm_bCompress = FALSE;

  // After an edit: the first mip is kept within 0..8.
  void mdPostChange(void);
};

// The format its content is stored in (GFX_FORMAT_NONE for TXF_NONE, TXF_YV12
// and values outside TEX_TXF_MIN..TEX_TXF_MAX).
GfxColorFormat texContentFormat(TexFormat tf);
BOOL texHasAlpha(TexFormat tf);
BOOL texIsCompressed(TexFormat tf);
// Whether the format lies within TEX_TXF_MIN..TEX_TXF_MAX.
BOOL texIsValidFormat(INDEX iFormat);
// The texture format a device texture of that format is adopted as.
TexFormat texFormatFromGfx(GfxColorFormat gcf);

// Bytes of one level: max(w, m) x max(h, m) x bits / 8 with m the format's
// block side.
SQUAD texLevelSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight);
// Levels of the chain of a w x h texture (1 for sizes below 1).
INDEX texChainLevels(PIX pixWidth, PIX pixHeight);
// Bytes of the first ctLevels levels of a chain (all of them for -1).
SQUAD texChainSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, INDEX ctLevels = -1);
// Bytes of content: chain x faces x frames.
SQUAD texContentSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, INDEX ctFaces, INDEX ctFrames);
// The split size of content of that plain size (RGB 3/4, LA 2/4, L and A 1/4).
SQUAD texSplitSize(TexFormat tf, SQUAD sqPlainSize);

// The names of a platform set joined with ",", "<unknown_platform>" when none.
CString texPlatformSetName(ULONG ulPlatforms);
