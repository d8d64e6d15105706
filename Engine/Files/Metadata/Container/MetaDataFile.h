#pragma once
// Whole metadata files: one root object with everything it owns, the
// descriptions of the types its values use, its identifiers, and references
// into the other resource files it depends on.
//
//   mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
//   ...
//   CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);   // null on failure
//
// Reading loads the dependent files first, through the resource stock, so
// one set of process-wide read tables serves nested reads. One top-level
// read runs in the process at a time: it holds the metadata read lock from
// start to end (nested reads of dependencies on the same thread go on).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CExceptionContext;
class CStream;
class CDataType;
class CResource;
class CObjectGraphContext;

// Writes the object and everything it owns to the stream; on failure the
// exception stays in the context and the stream is partly written.
void mdWriteMetaDataFile_t(CExceptionContext &ec, CStream &strm, CDataType *pdt, void *pvObject);
// As above for a resource, written whole even when it is in a file, as a
// free resource; the other resources of its file stay references into the
// file, which a read obtains through the stock.
void mdWriteResourceWhole_t(CExceptionContext &ec, CStream &strm, CResource *pres);
// Reads a file written by the former from the stream's position: the root
// with its current type, or the null meta pointer with the exception
// pending. Nothing of a failed file survives: what it created is deleted on
// the main thread.
CMetaPointer mdReadMetaDataFile_t(CExceptionContext &ec, CStream &strm);

// The process-wide switches of finalisation. Edit data is stripped unless a
// finalisation keeps it; the target platform is -1 when not finalising.
BOOL &mdGetStripEditDataSwitch(void);
INDEX &mdGetFinalizeTargetPlatform(void);

// A graph context for writing: an empty write state, collect mode 4 (6
// while edit data is stripped).
CObjectGraphContext *mdCreateWriteContext(void);
// Replaces the context's writer by a binary writer into the write state's
// stream and writes the header.
void mdOpenWriter_t(CExceptionContext &ec, CObjectGraphContext *pogc);
// Lists the files of the context's external objects with their flags.
void mdCollectResourceFiles(CObjectGraphContext *pogc);
// The position of a name among the listed files (ASCII case ignored), -1.
INDEX mdFindWrittenFile(CObjectGraphContext *pogc, const char *strName);
