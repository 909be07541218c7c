#pragma once
// A regular file's new contents, written whole and synced into a temporary file beside it, waiting
// to be renamed over it. Until it is, the file named keeps its old contents.

#include <string>
#include "io/FileWrite.h"
#include "io/WriteTarget.h"

// Makes the renames in the folder that holds path survive a crash. They have happened by then, so
// a failure here has nothing left to undo and is not reported.
void SyncFolder(const std::string& path);

class StagedFile
{
public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    // Removes the temporary file unless it was committed, and the backup unless it is the only
    // copy left of the old file; an old file moved aside and not replaced goes back.
    ~StagedFile();

    // target is Missing or Regular. false with errno in systemError; nothing is left behind then.
    bool Stage(const WriteTarget& target, const ContentPieces& pieces, int& systemError);

    // Keeps the old file under a hidden name, so that Undo can put it back after Commit: a second
    // name (a hard link), or where the file system has none, the old file itself moved aside, so
    // that until Commit the name is free. Call with the ending signals held (EndingSignalsHeld)
    // until Commit or Undo, so that no signal ends the program with the old file aside. An old file
    // that another program has taken away meanwhile leaves none to keep: this file is new then.
    bool KeepBackup(int& systemError);

    // Renames the temporary file over the target. The rename survives a crash only once the
    // folder is synced (SyncFolder), which a batch of files in one folder does once for all.
    bool Commit(int& systemError);

    // After Commit: puts back the old file if a backup was kept, or removes the new one if there
    // was none before. Before it: puts back an old file moved aside.
    void Undo();

private:
    void ForgetCommit();

    std::string m_target;
    std::string m_temporary;
    std::string m_backup;
    int m_temporaryEntry = -1; // in the names removed on an ending signal
    int m_backupEntry = -1;
    bool m_existed = false;
    bool m_movedAside = false; // the backup is the old file's only name
    bool m_committed = false;
};
