#pragma once
// A character's voice line (the replicated call that carries the sound):
// it plays only while the voices option is on and the character's own
// conditions hold, at full volume and pitch, as a voice-over that ducks the
// other channels of its list.

#include "Engine/Base/Types.h"

class CBaseSound;
class CSoundSource;

// TRUE when the line plays; FALSE (the source untouched) without a source
// or a sound, with prj_bVoices off or when the conditions do not hold.
BOOL pupPlayVoiceLine(CSoundSource *pssVoice, CBaseSound *pbsLine, BOOL bConditionsHold);
