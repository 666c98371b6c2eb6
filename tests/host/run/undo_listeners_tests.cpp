// What the undo session tells its listeners, in the order it happens: the
// steps typed (those before the first screen told at it), blocks at once
// with their measurement, undos and redos, where the session stands, and an
// end the program made, not one the host made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/keys/key_notation.h"
#include "host/run/timeline.h"
#include "host/run/undo_session.h"
#include "platform/host.h"

namespace host {
namespace {

using platform::WaitKind;
using platform::WaitPlace;

std::vector<Input> inputs(const char* keys) {
  auto parsed = parse_inputs(keys);
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? *parsed : std::vector<Input>{};
}

class Log final : public SessionListener {
 public:
  std::string said;
  void key_typed(const Input& input, bool resumed) override {
    said += (resumed ? "resumed " : "key ") + input_to_notation(input) + "|";
  }
  void block_typed(const std::vector<Input>& steps, const std::shared_ptr<const LoadSource>& from,
                   bool resumed) override {
    std::string text;
    for (const Input& input : steps) text += input_to_notation(input);
    said += std::string(resumed ? "resumed " : "") + "block " + text +
            (from ? " from " + from->name : "") + "|";
  }
  void undone() override { said += "undone|"; }
  void redone() override { said += "redone|"; }
  void stands(const Timeline& timeline, std::size_t unchanged) override {
    said += "stands " + std::to_string(timeline.position()) + "/" + std::to_string(unchanged) + "|";
  }
  void ended() override { said += "ended|"; }
};

// Shows each wait, logging it; at the first wait without input it types
// `later` once, then ends the run as a host does.
class Front final : public SessionFront {
 public:
  explicit Front(Log& log) : log_(log) {}
  UndoSession* session = nullptr;
  std::vector<Input> later;
  // Or typed in one go there, from this measurement.
  std::vector<Input> later_block;
  std::shared_ptr<const LoadSource> later_from;
  void show_wait(WaitKind, WaitPlace) override { log_.said += "shown|"; }
  void await_input(WaitKind) override {
    if (later.empty() && later_block.empty()) platform::end_run(platform::exit_script_ended);
    for (const Input& input : later) session->type(input);
    if (!later_block.empty()) session->type_block(later_block, later_from);
    later.clear();
    later_block.clear();
  }
  void print(std::string_view) override {}
  void ring() override { log_.said += "bell|"; }

 private:
  Log& log_;
};

TEST(UndoListeners, TellWhatHappensInOrder) {
  const struct {
    const char* what;
    const char* resumed;  // of an earlier session, replayed unseen
    const char* block;    // typed by the host in one go
    const char* typed;    // typed ahead by the user
    const char* later;    // typed at the first wait with no input
    const char* said;
  } cases[] = {
      {"typed ahead: told at the first screen, then each wait stands", "", "", "G", "",
       "key G|stands 0/0|shown|stands 1/1|shown|"},
      {"a block at once with its measurement, before the keys", "", "C\n", "A", "",
       "block C\n from dipole.s1p|key A|stands 0/0|shown|stands 1/1|shown|stands 2/2|shown|stands "
       "3/3|shown|"},
      {"an undo and a redo, told as they move the session (back where it was shown)", "", "",
       "G{Undo}{Redo}", "",
       "key G|key {Undo}|key {Redo}|stands 0/0|shown|stands 1/1|shown|undone|redone|"},
      {"keys after the first screen are told as typed", "", "", "", "G{Undo}",
       "stands 0/0|shown|key G|key {Undo}|stands 1/1|shown|undone|stands 0/1|shown|"},
      {"a session taken up is told as resumed, and shown only where it stands", "G", "", "", "",
       "resumed G|stands 1/1|shown|"},
      {"an undo with nothing to take back rings and moves nothing", "", "", "{Undo}", "",
       "key {Undo}|stands 0/0|shown|bell|"},
      {"the program's own end", "", "", "L", "", "key L|stands 0/0|shown|ended|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    Front front(log);
    UndoSession session(front);
    front.session = &session;
    session.listen(log);
    front.later = inputs(c.later);
    auto measured = std::make_shared<LoadSource>();
    measured->name = "dipole.s1p";
    session.resume(inputs(c.resumed));
    session.type_block(inputs(c.block), *c.block ? measured : nullptr);
    for (const Input& input : inputs(c.typed)) session.type(input);
    session.run();
    EXPECT_EQ(log.said, c.said);
    EXPECT_EQ(session.timeline().fault(), "");
  }
}

// A block typed once the session has met the user (a file dropped on the
// window) is told as one, with its measurement: one record of the kept
// session, one step of the recording.
TEST(UndoListeners, ABlockTypedAtAWaitIsToldAtOnce) {
  Log log;
  Front front(log);
  UndoSession session(front);
  front.session = &session;
  session.listen(log);
  auto measured = std::make_shared<LoadSource>();
  measured->name = "dipole.s1p";
  front.later_block = inputs("C\n");
  front.later_from = measured;
  session.run();
  EXPECT_EQ(log.said,
            "stands 0/0|shown|block C\n from dipole.s1p|stands 1/1|shown|stands 2/2|shown|");
}

}  // namespace
}  // namespace host
