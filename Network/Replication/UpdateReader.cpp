/*
 * Decodes an entity update from a bit stream straight into an object's memory, guided by the
 * type's replication layout. netReadUpdate starts a CUpdateReading, whose ReadRecord takes a
 * member index and hands the member to ReadValue, which calls ReadRecord again for an owned
 * record. Nothing in the stream gives a value's length, so the first fault ends the whole update;
 * its text is kept in ur_strFault and logged once at the top. Members stored before the fault keep
 * their new values.
 */
#include "Network/Replication/UpdateReader.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/NetObjectDescription.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cstring>

namespace {

void StoreLong(UBYTE *pub, ULONG ul) { memcpy(pub, &ul, 4); }

// The resource a received name stands for: "file|resource" of a content
// path, of the member's type; none for the empty text and for any other.
void ObtainResource(Ptr<CResource> &pres, const SReplicatedMember &rm, ULONG ulHash) {
  const CString strText(IDENT::FromHash(ulHash));
  // Cleared first, so each early return below leaves the member without a resource and not with
  // the previous one.
  pres = nullptr;
  if (strText.IsEmpty()) return;
  // The first bar splits the text: "a|b" gives file "a" and resource "b", while a text without a
  // bar is all file name and leaves the resource name empty.
  const char *pchBar = strchr(strText.ConstData(), '|');
  CString strFile = strText;
  CString strName;
  if (pchBar != nullptr) {
    strFile = strText.Left((INDEX)(pchBar - strText.ConstData()));
    strName = CString(pchBar + 1);
  }
  // The text was chosen by the sender, so it has to pass as a content path before any file is
  // asked for.
  if (!filIsContentPath(strFile.ConstData())) return;
  // The member's type is the smart pointer; the resource is requested by the type it points to,
  // with aliases removed.
  CDataType *pdtTarget = rm.rm_pdtType != nullptr && rm.rm_pdtType->GetElementLink() != nullptr
                           ? mdSkipTypedefs(rm.rm_pdtType->GetElementLink()->GetDataType())
                           : nullptr;
  if (pdtTarget == nullptr) return;
  resObtainResource(pres, pdtTarget, 0, FALSE, FALSE, 3, strFile.ConstData(), strName.ConstData());
}

class CUpdateReading {
public:
  CNetUpdateWriter &ur_nuw;
  CString ur_strFault;

  explicit CUpdateReading(CNetUpdateWriter &nuw) : ur_nuw(nuw) {}

  // Returns FALSE so that a caller can record the fault and leave in one statement.
  BOOL Fail(const CString &strFault) {
    ur_strFault = strFault;
    return FALSE;
  }

  // One value into the member (pubObject null: read and dropped).
  BOOL ReadValue(const SReplicatedMember &rm, UBYTE *pubObject, INDEX iDepth) {
    // With no object the value is still read in full, because the next index starts right after
    // it.
    UBYTE *pub = pubObject != nullptr ? pubObject + rm.rm_slOffset : nullptr;
    switch (rm.rm_slKind) {
      case NMK_FLOAT: {
        // The value travels as a signed count of 1/256 steps: 384 becomes 1.5 and -64 becomes
        // -0.25.
        const FLOAT f = (FLOAT)ur_nuw.ReadSigned() / 256.0f;
        // As in the cases below, an overrun value is not stored, so the member keeps its old one;
        // the check after the switch then reports the fault.
        if (pub != nullptr && !ur_nuw.IsOverrun()) memcpy(pub, &f, 4);
        break;
      }
      case NMK_BOOL: {
        const ULONG ul = ur_nuw.ReadBits(1);
        // One bit is received, but the member is four bytes wide and all of them are written, as 0
        // or 1.
        if (pub != nullptr && !ur_nuw.IsOverrun()) StoreLong(pub, ul);
        break;
      }
      case NMK_BYTE: {
        const ULONG ul = ur_nuw.ReadBits(8);
        if (pub != nullptr && !ur_nuw.IsOverrun()) *pub = (UBYTE)ul;
        break;
      }
      case NMK_WORD: {
        const UWORD uw = ur_nuw.ReadShortUnsigned();
        if (pub != nullptr && !ur_nuw.IsOverrun()) memcpy(pub, &uw, 2);
        break;
      }
      case NMK_LONG:
      case NMK_ENUM: {
        const ULONG ul = ur_nuw.ReadUnsigned();
        if (pub != nullptr && !ur_nuw.IsOverrun()) StoreLong(pub, ul);
        break;
      }
      case NMK_HANDLE: {
        const ULONG ul = ur_nuw.ReadHandle();
        if (pub != nullptr && !ur_nuw.IsOverrun()) StoreLong(pub, ul);
        break;
      }
      case NMK_IDENT: {
        const ULONG ulHash = ur_nuw.ReadUnsigned();
        if (pub != nullptr && !ur_nuw.IsOverrun()) *reinterpret_cast<IDENT *>(pub) = IDENT::FromHash(ulHash);
        break;
      }
      case NMK_RESOURCE: {
        const ULONG ulHash = ur_nuw.ReadUnsigned();
        if (pub != nullptr && !ur_nuw.IsOverrun()) ObtainResource(*reinterpret_cast<Ptr<CResource> *>(pub), rm, ulHash);
        break;
      }
      case NMK_STRING: {
        CString str;
        if (!ur_nuw.ReadString(str)) return Fail(CString::PrintF("the text of %1 runs past the end", rm.rm_strName));
        if (pub != nullptr) *reinterpret_cast<CString *>(pub) = str;
        break;
      }
      case NMK_SYNCED: {
        const ULONG ul = ur_nuw.ReadUnsigned();
        // Goes through Set because the integer is guarded and its memory is not the plain value.
        if (pub != nullptr && !ur_nuw.IsOverrun()) reinterpret_cast<CSyncedSLONG *>(pub)->Set((SLONG)ul);
        break;
      }
      case NMK_NESTED: {
        // A record at depth 8 is the deepest one read, the same limit that CopyLayout keeps.
        if (rm.rm_pnulNested == nullptr || iDepth >= NUL_MAX_NESTING) {
          return Fail(CString::PrintF("%1 holds no members that are sent", rm.rm_strName));
        }
        // The update never creates a record: when the object's pointer is null, the nested values
        // are read and dropped and the outer members after them still decode.
        UBYTE *pubNested = pub != nullptr ? *reinterpret_cast<UBYTE **>(pub) : nullptr;
        return ReadRecord(rm.rm_pnulNested, pubNested, iDepth + 1);
      }
      // A kind without a coding has no known length, so it cannot be skipped and reading has to
      // stop.
      default: return Fail(CString::PrintF("%1 is never sent", rm.rm_strName));
    }
    if (ur_nuw.IsOverrun()) return Fail(CString::PrintF("the value of %1 runs past the end", rm.rm_strName));
    return TRUE;
  }

  // Members up to the end of the stream, or of a nested record up to its
  // end mark.
  BOOL ReadRecord(const CNetworkUpdateLayout *pnul, UBYTE *pubObject, INDEX iDepth) {
    // For example, index 3 of a nested member, then index 0 with its value, then 255, then index
    // 5: 0 belongs to the nested record and 5 to the outer one again.
    for (;;) {
      if (ur_nuw.IsAtEnd()) {
        if (iDepth > 0) return Fail("a nested record runs past the end");
        return TRUE;
      }
      const INDEX iMember = (INDEX)ur_nuw.ReadBits(8);
      if (ur_nuw.IsOverrun()) return Fail("a member index runs past the end");
      // At the top level 255 is no end mark. It falls through to the range check and fails there,
      // as a layout has at most 255 members and its highest index is 254.
      if (iMember == NUL_END_OF_RECORD && iDepth > 0) return TRUE;
      if (iMember >= pnul->Count()) {
        return Fail(CString::PrintF("member index %1 is out of range (%2 members)", iMember, pnul->Count()));
      }
      if (!ReadValue(pnul->nul_armMembers[(size_t)iMember], pubObject, iDepth)) return FALSE;
    }
  }
};

}  // namespace

BOOL netReadUpdate(CNetUpdateWriter &nuw, void *pvObject, const CNetworkUpdateLayout *pnul, const CString &strObject) {
  // An empty update succeeds before the layout is looked at, so a type without replicated members
  // fails only when there is data for it.
  if (nuw.IsAtEnd()) return TRUE;
  CUpdateReading ur(nuw);
  BOOL bRead = FALSE;
  if (pnul == nullptr) {
    ur.ur_strFault = "its type has no members that are sent";
  } else {
    bRead = ur.ReadRecord(pnul, static_cast<UBYTE *>(pvObject), 0);
  }
  if (bRead) return TRUE;
  conError("Update of %1 stopped: %2.\n", strObject, ur.ur_strFault);
  return FALSE;
}

// Reads from the shared update writer, so the update must have been loaded into it beforehand, and
// what is read here is used up.
BOOL netApplyLoadedUpdate(CObject *pob) {
  if (pob == nullptr) return FALSE;
  CDataType *pdt = pob->mdGetDataType();
  return netReadUpdate(netGetUpdateWriter(), pob, netGetReplicatedMembers(pdt), netDescribeObject(pdt, pob));
}
