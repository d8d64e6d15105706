/*
 * Fills the table of filtering mode names; a string's position is its mode number, so the order
 * must stay.
 */
#include "Engine/Graphics/TextureFilterNames.h"

const CString gfx_astrFilteringModeNames[GFX_FILTERING_MODES] = {
  "Point-sampling", "bilinear-nearest-none", "nearest-bilinear-none", "Bilinear",
  "Mipmap point-sampling", "bilinear-nearest-nearest", "nearest-bilinear-nearest", "Mipmap bilinear",
  "nearest-nearest-linear", "Sharpen trilinear", "nearest-bilinear-linear", "Trilinear",
};
