#pragma once
// Saving the player profile: its bytes are made on the main thread (the
// profile object is never read by the job thread) and a job writes them.

class CPlayerProfile;

// Copies every variable hinted "profileoption" into the profile's options.
void StoreProfileOptions(CPlayerProfile &pp);
// Stores the options (StoreProfileOptions), then saves the profile.
void SaveProfileOptions(CPlayerProfile &pp);
// Saves the profile with its options stored again (SaveProfileOptions); the
// temporary profile (or none) trips the code guard and is not saved.
void prjSavePlayerProfile(CPlayerProfile *ppp);
// Prepares the profile's bytes and queues the job that stores them. No
// profile or no game-data manager trips the code guard; bytes that cannot be
// prepared (a profile over the size limit) are logged as "%1\n" and nothing
// is queued, so the stored profile stays as it was.
void StartSavePlayerProfileJob(CPlayerProfile *ppp);
