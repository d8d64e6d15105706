#pragma once
// The power a text or letter effect gets in a frame, from the text's
// timing (txtGetTextTiming, TextQueue.h): the effect's life curve at the
// life fraction times its phase's curve at the phase fraction. A letter
// runs d = delay x its index behind the text: its phase comes from t - d
// and its life fraction is the text's minus d / total, not clamped.
// The effect's active flag is the caller's to check.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/Text/TextQueue.h"

FLOAT txtGetTextEffectPower(const STextTiming &tt, const CTextEffect &tfx);
FLOAT txtGetLetterEffectPower(const STextTiming &tt, const CLetterEffect &lfx, INDEX iLetterInText);
