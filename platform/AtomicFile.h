#pragma once
// A file written whole: the bytes go to a temporary file beside the target, which is
// synced and renamed over the target only when every write, the sync and the close
// succeeded. Anything short of that removes the temporary file, so the old file stays as
// it was and the caller learns of the failure. Where the file system allows, the
// temporary file has no name until the commit, so a process killed while writing leaves
// nothing behind. Elsewhere it is a hidden file with a short name of a fixed form,
// ".dz", letters drawn from the target's name, random letters, ".tmp", locked while its
// writer lives; a writer removes the unlocked ones of its target, which killed writers
// left, before it writes.
//
// Where the folder cannot take a new file but the target itself can be written (a
// writable file in a read-only folder), the bytes are written into the target in place,
// every step still checked; a failure then puts the old bytes back where it can.
#include <QIODevice>
#include <QString>

namespace platform {

// Writes len bytes at offset at of an open file, through short writes and interrupts;
// false on any failure.
bool writeAllAt(int fd, const char* data, qint64 len, qint64 at);
// fsync, retried when interrupted.
bool syncFd(int fd);

// On by default; tests turn unnamed temporary files off to run the named ones that file
// systems without them get.
void useUnnamedTemporaryFiles(bool on);

class AtomicFile : public QIODevice {
 public:
  explicit AtomicFile(QString target);
  ~AtomicFile() override;  // cancels a file that was not committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Only QIODevice::WriteOnly; false when no temporary file (or, in a read-only folder,
  // the target itself) could be opened, or the target is not a writable regular file.
  bool open(OpenMode mode) override;
  // Makes room for bytes in advance, so a full disk shows before anything is written.
  bool reserve(qint64 bytes);
  // Syncs, closes and renames; true only when the target now holds every byte written.
  bool commit();
  // Drops what was written; the target keeps its old bytes.
  void cancelWriting();

  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }
  bool seek(qint64 pos) override;
  // True once a write, a seek or the commit failed; the commit then fails.
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override;

 private:
  void fail();
  void closeFd();
  bool openDirect(const QByteArray& target);
  int openNamedTemp(int* err);
  bool linkAnonymous();
  bool flushPending();

  QString target_;
  QByteArray targetPath_;  // encoded, symbolic links resolved
  QByteArray tempPath_;    // empty when writing in place
  int fd_ = -1;
  qint64 size_ = 0;
  bool failed_ = false;
  bool direct_ = false;
  bool anonymous_ = false;  // an unnamed file (O_TMPFILE), linked in at the commit
  qint64 oldSize_ = 0;
  QByteArray oldBytes_;  // in-place writes of small files: what to put back on failure
  bool canRestore_ = false;
  static constexpr qsizetype kWriteChunk = 64 * 1024;
  QByteArray pending_;  // written, not yet on the file, to go at pendingAt_
  qint64 pendingAt_ = 0;
};

}  // namespace platform
