#include "host/run/copy_history.h"

#include <algorithm>
#include <bit>

namespace host {
namespace {

// A new copy shares the pixels of one of this many before it.
constexpr std::size_t recent_pixel_planes = 8;

}  // namespace

bool CopyHistory::due(std::size_t at) const {
  return spacing_ != 0 && (copies_.empty() || at >= copies_.back()->at + spacing_);
}

void CopyHistory::keep(std::size_t at, platform::WaitPlace place, const DesignRecord& design) {
  copies_.push_back(std::make_unique<Copy>(Copy{at, copy_program(place, recent_pixels_), design}));
  const auto& pixels = copies_.back()->program.screen.pixels;
  if (pixels && (recent_pixels_.empty() || recent_pixels_.back() != pixels)) {
    std::erase(recent_pixels_, pixels);
    recent_pixels_.push_back(pixels);
    if (recent_pixels_.size() > recent_pixel_planes) recent_pixels_.erase(recent_pixels_.begin());
  }
  thin_out();
}

// From the newest back: a copy d keys before the newest stays when it lies
// at least spacing * 2^level keys before the next one kept, where level is
// how often `dense` copies at a spacing fit into d, doubling each time.
void CopyHistory::thin_out() {
  const std::size_t newest = copies_.back()->at;
  std::size_t next_kept = newest;
  for (std::size_t i = copies_.size() - 1; i-- > 0;) {
    const std::size_t at = copies_[i]->at;
    const std::size_t level =
        static_cast<std::size_t>(std::bit_width((newest - at) / (spacing_ * dense) + 1)) - 1;
    if (next_kept - at < (spacing_ << level))
      copies_[i].reset();
    else
      next_kept = at;
  }
  std::erase(copies_, nullptr);
}

std::optional<std::size_t> CopyHistory::before(std::size_t at) const {
  const auto after = std::upper_bound(
      copies_.begin(), copies_.end(), at,
      [](std::size_t n, const std::unique_ptr<Copy>& copy) { return n < copy->at; });
  if (after == copies_.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - copies_.begin()) - 1;
}

void CopyHistory::drop_after(std::size_t at) {
  while (!copies_.empty() && copies_.back()->at > at) copies_.pop_back();
}

}  // namespace host
