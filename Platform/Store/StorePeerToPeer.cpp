#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreService.h"

struct CStorePeerToPeer::SPrivate {};

CStorePeerToPeer::CStorePeerToPeer(CStoreService &ss) : sp_pPrivate(new SPrivate) { (void)ss; }
CStorePeerToPeer::~CStorePeerToPeer() { delete sp_pPrivate; }
BOOL CStorePeerToPeer::SendP2PPacket(UQUAD uqTo, const void *pvData, ULONG ulSize, BOOL bReliable) {
  (void)uqTo;
  (void)pvData;
  (void)ulSize;
  (void)bReliable;
  return FALSE;
}
BOOL CStorePeerToPeer::IsP2PPacketAvailable(ULONG &ulSize) {
  ulSize = 0;
  return FALSE;
}
BOOL CStorePeerToPeer::ReadP2PPacket(void *pvBuffer, ULONG ulBufferSize, ULONG &ulSize, UQUAD &uqFrom) {
  (void)pvBuffer;
  (void)ulBufferSize;
  ulSize = 0;
  uqFrom = 0;
  return FALSE;
}
BOOL CStorePeerToPeer::AcceptP2PSessionWithUser(UQUAD uqUser) { (void)uqUser; return FALSE; }
BOOL CStorePeerToPeer::CloseP2PSessionWithUser(UQUAD uqUser) { (void)uqUser; return FALSE; }
BOOL CStorePeerToPeer::IsSessionOpen(UQUAD uqUser) const { (void)uqUser; return FALSE; }
void CStorePeerToPeer::OnPacket(UQUAD uqFrom, const void *pvData, ULONG ulSize) {
  (void)uqFrom;
  (void)pvData;
  (void)ulSize;
}
void CStorePeerToPeer::Step(void) {}
