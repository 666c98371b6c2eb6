// The exact L networks that match an impedance to a real resistance at one
// frequency: both orders (the shunt part at the load, or the series part),
// both solutions of each (the two signs of the square root). Pure maths.
#pragma once

#include <complex>
#include <vector>

namespace host {

struct LNetwork {
  bool shunt_at_load = true;  // shunt part at the load, series part towards the source
  double series_ohm = 0;      // the series part's reactance
  double shunt_siemens = 0;   // the shunt part's susceptance
};

// Every L network that turns `z_ohm` into `r_ohm` (> 0): none in an order
// where it does not exist (shunt at the load needs G <= 1/r, series at the
// load R <= r), one for each sign where the two coincide.
std::vector<LNetwork> l_networks(std::complex<double> z_ohm, double r_ohm);

}  // namespace host
