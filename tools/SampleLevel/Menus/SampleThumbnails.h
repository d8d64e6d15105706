#pragma once
// The levels' default thumbnail of the sample content, painted by the
// writer: a small landscape (sky, sun and hills in the menus' greens), the
// same on every run; the level screens show it beside the sample level.

#include "Engine/Base/Types.h"

class CStaticTexture;

#define SMP_THUMBNAIL_WIDTH 128
#define SMP_THUMBNAIL_HEIGHT 64

// A new opaque texture of the picture, held by no file yet.
CStaticTexture *smpNewDefaultThumbnail(void);
