#pragma once
// One button of a screen's bottom bar (AuxButtonHolder.h): a focusable
// button holding a key cap or pad picture and a label, and what it shows
// and which command presses it in each input mode.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Input/Bindings/SystemCommands.h"

class CButtonWidget;

// What a button does on its own instead of calling the screen's handler.
enum AuxButtonAutoAction : INDEX {
  ABAA_NONE = 0,    // the screen's "Aux<n>_OnClick"
  ABAA_BACK = 1,    // closes the screen with MC_BACK
  ABAA_SELECT = 2,  // clicks the marked widget of the default group
};

// The look and the trigger of a button in one input mode.
class CAuxButtonModeData {
public:
  IDENT abmd_idMode;
  // Shown in a key cap.
  CString abmd_strShortcut;
  CString abmd_strLabel;
  // Shown in place of a key cap (a pad button).
  Ptr<CImageMatrix> abmd_pimImage;
  MenuCommand abmd_mcTrigger = MC_NONE;
};

class CAuxButton {
public:
  // Children of the holder, owned by it as widgets; null until first used.
  CButtonWidget *ab_pwidAuxButton = nullptr;
  CButtonWidget *ab_pwidShortcut = nullptr;
  CButtonWidget *ab_pwidLabel = nullptr;
  CStaticStackArray<CAuxButtonModeData> ab_aabmdModes;
  // The centre along the bar, 0 to 1.
  FLOAT ab_fNormPosition = 0.0f;
  AuxButtonAutoAction ab_abaaAutoAction = ABAA_NONE;

  CAuxButton() { ab_aabmdModes.SetAllocationStep(16); }
  // The entry of the mode; null when the button has none.
  CAuxButtonModeData *FindMode(const IDENT &idMode);
  // The entry of the mode, a new empty one when there was none.
  CAuxButtonModeData &GetOrAddMode(const IDENT &idMode);
};
