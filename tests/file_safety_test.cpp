// Saving never destroys what was there; reading a parameter file by its
// path never blocks nor reads without end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "params/param_file.h"
#include "params/safe_save.h"
#include "scratch_files.h"

namespace {

const std::string old_text(360, 'o');

std::string writes(FILE *f, const std::string &text) {
  return std::fwrite(text.data(), 1, text.size(), f) == text.size() ? "" : std::strerror(errno);
}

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
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(mode_of(path), 0666 & ~mask);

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
  const Case cases[] = {
      {"full disk, caught at a write", path, 100, big,
       "Could not save " + path + ": File too large"},
      {"full disk, caught at the flush", path, 100, std::string(500, 's'),
       "Could not save " + path + ": File too large"},
      {"writer's own error", path, 0, "", "Could not save " + path + ": the writer says no"},
      {"missing folder", dir / "nowhere/p.prc", 0, "x",
       "Could not save " + dir / "nowhere/p.prc" + ": No such file or directory"},
      {"a folder in the way", dir.path() + "/sub", 0, "x",
       "Could not save " + dir.path() + "/sub: Is a directory"},
  };
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
  for (const Case &c : cases) {
    write_text(path, old_text);
    std::string why;
    {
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

TEST(ParamFile, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  write_text(dir / "huge.prc", std::string(PARAM_FILE_MAX + 1, ' '));
  write_text(dir / "word.prc", std::string(PARAM_FILE_MAX, 'w'));
  write_text(dir / "bad.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2 3 4\nloc_travel: x\n");
  write_text(dir / "good.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2 3 4\nloc_travel: 1 1 1 1\n"
                               "rem_travel: 0 0 0 0\nctg_rt: 1 2 3\nill_cont_rt: 4\n"
                               "sev_frm_rt: 5\nsim_length: 60\n");
  struct Case {
    std::string path;
    std::string message;
  };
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
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(why, c.message.empty() ? "" : "Could not load " + c.path + ": " + c.message);
    if (c.message.empty()) {
      EXPECT_EQ(form.fields[F_SIM_LENGTH], "60");
    }
  }
}
