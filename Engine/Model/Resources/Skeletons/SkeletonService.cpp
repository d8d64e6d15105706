/*
 * Registers the skeleton file type with the resource browser and takes it out again. Both
 * functions do nothing without browse info, and both read one table, so unregistering passes
 * exactly what registering passed.
 */
#include "Engine/Model/Resources/Skeletons/SkeletonService.h"
#include "Engine/Files/Resources/ResourceFileType.h"

namespace {
const char *const _astrSkeletonBrowse[5] = {"CSkeleton", "Skeleton", "*.skl", "CSkeleton", "Skeleton"};
}  // namespace

void svcStartSkeleton(void) {
  if (resGetBrowseInfo() == nullptr) return;
  const char *const *astr = _astrSkeletonBrowse;
  resRegisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]);
}

void svcStopSkeleton(void) {
  if (resGetBrowseInfo() == nullptr) return;
  const char *const *astr = _astrSkeletonBrowse;
  resUnregisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]);
}
