/*
 * Brackets the play of one level: the start clears the used flags, and the stop merges the keys of
 * programs flagged since then into two list files. The recording flag and the level name are
 * shared between the two calls.
 */
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderRecording.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"

static BOOL sha_bRecording = FALSE;
static CString sha_strRecordedLevel;

BOOL shaIsRecordingShaders(void) { return sha_bRecording; }

// Level names come from world files: only plain names make a file name.
static BOOL IsPlainLevelName(const char *strName) {
  // Refusing a leading dot also rules out "." and "..".
  if (strName == nullptr || strName[0] == 0 || strName[0] == '.') return FALSE;
  INDEX ct = 0;
  for (const char *pch = strName; *pch != 0; pch++, ct++) {
    const char ch = *pch;
    const BOOL bPlain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '_' || ch == '-' || ch == '.' || ch == ' ';
    // The count is zero-based here, so 128 characters pass and the 129th is refused.
    if (!bPlain || ct >= 128) return FALSE;
  }
  return TRUE;
}

CString shaGetLevelListFile(const char *strLevel) {
  const CString strBase = CString(strLevel != nullptr ? strLevel : "").GetFileBaseName();
  if (!IsPlainLevelName(strBase)) return CString();
  return CString("temp:/ShaderCache/") + strBase + ".txt";
}

void shaStartShaderRecording(const char *strLevel) {
  // Only logged: recording then starts over under the new name with cleared flags.
  if (sha_bRecording) conError("Shader recording started twice!\n");
  sha_bRecording = TRUE;
  sha_strRecordedLevel = strLevel != nullptr ? strLevel : "";
  CStaticArray<TGfxProgram> &agp = gfx_agpPrograms.ht_aRecords;
  for (INDEX i = 0; i < agp.Count(); i++) agp[i].gp_ulFlags &= ~GFXPF_USED;
}

void shaStopShaderRecording(const char *strLevel) {
  if (!sha_bRecording) return;
  const CString strName = strLevel != nullptr ? strLevel : "";
  // Also only logged; the list goes under the name given here, not the one from the start.
  if (strName != sha_strRecordedLevel) conError("Inconsistent shader recording resource!\n");
  const CString strFile = shaGetLevelListFile(strName);
  if (strFile.IsEmpty()) {
    conError("Cannot record shaders under the level name '%1'\n", strName);
  } else {
    shaMergeShaderList(strFile);
  }
  // Written even when the level's own name was refused.
  shaMergeShaderList("temp:/ShaderCache/AllLevels.txt");
  sha_bRecording = FALSE;
}
