/*
 * Moves the song library between memory and the settings; loading replaces the list in memory and
 * keeps only songs whose file still exists.
 */
#include <sys/stat.h>

#include "src/core/MainController.h"

namespace auralume {
namespace {

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

int MainController::LoadMP3ListFromPreferences() {
    _FilenameResults.Clear();
    int appended = 0;
    // The file check comes first, so a vanished file cannot claim a name that a later entry still
    // has.
    for (const LibraryEntry& entry : settings().Library())
        if (FileExists(entry.fullPath) && _FilenameResults.AppendIfNew(entry)) ++appended;
    return appended;
}

void MainController::SaveMP3ListToPreferences() {
    settings().SetLibrary(_FilenameResults.Snapshot());
}

void MainController::ClearMP3ListFromPreferences() {
    settings().SetLibrary({});
}

}  // namespace auralume
