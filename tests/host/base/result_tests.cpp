// Errors with a kind: each factory gives its kind and what goes with it,
// TRY and TRY_ASSIGN hand the error on unchanged, a finished Result<void>
// has no message (it once read an empty optional), and a real read that
// fails says it was the system's refusal, with its errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "host/base/result.h"
#include "host/os/whole_file.h"

namespace host {
namespace {

TEST(Error, EachFactoryGivesItsKind) {
  const struct {
    Error error;
    ErrorKind kind;
    int error_number;
    int signal;
  } cases[] = {
      {Error::usage("unknown option '--x'"), ErrorKind::usage, 0, 0},
      {Error::bad_input("line 3: no frequency", "a.s1p", 3), ErrorKind::bad_input, 0, 0},
      {Error::io("cannot be read: Is a directory", EISDIR), ErrorKind::io, EISDIR, 0},
      {Error::stopped("was not read to its end", 15), ErrorKind::stopped, 0, 15},
      {Failure{"the old form"}, ErrorKind::bad_input, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.message());
    EXPECT_EQ(c.error.kind(), c.kind);
    EXPECT_EQ(c.error.error_number(), c.error_number);
    EXPECT_EQ(c.error.signal(), c.signal);
  }
  const Error bad = Error::bad_input("line 3: no frequency", "a.s1p", 3);
  EXPECT_EQ(bad.file(), "a.s1p");
  EXPECT_EQ(bad.line(), 3U);
}

Result<int> number(bool fails) {
  if (fails) return Error::io("cannot be read: No space left on device", ENOSPC);
  return 7;
}

Result<void> check(bool fails) {
  if (fails) return Error::stopped("stopped", 2);
  return {};
}

// Two levels of propagation: the value, or the first error as it was made.
Result<int> doubled(bool first_fails, bool second_fails) {
  TRY_ASSIGN(value, number(first_fails));
  TRY(check(second_fails));
  return *value * 2;
}

TEST(Error, TryHandsTheErrorOnUnchanged) {
  EXPECT_EQ(*doubled(false, false), 14);
  const auto io = doubled(true, true);
  ASSERT_FALSE(io);
  EXPECT_EQ(io.failure().kind(), ErrorKind::io);
  EXPECT_EQ(io.failure().error_number(), ENOSPC);
  EXPECT_EQ(io.error(), "cannot be read: No space left on device");
  const auto stopped = doubled(false, true);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.failure().signal(), 2);
}

TEST(Error, ADoneResultHasNoMessage) {
  const Result<void> done;
  EXPECT_TRUE(done);
  EXPECT_EQ(done.error(), "");
  const Result<int> value = 3;
  EXPECT_EQ(value.error(), "");
}

TEST(Error, AFileTheSystemCannotReadIsAnErrorOfTheSystem) {
  const auto read = read_whole_file(testing::TempDir());
  ASSERT_FALSE(read);
  EXPECT_EQ(read.failure().kind(), ErrorKind::io);
  EXPECT_EQ(read.failure().error_number(), EISDIR);
  EXPECT_NE(read.error().find("cannot be read"), std::string::npos) << read.error();
}

}  // namespace
}  // namespace host
