/*
 * Registers the capture file's name as a constant variable and, when one is set, has the store's
 * voice hook play that file.
 */
#include "Network/VoiceChat/VoiceCaptureFile.h"
#include "Platform/Store/StoreVoice.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <string>

CString vo_strCaptureFile;

static constexpr SDeclRecord _adrVoiceCaptureFile[] = {
  MD_GLOBAL(vo_strCaptureFile, "CString").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_CONSTANT),
};
MD_DECLARE_BLOCK("Engine", "Network/VoiceChat/VoiceCaptureFile", _adrVoiceCaptureFile);

void voApplyCaptureFile(void) {
  // With no file named, the recording is left alone and nothing is logged.
  if (vo_strCaptureFile.IsEmpty()) return;
  std::string strError;
  if (!stoFeedVoiceFromFile(vo_strCaptureFile.ConstData(), TRUE, strError)) {
    conError("The voice is not fed from a file: %1\n", strError.c_str());
  }
}
