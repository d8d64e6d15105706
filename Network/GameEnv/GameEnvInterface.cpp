/*
 * Gives the base behaviour of a game environment, which also serves as the built-in default when
 * no module's environment is current. Initialize starts the sockets API that the destructor later
 * shuts down. Session enumeration runs through one search object: starting replaces it, Update
 * drives it, results are taken from it one at a time, and stopping deletes it. Session properties
 * live in a string map, while achievements and leaderboard writes reach no service here.
 */
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Network/Discovery/LocalSessionSearch.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include <cstring>

CDataType *CGameEnv_ChangedDLCEvent::mdGetDataType(void) const { return mdTypeOf<CGameEnv_ChangedDLCEvent>(); }

CGameEnvInterface::~CGameEnvInterface() {
  // The search's socket goes before the sockets API.
  delete gei_plssSearch;
  gei_plssSearch = nullptr;
  // Null when Initialize never ran, as can be the case for the built-in default.
  if (gei_psaSockets != nullptr) {
    gei_psaSockets->Shutdown();
    delete gei_psaSockets;
    gei_psaSockets = nullptr;
  }
  gdmDeleteManager(gei_pgdmManager);
  gei_smSessionProperties.Clear();
}

// A repeated call keeps the sockets already started but sends the DLC event again. This version
// always succeeds, so it never causes the fatal error in genvCreateInterface.
BOOL CGameEnvInterface::Initialize(const char *strSettings) {
  (void)strSettings;
  if (gei_psaSockets == nullptr) {
    gei_psaSockets = new CSocketsAPI;
    gei_psaSockets->Startup();
  }
  CGameEnv_ChangedDLCEvent ev;
  // The event lives on the stack, so a callback must not keep its address after returning.
  corExecuteGenericCallbacks(&ev);
  return TRUE;
}

void CGameEnvInterface::GetUserDataFolder(CString &strFolder, BOOL &bPlatformFolder) {
  bPlatformFolder = TRUE;
  strFolder = filGetUserDataFolder();
}

void CGameEnvInterface::GenerateRandomBytes(void *pvBuffer, INDEX ctBytes) {
  if (pvBuffer == nullptr) return;
  UBYTE *pub = static_cast<UBYTE *>(pvBuffer);
  // One random step is taken per byte and its low eight bits are kept; a count of zero or less
  // writes nothing.
  for (INDEX i = 0; i < ctBytes; i++) pub[i] = (UBYTE)mthRandomStep();
}

CGameDataManagerImp *CGameEnvInterface::CreateGameDataManager(void) {
  return new (mdTypeOf<CGameDataManagerImp>()) CGameDataManagerImp;
}

void CGameEnvInterface::GetUserIDText(CString &strText, INDEX iUser) { strText = CString::PrintF("%1", iUser); }
void CGameEnvInterface::GetPlayerIDText(CString &strText, INDEX iPlayer) { strText = CString::PrintF("%1", iPlayer); }

// Returns whether the stored properties changed, with a null value counting as empty text. Setting
// a new key to "a" twice gives TRUE, then FALSE; a new key set to null is still stored and gives
// TRUE.
BOOL CGameEnvInterface::SetSessionProperty(const char *strName, const char *strValue) {
  const INDEX iKey = gei_smSessionProperties.FindKey(strName);
  if (iKey >= 0 && strcmp(gei_smSessionProperties.sm_astrValues[iKey].ConstData(), strValue != nullptr ? strValue : "") == 0) {
    return FALSE;
  }
  gei_smSessionProperties.SetValue(strName, strValue != nullptr ? strValue : "");
  return TRUE;
}

void CGameEnvInterface::GetSessionProperties(CStaticStackArray<CString> &astrNames,
                                             CStaticStackArray<CString> &astrValues) {
  // Names and values match by index, so the two arrays must be kept in the same order.
  astrNames = gei_smSessionProperties.sm_astrKeys;
  astrValues = gei_smSessionProperties.sm_astrValues;
}

void CGameEnvInterface::AwardAchievement(INDEX iUser, const char *strName) {
  (void)iUser;
  conInfo("Default GameEnv: Achievement '%1' earned.\n", strName);
}

INDEX CGameEnvInterface::LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord,
                                          INDEX iPriority) {
  (void)iUser;
  (void)strBoard;
  (void)smRecord;
  (void)iPriority;
  return 0;
}

CString CGameEnvInterface::GetUserIdentifier(void) {
  CString strText;
  GetUserIDText(strText, GetActiveUserIndex());
  return strText;
}

// Treats the input as data that needs no decoding and copies it in whole two-byte units. With an
// 8-byte buffer, 4 bytes are copied and 5 are reported as corrupted; with a 4-byte buffer, 5 bytes
// are too many, since size is checked first.
INDEX CGameEnvInterface::DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                         ULONG ulBufferBytes, ULONG &ulWritten) {
  // Set first, so that both error returns report zero bytes written.
  ulWritten = 0;
  if (ulCompressedBytes > ulBufferBytes) return GEV_VOICE_BUFFERTOOSMALL;
  if (ulCompressedBytes % 2 != 0) return GEV_VOICE_DATACORRUPTED;
  if (ulCompressedBytes > 0) memcpy(pvBuffer, pvCompressed, ulCompressedBytes);
  ulWritten = ulCompressedBytes;
  return GEV_VOICE_OK;
}

void CGameEnvInterface::StartSessionEnumeration(const CStringMap &smFilters) {
  (void)smFilters;
  // Deletes any earlier search, so at most one exists. The filters have no effect here.
  StopSessionEnumeration();
  gei_plssSearch = new CLocalSessionSearch;
  gei_plssSearch->StartSearch();
}

// Having no search counts as finished. The search object outlives its listening, so results can
// still be asked for until it is stopped or replaced.
BOOL CGameEnvInterface::IsEnumerationFinished(void) {
  return gei_plssSearch == nullptr || !gei_plssSearch->IsListening();
}

CEnumeratedSession *CGameEnvInterface::TakeEnumeratedSession(void) {
  return gei_plssSearch != nullptr ? gei_plssSearch->TakeResult() : nullptr;
}

void CGameEnvInterface::StopSessionEnumeration(void) {
  // Deleting null does nothing, so stopping without a search is allowed; the reset keeps the
  // methods above from using a deleted one.
  delete gei_plssSearch;
  gei_plssSearch = nullptr;
}

void CGameEnvInterface::Update(void) {
  if (gei_plssSearch != nullptr) gei_plssSearch->Update();
}
