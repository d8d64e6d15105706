/*
 * Keeps the single current-state pointer; setting another deletes nothing.
 */
#include "Game/States/ApplicationState.h"

namespace {
CApplicationState *app_pasCurrent = nullptr;
}

CApplicationState *appGetCurrentState(void) { return app_pasCurrent; }
void appSetCurrentState(CApplicationState *pas) { app_pasCurrent = pas; }
