#pragma once
// How a bake layer's colour image goes onto the pixels beneath: a clear
// colour, a blend type, the active channels, a channel swizzle and what of
// the mask weighs the layer. The swizzle is shared with the mix baker.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

enum LayerBlendType : INDEX {
  LBT_BLEND = 0,
  LBT_SHADE = 1,
  LBT_ADD = 2,
  LBT_MULTIPLY = 3,
  LBT_GRAYFADE = 4,
  LBT_OPAQUE = 5,
  LBT_INVERT_OPAQUE = 6,
  LBT_INVERSE_MULTIPLY = 6,  // an older name of the same value, composed as invert opaque
};

// Bit set of the channels a layer writes.
enum LayerChannels : ULONG {
  LC_R = 1,
  LC_G = 2,
  LC_B = 4,
  LC_A = 8,
};

enum MaskAlphaPolicy : INDEX {
  MAP_ALPHA_MASKS = 0,
  MAP_RGB_MASKS = 1,
  MAP_ALPHA_MASKS_RGB_SHADES = 2,
  MAP_R_MASKS = 3,
  MAP_G_MASKS = 4,
  MAP_B_MASKS = 5,
};

// A channel swizzle: M[source][position] is 1 where the output byte at the
// position (alpha, red, green, blue from the top) takes the source byte.
struct SSwizzleMatrix {
  UBYTE sm_aaubTakes[4][4] = {};
};

class CLayerBlending {
public:
  COLOR lb_colCanvasClear = 0;                         // "Clear color"; alpha 0: no clear
  LayerBlendType lb_lmmMixMode = LBT_BLEND;            // "Blend type"
  LayerChannels lb_lcChannels = (LayerChannels)15;     // "Active channels"
  CString lb_strChannelSwizzling = "RGBA";             // "Channel swizzling"
  MaskAlphaPolicy lb_mapMaskAlphaPolicy = MAP_ALPHA_MASKS;  // "Mask alpha policy"

  // The matrix of a swizzle text ("RGBA" when it is not 4 characters);
  // FALSE when no letter of it names a channel.
  static BOOL GetSwizzleMatrix(const CString &strSwizzle, SSwizzleMatrix &sm);
};

// Each output byte from the first source the matrix names (alpha, red,
// green, blue), 0 where none.
COLOR texApplySwizzle(COLOR col, const SSwizzleMatrix &sm);
// A four-character text rotated right by one (RGBA becomes ARGB) so that
// its positions address the packed colour's bytes from the top; a text of
// any other length counts as the default.
void texRotateChannelText(const CString &str, const char *strDefault, char achRotated[4]);
