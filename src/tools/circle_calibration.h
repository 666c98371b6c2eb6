// Menu choice K: the chart's circle correction factor.
#pragma once

namespace smith {

void calibrate_circle();

}  // namespace smith
