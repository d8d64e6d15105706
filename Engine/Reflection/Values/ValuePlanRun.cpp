// Running the plans against a binary stream: a run of scalars is one span
// taken from the stream (or one write), copied piece by piece.
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include <cstring>

namespace {

// Small runs are gathered into one write.
constexpr SLONG VP_GATHERBYTES = 256;

// Copies the run in whole pieces when the stream can hand over all of its bytes at once, and
// byte-reverses scalars only after they are in place. Atom opens a run only for a scalar of
// positive size, so a run has at least one atom and one copy and the first-index lookups stay in
// range.
void ReadRun_t(CExceptionContext &ec, const CValuePlan &vp, const SValuePlanStep &vps, UBYTE *pubValue, CStream &strm,
               BOOL bSwapped) {
  const SValuePlanAtom *apa = &vp.vp_aatoms[vps.vps_iFirstAtom];
  const UBYTE *pubSpan = strm.TakeSpan(vps.vps_slBytes);
  if (pubSpan == nullptr) {
    // The bytes are not at hand in memory: scalar by scalar, as the
    // per-value path reads them.
    for (INDEX i = 0; i < vps.vps_ctAtoms; i++) {
      mdReadBytes_t(ec, "", pubValue + apa[i].pa_slMemory, apa[i].pa_slSize);
      if (ec.HasException()) return;
      if (bSwapped) mdSwapScalarBytes(pubValue + apa[i].pa_slMemory, apa[i].pa_slSize);
    }
    return;
  }
  const SValuePlanCopy *apc = &vp.vp_acopies[vps.vps_iFirstCopy];
  for (INDEX i = 0; i < vps.vps_ctCopies; i++) {
    memcpy(pubValue + apc[i].pc_slMemory, pubSpan + apc[i].pc_slStream, (size_t)apc[i].pc_slSize);
  }
  // Reversal goes by atoms, not copies, because one copy may join several scalars: two adjacent
  // 4-byte integers form one 8-byte copy, and reversing that as a unit would also exchange the two
  // integers.
  if (!bSwapped) return;
  for (INDEX i = 0; i < vps.vps_ctAtoms; i++) mdSwapScalarBytes(pubValue + apa[i].pa_slMemory, apa[i].pa_slSize);
}

// A string item: its 32-bit length, then its bytes.
void ReadString_t(CExceptionContext &ec, CString &str, CStream &strm, BOOL bSwapped) {
  const CStreamImp *pimp = strm.strm_pimp;
  const SQUAD sqAtHand = pimp->si_pubSpanEnd - pimp->si_pubSpanNext;
  // The length is only peeked at here, so that mdReadString_t can still start at the length word
  // when the text is not wholly at hand.
  if (sqAtHand >= 4) {
    ULONG ulLength;
    memcpy(&ulLength, pimp->si_pubSpanNext, 4);
    if (bSwapped) ulLength = __builtin_bswap32(ulLength);
    // With 10 bytes at hand, a length of 6 is taken directly, while 7 goes to mdReadString_t.
    if ((SQUAD)ulLength <= sqAtHand - 4) {
      const UBYTE *pub = strm.TakeSpan(4 + (SLONG)ulLength);
      if (ulLength == 0) {
        str.Clear();
      } else {
        str.Assign((const char *)pub + 4, (INDEX)ulLength);
      }
      return;
    }
  }
  mdReadString_t(ec, "", str);
}

// Copies cover the run's stream bytes without gaps, so the buffer is filled completely. Scalars of
// 4, 1 and 4 bytes at offsets 0, 4 and 8 give copies of 5 and 4 bytes: 9 bytes are written and the
// padding at 5 to 7 is left out.
void WriteRun_t(CExceptionContext &ec, const CValuePlan &vp, const SValuePlanStep &vps, const UBYTE *pubValue,
                CStream &strm) {
  const SValuePlanCopy *apc = &vp.vp_acopies[vps.vps_iFirstCopy];
  if (vps.vps_slBytes <= VP_GATHERBYTES) {
    UBYTE aub[VP_GATHERBYTES];
    for (INDEX i = 0; i < vps.vps_ctCopies; i++) {
      memcpy(aub + apc[i].pc_slStream, pubValue + apc[i].pc_slMemory, (size_t)apc[i].pc_slSize);
    }
    strm.Write_t(ec, aub, vps.vps_slBytes);
    return;
  }
  for (INDEX i = 0; i < vps.vps_ctCopies && !ec.HasException(); i++) {
    strm.Write_t(ec, pubValue + apc[i].pc_slMemory, apc[i].pc_slSize);
  }
}

void WriteString_t(CExceptionContext &ec, const CString &str, CStream &strm) {
  const char *pch = str.ConstData();
  const ULONG ulLength = (ULONG)strlen(pch);
  const UBYTE aub[4] = {(UBYTE)ulLength, (UBYTE)(ulLength >> 8), (UBYTE)(ulLength >> 16), (UBYTE)(ulLength >> 24)};
  strm.Write_t(ec, aub, 4);
  if (!ec.HasException() && ulLength > 0) strm.Write_t(ec, pch, (SLONG)ulLength);
}

}  // namespace

// Step offsets count from pubValue even for members of nested structs. An exception ends the loop
// and leaves the parts already read in place.
void mdReadWithPlan_t(CExceptionContext &ec, const CValuePlan &vp, UBYTE *pubValue, ULONG ulFlags,
                      CObjectGraphContext *pogc, CStream &strm, BOOL bSwapped) {
  for (INDEX i = 0; i < vp.vp_asteps.Count() && !ec.HasException(); i++) {
    const SValuePlanStep &vps = vp.vp_asteps[i];
    // Base parts inherit the flags of the whole value, while members carry the flags they were
    // declared with.
    const ULONG ulPartFlags = vps.vps_bValueFlags ? ulFlags : vps.vps_ulFlags;
    switch (vps.vps_iKind) {
      case VPS_BYTES: ReadRun_t(ec, vp, vps, pubValue, strm, bSwapped); break;
      case VPS_STRING: ReadString_t(ec, *(CString *)(pubValue + vps.vps_slMemory), strm, bSwapped); break;
      case VPS_VALUE: {
        CMetaValue mv(vps.vps_pdtStored, pubValue + vps.vps_slMemory, vps.vps_pdtDeclared, ulPartFlags, pogc);
        SMetaReadState &mrs = mdGetReadState();
        const char *strOuterMember = mrs.mrs_strMember;
        // A null name keeps the outer member's name, so a refused object in a base part is still
        // reported under the member that holds the struct.
        if (vps.vps_strMember != nullptr) mrs.mrs_strMember = vps.vps_strMember;
        mdReadValue_t(ec, mv);
        mrs.mrs_strMember = strOuterMember;
        break;
      }
      case VPS_SKIP: {
        // There is no destination, but the stored bytes must be consumed or the next step would
        // start inside them.
        CMetaValue mv(vps.vps_pdtStored, nullptr, vps.vps_pdtStored, ulPartFlags, pogc);
        mdSkipValue_t(ec, mv);
        break;
      }
      case VPS_BASE: {
        // The types here are those of the derived struct, not of its base; mdReadStructBase_t
        // looks up both bases from them.
        CMetaValue mv(vps.vps_pdtStored, pubValue + vps.vps_slMemory, vps.vps_pdtDeclared, ulPartFlags, pogc);
        mdReadStructBase_t(ec, mv, vps.vps_pdtDeclared);
        break;
      }
      default: break;
    }
  }
}

// WritePart and WriteStruct produce only the three kinds handled here.
void mdWriteWithPlan_t(CExceptionContext &ec, const CValuePlan &vp, const UBYTE *pubValue, ULONG ulFlags,
                       CObjectGraphContext *pogc, CStream &strm) {
  for (INDEX i = 0; i < vp.vp_asteps.Count() && !ec.HasException(); i++) {
    const SValuePlanStep &vps = vp.vp_asteps[i];
    switch (vps.vps_iKind) {
      case VPS_BYTES: WriteRun_t(ec, vp, vps, pubValue, strm); break;
      case VPS_STRING: WriteString_t(ec, *(const CString *)(pubValue + vps.vps_slMemory), strm); break;
      case VPS_VALUE: {
        CMetaValue mv(vps.vps_pdtStored, (void *)(pubValue + vps.vps_slMemory), vps.vps_pdtStored,
                      vps.vps_bValueFlags ? ulFlags : vps.vps_ulFlags, pogc);
        mdWriteValue_t(ec, mv);
        break;
      }
      default: break;
    }
  }
}
