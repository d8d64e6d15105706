/*
 * Holds the define texts of several shaders and joins the ones that a variant's flags select. An
 * element's position decides its flag bit, so inserting or reordering elements changes what
 * existing flag values mean.
 */
#include "Engine/Graphics/ShaderDefineLists.h"

CByteBuffer sha_abbArchitectureDefines[6] = {
  CByteBuffer("HAS_NORMAL_MAP_1=1;"), CByteBuffer("HAS_DIFFUSE_2=1;"), CByteBuffer("HAS_NORMAL_MAP_2=1;"),
  CByteBuffer("BAKING=1;"), CByteBuffer("INSTANCING=1;"), CByteBuffer("HAS_SPHARMONICS=1;"),
};
CByteBuffer sha_abbLightDefines[3] = {
  CByteBuffer("HAS_AMBIENT_LIGHT=1;"), CByteBuffer("HAS_SHADOW=1;"), CByteBuffer("HAS_PROJECTOR=1;"),
};
CByteBuffer sha_abbStandardDefines[7] = {
  CByteBuffer("HAS_SPECULARITY=1;"), CByteBuffer("HAS_SPHARMONICS=1;"), CByteBuffer("HAS_COATING=1;"),
  CByteBuffer("HAS_PARALLAX=1;"), CByteBuffer("HAS_NORMAL_MAP=1;"), CByteBuffer("HAS_DETAIL_MAP=1;"),
  CByteBuffer("BAKING=1;"),
};
CByteBuffer sha_abbCubeReflectionDefines[2] = {
  CByteBuffer("HAS_PARALLAX=1;"), CByteBuffer("HAS_NORMAL_MAP=1;HAS_DETAIL_MAP=1;"),
};

CString shaMakeDefineString(const CByteBuffer *abbDefines, INDEX ctDefines, ULONG ulFlags) {
  CString strDefines;
  // Stops at 32 so that the shift stays inside a 32-bit flag word. With the light list, flags 5
  // take elements 0 and 2: "HAS_AMBIENT_LIGHT=1;HAS_PROJECTOR=1;".
  for (INDEX i = 0; i < ctDefines && i < 32; i++) {
    if ((ulFlags & (1UL << i)) == 0) continue;
    CString strDefine;
    strDefine.Assign((const char *)abbDefines[i].bb_pubCursor, abbDefines[i].bb_ctUsed);
    strDefines += strDefine;
  }
  return strDefines;
}
