/*
 * Provides both ends of a metadata round trip held in memory. CWriter writes the header in its
 * constructor and then takes values through Write; All returns the whole file, Body the part after
 * the header. CReader starts from such bytes, or from text, and needs Open before Read, because
 * Open makes its stream the current one and opens the reader. The read state is shared through
 * free functions, so use one CReader at a time. The functions at the end build headers and bodies
 * byte by byte for exact or damaged input.
 */
#pragma once
// Writing values into a binary metadata stream in memory and reading them
// back through the current reader, for the value-operation tests.

#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include <string>
#include <vector>

namespace vst {

inline std::vector<UBYTE> Bytes(const CStream &strm, SLONG slFrom = 0) {
  // The cast holds only for a stream made by CreateMemoryStream. The bytes are copied, so the
  // result outlives the stream.
  const CMemStreamImp *pms = static_cast<const CMemStreamImp *>(strm.GetImp());
  return std::vector<UBYTE>(pms->ms_pubData + slFrom, pms->ms_pubData + pms->Size());
}

inline void Fill(CStream &strm, const void *pv, SLONG slSize) {
  strm.CreateMemoryStream();
  CExceptionContext ec;
  strm.Write_t(ec, pv, slSize);
  // Writing leaves the position at the end; the reader has to start at the first byte.
  strm.SetPos_t(ec, 0);
}

// A binary stream with its header, written through an object-graph context.
class CWriter {
public:
  CStream wr_strm;
  CObjectGraphContext *wr_pogc;
  CBinWrite *wr_pbw;
  SLONG wr_slBodyStart = 0;

  explicit CWriter(ULONG ulMode = OGM_NORESOLVE) {
    wr_strm.CreateMemoryStream();
    wr_pogc = mdCreateObjectGraphContext();
    wr_pogc->ogc_ulMode = ulMode;
    wr_pbw = new (nullptr) CBinWrite(wr_pogc, &wr_strm);
    wr_pogc->ogc_pbwWriter = wr_pbw;
    CExceptionContext ec;
    wr_pbw->WriteHeader_t(ec);
    wr_slBodyStart = wr_strm.GetPos();
  }
  ~CWriter() {
    mdDeleteReadWrite(wr_pbw);
    mdFreeObjectGraphContext(wr_pogc);
  }
  CWriter(const CWriter &) = delete;
  CWriter &operator=(const CWriter &) = delete;

  void AddObject(CDataType *pdt, void *pv) { mdAddObjectGraphRoot(wr_pogc, pdt, pv, 0); }
  void Write(CExceptionContext &ec, CDataType *pdt, void *pv, ULONG ulFlags = 0) {
    CMetaValue mv(pdt, pv, pdt, ulFlags, wr_pogc);
    mdWriteValue_t(ec, mv);
  }
  std::vector<UBYTE> Body(void) const { return Bytes(wr_strm, wr_slBodyStart); }
  std::vector<UBYTE> All(void) const { return Bytes(wr_strm); }
};

// The current reader over a stream of given bytes or text.
class CReader {
public:
  CStream rd_strm;

  explicit CReader(const std::vector<UBYTE> &aub) { Fill(rd_strm, aub.data(), (SLONG)aub.size()); }
  explicit CReader(const std::string &strText) { Fill(rd_strm, strText.data(), (SLONG)strText.size()); }
  ~CReader() {
    // Closing comes first, while the current stream is still set. rd_strm itself is destroyed only
    // after this body, so the current stream never points at a dead one.
    mdCloseReader();
    mdSetCurrentReadStream(nullptr);
  }
  CReader(const CReader &) = delete;
  CReader &operator=(const CReader &) = delete;

  void Open(CExceptionContext &ec) {
    mdSetCurrentReadStream(&rd_strm);
    mdOpenReader_t(ec);
  }
  void AddObject(CDataType *pdt, void *pv) {
    // The three arrays run in parallel. An object index in the stream is a position in them, so
    // the order of AddObject calls decides what each index means.
    mdGetReadState().mrs_ampObjects.Push(CMetaPointer(pdt, pv));
    mdGetReadState().mrs_abReferenced.Push(FALSE);
    mdGetReadState().mrs_abOwned.Push(FALSE);
  }
  void Read(CExceptionContext &ec, CDataType *pdtStored, void *pv, CDataType *pdtDeclared, ULONG ulFlags = 0) {
    CMetaValue mv(pdtStored, pv, pdtDeclared, ulFlags, nullptr);
    mdReadValue_t(ec, mv);
  }
  BOOL AtEnd(void) const { return rd_strm.IsAtEOF(); }
};

// A header of the binary encoding in either byte order, without build text
// before version 2.
inline std::vector<UBYTE> Header(ULONG ulVersion, BOOL bSwapped) {
  std::vector<UBYTE> aub = {'D', 'R', 'A', 'V', 'M', 'E', 'T', 'A'};
  auto Push = [&](ULONG ul) {
    if (bSwapped) {
      for (INDEX i = 3; i >= 0; i--) aub.push_back((UBYTE)(ul >> (8 * i)));
    } else {
      for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)(ul >> (8 * i)));
    }
  };
  // The cookie carries the byte order: 0x1234ABCD is pushed as CD AB 34 12 unswapped and as 12 34
  // AB CD swapped.
  Push(0x1234ABCDUL);
  Push(ulVersion);
  if (ulVersion >= 2) Push(0);
  return aub;
}

inline void Append(std::vector<UBYTE> &aub, std::initializer_list<UBYTE> aubMore) {
  aub.insert(aub.end(), aubMore.begin(), aubMore.end());
}
inline void AppendULONG(std::vector<UBYTE> &aub, ULONG ul) {
  // The low byte always goes first, so for a swapped stream the caller reverses the word
  // beforehand.
  for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)(ul >> (8 * i)));
}
inline void AppendBytes(std::vector<UBYTE> &aub, const void *pv, size_t size) {
  aub.insert(aub.end(), (const UBYTE *)pv, (const UBYTE *)pv + size);
}

}  // namespace vst
