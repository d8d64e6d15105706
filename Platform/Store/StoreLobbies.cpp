#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StoreService.h"

struct CStoreLobbies::SPrivate {};

CStoreLobbies::CStoreLobbies(CStoreService &ss) : sl_pPrivate(new SPrivate) { (void)ss; }
CStoreLobbies::~CStoreLobbies() { delete sl_pPrivate; }
UQUAD CStoreLobbies::CreateLobby(INDEX iLobbyType, INDEX ctMaxMembers) {
  (void)iLobbyType;
  (void)ctMaxMembers;
  return 0;
}
UQUAD CStoreLobbies::JoinLobby(UQUAD uqLobby) { (void)uqLobby; return 0; }
void CStoreLobbies::LeaveLobby(UQUAD uqLobby) { (void)uqLobby; }
BOOL CStoreLobbies::SetLobbyData(UQUAD uqLobby, const char *strKey, const char *strValue) {
  (void)uqLobby;
  (void)strKey;
  (void)strValue;
  return FALSE;
}
std::string CStoreLobbies::GetLobbyData(UQUAD uqLobby, const char *strKey) const {
  (void)uqLobby;
  (void)strKey;
  return "";
}
INDEX CStoreLobbies::GetLobbyDataCount(UQUAD uqLobby) const { (void)uqLobby; return 0; }
BOOL CStoreLobbies::GetLobbyDataByIndex(UQUAD uqLobby, INDEX iData, char *strKey, INDEX ctKeyBuffer, char *strValue,
                                        INDEX ctValueBuffer) const {
  (void)uqLobby;
  (void)iData;
  (void)strKey;
  (void)ctKeyBuffer;
  (void)strValue;
  (void)ctValueBuffer;
  return FALSE;
}
UQUAD CStoreLobbies::GetLobbyOwner(UQUAD uqLobby) const { (void)uqLobby; return 0; }
INDEX CStoreLobbies::GetNumLobbyMembers(UQUAD uqLobby) const { (void)uqLobby; return 0; }
BOOL CStoreLobbies::InviteUserToLobby(UQUAD uqLobby, UQUAD uqUser) {
  (void)uqLobby;
  (void)uqUser;
  return FALSE;
}
void CStoreLobbies::AddRequestLobbyListStringFilter(const char *strKey, const char *strValue, INDEX iComparison) {
  (void)strKey;
  (void)strValue;
  (void)iComparison;
}
UQUAD CStoreLobbies::RequestLobbyList(void) { return 0; }
UQUAD CStoreLobbies::GetLobbyByIndex(INDEX iLobby) const { (void)iLobby; return 0; }
BOOL CStoreLobbies::RequestLobbyData(UQUAD uqLobby) { (void)uqLobby; return FALSE; }
void CStoreLobbies::OnDirectoryMessage(const void *pvData, ULONG ulSize) {
  (void)pvData;
  (void)ulSize;
}
void CStoreLobbies::Step(void) {}
