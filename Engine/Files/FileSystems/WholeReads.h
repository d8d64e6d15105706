#pragma once
// Files that are read whole into memory have a ceiling by kind, far above
// what real content of the kind holds. A file over it is refused before it
// is read: its size is known from the file system, and an archive entry's
// from the archive's directory, so nothing is inflated to learn it. Kinds
// read in pieces (movies, sounds) have no ceiling of their own.
//
//   CString strText;
//   strText.ReadFromStream_t(ec, strm, FRK_SCRIPT);  // refused over 64 MiB

#include "Engine/Base/Types.h"

class CExceptionContext;
class CStream;

enum FileReadKind : INDEX {
  FRK_SCRIPT = 0,    // Lua sources and console scripts
  FRK_SETTINGS = 1,  // console-variable files and other settings
  FRK_TEXT = 2,      // texts, translation tables, lists, program sources
  FRK_METADATA = 3,  // metadata files: worlds, models, textures and the rest
  FRK_IMAGE = 4,     // picture files read as textures (TGA, HDR, OpenEXR)
  FRK_COUNT = 5,
};

// The most bytes a file of the kind may hold (0 for no kind).
SQUAD filGetWholeReadCeiling(FileReadKind frk);
// FALSE, with a file error naming the file, when the size is over the
// ceiling of the kind.
BOOL filCheckWholeReadSize_t(CExceptionContext &ec, const char *strFileName, FileReadKind frk, SQUAD sqSize);
// The same for what an open stream holds from its position on, named by the
// stream's description.
BOOL filCheckWholeRead_t(CExceptionContext &ec, CStream &strm, FileReadKind frk);
