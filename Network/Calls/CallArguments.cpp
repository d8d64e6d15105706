// The wire form of a remote call's arguments, by each argument's declared
// type.

#include "Network/Calls/CallDispatcher.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/WireForm.h"
#include "Network/Transport/NetArguments.h"
#include "Network/NetworkState.h"
#include "Macro/Calls/ResourceReference.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/GenericArgStack.h"
#include <cstring>

namespace {

enum EArgumentKind {
  AK_NONE,
  AK_INT32,
  AK_INT16,
  AK_INT8,
  AK_FLOAT,
  AK_IDENT,
  AK_STRING,
  AK_VECTOR,
  AK_QUATERNION,
  AK_QUATVECT,
  AK_HANDLE,
  AK_RESOURCE,
  AK_ENUM,
};

// How an argument of the (typedef-resolved) type travels.
EArgumentKind ClassifyArgument(CDataType *pdt) {
  if (pdt == nullptr) return AK_NONE;
  switch (pdt->dt_slKind) {
    case DTK_HANDLE: return AK_HANDLE;
    case DTK_SMARTPOINTER: return AK_RESOURCE;
    case DTK_VALUEFIELD: return AK_ENUM;
    case DTK_SIMPLE:
    case DTK_STRUCT: break;
    default: return AK_NONE;
  }
  // Interned names compare as pointers.
  static const struct SNamedKind {
    IDENT nk_id;
    EArgumentKind nk_eKind;
  } _ank[] = {
    {IDENT("SLONG"), AK_INT32},     {IDENT("ULONG"), AK_INT32},     {IDENT("INDEX"), AK_INT32},
    {IDENT("BOOL"), AK_INT32},      {IDENT("SWORD"), AK_INT16},     {IDENT("UWORD"), AK_INT16},
    {IDENT("SBYTE"), AK_INT8},      {IDENT("UBYTE"), AK_INT8},      {IDENT("FLOAT"), AK_FLOAT},
    {IDENT("IDENT"), AK_IDENT},     {IDENT("CString"), AK_STRING},  {IDENT("Vector3f"), AK_VECTOR},
    {IDENT("Quaternion4f"), AK_QUATERNION}, {IDENT("QuatVect"), AK_QUATVECT},
  };
  const IDENT idName = pdt->GetName();
  for (const SNamedKind &nk : _ank) {
    if (nk.nk_id == idName) return nk.nk_eKind;
  }
  return AK_NONE;
}

// The type of a declared argument (0 the first); function types keep their
// arguments last first.
CDataType *ArgumentType(CDataType_Function *pdtf, INDEX iArgument) {
  const INDEX iRecord = pdtf->dtfn_ctArguments - 1 - iArgument;
  return mdSkipTypedefs(pdtf->dtfn_afnaArguments[iRecord].fna_dtlType.GetDataType());
}

const char *TypeName(CDataType *pdt) { return pdt != nullptr ? pdt->GetNameText() : "Unknown"; }

// The bytes an argument of the kind takes, or -1 for a length read from the
// bytes (strings) or a kind that cannot travel.
SLONG FixedSize(EArgumentKind eKind) {
  switch (eKind) {
    case AK_INT32: case AK_FLOAT: case AK_IDENT: case AK_HANDLE: case AK_RESOURCE: case AK_ENUM: return 4;
    case AK_INT16: return 2;
    case AK_INT8: return 1;
    case AK_VECTOR: return 12;
    case AK_QUATERNION: return 16;
    case AK_QUATVECT: return 28;
    default: return -1;
  }
}

// ---- writing

void PutNumber(std::vector<UBYTE> &aub, ULONG ul, INDEX ctBytes) {
  for (INDEX i = 0; i < ctBytes; i++) aub.push_back((UBYTE)(ul >> (8 * i)));
}
void PutFloat(std::vector<UBYTE> &aub, FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  PutNumber(aub, ul, 4);
}

CDataType *ResourceType(void) {
  static CDataType *pdt = mdFindDataTypeByName("CResource");
  return pdt;
}

// ---- reading, bounded by the end of the bytes

struct SReader {
  const UBYTE *rd_pub;
  SLONG rd_slLeft;

  BOOL Has(SLONG slBytes) const { return slBytes >= 0 && rd_slLeft >= slBytes; }
  ULONG Number(INDEX ctBytes) {
    ULONG ul = 0;
    for (INDEX i = 0; i < ctBytes; i++) ul |= (ULONG)rd_pub[i] << (8 * i);
    rd_pub += ctBytes;
    rd_slLeft -= ctBytes;
    return ul;
  }
  FLOAT Float(void) {
    const ULONG ul = Number(4);
    FLOAT f;
    memcpy(&f, &ul, 4);
    return f;
  }
  Vector3f Vector(void) {
    const FLOAT fX = Float();
    const FLOAT fY = Float();
    const FLOAT fZ = Float();
    return Vector3f(fX, fY, fZ);
  }
  Quaternion Quat(void) {
    Quaternion q;
    q.x = Float();
    q.y = Float();
    q.z = Float();
    q.w = Float();
    return q;
  }
};

void FailShort(CExceptionContext &ec, const char *strFunction) {
  ec.SetErrorF("RPC execution failed: function has arguments, and no argument values were supplied (%1).",
               strFunction);
}
void FailType(CExceptionContext &ec, CDataType *pdt, const char *strFunction) {
  ec.SetErrorF("Cannot receive argument of type %1 as a part of a RPC call to %2.", TypeName(pdt), strFunction);
}

// The entity a received handle names on this machine: a client maps the
// server's handle to its replica (without reserving an entry); the
// interface answers only for its own entities.
CEntity *ReceivedEntity(ULONG ulHandle) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr) return nullptr;
  if (netIsClient()) ulHandle = pni->FindLocalHandle(ulHandle);
  return ulHandle != 0 ? pni->FindLocalEntity(ulHandle) : nullptr;
}

void DecodeResource(CExceptionContext &ec, CDataType *pdt, const char *strFunction, ULONG ulHash, IArgumentStack &as) {
  const CString strReference = pakUnpackStringFromHash(ulHash);
  if (strReference.IsEmpty()) {
    as.PushResource(nullptr);
    return;
  }
  CDataType *pdtTarget = static_cast<CDataType_SmartPointer *>(pdt)->dtsp_dtlTarget.GetDataType();
  // A peer names only content, and only resources.
  Ptr<CResource> pres;
  if (pdtTarget == nullptr || !mdIsDerivedFrom(pdtTarget, ResourceType()) ||
      !macObtainReferencedResource(pres, pdtTarget, 3, strReference)) {
    FailType(ec, pdt, strFunction);
    return;
  }
  as.PushResource(pres.Get());
}

// One argument read and pushed; false on a failure (left in the context).
BOOL DecodeOne(CExceptionContext &ec, CDataType *pdt, const char *strFunction, SReader &rd, IArgumentStack &as) {
  const EArgumentKind eKind = ClassifyArgument(pdt);
  if (eKind == AK_NONE) {
    FailType(ec, pdt, strFunction);
    return FALSE;
  }
  if (eKind == AK_STRING) {
    CString str;
    if (!rd.Has(2) || !netUnpackString(rd.rd_pub, rd.rd_slLeft, str)) {
      FailShort(ec, strFunction);
      return FALSE;
    }
    as.PushCString(str);
    return TRUE;
  }
  if (!rd.Has(FixedSize(eKind))) {
    FailShort(ec, strFunction);
    return FALSE;
  }
  switch (eKind) {
    case AK_INT32: as.PushINDEX((INDEX)rd.Number(4)); break;
    case AK_INT16: as.PushINDEX((INDEX)(SWORD)rd.Number(2)); break;
    case AK_INT8: as.PushINDEX((INDEX)(SBYTE)rd.Number(1)); break;
    case AK_FLOAT: as.PushFLOAT(rd.Float()); break;
    case AK_IDENT: as.PushCString(pakUnpackStringFromHash(rd.Number(4))); break;
    case AK_VECTOR: as.PushVector3f(rd.Vector()); break;
    case AK_QUATERNION: as.PushQuaternion(rd.Quat()); break;
    case AK_QUATVECT: {
      const Quaternion q = rd.Quat();
      as.PushQuatVect(QuatVect(q, rd.Vector()));
      break;
    }
    case AK_HANDLE: {
      const ULONG ulHandle = rd.Number(4);
      CDataType *pdtTarget = static_cast<CDataType_Handle *>(pdt)->dth_dtlTarget.GetDataType();
      if (ulHandle == 0) {
        as.PushHandle(CMetaHandle::FromValue(0, pdtTarget));
        break;
      }
      // The handle goes on with the entity's own type: the called function's
      // type check then sees what the object really is.
      CEntity *pen = ReceivedEntity(ulHandle);
      if (pen == nullptr) {
        ec.SetErrorF("RPC execution failed: handle could not be remapped (%1).", strFunction);
        return FALSE;
      }
      as.PushHandle(CMetaHandle(pen, pen->mdGetDataType()));
      break;
    }
    case AK_RESOURCE:
      DecodeResource(ec, pdt, strFunction, rd.Number(4), as);
      if (ec.HasException()) return FALSE;
      break;
    case AK_ENUM: {
      const SLONG slValue = (SLONG)rd.Number(4);
      as.PushTyped(pdt, &slValue);
      break;
    }
    default: break;
  }
  return TRUE;
}

// Skips one argument's bytes; false when they run past the end.
BOOL Skip(EArgumentKind eKind, SReader &rd) {
  SLONG slSize = FixedSize(eKind);
  if (eKind == AK_STRING) {
    if (!rd.Has(2)) return FALSE;
    slSize = 2 + (SLONG)(rd.rd_pub[0] | (rd.rd_pub[1] << 8));
  }
  if (!rd.Has(slSize)) return FALSE;
  rd.rd_pub += slSize;
  rd.rd_slLeft -= slSize;
  return TRUE;
}

// Arguments more than this are not decoded in place (their offsets are
// kept on the heap).
constexpr INDEX ctInlineArguments = 16;

}  // namespace

void CCallDispatcher::EncodeArguments_t(CExceptionContext &ec, CDataType_Function *pdtf, const char *strFunction,
                                        IArgumentStack &as, std::vector<UBYTE> &aub) {
  aub.clear();
  // Most calls fit: the buffer grows once.
  aub.reserve(64);
  const BOOL bConnectedClient = netIsConnectedClient();
  CNetworkInterface *pni = netGetNetworkInterface();
  for (INDEX iArgument = pdtf->dtfn_ctArguments - 1; iArgument >= 0; iArgument--) {
    CDataType *pdt = ArgumentType(pdtf, iArgument);
    const INDEX iPosition = iArgument + 1;
    switch (ClassifyArgument(pdt)) {
      case AK_INT32: PutNumber(aub, (ULONG)as.GetINDEX(iPosition), 4); break;
      case AK_INT16: PutNumber(aub, (ULONG)(UWORD)as.GetSWORD(iPosition), 2); break;
      case AK_INT8: PutNumber(aub, (ULONG)(UBYTE)as.GetSBYTE(iPosition), 1); break;
      case AK_FLOAT: PutFloat(aub, as.GetFLOAT(iPosition)); break;
      case AK_IDENT: PutNumber(aub, pakPackStringToHash(as.GetIDENT(iPosition).GetName()), 4); break;
      case AK_STRING: {
        const CString str = as.GetString(iPosition);
        const SLONG slLength = str.Length();
        if (slLength > 0xFFFF) {
          ec.SetErrorF("Cannot pass argument of type %1 as  a part of a RPC call to %2.", TypeName(pdt), strFunction);
          return;
        }
        PutNumber(aub, (ULONG)slLength, 2);
        aub.insert(aub.end(), (const UBYTE *)str.ConstData(), (const UBYTE *)str.ConstData() + slLength);
        break;
      }
      case AK_VECTOR: {
        const Vector3f v = as.GetVector3f(iPosition);
        PutFloat(aub, v.x);
        PutFloat(aub, v.y);
        PutFloat(aub, v.z);
        break;
      }
      case AK_QUATERNION:
      case AK_QUATVECT: {
        const BOOL bPlacement = ClassifyArgument(pdt) == AK_QUATVECT;
        const QuatVect qv = bPlacement ? as.GetQuatVect(iPosition) : QuatVect(as.GetQuaternion(iPosition), Vector3f(0, 0, 0));
        PutFloat(aub, qv.q.x);
        PutFloat(aub, qv.q.y);
        PutFloat(aub, qv.q.z);
        PutFloat(aub, qv.q.w);
        if (bPlacement) {
          PutFloat(aub, qv.v.x);
          PutFloat(aub, qv.v.y);
          PutFloat(aub, qv.v.z);
        }
        break;
      }
      case AK_HANDLE: {
        const ULONG ulHandle = as.GetMetaHandle(iPosition).mh_ulHandle;
        ULONG ulSent = ulHandle;
        if (bConnectedClient && ulHandle != 0 && pni != nullptr) ulSent = pni->GetServerHandleOf(ulHandle);
        if (ulHandle != 0 && ulSent == 0) {
          ec.SetErrorF("RPC send failed: handle could not be remapped (%1 - %2).", fmtOption(ulHandle, "#08X"),
                       strFunction);
          return;
        }
        PutNumber(aub, ulSent, 4);
        break;
      }
      case AK_RESOURCE: {
        const Ptr<CSmartObject> pso = as.GetResource(iPosition);
        CSmartObject *psoResource = pso.Get();
        const BOOL bResource = psoResource != nullptr && mdIsDerivedFrom(psoResource->mdGetDataType(), ResourceType());
        CODEGUARD_CHECK(!bResource);
        const CString strReference = bResource ? macGetResourceReference(static_cast<CResource *>(psoResource)) : CString();
        PutNumber(aub, pakPackStringToHash(strReference.ConstData()), 4);
        break;
      }
      case AK_ENUM: {
        SLONG slValue = 0;
        as.GetTyped(iPosition, pdt, &slValue);
        PutNumber(aub, (ULONG)slValue, 4);
        break;
      }
      default:
        ec.SetErrorF("Cannot pass argument of type %1 as  a part of a RPC call to %2.", TypeName(pdt), strFunction);
        return;
    }
    if (aub.size() > 0xFFFF) {
      ec.SetErrorF("Cannot pass argument of type %1 as  a part of a RPC call to %2.", TypeName(pdt), strFunction);
      return;
    }
  }
}

void CCallDispatcher::DecodeArguments_t(CExceptionContext &ec, CDataType_Function *pdtf, const char *strFunction,
                                        CGenericArgStack &as, SLONG slBytes, const UBYTE *pubArguments) {
  const INDEX ctArguments = pdtf->dtfn_ctArguments;
  if (ctArguments <= 0) return;
  if (slBytes <= 0 || pubArguments == nullptr) {
    FailShort(ec, strFunction);
    return;
  }
  // The bytes hold the last argument first and the stack takes the first
  // first: the offsets of all are found before any is pushed.
  const UBYTE *apubInline[ctInlineArguments];
  std::vector<const UBYTE *> apubHeap;
  const UBYTE **apubStart = apubInline;
  if (ctArguments > ctInlineArguments) {
    apubHeap.resize((size_t)ctArguments);
    apubStart = apubHeap.data();
  }
  SReader rd{pubArguments, slBytes};
  for (INDEX iArgument = ctArguments - 1; iArgument >= 0; iArgument--) {
    CDataType *pdt = ArgumentType(pdtf, iArgument);
    const EArgumentKind eKind = ClassifyArgument(pdt);
    if (eKind == AK_NONE) {
      FailType(ec, pdt, strFunction);
      return;
    }
    apubStart[iArgument] = rd.rd_pub;
    if (!Skip(eKind, rd)) {
      FailShort(ec, strFunction);
      return;
    }
  }
  const UBYTE *pubEnd = rd.rd_pub;
  for (INDEX iArgument = 0; iArgument < ctArguments; iArgument++) {
    SReader rdArgument{apubStart[iArgument], (SLONG)(pubEnd - apubStart[iArgument])};
    if (!DecodeOne(ec, ArgumentType(pdtf, iArgument), strFunction, rdArgument, as)) return;
  }
}
