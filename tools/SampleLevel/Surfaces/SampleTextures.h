#pragma once
// The sample content's textures, painted by the writer: mipmapped RGBA8
// pictures that tile seamlessly (each edge meets the opposite one), made
// the same on every run (the noise is hashed from the pixel, never seeded
// from the clock). Row 0 is the picture's top.

#include "Engine/Base/Types.h"

class CStaticTexture;

enum SampleTexture : INDEX {
  STX_CRATE = 0,     // a crate's face: planks in a frame of boards with nails, one face a picture
  STX_PLANKS,        // four planks with grain and staggered joints
  STX_METAL,         // brushed plates with seams and rivets, two by two
  STX_FLOOR,         // two by two floor tiles, light and dark, with grout
  STX_CONCRETE,      // cast concrete with pores, a formwork joint and tie holes
  STX_STONE,         // rough broken stone with cracks
  STX_GRUNT_CLOTH,   // olive twill with worn patches
  STX_WALKER_CLOTH,  // blue with light horizontal stripes
  STX_HUNTER_CLOTH,  // crimson with dark rosettes
  STX_PLAYER_CLOTH,  // sand with brown diamonds
  STX_SKIN,          // a light, faintly mottled skin, tinted by each material
  STX_COUNT,
};

// The texture's name in a file ("Crate", "Planks", ...).
const char *smpGetTextureName(SampleTexture stx);
// A new texture (not in a file) of the kind.
CStaticTexture *smpNewTexture(SampleTexture stx);
