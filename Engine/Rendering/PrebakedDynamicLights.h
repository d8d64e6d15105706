#pragma once
// Which version of a baked texture is in use: the one with the light of
// dynamic lights baked in, or the one without. Textures that ship both read
// the setting at every use; changing it asks for a texture reload.

#include "Engine/Base/Types.h"

extern BOOL ren_bPrebakedDynamicLights;
