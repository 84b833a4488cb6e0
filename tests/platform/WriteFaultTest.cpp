// Faults injected into the suite's whole-file writes, each run in a child process (the
// write_fault_helper program) over a folder that already holds the old file: a full
// disk made with a file-size limit at several sizes, and a SIGKILL at every system call
// of the write. After each, the file holds either its old bytes or the complete new
// ones, and a write that left the old bytes reported a failure.
#include "CdReaderFixtures.h"
#include "Mp3Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct WriteCase {
  const char* write;     // the helper's name for it
  const char* file;      // relative to the run's folder
  QByteArray (*old)();   // what the file held before
  void (*inputs)(const QString& program) = nullptr;  // files the write reads
  bool threaded = false;  // written by a worker thread: killed at points in time
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.write; }

QByteArray oldSettings() {
  // Windows-1252 comment, UTF-8 name, a lone-CR line end: bytes a rewrite must keep.
  return "; Caf\xe9 owner\r\n[Settings]\r\nUserName=Zo\xc3\xab\r\nCompany=Acme\r[MainFormGradientSettings]\r\n"
         "Gradient=5\r\n";
}
QByteArray oldStore() { return "[config]\r\nSkin=/old/skin.skin\r\nAuto=0\r\nLastTrack=2\r\nPath=/music/\r\n"; }
QByteArray oldUsage() { return "#01:02:03#\r\n"; }
QByteArray oldPlaylist() {
  QByteArray b;
  for (int i = 0; i < 50; ++i) b += "old/song " + QByteArray::number(i) + ".mp3\r\n";
  return b;
}
QByteArray oldAlarms() { return "E 07:30 08:00 caf\xe9\r\nD 06:00 06:45\r\n"; }
QByteArray oldSong() {
  // Frame-sized junk and an old tag: only the tag's bytes may change.
  QByteArray b(6000, '\x55');
  b += "TAG" + QByteArray(125, 'o');
  return b;
}

void waveInput(const QString& program) { ASSERT_TRUE(mp3_fixtures::writeToneWave(program + "/in.wav", 44100)); }
void mp3Input(const QString& program) { ASSERT_TRUE(mp3_fixtures::writeToneMp3(program + "/in.mp3", 44100)); }
QByteArray oldOutput() { return QByteArray(3000, 'o'); }
// A disc image of noise, its sheet named as the BIN, for the rip.
void imageInput(const QString& program) {
  ASSERT_FALSE(cd_fixtures::writeImage(program + "/in.cue", {cd_fixtures::noisePcm(400, 7)}).isEmpty());
}

// A name of 255 bytes, the most a folder takes, with no room beside it for a longer
// temporary name.
const std::string kLongList = "program/" + std::string(251, 'n') + ".m3u";

const WriteCase kCases[] = {
    {"settings", "program/dovozad.INI", oldSettings},
    {"store", "config/dovozad/Redaze.ini", oldStore},
    {"usage", "program/usage.dat", oldUsage},
    {"playlist", "program/playlist.m3u", oldPlaylist},
    {"longname", kLongList.c_str(), oldPlaylist},
    {"alarms", "program/autolist.txt", oldAlarms},
    {"tag", "program/song.mp3", oldSong},
    {"encoder", "program/out.mp3", oldOutput, waveInput, true},
    {"decoder", "program/out.wav", oldOutput, mp3Input, true},
    {"rip", "program/Track1.wav", oldOutput, imageInput, true},
    {"image", "program/disc.bin", oldOutput, waveInput, true},
};

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void putBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

struct Fault {
  rlim_t sizeLimit = RLIM_INFINITY;
  int killAtSyscall = -1;  // kill on entering this system call of the write; -1: never
  int killAfterUs = -1;    // kill this long after the write began; -1: never
  bool asNobody = false;   // run without root's rights (read-only folders then hold)
  int signal = SIGKILL;    // what killAfterUs sends
};

// The child's status when this system does not let a parent trace its child.
constexpr int kNoTracing = 5;

struct Outcome {
  bool exited = false;  // ended on its own
  int code = -1;
  bool killed = false;
  long killedInSyscall = -1;  // the system call it was killed on entering; -1: unknown
};

// The number of the system call a traced child has stopped on entering; -1 where the
// test cannot tell.
long syscallOf([[maybe_unused]] pid_t pid) {
#if defined(__x86_64__)
  user_regs_struct regs{};
  if (::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) == 0) return static_cast<long>(regs.orig_rax);
#endif
  return -1;
}

// Killed on entering the rename that gives the finished file its name: only then may a
// named temporary file be left behind.
bool killedAtRename(const Outcome& o) {
  if (o.killedInSyscall < 0) return true;
#ifdef SYS_rename
  if (o.killedInSyscall == SYS_rename) return true;
#endif
  return o.killedInSyscall == SYS_renameat || o.killedInSyscall == SYS_renameat2;
}

// The helper over a folder; its argument vector and environment are made before fork.
class Child {
 public:
  // named: temporary files get names, as on file systems without unnamed files.
  Child(const std::string& write, const QString& root, bool named = false) {
    args_ = {std::string(DOVOZAD_BIN_DIR) + "/write_fault_helper", write, "stop"};
    if (named) args_.push_back("named");
    env_ = {"DOVOZAD_HOME=" + (root + "/program").toStdString(), "XDG_CONFIG_HOME=" + (root + "/config").toStdString(),
            "HOME=" + root.toStdString(), "QT_QPA_PLATFORM=offscreen",
            // A traced process cannot run the leak checker, which traces its own threads.
            "ASAN_OPTIONS=detect_leaks=0", "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"};
  }

  Outcome run(const Fault& fault) {
    std::vector<char*> argv, envp;
    for (auto& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // Only async-signal-safe calls from here to the exec.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{fault.sizeLimit, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      if (fault.asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kNoTracing);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(4);
    }
    Outcome out;
    if (pid < 0) return out;
    int status = 0;
    // Stopped at the exec, then at the helper's own stop just before the write.
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) return finished(status);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != SIGSTOP) return finished(status);
    if (fault.killAfterUs >= 0) {
      // Untraced from here: the worker threads run as they would.
      ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
      ::usleep(static_cast<useconds_t>(fault.killAfterUs));
      ::kill(pid, fault.signal);
      ::waitpid(pid, &status, 0);
      return finished(status);
    }
    int entries = 0;
    bool inSyscall = false;
    int pass = 0;
    for (;;) {
      ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
      pass = 0;
      if (::waitpid(pid, &status, 0) < 0) return out;
      if (!WIFSTOPPED(status)) return finished(status);
      if (WSTOPSIG(status) == SIGSTOP) {
        // The write is over; the rest runs untraced.
        ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        return finished(status);
      }
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        pass = WSTOPSIG(status);  // a signal of the child's own goes on to it
        continue;
      }
      inSyscall = !inSyscall;
      if (!inSyscall) continue;
      if (entries++ == fault.killAtSyscall) {
        out.killedInSyscall = syscallOf(pid);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        out.killed = true;
        return out;
      }
    }
  }

 private:
  static Outcome finished(int status) {
    Outcome out;
    out.exited = WIFEXITED(status);
    out.code = out.exited ? WEXITSTATUS(status) : -1;
    out.killed = WIFSIGNALED(status);
    return out;
  }
  std::vector<std::string> args_, env_;
};

class WriteFault : public ::testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The run may go without root's rights; it must still reach its folders.
    ::chmod(dir_.path().toLocal8Bit().constData(), 0777);
    newBytes_ = cleanRun();
  }

  QString root() const { return dir_.path() + "/run"; }
  QString folder() const { return QFileInfo(target()).absolutePath(); }
  // Hidden files beside the target: temporary files left behind.
  QStringList leftovers() const { return QDir(folder()).entryList({".*"}, QDir::Files | QDir::Hidden); }
  QString target() const { return root() + '/' + GetParam().file; }

  void prepare() {
    QDir(root()).removeRecursively();
    QDir().mkpath(root() + "/program");
    QDir().mkpath(root() + "/config/dovozad");
    putBytes(target(), GetParam().old());
    if (GetParam().inputs) GetParam().inputs(root() + "/program");
    for (const QString& sub : {QString("/program"), QString("/config"), QString("/config/dovozad")})
      ::chmod((root() + sub).toLocal8Bit().constData(), 0777);
    ::chmod(target().toLocal8Bit().constData(), 0666);
  }

  // The file as a write without faults leaves it.
  QByteArray cleanRun() {
    prepare();
    const Outcome o = Child(GetParam().write, root()).run({});
    EXPECT_TRUE(o.exited && o.code == 0) << "the write fails without faults: " << o.code;
    const QByteArray result = bytesOf(target());
    EXPECT_NE(result, GetParam().old());
    return result;
  }

  // Old bytes with a failure reported, or the new bytes complete.
  void expectOldOrNew(const Outcome& o, const std::string& what) {
    const QByteArray now = bytesOf(target());
    if (now == newBytes_) {
      EXPECT_FALSE(o.exited && o.code != 0) << what << ": failure reported, yet the file was replaced";
    } else {
      EXPECT_EQ(now, GetParam().old()) << what << ": the file is neither old nor new";
      EXPECT_TRUE(o.killed || (o.exited && o.code == 1)) << what << ": the old file stayed, but success was reported";
    }
  }

  QTemporaryDir dir_;
  QByteArray newBytes_;
};

TEST_P(WriteFault, FullDiskKeepsTheOldFileAndReportsIt) {
  const rlim_t n = static_cast<rlim_t>(newBytes_.size());
  for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(100), n / 2, n - 1, n, n + 4096}) {
    prepare();
    const Outcome o = Child(GetParam().write, root()).run({.sizeLimit = limit});
    const std::string what = "limit " + std::to_string(limit);
    ASSERT_TRUE(o.exited) << what;
    expectOldOrNew(o, what);
    EXPECT_EQ(o.code, limit < n ? 1 : 0) << what;
    // No temporary file is left behind.
    EXPECT_TRUE(leftovers().isEmpty()) << what << ": " << leftovers().join(' ').toStdString();
  }
}

TEST_P(WriteFault, KillAtAnySystemCallLeavesOldOrNew) {
  if (GetParam().threaded) {
    // Its system calls are on another thread: killed at points spread over the write.
    for (int us : {0, 2000, 5000, 10000, 20000, 40000, 80000, 160000, 320000, 640000}) {
      prepare();
      const Outcome o = Child(GetParam().write, root()).run({.killAfterUs = us});
      expectOldOrNew(o, "killed after " + std::to_string(us) + " us");
    }
    return;
  }
  int point = 0;
  for (; point < 400; ++point) {
    prepare();
    const Outcome o = Child(GetParam().write, root()).run({.killAtSyscall = point});
    if (o.exited && o.code == kNoTracing) GTEST_SKIP() << "this system does not let a test trace its child";
    const std::string what = "killed at system call " + std::to_string(point);
    expectOldOrNew(o, what);
    // The write's file has no name until it is finished, so a kill leaves nothing behind.
    if (o.killed && !killedAtRename(o)) {
      EXPECT_TRUE(leftovers().isEmpty()) << what << " (system call " << o.killedInSyscall
                                         << "): " << leftovers().join(' ').toStdString();
    }
    if (!o.killed) {
      EXPECT_EQ(o.code, 0);
      break;
    }
  }
  EXPECT_LT(point, 400) << "the write never ended";
  EXPECT_GT(point, 2) << "the write made almost no system calls: was it traced?";
}

// Where temporary files have names, a kill may leave one behind; the next write of the
// same file removes it, and a full disk leaves none.
TEST_P(WriteFault, NamedTemporaryFilesAreRemovedByTheNextWrite) {
  if (GetParam().old == oldSong) GTEST_SKIP() << "a tag is written in place, with no temporary file";
  const auto nextWriteCleansUp = [&](const std::string& what) {
    const Outcome o = Child(GetParam().write, root(), true).run({});
    EXPECT_TRUE(o.exited && o.code == 0) << what << ": the next write fails";
    EXPECT_EQ(bytesOf(target()), newBytes_) << what;
    EXPECT_TRUE(leftovers().isEmpty()) << what << ": " << leftovers().join(' ').toStdString();
  };
  for (rlim_t limit : {rlim_t(0), rlim_t(100), static_cast<rlim_t>(newBytes_.size() - 1)}) {
    prepare();
    const Outcome o = Child(GetParam().write, root(), true).run({.sizeLimit = limit});
    const std::string what = "limit " + std::to_string(limit);
    expectOldOrNew(o, what);
    EXPECT_TRUE(leftovers().isEmpty()) << what << ": " << leftovers().join(' ').toStdString();
  }
  bool leftSome = false;
  if (GetParam().threaded) {
    for (int us : {2000, 10000, 40000, 160000}) {
      prepare();
      const Outcome o = Child(GetParam().write, root(), true).run({.killAfterUs = us});
      const std::string what = "killed after " + std::to_string(us) + " us";
      expectOldOrNew(o, what);
      leftSome |= !leftovers().isEmpty();
      nextWriteCleansUp(what);
    }
    return;
  }
  for (int point = 0; point < 400; ++point) {
    prepare();
    const Outcome o = Child(GetParam().write, root(), true).run({.killAtSyscall = point});
    if (o.exited && o.code == kNoTracing) GTEST_SKIP() << "this system does not let a test trace its child";
    const std::string what = "killed at system call " + std::to_string(point);
    expectOldOrNew(o, what);
    leftSome |= !leftovers().isEmpty();
    nextWriteCleansUp(what);
    if (!o.killed) break;
  }
  EXPECT_TRUE(leftSome) << "no kill left a temporary file: were they named?";
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.write); });

}  // namespace

namespace {

// A SIGTERM while the encoder or the decoder runs ends the program the orderly way: the
// conversion is cancelled, so the old output stays and no temporary file does, named or
// not.
TEST(WriteFaultEnd, ATermDuringAConversionKeepsTheOldOutput) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path(), program = root + "/program";
  // Inputs long enough that the conversion is still running when the signal comes.
  ASSERT_TRUE(mp3_fixtures::writeToneWave(root + "/in.wav", 44100 * 60));
  ASSERT_TRUE(mp3_fixtures::writeToneMp3(root + "/in.mp3", 44100 * 120));
  struct Case {
    const char* write;  // ended by the signal
    const char* whole;  // the same conversion to its end
    const char* in;
    const char* out;
  };
  const auto fresh = [&](const Case& c) {
    QDir(program).removeRecursively();
    QDir().mkpath(program);
    QDir().mkpath(root + "/config");
    EXPECT_TRUE(QFile::copy(root + '/' + c.in, program + '/' + c.in));
    putBytes(program + '/' + c.out, oldOutput());
  };
  for (const Case& c : {Case{"encoder-ended", "encoder", "in.wav", "out.mp3"},
                        Case{"decoder-ended", "decoder", "in.mp3", "out.wav"}}) {
    fresh(c);
    ASSERT_EQ(Child(c.whole, root).run({}).code, 0) << c.whole;
    const QByteArray whole = bytesOf(program + '/' + c.out);
    int cancelled = 0;
    for (bool named : {false, true}) {
      for (int us : {20000, 50000, 100000}) {
        fresh(c);
        const Outcome o = Child(c.write, root, named).run({.killAfterUs = us, .signal = SIGTERM});
        const std::string what =
            std::string(c.write) + (named ? ", named" : ", unnamed") + ", after " + std::to_string(us) + " us";
        EXPECT_TRUE(o.exited && o.code == 0) << what << ": not the orderly end";
        // A conversion that was over before the signal has written its whole output.
        const QByteArray now = bytesOf(program + '/' + c.out);
        EXPECT_TRUE(now == oldOutput() || now == whole) << what << ": " << now.size() << " bytes";
        cancelled += now == oldOutput();
        EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{c.in, c.out}))
            << what;
      }
    }
    EXPECT_GT(cancelled, 0) << c.write << ": every conversion was over before the signal";
  }
}

// Without root's rights: a writable file in a folder that takes no new file is written
// in place, every step checked, the old bytes put back when the disk is full; a file made
// read-only is not replaced, as the playlist's message has it.
TEST(WriteFaultInPlace, FolderAndFileRights) {
  struct Case {
    const char* name;
    mode_t folder, file;
    rlim_t limit;
    int code;  // 0: the new bytes are there; 1: the old ones, failure reported
  };
  const Case cases[] = {
      {"read-only folder", 0555, 0666, RLIM_INFINITY, 0},
      {"read-only folder, full disk", 0555, 0666, 4, 1},
      {"read-only file", 0777, 0444, RLIM_INFINITY, 1},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.path();
  const QString program = root + "/program", usage = program + "/usage.dat";
  ::chmod(root.toLocal8Bit().constData(), 0777);
  for (const Case& c : cases) {
    QDir().mkpath(program);
    QDir().mkpath(root + "/config");
    ::chmod(program.toLocal8Bit().constData(), 0777);
    QFile::remove(usage);
    putBytes(usage, oldUsage());
    ::chmod(usage.toLocal8Bit().constData(), c.file);
    ::chmod(program.toLocal8Bit().constData(), c.folder);
    const Outcome o = Child("usage", root).run({.sizeLimit = c.limit, .asNobody = true});
    ASSERT_TRUE(o.exited) << c.name;
    EXPECT_EQ(o.code, c.code) << c.name;
    EXPECT_EQ(bytesOf(usage), c.code == 0 ? QByteArray("#1900-01-02 04:05:06#\r\n") : oldUsage()) << c.name;
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList{"usage.dat"}) << c.name;
    ::chmod(program.toLocal8Bit().constData(), 0777);
  }
}

}  // namespace
