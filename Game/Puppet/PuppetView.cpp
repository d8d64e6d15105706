/*
 * Hands a viewer's placement and velocity to the vibration system, reading strength and device
 * from two globals at the moment of the call, so a change to either counts from the next call.
 * Only the strength is declared here as a console variable.
 */
#include "Game/Puppet/PuppetView.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"

FLOAT prj_fGamepadVibrationStrength = 0.5f;
INDEX prjCurrentInputDevice = 1;

// Kept in the player's profile.
static constexpr SDeclHint _adhProfileOption[] = {{"profileoption", ""}};
static constexpr SDeclRecord _adrPuppetView[] = {
  MD_GLOBAL(prj_fGamepadVibrationStrength, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK).Hints(_adhProfileOption),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetView", _adrPuppetView);

void pupAddViewFeedback(CEntity *penViewer, const QuatVect &qvView, const Vector3f &vVelocity) {
  vibAddViewer(penViewer, qvView, vVelocity, prj_fGamepadVibrationStrength, inpGetDevice(prjCurrentInputDevice));
}
