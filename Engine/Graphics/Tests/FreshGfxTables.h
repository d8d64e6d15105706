#pragma once
// Empties the texture and buffer tables, so that later tests find them as a
// fresh program does (handles start at one again, no records are left).

#include "Engine/Graphics/Device/GfxTables.h"

inline void GfxTestForgetTables(void) {
  gfxResetTables();
  gfx_atxTextures.Clear();
  gfx_agbBuffers.Clear();
}
