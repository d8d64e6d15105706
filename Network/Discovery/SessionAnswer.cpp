/*
 * Answers a discovery request by echoing its time and nonce next to the game environment's session
 * properties. The answer is only queued here, on the interface that received the request.
 */
#include "Network/Discovery/SessionAnswer.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Game/Project/Running/ProjectInstance.h"
#include <cstring>

BOOL netAnswerSessionRequest(CCommInterface &ci, const SPacket &pa) {
  if (pa.pa_ubKind != NPK_DISCOVERY || pa.GetPayloadLength() < NET_SESSION_REQUEST_SIZE) return FALSE;
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei->UsesPlatformSessions() || appGetCurrentState() == nullptr || ci.ci_psaSockets == nullptr) return FALSE;
  const UBYTE *pubRequest = pa.GetPayload();
  CEnumeratedSession es;
  UQUAD uqTime = 0;
  // Same little-endian layout as the start of a serialised session: time in bytes 0 to 7, nonce
  // from byte 8. Bytes beyond the sixteenth are ignored.
  for (INDEX i = 0; i < 8; i++) uqTime |= (UQUAD)pubRequest[i] << (8 * i);
  es.es_sqRequestTime = (SQUAD)uqTime;
  memcpy(es.es_aubNonce, pubRequest + 8, NET_SESSION_NONCE_SIZE);
  pgei->GetSessionProperties(es.es_smProperties.sm_astrKeys, es.es_smProperties.sm_astrValues);
  UBYTE aubAnswer[NET_MAX_DATAGRAM];
  const SLONG slAnswer = es.Write(aubAnswer, NET_MAX_DATAGRAM);
  if (slAnswer <= 0) return FALSE;
  ci.QueueDatagram(NPK_DISCOVERY_ANSWER, NET_CONTACT_WORD, aubAnswer, slAnswer,
                   ci.ci_psaSockets->MakeBroadcastAddressLike(pa.pa_naAddress));
  return TRUE;
}
