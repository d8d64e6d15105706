/*
 * Turns names into the forms that remote calls carry: a joined file and resource reference, and
 * texts as string hashes. Packing hashes a text and also registers it as an identifier, unpacking
 * looks the hash up among the identifiers, and the write helper puts a packed hash into whichever
 * update writer was set last.
 */
#include "Network/Transport/NetArguments.h"
#include "Network/Replication/UpdateWriter.h"
#include "Engine/Base/Text/Ident.h"
#include "Macro/Calls/ResourceReference.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

namespace {
CNetUpdateWriter *net_pnuwOutgoing = nullptr;
}

CNetUpdateWriter *netGetOutgoingBitStream(void) { return net_pnuwOutgoing; }
void netSetOutgoingBitStream(CNetUpdateWriter *pnuw) { net_pnuwOutgoing = pnuw; }

CString netJoinResourceName(const CString &strFile, const CString &strResource) {
  return macJoinResourceReference(strFile, strResource);
}

ULONG pakPackStringToHash(const char *strText) {
  if (strText == nullptr) strText = "";
  const ULONG ulHash = strHash(strText);
  // Interning the text lets the receiving side turn the hash back into it.
  const IDENT id = IDENT::FromString(strText);
  const IDENT idResolved = IDENT::FromHash(ulHash);
  // Two texts can share one hash. The identifier found under the hash then has another name than
  // the one just made from the text, so comparing the names reveals the clash.
  if (strcmp(idResolved.GetName(), id.GetName()) != 0) {
    conError("pakPackStringToHash: Hash [%1] does not resolve to string '%2', but '%3'.\n", ulHash, strText,
             idResolved.GetName());
  }
  return ulHash;
}

CString pakUnpackStringFromHash(ULONG ulHash) {
  if (ulHash == 0) return CString();
  const IDENT id = IDENT::FromHash(ulHash);
  if (id.IsEmpty()) {
    conLog("pakUnpackStringFromHash: Cannot resolve hash %1 into a string.\n", ulHash);
    return CString();
  }
  return CString(id.GetName());
}

void netPackStringAsHash(const char *strText) {
  CNetUpdateWriter *pnuw = netGetOutgoingBitStream();
  if (pnuw == nullptr) return;
  pnuw->WriteUnsigned(pakPackStringToHash(strText));
}
