/*
 * Adds the file types of animation resources to the resource browser when the service starts and
 * takes them out when it stops. Each type is a row of five strings that both directions pass on
 * unchanged, so the removal names exactly what was registered. A new type needs a row and a line
 * in both functions.
 */
#include "Engine/Model/Resources/AnimSetService.h"
#include "Engine/Files/Resources/ResourceFileType.h"

namespace {
const char *const _astrAnimSetBrowse[5] = {"CAnimSet", "Animsets", "*.ans", "CAnimSet", "Animset"};
const char *const _astrAnimHostBrowse[5] = {"CAnimHost", "Animhosts", "*.anh", "CAnimHost", "AnimHost"};
const char *const _astrAnimationSchemeBrowse[5] = {"CAnimationScheme", "Animation scheme", "*.sca", "CAnimationScheme",
                                                   "Animation scheme"};
const char *const _astrMovingSchemeBrowse[5] = {"CMovingAnimationScheme", "Moving animation scheme", "*.mas",
                                                "CMovingAnimationScheme", "Moving animation scheme"};

void RegisterBrowse(const char *const astr[5]) { resRegisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]); }
void UnregisterBrowse(const char *const astr[5]) { resUnregisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]); }
}  // namespace

void svcStartAnimSet(void) {
  // Without browse info there is nothing to register with; the stop function makes the same test.
  if (resGetBrowseInfo() == nullptr) return;
  RegisterBrowse(_astrAnimSetBrowse);
  RegisterBrowse(_astrAnimHostBrowse);
  RegisterBrowse(_astrAnimationSchemeBrowse);
  RegisterBrowse(_astrMovingSchemeBrowse);
}

void svcStopAnimSet(void) {
  if (resGetBrowseInfo() == nullptr) return;
  // Removed in the reverse order of registration.
  UnregisterBrowse(_astrMovingSchemeBrowse);
  UnregisterBrowse(_astrAnimationSchemeBrowse);
  UnregisterBrowse(_astrAnimHostBrowse);
  UnregisterBrowse(_astrAnimSetBrowse);
}
