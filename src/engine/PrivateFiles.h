#pragma once
// Files that hold the user's data: a directory only the user can enter, files only the user
// can read, whole-file replacement that no crash can leave half written, and moving a
// damaged file aside (kept for inspection) instead of deleting it.
#include <span>
#include <string>

namespace engine {

// Creates the directory (and its parents) and makes it 0700. False when it cannot be made.
bool MakePrivateDirectory(const std::string& dir);

// Creates an empty file with mode 0600 when it does not exist, so that whatever opens it
// later (and SQLite's -wal and -shm files, which take the database file's mode) stays
// private; an existing file is made 0600. False, at once, for anything but a regular file
// (a FIFO, a device, a directory, a symbolic link): nothing may read the store from there.
bool MakePrivateFile(const std::string& path);

// MakePrivateFile for a SQLite database and its -wal and -shm companions where they exist
// (false too when a companion is not a regular file).
bool MakePrivateDatabase(const std::string& path);

// Replaces path with bytes: a temporary file in the same directory, fsync, rename, fsync of
// the directory. Afterwards path holds either the old or the new content, never a part.
bool WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes, unsigned mode = 0600);

// Renames path (and its -wal and -shm companions when present) to path.corrupt-SECONDS
// and returns the new name, or "" when there was nothing to move or the move failed.
std::string MoveAside(const std::string& path);

}  // namespace engine
