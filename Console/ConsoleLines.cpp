#include "Console/ConsoleLines.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX ccn_iLastLines = 5;

static constexpr SDeclRecord _adrConsoleLines[] = {
  MD_GLOBAL(ccn_iLastLines, "INDEX").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Core", "Console/ConsoleLines", _adrConsoleLines);

CConsoleLines::CConsoleLines() {
  cl_astrLines.SetAllocationStep(64);
  cl_oslSounds.Create(1);
  // On first resolve: a console made without content costs no load.
  resObtainResource(cl_presChat, mdTypeOf<CBaseSound>(), 3, FALSE, FALSE, 3, CCN_CHAT_SOUND, "");
}

void CConsoleLines::AddLine(const char *strLine) {
  cl_astrLines.Push() = strLine != nullptr ? strLine : "";
  // A setting of 0 or less records no time and leaves the stored ones be.
  if (ccn_iLastLines > 0) {
    while (cl_atmLastLines.Count() >= ccn_iLastLines) cl_atmLastLines.RemoveAtKeepOrder(0);
    cl_atmLastLines.Push() = timGetRealTime();
  }
  cl_ctLines++;
  // Reading the pointer follows a reloaded sound to its successor.
  CBaseSound *pbs = dynamic_cast<CBaseSound *>(cl_presChat.Get());
  if (pbs != nullptr) cl_oslSounds.GetChannel(0)->Play(pbs, 0);
}

void CConsoleLines::UpdateSounds(const Time &tmNow) { cl_oslSounds.Update(tmNow); }
