// A series transmission line and an open or shorted stub.
#pragma once

namespace smith {

void add_series_line();
void add_shunt_stub();

}  // namespace smith
