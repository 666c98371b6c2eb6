// The steps typed for an undo session and not yet taken, first in, first
// out: runs of steps typed alike (by the user, resumed, or one block), each
// run one vector of steps and nothing beside each, so that a key script of millions of
// keys queues at the cost of its steps alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/keys/input.h"

namespace host {

class StepQueue {
 public:
  using Block = std::uint32_t;
  struct Step {
    Input input;
    bool quiet;  // of a session taken up: replayed unseen
    Block block;
  };

  bool empty() const { return first_ == runs_.size(); }
  Step front() const {
    const Run& run = runs_[first_];
    return {run.inputs[next_], run.quiet, run.block};
  }
  void push_back(const Step& step) {
    if (empty() || runs_.back().quiet != step.quiet || runs_.back().block != step.block)
      runs_.push_back({{}, step.quiet, step.block});
    runs_.back().inputs.push_back(step.input);
  }
  // Steps typed alike, taken over whole.
  void push_run(std::vector<Input>&& inputs, bool quiet, Block block) {
    if (!inputs.empty()) runs_.push_back({std::move(inputs), quiet, block});
  }
  void pop_front() {
    if (++next_ < runs_[first_].inputs.size()) return;
    runs_[first_++] = {};  // its steps let go at once
    next_ = 0;
    if (empty()) {
      runs_.clear();
      first_ = 0;
    }
  }

 private:
  struct Run {
    std::vector<Input> inputs;
    bool quiet = false;
    Block block = 0;
  };
  std::vector<Run> runs_;
  std::size_t first_ = 0;  // the run in front
  std::size_t next_ = 0;   // in it
};

}  // namespace host
