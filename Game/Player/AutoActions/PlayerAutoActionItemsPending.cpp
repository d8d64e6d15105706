// Stand-ins for the key items, the materialising and the beam until their
// own file joins: the item actions complete at once and hold no tool, the
// beam holds the player.

#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Puppet/Tools/CharacterTool.h"

void CVQ1PlayerAutoActionHandler::PickUpKeyItem(void) {}
void CVQ1PlayerAutoActionHandler::DrawAndPlaceKeyItem(void) {}
void CVQ1PlayerAutoActionHandler::ReleaseItemTool(void) { pah_pctItemTool = nullptr; }
BOOL CVQ1PlayerAutoActionHandler::StepPickItem(void) { return TRUE; }
BOOL CVQ1PlayerAutoActionHandler::StepUseItem(void) { return TRUE; }
BOOL CVQ1PlayerAutoActionHandler::StepAppearing(void) { return TRUE; }
BOOL CVQ1PlayerAutoActionHandler::StepTravelingInBeam(void) { return FALSE; }
