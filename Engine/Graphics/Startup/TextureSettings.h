#pragma once
// The texture settings that the device report shows: size limits and base
// mip levels per texture kind, and the low-quality switches.

#include "Engine/Base/Types.h"

extern PIX tex_pixMaxSize, cmp_pixMaxSize, nmp_pixMaxSize, lmp_pixMaxSize;
extern INDEX tex_iBaseMip, cmp_iBaseMip, nmp_iBaseMip, lmp_iBaseMip;
extern BOOL tex_bLowQuality, cmp_bLowQuality, nmp_bLowQuality, lmp_bLowQuality;
extern BOOL tex_bNoProgressBar;

// Clamped to 16..4096 and rounded down to a power of two.
PIX texClampMaxSize(PIX pixSize);
