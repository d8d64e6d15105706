// The console's switch of knock-outs and the names of their codes.
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutCode.h"
#include "Engine/Reflection/Declare/Declare.h"

// Any value but 0 makes FindKnockOutAnimation try the "Simple" names first; it does not switch
// knock-outs off.
INDEX prj_bDisableRagdollDeaths = 0;

namespace {

constexpr ULONG _ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
constexpr SDeclHint _adhVersion1[] = {{"version", "1"}};

// The last text of each entry repeats _astrStrengths in KnockOutCode.cpp, which is indexed by the
// enum's value. A new strength needs a name and a wider range check there as well.
constexpr SDeclEnumEntry _adeeStrength[] = {
  {RTS_WEAK, "RTS_WEAK", "Weak"}, {RTS_MEDIUM, "RTS_MEDIUM", "Medium"}, {RTS_STRONG, "RTS_STRONG", "Strong"}};
// Kept equal to _astrDirections in the same way.
constexpr SDeclEnumEntry _adeeDir[] = {
  {RTD_BACK, "RTD_BACK", "Back"},   {RTD_UP, "RTD_UP", "Up"},       {RTD_FRONT, "RTD_FRONT", "Front"},
  {RTD_LEFT, "RTD_LEFT", "Left"},   {RTD_RIGHT, "RTD_RIGHT", "Right"}, {RTD_DOWN, "RTD_DOWN", "Down"},
  {RTD_FROMBELOW, "RTD_FROMBELOW", "FromBelow"}};

constexpr SDeclRecord _adrKnockOuts[] = {
  MD_GLOBAL(prj_bDisableRagdollDeaths, "INDEX").Alias("Disable ragdoll deaths").Flags(_ulSavedCvar).Hints(_adhVersion1),
  mdEnum<RagdollTransitionStrength>("RagdollTransitionStrength", _adeeStrength),
  mdEnum<RagdollTransitionDir>("RagdollTransitionDir", _adeeDir),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Legged/KnockOuts", _adrKnockOuts);
