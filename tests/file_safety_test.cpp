// Saving never destroys what was there; reading a parameter file by its
// path never blocks nor reads without end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "params/param_file.h"
#include "params/safe_save.h"
#include "scratch_files.h"

namespace {

// Longer than the 100-byte limit and unlike each text the tests write, so an old file that was cut
// short or partly overwritten would show.
const std::string old_text(360, 'o');

// Gives the writer's result that `save_safely` expects: empty for success, otherwise the error
// text. Success only means stdio took the bytes; a short text may still be in its buffer and fail
// at the flush.
std::string writes(FILE *f, const std::string &text) {
  return std::fwrite(text.data(), 1, text.size(), f) == text.size() ? "" : std::strerror(errno);
}

// `stat` follows links, so this is the mode of the file behind one; 0 also stands for a path that
// cannot be read.
mode_t mode_of(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(SafeSave, ReplacesTheFileKeepingItsPermissions) {
  ScratchDir dir;
  const std::string path = dir / "p.prc";
  EXPECT_EQ(save_safely(path, [](FILE *f) { return writes(f, "new"); }), "");
  EXPECT_EQ(read_text(path), "new");
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022, a new
  // file should get 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode_of(path), 0666 & ~mask);

  // A mode that the usual masks would not give a new file, so finding it after the save shows it
  // was carried over from the old one.
  chmod(path.c_str(), 0640);
  EXPECT_EQ(save_safely(path, [](FILE *f) { return writes(f, "newer"); }), "");
  EXPECT_EQ(read_text(path), "newer");
  EXPECT_EQ(mode_of(path), 0640u);
  EXPECT_EQ(dir.names().size(), 1u);

  // Through a link, the file it points to is replaced and the link stays.
  ASSERT_EQ(symlink(path.c_str(), (dir / "link.prc").c_str()), 0);
  EXPECT_EQ(save_safely(dir / "link.prc", [](FILE *f) { return writes(f, "linked"); }), "");
  EXPECT_EQ(read_text(path), "linked");
  struct stat st;
  // `lstat` looks at the link itself; `stat` would report the regular file behind it.
  ASSERT_EQ(lstat((dir / "link.prc").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(SafeSave, AnyFailureLeavesTheOldFileAndNoTemporaryFile) {
  ScratchDir dir;
  const std::string path = dir / "p.prc";
  const std::string big(6000, 'n'); // more than stdio buffers before the first write
  struct Case {
    const char *what;
    std::string target;
    size_t limit; // 0: none
    std::string written;
    std::string message;
  };
  // The 6000 characters overflow stdio's buffer, so `fwrite` itself comes back short; the 500 fit
  // in it, so the writer reports success and the error only appears when the buffer is flushed.
  const Case cases[] = {
      {"full disk, caught at a write", path, 100, big,
       "Could not save " + path + ": File too large"},
      {"full disk, caught at the flush", path, 100, std::string(500, 's'),
       "Could not save " + path + ": File too large"},
      {"writer's own error", path, 0, "", "Could not save " + path + ": the writer says no"},
      {"missing folder", dir / "nowhere/p.prc", 0, "x",
       "Could not save " + dir / "nowhere/p.prc" + ": No such file or directory"},
      {"a folder in the way", dir.path() + "/sub", 0, "x",
       "Could not save " + dir.path() + "/sub: not a regular file"},
  };
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
  for (const Case &c : cases) {
    write_text(path, old_text);
    std::string why;
    {
      // The limit must end with this block: `old_text`, at 360 characters, is over 100 and is
      // written again on the next round.
      WriteLimit limit(c.limit ? c.limit : RLIM_INFINITY);
      why = save_safely(c.target, [&](FILE *f) {
        return c.written.empty() ? std::string("the writer says no") : writes(f, c.written);
      });
    }
    EXPECT_EQ(why, c.message) << c.what;
    EXPECT_EQ(read_text(path), old_text) << c.what;
    EXPECT_EQ(dir.names().size(), 2u) << c.what; // p.prc and sub
  }
  rmdir((dir / "sub").c_str());
}

TEST(SafeSave, OnlyARegularFileOrALinkToOneIsReplaced) {
  ScratchDir dir;
  write_text(dir / "regular", old_text);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("missing", (dir / "dangling").c_str()), 0);
  ASSERT_EQ(symlink("fifo", (dir / "to-fifo").c_str()), 0);
  ASSERT_EQ(symlink("folder", (dir / "to-folder").c_str()), 0);
  // A link to itself: following it never reaches a file, while `lstat` still works on it.
  ASSERT_EQ(symlink("loop", (dir / "loop").c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::snprintf(where.sun_path, sizeof where.sun_path, "%s", (dir / "socket").c_str());
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&where), sizeof where), 0);
  // A character device like /dev/null, made here so that a fault destroys
  // only a copy (making one needs root).
  const bool device = mknod((dir / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  std::vector<std::string> refused = {"fifo", "folder", "dangling", "to-fifo",
                                      "to-folder", "loop", "socket"};
  if (device)
    refused.push_back("device");
  const std::vector<std::string> before = dir.names();
  for (const std::string &name : refused) {
    struct stat was, is;
    ASSERT_EQ(lstat((dir / name).c_str(), &was), 0) << name;
    bool written = false;
    // The flag shows that the refusal comes before the writer is called, not after a write that is
    // then thrown away.
    EXPECT_EQ(save_safely(dir / name, [&](FILE *f) { written = true; return writes(f, "new"); }),
              "Could not save " + dir / name + ": not a regular file");
    EXPECT_FALSE(written) << name;
    ASSERT_EQ(lstat((dir / name).c_str(), &is), 0) << name;
    EXPECT_EQ(is.st_mode, was.st_mode) << name;
    // The same inode means the entry was left alone; one replaced by a new file under the same
    // name would keep the count of names unchanged.
    EXPECT_EQ(is.st_ino, was.st_ino) << name;
    EXPECT_EQ(dir.names().size(), before.size()) << name;
  }
  close(sock);
  EXPECT_EQ(read_text(dir / "regular"), old_text);
  rmdir((dir / "folder").c_str());
}

TEST(SafeSave, TheTemporaryFileIsNamedForTheProgramAndFitsAnyPathTheSystemTakes) {
  ScratchDir dir;
  // Folders down to a path of 4,095 characters, the longest the system
  // takes, for a name of one character and one of 200.
  std::vector<std::string> made;
  // Makes nested folders until the path has exactly `length` characters, and records them in
  // `made` from the outermost in. Each name stays within 250 characters, under the usual limit of
  // 255 for one name.
  const auto folder_of_length = [&](char letter, size_t length) {
    std::string folder = dir.path();
    while (folder.size() < length) {
      const size_t left = length - folder.size();
      size_t part = std::min<size_t>(250, left - 1);
      // With 252 characters left, a part of 250 plus its "/" would leave 1, too few for another
      // "/" and a letter. The part becomes 249, which leaves 2 for a last "/d".
      part -= left - 1 - part == 1; // a last part of one "/" and no letter cannot be
      folder += "/" + std::string(part, letter);
      EXPECT_EQ(mkdir(folder.c_str(), 0755), 0) << std::strerror(errno);
      made.push_back(folder);
    }
    return folder;
  };
  // 4093 + 2 and 3894 + 1 + 200 both make 4095. Beside the one-letter name, the 19-character
  // temporary name would give a full path of 4093 + 1 + 19 = 4113, beyond what the system takes.
  const std::string short_name = folder_of_length('d', 4093) + "/a";
  const std::string long_name = folder_of_length('e', 3894) + "/" + std::string(200, 'f');
  ASSERT_EQ(short_name.size(), 4095u);
  ASSERT_EQ(long_name.size(), 4095u);
  for (const std::string &path : {short_name, long_name}) {
    const std::string at = path.substr(0, path.rfind('/'));
    std::string seen;
    // The temporary file exists only during the save, so the writer lists the folder from inside
    // it. Names are joined in `seen`, so a second hidden file would break the length check below.
    EXPECT_EQ(save_safely(path, [&](FILE *f) {
      if (DIR *d = opendir(at.c_str())) {
        while (dirent *e = readdir(d))
          if (e->d_name[0] == '.' && std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            seen += e->d_name;
        closedir(d);
      }
      return writes(f, "long");
    }),
              "");
    EXPECT_EQ(read_text(path), "long");
    // ".torvane-XXXXXX.tmp", six letters or digits in place of the X.
    ASSERT_EQ(seen.size(), 19u) << seen;
    EXPECT_EQ(seen.substr(0, 9), ".torvane-");
    EXPECT_EQ(seen.substr(15), ".tmp");
    for (char c : seen.substr(9, 6))
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << seen;
    std::remove(path.c_str());
  }
  // Innermost folders go first, since `rmdir` only removes empty ones.
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    EXPECT_EQ(rmdir(it->c_str()), 0) << std::strerror(errno);
}

// A short line makes every line after it fail: the dialog's Load tells the
// first, where the fault is.
TEST(ParamFile, AFormatErrorIsToldForItsFirstLineOnly) {
  ScratchDir dir;
  write_text(dir / "bad.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2 3 4\nloc_travel: 1 1 1\n"
                              "rem_travel: 0 0 0 0\nctg_rt: 1 2 3\n");
  ParamForm form;
  testing::internal::CaptureStderr();
  EXPECT_EQ(load_param_file(dir / "bad.prc", form),
            "Could not load " + dir / "bad.prc" + ": format error in line 4");
  // The whole captured output is compared, so a message for a later line would fail here.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Line 4: format error...\n");
}

TEST(ParamFile, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  write_text(dir / "huge.prc", std::string(PARAM_FILE_MAX + 1, ' '));
  // Exactly at the limit, so it must pass the size check and be refused for its format; the file
  // above, one byte longer, is refused for its size.
  write_text(dir / "word.prc", std::string(PARAM_FILE_MAX, 'w'));
  write_text(dir / "bad.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2 3 4\nloc_travel: x\n");
  write_text(dir / "good.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2 3 4\nloc_travel: 1 1 1 1\n"
                               "rem_travel: 0 0 0 0\nctg_rt: 1 2 3\nill_cont_rt: 4\n"
                               "sev_frm_rt: 5\nsim_length: 60\n");
  struct Case {
    std::string path;
    std::string message;
  };
  // The fifo has no writer, so a plain blocking open for reading would hang the test, and
  // /dev/zero never reaches an end.
  const Case cases[] = {
      {dir.path(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir / "fifo", "not a regular file"},
      {dir / "missing.prc", "No such file or directory"},
      {dir / "huge.prc", "larger than 1 MiB"},
      {dir / "word.prc", "format error in line 1"},
      {dir / "bad.prc", "format error in line 3"},
      {dir / "good.prc", ""},
  };
  for (const Case &c : cases) {
    ParamForm form;
    testing::internal::CaptureStderr();
    const std::string why = load_param_file(c.path, form);
    // The text is not needed, but the capture has to end before the next round starts another:
    // googletest allows one at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(why, c.message.empty() ? "" : "Could not load " + c.path + ": " + c.message);
    if (c.message.empty()) {
      // `sim_length` is the last line of the good file, so its value shows that reading went
      // through to the end.
      EXPECT_EQ(form.fields[F_SIM_LENGTH], "60");
    }
  }
}
