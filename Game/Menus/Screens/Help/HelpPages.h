#pragma once
// The help pages as data, and what every page does with its data: the
// build of its frame, columns, captions and pictures, the captions set for
// the current input device, and the captions' vertical placement.

#include "Engine/Base/Types.h"
#include "Game/Menus/Screens/Help/HelpScreens.h"

class CInputBindings;

struct SHelpPage {
  INDEX hp_ctColumns;
  const char *hp_astrPictures[HELP_MAX_COLUMNS];
  const char *hp_astrCaptions[HELP_MAX_COLUMNS];
  // Button 3: Continue on pages 1 to 3, Return on page 4.
  const char *hp_strButton;
  // With three columns, the share of the free height above the outer and
  // the middle captions.
  FLOAT hp_fOuterShare;
  FLOAT hp_fMiddleShare;
};

#define HELP_PAGE_COUNT 4

// Page 1 to 4; another number trips the code guard and gives page 1.
const SHelpPage &menGetHelpPage(INDEX iPage);

// The page's widgets into the screen: the framed main panel, its columns
// with a caption over a picture each, and the bar with Back and the page's
// button 3. Without a main panel the code guard trips and only the bar is
// made, so the page can still be closed.
void menBuildHelpPage(CMenuScreen *pms, INDEX iPage, CHelpCaptions &hc);

// When the menus' input mode has changed since the captions were last set
// and the player's profile with its bindings is there: the mode's device
// ("GamepadX" for the game pad, "Keyboard+Mouse" otherwise), and when that
// is another device than before, every caption set again with its commands
// named by that device's keys. Without a profile the captions that were
// never set show their texts as they stand, and the mode is looked at again
// the next time.
void menUpdateHelpTexts(INDEX iPage, CHelpCaptions &hc);

// How far each column's caption reaches up from the bottom of a column w
// wide and H high (reference units, rounded), from the captions' measured
// heights; the column's picture ends 8 units above it. The outer captions
// take the taller one's height, so the outer pictures match; three-column
// pages spread the free height by the page's shares, two-column pages by
// half.
void menPlaceHelpCaptions(const SHelpPage &hp, FLOAT fColumnWidth, FLOAT fColumnHeight,
                          const FLOAT afCaptionHeight[HELP_MAX_COLUMNS], INDEX aiLift[HELP_MAX_COLUMNS]);
