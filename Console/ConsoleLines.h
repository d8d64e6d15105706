#pragma once
// The lines the game console shows, the times of the newest of them, and
// its chat sound: every line added plays the chat sound on the console's
// one channel, so a line that follows another at once cuts its sound off.
// The console keeps its own sound list, which it updates itself.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#include "Engine/Sound/Sources/OwnSoundList.h"

class CResource;

// Console variable: how many of the newest lines' times are kept (5).
extern INDEX ccn_iLastLines;

// The chat sound every console line plays.
#define CCN_CHAT_SOUND "Content/BrovikVimo/Sounds/Menu/Chat.wav"

class CConsoleLines {
public:
  CStaticStackArray<CString> cl_astrLines;   // oldest first
  CStaticStackArray<Time> cl_atmLastLines;   // real times of the newest lines, oldest first
  INDEX cl_ctLines = 0;                      // lines added
  COwnSoundList cl_oslSounds;                // one channel, for the chat sound
  Ptr<CResource> cl_presChat;                // the chat sound, loaded when first played

  // The list and its channel, and the chat sound asked of the stock (it
  // loads when first played).
  CConsoleLines();
  CConsoleLines(const CConsoleLines &) = delete;
  CConsoleLines &operator=(const CConsoleLines &) = delete;

  // Appends the line, records its time while ccn_iLastLines is positive
  // (the oldest times go when that many are kept already) and plays the
  // chat sound with no flags.
  void AddLine(const char *strLine);
  // The console's frame of its sound list.
  void UpdateSounds(const Time &tmNow);
};
