#include "Engine/Graphics/Shader/Common/ObjectLights.h"

INDEX shaPrepareObjectLights(BOOL) { return 0; }
INDEX shaGetCurrentLightKind(void) { return 0; }
INDEX shaSetupNextLight(INDEX, FLOAT[SHA_LIGHT_CONSTANTS], FLOAT[SHA_SHADOW_CONSTANTS], ULONG) { return 0; }
FLOAT shaGetLightConeFactor(FLOAT, FLOAT) { return 1.0f; }
FLOAT shaGetAmbientMultiplier(void) { return 1.0f; }
void shaGetUnderneathLightMapTexel(Vector3f &vColor, FLOAT &fWeight) { vColor = Vector3f(0, 0, 0); fWeight = 0; }
Vector3f shaGetObjectAmbientColor(void) { return Vector3f(0, 0, 0); }
BOOL shaGetAmbientCoefficients(FLOAT[36]) { return FALSE; }
