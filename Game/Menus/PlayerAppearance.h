#pragma once
// What the player settings menu edits of a player's looks before it is
// stored in the profile: the character model, the player's name, the chosen
// entry, the preview's zoom and the models offered.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define PLAYER_APPEARANCE_DEFAULT_NAME "Brovik Jorr"

struct SPlayerAppearance {
  CString pa_strModel;
  CString pa_strName;
  INDEX pa_iChoice = 0;
  FLOAT pa_fPreviewZoom = 1.0f;
  CStaticStackArray<CString> pa_astrModels;
};

// The defaults: Brovik Jorr's model (its path without the file-name marker)
// and name, the first entry, zoom 1 and no models offered (the list grows
// two at a time).
void InitPlayerAppearance(SPlayerAppearance &pa);
