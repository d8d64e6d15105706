/*
 * Replaces unusable values from a file with defaults and logs what was found. Both fix functions
 * leave a good value alone and return FALSE; otherwise they warn first and overwrite afterwards,
 * because the message has to show the bad value. The file name in the warning is kept per thread,
 * so reads on different threads do not disturb each other's text.
 */
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include <cmath>

namespace {
// The name stays alive until the next query.
thread_local CString rvc_strFileName;

void WarnDefault(const char *strOwner, const char *strMember, const CString &strValue) {
  conWarning("%1: Member %2 read as %3 from \"%4\"; it takes its default.\n", strOwner, strMember, strValue,
             rvcReadFileName());
}
}  // namespace

const char *rvcReadFileName(void) {
  rvc_strFileName = mdGetCurrentReadStreamName();
  return rvc_strFileName.ConstData();
}

BOOL rvcFixEnumValue(SLONG &slValue, SLONG slMin, SLONG slMax, SLONG slDefault, const char *strOwner,
                     const char *strMember) {
  if (slValue >= slMin && slValue <= slMax) return FALSE;
  WarnDefault(strOwner, strMember, CString::FromInt(slValue));
  slValue = slDefault;
  return TRUE;
}

BOOL rvcFixFloat(FLOAT &fValue, FLOAT fDefault, const char *strOwner, const char *strMember) {
  if (std::isfinite(fValue)) return FALSE;
  // NaN is tested before the sign because NaN > 0 is false, which would report it as "-inf".
  WarnDefault(strOwner, strMember, std::isnan(fValue) ? CString("NaN") : CString(fValue > 0 ? "+inf" : "-inf"));
  fValue = fDefault;
  return TRUE;
}
