// An ideal impedance transformer.
#pragma once

namespace smith {

void add_transformer();

}  // namespace smith
