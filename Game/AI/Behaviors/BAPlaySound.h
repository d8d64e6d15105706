#pragma once
// The behaviour action that makes a character say something: its scheme
// term on the character's mouth source, or, without a term, its own sound
// with its volume and pitch.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"

class CBaseSound;
class CPuppetEntity;

class CBAPlaySound {
public:
  IDENT ba_idTerm;                 // empty: the sound below
  Ptr<CBaseSound> ba_pbsSound;
  FLOAT ba_fVolume = 1.0f;
  FLOAT ba_fPitch = 1.0f;

  // TRUE when something played.
  BOOL Execute(CPuppetEntity *pen);
};
